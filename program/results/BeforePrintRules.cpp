/*
 * Carries a result into the before-print dialog and back, and saves it as a numbered project.
 * BeforePrintView reads the record and the page choices, ApplyBeforePrint checks the entries and
 * then writes both, and SaveBeforePrintProject follows when the accepted result asks for it. The
 * last two both set the record's Version, so their order matters.
 */
#include "BeforePrintRules.h"

#include "NumEditRules.h"
#include "POrbisDB_Project.h"
#include "PPrjDialogRules.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "platform/Messages.h"

// Made at the first call and shared from then on; callers get a reference, so what they write
// stays.
TPrintPageChoices& PrintPageChoices() {
  static TPrintPageChoices choices;
  return choices;
}

TBeforePrintView BeforePrintView(const TResultRec1& rec, const TPrintPageChoices& choices, bool projectPreset,
                                 const std::string& projectFolder) {
  TBeforePrintView v;
  v.Page1 = choices.Page1;
  v.Page2 = choices.Page2;
  v.Reference = rec.Viite;
  const TErrorList* notes = rec.ValintaRec.Virheet;
  // A null list counts as no notes. The stored Page3 choice is not read: the box starts ticked
  // whenever there are notes.
  v.Page3Visible = notes && notes->Count() > 0;
  v.Page3 = v.Page3Visible;
  v.Designation = rec.TyyppiNimi1;
  v.ProjectVisible = !projectFolder.empty();
  v.ProjectFlag = v.ProjectVisible && projectPreset;
  v.Project = v.ProjectFlag;
  const TOptionsRec& o = rec.DefRec.Optiot;
  v.PriceOnPrint = o.Or_ht != 0;
  v.LCCOnPrint = o.Or_LCCt != 0;
  v.Price = rec.ValintaRec.Hinta;
  v.Currency = o.Or_val;
  return v;
}

TBeforePrintOk ApplyBeforePrint(const TBeforePrintEntries& e, TResultRec1& rec, TPrintPageChoices& choices) {
  TBeforePrintOk ok;
  if (!e.Page1 && !e.Page2 && !e.Page3) {
    ok.ErrorText = LangText(TextNoPage1) + "\n" + LangText(TextNoPage2);
    return ok;
  }
  double price = 0;
  try {
    // An empty price field is read as 0. This stands before the first write, so a refused price
    // leaves record and choices as they were.
    price = ReadNumEditValue(e.PriceText.empty() ? "0" : e.PriceText, TNumEditLimits{true, false, 0, 0, 0});
  } catch (const Exception& error) {
    ok.ErrorText = error.Message;
    return ok;
  }
  choices.Page1 = e.Page1;
  choices.Page2 = e.Page2;
  choices.Page3 = e.Page3;
  rec.TyyppiNimi1 = e.Designation;
  rec.Viite = e.Reference;
  TOptionsRec& o = rec.DefRec.Optiot;
  o.Or_ht = e.PriceOnPrint ? 1 : 0;
  o.Or_LCCt = e.LCCOnPrint ? 1 : 0;
  rec.ValintaRec.Hinta = price;
  o.Or_val = FirstChars(e.Currency, CurrencySymbolMax);
  // Clears the mark of an earlier save; SaveBeforePrintProject sets it anew.
  rec.ValintaRec.Version = 0;
  ok.Accepted = true;
  ok.SaveProject = e.Project;
  return ok;
}

std::string ProjectSavedMessage(const std::string& projectName) {
  return LangText(TextProjectSaved1) + "\n" + LangText(TextProjectSaved2) + projectName;
}

std::string ProjectSaveFailedMessage(int32_t code, const std::string& file) {
  return LangText(TextProjectSaveFailed) + "\n" + SaveFailureDetail(file, code, true);
}

int32_t SaveBeforePrintProject(TResultRec1& rec) {
  // The wait cursor shows for the whole save, which may wait seconds for
  // another program's save into the project folder.
  const int32_t r = [&rec] {
    // Lives only inside the lambda, so the wait cursor is gone before a message box opens.
    const platform::WaitCursorScope wait;
    return SaveNextProject(true, "", rec, rec.DefRec, rec.InputRec);
  }();
  // Stored before the message box, so the record is already right while the box waits for the
  // user.
  rec.ValintaRec.Version = SavedProjectVersion(r);
  if (r < 0) {
    // The folder is named without opening the index again, which would
    // wait once more for a holder before the warning shows.
    platform::ShowMessage("", ProjectSaveFailedMessage(r, ProjectFilePath(ProjectName(0))),
                          platform::MessageKind::Warning);
  } else {
    platform::ShowMessage("", ProjectSavedMessage(LastProjectName()),
                          platform::MessageKind::Information);
  }
  return r;
}

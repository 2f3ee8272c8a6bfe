/*
 * Prints a record's notes on one page below a repeated data sheet header. NewRemarksSheetForm
 * creates the labels by name, and FillRemarksSheet and WriteRemarks look them up by the same
 * names, so a renamed label has to change in both places. RemarksSheetPrint writes nothing itself:
 * it hands RunSheetPrint a function that runs after the form is painted. The sheet must therefore
 * be filled before the run starts.
 */
#include "RemarksSheet.h"

#include <cmath>

#include "PTypes.h"
#include "PSettings.h"
#include "PUIGlob.h"

namespace {

const char* const Times = "Times New Roman";
const char* const Arial = "Arial";

// A right-justified label whose text ends at x 572.
TPrintLabel* AddRight(TPrintForm& form, const char* name, int32_t top, const std::string& caption,
                      const TPrintFont& font) {
  const int32_t width = 360;
  // The left edge is 572 - 360 = 212.
  return form.AddLabel(name, 572 - width, top, caption, font, TAlignment::RightJustify, width);
}

TPrintImage* AddImage(TPrintForm& form, const char* name, int32_t left, int32_t top, int32_t width,
                      int32_t height) {
  TPrintImage* image = form.Add<TPrintImage>(name);
  image->Left = left;
  image->Top = top;
  image->Width = width;
  image->Height = height;
  return image;
}

TPrintLabel& Label(const TPrintForm& sheet, const char* name) {
  // Find also gives null when the name belongs to a component of another kind, so that case raises
  // the same error.
  TPrintLabel* label = sheet.Find<TPrintLabel>(name);
  if (!label) throw EInternalError(std::string("remarks sheet without label ") + name);
  return *label;
}

void SetText(TPrintForm& sheet, const char* name, const std::string& text) { Label(sheet, name).Caption = text; }

}  // namespace

std::string RemarksVersionLine(const std::string& tag) {
  return PrintedVersionLine(tag);
}

TRemarksHeader RemarksHeaderOfRecord(const TResultRec1& rec, const std::string& title, const std::string& tag,
                                     const std::string& projectIdText, const std::string& dateTime) {
  // User, both address lines and the logo stay empty here, and FillRemarksSheet then blanks their
  // places on the sheet.
  TRemarksHeader h;
  h.Title = title;
  h.Reference = rec.Viite;
  h.TypeDesignation = rec.TyyppiNimi1;
  if (IsSavedProject(rec.ValintaRec) && !projectIdText.empty()) h.ProjectId = "KD-id: " + projectIdText;
  // The array starts at text 12001, so text 12019 is at index 18.
  h.Date = UnitTexts[12019 - 12001] + dateTime;
  h.Version = RemarksVersionLine(tag);
  return h;
}

std::unique_ptr<TPrintForm> NewRemarksSheetForm(std::unique_ptr<TPicture> programLogo) {
  auto form = std::make_unique<TPrintForm>();
  TPrintForm& f = *form;
  AddImage(f, "ArktLogo", 8, 4, 150, 43);
  f.AddLabel("LAddr1", 192, 4, "#72712", SheetFont(Times, 9));
  f.AddLabel("LAddr2", 192, 16, "#72713", SheetFont(Times, 9));
  AddImage(f, "KDLogo", 455, 0, 134, 37)->Picture = std::move(programLogo);
  // The date stands right of the maker's logo, under the address lines.
  f.AddLabel("LDate", 192, 41, "#72714", SheetFont(Times, 12));
  // The version line ends at y 48, above the rule at 56, as on the data
  // sheets.
  AddRight(f, "LVersion", 48 - 9, "#72715", SheetFont(Times, 9, fsItalic));
  TPrintBevel* rule = f.Add<TPrintBevel>("Bevel1");
  rule->Left = 8;
  rule->Top = 56;
  rule->Width = 565;
  rule->Height = 2;
  rule->Shape = TBevelShape::BottomLine;
  rule->Style = TBevelStyle::Raised;
  AddRight(f, "LKD_id", 60, "#72716", SheetFont(Arial, 9, fsBold | fsItalic));
  f.AddLabel("LOtsikko1", 40, 64, "#72717", SheetFont(Times, 19, fsBold | fsItalic));
  AddRight(f, "LUser", 74, "#72718", SheetFont(Times, 9, fsItalic));
  // The reference in the data sheet's own font and size.
  f.AddLabel("LViite", 40, 87, "#72719", SheetFont(Times, 13));
  f.AddLabel("LTyyppiMerk", 40, 104, "#72720", SheetFont(Times, 16, fsBold));
  TPrintLabel* heading = f.AddLabel("LVirheet", 40, 136, "#72721", SheetFont(Times, 16, fsBold), TAlignment::LeftJustify, 316);
  // Replaces the 16 units AddLabel took from the font. WriteRemarks measures from this height: the
  // notes start at 136 + 2 x 19 = 174 units, not at 168.
  heading->Height = 19;
  // The working store of one note's lines: never printed.
  f.Add<TPrintComponent>("Memo1");
  // FillRemarksSheet later overwrites the other labels, so the heading LVirheet is the one whose
  // translated caption stays.
  for (const auto& c : f.Components)
    if (auto* label = dynamic_cast<TPrintLabel*>(c.get())) label->Caption = TranslateText(label->Caption);
  return form;
}

void FillRemarksSheet(TPrintForm& sheet, const TRemarksHeader& h) {
  SetText(sheet, "LOtsikko1", h.Title);
  SetText(sheet, "LViite", h.Reference);
  SetText(sheet, "LTyyppiMerk", h.TypeDesignation);
  SetText(sheet, "LUser", h.User);
  SetText(sheet, "LKD_id", h.ProjectId);
  TPrintImage* logo = sheet.Find<TPrintImage>("ArktLogo");
  if (!logo) throw EInternalError("remarks sheet without ArktLogo");
  // The form owns only this wrapper, not the picture behind it. Filling the sheet again replaces
  // the wrapper, and a header without a logo removes it.
  logo->Picture = h.Logo ? std::make_unique<TBorrowedPicture>(h.Logo) : nullptr;
  SetText(sheet, "LDate", h.Date);
  SetText(sheet, "LAddr1", h.Addr1);
  SetText(sheet, "LAddr2", h.Addr2);
  SetText(sheet, "LVersion", h.Version);
}

std::vector<std::string> NoteLines(int32_t note) {
  std::vector<std::string> lines;
  AddTextLines(25000 + note, lines);
  // Note 12 reads text 25012 and starts with "12: ". The test keeps front() off an empty vector; a
  // note without lines then prints just its empty line.
  if (!lines.empty()) lines.front() = std::to_string(note) + ": " + lines.front();
  return lines;
}

void WriteRemarks(TLayout2& layout, const TPrintForm& sheet, const TErrorList* notes) {
  const TPrintLabel& heading = Label(sheet, "LVirheet");
  layout.SetYPx(static_cast<int32_t>(std::nearbyint((heading.Top + 2.0 * heading.Height) * layout.ScaleY)));
  layout.SetFont("Times New Roman", 12, 0);
  layout.LineFactor = 1.5f;
  // Cursor, font and line factor are already set at this point, even when there are no notes.
  if (!notes) return;
  for (int32_t i = 0; i < notes->Count(); ++i) {
    for (const std::string& line : NoteLines(notes->GetItem(i))) layout.WrapText(line, 1.5, 2.0);
    // PrintLn is needed for the gap, because WrapText returns on an empty text without moving the
    // cursor. An empty line inside a note therefore takes no room.
    layout.PrintLn("", 1.5);
  }
}

TSheetPrint RemarksSheetPrint(TPrintForm& sheet, const TValintaRec& rec) {
  TSheetPrint print;
  print.Form = &sheet;
  print.Rule = TSheetErrorRule::EndJob;
  const TErrorList* notes = rec.Virheet;
  const TPrintForm* form = &sheet;
  // The function keeps pointers to the form and the note list, not copies, so both must live until
  // the run has ended. The record itself is not kept.
  print.WriteLists = [form, notes](TLayout2& layout, const std::function<void()>&) {
    WriteRemarks(layout, *form, notes);
  };
  return print;
}

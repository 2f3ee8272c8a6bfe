/*
 * Binds the print command of a result window to the actual sheets, dialogs and progress window.
 * The command opens a print scope on the program's printer, then hands RunResultPrint a step
 * object holding the window, its record and the sheet kind. Each step looks up its table entry
 * when it runs, so a replaced entry takes effect at the next step that uses it. The steps share
 * one progress window and one print form, so the opening steps must precede the printing ones.
 */
#include "ResultPrintCommand.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>

#include "BeforePrintRules.h"
#include "Form_Mittakuva1.h"
#include "PACResF2.h"
#include "PCoResF2.h"
#include "PEvResF2.h"
#include "PDlgPrn1.h"
#include "PErrPrn1.h"
#include "POrbisDB_Project.h"
#include "PSettings.h"
#include "Printer.h"
#include "Form_Mittakuva2.h"
#include "PFrmTul1.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

// A data sheet as the command's print form; the project identifier is the
// name of the last project saved or opened.
template <class TSheet>
class TSheetPrintForm : public TResultPrintForm {
 public:
  explicit TSheetPrintForm(const TResultRec1& rec) : sheet_(rec, KDProgramFolder(), LastProjectName()) {}
  void Print(TFormPrinting& progress) override { sheet_.PrintSheet(Printer(), progress); }
  TSheetHeaderTexts Heading() const override { return sheet_.HeaderTexts(); }

 private:
  TSheet sheet_;
};

}  // namespace

TResultSheets DefaultResultSheets() {
  TResultSheets s;
  // LiquidCooler leaves the switch and reaches the return below it, which also gives any value
  // outside the enumeration a form.
  s.CreatePrintForm = [](QWidget*, const TResultRec1& rec, TResultSheetKind kind) -> std::unique_ptr<TResultPrintForm> {
    switch (kind) {
      case TResultSheetKind::AirCooler:
        return std::make_unique<TSheetPrintForm<TFormACPrint1>>(rec);
      case TResultSheetKind::Evaporator:
        return std::make_unique<TSheetPrintForm<TFormEvPrint2>>(rec);
      case TResultSheetKind::Condenser:
        return std::make_unique<TSheetPrintForm<TFormCondPrint1>>(rec);
      case TResultSheetKind::LiquidCooler:
        break;
    }
    return std::make_unique<TSheetPrintForm<TFormLCPrint1>>(rec);
  };
  // The shared page choices are read only after the dialog is accepted; on any other result
  // choices keeps what the caller put in it. Page 2 is the drawing and page 3 the remarks.
  s.BeforePrint = [](QWidget* owner, TResultRec1& rec, TPrintChoices& choices) {
    if (ShowBeforePrintDlg(owner, rec) != QDialog::Accepted) return false;
    const TPrintPageChoices& pages = PrintPageChoices();
    choices.DataSheet = pages.Page1;
    choices.Drawing = pages.Page2;
    choices.Remarks = pages.Page3;
    return true;
  };
  s.PrintRemarks = [](QWidget*, const TResultRec1& rec, const TSheetHeaderTexts& heading, TFormPrinting& progress) {
    PrintRemarksSheet(progress, rec, RemarksHeaderOf(heading));
  };
  s.PrintDrawingSheet = [](QWidget* owner, const TResultRec1& rec, TFormPrinting& progress) {
    PrintDrawingSheet(owner, rec, progress);
  };
  s.ShowDrawingViewer = [](QWidget* owner, const TResultRec1& rec) { ShowDrawingViewer(owner, rec); };
  return s;
}

TResultSheets& ResultSheets() {
  // Built on the first call and returned by reference, so an entry changed by one caller holds for
  // all later ones.
  static TResultSheets sheets = DefaultResultSheets();
  return sheets;
}

namespace {

class TWindowPrintSteps : public TResultPrintSteps {
 public:
  TWindowPrintSteps(QMainWindow* window, QWidget* buttonBar, TResultRec1& rec, TResultSheetKind kind)
      : window_(window), buttonBar_(buttonBar), rec_(rec), kind_(kind) {}

  bool BeforePrint(TPrintChoices& choices) override {
    const auto& dialog = ResultSheets().BeforePrint;
    // An empty entry gives the same false as a dialog that was not accepted.
    return dialog && dialog(window_, rec_, choices);
  }
  // Calls must come in pairs, true then false, because each one begins or ends a wait cursor.
  void SetBusy(bool busy) override {
    if (busy) {
      platform::BeginWaitCursor();
    } else {
      platform::EndWaitCursor();
    }
    // The window's controls, not the window itself: a disabled window
    // would disable the progress window it owns.
    if (QWidget* central = window_->centralWidget()) central->setEnabled(!busy);
    EnablePanel(buttonBar_, !busy);
    EnableMainMenu(window_->menuBar(), !busy);
    if (!busy) {
      window_->raise();
      window_->activateWindow();
    }
  }
  void OpenProgress() override {
    progress_ = std::make_unique<TFormPrinting>(window_);
    progress_->show();
  }
  void CloseProgress() override {
    if (progress_) progress_->CloseNow();
    progress_.reset();
  }
  void OpenPrintForm() override {
    if (const auto& create = ResultSheets().CreatePrintForm) form_ = create(window_, rec_, kind_);
  }
  void PrintDataSheet() override {
    // OpenProgress must have run, since progress_ is used without a test; a missing form just
    // skips the sheet.
    if (form_) form_->Print(*progress_);
  }
  void PrintRemarksSheet() override {
    // The heading comes from the live print form, so this step belongs before ClosePrintForm, and
    // without a form there is no remarks sheet.
    if (form_ && ResultSheets().PrintRemarks) ResultSheets().PrintRemarks(window_, rec_, form_->Heading(), *progress_);
  }
  void ClosePrintForm() override { form_.reset(); }
  void PrintDrawingSheet() override {
    if (ResultSheets().PrintDrawingSheet) ResultSheets().PrintDrawingSheet(window_, rec_, *progress_);
  }

 private:
  QMainWindow* window_;  // borrowed
  QWidget* buttonBar_;   // borrowed
  TResultRec1& rec_;
  TResultSheetKind kind_;
  std::unique_ptr<TFormPrinting> progress_;
  std::unique_ptr<TResultPrintForm> form_;
};

}  // namespace

bool RunResultPrintCommand(QMainWindow* window, QWidget* buttonBar, TResultRec1& rec, TResultSheetKind kind) {
  // The sheets of the command are one print: the print dialog shown for
  // it holds for all of them, and for no later one.
  TPrintScope print(Printer());
  // Declared after the print scope and therefore destroyed before it: a form or progress window
  // still held after an exception is freed while the scope stands.
  TWindowPrintSteps steps(window, buttonBar, rec, kind);
  return RunResultPrint(steps);
}

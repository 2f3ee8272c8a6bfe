#include "KaldoraStart.h"

#include "FrmHK1.h"
#include "GlossaQtUi.h"
#include "GlossaTextSource.h"
#include "MainForm_v2.h"
#include "OnePhaseResults.h"
#include "PACResF1.h"
#include "PCoResF1.h"
#include "PDlgEne1.h"
#include "PEnergy1.h"
#include "PEvRes1.h"
#include "PEvSelF1.h"
#include "PEvSimF1.h"
#include "PLCResF1.h"
#include "PLCSelF1.h"
#include "PLCSimF1.h"
#include "PTypeCode.h"
#include "RunCost.h"
#include "StartUp.h"
#include "UIForms.h"

namespace {

// The selection windows open from the main window; they open the windows
// of the results layer through the openers given here.
void InstallSelectionWindows() {
  TOnePhaseOpeners openers;
  // Mode 0 shows a liquid cooler, modes 1 and 2 an air cooler.
  openers.ResultWindow = [](QWidget* owner, int32_t mode, TResultRec1& rec) {
    if (mode == 0) {
      ShowLJTulokset(owner, rec);
    } else {
      ShowACTulokset(owner, rec);
    }
  };
  // The rating dialog opens the re-rated unit's result window.
  openers.RatingDialog = [](QWidget* owner, TResultRec1& rec, bool airCooler) {
    ShowRatingDlg1f(owner, airCooler, rec, [](QWidget* dialog, const TResultRec1& rated, bool air) {
      if (air) {
        ShowACTulokset(dialog, rated);
      } else {
        ShowLJTulokset(dialog, rated);
      }
    });
  };
  openers.RunCostOfUnit = [](QWidget* owner, TLCCParams& params, const std::string& title) {
    ShowRunCostDialog(owner, params, title);
  };
  openers.RunCostParams = [](QWidget* owner, TLCCParams& params) { return EditRunCostParams(owner, params); };
  openers.RunCostCurrency = [] { return RunCostCurrency(); };
  InstallOnePhaseSelectionWindows(std::move(openers));

  // The two-phase window: mode 0 shows a condenser, modes 1 and 2 an
  // evaporator; only condensers are rated.
  TTwoPhaseOpeners twoPhase;
  twoPhase.ResultWindow = [](QWidget* owner, int32_t mode, TResultRec1& rec) {
    if (mode == 0) {
      ShowCondTulokset(owner, rec);
    } else {
      ShowEvTulokset(owner, rec);
    }
  };
  // The re-rated condenser's window is modal over its rating dialog.
  twoPhase.RatingDialog = [](QWidget* owner, TResultRec1& rec) {
    ShowCondenserRatingDialog(owner, rec, [](QWidget* dialog, const TResultRec1& rated) {
      auto* window = new TFormCondTulokset1(dialog, rated);
      window->setWindowModality(Qt::WindowModal);
      window->show();
    });
  };
  twoPhase.RunCostOfUnit = [](QWidget* owner, TLCCParams& params, const std::string& title) {
    ShowRunCostDialog(owner, params, title);
  };
  twoPhase.RunCostParams = [](QWidget* owner, TLCCParams& params) { return EditRunCostParams(owner, params); };
  twoPhase.ThrowPattern = [](QWidget* owner, const TResultRec1& rec) { ShowHeittoKuvio(owner, ThrowUnit(rec)); };
  twoPhase.RunCostCurrency = [] { return RunCostCurrency(); };
  SetTwoPhaseOpeners(std::move(twoPhase));
  InstallTwoPhaseSelectionWindows();
}

}  // namespace

std::unique_ptr<TMainForm_v2> StartKaldora(const std::string& firstParam, const std::string& programFile,
                                           const std::string& loginName) {
  InitialiseUnits(std::make_unique<TGlossaTextSource>(), firstParam);
  // The running-cost defaults follow the market, known from here on.
  InitLCCDefaults();
  // The alternative designation templates of every series, in the chosen
  // language.
  LoadTypeCodeTemplates();
  // The running-cost currency follows the language.
  InitRunCostUnit();
  InstallQtMessageSink();
  InstallGlossaQtUi();
  InstallSelectionWindows();
  return RunMainBlock(programFile, loginName);
}

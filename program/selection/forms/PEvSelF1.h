#pragma once
// The two-phase selection window TForm2fValinta1 (mode 0 air-cooled
// condensers, 1 evaporators, 2 free-convection DX coolers).
//
// The window owns its input and definition records and the result list of
// its last run. It shows the records in its fields, stores each field when
// it is left, checks the duty, runs the engine of its mode under the
// progress window TFormEvSeuranta (the window is the engine's host) and
// lists the alternatives sorted. From the chosen line it opens the result
// window, the rating dialog, the running-cost dialog and the throw-pattern
// window through the openers the program installs (SetTwoPhaseOpeners); an
// opener that is not installed does nothing. It opens and saves project
// files. What it decides without its controls is in PEvSelF1Rules.
//
// Only one selection runs at a time in the program: while any selection
// runs, a select command of this window does nothing.
//
// How unclear rules are read here:
// - The File menu's browse and fetch items are offered once a numbered
//   project was saved or opened in this run, as in the one-phase window.
// - The price column's unit label of the running costs names the
//   running-cost currency the program gives through its openers; without
//   one it names the options' currency.
// - An opened project of another mode changes the labels, limits and
//   buttons to that mode; the refrigerant box keeps its items.
// - A window does not close while its own run goes.
// - Cancel in the dialog of a refrigerant outside the list puts the
//   refrigerant box, and the record with it, back on the refrigerant of
//   the list chosen before, so that the box never shows a refrigerant the
//   run was not given; the box then has the focus. Without one chosen
//   before (a case opened with the other refrigerant) the box stays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PLCCalc1.h"
#include "PLCGlob.h"
#include "SelectionWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class TElementti;
class TFormEvSeuranta;
class TNumEdit;

// ---------------------------------------------------------------------------
// Openers installed by the program.

struct TTwoPhaseOpeners {
  // The result window of a mode on a case (modeless, owned by owner; mode 0
  // a condenser, 1 and 2 an evaporator); it makes its own copy of the case.
  std::function<void(QWidget* owner, int32_t mode, TResultRec1& rec)> ResultWindow;
  // The rating dialog on a case, shown modally and freed afterwards.
  std::function<void(QWidget* owner, TResultRec1& rec)> RatingDialog;
  // The running-cost dialog of a unit (modeless) and of the parameters only
  // (modal; true when OK wrote them).
  std::function<void(QWidget* owner, TLCCParams& params, const std::string& title)> RunCostOfUnit;
  std::function<bool(QWidget* owner, TLCCParams& params)> RunCostParams;
  // The throw-pattern window of the case's unit (modeless, owned by owner).
  std::function<void(QWidget* owner, const TResultRec1& rec)> ThrowPattern;
  // The currency of the running costs.
  std::function<std::string()> RunCostCurrency;
};
void SetTwoPhaseOpeners(TTwoPhaseOpeners openers);

// ---------------------------------------------------------------------------

class TForm2fValinta1 : public TSelectionWindow {
  Q_OBJECT
 public:
  // Create1: a window of the mode (0..2) with the defaults of its mode.
  TForm2fValinta1(QWidget* owner, int32_t mode);
  ~TForm2fValinta1() override;

  // Input fields.
  TNumEdit* EdNum_T_refr;
  QComboBox* ComboBoxKylmaAine;
  QComboBox* ComboBox_KayttoTapa;
  QComboBox* ComboBox_ACRH1;
  QLabel* LPtot;
  QLabel* LTrefr;
  QGroupBox* GrBoxAani;
  // Result group: the routes heading over the list's routes column.
  QLabel* LJakoOsat1;
  // The list's menu.
  QMenu* PopupMenu_LBValitut;
  QAction* LBValitut_Piirrheittokuvio1;

  using TSelectionWindow::FDefRec;
  using TSelectionWindow::FInputRec;
  // The result list of the last run; none before the first.
  const TValintaList* List() const { return list_.get(); }
  const std::vector<int32_t>& RefrigerantCodes() const { return refrCodes_; }
  int32_t PriceKind() const { return priceKind_; }
  TFormEvSeuranta* Progress() const { return progress_.get(); }

  void SetDefaults();
  void ShowInputs();
  void SBtnValitseClick() override;
  void LueLahtotiedot();
  void TarkistaLahtotiedot();
  void SuoritaValinta();
  void FillList() override;
  void UpdatePriceColumn() override;
  listcol::TListColumns Columns() const override;
  void EdNum_Exit(TNumEdit* field) override;
  void ComboBoxKylmaAineClick();
  void SBtnToleranssitClick() override;
  void BtnSahkoverkkoClick() override;
  void Muutasetukset1Click() override;
  void BtnNaytaLaiteClick() override;
  void BtnSimuloiClick() override;
  void SBtnEnergiaClick(bool fromList) override;
  void PopupMenu_LBValitutPopup();
  void LBValitut_Piirrheittokuvio1Click();
  void LBValitut_KopioiKaikkiClick() override;
  void OpenClick(int32_t entry) override;  // 0 open dialog, 1 fetch by number, 2 browse
  void SaveClick(bool byNumber, bool saveAs) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool OwnRunGoes() const override { return progress_ != nullptr; }

 private:
  void BuildControls();
  void Wire();
  TNumEdit* FieldOfTag(int32_t tag) const;
  void RunSelection();
  // The dimension lists of line `index`, read into the list the first time
  // a command needs them: no run reads them.
  void ReadDimensionsOfLine(int32_t index);
  // The box and the record back on the refrigerant of the list chosen last
  // (listedRefrigerant_), when there is one.
  void BackToListedRefrigerant();

  int32_t priceKind_ = 0;
  bool readAborted_ = false;
  // The series the next run goes through: the chosen ones that take the
  // refrigerant (TarkistaLahtotiedot), leaving the choice in FDefRec as
  // the user made it.
  TSarjaSet runSeries_;
  std::vector<int32_t> refrCodes_;
  // The refrigerant of the list (not the other one, code 0) the box or an
  // opened case chose last; 0 before any.
  int32_t listedRefrigerant_ = 0;
  std::unique_ptr<TFormEvSeuranta> progress_;
};

// Gives the main window the factory of this window, so that its three
// two-phase buttons open it in their modes.
void InstallTwoPhaseSelectionWindows();

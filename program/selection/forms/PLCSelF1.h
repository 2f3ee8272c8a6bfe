#pragma once
// The one-phase selection window TFormLJValinta1 (mode 0 liquid coolers,
// 1 indirect air coolers, 2 free-convection indirect coolers) and the
// progress window TFormLCSeuranta of its runs.
//
// The window owns its input and definition records and the result list of
// its last run. It shows the records in its edits, stores each edit's value
// when the edit is left, checks the temperatures, runs the engine of its
// mode and method under the progress window (the window is the engine's
// host: it receives the notices and answers the cancel flag) and lists the
// alternatives. What it decides without its controls is in PLCSelF1Rules.
//
// The result windows, the rating dialog and the running-cost dialog live in
// the results layer above this one; the program installs their openers at
// start (SetOnePhaseOpeners). An opener that is not installed does nothing.
//
// Only one selection runs at a time in the program: while one runs, the
// select buttons of every one-phase window are disabled and a select
// command does nothing.
//
// How unclear rules are read here:
// - The edits' limits (not given for this window) are: capacity 0.1 to
//   100000 kW, air -60 to 80 °C, humidity 0 to 100 %, fluid -60 to 150 °C,
//   pressure drop 0.001 to 10000 in its unit, sound level 0 to 150 dB(A).
// - The progress window is a window of its own, not a child of the
//   disabled selection window, so that its cancel button works.
// - A window does not close while its own run goes.
// - The result-window and rating-dialog buttons build the result record and
//   call their openers; until the results layer installs them they do
//   nothing.
// - The price column of a life-cycle or energy cost names the running
//   costs' currency, as in the two-phase window: those costs are money
//   also where the options' currency is a relative price ("%"). Without a
//   running-cost currency given it names the options' currency.
#include <QDialog>
#include <functional>
#include <memory>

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
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;
class TElementti;
class TNumEdit;

// ---------------------------------------------------------------------------
// Openers and factory installed by the program.

struct TOnePhaseOpeners {
  // The result window of a mode on a result record (modeless, owned by
  // owner); it makes its own copy of the record.
  std::function<void(QWidget* owner, int32_t mode, TResultRec1& rec)> ResultWindow;
  // The rating dialog on a result record; airCooler in modes 1 and 2.
  std::function<void(QWidget* owner, TResultRec1& rec, bool airCooler)> RatingDialog;
  // The running-cost dialog of a unit (modeless) and of the parameters only
  // (modal; true when OK wrote them).
  std::function<void(QWidget* owner, TLCCParams& params, const std::string& title)> RunCostOfUnit;
  std::function<bool(QWidget* owner, TLCCParams& params)> RunCostParams;
  // The currency of the running costs.
  std::function<std::string()> RunCostCurrency;
};
void SetOnePhaseOpeners(TOnePhaseOpeners openers);
// Installs the openers and gives the main window the factory of this
// window, so that its three one-phase buttons open it in their modes.
void InstallOnePhaseSelectionWindows(TOnePhaseOpeners openers);

// ---------------------------------------------------------------------------

class TFormLCSeuranta : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLCSeuranta(QWidget* owner);

  QLabel* LSarjaNimi;
  QLabel* LVaihtoEhtoLkm;
  QLabel* LLohkoLkm;
  QLabel* LLohkoNum;
  QLabel* LPutkitusNum;
  QLabel* LValittuNum;
  QProgressBar* Gauge1;
  QPushButton* CancelBtn;

  bool CancelFlag = false;
  int32_t Blocks = 0;

  void SeriesStarted(const TSeriesNotice& notice);
  void Accepted(int32_t count);
  bool Block(int32_t n);
  bool Circuit(int32_t n);
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

class TFormLJValinta1 : public TSelectionWindow {
  Q_OBJECT
 public:
  TFormLJValinta1(QWidget* owner, int32_t mode);
  ~TFormLJValinta1() override;

  // Input group.
  QGroupBox* GrBoxInput;
  QComboBox* ComboBox_ACTehoTapa;
  QGroupBox* GrBoxAanitiedot;
  QGroupBox* GrBoxLiuos;
  QComboBox* ComboBoxLiuos;
  QComboBox* ComboBox_dp_p_yksikko;
  TNumEdit* EdNum_T1_p;
  TNumEdit* EdNum_T2_p;
  TNumEdit* EdNum_Max_dp_p;
  TNumEdit* EdNum_LiuosPitoisuus;
  QLabel* LLiuosPitoisuusYksikko;
  QGroupBox* GrBoxIlma;
  // The list's menu.
  QMenu* ListPopup;

  TInputRec& InputRec() { return FInputRec; }
  TDefRec& DefRec() { return FDefRec; }
  // The result list of the last run; none before the first.
  TValintaList* List() const { return list_.get(); }
  bool InputError() const { return inputError_; }
  TFormLCSeuranta* Progress() const { return progress_.get(); }

  // Handlers (also called by tests).
  void SBtnValitseClick() override;
  void EdNum_Exit(TNumEdit* edit) override;
  void ComboBoxLiuosClick();
  void ComboBox_ACTehoTapaClick();
  void SBtnToleranssitClick() override;
  void SBtnValintaTapaClick();
  void BtnSahkoverkkoClick() override;
  void Muutasetukset1Click() override;
  void BtnNaytaLaiteClick() override;
  void BtnSimuloiClick() override;
  void SBtnEnergiaClick(bool fromList) override;
  void LBValitut_KopioiKaikkiClick() override;
  void BtnTulostaClick();
  void OpenClick(int32_t entry) override;  // 0 open dialog, 1 fetch by number, 2 browse
  void SaveClick(bool byNumber, bool saveAs) override;
  void FillList() override;

  // The engine's host: the progress window's notices.
  void SeriesStarted(const TSeriesNotice& notice) override;
  void Accepted(int32_t count, const std::string& designation) override;
  bool Block(int32_t n) override;
  bool Circuit(int32_t n) override;
  bool Fan(int32_t n) override;
  bool Fin(int32_t n) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool OwnRunGoes() const override { return progress_ != nullptr; }

 private:
  void BuildControls();
  void FormShow();
  void ShowMode();
  void LueLahtotiedot();
  void TarkistaLahtotiedot();
  void SuoritaValinta();
  void UpdatePriceColumn() override;
  listcol::TListColumns Columns() const override;
  TNumEdit* EditOfTag(int32_t tag) const;

  std::unique_ptr<TFormLCSeuranta> progress_;
  std::vector<int32_t> fluidMap_;
  int32_t priceMode_ = 0;
  bool inputError_ = false;
  bool shown_ = false;
};

// Whether a one-phase selection runs now, anywhere in the program.
bool OnePhaseSelectionRunning();

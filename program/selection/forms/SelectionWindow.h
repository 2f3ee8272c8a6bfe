#pragma once
// What the one-phase and the two-phase selection windows share: the base
// TSelectionWindow with the File and Selection menus, the button bar, the
// sound controls, the input buttons, the result list with its buttons and
// the list menu's common commands, the records of the window, the handlers
// that are the same in both windows and the engine's host.
//
// A window builds its own controls in its constructor with the builders
// here and then wires the shared commands (WireCommon); the commands whose
// rules differ by window are virtual and each window gives its own. The
// wiring reaches them only when a signal comes, after the window is built.
//
// How unclear rules are read here:
// - A list always belongs to the input shown: every change of the input
//   or of the mode clears it, with the commands on its units, rather than
//   leaving the former run's units under the new input; a click on the
//   list therefore never needs to ask whether to select again.
// - The list's click comes with every change of its current line, by the
//   mouse or by the keys, as a list box's click does: the counter beside
//   the list always names the line that Show unit opens.
// - A field is stored when the focus leaves it for another control of the
//   window. The focus that a menu, a popup or another window takes comes
//   back to the field, so it stores nothing and shows no range message:
//   the commands chosen meanwhile read the fields themselves (a run, a
//   save) or replace them (opening a project).
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ListColumns.h"
#include "PLCCalc1.h"
#include "PLCGlob.h"
#include "POrbisDB_Project.h"

class QAction;
class QCheckBox;
class QFont;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TElementti;
class TListHeading;
class TNumEdit;

namespace selwin {

QPushButton* Button(QWidget* parent, const char* name, const char* caption);
QLabel* Label(QWidget* parent, const char* name, const QString& caption = {});
QAction* Action(QMenu* menu, const char* name, const char* caption);

}  // namespace selwin

class TSelectionWindow : public QMainWindow, public TSelectionHost {
  Q_OBJECT
 public:
  using TResultWindowOpener = std::function<void(QWidget* owner, int32_t mode, TResultRec1& rec)>;
  using TRunCostOfUnitOpener = std::function<void(QWidget* owner, TLCCParams& params, const std::string& title)>;
  using TRunCostParamsOpener = std::function<bool(QWidget* owner, TLCCParams& params)>;

  TSelectionWindow(QWidget* owner, int32_t mode);
  ~TSelectionWindow() override;

  // Input controls both windows have.
  TNumEdit* EdNum_P_haluttu;
  TNumEdit* EdNum_T1_i;
  TNumEdit* EdNum_RH1_i;
  TNumEdit* EdNum_Max_Lp;
  // The capacity kind: in the two-phase window beside the capacity field,
  // in the one-phase window over the list's capacity column.
  QLabel* LTehoTapa1;
  QCheckBox* CheckBox_ACAaniTarkastelu;
  QRadioButton* RBNimellisTP;
  QRadioButton* RBMuuTP;
  QLabel* LMaxAaniTaso1;
  QLabel* LMaxAaniTaso2;
  QPushButton* BtnErikoisrakenne;
  QPushButton* BtnACLamellijako;
  QPushButton* BtnSahkoverkko;
  QPushButton* BtnDefrost;
  // Button bar.
  QWidget* ButtonBar;
  QPushButton* SBtnValitse;
  QPushButton* SBtnTuoteSarjat;
  QPushButton* SBtnToleranssit;
  QPushButton* SBtnValintaTapa;
  QPushButton* SBtnEnergia;
  QPushButton* SBtnSulje;
  // Result group.
  QGroupBox* GrBoxTulokset;
  QListWidget* ListBoxValitut;
  QLabel* LValittuNum;
  // Beside the list after a relaxed run that found units: they meet the
  // relaxed criteria, not the duty entered.
  QLabel* LRelaxedCriteria;
  // The headings over the list; the price column's three heading lines are
  // LHinta1, LHinta2 and LValuutta.
  TListHeading* ListHeading;
  QLabel* LHinta1;
  QLabel* LHinta2;
  QLabel* LValuutta;
  QPushButton* BtnNaytaLaite;
  QPushButton* BtnTulosta;
  QPushButton* BtnLajittelu;
  QPushButton* BtnSimuloi;
  QPushButton* BtnFD;
  // Menus.
  QAction* Open1;
  QAction* HaeKDnumero1;
  QAction* SelaaKDnumeroita1;
  QAction* Save1;
  QAction* SaveAs1;
  QAction* TallennaKDnumero1;
  QAction* Print1;
  QAction* PrintSetup1;
  QAction* Exit1;
  QAction* Valitse1;
  QAction* Tuotesarjat1;
  QAction* Toleranssit1;
  QAction* Rajaarvot1;
  QAction* Laskentatapa1;
  QAction* Erikoisrakenne1;
  QAction* Kustannuslaskenta1;
  QAction* Muutasetukset1;
  // The list menu's commands both windows have.
  QAction* LBValitut_NaytaLaite;
  QAction* LBValitut_Simuloi1;
  QAction* LBValitut_Lajittele;
  QAction* Kustannuslaskenta2;
  QAction* LBValitut_Kopioi1;
  QAction* LBValitut_KopioiKaikki;
  QAction* LBValitut_Tulosta1;
  QAction* LBValitut_VieFDmoduuliin;

  int32_t Mode() const { return mode_; }
  const TIntegerList& HiddenNotes() const { return hidden_; }
  bool InputChanged() const { return inputChanged_; }

  // The handlers both windows share.
  void CheckBox_ACAaniTarkasteluClick();
  void RBNimellisTPClick();
  void RBMuuTPClick();
  void SBtnTuoteSarjatClick();
  void BtnErikoisrakenneClick();
  void BtnACLamellijakoClick();
  void BtnDefrostClick();
  void BtnLajitteluClick();
  void LBValitut_Kopioi1Click();
  // The counter beside the list names the current line: it follows every
  // change of the line, by the mouse or the keys.
  void ListBoxValitutClick();

  // The handlers each window gives by its own rules.
  virtual void SBtnValitseClick() = 0;
  virtual void EdNum_Exit(TNumEdit* field) = 0;
  virtual void SBtnToleranssitClick() = 0;
  virtual void BtnSahkoverkkoClick() = 0;
  virtual void Muutasetukset1Click() = 0;
  virtual void BtnNaytaLaiteClick() = 0;
  virtual void BtnSimuloiClick() = 0;
  // fromList: the command came from the list's own menu, as if the list had
  // the focus.
  virtual void SBtnEnergiaClick(bool fromList) = 0;
  virtual void LBValitut_KopioiKaikkiClick() = 0;
  virtual void OpenClick(int32_t entry) = 0;  // 0 open dialog, 1 fetch by number, 2 browse
  virtual void SaveClick(bool byNumber, bool saveAs) = 0;
  virtual void UpdatePriceColumn() = 0;
  virtual void FillList() = 0;
  // The list's columns as the window shows them now (its mode, capacity
  // kind, price column and currency).
  virtual listcol::TListColumns Columns() const = 0;
  // The headings over the list from Columns().
  void ShowHeadings();

  // The engine's host.
  void ShowGeneralError(const EKDGeneralError& error) override;
  void ShowException(const std::exception& error) override;
  bool AskContinue() override;
  void Yield() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Leaving an edit for another control of the window stores its value; a
  // range error takes the focus back to it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Whether a focus that goes for this reason leaves the field (see the top
  // of this file).
  static bool LeavesField(Qt::FocusReason reason);

  // Whether a run of this window goes now; the window does not close then.
  virtual bool OwnRunGoes() const = 0;

  // Builders: the File and Selection menus, the button bar (its buttons
  // take no focus, so that the running cost sees whether the list had it),
  // the sound group around its level edit made by maxLp, the row of input
  // buttons, the result group and its list with the buttons below, and the
  // list menu's commands before and after a window's own.
  void BuildMenus();
  // The File menu's browse and fetch entries, offered once a numbered
  // project was saved or opened in this run.
  void ShowNumberedProjectEntries();
  void BuildButtonBar(QWidget* central, QVBoxLayout* root);
  QGroupBox* BuildSoundGroup(QWidget* parent, const char* name, const std::function<TNumEdit*(QWidget*)>& maxLp);
  QHBoxLayout* BuildInputButtons(QWidget* parent);
  QGridLayout* BuildResultGroup(QWidget* central);
  // The list in the font and the headings over it, their price lines named
  // LHinta1, LHinta2 and LValuutta.
  void BuildResultList(QGridLayout* results, const QFont& font);
  // The Tab order as the window reads: the left column (the capacity row
  // and the air group, given as `left`) down to the sound group, then the
  // column on the right (`right`), the input buttons, the list and the
  // buttons under it.
  void SetReadingTabOrder(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);
  // The result list's buttons keep room beside their translated texts.
  void KeepResultButtonsRoom();
  void AddListMenuHead(QMenu* popup);
  void AddListMenuTail(QMenu* popup);
  // Wires the shared commands through the application's handler and the
  // given edits' leaving and typing.
  void WireCommon(std::initializer_list<TNumEdit*> edits);

  // Every change of the input (a field typed in, a box chosen, a dialog
  // left with OK) and of the mode clears the list: a list always belongs
  // to the input shown.
  void InputDataChange();
  void MarkChangedOn(int result);
  void ClearList();
  void EnableSoundLevel(bool enabled);
  // The accessory dialog of the mode.
  int ShowAccessories();
  // Before a run: the automatic fin spacings resolved, and the accessories
  // asked first where the window's rule accessoriesFirst says so (a cold
  // duty without a defrost choice); false when that dialog was cancelled.
  using TAccessoriesFirstRule = bool (*)(int32_t mode, const TInputRec& input);
  bool SettleFinsAndAccessories(TAccessoriesFirstRule accessoriesFirst);
  // Runs offer (the no-alternatives offer of relaxed criteria) and then,
  // also when it throws, gives the window back the records it had before
  // and allows the offer again.
  void RunWithRecordsKept(bool& retryAllowed, const std::function<void()>& offer);
  // After the run with relaxed criteria: a message that it found no unit
  // either, or the line beside the list that the units listed meet the
  // relaxed criteria (until the next run).
  void ShowRelaxedOutcome();
  // After a run that listed nothing because the accessories asked for left
  // every unit out: a message that says so.
  void TellAccessoriesExcluded(bool excluded);
  // Fills the list with a line per alternative, enables the commands on
  // the list's lines (the rate button is the window's own) and chooses the
  // first line; returns the number of lines.
  int32_t FillLines(const std::function<std::string(const TValintaRec& rec)>& line);
  // The list sorted by the sort keys of the definitions.
  void SortList();
  // Disables the bar, the menus and the controls for a run, and back.
  void LockForRun(bool locked);
  // A run of the engine `make` gives, its progress window shown: the
  // window locked while the engine runs over the series with the handlers
  // (the list the engine fills taken); then, also when the run raises, the
  // list sorted (its price column set again when priceColumn) and shown,
  // the result group enabled, the input counted as unchanged, the engine
  // and the progress window (closeProgress) freed, the window unlocked and
  // the list focused; last the message when the accessories asked for left
  // every unit out.
  void RunEngine(const std::function<std::unique_ptr<TDB2Valinta>()>& make, const TSarjaSet& series,
                 TProgressHandlers handlers, bool priceColumn, const std::function<void()>& closeProgress);
  // The case of the chosen line; false when no line is chosen.
  bool BuildResultRec(TResultRec1& rec, int32_t& index);
  // The chosen line's result window through open; the window's changes of
  // the alternative are kept in the list.
  void ShowResultWindow(const TResultWindowOpener& open);
  // The running cost of the chosen unit when the list has the focus (or the
  // command came from it), else of the parameters only, stored as the
  // mode's defaults when OK wrote them.
  void RunCost(bool fromList, const TRunCostOfUnitOpener& ofUnit, const TRunCostParamsOpener& params);
  // Opens a project by the File menu entry into the records; true when one
  // was opened, stored then holding the definition it was saved with.
  bool OpenProject(int32_t entry, TStoredDefinition& stored);

  int32_t mode_;
  TInputRec FInputRec;
  TDefRec FDefRec;
  std::unique_ptr<TElementti> element_;  // of an opened project's record
  std::unique_ptr<TValintaList> list_;
  TIntegerList hidden_;
  bool inputChanged_ = false;
};

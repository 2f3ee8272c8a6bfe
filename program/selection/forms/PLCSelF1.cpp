/*
 * Lets the user enter a duty for air and a fluid, runs the selection engine on it and lists the
 * alternatives for viewing, rating, costing, printing and saving. Fields and input record are tied
 * by tags: EdNum_Exit stores a field, ShowMode writes the record back to the controls. A select
 * command reads the fields, checks them, settles the accessories and then runs; the engine's
 * notices return to the window, which passes them to its progress window and answers with the
 * cancel flag. The running flag and the list of open windows are shared, so one run disables the
 * select commands of all one-phase windows.
 */
#include "PLCSelF1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DlgBrowseFluidDB.h"
#include "DlgOptions1.h"
#include "ListHeading.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PDlgCom.h"
#include "PDlgLC1.h"
#include "PDlgLCLT.h"
#include "PDlgLCTo.h"
#include "PDlgSV1.h"
#include "PDlgSav2.h"
#include "PElem.h"
#include "PLCCalc1_Engines.h"
#include "PLCSelF1Rules.h"
#include "POrbisDB.h"
#include "POrbisDB_Project.h"
#include "PProc.h"
#include "PSettings.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"
#include "PUnits.h"
#include "Printer.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Messages.h"

using namespace lcsel;
using selwin::Button;
using selwin::Label;

namespace {

// A function-local static is built at its first use, so the openers can be installed or read
// without depending on the start-up order of other globals.
TOnePhaseOpeners& Openers() {
  static TOnePhaseOpeners openers;
  return openers;
}

// The open one-phase windows, so that a run disables every select button.
std::vector<TFormLJValinta1*>& OpenWindows() {
  static std::vector<TFormLJValinta1*> windows;
  return windows;
}

bool g_running = false;

// Works from OnePhaseSelectionRunning, so the running flag has to be changed before this is
// called.
void UpdateSelectButtons() {
  const bool idle = !OnePhaseSelectionRunning();
  for (TFormLJValinta1* w : OpenWindows()) {
    w->SBtnValitse->setEnabled(idle);
    w->Valitse1->setEnabled(idle);
  }
}

// Marks the program running a selection for its life.
class TRunningScope {
 public:
  TRunningScope() {
    g_running = true;
    UpdateSelectButtons();
  }
  // Also runs when the selection ends by an exception, so a failed run gives the buttons back.
  // They stay disabled if the engine class still reports a selection running.
  ~TRunningScope() {
    g_running = false;
    UpdateSelectButtons();
  }
};

// A numeric edit of the window with its tag and limits.
TNumEdit* Edit(QWidget* parent, const char* name, int32_t tag, bool floatEdit, double min, double max,
               int32_t digits) {
  // The tag is the key under which StoreField, FieldValue and EditOfTag know the field, so it must
  // be unique within the window.
  auto* e = new TNumEdit(parent);
  e->setObjectName(name);
  e->Tag = tag;
  e->FloatEdit = floatEdit;
  e->EnableLimits = true;
  e->Min = min;
  e->Max = max;
  e->NumDigits = digits;
  e->setMaximumWidth(90);
  return e;
}

}  // namespace

void SetOnePhaseOpeners(TOnePhaseOpeners openers) { Openers() = std::move(openers); }

void InstallOnePhaseSelectionWindows(TOnePhaseOpeners openers) {
  SetOnePhaseOpeners(std::move(openers));
  SetLJSelectionFactory([](QWidget* owner, int32_t mode) { return new TFormLJValinta1(owner, mode); });
}
// The flag covers a run of these windows from before its engine exists; the engine class's own
// answer adds selections that were not started through SuoritaValinta.
bool OnePhaseSelectionRunning() { return g_running || TDB2Valinta::SelectionRunning(); }

// ---------------------------------------------------------------------------
// The progress window.

TFormLCSeuranta::TFormLCSeuranta(QWidget* owner) : QDialog(owner) {
  setObjectName("FormLCSeuranta");
  setWindowTitle("Valinta käynnissä#12415");
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"Sarja:#12416", "Vaihtoehtoja:#12417", "Lohkoja:#12418", "Lohko:#12419",
                            "Putkitus:#12420", "Valittu:#12421"};
  // Captions, members and names go by index and must keep the same order. Rows 6 and 7 below
  // belong to the gauge and the button.
  QLabel** values[] = {&LSarjaNimi, &LVaihtoEhtoLkm, &LLohkoLkm, &LLohkoNum, &LPutkitusNum, &LValittuNum};
  const char* names[] = {"LSarjaNimi", "LVaihtoEhtoLkm", "LLohkoLkm", "LLohkoNum", "LPutkitusNum", "LValittuNum"};
  for (int r = 0; r < 6; ++r) {
    grid->addWidget(new QLabel(captions[r], this), r, 0);
    *values[r] = Label(this, names[r]);
    (*values[r])->setMinimumWidth(140);
    grid->addWidget(*values[r], r, 1);
  }
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  grid->addWidget(Gauge1, 6, 0, 1, 2);
  CancelBtn = Button(this, "CancelBtn", "Peruuta#12003");
  grid->addWidget(CancelBtn, 7, 1, Qt::AlignRight);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  TranslateForm(this);
  KeepTitleWhole(this);
}

// A cancel given before the window is shown does not carry over into the run it is shown for.
void TFormLCSeuranta::showEvent(QShowEvent* event) {
  CancelFlag = false;
  Gauge1->setValue(0);
  QDialog::showEvent(event);
}

void TFormLCSeuranta::SeriesStarted(const TSeriesNotice& n) {
  LSarjaNimi->setText(QStr(n.Code));
  LLohkoLkm->setNum(n.Blocks);
  LVaihtoEhtoLkm->setNum(n.Estimate);
  Blocks = n.Blocks;
  // At least 1 as the maximum, because Qt shows a moving busy bar for a range of 0 to 0.
  Gauge1->setRange(0, std::max(1, n.Blocks));
  Gauge1->setValue(0);
  LLohkoNum->clear();
  LPutkitusNum->clear();
  LValittuNum->setText("0");
}

void TFormLCSeuranta::Accepted(int32_t count) { LValittuNum->setNum(count); }

bool TFormLCSeuranta::Block(int32_t n) {
  LLohkoNum->setNum(n);
  // Held to the maximum, since Qt drops a value outside the range: after 8 blocks a notice of 9
  // still leaves a full gauge.
  Gauge1->setValue(std::min(n, Gauge1->maximum()));
  return CancelFlag;
}

bool TFormLCSeuranta::Circuit(int32_t n) {
  LPutkitusNum->setNum(n);
  return CancelFlag;
}

void TFormLCSeuranta::CancelBtnClick() {
  CancelFlag = true;
  CancelBtn->setEnabled(false);
  // Shows the disabled button immediately, even if the run does not get back to the event loop for
  // a while.
  CancelBtn->repaint();
}

// ---------------------------------------------------------------------------
// The selection window.

TFormLJValinta1::TFormLJValinta1(QWidget* owner, int32_t mode) : TSelectionWindow(owner, mode) {
  setObjectName("FormLJValinta1");
  BuildControls();
  TranslateForm(this);
  KeepResultButtonsRoom();
  ShowNumberedProjectEntries();
  // The window joins the list once its controls exist, because UpdateSelectButtons touches the
  // select button and menu item of each window listed. The update that follows makes a window
  // opened during a run start with both disabled.
  OpenWindows().push_back(this);
  UpdateSelectButtons();
}

TFormLJValinta1::~TFormLJValinta1() {
  // A pointer left in the list would be used after the window is gone, at the start or end of the
  // next run.
  auto& windows = OpenWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void TFormLJValinta1::BuildControls() {
  BuildMenus();
  Valitse1->setShortcut(Qt::Key_F12);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* root = new QVBoxLayout(central);

  BuildButtonBar(central, root);

  // Input group.
  GrBoxInput = new QGroupBox("Lähtötiedot#12444", central);
  GrBoxInput->setObjectName("GrBoxInput");
  auto* input = new QGridLayout(GrBoxInput);
  EdNum_P_haluttu = Edit(GrBoxInput, "EdNum_P_haluttu", TagCapacity, true, 0.1, 100000, 3);
  ComboBox_ACTehoTapa = new QComboBox(GrBoxInput);
  ComboBox_ACTehoTapa->setObjectName("ComboBox_ACTehoTapa");
  input->addWidget(new QLabel("Haluttu teho [kW]#12445", GrBoxInput), 0, 0);
  input->addWidget(EdNum_P_haluttu, 0, 1);
  input->addWidget(ComboBox_ACTehoTapa, 0, 2);

  GrBoxIlma = new QGroupBox("Tuleva ilma#12446", GrBoxInput);
  GrBoxIlma->setObjectName("GrBoxIlma");
  auto* air = new QGridLayout(GrBoxIlma);
  EdNum_T1_i = Edit(GrBoxIlma, "EdNum_T1_i", TagT1_i, true, -60, 80, 1);
  EdNum_RH1_i = Edit(GrBoxIlma, "EdNum_RH1_i", TagRH1_i, false, 0, 100, 0);
  air->addWidget(new QLabel("Lämpötila [°C]#12447", GrBoxIlma), 0, 0);
  air->addWidget(EdNum_T1_i, 0, 1);
  air->addWidget(new QLabel("Suhteellinen kosteus [%]#12448", GrBoxIlma), 1, 0);
  air->addWidget(EdNum_RH1_i, 1, 1);
  input->addWidget(GrBoxIlma, 1, 0, 1, 2);

  GrBoxLiuos = new QGroupBox(GrBoxInput);
  GrBoxLiuos->setObjectName("GrBoxLiuos");
  auto* fluid = new QGridLayout(GrBoxLiuos);
  ComboBoxLiuos = new QComboBox(GrBoxLiuos);
  ComboBoxLiuos->setObjectName("ComboBoxLiuos");
  // These limits are a start only: ComboBoxLiuosClick sets the chosen fluid's own limits and
  // digits when its concentration can be entered.
  EdNum_LiuosPitoisuus = Edit(GrBoxLiuos, "EdNum_LiuosPitoisuus", TagConcentration, false, 0, 100, 0);
  LLiuosPitoisuusYksikko = Label(GrBoxLiuos, "LLiuosPitoisuusYksikko");
  EdNum_T1_p = Edit(GrBoxLiuos, "EdNum_T1_p", TagT1_p, true, -60, 150, 1);
  EdNum_T2_p = Edit(GrBoxLiuos, "EdNum_T2_p", TagT2_p, true, -60, 150, 1);
  EdNum_Max_dp_p = Edit(GrBoxLiuos, "EdNum_Max_dp_p", TagMax_dp_p, true, 0.001, 10000, 3);
  ComboBox_dp_p_yksikko = new QComboBox(GrBoxLiuos);
  ComboBox_dp_p_yksikko->setObjectName("ComboBox_dp_p_yksikko");
  // The position in this list is what FInputRec.DpYksikko_p holds: kPa 0, MPa 1, bar 2. Another
  // order would change the meaning of records already stored.
  for (TUnit unit : {TUnit::kPa, TUnit::MPa, TUnit::bar})
    ComboBox_dp_p_yksikko->addItem(QStr(UnitSymbol(unit)));
  fluid->addWidget(ComboBoxLiuos, 0, 0, 1, 2);
  fluid->addWidget(new QLabel("Pitoisuus#12449", GrBoxLiuos), 1, 0);
  fluid->addWidget(EdNum_LiuosPitoisuus, 1, 1);
  fluid->addWidget(LLiuosPitoisuusYksikko, 1, 2);
  fluid->addWidget(new QLabel("Tuleva [°C]#12450", GrBoxLiuos), 2, 0);
  fluid->addWidget(EdNum_T1_p, 2, 1);
  fluid->addWidget(new QLabel("Lähtevä [°C]#12451", GrBoxLiuos), 3, 0);
  fluid->addWidget(EdNum_T2_p, 3, 1);
  fluid->addWidget(new QLabel("Suurin painehäviö#12452", GrBoxLiuos), 4, 0);
  fluid->addWidget(EdNum_Max_dp_p, 4, 1);
  fluid->addWidget(ComboBox_dp_p_yksikko, 4, 2);
  input->addWidget(GrBoxLiuos, 1, 2, 2, 2);

  GrBoxAanitiedot = BuildSoundGroup(GrBoxInput, "GrBoxAanitiedot", [](QWidget* group) {
    return Edit(group, "EdNum_Max_Lp", TagMax_Lp, false, 0, 150, 0);
  });
  input->addWidget(GrBoxAanitiedot, 2, 0, 1, 2);

  input->addLayout(BuildInputButtons(GrBoxInput), 3, 0, 1, 4);
  root->addWidget(GrBoxInput);

  // Result group: the list and its headings in a fixed-pitch font so that
  // the columns align.
  QGridLayout* results = BuildResultGroup(central);
  QFont mono("Liberation Mono");
  // Where the named font is not installed, the hint makes Qt look for another fixed-pitch one,
  // which the column alignment depends on.
  mono.setStyleHint(QFont::Monospace);
  BuildResultList(results, mono);
  // The capacity kind stands over the capacity column.
  LTehoTapa1 = ListHeading->Cell(0, Columns().Capacity);
  LTehoTapa1->setObjectName("LTehoTapa1");
  root->addWidget(GrBoxTulokset, 1);

  ListPopup = new QMenu(this);
  AddListMenuHead(ListPopup);
  AddListMenuTail(ListPopup);
  resize(760, 640);

  SetReadingTabOrder({EdNum_P_haluttu, ComboBox_ACTehoTapa, EdNum_T1_i, EdNum_RH1_i},
                     {ComboBoxLiuos, EdNum_LiuosPitoisuus, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p, ComboBox_dp_p_yksikko});

  // Wiring: every handler ends through the application's handler.
  WireCommon({EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_LiuosPitoisuus, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p,
              EdNum_Max_Lp});
  // Connects any signal to a handler that takes the window, be it a lambda or a member function.
  // The arguments of the signal (index, checked state, item) are dropped, so handlers read the
  // control itself. With the window as context, the connection ends with it.
  auto on = [this](auto* sender, auto signal, auto handler) {
    connect(sender, signal, this, [this, handler] { RunGuarded([this, handler] { handler(this); }); });
  };
  // Qt sends activated for a choice by the user and not for setCurrentIndex, so ShowMode can set
  // the boxes without marking the input as changed through these handlers.
  on(ComboBoxLiuos, &QComboBox::activated, [](TFormLJValinta1* w) {
    w->ComboBoxLiuosClick();
    w->InputDataChange();
  });
  on(ComboBox_dp_p_yksikko, &QComboBox::activated, [](TFormLJValinta1* w) {
    // Without a current item the index is -1, which would become 255 in the byte; it is taken as 0
    // instead.
    w->FInputRec.DpYksikko_p = static_cast<uint8_t>(std::max(0, w->ComboBox_dp_p_yksikko->currentIndex()));
    // The same pressure drop, now read in the unit chosen.
    w->EdNum_Max_dp_p->SetValue(FieldValue(TagMax_dp_p, w->FInputRec));
    w->InputDataChange();
  });
  on(ComboBox_ACTehoTapa, &QComboBox::activated, std::mem_fn(&TFormLJValinta1::ComboBox_ACTehoTapaClick));
  on(SBtnValintaTapa, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::SBtnValintaTapaClick));
  on(Laskentatapa1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnValintaTapaClick));
  // Activating a line does the same as the button and therefore obeys the button's enabled state.
  on(ListBoxValitut, &QListWidget::itemActivated, [](TFormLJValinta1* w) {
    if (w->BtnNaytaLaite->isEnabled()) w->BtnNaytaLaiteClick();
  });
  on(BtnTulosta, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  on(Print1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  on(LBValitut_Tulosta1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  // For a scroll area Qt gives the point in viewport coordinates, so the viewport and not the list
  // box maps it to the screen.
  connect(ListBoxValitut, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { ListPopup->popup(ListBoxValitut->viewport()->mapToGlobal(p)); });
}

void TFormLJValinta1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The set-up runs at the first show only. Showing the window again after hiding or minimizing it
  // must not put the defaults over what the user has entered and clear the list.
  if (!shown_) {
    shown_ = true;
    RunGuarded([this] { FormShow(); });
  }
}

// The boxes are filled first, then the records get their defaults, and ShowMode comes after both
// because it picks the box entries that match the records. In an empty box it could select
// nothing. FillList comes last, with the price mode already back at 0.
void TFormLJValinta1::FormShow() {
  ListBoxValitut->clear();
  priceMode_ = 0;
  fluidMap_ = FluidCodes(mode_);
  ComboBoxLiuos->clear();
  for (int32_t code : fluidMap_) ComboBoxLiuos->addItem(QStr(SubstanceNames[static_cast<size_t>(code)]));
  ComboBox_ACTehoTapa->clear();
  // Entry 0 and entry 1 correspond to VertTeho 0 and 1, which ComboBox_ACTehoTapaClick stores from
  // the index.
  ComboBox_ACTehoTapa->addItem(QStr(CapacityKindText(0)));
  ComboBox_ACTehoTapa->addItem(QStr(CapacityKindText(1)));
  SetDefaultInputRec(mode_, FInputRec);
  SetDefaultDefRec(mode_, FDefRec);
  ShowMode();
  FillList();
}

// Brings the controls into line with the mode and the input record. The record is fitted to the
// mode first, since the layout is worked out from it. FormShow and OpenClick call this after
// filling fluidMap_ and the fluid box, which it relies on for the fluid's position.
void TFormLJValinta1::ShowMode() {
  ApplyModeToInput(mode_, FInputRec);
  const TModeLayout l = ModeLayout(mode_, FInputRec);
  setWindowTitle(QStr(l.Caption));
  GrBoxLiuos->setTitle(QStr(l.FluidGroupCaption));
  auto show = [](QWidget* w, bool visible) {
    w->setVisible(visible);
    w->setEnabled(visible);
  };
  show(ComboBox_ACTehoTapa, l.CapacityKindVisible);
  show(CheckBox_ACAaniTarkastelu, l.SoundCheckVisible);
  CheckBox_ACAaniTarkastelu->setChecked(l.SoundChecked);
  show(RBNimellisTP, l.ObservationPointVisible);
  show(RBMuuTP, l.ObservationPointVisible);
  RBNimellisTP->setChecked(FInputRec.Lp_NimellisPiste);
  RBMuuTP->setChecked(!FInputRec.Lp_NimellisPiste);
  GrBoxAanitiedot->setVisible(l.SoundGroupVisible);
  BtnErikoisrakenne->setVisible(l.SpecialConstructionVisible);
  Erikoisrakenne1->setVisible(l.SpecialConstructionVisible);
  SBtnValintaTapa->setVisible(l.MethodVisible);
  Laskentatapa1->setVisible(l.MethodVisible);
  BtnACLamellijako->setVisible(l.FinSpacingVisible);
  BtnDefrost->setVisible(l.DefrostVisible);
  BtnSahkoverkko->setVisible(l.NetworkVisible);
  SBtnEnergia->setVisible(l.EnergyVisible);
  Kustannuslaskenta1->setVisible(l.EnergyVisible);
  Kustannuslaskenta2->setVisible(l.EnergyVisible);
  EnableSoundLevel(FInputRec.AaniTarkastelu);

  ComboBox_ACTehoTapa->setCurrentIndex(FInputRec.VertTeho ? 1 : 0);
  // The headings give LTehoTapa1 the capacity kind of VertTeho.
  ShowHeadings();
  ComboBox_dp_p_yksikko->setCurrentIndex(FInputRec.DpYksikko_p);
  // The box position is the position of the code in fluidMap_: with codes 4, 7, 9 in the map,
  // fluid 7 selects entry 1. A fluid the mode does not list falls back to entry 0, and
  // ComboBoxLiuosClick then writes that entry's code into the record.
  const auto at = std::find(fluidMap_.begin(), fluidMap_.end(), FInputRec.Neste.Aine);
  ComboBoxLiuos->setCurrentIndex(at == fluidMap_.end() ? 0 : static_cast<int>(at - fluidMap_.begin()));
  ComboBoxLiuosClick();
  EdNum_P_haluttu->SetValue(l.Capacity_kW);
  // The concentration is missing here because ComboBoxLiuosClick has just set it, and the capacity
  // because it comes from the layout.
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p, EdNum_Max_Lp})
    e->SetValue(FieldValue(e->Tag, FInputRec));
  LValittuNum->clear();
}

// Gives nullptr for a tag that no field of the window carries, so the caller has to test the
// result before moving the focus.
TNumEdit* TFormLJValinta1::EditOfTag(int32_t tag) const {
  for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_LiuosPitoisuus, EdNum_T1_p, EdNum_T2_p,
                      EdNum_Max_dp_p, EdNum_Max_Lp}) {
    if (e->Tag == tag) return e;
  }
  return nullptr;
}

// Stores one field in the input record by its tag. On a range error the user gets the message here
// and the focus returns to the field; the silent error then stops whatever was going on, such as a
// run or a save, with the message already given.
void TFormLJValinta1::EdNum_Exit(TNumEdit* edit) {
  try {
    StoreField(edit->Tag, edit->Value(), FInputRec);
  } catch (const EMinMaxError& e) {
    platform::ShowMessage(ApplicationTitle(), RangeMessage(e), platform::MessageKind::Error);
    edit->setFocus();
    throw EKDSilentError();
  }
}

// Takes the chosen fluid into the record and adapts the concentration field to it.
// ConcentrationField gets the present concentration and returns the value to go on with, which
// goes to both the record and the field, even when the field is disabled, so the two agree.
// ShowMode calls this too, which is why marking the input as changed is left to the click handler.
void TFormLJValinta1::ComboBoxLiuosClick() {
  int index = ComboBoxLiuos->currentIndex();
  if (index < 0) {
    platform::ShowMessage(ApplicationTitle(), "VIRHE DIALOGISSA! / ERROR IN DIALOG!", platform::MessageKind::Error);
    index = 0;
    ComboBoxLiuos->setCurrentIndex(0);
  }
  // With no codes loaded, even index 0 would lie outside the map.
  if (fluidMap_.empty()) return;
  const int32_t code = fluidMap_[static_cast<size_t>(index)];
  FInputRec.Neste.Aine = static_cast<TAineKoodi>(code);
  const TConcentrationField f = ConcentrationField(code, FInputRec.Neste.Konsentraatio);
  EdNum_LiuosPitoisuus->setEnabled(f.Enabled);
  if (f.Enabled) {
    EdNum_LiuosPitoisuus->FloatEdit = f.FloatEdit;
    EdNum_LiuosPitoisuus->Min = f.Min;
    EdNum_LiuosPitoisuus->Max = f.Max;
    EdNum_LiuosPitoisuus->NumDigits = f.Digits;
  }
  FInputRec.Neste.Konsentraatio = f.Value;
  EdNum_LiuosPitoisuus->SetValue(f.Value);
  LLiuosPitoisuusYksikko->setText(QStr(ConcentrationUnitText(code)));
}

void TFormLJValinta1::ComboBox_ACTehoTapaClick() {
  FInputRec.VertTeho = static_cast<uint8_t>(std::max(0, ComboBox_ACTehoTapa->currentIndex()));
  ShowHeadings();
  InputDataChange();
}

void TFormLJValinta1::SBtnToleranssitClick() {
  TDlgLCToleranssit dlg(this, FDefRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::SBtnValintaTapaClick() {
  TDlgLCLaskTapa dlg(this, FDefRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::BtnSahkoverkkoClick() {
  ShowNetworkDlg(this, FInputRec.PuhRec, 30);
  InputDataChange();
}

void TFormLJValinta1::Muutasetukset1Click() {
  TDlgOptions1 dlg(this, FDefRec.Optiot);
  dlg.exec();
  // The options may have changed the currency, which Columns puts into the price heading.
  ShowHeadings();
}

// With price mode 0 the price column carries the options' currency. In other modes it carries the
// running-cost currency in brackets, provided the program installed an opener that names it;
// otherwise the options' currency stands in.
listcol::TListColumns TFormLJValinta1::Columns() const {
  const std::string currency = priceMode_ != 0 && Openers().RunCostCurrency
                                   ? listcol::Bracketed(Openers().RunCostCurrency())
                                   : CurrencyLabel(FDefRec.Optiot);
  return ListColumns(FInputRec, priceMode_, currency);
}

void TFormLJValinta1::UpdatePriceColumn() {
  // Set before the headings are redrawn, because Columns reads it.
  priceMode_ = PriceColumnMode(FDefRec);
  ShowHeadings();
}

// ---------------------------------------------------------------------------
// The run.

void TFormLJValinta1::SBtnValitseClick() {
  if (OnePhaseSelectionRunning()) return;
  // Gives the button back on each way out: a declined dialog, an exception from a check, or the
  // end of the run. If some selection is still running by then, the button stays disabled.
  struct TReEnable {
    QPushButton* b;
    ~TReEnable() { b->setEnabled(!OnePhaseSelectionRunning()); }
  } reEnable{SBtnValitse};
  // Disabled before the waiting messages are handled, so that a second click already in the queue
  // meets a disabled button.
  SBtnValitse->setEnabled(false);
  DoProcessMessages();

  // The check works on the record, so the fields must be stored first. Both steps leave by an
  // exception on an error, and nothing below them runs then.
  LueLahtotiedot();
  TarkistaLahtotiedot();
  // Fluid code 0 has its data chosen in the fluid browser before the run; leaving that without
  // accepting ends the command with the focus on the fluid box.
  if (FInputRec.Neste.Aine == 0 && BrowseFluidDB(this, FInputRec.Neste) != QDialog::Accepted) {
    ComboBoxLiuos->setFocus();
    return;
  }
  if (!SettleFinsAndAccessories(&lcsel::AccessoryDialogFirst)) return;
  SuoritaValinta();
}

// Stores the fields again although each is stored when it is left: a command given by shortcut,
// such as F12, can come while a field still has the focus and its new text is not in the record
// yet. The first error ends the reading and leaves inputError_ set.
void TFormLJValinta1::LueLahtotiedot() {
  inputError_ = false;
  try {
    for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p}) EdNum_Exit(e);
    // Skipped for a fluid without a concentration; the record then keeps the value
    // ComboBoxLiuosClick gave it.
    if (HasConcentration(FInputRec.Neste.Aine)) EdNum_Exit(EdNum_LiuosPitoisuus);
    EdNum_Exit(EdNum_Max_Lp);
  } catch (const EKDSilentError&) {
    inputError_ = true;
    throw;
  }
}

void TFormLJValinta1::TarkistaLahtotiedot() {
  const TTemperatureCheck check = CheckTemperatures(mode_, FInputRec);
  if (check.Error == 0) return;
  if (TNumEdit* e = EditOfTag(check.FocusTag)) e->setFocus();
  throw EKDGeneralError(check.Error);
}

void TFormLJValinta1::SuoritaValinta() {
  // Declared first so that the select commands are already disabled when the progress window
  // appears, and are released after everything else here has ended.
  TRunningScope running;
  progress_ = std::make_unique<TFormLCSeuranta>(nullptr);
  progress_->show();
  // The progress window's handlers; they answer the cancel flag.
  TProgressHandlers handlers;
  handlers.Series = [this](const TSeriesNotice& n) { SeriesStarted(n); };
  handlers.Accepted = [this](int32_t count, const std::string& designation) { Accepted(count, designation); };
  handlers.Block = [this](int32_t n) { return Block(n); };
  handlers.Circuit = [this](int32_t n) { return Circuit(n); };
  handlers.Fan = [this](int32_t n) { return Fan(n); };
  handlers.Fin = [this](int32_t n) { return Fin(n); };
  // The last argument drops the progress window. From then on the notice methods below find
  // progress_ empty and answer that nothing was cancelled.
  RunEngine(
      [this]() -> std::unique_ptr<TDB2Valinta> {
        EngineKindOf(mode_, FDefRec.LaskTapa);
        return CreateOnePhaseEngine(this, mode_, FDefRec.LaskTapa);
      },
      FDefRec.SarjaSet, std::move(handlers), true, [this] { progress_.reset(); });

  // No alternatives: one offer of relaxed criteria per selection.
  if (list_ && list_->Count() == 0 && RetryAllowed()) {
    // Cleared before the second try, because that try calls this same method: another empty list
    // would otherwise open the dialog again, and so on.
    RetryAllowed() = false;
    RunWithRecordsKept(RetryAllowed(), [this] {
      TDlgLC_EiVaihtoehtoja1 dlg(this, FInputRec, FDefRec);
      if (dlg.exec() == QDialog::Accepted) {
        SuoritaValinta();
        ShowRelaxedOutcome();
      }
    });
  }
}

void TFormLJValinta1::FillList() {
  const int32_t count = FillLines(
      [this](const TValintaRec& rec) { return ListLine(mode_, FInputRec, FDefRec, rec, priceMode_); });
  // Rating needs a line to start from, so an empty list disables it.
  BtnSimuloi->setEnabled(count > 0);
}

// The engine's host: the progress window's notices.
void TFormLJValinta1::SeriesStarted(const TSeriesNotice& notice) {
  if (progress_) progress_->SeriesStarted(notice);
}
void TFormLJValinta1::Accepted(int32_t count, const std::string&) {
  if (progress_) progress_->Accepted(count);
}
bool TFormLJValinta1::Block(int32_t n) { return progress_ ? progress_->Block(n) : false; }
bool TFormLJValinta1::Circuit(int32_t n) { return progress_ ? progress_->Circuit(n) : false; }
// Fans and fins have no figure in the progress window, but their notices still return the flag, so
// a cancel need not wait for the next block or circuit.
bool TFormLJValinta1::Fan(int32_t) { return progress_ && progress_->CancelFlag; }
bool TFormLJValinta1::Fin(int32_t) { return progress_ && progress_->CancelFlag; }

// ---------------------------------------------------------------------------
// Result window, rating and running cost.

void TFormLJValinta1::BtnNaytaLaiteClick() { ShowResultWindow(Openers().ResultWindow); }

void TFormLJValinta1::BtnSimuloiClick() {
  TResultRec1 rec;
  int32_t index = 0;
  if (!BuildResultRec(rec, index)) return;
  // The case is a local of this handler, so a dialog that stays open after the call cannot go on
  // using it.
  if (Openers().RatingDialog) Openers().RatingDialog(this, rec, mode_ != 0);
}

void TFormLJValinta1::SBtnEnergiaClick(bool fromList) {
  RunCost(fromList, Openers().RunCostOfUnit, Openers().RunCostParams);
}

// ---------------------------------------------------------------------------
// Clipboard and printing.

void TFormLJValinta1::LBValitut_KopioiKaikkiClick() {
  CheckCopyAll(ListBoxValitut->count());
  QStringList lines;
  for (int i = 0; i < ListBoxValitut->count(); ++i) lines << ListBoxValitut->item(i)->text();
  // Line breaks go between the lines only: three alternatives give two breaks and none at the end.
  QApplication::clipboard()->setText(lines.join("\n"));
}

void TFormLJValinta1::BtnTulostaClick() {
  if (!list_) return;
  TPrinter& printer = Printer();
  if (!printer.Setup(this)) return;
  // The list prints upright, whatever a job before turned.
  printer.SetTitle("Kaldora");
  printer.SetOrientation(TPrintOrientation::Portrait);
  TListPrintInput in;
  // The print input borrows the record and the list; both belong to the window and have to stay
  // unchanged until the painting is done.
  in.Input = &FInputRec;
  in.List = list_.get();
  in.ShowPrices = FDefRec.Optiot.Or_hn != 0;
  in.DateTime = PrintedDateTime();
  in.CurrencyLabel = listcol::CurrencyLabel(FDefRec.Optiot);
  printer.BeginDoc();
  // If painting fails, the job is aborted before the error goes on, so that no begun document is
  // left behind; EndDoc is reached only after a complete painting.
  try {
    PaintSelectionList(printer, in);
  } catch (...) {
    printer.Abort();
    throw;
  }
  printer.EndDoc();
}

// ---------------------------------------------------------------------------
// Projects.

void TFormLJValinta1::OpenClick(int32_t entry) {
  TStoredDefinition stored;
  if (!OpenProject(entry, stored)) return;
  // The mode comes first, since the default definition, the fluid codes and the layout all follow
  // from it. Entry 2, the browse command, is passed on as a flag of its own.
  mode_ = ModeOfOpenedCase(mode_, FInputRec, entry == 2);
  // The case selects with the tolerances, series and sort keys it was
  // saved with where they are of its mode, else with the mode's defaults.
  TDefRec modeDef;
  SetDefaultDefRec(mode_, modeDef);
  TakeDefinitionOfOpenedCase(modeDef, stored, FDefRec);
  UpdatePriceColumn();
  // The map and the box are rebuilt together because they are matched by position. This has to
  // happen before ShowMode, which looks up the opened case's fluid in the new map.
  fluidMap_ = FluidCodes(mode_);
  ComboBoxLiuos->clear();
  for (int32_t code : fluidMap_) ComboBoxLiuos->addItem(QStr(SubstanceNames[static_cast<size_t>(code)]));
  ShowMode();
  InputDataChange();
}

// The inner block ends the wait cursor before a save dialog can open. LueLahtotiedot throws on a
// field out of range, so such input is not saved.
void TFormLJValinta1::SaveClick(bool byNumber, bool saveAs) {
  {
    platform::WaitCursorScope hourglass;
    if (saveAs) FInputRec.SaveName = "";
    LueLahtotiedot();
    // Taken from the mode at each save, because opening a project may have changed the mode since
    // the window was made.
    const TSaveKind kind = SaveKindOfMode(mode_);
    FInputRec.KDModule = kind.KDModule;
    FInputRec.Prosessi = kind.Prosessi;
  }
  if (byNumber)
    SaveInputDataDlg(this, 0, FInputRec, FDefRec);
  else
    SaveProjectFile(this, FInputRec, FDefRec);
}

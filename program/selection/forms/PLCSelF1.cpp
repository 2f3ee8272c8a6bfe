#include "PLCSelF1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PDlgACLJ.h"
#include "PDlgACTS.h"
#include "PDlgAT1.h"
#include "PDlgCom.h"
#include "PDlgLC1.h"
#include "PDlgLCER.h"
#include "PDlgLCLT.h"
#include "PDlgLCT2.h"
#include "PDlgLCTo.h"
#include "PDlgLaj1.h"
#include "PDlgLis1.h"
#include "PDlgOpn4.h"
#include "PDlgSV1.h"
#include "PDlgSav2.h"
#include "PDlgYK1.h"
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
#include "Printer.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Messages.h"

using namespace lcsel;

namespace {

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
  ~TRunningScope() {
    g_running = false;
    UpdateSelectButtons();
  }
};

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption = {}) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}

// A numeric edit of the window with its tag and limits.
TNumEdit* Edit(QWidget* parent, const char* name, int32_t tag, bool floatEdit, double min, double max,
               int32_t digits) {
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

QAction* Action(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

}  // namespace

void SetOnePhaseOpeners(TOnePhaseOpeners openers) { Openers() = std::move(openers); }

void InstallOnePhaseSelectionWindows(TOnePhaseOpeners openers) {
  SetOnePhaseOpeners(std::move(openers));
  SetLJSelectionFactory([](QWidget* owner, int32_t mode) { return new TFormLJValinta1(owner, mode); });
}
bool OnePhaseSelectionRunning() { return g_running || TDB2Valinta::SelectionRunning(); }

// ---------------------------------------------------------------------------
// The progress window.

TFormLCSeuranta::TFormLCSeuranta(QWidget* owner) : QDialog(owner) {
  setObjectName("FormLCSeuranta");
  setWindowTitle("Valinta käynnissä#12415");
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"Sarja:#12416", "Vaihtoehtoja:#12417", "Lohkoja:#12418", "Lohko:#12419",
                            "Putkitus:#12420", "Valittu:#12421"};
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
}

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
  Gauge1->setRange(0, std::max(1, n.Blocks));
  Gauge1->setValue(0);
  LLohkoNum->clear();
  LPutkitusNum->clear();
  LValittuNum->setText("0");
}

void TFormLCSeuranta::Accepted(int32_t count) { LValittuNum->setNum(count); }

bool TFormLCSeuranta::Block(int32_t n) {
  LLohkoNum->setNum(n);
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
  CancelBtn->repaint();
}

// ---------------------------------------------------------------------------
// The selection window.

TFormLJValinta1::TFormLJValinta1(QWidget* owner, int32_t mode)
    : QMainWindow(owner, Qt::Window), mode_(mode) {
  setObjectName("FormLJValinta1");
  BuildControls();
  TranslateForm(this);
  const bool numbered = !LastProjectName().empty();
  SelaaKDnumeroita1->setVisible(numbered);
  SelaaKDnumeroita1->setEnabled(numbered);
  HaeKDnumero1->setVisible(numbered);
  HaeKDnumero1->setEnabled(numbered);
  OpenWindows().push_back(this);
  UpdateSelectButtons();
}

TFormLJValinta1::~TFormLJValinta1() {
  auto& windows = OpenWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void TFormLJValinta1::BuildControls() {
  // Menus.
  QMenu* file = menuBar()->addMenu("&Tiedosto#72866");
  Open1 = Action(file, "Open1", "&Avaa...#12422");
  HaeKDnumero1 = Action(file, "HaeKDnumero1", "&Hae KD-numero...#12423");
  SelaaKDnumeroita1 = Action(file, "SelaaKDnumeroita1", "&Selaa KD-numeroita...#12424");
  file->addSeparator();
  Save1 = Action(file, "Save1", "&Tallenna#12425");
  SaveAs1 = Action(file, "SaveAs1", "Tallenna &nimellä...#12426");
  TallennaKDnumero1 = Action(file, "TallennaKDnumero1", "Tallenna &KD-numerolla...#12427");
  file->addSeparator();
  Print1 = Action(file, "Print1", "T&ulosta#12428");
  PrintSetup1 = Action(file, "PrintSetup1", "&Kirjoitin...#12429");
  file->addSeparator();
  Exit1 = Action(file, "Exit1", "&Sulje#12430");
  QMenu* select = menuBar()->addMenu("&Valinta#12431");
  Valitse1 = Action(select, "Valitse1", "&Valitse#12432");
  Valitse1->setShortcut(Qt::Key_F12);
  Tuotesarjat1 = Action(select, "Tuotesarjat1", "&Tuotesarjat...#12433");
  Toleranssit1 = Action(select, "Toleranssit1", "T&oleranssit...#12434");
  Rajaarvot1 = Action(select, "Rajaarvot1", "&Raja-arvot...#12435");
  Laskentatapa1 = Action(select, "Laskentatapa1", "&Laskentatapa...#12436");
  Erikoisrakenne1 = Action(select, "Erikoisrakenne1", "&Erikoisrakenne...#12437");
  Kustannuslaskenta1 = Action(select, "Kustannuslaskenta1", "&Kustannuslaskenta...#12438");
  Muutasetukset1 = Action(select, "Muutasetukset1", "&Muuta asetuksia...#12439");

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* root = new QVBoxLayout(central);

  // Button bar.
  ButtonBar = new QWidget(central);
  ButtonBar->setObjectName("ButtonBar");
  auto* bar = new QHBoxLayout(ButtonBar);
  bar->setContentsMargins(0, 0, 0, 0);
  SBtnValitse = Button(ButtonBar, "SBtnValitse", "&Valitse#12432");
  SBtnTuoteSarjat = Button(ButtonBar, "SBtnTuoteSarjat", "&Tuotesarjat#12440");
  SBtnToleranssit = Button(ButtonBar, "SBtnToleranssit", "T&oleranssit#12441");
  SBtnValintaTapa = Button(ButtonBar, "SBtnValintaTapa", "&Laskentatapa#12442");
  SBtnEnergia = Button(ButtonBar, "SBtnEnergia", "&Energia#12443");
  SBtnSulje = Button(ButtonBar, "SBtnSulje", "&Sulje#12430");
  for (QPushButton* b : {SBtnValitse, SBtnTuoteSarjat, SBtnToleranssit, SBtnValintaTapa, SBtnEnergia}) bar->addWidget(b);
  // The bar's buttons take no focus, so that the running cost sees whether
  // the list had it.
  for (QPushButton* b : {SBtnValitse, SBtnTuoteSarjat, SBtnToleranssit, SBtnValintaTapa, SBtnEnergia, SBtnSulje})
    b->setFocusPolicy(Qt::NoFocus);
  bar->addStretch();
  bar->addWidget(SBtnSulje);
  root->addWidget(ButtonBar);

  // Input group.
  GrBoxInput = new QGroupBox("Lähtötiedot#12444", central);
  GrBoxInput->setObjectName("GrBoxInput");
  auto* input = new QGridLayout(GrBoxInput);
  EdNum_P_haluttu = Edit(GrBoxInput, "EdNum_P_haluttu", TagCapacity, true, 0.1, 100000, 3);
  ComboBox_ACTehoTapa = new QComboBox(GrBoxInput);
  ComboBox_ACTehoTapa->setObjectName("ComboBox_ACTehoTapa");
  LTehoTapa1 = Label(GrBoxInput, "LTehoTapa1");
  input->addWidget(new QLabel("Haluttu teho [kW]#12445", GrBoxInput), 0, 0);
  input->addWidget(EdNum_P_haluttu, 0, 1);
  input->addWidget(LTehoTapa1, 0, 2);
  input->addWidget(ComboBox_ACTehoTapa, 0, 3);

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
  EdNum_LiuosPitoisuus = Edit(GrBoxLiuos, "EdNum_LiuosPitoisuus", TagConcentration, false, 0, 100, 0);
  LLiuosPitoisuusYksikko = Label(GrBoxLiuos, "LLiuosPitoisuusYksikko");
  EdNum_T1_p = Edit(GrBoxLiuos, "EdNum_T1_p", TagT1_p, true, -60, 150, 1);
  EdNum_T2_p = Edit(GrBoxLiuos, "EdNum_T2_p", TagT2_p, true, -60, 150, 1);
  EdNum_Max_dp_p = Edit(GrBoxLiuos, "EdNum_Max_dp_p", TagMax_dp_p, true, 0.001, 10000, 3);
  ComboBox_dp_p_yksikko = new QComboBox(GrBoxLiuos);
  ComboBox_dp_p_yksikko->setObjectName("ComboBox_dp_p_yksikko");
  ComboBox_dp_p_yksikko->addItems({"kPa", "MPa", "bar"});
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

  GrBoxAanitiedot = new QGroupBox("Äänitiedot#12453", GrBoxInput);
  GrBoxAanitiedot->setObjectName("GrBoxAanitiedot");
  auto* sound = new QGridLayout(GrBoxAanitiedot);
  CheckBox_ACAaniTarkastelu = new QCheckBox("Äänitarkastelu#12454", GrBoxAanitiedot);
  CheckBox_ACAaniTarkastelu->setObjectName("CheckBox_ACAaniTarkastelu");
  LMaxAaniTaso1 = Label(GrBoxAanitiedot, "LMaxAaniTaso1", "Suurin äänitaso#12455");
  EdNum_Max_Lp = Edit(GrBoxAanitiedot, "EdNum_Max_Lp", TagMax_Lp, false, 0, 150, 0);
  LMaxAaniTaso2 = Label(GrBoxAanitiedot, "LMaxAaniTaso2", "dB(A)");
  RBNimellisTP = new QRadioButton("Nimellispiste#12456", GrBoxAanitiedot);
  RBNimellisTP->setObjectName("RBNimellisTP");
  RBMuuTP = new QRadioButton("Muu piste...#12457", GrBoxAanitiedot);
  RBMuuTP->setObjectName("RBMuuTP");
  sound->addWidget(CheckBox_ACAaniTarkastelu, 0, 0, 1, 3);
  sound->addWidget(LMaxAaniTaso1, 1, 0);
  sound->addWidget(EdNum_Max_Lp, 1, 1);
  sound->addWidget(LMaxAaniTaso2, 1, 2);
  sound->addWidget(RBNimellisTP, 2, 0);
  sound->addWidget(RBMuuTP, 2, 1, 1, 2);
  input->addWidget(GrBoxAanitiedot, 2, 0, 1, 2);

  auto* extras = new QHBoxLayout;
  BtnErikoisrakenne = Button(GrBoxInput, "BtnErikoisrakenne", "Erikoisrakenne...#12458");
  BtnACLamellijako = Button(GrBoxInput, "BtnACLamellijako", "Lamellijako...#12459");
  BtnSahkoverkko = Button(GrBoxInput, "BtnSahkoverkko", "Sähköverkko...#12460");
  BtnDefrost = Button(GrBoxInput, "BtnDefrost", "Sulatus ja lisävarusteet...#12461");
  for (QPushButton* b : {BtnErikoisrakenne, BtnACLamellijako, BtnSahkoverkko, BtnDefrost}) extras->addWidget(b);
  extras->addStretch();
  input->addLayout(extras, 3, 0, 1, 4);
  root->addWidget(GrBoxInput);

  // Result group.
  GrBoxTulokset = new QGroupBox("Vaihtoehdot#12462", central);
  GrBoxTulokset->setObjectName("GrBoxTulokset");
  auto* results = new QGridLayout(GrBoxTulokset);
  auto* heading = new QHBoxLayout;
  LTehoTapa2 = Label(GrBoxTulokset, "LTehoTapa2");
  LHinta1 = Label(GrBoxTulokset, "LHinta1");
  LHinta2 = Label(GrBoxTulokset, "LHinta2");
  LValuutta = Label(GrBoxTulokset, "LValuutta");
  QFont mono("Liberation Mono");
  mono.setStyleHint(QFont::Monospace);
  auto* head = Label(GrBoxTulokset, "LOtsikko", "Laitetyyppi               Teho     T2    qV    dp  Lp#12463");
  head->setFont(mono);
  heading->addWidget(head);
  heading->addWidget(LTehoTapa2);
  heading->addStretch();
  heading->addWidget(LHinta1);
  heading->addWidget(LHinta2);
  heading->addWidget(LValuutta);
  results->addLayout(heading, 0, 0, 1, 6);
  ListBoxValitut = new QListWidget(GrBoxTulokset);
  ListBoxValitut->setObjectName("ListBoxValitut");
  ListBoxValitut->setFont(mono);
  ListBoxValitut->setMinimumHeight(160);
  ListBoxValitut->setContextMenuPolicy(Qt::CustomContextMenu);
  results->addWidget(ListBoxValitut, 1, 0, 1, 6);
  LValittuNum = Label(GrBoxTulokset, "LValittuNum");
  BtnNaytaLaite = Button(GrBoxTulokset, "BtnNaytaLaite", "&Näytä laite#12464");
  BtnSimuloi = Button(GrBoxTulokset, "BtnSimuloi", "&Simuloi#12465");
  BtnLajittelu = Button(GrBoxTulokset, "BtnLajittelu", "&Lajittelu#12466");
  BtnTulosta = Button(GrBoxTulokset, "BtnTulosta", "T&ulosta#12428");
  BtnFD = Button(GrBoxTulokset, "BtnFD", "FD#12467");
  results->addWidget(LValittuNum, 2, 0);
  int col = 1;
  for (QPushButton* b : {BtnNaytaLaite, BtnSimuloi, BtnLajittelu, BtnTulosta, BtnFD}) results->addWidget(b, 2, col++);
  root->addWidget(GrBoxTulokset, 1);

  ListPopup = new QMenu(this);
  LBValitut_NaytaLaite = Action(ListPopup, "LBValitut_NaytaLaite", "&Näytä laite#12464");
  LBValitut_Simuloi1 = Action(ListPopup, "LBValitut_Simuloi1", "&Simuloi#12465");
  LBValitut_Lajittele = Action(ListPopup, "LBValitut_Lajittele", "&Lajittelu#12466");
  Kustannuslaskenta2 = Action(ListPopup, "Kustannuslaskenta2", "&Kustannuslaskenta...#12438");
  LBValitut_Kopioi1 = Action(ListPopup, "LBValitut_Kopioi1", "&Kopioi rivi#12468");
  LBValitut_KopioiKaikki = Action(ListPopup, "LBValitut_KopioiKaikki", "Kopioi &kaikki#12469");
  LBValitut_Tulosta1 = Action(ListPopup, "LBValitut_Tulosta1", "T&ulosta#12428");
  LBValitut_VieFDmoduuliin = Action(ListPopup, "LBValitut_VieFDmoduuliin", "FD#12467");
  resize(760, 640);

  // Wiring: every handler ends through the application's handler.
  auto on = [this](auto* sender, auto signal, auto handler) {
    connect(sender, signal, this, [this, handler] { RunGuarded([this, handler] { handler(this); }); });
  };
  on(SBtnValitse, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::SBtnValitseClick));
  on(Valitse1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnValitseClick));
  on(ComboBoxLiuos, &QComboBox::activated, [](TFormLJValinta1* w) {
    w->ComboBoxLiuosClick();
    w->InputDataChange();
  });
  on(ComboBox_dp_p_yksikko, &QComboBox::activated, [](TFormLJValinta1* w) {
    w->FInputRec.DpYksikko_p = static_cast<uint8_t>(std::max(0, w->ComboBox_dp_p_yksikko->currentIndex()));
    w->InputDataChange();
  });
  on(ComboBox_ACTehoTapa, &QComboBox::activated, std::mem_fn(&TFormLJValinta1::ComboBox_ACTehoTapaClick));
  on(CheckBox_ACAaniTarkastelu, &QCheckBox::clicked, std::mem_fn(&TFormLJValinta1::CheckBox_ACAaniTarkasteluClick));
  on(RBNimellisTP, &QRadioButton::clicked, std::mem_fn(&TFormLJValinta1::RBNimellisTPClick));
  on(RBMuuTP, &QRadioButton::clicked, std::mem_fn(&TFormLJValinta1::RBMuuTPClick));
  on(SBtnTuoteSarjat, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::SBtnTuoteSarjatClick));
  on(Tuotesarjat1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnTuoteSarjatClick));
  on(SBtnToleranssit, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::SBtnToleranssitClick));
  on(Toleranssit1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnToleranssitClick));
  on(Rajaarvot1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnToleranssitClick));
  on(SBtnValintaTapa, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::SBtnValintaTapaClick));
  on(Laskentatapa1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::SBtnValintaTapaClick));
  on(BtnErikoisrakenne, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnErikoisrakenneClick));
  on(Erikoisrakenne1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnErikoisrakenneClick));
  on(BtnACLamellijako, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnACLamellijakoClick));
  on(BtnSahkoverkko, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnSahkoverkkoClick));
  on(BtnDefrost, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnDefrostClick));
  on(Muutasetukset1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::Muutasetukset1Click));
  on(BtnLajittelu, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnLajitteluClick));
  on(LBValitut_Lajittele, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnLajitteluClick));
  on(ListBoxValitut, &QListWidget::itemClicked, std::mem_fn(&TFormLJValinta1::ListBoxValitutClick));
  on(BtnNaytaLaite, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnNaytaLaiteClick));
  on(LBValitut_NaytaLaite, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnNaytaLaiteClick));
  on(ListBoxValitut, &QListWidget::itemActivated, [](TFormLJValinta1* w) {
    if (w->BtnNaytaLaite->isEnabled()) w->BtnNaytaLaiteClick();
  });
  on(BtnSimuloi, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnSimuloiClick));
  on(LBValitut_Simuloi1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnSimuloiClick));
  on(SBtnEnergia, &QPushButton::clicked, [](TFormLJValinta1* w) { w->SBtnEnergiaClick(false); });
  on(Kustannuslaskenta1, &QAction::triggered, [](TFormLJValinta1* w) { w->SBtnEnergiaClick(false); });
  on(Kustannuslaskenta2, &QAction::triggered, [](TFormLJValinta1* w) { w->SBtnEnergiaClick(true); });
  on(LBValitut_Kopioi1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::LBValitut_Kopioi1Click));
  on(LBValitut_KopioiKaikki, &QAction::triggered, std::mem_fn(&TFormLJValinta1::LBValitut_KopioiKaikkiClick));
  on(BtnTulosta, &QPushButton::clicked, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  on(Print1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  on(LBValitut_Tulosta1, &QAction::triggered, std::mem_fn(&TFormLJValinta1::BtnTulostaClick));
  on(PrintSetup1, &QAction::triggered, [](TFormLJValinta1* w) { Printer().Setup(w); });
  on(Open1, &QAction::triggered, [](TFormLJValinta1* w) { w->OpenClick(0); });
  on(HaeKDnumero1, &QAction::triggered, [](TFormLJValinta1* w) { w->OpenClick(1); });
  on(SelaaKDnumeroita1, &QAction::triggered, [](TFormLJValinta1* w) { w->OpenClick(2); });
  on(Save1, &QAction::triggered, [](TFormLJValinta1* w) { w->SaveClick(false, false); });
  on(SaveAs1, &QAction::triggered, [](TFormLJValinta1* w) { w->SaveClick(false, true); });
  on(TallennaKDnumero1, &QAction::triggered, [](TFormLJValinta1* w) { w->SaveClick(true, false); });
  on(Exit1, &QAction::triggered, [](TFormLJValinta1* w) { w->close(); });
  on(SBtnSulje, &QPushButton::clicked, [](TFormLJValinta1* w) { w->close(); });
  connect(ListBoxValitut, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { ListPopup->popup(ListBoxValitut->viewport()->mapToGlobal(p)); });
  for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_LiuosPitoisuus, EdNum_T1_p, EdNum_T2_p,
                      EdNum_Max_dp_p, EdNum_Max_Lp}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this] { InputDataChange(); });
  }
}

bool TFormLJValinta1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (auto* edit = qobject_cast<TNumEdit*>(watched)) {
      // Leaving an edit stores its value; a range error takes the focus
      // back to it.
      RunGuarded([this, edit] { EdNum_Exit(edit); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormLJValinta1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    RunGuarded([this] { FormShow(); });
  }
}

void TFormLJValinta1::closeEvent(QCloseEvent* event) {
  // No window closes under a running selection of its own.
  if (progress_) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TFormLJValinta1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12) {
    RunGuarded([this] { SBtnValitseClick(); });
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TFormLJValinta1::FormShow() {
  ListBoxValitut->clear();
  priceMode_ = 0;
  fluidMap_ = FluidCodes(mode_);
  ComboBoxLiuos->clear();
  for (int32_t code : fluidMap_) ComboBoxLiuos->addItem(QStr(SubstanceNames[static_cast<size_t>(code)]));
  ComboBox_ACTehoTapa->clear();
  ComboBox_ACTehoTapa->addItem(QStr(CapacityKindText(0)));
  ComboBox_ACTehoTapa->addItem(QStr(CapacityKindText(1)));
  SetDefaultInputRec(mode_, FInputRec);
  SetDefaultDefRec(mode_, FDefRec);
  ShowMode();
  ShowPriceHeadings();
  FillList();
}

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
  for (QWidget* w : {static_cast<QWidget*>(LMaxAaniTaso1), static_cast<QWidget*>(LMaxAaniTaso2),
                     static_cast<QWidget*>(EdNum_Max_Lp)})
    w->setEnabled(FInputRec.AaniTarkastelu);

  ComboBox_ACTehoTapa->setCurrentIndex(FInputRec.VertTeho ? 1 : 0);
  LTehoTapa1->setText(QStr(CapacityKindText(FInputRec.VertTeho)));
  LTehoTapa2->setText(LTehoTapa1->text());
  ComboBox_dp_p_yksikko->setCurrentIndex(FInputRec.DpYksikko_p);
  const auto at = std::find(fluidMap_.begin(), fluidMap_.end(), FInputRec.Neste.Aine);
  ComboBoxLiuos->setCurrentIndex(at == fluidMap_.end() ? 0 : static_cast<int>(at - fluidMap_.begin()));
  ComboBoxLiuosClick();
  EdNum_P_haluttu->SetValue(l.Capacity_kW);
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p, EdNum_Max_Lp})
    e->SetValue(FieldValue(e->Tag, FInputRec));
  LValittuNum->clear();
}

void TFormLJValinta1::InputDataChange() {
  inputChanged_ = true;
  BtnTulosta->setEnabled(false);
  BtnNaytaLaite->setEnabled(false);
  LBValitut_NaytaLaite->setEnabled(false);
  LBValitut_Tulosta1->setEnabled(false);
}

TNumEdit* TFormLJValinta1::EditOfTag(int32_t tag) const {
  for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_LiuosPitoisuus, EdNum_T1_p, EdNum_T2_p,
                      EdNum_Max_dp_p, EdNum_Max_Lp}) {
    if (e->Tag == tag) return e;
  }
  return nullptr;
}

void TFormLJValinta1::EdNum_Exit(TNumEdit* edit) {
  try {
    StoreField(edit->Tag, edit->Value(), FInputRec);
  } catch (const EMinMaxError& e) {
    platform::ShowMessage(ApplicationTitle(), RangeMessage(e), platform::MessageKind::Error);
    edit->setFocus();
    throw EKDSilentError();
  }
}

void TFormLJValinta1::ComboBoxLiuosClick() {
  int index = ComboBoxLiuos->currentIndex();
  if (index < 0) {
    platform::ShowMessage(ApplicationTitle(), "VIRHE DIALOGISSA! / ERROR IN DIALOG!", platform::MessageKind::Error);
    index = 0;
    ComboBoxLiuos->setCurrentIndex(0);
  }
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
  LTehoTapa1->setText(QStr(CapacityKindText(FInputRec.VertTeho)));
  LTehoTapa2->setText(LTehoTapa1->text());
  InputDataChange();
}

void TFormLJValinta1::CheckBox_ACAaniTarkasteluClick() {
  FInputRec.AaniTarkastelu = CheckBox_ACAaniTarkastelu->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LMaxAaniTaso1), static_cast<QWidget*>(LMaxAaniTaso2),
                     static_cast<QWidget*>(EdNum_Max_Lp)})
    w->setEnabled(FInputRec.AaniTarkastelu);
  InputDataChange();
}

void TFormLJValinta1::RBNimellisTPClick() {
  FInputRec.Lp_NimellisPiste = true;
  FInputRec.Lp_HavaintoPisteX = 10;
  FInputRec.Lp_HavaintoPisteY = 0;
  FInputRec.Lp_HavaintoPisteZ = 0;
  InputDataChange();
}

void TFormLJValinta1::RBMuuTPClick() {
  FInputRec.Lp_NimellisPiste = false;
  TDlgAaniTarkasteluPiste dlg(this, FInputRec);
  dlg.exec();
  InputDataChange();
}

void TFormLJValinta1::MarkChangedOn(int result) {
  if (result == QDialog::Accepted) InputDataChange();
}

void TFormLJValinta1::SBtnTuoteSarjatClick() {
  std::unique_ptr<QDialog> dlg;
  {
    platform::WaitCursorScope hourglass;
    if (mode_ == 0)
      dlg = std::make_unique<TDlgLCTuoteSarjat1>(this, FDefRec, FInputRec);
    else
      dlg = std::make_unique<TDlgACTuoteTyypit>(this, FDefRec, FInputRec);
  }
  MarkChangedOn(dlg->exec());
}

void TFormLJValinta1::SBtnToleranssitClick() {
  TDlgLCToleranssit dlg(this, FDefRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::SBtnValintaTapaClick() {
  TDlgLCLaskTapa dlg(this, FDefRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::BtnErikoisrakenneClick() {
  TDlgLCErikoisRakenne dlg(this, FInputRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::BtnACLamellijakoClick() {
  TDlgACLamellijako dlg(this, FInputRec);
  MarkChangedOn(dlg.exec());
}

void TFormLJValinta1::BtnSahkoverkkoClick() {
  ShowNetworkDlg(this, FInputRec.PuhRec, 30);
  InputDataChange();
}

void TFormLJValinta1::BtnDefrostClick() {
  const int result = mode_ == 2 ? ShowFreeConvAccessoryDlg(this, FInputRec, FDefRec)
                                : ShowAccessoryDlg(this, FInputRec, FDefRec);
  MarkChangedOn(result);
}

void TFormLJValinta1::Muutasetukset1Click() {
  TDlgOptions1 dlg(this, FDefRec.Optiot);
  dlg.exec();
  LValuutta->setText(QStr(CurrencyLabel(FDefRec.Optiot)));
}

void TFormLJValinta1::ShowPriceHeadings() {
  const TPriceHeadings h = PriceHeadings(priceMode_);
  LHinta1->setText(QStr(h.Line1));
  LHinta2->setText(QStr(h.Line2));
  LValuutta->setText(QStr(CurrencyLabel(FDefRec.Optiot)));
}

void TFormLJValinta1::BtnLajitteluClick() {
  TDlgLajitteluTapa dlg(this, SortDefaultDigits.data(), FDefRec, FInputRec);
  if (dlg.exec() != QDialog::Accepted) return;
  priceMode_ = PriceColumnMode(FDefRec);
  ShowPriceHeadings();
  if (!list_) return;
  list_->SetSortLevels(FDefRec);
  if (list_->Count() > 1) {
    list_->Sort();
    FillList();
  }
}

void TFormLJValinta1::ListBoxValitutClick() {
  if (inputChanged_ && !rerunOffered_) {
    rerunOffered_ = true;
    if (platform::ShowMessage(ApplicationTitle(), LangText(12411), platform::MessageKind::Warning,
                              platform::MessageButtons::YesNo) == platform::MessageResult::Yes) {
      SBtnValitseClick();
    }
  }
  if (list_ && ListBoxValitut->currentRow() >= 0)
    LValittuNum->setText(QStr(PositionText(ListBoxValitut->currentRow(), list_->Count())));
}

// ---------------------------------------------------------------------------
// The run.

void TFormLJValinta1::SBtnValitseClick() {
  if (OnePhaseSelectionRunning()) return;
  struct TReEnable {
    QPushButton* b;
    ~TReEnable() { b->setEnabled(!OnePhaseSelectionRunning()); }
  } reEnable{SBtnValitse};
  SBtnValitse->setEnabled(false);
  DoProcessMessages();

  LueLahtotiedot();
  TarkistaLahtotiedot();
  if (FInputRec.Neste.Aine == 0 && BrowseFluidDB(this, FInputRec.Neste) != QDialog::Accepted) {
    ComboBoxLiuos->setFocus();
    return;
  }
  if (FInputRec.LJakoSet.Has(LJakoAutomatic)) FInputRec.LJakoSet = AutoLJ1(FInputRec).Set;
  if (AccessoryDialogFirst(mode_, FInputRec)) {
    const int result = mode_ == 2 ? ShowFreeConvAccessoryDlg(this, FInputRec, FDefRec)
                                  : ShowAccessoryDlg(this, FInputRec, FDefRec);
    if (result != QDialog::Accepted) return;
  }
  SuoritaValinta();
}

void TFormLJValinta1::LueLahtotiedot() {
  inputError_ = false;
  try {
    for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_T2_p, EdNum_Max_dp_p}) EdNum_Exit(e);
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
  TRunningScope running;
  progress_ = std::make_unique<TFormLCSeuranta>(nullptr);
  progress_->show();
  rerunOffered_ = false;
  EnablePanel(ButtonBar, false);
  menuBar()->setEnabled(false);
  centralWidget()->setEnabled(false);
  std::unique_ptr<TLCACValinta> engine;
  auto finish = [&] {
    if (list_) {
      list_->SetSortLevels(FDefRec);
      if (list_->Count() > 1) list_->Sort();
    }
    priceMode_ = PriceColumnMode(FDefRec);
    ShowPriceHeadings();
    FillList();
    GrBoxTulokset->setEnabled(true);
    inputChanged_ = false;
    engine.reset();
    progress_.reset();
    EnablePanel(ButtonBar, true);
    menuBar()->setEnabled(true);
    centralWidget()->setEnabled(true);
    ListBoxValitut->setFocus();
  };
  try {
    EngineKindOf(mode_, FDefRec.LaskTapa);
    engine = CreateOnePhaseEngine(this, mode_, FDefRec.LaskTapa);
    list_.reset();
    list_ = engine->TakeList();
    engine->SetInput(FDefRec.SarjaSet, FInputRec, 4, FDefRec);
    // The progress window's handlers; they answer the cancel flag.
    TProgressHandlers handlers;
    handlers.Series = [this](const TSeriesNotice& n) { SeriesStarted(n); };
    handlers.Accepted = [this](int32_t count, const std::string& designation) { Accepted(count, designation); };
    handlers.Block = [this](int32_t n) { return Block(n); };
    handlers.Circuit = [this](int32_t n) { return Circuit(n); };
    handlers.Fan = [this](int32_t n) { return Fan(n); };
    handlers.Fin = [this](int32_t n) { return Fin(n); };
    engine->SetCallbacks(std::move(handlers));
    engine->Execute();
  } catch (...) {
    finish();
    throw;
  }
  finish();

  // No alternatives: one offer of relaxed criteria per selection.
  if (list_ && list_->Count() == 0 && RetryAllowed()) {
    RetryAllowed() = false;
    const TInputRec input = FInputRec;
    const TDefRec def = FDefRec;
    auto restore = [&] {
      RetryAllowed() = true;
      FInputRec = input;
      FDefRec = def;
    };
    try {
      TDlgLC_EiVaihtoehtoja1 dlg(this, FInputRec, FDefRec);
      if (dlg.exec() == QDialog::Accepted) SuoritaValinta();
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }
}

void TFormLJValinta1::FillList() {
  ListBoxValitut->clear();
  const int32_t count = list_ ? list_->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    TValintaRec rec;
    list_->Get(i, rec);
    ListBoxValitut->addItem(QStr(ListLine(mode_, FInputRec, FDefRec, rec, priceMode_)));
  }
  const bool any = count > 0;
  for (QPushButton* b : {BtnNaytaLaite, BtnTulosta, BtnLajittelu, BtnSimuloi, BtnFD}) b->setEnabled(any);
  Print1->setEnabled(any);
  LBValitut_NaytaLaite->setEnabled(any);
  LBValitut_Tulosta1->setEnabled(false);
  if (any) {
    ListBoxValitut->setCurrentRow(0);
    LValittuNum->setText(QStr(PositionText(0, count)));
  } else {
    LValittuNum->clear();
  }
}

// The engine's host.
void TFormLJValinta1::ShowGeneralError(const EKDGeneralError& error) {
  ::ShowGeneralError(error, platform::MessageKind::Error, platform::MessageButtons::Ok, 0);
}
void TFormLJValinta1::ShowException(const std::exception& error) { ShowStandardException(error); }
bool TFormLJValinta1::AskContinue() {
  return platform::ShowMessage(ApplicationTitle(), UnitTexts[14], platform::MessageKind::Question,
                               platform::MessageButtons::YesNo) == platform::MessageResult::Yes;
}
void TFormLJValinta1::Yield() { DoProcessMessages(); }
void TFormLJValinta1::SeriesStarted(const TSeriesNotice& notice) {
  if (progress_) progress_->SeriesStarted(notice);
}
void TFormLJValinta1::Accepted(int32_t count, const std::string&) {
  if (progress_) progress_->Accepted(count);
}
bool TFormLJValinta1::Block(int32_t n) { return progress_ ? progress_->Block(n) : false; }
bool TFormLJValinta1::Circuit(int32_t n) { return progress_ ? progress_->Circuit(n) : false; }
bool TFormLJValinta1::Fan(int32_t) { return progress_ && progress_->CancelFlag; }
bool TFormLJValinta1::Fin(int32_t) { return progress_ && progress_->CancelFlag; }

// ---------------------------------------------------------------------------
// Result window, rating and running cost.

bool TFormLJValinta1::BuildResultRec(TResultRec1& rec, int32_t& index) {
  index = ListBoxValitut->currentRow();
  if (!list_ || index < 0 || index >= list_->Count()) return false;
  BuildCaseOfAlternative(FInputRec, FDefRec, *list_, index, &hidden_, rec);
  return true;
}

void TFormLJValinta1::BtnNaytaLaiteClick() {
  platform::WaitCursorScope hourglass;
  TResultRec1 rec;
  int32_t index = 0;
  if (!BuildResultRec(rec, index)) return;
  if (Openers().ResultWindow) Openers().ResultWindow(this, mode_, rec);
  list_->Put(index, rec.ValintaRec);
}

void TFormLJValinta1::BtnSimuloiClick() {
  TResultRec1 rec;
  int32_t index = 0;
  if (!BuildResultRec(rec, index)) return;
  if (Openers().RatingDialog) Openers().RatingDialog(this, rec, mode_ != 0);
}

void TFormLJValinta1::SBtnEnergiaClick(bool fromList) {
  TLCCParams& energy = FInputRec.Energia;
  const int32_t index = ListBoxValitut->currentRow();
  if ((fromList || ListBoxValitut->hasFocus()) && list_ && index >= 0 && index < list_->Count()) {
    TValintaRec rec;
    list_->Get(index, rec);
    FillUnitEnergy(rec, FInputRec.Prosessi, energy);
    if (Openers().RunCostOfUnit) Openers().RunCostOfUnit(this, energy, rec.TyyppiStr.Str());
    return;
  }
  energy.Investment = 0;
  if (Openers().RunCostParams && Openers().RunCostParams(this, energy)) StoreEnergyDefaults(mode_, energy);
}

// ---------------------------------------------------------------------------
// Clipboard and printing.

void TFormLJValinta1::LBValitut_Kopioi1Click() {
  if (QListWidgetItem* item = ListBoxValitut->currentItem()) QApplication::clipboard()->setText(item->text());
}

void TFormLJValinta1::LBValitut_KopioiKaikkiClick() {
  CheckCopyAll(ListBoxValitut->count());
  QStringList lines;
  for (int i = 0; i < ListBoxValitut->count(); ++i) lines << ListBoxValitut->item(i)->text();
  QApplication::clipboard()->setText(lines.join("\n"));
}

void TFormLJValinta1::BtnTulostaClick() {
  if (!list_) return;
  TPrinter& printer = Printer();
  if (!printer.Setup(this)) return;
  printer.SetTitle("Kaldora");
  TListPrintInput in;
  in.Input = &FInputRec;
  in.List = list_.get();
  in.ShowPrices = FDefRec.Optiot.Or_hn != 0;
  in.Version = VersionLine();
  in.DateTime = StdStr(QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm"));
  printer.BeginDoc();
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
  int result = 0;
  bool opened = false;
  if (entry == 0) {
    result = OpenProjectFile(this, FInputRec, FDefRec, element_);
    opened = result == 1;
  } else {
    result = BrowseProjects(this, entry == 2, FInputRec, FDefRec, element_);
    opened = result == QDialog::Accepted;
  }
  if (!opened) return;
  mode_ = ModeOfOpenedCase(mode_, FInputRec, entry == 2);
  fluidMap_ = FluidCodes(mode_);
  ComboBoxLiuos->clear();
  for (int32_t code : fluidMap_) ComboBoxLiuos->addItem(QStr(SubstanceNames[static_cast<size_t>(code)]));
  ShowMode();
  InputDataChange();
}

void TFormLJValinta1::SaveClick(bool byNumber, bool saveAs) {
  {
    platform::WaitCursorScope hourglass;
    if (saveAs) FInputRec.SaveName = "";
    LueLahtotiedot();
    const TSaveKind kind = SaveKindOfMode(mode_);
    FInputRec.KDModule = kind.KDModule;
    FInputRec.Prosessi = kind.Prosessi;
  }
  if (byNumber)
    SaveInputDataDlg(this, 0, FInputRec, FDefRec);
  else
    SaveProjectFile(this, FInputRec, FDefRec);
}

/*
 * Runs the two-phase selection window in three modes, 0 to 2, which decide the visible fields,
 * their limits and the defaults. Edits go into FInputRec and FDefRec; a run reads the fields
 * again, checks them, settles refrigerant and accessories, and then starts the engine behind a
 * progress window. The resulting list feeds the result, rating, running-cost and throw-pattern
 * actions, several of which go through callbacks installed from outside. Opening a project can
 * change the mode, after which the inputs are shown anew.
 */
#include "PEvSelF1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DlgOptions1.h"
#include "ListHeading.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PDlgCom.h"
#include "PDlgEvTo.h"
#include "PDlgLC1.h"
#include "PDlgMuuR.h"
#include "PDlgSV1.h"
#include "PDlgSav2.h"
#include "PElem.h"
#include "PEvSelF1Rules.h"
#include "PEvSelF2.h"
#include "PLCSelF1Rules.h"
#include "POrbisDB.h"
#include "POrbisDB_Project.h"
#include "PProc.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"
#include "PUnits.h"
#include "Printer.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Messages.h"

using namespace evsel;
using selwin::Action;
using selwin::Button;
using selwin::Label;

namespace {

TTwoPhaseOpeners& Openers() {
  // Created on first use, so the callbacks can be installed at any time during start-up. They may
  // be empty, and the rating, throw-pattern and currency callbacks are tested before they are
  // called.
  static TTwoPhaseOpeners openers;
  return openers;
}

// The supply networks 1 to 4, one bit each.
constexpr uint8_t AllowedNetworks = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4);

TNumEdit* Edit(QWidget* parent, const char* name, int32_t tag, int32_t mode) {
  auto* e = new TNumEdit(parent);
  e->setObjectName(name);
  e->Tag = tag;
  e->EnableLimits = true;
  // Limits depend on both mode and tag. Decimals above 0 make a floating-point field, otherwise an
  // integer one; ShowInputs later renews only Min and Max, not this type.
  const TFieldLimits l = FieldLimits(mode, tag);
  e->FloatEdit = l.Decimals > 0;
  e->Min = l.Min;
  e->Max = l.Max;
  e->NumDigits = l.Decimals;
  e->setMaximumWidth(90);
  return e;
}

void Inform(int32_t text) {
  platform::ShowMessage(ApplicationTitle(), LangText(text), platform::MessageKind::Information,
                        platform::MessageButtons::Ok);
}

void Show(QWidget* w, bool visible) {
  w->setVisible(visible);
  w->setEnabled(visible);
}

}  // namespace

void SetTwoPhaseOpeners(TTwoPhaseOpeners openers) { Openers() = std::move(openers); }

// The order matters: the controls must exist before they are wired and filled, refrCodes_ must be
// ready before ShowInputs looks up the refrigerant, and SetDefaults must fill the records before
// ShowInputs displays them.
TForm2fValinta1::TForm2fValinta1(QWidget* owner, int32_t mode) : TSelectionWindow(owner, mode) {
  setObjectName("Form2fValinta1");
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  Wire();
  TranslateForm(this);
  KeepResultButtonsRoom();
  ShowNumberedProjectEntries();

  // What the window shows first: the boxes of the mode it was created in
  // and the defaults of that mode.
  ListBoxValitut->clear();
  UpdatePriceColumn();
  refrCodes_ = evsel::RefrigerantCodes(mode_);
  for (int32_t code : refrCodes_) {
    // Code 0 stands for the refrigerant the user defines and has its own text; other codes index
    // SubstanceNames. Entries keep the order of refrCodes_, so a box position is also a position
    // in that vector.
    ComboBoxKylmaAine->addItem(code == 0 ? QStr(LangText(72237)) : QStr(SubstanceNames[static_cast<size_t>(code)]));
  }
  for (int32_t t : {12142, 12143, 12144}) ComboBox_KayttoTapa->addItem(QStr(LangText(t)));
  for (int32_t t : {11461, 11462}) ComboBox_ACRH1->addItem(QStr(LangText(t)));
  SetDefaults();
  ShowInputs();
  FillList();
}

TForm2fValinta1::~TForm2fValinta1() = default;

void TForm2fValinta1::BuildControls() {
  BuildMenus();

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* root = new QVBoxLayout(central);

  BuildButtonBar(central, root);

  // Input group.
  auto* input = new QGroupBox("Lähtötiedot#12444", central);
  input->setObjectName("GrBoxInput");
  auto* grid = new QGridLayout(input);
  LPtot = Label(input, "LPtot");
  EdNum_P_haluttu = Edit(input, "EdNum_P_haluttu", TagCapacity, mode_);
  LTehoTapa1 = Label(input, "LTehoTapa1");
  grid->addWidget(LPtot, 0, 0);
  grid->addWidget(EdNum_P_haluttu, 0, 1);
  grid->addWidget(Label(input, "LPtotYksikko", QStr(UnitSymbol(TUnit::kW))), 0, 2);
  grid->addWidget(LTehoTapa1, 0, 3);

  auto* air = new QGroupBox("Tuleva ilma#12446", input);
  air->setObjectName("GrBoxIlma");
  auto* airGrid = new QGridLayout(air);
  EdNum_T1_i = Edit(air, "EdNum_T1_i", TagT1_i, mode_);
  EdNum_RH1_i = Edit(air, "EdNum_RH1_i", TagRH1_i, mode_);
  ComboBox_ACRH1 = new QComboBox(air);
  ComboBox_ACRH1->setObjectName("ComboBox_ACRH1");
  airGrid->addWidget(new QLabel("Lämpötila [°C]#12447", air), 0, 0);
  airGrid->addWidget(EdNum_T1_i, 0, 1);
  airGrid->addWidget(Label(air, "LRH1_i", "Suhteellinen kosteus [%]#12448"), 1, 0);
  airGrid->addWidget(EdNum_RH1_i, 1, 1);
  airGrid->addWidget(Label(air, "LACRH1", "Tila#12485"), 2, 0);
  airGrid->addWidget(ComboBox_ACRH1, 2, 1);
  grid->addWidget(air, 1, 0, 1, 2);

  auto* refr = new QGroupBox("Kylmäaine#72425", input);
  refr->setObjectName("GrBoxKylmaAine");
  auto* refrGrid = new QGridLayout(refr);
  ComboBoxKylmaAine = new QComboBox(refr);
  ComboBoxKylmaAine->setObjectName("ComboBoxKylmaAine");
  LTrefr = Label(refr, "LTrefr");
  EdNum_T_refr = Edit(refr, "EdNum_T_refr", TagT_refr, mode_);
  EdNum_T_refr->setToolTip("Dew point");
  ComboBox_KayttoTapa = new QComboBox(refr);
  ComboBox_KayttoTapa->setObjectName("ComboBox_KayttoTapa");
  refrGrid->addWidget(ComboBoxKylmaAine, 0, 0, 1, 3);
  refrGrid->addWidget(LTrefr, 1, 0);
  refrGrid->addWidget(EdNum_T_refr, 1, 1);
  refrGrid->addWidget(Label(refr, "LTrefrYksikko", QStr(UnitSymbol(TUnit::Celsius))), 1, 2);
  refrGrid->addWidget(Label(refr, "LKayttoTapa", "Käyttötapa#12483"), 2, 0);
  refrGrid->addWidget(ComboBox_KayttoTapa, 2, 1, 1, 2);
  // The rows at the top of the group, one under the other, whatever rows
  // the mode hides.
  refrGrid->setRowStretch(3, 1);
  grid->addWidget(refr, 1, 2, 2, 2);

  GrBoxAani = BuildSoundGroup(input, "GrBoxAani", [this](QWidget* group) {
    return Edit(group, "EdNum_Max_Lp", TagMax_Lp, mode_);
  });
  grid->addWidget(GrBoxAani, 2, 0, 1, 2);

  grid->addLayout(BuildInputButtons(input), 3, 0, 1, 4);
  root->addWidget(input);

  // Result group; the list and its headings use a fixed-pitch font so that
  // the columns align.
  QGridLayout* results = BuildResultGroup(central);
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setBold(true);
  BuildResultList(results, fixed);
  const listcol::TListColumns columns = Columns();
  // The routes label is a cell of the list heading, so it can only be fetched after
  // BuildResultList.
  LJakoOsat1 = ListHeading->Cell(1, columns.Routes);
  LJakoOsat1->setObjectName("LJakoOsat1");
  BtnTulosta->setVisible(false);
  root->addWidget(GrBoxTulokset, 1);

  PopupMenu_LBValitut = new QMenu(this);
  AddListMenuHead(PopupMenu_LBValitut);
  LBValitut_Simuloi1->setEnabled(false);
  LBValitut_Piirrheittokuvio1 =
      Action(PopupMenu_LBValitut, "LBValitut_Piirrheittokuvio1", "&Heittokuvio...#12484");
  AddListMenuTail(PopupMenu_LBValitut);
  resize(760, 640);
}

void TForm2fValinta1::Wire() {
  SetReadingTabOrder({EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, ComboBox_ACRH1},
                     {ComboBoxKylmaAine, EdNum_T_refr, ComboBox_KayttoTapa});
  // Every handler ends through the application's handler.
  auto on = [this](auto* sender, auto signal, auto handler) {
    connect(sender, signal, this, [this, handler] { RunGuarded([this, handler] { handler(this); }); });
  };
  WireCommon({EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr, EdNum_Max_Lp});
  using W = TForm2fValinta1;
  on(LBValitut_Piirrheittokuvio1, &QAction::triggered, std::mem_fn(&W::LBValitut_Piirrheittokuvio1Click));
  on(ComboBoxKylmaAine, &QComboBox::activated, [](W* w) {
    w->ComboBoxKylmaAineClick();
    w->InputDataChange();
  });
  // Entry 0 gives process 3, entries 1 and 2 give process 4. A box without a selection, index -1,
  // counts as entry 0.
  on(ComboBox_KayttoTapa, &QComboBox::activated, [](W* w) {
    const int i = std::max(0, w->ComboBox_KayttoTapa->currentIndex());
    w->FInputRec.HoyrKayttoTapa = static_cast<uint8_t>(i);
    w->FInputRec.Prosessi = i != 0 ? 4 : 3;
    w->InputDataChange();
  });
  on(ComboBox_ACRH1, &QComboBox::activated, [](W* w) {
    // The box stands in for the humidity field: its second entry stores 10 %, the first 90 %.
    // ShowInputs turns the value back into an entry with a threshold of 20.
    w->FInputRec.RH1_i = w->ComboBox_ACRH1->currentIndex() == 1 ? 10 : 90;
    w->InputDataChange();
  });
  // The double click is caught in eventFilter, which calls RBMuuTPClick.
  RBMuuTP->installEventFilter(this);

  on(ListBoxValitut, &QListWidget::itemDoubleClicked, [](W* w) {
    if (w->BtnNaytaLaite->isEnabled()) w->BtnNaytaLaiteClick();
  });
  ListBoxValitut->installEventFilter(this);
  // The entries are enabled or disabled before the menu opens. For a list widget the position is
  // relative to the viewport, hence the mapping through viewport().
  connect(ListBoxValitut, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    RunGuarded([this] { PopupMenu_LBValitutPopup(); });
    PopupMenu_LBValitut->popup(ListBoxValitut->viewport()->mapToGlobal(p));
  });
}

// Enter in the list acts like a double click on a row. The key is consumed even when the button is
// disabled, so it goes no further. These calls do not pass through the connections of Wire and
// therefore need their own RunGuarded.
bool TForm2fValinta1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == ListBoxValitut) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (BtnNaytaLaite->isEnabled()) RunGuarded([this] { BtnNaytaLaiteClick(); });
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == RBMuuTP) {
    RunGuarded([this] { RBMuuTPClick(); });
    return true;
  }
  return TSelectionWindow::eventFilter(watched, event);
}

void TForm2fValinta1::SetDefaults() { evsel::SetDefaults(mode_, FInputRec, FDefRec); }

void TForm2fValinta1::ShowInputs() {
  // Indexed by mode, so mode_ must be 0, 1 or 2.
  const int32_t captions[] = {12013, 12012, 12010};
  setWindowTitle(QStr(LangText(captions[mode_])));
  LTehoTapa1->setText(QStr(LangText(mode_ == 0 ? 11455 : (FInputRec.VertTeho ? 12137 : 12136))));
  LPtot->setText(QStr(LangText(mode_ == 0 ? 11454 : 11453)));
  LTrefr->setText(QStr(LangText(mode_ == 0 ? 50007 : 50006) + ":"));

  // The humidity as a field, or in mode 1 as a box of humid and dry space.
  for (QWidget* w : {static_cast<QWidget*>(EdNum_RH1_i), findChild<QWidget*>("LRH1_i")}) w->setVisible(mode_ != 1);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox_ACRH1), findChild<QWidget*>("LACRH1")}) w->setVisible(mode_ == 1);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox_KayttoTapa), findChild<QWidget*>("LKayttoTapa")})
    w->setVisible(mode_ == 1);

  GrBoxAani->setVisible(mode_ != 2);
  Show(RBNimellisTP, mode_ == 0);
  Show(RBMuuTP, mode_ == 0);
  RBNimellisTP->setChecked(FInputRec.Lp_NimellisPiste);
  RBMuuTP->setChecked(!FInputRec.Lp_NimellisPiste);
  Show(CheckBox_ACAaniTarkastelu, mode_ == 1);
  // Mode 0 hides this box but ticks it, because LueLahtotiedot reads the sound level only while it
  // is ticked.
  CheckBox_ACAaniTarkastelu->setChecked(mode_ == 0 || FInputRec.AaniTarkastelu);
  EnableSoundLevel(CheckBox_ACAaniTarkastelu->isChecked());

  BtnErikoisrakenne->setVisible(mode_ == 0);
  Erikoisrakenne1->setVisible(mode_ == 0);
  BtnACLamellijako->setVisible(mode_ == 1);
  BtnDefrost->setVisible(mode_ != 0);
  BtnSahkoverkko->setVisible(mode_ != 2);
  // The routes heading of a condenser; the column stays, blank, in the
  // other modes.
  ShowHeadings();

  // The limits of the mode, then the record's values.
  for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr, EdNum_Max_Lp}) {
    const TFieldLimits l = FieldLimits(mode_, e->Tag);
    // The limits are set before the value, so that a value of the new mode is not held against the
    // limits of the former one.
    e->Min = l.Min;
    e->Max = l.Max;
    if (e->FloatEdit) {
      e->SetValue(FieldValue(e->Tag, FInputRec));
    } else {
      e->SetIntValue(static_cast<int32_t>(FieldValue(e->Tag, FInputRec)));
    }
  }
  // Stays -1 when the record's refrigerant is not in the list, which leaves the box without a
  // selection.
  int index = -1;
  for (size_t i = 0; i < refrCodes_.size(); ++i) {
    if (refrCodes_[i] == FInputRec.Neste.Aine) index = static_cast<int>(i);
  }
  ComboBoxKylmaAine->setCurrentIndex(index);
  // Remembers the last refrigerant with a code other than 0, to which BackToListedRefrigerant can
  // return.
  if (index >= 0 && FInputRec.Neste.Aine != 0) listedRefrigerant_ = FInputRec.Neste.Aine;
  ComboBox_KayttoTapa->setCurrentIndex(FInputRec.HoyrKayttoTapa);
  ComboBox_ACRH1->setCurrentIndex(FInputRec.RH1_i > 20 ? 0 : 1);
  LValittuNum->clear();
}

TNumEdit* TForm2fValinta1::FieldOfTag(int32_t tag) const {
  switch (tag) {
    case TagCapacity: return EdNum_P_haluttu;
    case TagT1_i: return EdNum_T1_i;
    case TagRH1_i: return EdNum_RH1_i;
    case TagT_refr: return EdNum_T_refr;
    case TagMax_Lp: return EdNum_Max_Lp;
    default: return nullptr;
  }
}

// Stores one field in the input record. Value() throws when the number is out of range; the
// message is then shown here and a silent error is thrown, so callers can stop without a second
// message. A null field or a tag outside 1 to 5 is ignored.
void TForm2fValinta1::EdNum_Exit(TNumEdit* field) {
  if (!field || field->Tag < 1 || field->Tag > 5) return;
  try {
    StoreField(field->Tag, field->Value(), FInputRec);
  } catch (const EMinMaxError& e) {
    platform::ShowMessage(ApplicationTitle(), RangeMessage(e), platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
    field->setFocus();
    throw EKDSilentError();
  }
}

void TForm2fValinta1::ComboBoxKylmaAineClick() {
  if (ComboBoxKylmaAine->currentIndex() < 0) {
    platform::ShowMessage(ApplicationTitle(), "VIRHE DIALOGISSA! / ERROR IN DIALOG!", platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
    ComboBoxKylmaAine->setCurrentIndex(0);
  }
  FInputRec.Neste.Aine = static_cast<TAineKoodi>(refrCodes_[static_cast<size_t>(ComboBoxKylmaAine->currentIndex())]);
  if (FInputRec.Neste.Aine != 0) listedRefrigerant_ = FInputRec.Neste.Aine;
}

// Undoes the choice of a user-defined refrigerant. Setting the index from code does not emit
// activated, so the record and the change notice are handled here by hand. Without a remembered
// refrigerant in the list nothing changes.
void TForm2fValinta1::BackToListedRefrigerant() {
  const auto at = std::find(refrCodes_.begin(), refrCodes_.end(), listedRefrigerant_);
  if (listedRefrigerant_ == 0 || at == refrCodes_.end()) return;
  ComboBoxKylmaAine->setCurrentIndex(static_cast<int>(at - refrCodes_.begin()));
  FInputRec.Neste.Aine = static_cast<TAineKoodi>(listedRefrigerant_);
  InputDataChange();
}

// ---------------------------------------------------------------------------
// The dialogs of the inputs.

void TForm2fValinta1::SBtnToleranssitClick() {
  TDlg2fValintaToleranssit dlg(this, FDefRec);
  MarkChangedOn(dlg.exec());
}

void TForm2fValinta1::BtnSahkoverkkoClick() {
  std::unique_ptr<TDlgSahkoverkko1> dlg;
  {
    platform::WaitCursorScope hourglass;
    // The mask is 2 + 4 + 8 + 16 = 30, so the bit of network 5 is clear.
    dlg = std::make_unique<TDlgSahkoverkko1>(this, FInputRec.PuhRec, AllowedNetworks);
  }
  MarkChangedOn(dlg->exec());
}

void TForm2fValinta1::Muutasetukset1Click() {
  // The destructor renews the headings on each way out, also after an exception, since the
  // currency shown there comes from the options being edited. Declared before the dialog, it runs
  // after the dialog is gone.
  struct TCurrencyAgain {
    TForm2fValinta1* w;
    ~TCurrencyAgain() { w->ShowHeadings(); }
  } again{this};
  std::unique_ptr<TDlgOptions1> dlg;
  {
    platform::WaitCursorScope hourglass;
    dlg = std::make_unique<TDlgOptions1>(this, FDefRec.Optiot);
  }
  dlg->exec();
}

// ---------------------------------------------------------------------------
// The list.

listcol::TListColumns TForm2fValinta1::Columns() const {
  // The outside currency is used only when a price kind is set and its callback is installed;
  // otherwise the currency comes from the options.
  const std::string currency = priceKind_ != 0 && Openers().RunCostCurrency
                                   ? listcol::Bracketed(Openers().RunCostCurrency())
                                   : listcol::CurrencyLabel(FDefRec.Optiot);
  return ListColumns(mode_, priceKind_, currency);
}

void TForm2fValinta1::UpdatePriceColumn() {
  // Headings and list lines both use priceKind_, so it must be renewed whenever FDefRec is
  // replaced, before the headings are drawn.
  priceKind_ = lcsel::PriceColumnMode(FDefRec);
  ShowHeadings();
}

void TForm2fValinta1::FillList() {
  ListBoxValitut->setEnabled(true);
  const int32_t count = FillLines(
      [this](const TValintaRec& rec) { return ListLine(mode_, FInputRec, FDefRec, rec, priceKind_); });
  // Rating is offered by the first alternative.
  bool rate = false;
  if (count > 0) {
    TValintaRec first;
    list_->Get(0, first);
    rate = RatingOffered(mode_, first);
  }
  BtnSimuloi->setEnabled(rate);
}

void TForm2fValinta1::PopupMenu_LBValitutPopup() {
  // Disabled first, so each early return leaves the entry disabled. The series is tested before
  // the dimensions are read, which spares that work for series without a throw pattern.
  LBValitut_Piirrheittokuvio1->setEnabled(false);
  const int32_t index = ListBoxValitut->currentRow();
  if (!list_ || index < 0 || index >= list_->Count()) return;
  TValintaRec rec;
  list_->Get(index, rec);
  if (!ThrowPatternSeries(rec.TuoteSarja)) return;
  ReadDimensionsOfLine(index);
  // The record is fetched again because ReadDimensionsOfLine changed the line in the list, not
  // this copy.
  list_->Get(index, rec);
  LBValitut_Piirrheittokuvio1->setEnabled(ThrowPatternOffered(rec));
}

void TForm2fValinta1::ReadDimensionsOfLine(int32_t index) {
  TValintaRec rec;
  list_->Get(index, rec);
  // Lines that already have both lists are left alone, so the reading is done at most once per
  // line that gets them.
  if (rec.Mitat1 && rec.Mitat2) return;
  // Declared outside the hourglass block so that it still exists when Put stores the line.
  TValintaRecObjects read;
  {
    platform::WaitCursorScope hourglass;
    EnsureDimensionLists(rec, read, this);
  }
  // The list keeps copies of them with the line.
  list_->Put(index, rec);
}

void TForm2fValinta1::LBValitut_KopioiKaikkiClick() {
  // Runs before the clipboard is touched, so an exception here leaves the old clipboard content in
  // place.
  lcsel::CheckCopyAll(ListBoxValitut->count());
  QString text;
  for (int i = 0; i < ListBoxValitut->count(); ++i) text += ListBoxValitut->item(i)->text() + "\n";
  QApplication::clipboard()->setText(text);
}

// ---------------------------------------------------------------------------
// The run.

void TForm2fValinta1::SBtnValitseClick() {
  // One selection at a time in the whole program.
  if (TDB2Valinta::SelectionRunning() || progress_) return;
  // Disabled before the pending events are processed, so a second click waiting in the queue
  // cannot start another run. The guard object enables the button again however the method ends.
  SBtnValitse->setEnabled(false);
  struct TReEnable {
    QPushButton* b;
    ~TReEnable() { b->setEnabled(true); }
  } reEnable{SBtnValitse};
  DoProcessMessages();
  RunGuarded([this] { RunSelection(); });
}

// The steps build on each other: the check needs the stored fields, the refrigerant dialog opens
// only for checked inputs, and the engine starts last. A failed read, a cancelled refrigerant
// dialog or a refused accessory step ends the run before the engine is created.
void TForm2fValinta1::RunSelection() {
  LueLahtotiedot();
  if (readAborted_) return;
  TarkistaLahtotiedot();
  if (FInputRec.Neste.Aine == 0 && !EditOtherRefrigerant(this, FInputRec.Neste)) {
    BackToListedRefrigerant();
    ComboBoxKylmaAine->setFocus();
    return;
  }
  // A cold duty without a defrost choice asks for the accessories first.
  if (!SettleFinsAndAccessories(&evsel::AccessoryDialogFirst)) return;
  SuoritaValinta();
}

void TForm2fValinta1::LueLahtotiedot() {
  readAborted_ = false;
  // The first field out of range throws and skips the rest, so the user sees one message at a
  // time. The error becomes readAborted_, which callers must test after this call.
  try {
    EdNum_Exit(EdNum_P_haluttu);
    EdNum_Exit(EdNum_T1_i);
    // In mode 1 the humidity comes from the box, which has already stored 10 or 90; reading the
    // hidden field would overwrite it.
    if (mode_ != 1) EdNum_Exit(EdNum_RH1_i);
    EdNum_Exit(EdNum_T_refr);
    if (CheckBox_ACAaniTarkastelu->isChecked()) EdNum_Exit(EdNum_Max_Lp);
  } catch (const EKDSilentError&) {
    readAborted_ = true;
  }
}

void TForm2fValinta1::TarkistaLahtotiedot() {
  int32_t focus = 0;
  TCheckNotes notes;
  try {
    notes = CheckInputs(mode_, FInputRec, FDefRec, focus);
  } catch (const EKDGeneralError&) {
    // A focus of 0 matches no field, so the focus stays where it is. The error goes on to the
    // caller, which ends the run.
    if (TNumEdit* e = FieldOfTag(focus)) e->setFocus();
    throw;
  }
  if (notes.LowTempSeries9) Inform(11463);
  if (notes.SeriesRemoved) Inform(11451);
  if (notes.SeriesReplaced) Inform(11452);
  // SuoritaValinta passes this series set to the engine, so the check must come before each run.
  runSeries_ = notes.RunSeries;
}

void TForm2fValinta1::SuoritaValinta() {
  progress_ = std::make_unique<TFormEvSeuranta>(nullptr);
  progress_->show();
  TProgressHandlers handlers;
  // The handlers keep a plain pointer, so the progress window must live as long as the engine may
  // call them. The last callback given to RunEngine frees it; until then progress_ also blocks a
  // new selection.
  TFormEvSeuranta* p = progress_.get();
  handlers.Series = [p](const TSeriesNotice& n) { p->SeriesStarted(n); };
  handlers.Accepted = [p](int32_t count, const std::string&) { p->AcceptedCount(count); };
  handlers.Block = [p](int32_t n) { return p->BlockProgress(n); };
  handlers.Fin = [p](int32_t n) { return p->VariantProgress(n); };
  RunEngine([this]() -> std::unique_ptr<TDB2Valinta> { return CreateTwoPhaseEngine(this, mode_); }, runSeries_,
            std::move(handlers), false, [this] { progress_.reset(); });

  // No alternatives: one offer of relaxed criteria; the window keeps the
  // user's own records afterwards.
  if (list_ && list_->Count() == 0 && RetryAllowed()) {
    RunWithRecordsKept(RetryAllowed(), [this] {
      TDlgLC_EiVaihtoehtoja1 dlg(this, FInputRec, FDefRec);
      // Cleared before the nested SuoritaValinta, whose own test then fails, so a second empty
      // result cannot open the offer again. The inputs are checked anew because the dialog may
      // have changed both records, and with them the series to run.
      RetryAllowed() = false;
      if (dlg.exec() == QDialog::Accepted) {
        TarkistaLahtotiedot();
        SuoritaValinta();
        ShowRelaxedOutcome();
      }
    });
  }
}

// ---------------------------------------------------------------------------
// One alternative: result window, rating, running cost, throw pattern.

void TForm2fValinta1::BtnNaytaLaiteClick() { ShowResultWindow(Openers().ResultWindow); }

void TForm2fValinta1::BtnSimuloiClick() {
  TResultRec1 rec;
  int32_t index = 0;
  {
    // The hourglass covers only the building of the record and is gone when the rating dialog
    // opens.
    platform::WaitCursorScope hourglass;
    if (!BuildResultRec(rec, index)) return;
  }
  if (Openers().RatingDialog) Openers().RatingDialog(this, rec);
}

void TForm2fValinta1::SBtnEnergiaClick(bool fromList) {
  RunCost(fromList, Openers().RunCostOfUnit, Openers().RunCostParams);
}

void TForm2fValinta1::LBValitut_Piirrheittokuvio1Click() {
  const int32_t row = ListBoxValitut->currentRow();
  // currentRow() is -1 without a selection, so the row is tested before its dimensions are read
  // for the drawing.
  if (list_ && row >= 0 && row < list_->Count()) ReadDimensionsOfLine(row);
  TResultRec1 rec;
  int32_t index = 0;
  if (!BuildResultRec(rec, index)) return;
  if (Openers().ThrowPattern) Openers().ThrowPattern(this, rec);
}

// ---------------------------------------------------------------------------
// Projects.

void TForm2fValinta1::OpenClick(int32_t entry) {
  TStoredDefinition stored;
  if (!OpenProject(entry, stored)) return;
  // The opened case may belong to another mode. mode_ is set first because the defaults, the price
  // column and the field limits below all depend on it.
  mode_ = ModeOfOpenedCase(mode_, FInputRec);
  // The case selects with the tolerances, series and sort keys it was
  // saved with where they are of its mode, else with the mode's defaults.
  TInputRec modeInput;
  TDefRec modeDef;
  // The defaults go into temporary records, so the input data just opened is not overwritten; of
  // these only modeDef is used further.
  evsel::SetDefaults(mode_, modeInput, modeDef);
  TakeDefinitionOfOpenedCase(modeDef, stored, FDefRec);
  UpdatePriceColumn();
  ShowInputs();
  // The list was of the former case.
  InputDataChange();
}

void TForm2fValinta1::SaveClick(bool byNumber, bool saveAs) {
  {
    platform::WaitCursorScope hourglass;
    // An empty name makes the case one without a former save name.
    if (saveAs) FInputRec.SaveName = TShortString<30>{};
    LueLahtotiedot();
    // A field out of its limits has been shown; nothing is saved.
    if (readAborted_) return;
    SetSaveKind(mode_, FInputRec);
  }
  if (byNumber)
    SaveInputDataDlg(this, 0, FInputRec, FDefRec);
  else
    SaveProjectFile(this, FInputRec, FDefRec);
}

void InstallTwoPhaseSelectionWindows() {
  // The window sets WA_DeleteOnClose in its constructor, so it frees itself when closed and the
  // caller must not keep the pointer after that.
  Set2fSelectionFactory([](QWidget* owner, int32_t mode) { return new TForm2fValinta1(owner, mode); });
}

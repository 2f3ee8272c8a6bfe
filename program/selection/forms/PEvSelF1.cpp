#include "PEvSelF1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "MainForm_v2.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PDlgEvTo.h"
#include "PDlgLis1.h"
#include "PDlgMuuR.h"
#include "PDlgYK1.h"
#include "PEvSelF1Rules.h"
#include "PEvSelF2.h"
#include "PLCSelF1Rules.h"
#include "PUIGlob_Records.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Messages.h"

using namespace evsel;

namespace {

TNumEdit* Edit(QWidget* parent, const char* name, int32_t tag, int32_t mode) {
  const TFieldLimits l = FieldLimits(mode, tag);
  auto* e = new TNumEdit(parent);
  e->setObjectName(name);
  e->Tag = tag;
  e->FloatEdit = l.Decimals > 0;
  e->EnableLimits = true;
  e->Min = l.Min;
  e->Max = l.Max;
  e->NumDigits = l.Decimals;
  return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

void Inform(int32_t text) {
  platform::ShowMessage(ApplicationTitle(), LangText(text), platform::MessageKind::Information,
                        platform::MessageButtons::Ok);
}

}  // namespace

TForm2fValinta1::TForm2fValinta1(QWidget* owner, int32_t mode) : QMainWindow(owner), mode_(mode) {
  setObjectName("Form2fValinta1");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* form = new QFormLayout;
  EdNum_P_haluttu = Edit(central, "EdNum_P_haluttu", TagCapacity, mode);
  EdNum_T1_i = Edit(central, "EdNum_T1_i", TagT1_i, mode);
  EdNum_RH1_i = Edit(central, "EdNum_RH1_i", TagRH1_i, mode);
  EdNum_T_refr = Edit(central, "EdNum_T_refr", TagT_refr, mode);
  EdNum_T_refr->setToolTip("Dew point");
  ComboBoxKylmaAine = new QComboBox(central);
  ComboBoxKylmaAine->setObjectName("ComboBoxKylmaAine");
  ComboBox_KayttoTapa = new QComboBox(central);
  ComboBox_KayttoTapa->setObjectName("ComboBox_KayttoTapa");
  ComboBox_ACRH1 = new QComboBox(central);
  ComboBox_ACRH1->setObjectName("ComboBox_ACRH1");
  LPtot = new QLabel(central);
  LTrefr = new QLabel(central);
  form->addRow(LPtot, EdNum_P_haluttu);
  form->addRow(new QLabel("°C", central), EdNum_T1_i);
  form->addRow(new QLabel("%", central), EdNum_RH1_i);
  form->addRow(new QLabel("", central), ComboBox_ACRH1);
  form->addRow(LTrefr, EdNum_T_refr);
  form->addRow(new QLabel("", central), ComboBoxKylmaAine);
  form->addRow(new QLabel("", central), ComboBox_KayttoTapa);
  GrBoxAani = new QGroupBox(central);
  GrBoxAani->setObjectName("GrBoxAani");
  auto* sound = new QHBoxLayout(GrBoxAani);
  CheckBox_ACAaniTarkastelu = new QCheckBox(GrBoxAani);
  CheckBox_ACAaniTarkastelu->setObjectName("CheckBox_ACAaniTarkastelu");
  EdNum_Max_Lp = Edit(GrBoxAani, "EdNum_Max_Lp", TagMax_Lp, mode);
  sound->addWidget(CheckBox_ACAaniTarkastelu);
  sound->addWidget(EdNum_Max_Lp);

  SBtnValitse = Button(central, "SBtnValitse", "Valitse#12412");
  SBtnToleranssit = Button(central, "SBtnToleranssit", "Toleranssit#71504");
  SBtnSulje = Button(central, "SBtnSulje", "Sulje#12003");
  BtnNaytaLaite = Button(central, "BtnNaytaLaite", "Näytä");
  auto* bar = new QHBoxLayout;
  for (QPushButton* b : {SBtnValitse, SBtnToleranssit, BtnNaytaLaite, SBtnSulje}) bar->addWidget(b);

  GrBoxTulokset = new QGroupBox(central);
  auto* results = new QVBoxLayout(GrBoxTulokset);
  ListBoxValitut = new QListWidget(GrBoxTulokset);
  ListBoxValitut->setObjectName("ListBoxValitut");
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setBold(true);
  ListBoxValitut->setFont(fixed);
  LValittuNum = new QLabel(GrBoxTulokset);
  LValittuNum->setObjectName("LValittuNum");
  results->addWidget(ListBoxValitut);
  results->addWidget(LValittuNum);

  auto* body = new QVBoxLayout(central);
  body->addLayout(bar);
  body->addLayout(form);
  body->addWidget(GrBoxAani);
  body->addWidget(GrBoxTulokset);

  for (TNumEdit* e : {EdNum_P_haluttu, EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr, EdNum_Max_Lp}) {
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      try {
        EdNum_Exit(e);
      } catch (const EKDSilentError&) {
      }
    });
    connect(e, &QLineEdit::textEdited, this, [this] { InputDataChange(); });
  }
  connect(SBtnValitse, &QPushButton::clicked, this, &TForm2fValinta1::SBtnValitseClick);
  connect(SBtnSulje, &QPushButton::clicked, this, &QWidget::close);
  connect(SBtnToleranssit, &QPushButton::clicked, this, [this] {
    TDlg2fValintaToleranssit dlg(this, FDefRec);
    if (dlg.exec() == QDialog::Accepted) InputDataChange();
  });
  connect(CheckBox_ACAaniTarkastelu, &QCheckBox::toggled, this, [this](bool on) {
    FInputRec.AaniTarkastelu = on;
    EdNum_Max_Lp->setEnabled(on);
  });
  connect(ComboBox_KayttoTapa, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    FInputRec.HoyrKayttoTapa = static_cast<uint8_t>(i);
    FInputRec.Prosessi = i != 0 ? 4 : 3;
    InputDataChange();
  });
  connect(ComboBox_ACRH1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    FInputRec.RH1_i = i == 1 ? 10 : 90;
    InputDataChange();
  });
  connect(ComboBoxKylmaAine, qOverload<int>(&QComboBox::activated), this, [this] {
    ComboBoxKylmaAineClick();
    InputDataChange();
  });
  connect(ListBoxValitut, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) LValittuNum->setText(QString("%1/%2").arg(row + 1).arg(ListBoxValitut->count()));
  });

  // The boxes of the mode the window was created in.
  refrCodes_ = evsel::RefrigerantCodes(mode_);
  for (int32_t code : refrCodes_) {
    ComboBoxKylmaAine->addItem(code == 0 ? QStr(LangText(72237)) : QStr(SubstanceNames[static_cast<size_t>(code)]));
  }
  for (int32_t t : {12142, 12143, 12144}) ComboBox_KayttoTapa->addItem(QStr(LangText(t)));
  for (int32_t t : {11461, 11462}) ComboBox_ACRH1->addItem(QStr(LangText(t)));
  TranslateForm(this);
  SetDefaults();
  ShowInputs();
  FillList();
}

TForm2fValinta1::~TForm2fValinta1() = default;

void TForm2fValinta1::SetDefaults() { evsel::SetDefaults(mode_, FInputRec, FDefRec); }

void TForm2fValinta1::ShowInputs() {
  const int32_t captions[] = {12013, 12012, 12010};
  setWindowTitle(QStr(LangText(captions[mode_])));
  LPtot->setText(QStr(LangText(mode_ == 0 ? 11454 : 11453)));
  LTrefr->setText(QStr(LangText(mode_ == 0 ? 50007 : 50006) + ":"));
  EdNum_RH1_i->setVisible(mode_ != 1);
  ComboBox_ACRH1->setVisible(mode_ == 1);
  ComboBox_KayttoTapa->setVisible(mode_ == 1);
  GrBoxAani->setVisible(mode_ != 2);
  CheckBox_ACAaniTarkastelu->setVisible(mode_ == 1);
  CheckBox_ACAaniTarkastelu->setChecked(mode_ == 0 || FInputRec.AaniTarkastelu);
  EdNum_Max_Lp->setEnabled(mode_ == 0 || FInputRec.AaniTarkastelu);
  EdNum_P_haluttu->SetValue(FieldValue(TagCapacity, FInputRec));
  EdNum_T1_i->SetValue(FieldValue(TagT1_i, FInputRec));
  EdNum_RH1_i->SetIntValue(static_cast<int32_t>(FieldValue(TagRH1_i, FInputRec)));
  EdNum_T_refr->SetValue(FieldValue(TagT_refr, FInputRec));
  EdNum_Max_Lp->SetIntValue(static_cast<int32_t>(FieldValue(TagMax_Lp, FInputRec)));
  int index = -1;
  for (size_t i = 0; i < refrCodes_.size(); ++i) {
    if (refrCodes_[i] == FInputRec.Neste.Aine) index = static_cast<int>(i);
  }
  ComboBoxKylmaAine->setCurrentIndex(index);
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
}

void TForm2fValinta1::InputDataChange() {
  inputChanged_ = true;
  BtnNaytaLaite->setEnabled(false);
}

void TForm2fValinta1::LueLahtotiedot() {
  readAborted_ = false;
  try {
    EdNum_Exit(EdNum_P_haluttu);
    EdNum_Exit(EdNum_T1_i);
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
    if (TNumEdit* e = FieldOfTag(focus)) e->setFocus();
    throw;
  }
  if (notes.LowTempSeries9) Inform(11463);
  if (notes.SeriesRemoved) Inform(11451);
  if (notes.SeriesReplaced) Inform(11452);
}

void TForm2fValinta1::SBtnValitseClick() {
  // One selection at a time in the whole program.
  if (TDB2Valinta::SelectionRunning() || progress_) return;
  SBtnValitse->setEnabled(false);
  struct TReEnable {
    QPushButton* b;
    ~TReEnable() { b->setEnabled(true); }
  } reEnable{SBtnValitse};
  DoProcessMessages();
  try {
    LueLahtotiedot();
    if (readAborted_) return;
    TarkistaLahtotiedot();
    if (FInputRec.Neste.Aine == 0 && !EditOtherRefrigerant(this, FInputRec.Neste)) {
      ComboBoxKylmaAine->setFocus();
      return;
    }
    if (FInputRec.LJakoSet.Has(LJakoAutomatic)) FInputRec.LJakoSet = AutoLJ1(FInputRec).Set;
    // A cold duty without a defrost choice asks for the accessories first.
    if (AccessoryDialogFirst(mode_, FInputRec)) {
      const int result = mode_ == 2 ? ShowFreeConvAccessoryDlg(this, FInputRec, FDefRec)
                                    : ShowAccessoryDlg(this, FInputRec, FDefRec);
      if (result != QDialog::Accepted) return;
    }
    SuoritaValinta();
  } catch (const EKDGeneralError& e) {
    ShowGeneralError(e);
  } catch (const EKDSilentError&) {
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

void TForm2fValinta1::SuoritaValinta() {
  progress_ = std::make_unique<TFormEvSeuranta>(nullptr);
  progress_->show();
  centralWidget()->setEnabled(false);
  std::unique_ptr<T2fDB2Valinta> engine;
  auto finish = [&] {
    if (list_) {
      list_->SetSortLevels(FDefRec);
      if (list_->Count() > 1) list_->Sort();
    }
    FillList();
    GrBoxTulokset->setEnabled(true);
    inputChanged_ = false;
    engine.reset();
    progress_.reset();
    centralWidget()->setEnabled(true);
    ListBoxValitut->setFocus();
  };
  try {
    engine = CreateTwoPhaseEngine(this, mode_);
    list_ = engine->TakeList();
    engine->SetInput(FDefRec.SarjaSet, FInputRec, 4, FDefRec);
    TProgressHandlers handlers;
    TFormEvSeuranta* p = progress_.get();
    handlers.Series = [p](const TSeriesNotice& n) { p->SeriesStarted(n); };
    handlers.Accepted = [p](int32_t count, const std::string&) { p->AcceptedCount(count); };
    handlers.Block = [p](int32_t n) { return p->BlockProgress(n); };
    handlers.Fin = [p](int32_t n) { return p->VariantProgress(n); };
    engine->SetCallbacks(std::move(handlers));
    engine->Execute();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TForm2fValinta1::FillList() {
  ListBoxValitut->clear();
  priceKind_ = lcsel::PriceColumnMode(FDefRec);
  const int32_t count = list_ ? list_->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    TValintaRec rec;
    list_->Get(i, rec);
    ListBoxValitut->addItem(QStr(ListLine(mode_, FInputRec, FDefRec, rec, priceKind_)));
  }
  BtnNaytaLaite->setEnabled(count > 0);
  if (count > 0) {
    ListBoxValitut->setCurrentRow(0);
  } else {
    LValittuNum->clear();
  }
}

void TForm2fValinta1::ShowGeneralError(const EKDGeneralError& error) {
  ::ShowGeneralError(error, platform::MessageKind::Error, platform::MessageButtons::Ok, 0);
}
void TForm2fValinta1::ShowException(const std::exception& error) { ShowStandardException(error); }
bool TForm2fValinta1::AskContinue() {
  return platform::ShowMessage(ApplicationTitle(), UnitTexts[14], platform::MessageKind::Question,
                               platform::MessageButtons::YesNo) == platform::MessageResult::Yes;
}
void TForm2fValinta1::Yield() { DoProcessMessages(); }

void InstallTwoPhaseSelectionWindows() {
  Set2fSelectionFactory([](QWidget* owner, int32_t mode) { return new TForm2fValinta1(owner, mode); });
}

/*
 * Shows one medium for editing and stores it on OK. The record keeps kelvin, Pa and m²/s while the
 * fields show °C, a chosen pressure unit and mm²/s, so the constructor and ReadFields must convert
 * in exactly opposite ways. OKBtnClick runs ReadFields, then the check for an empty name, then the
 * search for the same name among the stored media, and writes last. A failure or a refused
 * overwrite at one of these steps leaves the dialog open and the caller's item unchanged.
 */
#include "DlgValiAineMuu6.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

constexpr double KelvinOffset = 273.15;
constexpr int NameLength = 31;

// The parent owns the field. An EMinMaxError carries the tag back, so the tag must fit the field's
// name in RangeTexts3 and differ from the other fields' tags.
TNumEdit* NumberField(QWidget* parent, const char* name, bool decimals, int32_t digits, double min,
                      double max, int32_t tag) {
  auto* field = new TNumEdit(parent);
  field->setObjectName(name);
  field->FloatEdit = decimals;
  field->NumDigits = digits;
  field->EnableLimits = true;
  field->Min = min;
  field->Max = max;
  field->Tag = tag;
  return field;
}

void ShowError(const std::string& text) {
  platform::ShowMessage(ApplicationTitle(), text, platform::MessageKind::Error,
                        platform::MessageButtons::Ok);
}

}  // namespace

std::string MediumRangeMessage(const EMinMaxError& error) {
  // A negative tag becomes a huge index here, so the one size test below catches it too and the
  // name is left empty.
  const size_t tag = static_cast<size_t>(error.Tag);
  const std::string name = tag < RangeTexts3.size() ? RangeTexts3[tag] : std::string();
  const std::string min = error.FloatEdit ? FloatToStrGeneral(error.MinF) : std::to_string(error.Min);
  const std::string max = error.FloatEdit ? FloatToStrGeneral(error.MaxF) : std::to_string(error.Max);
  return FormatText(UnitTexts[6], {name, min, max});
}

std::string SameNameQuestion(int32_t mode, const std::string& name) {
  std::string text;
  // An edited medium that keeps its name matches its own record, so mode 2 leaves out the sentence
  // that the name is taken.
  if (mode == MediumEditNew) text = LangText(11202) + "\r";
  return text + LangText(11203) + "\r" + name;
}

int32_t FindMediumByName(const std::vector<TMediumItem>& media, const std::string& name) {
  for (size_t i = 0; i < media.size(); ++i)
    if (media[i].Rec.MuuAine.M_Nimi == name) return static_cast<int32_t>(i);
  return -1;
}

TDlgValiAineMuu6::TDlgValiAineMuu6(QWidget* owner, int32_t mode, TMediumItem& item)
    : QDialog(owner), mode_(mode), item_(item) {
  setObjectName("DlgValiAineMuu6");
  setWindowTitle("#72816");
  Ed_Name = new QLineEdit(this);
  Ed_Name->setObjectName("Ed_Name");
  Ed_Name->setMaxLength(NameLength);
  RBtn_Liquid = new QRadioButton(this);
  RBtn_Liquid->setObjectName("RBtn_Liquid");
  RBtn_Gas = new QRadioButton(this);
  RBtn_Gas->setObjectName("RBtn_Gas");
  NumEd_T = NumberField(this, "NumEd_T", false, 0, -200, 300, TagTemperature);
  NumEd_p = NumberField(this, "NumEd_p", true, 3, 0, 1000000, TagPressure);
  CBox_pUnit = new QComboBox(this);
  CBox_pUnit->setObjectName("CBox_pUnit");
  // The index in the box is the unit number itself, so the entries must stay in this order.
  for (int32_t unit = 0; unit < 3; ++unit) CBox_pUnit->addItem(QStr(PressureUnitText(unit)));
  NumEd_Rho = NumberField(this, "NumEd_Rho", true, 3, 0.001, 1000000, TagDensity);
  NumEd_cp = NumberField(this, "NumEd_cp", true, 0, 10, 9000, TagHeatCapacity);
  NumEd_Lambda = NumberField(this, "NumEd_Lambda", true, 4, 0.001, 100, TagConductivity);
  NumEd_Nyy = NumberField(this, "NumEd_Nyy", true, 3, 0.01, 10000, TagViscosity);
  NumEd_TJP = NumberField(this, "NumEd_TJP", false, 0, -200, 300, TagFreezingPoint);
  OKBtn = new QPushButton("#72813", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("#72814", this);
  CancelBtn->setObjectName("CancelBtn");

  auto* form = new QFormLayout;
  form->addRow(new QLabel("#72817", this), Ed_Name);
  auto* phase = new QHBoxLayout;
  phase->addWidget(RBtn_Liquid);
  phase->addWidget(RBtn_Gas);
  form->addRow(new QLabel("#72818", this), phase);
  auto withUnit = [this](QWidget* field, QWidget* unit) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(unit);
    return row;
  };
  form->addRow(new QLabel("#11351", this), withUnit(NumEd_T, new QLabel("°C", this)));
  form->addRow(new QLabel("#11352", this), withUnit(NumEd_p, CBox_pUnit));
  form->addRow(new QLabel("#11353", this), withUnit(NumEd_Rho, new QLabel("kg/m³", this)));
  form->addRow(new QLabel("#11354", this), withUnit(NumEd_cp, new QLabel("J/(kg K)", this)));
  form->addRow(new QLabel("#11355", this), withUnit(NumEd_Lambda, new QLabel("W/(m K)", this)));
  form->addRow(new QLabel("#11356", this), withUnit(NumEd_Nyy, new QLabel("mm²/s", this)));
  form->addRow(new QLabel("#11357", this), withUnit(NumEd_TJP, new QLabel("°C", this)));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Replaces the "#" numbers by texts, so it runs after the widgets are made; the phase labels
  // follow because GeneralLabels holds them ready for use.
  TranslateForm(this);
  RBtn_Liquid->setText(QStr(GeneralLabels[PhaseLiquid]));
  RBtn_Gas->setText(QStr(GeneralLabels[PhaseMoistAir]));

  const TMuuAineRec& m = item.Rec.MuuAine;
  const int32_t unit = mode == MediumEditNew ? 0 : std::clamp(item.PressureUnit, 0, 2);
  // Rounding matters: 263.15 - 273.15 may land just above -10, and a bare cast would cut that to
  // -9.
  NumEd_T->SetIntValue(static_cast<int32_t>(std::nearbyint(m.M_T - KelvinOffset)));
  NumEd_p->SetValue(m.M_p / PressureUnitFactor(unit));
  CBox_pUnit->setCurrentIndex(unit);
  NumEd_Rho->SetValue(m.M_Rho);
  NumEd_cp->SetValue(m.M_cp);
  NumEd_Lambda->SetValue(m.M_Lambda);
  NumEd_Nyy->SetValue(m.M_Nyy * 1e6);
  NumEd_TJP->SetIntValue(static_cast<int32_t>(std::nearbyint(m.M_T_JP - KelvinOffset)));
  // A new medium takes over the item's numbers but not its name or phase.
  if (mode == MediumEditNew) {
    Ed_Name->clear();
    RBtn_Liquid->setChecked(true);
  } else {
    Ed_Name->setText(QStr(m.M_Nimi));
    (m.M_OloMuoto == PhaseMoistAir ? RBtn_Gas : RBtn_Liquid)->setChecked(true);
  }

  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// out starts as a copy of item_, so the id and the values without a field survive. The first field
// that throws ends the reading; out is then half filled and must not be used.
bool TDlgValiAineMuu6::ReadFields(TMediumItem& out) {
  out = item_;
  TMuuAineRec& m = out.Rec.MuuAine;
  try {
    m.M_T = NumEd_T->IntValue() + KelvinOffset;
    // The unit is read before the pressure because the factor depends on it: 1.5 in unit 1 becomes
    // 1.5e6 Pa.
    out.PressureUnit = CBox_pUnit->currentIndex();
    m.M_p = NumEd_p->Value() * PressureUnitFactor(out.PressureUnit);
    m.M_Rho = NumEd_Rho->Value();
    m.M_cp = NumEd_cp->Value();
    m.M_Lambda = NumEd_Lambda->Value();
    m.M_Nyy = NumEd_Nyy->Value() * 1e-6;
    m.M_T_JP = NumEd_TJP->IntValue() + KelvinOffset;
  } catch (const EMinMaxError& e) {
    for (TNumEdit* f : {NumEd_T, NumEd_p, NumEd_Rho, NumEd_cp, NumEd_Lambda, NumEd_Nyy, NumEd_TJP})
      if (f->Tag == e.Tag) f->setFocus();
    ShowError(MediumRangeMessage(e));
    return false;
  } catch (const EConvertError& e) {
    ShowError(e.Message);
    return false;
  }
  m.M_OloMuoto = RBtn_Gas->isChecked() ? PhaseMoistAir : PhaseLiquid;
  // Trimming turns a name of blanks into an empty one, which OKBtnClick refuses.
  m.M_Nimi = StdStr(Ed_Name->text().trimmed());
  return true;
}

void TDlgValiAineMuu6::OKBtnClick() {
  TMediumItem stored;
  if (!ReadFields(stored)) return;
  if (stored.Rec.MuuAine.M_Nimi.empty()) {
    ShowError(LangText(11201));
    Ed_Name->setFocus();
    return;
  }
  int32_t operation = mode_ == MediumEditNew ? MediumOpNew : MediumOpUpdate;
  const int32_t count = MediumCount();
  // ReadAllMedia fills a vector sized beforehand and returns how many it read; the 100 spare
  // entries leave room for media added since the count.
  std::vector<TMediumItem> media(static_cast<size_t>(std::max(0, count)) + 100);
  // A failed count or read gives an empty list, so no name matches and the result of the write
  // below decides.
  const int32_t read = count < 0 ? 0 : ReadAllMedia(media);
  media.resize(static_cast<size_t>(std::max(0, read)));
  // In mode 2 the list holds the edited medium itself, so OK asks even when the name is unchanged.
  const int32_t same = FindMediumByName(media, stored.Rec.MuuAine.M_Nimi);
  if (same >= 0) {
    if (platform::ShowMessage(ApplicationTitle(), SameNameQuestion(mode_, stored.Rec.MuuAine.M_Nimi),
                              platform::MessageKind::Warning, platform::MessageButtons::YesNo) !=
        platform::MessageResult::Yes)
      return;
    // That medium is updated instead; its values it does not show stay.
    const TMediumItem& existing = media[static_cast<size_t>(same)];
    stored.ObjectId = existing.ObjectId;
    TMuuAineRec& m = stored.Rec.MuuAine;
    m.M_Entalpia = existing.Rec.MuuAine.M_Entalpia;
    m.M_T_c = existing.Rec.MuuAine.M_T_c;
    m.M_p_c = existing.Rec.MuuAine.M_p_c;
    operation = MediumOpUpdate;
  }
  std::string newId;
  if (WriteMedium(stored.ObjectId, operation, stored, &newId) != 0) {
    ShowError(LangText(11204));
    Ed_Name->setFocus();
    return;
  }
  // An update keeps its id; a new medium learns its id from the write, and the caller's item needs
  // it to address the record later.
  if (operation == MediumOpNew) stored.ObjectId = newId;
  item_ = stored;
  accept();
}

int EditMedium(QWidget* browseDialog, int32_t mode, TMediumItem& item) {
  TDlgValiAineMuu6 dialog(browseDialog, mode, item);
  return dialog.exec();
}

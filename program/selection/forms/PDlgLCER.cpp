/*
 * Shows the special construction held in the input record and writes the user's choice back. The
 * constructor fills the controls from SpecialConstructionOf, and SubcoolingClick keeps the
 * subcooling field in step with its box. On OK, Choice collects the ticks, Apply checks them and
 * reads the subcooling value, and only then does ApplySpecialConstruction change the record. There
 * is no working copy: the controls hold the edits until that last step.
 */
#include "PDlgLCER.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AboutBox.h"
#include "NumEdit.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"

TDlgLCErikoisRakenne::TDlgLCErikoisRakenne(QWidget* owner, TInputRec& input)
    : TSelectionDialog(owner, "DlgLCErikoisRakenne", "Erikoisrakenne#70417", true), input_(input) {
  auto* fins = new QGroupBox("Lamellijako#70428", this);
  fins->setObjectName("GroupBoxLJako");
  auto* finsLayout = new QVBoxLayout(fins);
  const char* names[] = {"ChkBox_LJakoVakio", "ChkBox_LJako3mm", "ChkBox_LJako4mm"};
  for (TConstructionFins g : AllConstructionFins) {
    // The enum's value is the index into FinBoxes and names, so names must follow the order of the
    // enum.
    const size_t i = static_cast<size_t>(g);
    FinBoxes[i] = new QCheckBox(QString("#%1").arg(ConstructionFinText(g)), fins);
    FinBoxes[i]->setObjectName(names[i]);
    finsLayout->addWidget(FinBoxes[i]);
  }
  ChkBox_VesiSuuttimet = new QCheckBox("Vesisuuttimet#70429", this);
  ChkBox_VesiSuuttimet->setObjectName("ChkBox_VesiSuuttimet");

  ChkBox_Alijaahdytys = new QCheckBox("Alijäähdytysosa#70433", this);
  ChkBox_Alijaahdytys->setObjectName("ChkBox_Alijaahdytys");
  Lbl_dT_sub = new QLabel("Alijäähdytys#70434", this);
  Lbl_dT_sub->setObjectName("Lbl_dT_sub");
  EdNum_dT_sub = MakeNumField(this, "EdNum_dT_sub", SubcoolingField);
  Lbl_dT_subUnit = new QLabel("K#70435", this);
  Lbl_dT_subUnit->setObjectName("Lbl_dT_subUnit");
  BtnSubCoolInfo = new QPushButton("Info#70436", this);
  BtnSubCoolInfo->setObjectName("BtnSubCoolInfo");
  auto* subRow = new QHBoxLayout;
  subRow->addWidget(Lbl_dT_sub);
  subRow->addWidget(EdNum_dT_sub);
  subRow->addWidget(Lbl_dT_subUnit);
  subRow->addWidget(BtnSubCoolInfo);

  auto* body = new QVBoxLayout(this);
  body->addWidget(fins);
  body->addWidget(ChkBox_VesiSuuttimet);
  body->addWidget(ChkBox_Alijaahdytys);
  body->addLayout(subRow);
  FinishLayout(body);

  const TSpecialConstruction shown = SpecialConstructionOf(input_);
  for (size_t i = 0; i < FinBoxes.size(); ++i) FinBoxes[i]->setChecked(shown.Fins[i]);
  ChkBox_VesiSuuttimet->setChecked(shown.WaterNozzles);
  // The subcooling controls are only hidden when they do not apply; they are still filled below
  // and still read by Choice.
  const bool condenser = SubcoolingShown(input_);
  for (QWidget* w : std::initializer_list<QWidget*>{ChkBox_Alijaahdytys, Lbl_dT_sub, EdNum_dT_sub, Lbl_dT_subUnit,
                                                    BtnSubCoolInfo}) {
    w->setVisible(condenser);
  }
  ChkBox_Alijaahdytys->setChecked(shown.Subcooling);
  EdNum_dT_sub->SetValue(shown.DT_sub);
  // Sets the enabled state for the first time, as the signal is connected only afterwards. It must
  // follow SetValue, because it puts the field to 0 when the box is not ticked.
  SubcoolingClick();
  connect(ChkBox_Alijaahdytys, &QCheckBox::toggled, this, [this] { SubcoolingClick(); });
  connect(BtnSubCoolInfo, &QPushButton::clicked, this, [this] { RunGuarded([this] { SubcoolingInfoClick(); }); });
}

void TDlgLCErikoisRakenne::SubcoolingClick() {
  const bool on = ChkBox_Alijaahdytys->isChecked();
  EdNum_dT_sub->setEnabled(on);
  Lbl_dT_sub->setEnabled(on);
  Lbl_dT_subUnit->setEnabled(on);
  // The entered number is not remembered: after unticking and ticking again the field starts from
  // 0.
  if (!on) EdNum_dT_sub->SetValue(0);
}

void TDlgLCErikoisRakenne::SubcoolingInfoClick() {
  ShowInfoDlg(this, LangText(SubcoolingInfoCaption), SubcoolingInfoPath(KDProgramFolder(), CurrentLanguage()));
}

TSpecialConstruction TDlgLCErikoisRakenne::Choice() const {
  // DT_sub is left out here because reading the field can throw; Apply reads it where it can
  // report the error.
  TSpecialConstruction c;
  for (size_t i = 0; i < FinBoxes.size(); ++i) c.Fins[i] = FinBoxes[i]->isChecked();
  c.WaterNozzles = ChkBox_VesiSuuttimet->isChecked();
  c.Subcooling = ChkBox_Alijaahdytys->isChecked();
  return c;
}

bool TDlgLCErikoisRakenne::Apply() {
  TSpecialConstruction choice = Choice();
  // The ticks are checked before the number is read, so an error in them is the one reported when
  // both are wrong.
  if (const int32_t text = SpecialConstructionOKError(choice)) {
    ShowErrorText(LangText(text));
    return false;
  }
  // The field is read only with the box ticked. Otherwise it holds the 0 set by SubcoolingClick,
  // which is not tested against the field's range.
  if (choice.Subcooling) {
    try {
      choice.DT_sub = EdNum_dT_sub->Value();
    } catch (const EMinMaxError& e) {
      EdNum_dT_sub->setFocus();
      ShowErrorText(SubcoolingRangeMessage(e));
      return false;
    }
  }
  ApplySpecialConstruction(choice, input_);
  return true;
}

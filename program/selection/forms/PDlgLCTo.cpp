/*
 * Edits five tolerance values in a private copy of the definition record. The constructor builds
 * the fields from a shared table and fills them from the copy. OK reads them back, checks each
 * range and then the values together, and only after both checks overwrites the caller's record.
 */
#include "PDlgLCTo.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "PUIGlob.h"
#include "SelectionDialogRules.h"

TDlgLCToleranssit::TDlgLCToleranssit(QWidget* owner, TDefRec& def)
    : TSelectionDialog(owner, "DlgLCToleranssit", "Toleranssit#70396", true), def_(def), copy_(def) {
  const char* names[] = {"EdNum_dT2_p_ylos", "EdNum_dT2_p_alas", "EdNum_kP_ala", "EdNum_kP_yla", "EdNum_dMax_Lp"};
  // The temperatures in kelvins, the capacity factors without a unit, the
  // sound level in decibels.
  const char* unitNames[] = {"LdT2YlosYksikko", "LdT2AlasYksikko", "", "", "LdMaxLpYksikko"};
  // Runs parallel to names, unitNames and ToleranceFields, so all must keep one order. The entries
  // of the two factors are not used, since their unit name is empty.
  const TUnit units[] = {TUnit::Kelvin, TUnit::Kelvin, TUnit::Kelvin, TUnit::Kelvin, TUnit::Decibel};
  auto* form = new QFormLayout;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const TNumFieldRow& row = ToleranceFields[i];
    fields_[i] = MakeNumField(this, names[i], row);
    auto* name = new QLabel(QString("#%1").arg(row.NameText), this);
    if (*unitNames[i]) {
      form->addRow(name, FieldWithUnit(fields_[i], unitNames[i], units[i]));
    } else {
      form->addRow(name, fields_[i]);
    }
  }
  EdNum_dT2_p_ylos = fields_[0];
  EdNum_dT2_p_alas = fields_[1];
  EdNum_kP_ala = fields_[2];
  EdNum_kP_yla = fields_[3];
  EdNum_dMax_Lp = fields_[4];
  auto* body = new QVBoxLayout(this);
  body->addLayout(form);
  FinishLayout(body);

  EdNum_dT2_p_ylos->SetValue(copy_.DT2_p_ylos);
  EdNum_dT2_p_alas->SetValue(copy_.DT2_p_alas);
  EdNum_kP_ala->SetValue(copy_.DTeho_alas);
  EdNum_kP_yla->SetValue(copy_.DTeho_ylos);
  EdNum_dMax_Lp->SetIntValue(copy_.DMax_Lp);
}

bool TDlgLCToleranssit::Apply() {
  try {
    copy_.DT2_p_ylos = EdNum_dT2_p_ylos->Value();
    copy_.DT2_p_alas = EdNum_dT2_p_alas->Value();
    copy_.DTeho_alas = EdNum_kP_ala->Value();
    copy_.DTeho_ylos = EdNum_kP_yla->Value();
    copy_.DMax_Lp = EdNum_dMax_Lp->IntValue();
  } catch (const EMinMaxError& e) {
    // Tags count from 1 and the array from 0: tag 3 focuses fields_[2], the field EdNum_kP_ala.
    // Other tags move no focus.
    if (e.Tag >= 1 && e.Tag <= static_cast<int32_t>(fields_.size())) fields_[static_cast<size_t>(e.Tag - 1)]->setFocus();
    ShowErrorText(ToleranceRangeMessage(e));
    return false;
  }
  // Zero means the values fit together; any other result is the number of the text to show. def_
  // is still untouched here.
  if (const int32_t text = ToleranceOKError(copy_)) {
    ShowErrorText(LangText(text));
    return false;
  }
  def_ = copy_;
  return true;
}

/*
 * Edits three selection tolerances in a copy of the definition record. One table describes the
 * fields, and the constructor builds them from it in a loop; Apply uses the same table to name a
 * field whose value is out of range. A second check then looks at the tolerances together before
 * the copy replaces the caller's record.
 */
#include "PDlgEvTo.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NumEditRules.h"
#include "NumEdit.h"
#include "PUIGlob.h"

// The row order is shared with names, notes and fields_ in the constructor. Each tag is one more
// than its row's index, which Apply needs to find the field.
const std::array<TNumFieldRow, 3> TwoPhaseToleranceFields = {{
    {1, true, 0.01, 10, 2, 0.9, 10651},
    {2, true, 0.01, 10, 2, 1.1, 10652},
    {3, false, 0, 5, 0, 3, 10653},
}};

TDlg2fValintaToleranssit::TDlg2fValintaToleranssit(QWidget* owner, TDefRec& def)
    : TSelectionDialog(owner, "Dlg2fValintaToleranssit", "Toleranssit#71504", true), def_(def), copy_(def) {
  const char* names[] = {"EdNum_kP_ala", "EdNum_kP_yla", "EdNum_dMax_Lp"};
  // The engine widens the accepted window by at least 2 kW below and 3 kW
  // above the required capacity; the notes beside the factors say so.
  const char* notes[] = {"#71508", "#71510", ""};
  auto* form = new QFormLayout;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const TNumFieldRow& row = TwoPhaseToleranceFields[i];
    fields_[i] = MakeNumField(this, names[i], row);
    QHBoxLayout* line = nullptr;
    if (*notes[i]) {
      line = new QHBoxLayout;
      line->addWidget(fields_[i]);
      line->addWidget(new QLabel(notes[i], this));
    } else {
      // The sound level's excess in decibels.
      line = FieldWithUnit(fields_[i], "LdMaxLpYksikko", TUnit::Decibel);
    }
    form->addRow(new QLabel(QString("#%1").arg(row.NameText), this), line);
  }
  // The named pointers are the same widgets as those in fields_, so they can be set only after the
  // loop.
  EdNum_kP_ala = fields_[0];
  EdNum_kP_yla = fields_[1];
  EdNum_dMax_Lp = fields_[2];
  auto* body = new QVBoxLayout(this);
  body->addLayout(form);
  FinishLayout(body);

  EdNum_kP_ala->SetValue(copy_.DTeho_alas);
  EdNum_kP_yla->SetValue(copy_.DTeho_ylos);
  EdNum_dMax_Lp->SetIntValue(copy_.DMax_Lp);
}

bool TDlg2fValintaToleranssit::Apply() {
  try {
    copy_.DTeho_alas = EdNum_kP_ala->Value();
    copy_.DTeho_ylos = EdNum_kP_yla->Value();
    copy_.DMax_Lp = EdNum_dMax_Lp->IntValue();
  } catch (const EMinMaxError& e) {
    // The error carries its limits both as real and as whole numbers; FloatEdit tells which pair
    // belongs to the failing field.
    const double min = e.FloatEdit ? e.MinF : e.Min;
    const double max = e.FloatEdit ? e.MaxF : e.Max;
    if (e.Tag >= 1 && e.Tag <= static_cast<int32_t>(fields_.size())) fields_[static_cast<size_t>(e.Tag - 1)]->setFocus();
    ShowErrorText(FormatText(LangText(12005), {LangText(FieldNameText(TwoPhaseToleranceFields, e.Tag)),
                                               FloatToStrFixed(min, 2), FloatToStrFixed(max, 2)}));
    return false;
  }
  // The values are in range one by one here; this check takes the record as a whole, and zero
  // means that it is accepted.
  if (const int32_t text = ToleranceOKError(copy_)) {
    EdNum_kP_ala->setFocus();
    ShowErrorText(LangText(text));
    return false;
  }
  def_ = copy_;
  return true;
}

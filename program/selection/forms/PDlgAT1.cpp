/*
 * Asks for the three coordinates of a point and accepts them only if each is within its range and
 * the point is far enough away. The fields are filled from copy_ when the dialog is built, and
 * Apply reads them back into it. The caller's record is replaced only after both checks have
 * passed.
 */
#include "PDlgAT1.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "SelectionDialogRules.h"

TDlgAaniTarkasteluPiste::TDlgAaniTarkasteluPiste(QWidget* owner, TInputRec& input)
    : TSelectionDialog(owner, "DlgAaniTarkasteluPiste", "Tarkastelupiste#70577", false), input_(input), copy_(input) {
  EdNum_X = MakeNumField(this, "EdNum_X", SoundPointFields[0]);
  EdNum_Y = MakeNumField(this, "EdNum_Y", SoundPointFields[1]);
  EdNum_Z = MakeNumField(this, "EdNum_Z", SoundPointFields[2]);
  auto* explain = new QLabel("#71058", this);
  explain->setObjectName("LSelitys");
  explain->setWordWrap(true);
  auto* form = new QFormLayout;
  const char* names[] = {"#10551", "#10552", "#10553"};
  const char* units[] = {"LXYksikko", "LYYksikko", "LZYksikko"};
  TNumEdit* fields[] = {EdNum_X, EdNum_Y, EdNum_Z};
  for (int i = 0; i < 3; ++i)
    form->addRow(new QLabel(names[i], this), FieldWithUnit(fields[i], units[i], TUnit::Metre));
  auto* body = new QVBoxLayout(this);
  body->addWidget(explain);
  body->addLayout(form);
  FinishLayout(body);

  EdNum_X->SetValue(copy_.Lp_HavaintoPisteX);
  EdNum_Y->SetValue(copy_.Lp_HavaintoPisteY);
  EdNum_Z->SetValue(copy_.Lp_HavaintoPisteZ);
}

bool TDlgAaniTarkasteluPiste::Apply() {
  TNumEdit* fields[] = {EdNum_X, EdNum_Y, EdNum_Z};
  try {
    // Value() throws when a field is out of range. The coordinates read before it are then already
    // in copy_, but input_ is untouched.
    copy_.Lp_HavaintoPisteX = EdNum_X->Value();
    copy_.Lp_HavaintoPisteY = EdNum_Y->Value();
    copy_.Lp_HavaintoPisteZ = EdNum_Z->Value();
  } catch (const EMinMaxError& e) {
    // Tags count from 1 in the order of the array, so tag 2 puts the focus on EdNum_Y.
    if (e.Tag >= 1 && e.Tag <= 3) fields[e.Tag - 1]->setFocus();
    ShowErrorText(SoundPointRangeMessage(e));
    return false;
  }
  if (!SoundPointFarEnough(copy_.Lp_HavaintoPisteX, copy_.Lp_HavaintoPisteY, copy_.Lp_HavaintoPisteZ)) {
    ShowErrorText(SoundPointTooCloseMessage());
    EdNum_X->setFocus();
    return false;
  }
  input_ = copy_;
  return true;
}

/*
 * Asks for the name and the capacity ratio of a refrigerant that the user defines. The fields
 * start from the user-medium data of the fluid record, and OK writes both back once the ratio has
 * passed its limits. A helper runs the dialog modally and takes care of the cursor.
 */
#include "PDlgMuuR.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "NumEditRules.h"
#include "PUIGlob.h"
#include "SelectionDialogRules.h"

namespace {
const TNumFieldRow RatioField = {1, true, 0.001, 10, 3, 1, 72238};
}

TDlgKylmaAineenTehosuhde::TDlgKylmaAineenTehosuhde(QWidget* owner, TValiaineRec& fluid)
    : TSelectionDialog(owner, "DlgKylmaAineenTehosuhde", "Muu kylmäaine#72237", true), fluid_(fluid) {
  Ed_nimi = new QLineEdit(this);
  Ed_nimi->setObjectName("Ed_nimi");
  Ed_nimi->setMaxLength(31);
  EdNum_k = MakeNumField(this, "EdNum_k", RatioField);
  LTehosuhde = new QLabel("#72238", this);
  LTehosuhde->setObjectName("LTehosuhde");
  auto* form = new QFormLayout;
  form->addRow(new QLabel("#72239", this), Ed_nimi);
  form->addRow(LTehosuhde, EdNum_k);
  auto* body = new QVBoxLayout(this);
  body->addLayout(form);
  FinishLayout(body);

  Ed_nimi->setText(QString::fromStdString(fluid_.MuuAine.M_Nimi));
  EdNum_k->SetValue(fluid_.MuuAine.M_p_c);
}

bool TDlgKylmaAineenTehosuhde::Apply() {
  double ratio = 0;
  try {
    // Value() throws when the ratio is out of range. It is read before anything is stored, so a
    // refusal leaves name and ratio unchanged; the message shows the limits as 0.001 and 10.0.
    ratio = EdNum_k->Value();
  } catch (const EMinMaxError& e) {
    EdNum_k->setFocus();
    ShowErrorText(FormatText(LangText(12005), {LTehosuhde->text().toStdString(), FloatToStrFixed(e.MinF, 3),
                                               FloatToStrFixed(e.MaxF, 1)}));
    return false;
  }
  fluid_.MuuAine.M_Nimi = Ed_nimi->text().left(31).toStdString();
  fluid_.MuuAine.M_p_c = ratio;
  return true;
}

bool EditOtherRefrigerant(QWidget* owner, TValiaineRec& fluid) {
  const bool overridden = QApplication::overrideCursor() != nullptr;
  // Pushes an arrow only over an existing override cursor, so the restore below removes just this
  // one.
  if (overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  TDlgKylmaAineenTehosuhde dlg(owner, fluid);
  const int result = dlg.exec();
  if (overridden) QApplication::restoreOverrideCursor();
  return result == QDialog::Accepted;
}

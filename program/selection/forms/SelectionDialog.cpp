/*
 * Carries the common behaviour of the selection dialogs: the button row, fields made from table
 * rows, and the rule for when the window may close. The subclass builds its controls and passes
 * its layout to FinishLayout. OK goes through the subclass's Apply, and mayClose_ remembers
 * between events whether the last OK failed, which closeEvent then reads.
 */
#include "SelectionDialog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "NumEdit.h"
#include "SelectionDialogRules.h"
#include "UIForms.h"
#include "WindowKeys.h"

TSelectionDialog::TSelectionDialog(QWidget* owner, const char* name, const char* caption, bool reArm)
    : QDialog(owner), reArm_(reArm) {
  setObjectName(name);
  setWindowTitle(caption);
  setModal(true);
  OKBtn = new QPushButton("OK#71040", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Peruuta#71041", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("Ohje#71042", this);
  HelpBtn->setObjectName("HelpBtn");
  HelpBtn->hide();
  HelpBtn->setEnabled(false);
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TSelectionDialog::FinishLayout(QBoxLayout* body) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  body->addLayout(buttons);
  ButtonsLastInTabChain(this, {OKBtn, CancelBtn, HelpBtn});
  TranslateForm(this);
  KeepTitleWhole(this);
}

// The returned layout has no parent until the caller adds it to another one; the label already
// belongs to the dialog.
QHBoxLayout* TSelectionDialog::FieldWithUnit(QWidget* field, const char* unitName, TUnit unit) {
  auto* line = new QHBoxLayout;
  line->addWidget(field);
  auto* label = new QLabel(QStr(UnitSymbol(unit)), this);
  label->setObjectName(unitName);
  line->addWidget(label);
  line->addStretch();
  return line;
}

void TSelectionDialog::ShowErrorText(const std::string& text) {
  platform::ShowMessage(ApplicationTitle(), text, platform::MessageKind::Error, platform::MessageButtons::Ok);
}

void TSelectionDialog::OKBtnClick() {
  // Cleared before Apply, so that a failed or throwing Apply leaves the window refusing to close.
  mayClose_ = false;
  if (!Apply()) return;
  mayClose_ = true;
  accept();
}

void TSelectionDialog::CancelBtnClick() {
  mayClose_ = true;
  reject();
}

void TSelectionDialog::closeEvent(QCloseEvent* event) {
  if (mayClose_) {
    QDialog::closeEvent(event);
    return;
  }
  // After a failed OK the first close is ignored. With reArm_ set the second one goes through;
  // without it only Cancel or a successful OK raises the flag again.
  event->ignore();
  if (reArm_) mayClose_ = true;
}

TNumEdit* TSelectionDialog::MakeNumField(QWidget* parent, const char* name, const TNumFieldRow& row) {
  auto* field = new TNumEdit(parent);
  field->setObjectName(name);
  field->FloatEdit = row.FloatEdit;
  field->EnableLimits = true;
  field->Min = row.Min;
  field->Max = row.Max;
  field->NumDigits = row.Decimals;
  field->Tag = row.Tag;
  field->SetInitValue(row.DesignValue);
  return field;
}

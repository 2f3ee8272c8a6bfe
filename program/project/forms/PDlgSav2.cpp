/*
 * Builds and runs the save-by-name dialog on records borrowed from the calling window. A click on
 * BtnAddNew hands the typed name and the memo text to SaveCaseByName and then asks to accept. That
 * request ends in done(), where closeAllowed_ decides whether the dialog really closes: the save
 * clears the flag beforehand, Cancel and the close box set it. The flag therefore has to be set
 * before accept() or reject() is called, not after.
 */
#include "PDlgSav2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PLCGlob.h"
#include "PPrjDialogRules.h"
#include "UIForms.h"
#include "platform/Messages.h"

TDlgSaveInputData2::TDlgSaveInputData2(QWidget* owner, TInputRec& input, const TDefRec& def)
    : QDialog(owner), input_(input), def_(def) {
  setObjectName("DlgSaveInputData2");
  setWindowTitle("Tallenna#71394");
  Label1 = new QLabel("Nimi#71395", this);
  Label1->setObjectName("Label1");
  EdNimi = new QLineEdit(this);
  EdNimi->setObjectName("EdNimi");
  Label2 = new QLabel("Kuvaus#71396", this);
  Label2->setObjectName("Label2");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LNetFD = new QLabel("#71399", this);
  LNetFD->setObjectName("LNetFD");
  QPalette red = LNetFD->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LNetFD->setPalette(red);
  BtnAddNew = new QPushButton("Tallenna#71403", this);
  BtnAddNew->setObjectName("BtnAddNew");
  BtnUpdate = new QPushButton("Päivitä#71400", this);
  BtnUpdate->setObjectName("BtnUpdate");
  CancelBtn = new QPushButton("Sulje#71401", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("Help", this);
  HelpBtn->setObjectName("HelpBtn");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnAddNew);
  buttons->addWidget(BtnUpdate);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(EdNimi);
  layout->addWidget(Label2);
  layout->addWidget(Memo1);
  layout->addWidget(LNetFD);
  layout->addLayout(buttons);

  // Runs once all the widgets exist, while the captions still carry their "#" numbers, and before
  // the user's own name goes into EdNimi.
  TranslateForm(this);

  HelpBtn->hide();
  HelpBtn->setEnabled(false);
  EdNimi->setText(QStr(input_.SaveName.Str()));
  BtnUpdate->setEnabled(false);
  closeAllowed_ = true;

  connect(BtnAddNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnAddNewClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDlgSaveInputData2::BtnAddNewClick() {
  closeAllowed_ = false;
  SaveCaseByName(StdStr(EdNimi->text()), StdStr(Memo1->toPlainText()), input_, def_);
  // The button asks the dialog to close, and the close query keeps it open.
  accept();
}

void TDlgSaveInputData2::CancelBtnClick() {
  closeAllowed_ = true;
  reject();
}

// accept() and reject() both end here. The flag is read and set again at once, so a refusal holds
// for one request: after a save done(Accepted) does nothing, and the next reject() closes with
// Rejected.
void TDlgSaveInputData2::done(int result) {
  const bool allowed = closeAllowed_;
  closeAllowed_ = true;
  if (allowed) QDialog::done(result);
}

// QDialog::closeEvent calls reject() on a visible dialog and so comes back through done(); the
// flag must be set first.
void TDlgSaveInputData2::closeEvent(QCloseEvent* event) {
  closeAllowed_ = true;
  QDialog::closeEvent(event);
}

int SaveInputDataDlg(QWidget* owner, int /*caseNumber*/, TInputRec& input, const TDefRec& def) {
  std::unique_ptr<TDlgSaveInputData2> dialog;
  {
    // The inner block ends the hourglass before exec(), which blocks until the dialog closes.
    platform::WaitCursorScope wait;
    dialog = std::make_unique<TDlgSaveInputData2>(owner, input, def);
  }
  return dialog->exec();
}

/*
 * Shows a small modeless window while sheets print and remembers a press of Cancel, which the
 * print run reads through PrintCancelRequested. closeEvent and reject both refuse until CloseNow
 * sets CloseAllowed, and each showing clears that flag again.
 */
#include "PFrmTul1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "PUIGlob.h"
#include "UIForms.h"

TFormPrinting::TFormPrinting(QWidget* owner) : QDialog(owner) {
  setObjectName("FormPrinting");
  setWindowTitle("Tulostus#70728");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowStaysOnTopHint);
  setModal(false);
  LTulostan = new QLabel("Tulostan...#70729", this);
  LTulostan->setObjectName("LTulostan");
  LTulostan->setAlignment(Qt::AlignCenter);
  LTulostan->setMinimumWidth(240);
  CancelBtn = new QPushButton("Peruuta#70730", this);
  CancelBtn->setObjectName("CancelBtn");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LTulostan);
  layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  TranslateForm(this);
}

void TFormPrinting::showEvent(QShowEvent* event) {
  CloseAllowed = false;
  CancelBtn->setEnabled(true);
  // CancelBtnClick replaces this text and disables the button, so both are put back at each
  // showing, before the window is sized and centred.
  LTulostan->setText(QStr(LangText(11601)));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void TFormPrinting::CancelBtnClick() {
  CancelRequested = true;
  CancelBtn->setEnabled(false);
  LTulostan->setText(QStr(LangText(11602)));
}

void TFormPrinting::closeEvent(QCloseEvent* event) {
  if (CloseAllowed) QDialog::closeEvent(event);
  else event->ignore();
}

// Escape calls reject directly without a close event, so the test is needed here too. An allowed
// close also passes through here, as QDialog::closeEvent calls reject.
void TFormPrinting::reject() {
  if (CloseAllowed) QDialog::reject();
}

void TFormPrinting::CloseNow() {
  CloseAllowed = true;
  close();
}

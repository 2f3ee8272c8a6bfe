/*
 * Offers the supply networks as radio buttons whose group id is the network number, with 0 for the
 * default. The constructor enables the networks allowed by the mask and ticks the stored one; OK
 * turns the ticked id back into the fan record's value.
 */
#include "PDlgSV1.h"

#include <memory>

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "UIForms.h"
#include "platform/Messages.h"

TDlgSahkoverkko1::TDlgSahkoverkko1(QWidget* owner, TPuhallinRec& fan, uint8_t allowed)
    : TSelectionDialog(owner, "DlgSahkoverkko1", "Sähköverkko#72723", true), fan_(fan) {
  auto* box = new QGroupBox(this);
  box->setObjectName("GroupBoxVerkko");
  auto* boxLayout = new QVBoxLayout(box);
  group_ = new QButtonGroup(this);
  for (int32_t n = 0; n < NetworkButtonCount; ++n) {
    auto* button = new QRadioButton(n == 0 ? QString("Oletusverkko#72727") : QString(), box);
    button->setObjectName(QString("RBtn_Verkko%1").arg(n));
    group_->addButton(button, n);
    boxLayout->addWidget(button);
    NetworkButtons[static_cast<size_t>(n)] = button;
  }
  auto* body = new QVBoxLayout(this);
  body->addWidget(box);
  FinishLayout(body);
  for (int32_t n = 1; n < NetworkButtonCount; ++n) {
    NetworkButtons[static_cast<size_t>(n)]->setText(QStr(NetworkButtonCaption(n)));
  }
  for (int32_t n = 0; n < NetworkButtonCount; ++n) {
    QRadioButton* button = NetworkButtons[static_cast<size_t>(n)];
    button->setEnabled(NetworkButtonEnabled(allowed, n));
    // The stored network is ticked even if its button is disabled. A number without a button
    // leaves the whole group unticked.
    button->setChecked(n == fan_.Sahkoverkko);
  }
}

bool TDlgSahkoverkko1::Apply() {
  // checkedId() is -1 when nothing is ticked, so the old value is passed along as well.
  fan_.Sahkoverkko = NetworkAfterOK(group_->checkedId(), fan_.Sahkoverkko);
  return true;
}

void ShowNetworkDlg(QWidget* owner, TPuhallinRec& fan, uint8_t allowed) {
  std::unique_ptr<TDlgSahkoverkko1> dlg;
  {
    platform::WaitCursorScope hourglass;
    dlg = std::make_unique<TDlgSahkoverkko1>(owner, fan, allowed);
  }
  dlg->exec();
}

/*
 * Shows a circuiting walk's progress in a window that does not block. Start resets and shows it,
 * each notice writes its figures and returns the cancel flag, and Finish closes it and brings the
 * owner forward.
 */
#include "PFDCalc1_Seuranta.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "UIForms.h"

namespace {
QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel("---", parent);
  label->setObjectName(name);
  return label;
}
}  // namespace

TFormFDPutkVal_Seuranta::TFormFDPutkVal_Seuranta(QWidget* owner) : owner_(owner) {
  // No parent: the walk owns the window, which must not die with its owner.
  setObjectName("FormFDPutkVal_Seuranta");
  setWindowTitle("Putkitusvalinta#71064");
  setModal(false);
  LVaihtoehtoNum = ValueLabel(this, "LVaihtoehtoNum");
  LS = ValueLabel(this, "LS");
  LN = ValueLabel(this, "LN");
  LValittuNum = ValueLabel(this, "LValittuNum");
  CancelBtn = new QPushButton("Peruuta#71073", this);
  CancelBtn->setObjectName("CancelBtn");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Käsiteltävä vaihtoehto:#71066", this), 0, 0);
  grid->addWidget(LVaihtoehtoNum, 0, 1);
  grid->addWidget(new QLabel("Reittilukumäärä, S:#71067", this), 1, 0);
  grid->addWidget(LS, 1, 1);
  grid->addWidget(new QLabel("Reittipituus, N:#71065", this), 2, 0);
  grid->addWidget(LN, 2, 1);
  grid->addWidget(new QLabel("VALITTU:#71071", this), 3, 0);
  grid->addWidget(LValittuNum, 3, 1);
  auto* body = new QVBoxLayout(this);
  body->addLayout(grid);
  body->addWidget(CancelBtn, 0, Qt::AlignHCenter);
  // The click only notes the wish; the walk gets it as the answer to its next Alternative or
  // Selected.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { cancel_ = true; });
  TranslateForm(this);
}

// Resetting the flag and the figures here lets one window serve several walks: a cancel from an
// earlier walk would otherwise end the next at its first notice.
void TFormFDPutkVal_Seuranta::Start() {
  cancel_ = false;
  CancelBtn->setEnabled(true);
  for (QLabel* label : {LVaihtoehtoNum, LS, LN, LValittuNum}) label->setText("---");
  show();
}

bool TFormFDPutkVal_Seuranta::Alternative(int32_t n, int32_t S, int32_t N) {
  LVaihtoehtoNum->setText(QString::number(n));
  LS->setText(QString::number(S));
  LN->setText(QString::number(N));
  return cancel_;
}

bool TFormFDPutkVal_Seuranta::Selected(int32_t n) {
  LValittuNum->setText(QString::number(n));
  return cancel_;
}

void TFormFDPutkVal_Seuranta::Finish() {
  close();
  // The QPointer turns null when the owner form is destroyed, so a walk may outlast it.
  if (owner_) {
    owner_->raise();
    owner_->activateWindow();
  }
}

// The factory keeps a plain pointer, so the owner must still exist when the factory is called. The
// wait cursor covers just the building of the window.
TFDProgressFactory FDProgressWindowFactory(QWidget* owner) {
  return [owner]() -> std::unique_ptr<TFDProgress> {
    platform::WaitCursorScope wait;
    return std::make_unique<TFormFDPutkVal_Seuranta>(owner);
  };
}

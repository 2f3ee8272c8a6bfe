#include "PEvSelF2.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "UIForms.h"

TFormEvSeuranta::TFormEvSeuranta(QWidget* owner) : QDialog(owner) {
  setObjectName("FormEvSeuranta");
  setWindowTitle("Valinta käynnissä#71990");
  auto* grid = new QGridLayout(this);
  QLabel** values[] = {&LSarjaNimi, &LLohkoLkm, &LVaihtoEhtoLkm, &LLohkoNum, &LIVNum, &LValittuNum};
  const char* names[] = {"LSarjaNimi", "LLohkoLkm", "LVaihtoEhtoLkm", "LLohkoNum", "LIVNum", "LValittuNum"};
  for (int i = 0; i < 6; ++i) {
    *values[i] = new QLabel(this);
    (*values[i])->setObjectName(names[i]);
    grid->addWidget(*values[i], i, 0);
  }
  LSarjaNimi->setText("Valmistelu menossa...#71997");
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  grid->addWidget(Gauge1, 6, 0);
  CancelBtn = new QPushButton("Peruuta#12003", this);
  CancelBtn->setObjectName("CancelBtn");
  grid->addWidget(CancelBtn, 7, 0);
  connect(CancelBtn, &QPushButton::clicked, this, &TFormEvSeuranta::CancelBtnClick);
  setFixedSize(sizeHint());
  TranslateForm(this);
}

void TFormEvSeuranta::showEvent(QShowEvent* event) {
  CancelRequested = false;
  Gauge1->setValue(0);
  QDialog::showEvent(event);
}

void TFormEvSeuranta::SeriesStarted(const TSeriesNotice& n) {
  LSarjaNimi->setText(QStr(n.Code));
  LLohkoLkm->setNum(n.Blocks);
  LVaihtoEhtoLkm->setNum(n.Estimate);
  Gauge1->setRange(0, std::max(1, n.Blocks));
  Gauge1->setValue(0);
  LLohkoNum->clear();
  LIVNum->clear();
  LValittuNum->setText("0");
}

void TFormEvSeuranta::AcceptedCount(int32_t n) { LValittuNum->setNum(n); }

bool TFormEvSeuranta::BlockProgress(int32_t n) {
  LLohkoNum->setNum(n);
  Gauge1->setValue(std::min(n, Gauge1->maximum()));
  return CancelRequested;
}

bool TFormEvSeuranta::VariantProgress(int32_t n) {
  LIVNum->setNum(n);
  return CancelRequested;
}

void TFormEvSeuranta::CancelBtnClick() {
  CancelRequested = true;
  CancelBtn->setEnabled(false);
  CancelBtn->repaint();
}

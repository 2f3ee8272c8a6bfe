/*
 * Shows the user how far a two-phase selection run has come and carries a wish to cancel back to
 * it. Each new series resets the figures and the gauge; the block and variant notices then move
 * them and return the cancel flag. Pressing the button only sets that flag, so a run learns of it
 * at its next such notice.
 */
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
  // Each figure beside its caption.
  const char* captions[] = {"Sarja:#12416", "Lohkoja:#12418", "Vaihtoehtoja:#12417", "Lohko:#12419",
                            "Lamellijako:#12876", "Valittu:#12421"};
  const char* captionNames[] = {"LSarja", "LLohkoja", "LVaihtoehtoja", "LLohko", "LIV", "LValittu"};
  // The loop creates each label through the address of its member. The arrays go by index, so a
  // new row needs an entry in each, and the gauge and button move down from rows 6 and 7.
  QLabel** values[] = {&LSarjaNimi, &LLohkoLkm, &LVaihtoEhtoLkm, &LLohkoNum, &LIVNum, &LValittuNum};
  const char* names[] = {"LSarjaNimi", "LLohkoLkm", "LVaihtoEhtoLkm", "LLohkoNum", "LIVNum", "LValittuNum"};
  for (int i = 0; i < 6; ++i) {
    auto* caption = new QLabel(captions[i], this);
    caption->setObjectName(captionNames[i]);
    grid->addWidget(caption, i, 0);
    *values[i] = new QLabel(this);
    (*values[i])->setObjectName(names[i]);
    // Room for a series code and the preparing text.
    (*values[i])->setMinimumWidth(140);
    grid->addWidget(*values[i], i, 1);
  }
  LSarjaNimi->setText("Valmistelu menossa...#71997");
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  grid->addWidget(Gauge1, 6, 0, 1, 2);
  CancelBtn = new QPushButton("Peruuta#12003", this);
  CancelBtn->setObjectName("CancelBtn");
  grid->addWidget(CancelBtn, 7, 1, Qt::AlignRight);
  connect(CancelBtn, &QPushButton::clicked, this, &TFormEvSeuranta::CancelBtnClick);
  TranslateForm(this);
  // A fixed border, sized for the translated captions and the title.
  KeepTitleWhole(this);
  setFixedSize(sizeHint().expandedTo(minimumSize()));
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
  // A range of 0 to 0 would turn the gauge into Qt's busy indicator, so a series without blocks
  // gets 0 to 1.
  Gauge1->setRange(0, std::max(1, n.Blocks));
  Gauge1->setValue(0);
  LLohkoNum->clear();
  LIVNum->clear();
  LValittuNum->setText("0");
}

void TFormEvSeuranta::AcceptedCount(int32_t n) { LValittuNum->setNum(n); }

bool TFormEvSeuranta::BlockProgress(int32_t n) {
  LLohkoNum->setNum(n);
  // Qt ignores a value beyond the maximum; with 12 blocks a notice of 13 fills the gauge to 12.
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
  // Draws the disabled button at once, without waiting for the event loop.
  CancelBtn->repaint();
}

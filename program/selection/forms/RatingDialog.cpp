/*
 * Builds the common body of a modal rating dialog in stages that have to keep their order. The
 * constructor makes the fixed controls but places none of them, the subclass then adds its numeric
 * rows through AddField, and FinishLayout sets the water-spray row and the buttons beneath them.
 * Translation runs in that last step, so it also meets the labels AddField made. The calculate
 * button and F12 both end in the subclass's BtnLaskeClick, called through RunGuarded.
 */
#include "RatingDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "PLCSimF1Rules.h"
#include "UIForms.h"
#include "WindowKeys.h"

TRatingDialog::TRatingDialog(QWidget* owner, const char* name, const char* caption) : QDialog(owner) {
  setObjectName(name);
  setWindowTitle(caption);
  setModal(true);
  LLaite = new QLabel(this);
  LLaite->setObjectName("LLaite");
  grid_ = new QGridLayout;
  LVesiSuuttimet = new QLabel("Vesisuuttimet:#70668", this);
  LVesiSuuttimet->setObjectName("LVesiSuuttimet");
  VesiSuuttimet = new QCheckBox(this);
  VesiSuuttimet->setObjectName("VesiSuuttimet");
  BtnLaske = new QPushButton("&Laske#72592", this);
  BtnLaske->setObjectName("BtnLaske");
  BtnLaske->setDefault(true);
  BtnSulje = new QPushButton("&Sulje#72593", this);
  BtnSulje->setObjectName("BtnSulje");
  BtnPutkitus = new QPushButton("Putkitus#71628", this);
  BtnPutkitus->setObjectName("BtnPutkitus");
  BtnPutkitus->hide();
  BtnPutkitus->setEnabled(false);
  connect(BtnLaske, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnLaskeClick(); }); });
  connect(BtnSulje, &QPushButton::clicked, this, &QDialog::reject);
}

TNumEdit* TRatingDialog::AddField(const char* name, const TRatingField& row, const std::string& label,
                                  TUnit unit) {
  auto* field = new TNumEdit(this);
  field->setObjectName(name);
  field->FloatEdit = row.Decimals > 0;
  field->EnableLimits = true;
  field->Min = row.Min;
  field->Max = row.Max;
  field->NumDigits = row.Decimals;
  field->Tag = row.Tag;
  // An empty QGridLayout already reports one row, so the first field goes to row 1, the second to
  // row 2, and row 0 stays empty.
  const int line = grid_->rowCount();
  auto* caption = new QLabel(QString::fromStdString(label), this);
  caption->setObjectName(QString("L%1").arg(name));
  grid_->addWidget(caption, line, 0);
  grid_->addWidget(field, line, 1);
  grid_->addWidget(new QLabel(QString::fromStdString(UnitSymbol(unit)), this), line, 2);
  return field;
}

void TRatingDialog::FinishLayout() {
  auto* body = new QVBoxLayout(this);
  body->addWidget(LLaite);
  // Read after the last AddField: with three fields on rows 1 to 3 the count is 4, and the
  // water-spray row becomes row 4.
  const int line = grid_->rowCount();
  grid_->addWidget(LVesiSuuttimet, line, 0);
  grid_->addWidget(VesiSuuttimet, line, 1);
  // The grid was made without a parent; from here the dialog's layout owns it.
  body->addLayout(grid_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnPutkitus);
  buttons->addStretch();
  buttons->addWidget(BtnLaske);
  buttons->addWidget(BtnSulje);
  body->addLayout(buttons);
  // The dialog opens on its first field; the buttons come last, as they stand.
  ButtonsLastInTabChain(this, {BtnPutkitus, BtnLaske, BtnSulje});
  TranslateForm(this);
}

void TRatingDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12) {
    event->accept();
    RunGuarded([this] { BtnLaskeClick(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

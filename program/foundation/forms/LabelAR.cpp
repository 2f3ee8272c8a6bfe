/*
 * Splits a label's caption at "^" into separate labels standing side by side. LabelAR1 shortens
 * the given label, adds a raised part, and calls itself on the remainder until no "^" is left. The
 * parts remember their owner in a property, by which LabelARParts finds them again.
 */
#include "LabelAR.h"

#include <cmath>

#include <QApplication>

#include "PTypes.h"

namespace {
int g_gap = 0;
const char* const kOwnerProperty = "LabelAROwner";

QLabel* NewPart(QLabel* label, QObject* owner, const QString& text) {
  auto* part = new QLabel(text, label->parentWidget());
  part->setProperty(kOwnerProperty, QVariant::fromValue(static_cast<QObject*>(owner)));
  part->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  part->setAttribute(Qt::WA_TranslucentBackground);
  part->setAutoFillBackground(false);
  part->setEnabled(label->isEnabled());
  part->setToolTip(label->toolTip());
  part->setFont(label->font());
  return part;
}
}  // namespace

void SetLabelARGap(int gap) { g_gap = gap; }

QList<QLabel*> LabelARParts(QObject* owner) {
  QList<QLabel*> parts;
  if (!owner) return parts;
  for (QWidget* w : QApplication::allWidgets()) {
    auto* l = qobject_cast<QLabel*>(w);
    if (l && l != owner && l->property(kOwnerProperty).value<QObject*>() == owner) parts << l;
  }
  return parts;
}

namespace {
// Frees the labels owned by owner and, in turn, those they own.
void FreeParts(QObject* owner) {
  for (QLabel* part : LabelARParts(owner)) {
    // Parts owned by this part go first, while it still exists to be looked up as their owner.
    FreeParts(part);
    delete part;
  }
}
}  // namespace

void LabelAR1(QLabel* label, QObject* owner) {
  FreeParts(label);
  const QString caption = label->text();
  const qsizetype a = caption.indexOf('^');
  if (a < 0) return;
  if (a == caption.size() - 1) throw Exception("Error 1 in LabelAR1() in unit LabelAR");
  qsizetype b = caption.indexOf('^', a + 1);
  // Without a second "^" the raised part runs to the end: "m^3" has a = 1 and b = 3, giving "3"
  // and no rest.
  if (b < 0) b = caption.size();

  label->setText(caption.left(a));
  label->adjustSize();

  QLabel* raised = NewPart(label, owner, caption.mid(a + 1, b - a - 1));
  QFont small = label->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() - 2);
  } else if (small.pixelSize() > 0) {
    small.setPixelSize(small.pixelSize() - 2);
  }
  raised->setFont(small);
  raised->adjustSize();
  // nearbyint rounds halves to the even number by default, so a height of 18 gives 4.5 and a lift
  // of 4, and 22 gives 5.5 and 6.
  const int lift = static_cast<int>(std::nearbyint(0.25 * label->height()));
  raised->move(label->x() + label->width() + g_gap, label->y() - lift);
  raised->setVisible(!label->isHidden());

  if (b < caption.size() - 1) {
    QLabel* rest = NewPart(label, owner, caption.mid(b + 1));
    rest->adjustSize();
    rest->move(raised->x() + raised->width(), label->y());
    rest->setVisible(!label->isHidden());
    // The rest owns its further parts, forming a chain that FreeParts follows down.
    LabelAR1(rest, rest);
  }
}

void LabelARSelf(QLabel* label) { LabelAR1(label, label); }

void LabelAROwner(QLabel* label) { LabelAR1(label, label->parent()); }

/*
 * Keeps a strip of heading labels standing over the columns of a list while the list scrolls,
 * moves or changes size. SetColumns stores the cells to show in shown_ and fills their labels,
 * which cells_ keeps by row and column for reuse; Place then works out every position afresh. The
 * scroll bar, the event filter on the list and the strip's own resize and show events all end in
 * Place as well, so no position is carried over from one change to the next.
 */
#include "ListHeading.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "UIForms.h"

TListHeading::TListHeading(QListWidget* list, QWidget* parent) : QWidget(parent), list_(list) {
  setObjectName("ListHeading");
  setFont(list->font());
  const QFontMetricsF fm(font());
  // Each row gets the font height rounded up, and the 2 extra pixels leave one above and one
  // below. With a height of 14.2 a row takes 15 pixels, so Place puts row 1 at y = 16.
  setFixedHeight(listcol::HeadingRows * static_cast<int>(std::ceil(fm.height())) + 2);
  // The headings take the strip's width, never more.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // The viewport is watched besides the list because it can change size alone, for instance when a
  // vertical scroll bar appears.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
}

QLabel* TListHeading::Cell(int32_t row, int32_t column) {
  // Indexing the map adds a null pointer for a new key, and the reference lets the new label be
  // stored in that same slot. The strip is the label's parent and deletes it.
  QLabel*& label = cells_[{row, column}];
  if (!label) {
    label = new QLabel(this);
    label->setObjectName(QString("LOtsikko%1_%2").arg(row).arg(column));
    label->setFont(font());
    label->hide();
  }
  return label;
}

void TListHeading::SetColumns(const listcol::TListColumns& columns) {
  shown_ = listcol::HeadingCells(columns);
  // Makes the missing labels first: the lookups below and in Place index cells_ directly and would
  // otherwise get a null pointer.
  for (const listcol::THeadingCell& c : shown_) Cell(c.Row, c.Column);
  for (auto& [key, label] : cells_) {
    bool has = false;
    for (const listcol::THeadingCell& c : shown_) has = has || (c.Row == key.first && c.Column == key.second);
    if (!has) {
      label->clear();
      label->hide();
    }
  }
  for (const listcol::THeadingCell& c : shown_) {
    QLabel* label = cells_[{c.Row, c.Column}];
    label->setText(QStr(c.Text));
    label->setAlignment((c.Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
  Place();
}

int TListHeading::TextOrigin() const {
  // A list item's text starts a focus-frame margin and one pixel inside the
  // item, which starts at the viewport's left edge less the scrolling.
  const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
  // Both corners are taken in window coordinates since neither widget need contain the other; the
  // list must therefore be in the same window as the strip. With the viewport at x = 12, the strip
  // at 10, a margin of 3 and a scroll of 20, the origin is 2 + 3 - 20 = -15, to the left of the
  // strip.
  const QPoint viewport = list_->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
  return viewport.x() + margin - list_->horizontalScrollBar()->value();
}

void TListHeading::Place() {
  // The font's characters are as wide as each other but not a whole number
  // of pixels: a column starts where the list draws its first character.
  const QFontMetricsF fm(font());
  const qreal charWidth = fm.horizontalAdvance(QLatin1Char('0'));
  const int origin = TextOrigin(), height = static_cast<int>(std::ceil(fm.height()));
  for (const listcol::THeadingCell& c : shown_) {
    QLabel* label = cells_[{c.Row, c.Column}];
    // Rounding outwards keeps the whole column inside the label. With origin 4, characters of 7.2
    // pixels, Start 3 and Width 10, left is 4 + 21 = 25 and right is 4 + 94 = 98.
    const int left = origin + static_cast<int>(std::floor(c.Start * charWidth));
    const int right = origin + static_cast<int>(std::ceil((c.Start + c.Width) * charWidth));
    label->setGeometry(left, 1 + c.Row * height, right - left, height);
    label->show();
  }
}

bool TListHeading::eventFilter(QObject* watched, QEvent* event) {
  // The filter only observes: the event still goes to the base class, whose answer is returned.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) Place();
  return QWidget::eventFilter(watched, event);
}

void TListHeading::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void TListHeading::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Place();
}

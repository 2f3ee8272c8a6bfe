#pragma once
// The headings over a selection window's list of alternatives: one label
// per heading line of every column (ListColumns.h), placed in characters of
// the list's fixed-pitch font from the point where the list draws its text
// and moved with the list's horizontal scroll bar, so that each heading
// stands over its column whatever its language or the price column. The
// strip takes the width its layout gives it and never widens the window.
#include <QWidget>
#include <map>
#include <utility>

#include "ListColumns.h"

class QLabel;
class QListWidget;

class TListHeading : public QWidget {
  Q_OBJECT
 public:
  // list: the list the headings stand over (borrowed); the strip uses its
  // font.
  TListHeading(QListWidget* list, QWidget* parent);

  // The label of heading line `row` (0 top, 1 name, 2 unit) of a column,
  // made on first use.
  QLabel* Cell(int32_t row, int32_t column);
  // Shows the columns' heading lines; a label whose line the columns do not
  // have is emptied and hidden.
  void SetColumns(const listcol::TListColumns& columns);
  // Where the list draws the first character of its lines, in the strip's
  // coordinates, the scrolling included.
  int TextOrigin() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Place();

  QListWidget* list_;
  std::map<std::pair<int32_t, int32_t>, QLabel*> cells_;
  std::vector<listcol::THeadingCell> shown_;
};

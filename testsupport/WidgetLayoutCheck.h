#pragma once
// A window read as a user reads it: every caption must fit its widget and
// no two visible widgets side by side may cover each other. LayoutFaults
// walks a shown window and names each fault it finds; SaveScreenshot keeps
// a picture of the window in screenshots/<folder>/ of the build folder (the
// tests run there) for a reviewer to look at.
//
// What counts as a caption that does not fit:
// - a label's text (each line of it) wider than the label's contents, or a
//   word-wrapped label whose wrapped text is taller than the label;
// - a push button's, check box's or radio button's text wider than the
//   place the style gives the text inside the button;
// - a group box's title wider than the box less its frame;
// - a top-level window's title wider than the window less the room a title
//   bar keeps for its icon and buttons.
// Two widgets overlap when they have the same parent, both are visible and
// their rectangles share more than a pixel's width each way. A size grip
// lies in its window's corner over whatever is there, as every resizable
// dialog has it, and is no overlap. A widget the window puts on top of
// others on purpose (a picture over a panel, say) is named in `ignore` by
// its object name.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace kdtest {

// How a widget is named in a fault: its class, object name and text.
inline std::string DescribeWidget(const QWidget* w) {
  std::string name = w->metaObject()->className();
  if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  if (!text.isEmpty()) name += " \"" + text.toStdString() + "\"";
  return name;
}

// The text as it is drawn: without the "&" that marks a mnemonic ("&&"
// draws one "&").
inline QString DrawnText(QString text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

inline int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The faults of one widget's own caption, or nothing.
inline std::string CaptionFault(const QWidget* w) {
  const QFontMetrics fm(w->font());
  auto fault = [&](int need, int have) {
    return DescribeWidget(w) + ": the text needs " + std::to_string(need) + " px, the widget gives " +
           std::to_string(have) + " px";
  };
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
    const QRect contents = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (l->wordWrap()) {
      const int need = l->heightForWidth(l->width());
      return need > l->height() + 1 ? DescribeWidget(w) + ": the wrapped text needs " + std::to_string(need) +
                                          " px high, the label gives " + std::to_string(l->height()) + " px"
                                    : std::string();
    }
    int need;
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      need = static_cast<int>(doc.idealWidth() + 0.999);
    } else {
      need = WidestLine(fm, l->textFormat() == Qt::PlainText || !l->buddy() ? l->text() : DrawnText(l->text()));
    }
    const int have = contents.width() - (l->indent() > 0 ? l->indent() : 0);
    return need > have ? fault(need, have) : std::string();
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return {};
    const int need = WidestLine(fm, DrawnText(b->text()));
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    int have;
    if (qobject_cast<const QCheckBox*>(b)) {
      have = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
    } else if (qobject_cast<const QRadioButton*>(b)) {
      have = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).width();
    } else if (qobject_cast<const QPushButton*>(b)) {
      have = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
      if (!b->icon().isNull()) have -= b->iconSize().width() + 4;
    } else {
      return {};
    }
    return need > have ? fault(need, have) : std::string();
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    const int need = fm.horizontalAdvance(DrawnText(g->title()));
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (g->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    // The title is drawn from the label's left edge; the box's frame ends
    // a few pixels inside the widget on the right.
    const int have = g->width() - label.left() - 4;
    return need > have ? fault(need, have) : std::string();
  }
  return {};
}

// Every caption that does not fit and every pair of visible sibling widgets
// that cover each other in the window, each as one line.
inline std::vector<std::string> LayoutFaults(const QWidget* window, const std::set<std::string>& ignore = {}) {
  std::vector<std::string> faults;
  if (window->isWindow() && !window->windowTitle().isEmpty()) {
    // A title bar keeps about 130 px for the window's icon and its three
    // buttons at the usual desktop sizes.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    const int need = fm.horizontalAdvance(window->windowTitle()), have = window->width() - 130;
    if (need > have)
      faults.push_back(DescribeWidget(window) + ": the title \"" + window->windowTitle().toStdString() + "\" needs " +
                       std::to_string(need) + " px, the title bar gives " + std::to_string(have) + " px");
  }
  std::vector<const QWidget*> todo{window};
  while (!todo.empty()) {
    const QWidget* parent = todo.back();
    todo.pop_back();
    std::vector<const QWidget*> shown;
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<const QWidget*>(child);
      if (!w || w->isWindow() || !w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
      if (ignore.count(w->objectName().toStdString())) continue;
      shown.push_back(w);
      todo.push_back(w);
      if (std::string fault = CaptionFault(w); !fault.empty()) faults.push_back(fault);
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (qobject_cast<const QSizeGrip*>(shown[i]) || qobject_cast<const QSizeGrip*>(shown[j])) continue;
        const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
        if (both.width() > 1 && both.height() > 1)
          faults.push_back(DescribeWidget(shown[i]) + " and " + DescribeWidget(shown[j]) + " overlap by " +
                           std::to_string(both.width()) + " x " + std::to_string(both.height()) + " px");
      }
  }
  return faults;
}

// Waits until a window just shown stands as the user sees it: exposed, its
// layouts done and its size no longer changing (the window system hands a
// new window its size a little later, by events of its own). Gives up
// after two seconds, leaving the window to be read as it stands.
inline void SettleWindow(QWidget* window) {
  QElapsedTimer clock;
  clock.start();
  if (window->isWindow()) (void)QTest::qWaitForWindowExposed(window, 2000);
  QSize before;
  int steady = 0;
  while (steady < 3 && clock.elapsed() < 2000) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout()) window->layout()->activate();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    const QSize now = window->size();
    const bool laidOut = !window->layout() || (now.width() >= window->minimumSizeHint().width() &&
                                               now.height() >= window->minimumSizeHint().height());
    steady = now == before && laidOut ? steady + 1 : 0;
    before = now;
    if (steady < 3) QTest::qWait(5);
  }
}

// Keeps the window's picture as screenshots/<folder>/<name>.png; false when
// it cannot be written.
inline bool SaveScreenshot(QWidget* window, const std::string& folder, const std::string& name) {
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  const QString dir = QString::fromStdString("screenshots/" + folder);
  return !image.isNull() && QDir().mkpath(dir) && image.save(dir + "/" + QString::fromStdString(name) + ".png", "PNG");
}

}  // namespace kdtest

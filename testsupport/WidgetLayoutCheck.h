#pragma once
// A window read as a user reads it: every caption must fit its widget and
// no two visible widgets side by side may cover each other. LayoutFaults
// walks a shown window and names each fault it finds; SaveScreenshot keeps
// a picture of the window in screenshots/<folder>/ of the build folder (the
// tests run there), where each window can be seen as it was drawn.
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
//
// AcceleratorFaults names every key two commands of one window share: the
// letters after "&" that Alt takes in the window (its menu bar's titles,
// its visible buttons, tabs and labels with a buddy) and the letters each
// of its menus takes while it is open. ScreenFaults names a window whose
// frame does not lie wholly on the screen that shows another window (the
// main window).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <map>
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

// The key a caption's "&" gives it, upper case, or 0 when it has none.
inline char32_t MnemonicKey(const QString& caption) {
  const QKeySequence key = QKeySequence::mnemonic(caption);
  if (key.isEmpty()) return 0;
  return static_cast<char32_t>(QChar::toUpper(static_cast<char32_t>(key[0].key())));
}

// Adds to `faults` one line for each key that more than one of `captions`
// takes; `scope` names where they compete.
inline void SharedKeyFaults(const std::string& scope, const std::vector<std::pair<std::string, QString>>& captions,
                            std::vector<std::string>& faults) {
  std::map<char32_t, std::vector<std::string>> byKey;
  for (const auto& [who, caption] : captions)
    if (const char32_t key = MnemonicKey(caption)) byKey[key].push_back(who);
  for (const auto& [key, holders] : byKey) {
    if (holders.size() < 2) continue;
    std::string line = scope + ": the key " + QString::fromUcs4(&key, 1).toStdString() + " is taken by";
    for (size_t i = 0; i < holders.size(); ++i) line += (i ? " and " : " ") + holders[i];
    faults.push_back(line);
  }
}

inline std::string DescribeAction(const QAction* a) {
  std::string name = "menu entry";
  if (!a->objectName().isEmpty()) name += " " + a->objectName().toStdString();
  return name + " \"" + a->text().toStdString() + "\"";
}

// Every key that two commands of the window share: in the window itself
// (what Alt and a letter reach: the menu bar's titles, the visible buttons,
// check boxes and radio buttons, tabs and labels that give their buddy the
// focus) and inside each of its menus (every entry of the menu, also those
// the window shows only in some of its states). A menu entry and a button
// may share a letter: the menu's letters count only while it is open.
inline std::vector<std::string> AcceleratorFaults(const QWidget* window) {
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, QString>> direct;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
      direct.push_back({DescribeWidget(w), b->text()});
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->buddy() && l->textFormat() != Qt::RichText) direct.push_back({DescribeWidget(w), l->text()});
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      if (g->isCheckable()) direct.push_back({DescribeWidget(w), g->title()});
    } else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) direct.push_back({"tab \"" + tabs->tabText(i).toStdString() + "\"", tabs->tabText(i)});
    } else if (auto* bar = qobject_cast<const QMenuBar*>(w)) {
      for (const QAction* a : bar->actions())
        if (a->isVisible() && !a->isSeparator()) direct.push_back({DescribeAction(a), a->text()});
    }
  }
  const std::string name = window->objectName().isEmpty() ? window->metaObject()->className()
                                                          : window->objectName().toStdString();
  SharedKeyFaults(name, direct, faults);
  for (const QMenu* menu : window->findChildren<QMenu*>()) {
    // A menu of this window: a menu of its menu bar, its own popup or a
    // submenu of one (not a menu of a window it owns).
    const QWidget* holder = menu->parentWidget();
    while (qobject_cast<const QMenu*>(holder)) holder = holder->parentWidget();
    if (!holder || holder->window() != window) continue;
    std::vector<std::pair<std::string, QString>> entries;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) entries.push_back({DescribeAction(a), a->text()});
    const std::string title = menu->title().isEmpty() ? menu->objectName().toStdString() : menu->title().toStdString();
    SharedKeyFaults(name + ", menu \"" + title + "\"", entries, faults);
  }
  return faults;
}

// The window's frame against the available area (the screen less its
// panels) of the screen that shows `main`: a line when any part of the
// frame lies outside it.
inline std::vector<std::string> ScreenFaults(const QWidget* window, const QWidget* main) {
  const QScreen* screen = main ? main->screen() : window->screen();
  if (!screen) return {"no screen shows the main window"};
  const QRect area = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  auto text = [](const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", " +
           std::to_string(r.y()) + ")";
  };
  if (area.contains(frame)) return {};
  const std::string name = window->objectName().isEmpty() ? window->metaObject()->className()
                                                          : window->objectName().toStdString();
  return {name + ": its frame " + text(frame) + " does not lie on the screen's available area " + text(area)};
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

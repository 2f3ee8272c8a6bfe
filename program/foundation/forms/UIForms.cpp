#include "UIForms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QClipboard>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpacerItem>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include "PTypes.h"
#include "PUIGlob.h"
#include "ShowErrForms.h"

namespace {

template <typename Get, typename Set>
void TranslateProperty(Get get, Set set) {
  const QString design = get();
  if (!design.contains('#')) return;
  const QString translated = QStr(TranslateText(StdStr(design)));
  if (translated != design) set(translated);
}

void TranslateToolTip(QWidget* w) {
  TranslateProperty([w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); });
}

void TranslateObject(QObject* object) {
  if (auto* label = qobject_cast<QLabel*>(object)) {
    TranslateProperty([label] { return label->text(); }, [label](const QString& t) { label->setText(t); });
    TranslateToolTip(label);
  } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    TranslateProperty([button] { return button->text(); }, [button](const QString& t) { button->setText(t); });
    TranslateToolTip(button);
  } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
    TranslateProperty([group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); });
    TranslateToolTip(group);
  } else if (auto* action = qobject_cast<QAction*>(object)) {
    TranslateProperty([action] { return action->text(); }, [action](const QString& t) { action->setText(t); });
    TranslateProperty([action] { return action->toolTip(); },
                      [action](const QString& t) { action->setToolTip(t); });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
    for (int i = 0; i < tabs->count(); ++i) {
      TranslateProperty([tabs, i] { return tabs->tabText(i); },
                        [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    }
  } else if (qobject_cast<QComboBox*>(object) || qobject_cast<QAbstractItemView*>(object) ||
             qobject_cast<QLineEdit*>(object)) {
    TranslateToolTip(static_cast<QWidget*>(object));
  }
}

}  // namespace

void TranslateForm(QWidget* form) {
  if (!form) return;
  for (QObject* child : form->findChildren<QObject*>()) TranslateObject(child);
  TranslateProperty([form] { return form->windowTitle(); }, [form](const QString& t) { form->setWindowTitle(t); });
}

TDefaultCursorScope::TDefaultCursorScope() {
  if (qApp) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

TDefaultCursorScope::~TDefaultCursorScope() {
  if (qApp) QApplication::restoreOverrideCursor();
}

void PlaceOnOwnersScreen(QWidget* window, const QWidget* below) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = owner && owner->screen() ? owner->screen() : window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The window's own frame once the window system has framed it (a window
  // is already visible when its first show event comes, but not framed);
  // until then its owner's.
  const bool framed = window->frameGeometry() != window->geometry();
  QMargins frame;
  if (framed || !owner) {
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  } else {
    const QRect outer = owner->frameGeometry(), inner = owner->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  const QSize room = area.size().shrunkBy(frame);
  if (window->width() > room.width() || window->height() > room.height())
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
  QRect placed(QPoint(), window->size().grownBy(frame));
  placed.moveCenter(owner ? owner->frameGeometry().center() : area.center());
  // The control's edge from where its window stands as the window system
  // last told it.
  if (below)
    placed.moveTop(below->window()->geometry().top() + below->mapTo(below->window(), QPoint(0, below->height())).y() + 6);
  if (placed.right() > area.right()) placed.moveRight(area.right());
  if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
  if (placed.left() < area.left()) placed.moveLeft(area.left());
  if (placed.top() < area.top()) placed.moveTop(area.top());
  // A window's position is that of its frame once the window system knows
  // the frame. A window already made but not yet framed (as it is when it
  // is first shown) is moved by its client area: it goes the frame's
  // margins further in, so that the frame it gets stands where placed.
  if (window->testAttribute(Qt::WA_WState_Created) && !framed)
    window->move(placed.topLeft() + QPoint(frame.left(), frame.top()));
  else
    window->move(placed.topLeft());
}

namespace {
// Runs its work once when its window is exposed, or at the latest when its
// patience runs out; it is a child of the window and goes with it.
class TOnScreenWait : public QObject {
 public:
  TOnScreenWait(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    window->windowHandle()->installEventFilter(this);
    QTimer::singleShot(3000, this, [this] { Run(); });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
      QTimer::singleShot(0, this, [this] { Run(); });
    return false;
  }

 private:
  void Run() {
    if (!then_) return;
    const std::function<void()> then = std::move(then_);
    then_ = nullptr;
    deleteLater();
    then();
  }
  std::function<void()> then_;
};
}  // namespace

void WhenOnScreen(QWidget* window, std::function<void()> then) {
  // Not for a window closed or hidden meanwhile.
  auto shown = [window, then = std::move(then)] {
    if (window->isVisible()) then();
  };
  QWindow* handle = window->windowHandle();
  if (!handle || handle->isExposed()) {
    QTimer::singleShot(0, window, std::move(shown));
    return;
  }
  new TOnScreenWait(window, std::move(shown));
}

void KeepButtonRoom(QPushButton* button) {
  const QFontMetrics metrics(button->font());
  QString text = button->text();
  text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  button->setMinimumWidth(metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(QLatin1Char('M')) + 8);
}

void KeepTitleWhole(QWidget* window) {
  // The title bar keeps about 130 px for the window's icon and its three
  // buttons at the usual desktop sizes.
  const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
  const int need = fm.horizontalAdvance(window->windowTitle()) + 140;
  // A minimum width set on the window would stand for good over its
  // layout's, which follows the content as captions change or controls
  // hide: the title's width goes into the layout as an empty item, which
  // the layout keeps no spacing for.
  QLayout* layout = window->layout();
  auto* box = qobject_cast<QBoxLayout*>(layout);
  auto* grid = qobject_cast<QGridLayout*>(layout);
  const bool vertical =
      box != nullptr && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
  if (!vertical && grid == nullptr) {
    if (window->minimumWidth() < need) window->setMinimumWidth(need);
    return;
  }
  const QMargins margins = layout->contentsMargins();
  auto* title = new QSpacerItem(need - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (vertical) {
    box->addSpacerItem(title);
  } else {
    grid->addItem(title, grid->rowCount(), 0, 1, grid->columnCount());
  }
}

const std::string& ApplicationTitle() {
  static const std::string title = "Kaldora";
  return title;
}

namespace {

// The text of a message box with a break chance (a zero-width space) in
// every run of kLongestUnbroken characters without one: a box wraps its
// text only where a line may break (at blanks, after a hyphen or a path
// separator), so a long folder or file name would otherwise run off its
// edge. Texts without such runs are shown as they stand.
constexpr int kLongestUnbroken = 40;
constexpr QChar kBreakChance(0x200B);

QString WrappableText(const std::string& text) {
  const QString in = QStr(text);
  QString out;
  out.reserve(in.size() + in.size() / kLongestUnbroken + 8);
  int run = 0;  // characters since the last break chance
  for (const QChar c : in) {
    out += c;
    if (c.isSpace() || c == QChar('-') || c == QChar('/') || c == QChar('\\')) {
      run = 0;
    } else if (++run >= kLongestUnbroken) {
      out += kBreakChance;
      run = 0;
    }
  }
  return out;
}

// A message box whose copies hold the text without the break chances, so
// a name copied out of it is the name: Ctrl+C on the box copies its whole
// text, and a part selected in it and copied is cleaned on the clipboard.
class TMessageBox : public QMessageBox {
 public:
  TMessageBox() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [clipboard] {
      QString copied = clipboard->text();
      if (copied.contains(kBreakChance)) clipboard->setText(copied.remove(kBreakChance));
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->matches(QKeySequence::Copy)) {
      QMessageBox::keyPressEvent(event);
      return;
    }
    QString whole = text();
    QGuiApplication::clipboard()->setText(whole.remove(kBreakChance));
    event->accept();
  }
};

}  // namespace

void InstallQtMessageSink() {
  platform::SetMessageSink([](const platform::Message& m) {
    TMessageBox box;
    box.setWindowTitle(QStr(m.caption.empty() ? ApplicationTitle() : m.caption));
    box.setText(WrappableText(m.text));
    switch (m.kind) {
      case platform::MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case platform::MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
      case platform::MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
      case platform::MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (m.buttons) {
      case platform::MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
      case platform::MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
      case platform::MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
      case QMessageBox::Yes:
        return platform::MessageResult::Yes;
      case QMessageBox::No:
        return platform::MessageResult::No;
      case QMessageBox::Cancel:
        return platform::MessageResult::Cancel;
      default:
        return m.buttons == platform::MessageButtons::YesNo ? platform::MessageResult::No
                                                            : platform::MessageResult::Ok;
    }
  });
}

void InstallQtWaitCursor() {
  platform::SetWaitCursorHook([](bool busy) {
    if (!qApp) return;
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  });
}

void EnablePanel(QWidget* panel, bool enabled) {
  if (!panel) return;
  for (QWidget* control : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    control->setEnabled(enabled);
    control->update();
  }
  panel->update();
}

void EnableMainMenu(QMenuBar* menu, bool enabled) {
  if (!menu) return;
  for (QAction* item : menu->actions()) item->setEnabled(enabled);
}

namespace {
bool g_handlerInstalled = false;
}  // namespace

void InstallApplicationExceptionHandler() { g_handlerInstalled = true; }

bool ApplicationExceptionHandlerInstalled() { return g_handlerInstalled; }

void ShowStandardException(const std::exception& error) {
  platform::ShowMessage(ApplicationTitle(), error.what(), platform::MessageKind::Error,
                        platform::MessageButtons::Ok);
}

void HandleApplicationException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EKDGeneralError& e) {
    ShowGeneralError(e, platform::MessageKind::Error, platform::MessageButtons::Ok, 0);
  } catch (const EKDSilentError&) {
    // Its error has been shown already.
  } catch (const std::exception& e) {
    ShowStandardException(e);
  } catch (...) {
    platform::ShowMessage(ApplicationTitle(), "Unknown exception", platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
  }
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
}

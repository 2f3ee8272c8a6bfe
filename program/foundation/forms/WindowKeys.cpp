/*
 * Two mechanisms work together here: an application-wide proxy style that draws the focus mark,
 * and an event filter for a window that handles its keys and remembers its focus. Installing the
 * filter also puts the style in place. The filter is a child of its window, so it lives as long as
 * the window and is found again by its object name instead of through a registry. Focus changes
 * feed its memory, which is read when the window is activated and when the last focus is asked
 * for. The Tab order functions stand alone and work directly on Qt's focus chain.
 */
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>

namespace {

class TFocusMarkStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // The mark replaces the base style's focus rectangle here, while the two overrides below draw
    // it over what the base style has painted.
    if (element == PE_FrameFocusRect) {
      Mark(option->rect, option->palette, painter);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    // The base style marks a focused push button only by its frame's colour.
    if (element == CE_PushButton && (option->state & State_HasFocus))
      Mark(option->rect.adjusted(2, 2, -2, -2), option->palette, painter);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Nor a combo box or a tool button any better.
    if ((control == CC_ComboBox || control == CC_ToolButton) && (option->state & State_HasFocus))
      Mark(option->rect.adjusted(1, 1, -1, -1), option->palette, painter);
  }

 private:
  static void Mark(const QRect& rect, const QPalette& palette, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The colour comes from the Active group, so the mark looks the same when the option's palette
    // is set to another group.
    painter->setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // A 2-pixel pen centred on the rectangle one pixel inside lies wholly
    // within it.
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
  }
};

// Whether Return presses the widget: a push or tool button, not a check box
// or radio button (Space toggles those).
QAbstractButton* PressableButton(QWidget* w) {
  // A null widget is allowed: qobject_cast gives null for it, so the caller need not check the
  // focus first.
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) return nullptr;
  return b;
}

// The popup of the control, opened as the Menu key opens it: at its
// current line in a list, else in its middle.
void OpenPopupOf(QWidget* control) {
  QPoint pos = control->rect().center();
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    // visualRect answers in viewport coordinates, hence the mapping to the view; without a current
    // line the rectangle is invalid and the middle stays.
    const QRect line = view->visualRect(view->currentIndex());
    if (line.isValid()) pos = view->viewport()->mapTo(view, line.center());
  }
  QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, control->mapToGlobal(pos));
  QApplication::sendEvent(control, &event);
}

class TWindowKeysFilter : public QObject {
 public:
  TWindowKeysFilter(QWidget* window, TWindowKeys keys) : QObject(window), window_(window), keys_(keys) {
    setObjectName("WindowKeys");
    // The menu bar belongs to the window and has to be excluded by type. A null `now`, when no
    // control has the focus, leaves the memory as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && now != window_ && now->window() == window_ && !qobject_cast<QMenuBar*>(now) &&
          !qobject_cast<QMenu*>(now))
        last_ = now;
    });
  }

  QWidget* Last() const { return last_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
      window_->setAttribute(Qt::WA_KeyboardFocusChange);
    if (event->type() == QEvent::WindowActivate) {
      // After the window system's and Qt's own handling of the activation.
      QTimer::singleShot(0, this, [this] { GiveFocusBack(); });
      return false;
    }
    // Qt offers a key press to the parents when the focused control ignores it, so the window sees
    // here what its controls have left over.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier; without the mask it would fail the
    // NoModifier test below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window_) focus = nullptr;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
      if (QAbstractButton* b = PressableButton(focus); b && b->isEnabled()) {
        b->click();
        return true;
      }
    } else if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier && keys_.EscapeCloses) {
      // The key counts as handled even if the window's close event refuses the closing.
      window_->close();
      return true;
    } else if (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier && focus) {
      OpenPopupOf(focus);
      return true;
    }
    return false;
  }

 private:
  void GiveFocusBack() {
    // This runs from a zero timer, so by now another window may be active or a control may have
    // taken the focus; both cases are left alone.
    if (!window_->isActiveWindow()) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != window_ && focus->window() == window_) return;
    if (last_ && last_->isVisible() && last_->isEnabled()) last_->setFocus(Qt::ActiveWindowFocusReason);
  }

  QWidget* window_;
  TWindowKeys keys_;
  // Becomes null by itself when the control is deleted, so a control removed while the window
  // lives is simply forgotten.
  QPointer<QWidget> last_;
};

TWindowKeysFilter* FilterOf(const QWidget* window) {
  // The filter class has no Q_OBJECT, so the name alone identifies it: no other direct child of a
  // window may be called "WindowKeys".
  return window ? window->findChild<TWindowKeysFilter*>("WindowKeys", Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void InstallFocusMarkStyle() {
  if (dynamic_cast<TFocusMarkStyle*>(QApplication::style())) return;
  // The base is created anew from the current style's name because setStyle deletes the style it
  // replaces.
  QApplication::setStyle(new TFocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

void InstallWindowKeys(QWidget* window, TWindowKeys keys) {
  InstallFocusMarkStyle();
  // A second call for the same window keeps the first filter, and the keys passed with it are
  // ignored.
  if (FilterOf(window)) return;
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  window->installEventFilter(new TWindowKeysFilter(window, keys));
}

QWidget* LastFocusOf(const QWidget* window) {
  if (TWindowKeysFilter* filter = FilterOf(window); filter && filter->Last()) return filter->Last();
  return window ? window->focusWidget() : nullptr;
}

void ButtonsLastInTabChain(QWidget* window, std::initializer_list<QWidget*> buttons) {
  QWidget* first = nullptr;
  QWidget* last = nullptr;
  // The focus chain is a ring that leads back to the window. With the chain OK, Name, Size and the
  // buttons OK, Cancel, `first` becomes Name and `last` Size, and the order ends Size, OK, Cancel.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || std::find(buttons.begin(), buttons.end(), w) != buttons.end()) continue;
    // isHidden rather than isVisible, since before the window is shown no control in it is visible
    // yet.
    if (!first && !w->isHidden() && w->isEnabled()) first = w;
    last = w;
  }
  if (!last) return;
  // Given the focus now, it has it when the window opens (a dialog
  // otherwise gives it to its default button).
  if (first) first->setFocus();
  for (QWidget* b : buttons) {
    if (!b) continue;
    QWidget::setTabOrder(last, b);
    last = b;
  }
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* before = nullptr;
  for (QWidget* w : widgets) {
    // A null entry leaves `before` alone, so A, null, B still links A to B.
    if (!w) continue;
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}

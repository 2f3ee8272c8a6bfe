/*
 * Gives the text library callbacks that work on real Qt widgets. MakeTable collects the functions
 * of the unnamed namespace into one GlossaUi table, and InstallGlossaQtUi hands its address to the
 * library. Calls then arrive with a void* handle, which is turned back into a QWidget* and sorted
 * by its real class, so a null or unsuitable widget mostly ends in a neutral answer. Command and
 * control IDs travel as dynamic properties, written by SetGlossaItemId and SetGlossaControlId and
 * read back by the menu and dialog lookups. RunDialog builds a TGlossaDialog from a template and
 * drives its procedure until EndDialog records a result.
 */
#include "GlossaQtUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The text limit of a multi-line edit, which Qt does not keep itself.
constexpr char kTextLimitProperty[] = "glossaTextLimit";
// Qt's own maximum length of a line edit; a limit of 0 or less means it.
constexpr int kDefaultTextLimit = 32767;

// The cast is only right for a pointer that became void* as a QWidget*, which is what GlossaHandle
// ensures. QWidget has more than one base class, so a pointer converted from another base could
// have a different address.
QWidget* Widget(void* handle) { return static_cast<QWidget*>(handle); }
// A null text reads as an empty one, so the setters below need no check of their own.
QString FromUtf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

// ---- Menus ----

QAction* MenuAction(void* menu, int32_t position) {
  // A null menu and a position outside 0 to size - 1 both give null, and the menu functions below
  // rely on that as their only range check.
  QWidget* widget = Widget(menu);
  if (!widget || position < 0) return nullptr;
  const QList<QAction*> actions = widget->actions();
  return position < actions.size() ? actions[position] : nullptr;
}

// A number held by a property or an action's data; 0 when it holds none or
// one that is no positive 32-bit command ID.
int32_t CommandIdOf(const QVariant& value) {
  // The type is checked before converting because QVariant would also turn a string such as "12"
  // into a number, and text kept as an action's data is not a command ID.
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
      bool ok = false;
      const qlonglong id = value.toLongLong(&ok);
      // The range is tested in 64 bits before narrowing: 2147483647 passes, while 2147483648, 0
      // and -1 all give 0 instead of a wrapped ID.
      return ok && id > 0 && id <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(id) : 0;
    }
    default:
      return 0;
  }
}

int32_t MenuItemCount(void* menu) {
  QWidget* widget = Widget(menu);
  return widget ? static_cast<int32_t>(widget->actions().size()) : 0;
}

int32_t MenuItemId(void* menu, int32_t position) {
  QAction* action = MenuAction(menu, position);
  // A position without an action is reported like a separator, so it never yields a command ID.
  // The submenu test comes before the ID, so a popup is a popup even when its action carries one.
  if (!action || action->isSeparator()) return GLOSSA_MENU_SEPARATOR;
  if (action->menu()) return GLOSSA_MENU_POPUP;
  // A property that is set decides alone. If its value is no usable ID the result is 0, and the
  // action's data is not tried.
  const QVariant own = action->property(kGlossaItemIdProperty);
  return own.isValid() ? CommandIdOf(own) : CommandIdOf(action->data());
}

void* MenuSubMenu(void* menu, int32_t position) {
  QAction* action = MenuAction(menu, position);
  // The QMenu* passes through GlossaHandle so that it becomes void* from a QWidget*, as Widget
  // expects; an action without a submenu gives null.
  return action ? GlossaHandle(action->menu()) : nullptr;
}

uint32_t MenuItemState(void* menu, int32_t position) {
  QAction* action = MenuAction(menu, position);
  if (!action) return 0;
  uint32_t state = 0;
  // Qt has one disabled state, so both flags are reported for it, and MenuSetItem disables the
  // action when either one is given.
  if (!action->isEnabled()) state |= GLOSSA_MENU_GRAYED | GLOSSA_MENU_DISABLED;
  if (action->isCheckable() && action->isChecked()) state |= GLOSSA_MENU_CHECKED;
  return state;
}

void MenuSetItem(void* menu, int32_t position, const char* text, uint32_t state) {
  QAction* action = MenuAction(menu, position);
  if (!action) return;
  action->setText(FromUtf8(text));
  action->setEnabled((state & (GLOSSA_MENU_GRAYED | GLOSSA_MENU_DISABLED)) == 0);
  // Only a checked state makes an action checkable. Clearing touches just those that already are,
  // so an ordinary command does not turn into a check item.
  if (state & GLOSSA_MENU_CHECKED) {
    action->setCheckable(true);
    action->setChecked(true);
  } else if (action->isCheckable()) {
    action->setChecked(false);
  }
}

// ---- Windows and controls ----

void* DialogItem(void* dialog, int32_t controlId) {
  QWidget* widget = Widget(dialog);
  if (!widget) return nullptr;
  // The search goes through all levels of children, so controls inside group boxes or panels are
  // found too. With duplicate IDs the first match is returned.
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    bool ok = false;
    // A widget without the property leaves ok false. Without that test its value of 0 would make
    // unmarked widgets match control ID 0.
    const qlonglong id = child->property(kGlossaControlIdProperty).toLongLong(&ok);
    if (ok && id == controlId) return child;
  }
  return nullptr;
}

void SetText(void* window, const char* text) {
  QWidget* widget = Widget(window);
  if (!widget) return;
  const QString value = FromUtf8(text);
  // The casts find what the user sees as the widget's text; whatever fits none of them is treated
  // as a window and gets a title. TextOf follows the same order, so a new kind of control belongs
  // in both.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(value);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    plain->setPlainText(value);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    rich->setPlainText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // A combo box that is not editable can only show one of its items. A text it does not hold
    // makes findText return -1, which leaves nothing selected.
    if (combo->isEditable())
      combo->setEditText(value);
    else
      combo->setCurrentIndex(combo->findText(value));
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->setTitle(value);
  } else {
    widget->setWindowTitle(value);
  }
}

// The widget must not be null, as the last line uses it unchecked; GetText tests it first. A list
// box has no single text and so gives an empty one rather than its window title.
QString TextOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* menu = qobject_cast<QMenu*>(widget)) return menu->title();
  if (qobject_cast<QListWidget*>(widget)) return QString();
  return widget->windowTitle();
}

// The text in UTF-8, cut to at most size - 1 bytes on a character boundary.
int32_t GetText(void* window, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return 0;
  QWidget* widget = Widget(window);
  const QByteArray text = widget ? TextOf(widget).toUtf8() : QByteArray();
  // One byte is kept for the closing zero. With "aä" (bytes 61 C3 A4) and size 3 the length starts
  // at 2, but the byte there, A4, continues a character, so the loop steps back to 1 and only "a"
  // is copied.
  qsizetype length = std::min<qsizetype>(text.size(), size - 1);
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::memcpy(buffer, text.constData(), static_cast<size_t>(length));
  // The buffer is terminated even for a null window or an empty text, and the returned length
  // leaves the zero out.
  buffer[length] = '\0';
  return static_cast<int32_t>(length);
}

// Keeps a multi-line edit to its limit, cutting what lies beyond it.
void HoldTextLimit(QPlainTextEdit* edit) {
  const QVariant limit = edit->property(kTextLimitProperty);
  if (!limit.isValid()) return;
  const int max = limit.toInt();
  // characterCount includes the document's final paragraph mark, hence the - 1. With a limit of 5
  // and a text of 7 the count is 8, 7 exceeds 5, and the two characters from position 5 on are
  // removed.
  if (edit->document()->characterCount() - 1 <= max) return;
  QTextCursor cursor(edit->document());
  cursor.setPosition(max);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  // Removing text changes the document and so can bring textChanged, and this function, round
  // again. The text is within the limit by then, so the nested call returns at once.
  cursor.removeSelectedText();
}

void SetTextLimit(void* window, int32_t limit) {
  QWidget* widget = Widget(window);
  const int max = limit > 0 ? limit : kDefaultTextLimit;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setMaxLength(max);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    // The property also tells whether the edit is already watched. A second call only replaces the
    // number, which the handler reads afresh at each change, so the signal is connected once.
    const bool watched = plain->property(kTextLimitProperty).isValid();
    plain->setProperty(kTextLimitProperty, max);
    if (!watched) QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] { HoldTextLimit(plain); });
    // Text already in the edit is cut now, not at the next change.
    HoldTextLimit(plain);
  }
}

int32_t IsModified(void* window) {
  QWidget* widget = Widget(window);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->isModified() ? 1 : 0;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->document()->isModified() ? 1 : 0;
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->document()->isModified() ? 1 : 0;
  // Widgets without a modified flag, and a null window, count as unmodified.
  return 0;
}

void ClearModified(void* window) {
  QWidget* widget = Widget(window);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setModified(false);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) plain->document()->setModified(false);
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) rich->document()->setModified(false);
}

int32_t IsChecked(void* window) {
  auto* button = qobject_cast<QAbstractButton*>(Widget(window));
  return button && button->isChecked() ? 1 : 0;
}

void SetChecked(void* window, int32_t checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(Widget(window))) {
    // Qt ignores setChecked on a button that is not checkable, so this must come first.
    button->setCheckable(true);
    button->setChecked(checked != 0);
  }
}

void SetFocus(void* window) {
  if (QWidget* widget = Widget(window)) widget->setFocus(Qt::OtherFocusReason);
}

// ---- List and combo boxes ----
// The box's own kind decides; the library's combo flag only says which it
// expects.

void BoxReset(void* box, int32_t) {
  QWidget* widget = Widget(box);
  if (auto* list = qobject_cast<QListWidget*>(widget)) list->clear();
  // Clearing a box also discards the data stored with its items by BoxSetData.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->clear();
}

int32_t BoxAdd(void* box, int32_t, const char* text) {
  QWidget* widget = Widget(box);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    list->addItem(FromUtf8(text));
    return list->count() - 1;
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->addItem(FromUtf8(text));
    // A combo box appends the new item, so its index is the new count less one: the first item
    // added to an empty box is 0, the next 1.
    return combo->count() - 1;
  }
  return -1;
}

void BoxSetData(void* box, int32_t, int32_t index, intptr_t data) {
  QWidget* widget = Widget(box);
  // The number is stored as 64 bits, the type BoxData reads back. An existing item that was never
  // given data reads as 0 there, which is distinct from the -1 for a missing item.
  const QVariant value = QVariant::fromValue(static_cast<qlonglong>(data));
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (QListWidgetItem* item = list->item(index)) item->setData(Qt::UserRole, value);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (index >= 0 && index < combo->count()) combo->setItemData(index, value, Qt::UserRole);
  }
}

int32_t BoxSelected(void* box, int32_t) {
  QWidget* widget = Widget(box);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // The current row only counts when it is selected, as a list box knows
    // no current item without a selection.
    QListWidgetItem* current = list->currentItem();
    if (current && current->isSelected()) return list->row(current);
    // A row can be selected without being the current one, so the selection itself is asked before
    // answering -1.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
  return -1;
}

// An item's data; -1 for an index the box does not have.
intptr_t BoxData(void* box, int32_t, int32_t index) {
  QWidget* widget = Widget(box);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QListWidgetItem* item = list->item(index);
    return item ? static_cast<intptr_t>(item->data(Qt::UserRole).toLongLong()) : -1;
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (index < 0 || index >= combo->count()) return -1;
    return static_cast<intptr_t>(combo->itemData(index, Qt::UserRole).toLongLong());
  }
  return -1;
}

// ---- Modal dialogs of the library's templates ----

// Dialog units to pixels, rounded to nearest: x in quarters of the average
// character width, y in eighths of the character height.
int DialogUnits(int units, int base, int divisor) {
  // The product is formed in 64 bits so that it cannot overflow. For 7 units, base 6 and divisor 4
  // it is 42, and (42 + 2) / 4 gives 11 for the exact 10.5. Negative values are rounded by
  // magnitude, so -7 units give -11.
  const long long scaled = static_cast<long long>(units) * base;
  return static_cast<int>(scaled >= 0 ? (scaled + divisor / 2) / divisor : -((-scaled + divisor / 2) / divisor));
}

// A modal dialog whose end is decided by its procedure. RunDialog creates it, sends the
// initialisation message, and runs exec only if the procedure has not ended it by then. Clicks,
// Escape and closing the window become messages through Dispatch, while End records the result.
// The flag ended_ stops further messages, and running_ tells whether there is an exec loop to
// leave.
class TGlossaDialog : public QDialog {
 public:
  TGlossaDialog(const GlossaDialogTemplate& dialog, GlossaDialogProc procedure, QWidget* parent)
      : QDialog(parent), procedure_(procedure) {
    setWindowTitle(FromUtf8(dialog.caption));
    const QFontMetrics metrics(font());
    // The average width of the Latin letters, as dialog units take it.
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters are averaged with rounding: a width of 390 gives 390 / 26 = 15, then (15 + 1)
    // / 2 = 8 for the exact 7.5. The lower bound of 1 keeps the sizes from collapsing to zero.
    baseX_ = std::max(1, (letters / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
    // Both base values must be set before this loop, because AddControl uses them to place the
    // controls.
    for (int32_t i = 0; dialog.controls && i < dialog.controlCount; ++i) AddControl(dialog.controls[i]);
    setFixedSize(DialogUnits(dialog.width, baseX_, 4), DialogUnits(dialog.height, baseY_, 8));
  }

  // Hands one message to the procedure; nothing once the dialog has ended.
  intptr_t Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (ended_ || !procedure_) return 0;
    return procedure_(GlossaHandle(this), message, wParam, lParam);
  }
  intptr_t Command(int32_t controlId, int32_t notification, QWidget* control = nullptr) {
    // The control ID fills the low 16 bits and the notification the high 16. ID 5 with
    // notification 1 gives 0x00010005; higher bits of either are cut off.
    const uintptr_t wParam =
        (static_cast<uintptr_t>(controlId) & 0xFFFFu) | ((static_cast<uintptr_t>(notification) & 0xFFFFu) << 16);
    return Dispatch(GLOSSA_MSG_COMMAND, wParam, reinterpret_cast<intptr_t>(GlossaHandle(control)));
  }

  void End(intptr_t result) {
    // The first result stands, so a later call cannot replace it.
    if (ended_) return;
    // Set before done, so that a message caused by the closing no longer reaches the procedure and
    // a close event is accepted.
    ended_ = true;
    result_ = result;
    // While the initialisation message is handled there is no exec loop yet. The result is then
    // only recorded, and RunDialog skips exec.
    if (running_) QDialog::done(QDialog::Accepted);
  }
  bool Ended() const { return ended_; }
  intptr_t Result() const { return result_; }
  void SetRunning(bool running) { running_ = running; }

  // The Escape key asks the procedure for Cancel; the dialog ends only
  // through endDialog.
  void reject() override {
    if (!ended_) Command(GLOSSA_ID_CANCEL, GLOSSA_NOTIFY_CLICKED);
  }

 protected:
  // Closing the window is a close message; one the procedure leaves is a
  // Cancel.
  void closeEvent(QCloseEvent* event) override {
    if (ended_) {
      event->accept();
      return;
    }
    // The event is refused first because accepting it would close the window without asking the
    // procedure. If the procedure ends the dialog, End does the closing.
    event->ignore();
    // A nonzero answer means that the close was handled. If the procedure ended the dialog but
    // returned 0, the Cancel that follows is dropped by Dispatch.
    if (!Dispatch(GLOSSA_MSG_CLOSE, 0, 0)) Command(GLOSSA_ID_CANCEL, GLOSSA_NOTIFY_CLICKED);
  }

 private:
  void AddControl(const GlossaControlTemplate& control) {
    QWidget* widget = nullptr;
    const QString text = FromUtf8(control.text);
    const int32_t id = control.id;
    switch (control.kind) {
      case GLOSSA_CONTROL_LABEL:
        widget = new QLabel(text, this);
        break;
      case GLOSSA_CONTROL_BUTTON:
      case GLOSSA_CONTROL_DEFAULT_BUTTON: {
        auto* button = new QPushButton(text, this);
        button->setDefault(control.kind == GLOSSA_CONTROL_DEFAULT_BUTTON);
        widget = button;
        break;
      }
      case GLOSSA_CONTROL_EDIT:
        widget = new QLineEdit(text, this);
        break;
      case GLOSSA_CONTROL_MULTILINE_EDIT: {
        auto* edit = new QPlainTextEdit(text, this);
        // The text from the template is the starting state, so IsModified must report only what
        // changes after it.
        edit->document()->setModified(false);
        widget = edit;
        break;
      }
      case GLOSSA_CONTROL_LIST_BOX: {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The list's pointer and ID are captured by value, since the handler runs long after this
        // function has returned.
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id, list] { Command(id, GLOSSA_NOTIFY_DBLCLK, list); });
        widget = list;
        break;
      }
      case GLOSSA_CONTROL_COMBO_BOX:
        widget = new QComboBox(this);
        break;
      case GLOSSA_CONTROL_CHECK_BOX:
        widget = new QCheckBox(text, this);
        break;
      case GLOSSA_CONTROL_RADIO_BUTTON:
        widget = new QRadioButton(text, this);
        break;
    }
    // A kind the switch does not know creates nothing and is left out of the dialog.
    if (!widget) return;
    // Check boxes and radio buttons are abstract buttons too, so this one connection covers them
    // along with the push buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      connect(button, &QAbstractButton::clicked, this,
              [this, id, button] { Command(id, GLOSSA_NOTIFY_CLICKED, button); });
    // DialogItem finds the control by this property, so it must be set before the procedure gets
    // its first message.
    SetGlossaControlId(widget, id);
    widget->setGeometry(DialogUnits(control.x, baseX_, 4), DialogUnits(control.y, baseY_, 8),
                        DialogUnits(control.width, baseX_, 4), DialogUnits(control.height, baseY_, 8));
  }

  GlossaDialogProc procedure_;
  int baseX_ = 1;
  int baseY_ = 1;
  bool ended_ = false;
  bool running_ = false;
  intptr_t result_ = 0;
};

intptr_t RunDialog(const GlossaDialogTemplate* dialog, GlossaDialogProc procedure) {
  // Widgets need a QApplication; a plain QCoreApplication fails the cast. Then, as for a null
  // argument, the answer is -1 and no dialog is made.
  if (!dialog || !procedure || !qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
  // An open modal dialog is preferred as the owner, so that the new one belongs to the window the
  // user is working in.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  // The owner may go while the dialog runs and take the dialog with it.
  QPointer<TGlossaDialog> window = new TGlossaDialog(*dialog, procedure, owner);
  window->Dispatch(GLOSSA_MSG_INITDIALOG, 0, 0);
  // The procedure may end the dialog during initialisation, or its owner may be destroyed, so both
  // are tested before entering exec.
  if (window && !window->Ended()) {
    window->SetRunning(true);
    window->exec();
  }
  if (!window) return GLOSSA_ID_CANCEL;
  // If exec returns without End having been called, there is no recorded result and the dialog
  // counts as cancelled.
  const intptr_t result = window->Ended() ? window->Result() : static_cast<intptr_t>(GLOSSA_ID_CANCEL);
  delete window.data();
  return result;
}

void EndDialog(void* dialog, intptr_t result) {
  QWidget* widget = Widget(dialog);
  // TGlossaDialog has no Q_OBJECT macro, so qobject_cast cannot tell it from other dialogs and
  // dynamic_cast is needed. An ordinary QDialog is finished with done, which takes only an int.
  if (auto* own = dynamic_cast<TGlossaDialog*>(widget))
    own->End(result);
  else if (auto* other = qobject_cast<QDialog*>(widget))
    other->done(static_cast<int>(result));
}

// The command reaches the procedure from the event loop, after the message
// being handled now; a dialog ended or gone by then drops it.
void PostCommand(void* dialog, int32_t controlId, int32_t notification) {
  auto* own = dynamic_cast<TGlossaDialog*>(Widget(dialog));
  if (!own) return;
  // The guarded pointer turns null when the dialog is deleted. The control is looked up only when
  // the command runs, so one removed in the meantime is passed as null.
  QPointer<TGlossaDialog> target = own;
  QMetaObject::invokeMethod(
      own,
      [target, controlId, notification] {
        if (target) target->Command(controlId, notification, Widget(DialogItem(target.data(), controlId)));
      },
      Qt::QueuedConnection);
}

// ---- Message boxes ----

int32_t RunMessageBox(const char* caption, const char* text, int32_t kind, int32_t buttons,
                      const char* const* buttonTexts) {
  struct TButton {
    QMessageBox::StandardButton standard;
    int32_t textIndex;
    int32_t id;
  };
  // Ties Qt's buttons to the index of their caption in buttonTexts and to the ID returned. It
  // serves both for setting the captions and for finding the button that was clicked.
  static const TButton kButtons[] = {
      {QMessageBox::Ok, GLOSSA_BUTTON_OK, GLOSSA_ID_OK},
      {QMessageBox::Cancel, GLOSSA_BUTTON_CANCEL, GLOSSA_ID_CANCEL},
      {QMessageBox::Yes, GLOSSA_BUTTON_YES, GLOSSA_ID_YES},
      {QMessageBox::No, GLOSSA_BUTTON_NO, GLOSSA_ID_NO},
  };
  // The box takes the keyboard focus, and the widget that had it may be deleted while the box is
  // open, so it is held by a guarded pointer.
  QPointer<QWidget> focus = QApplication::focusWidget();
  // No owner window: the box is modal to the whole application.
  QMessageBox box;
  box.setWindowTitle(FromUtf8(caption));
  box.setText(FromUtf8(text));
  box.setIcon(kind == GLOSSA_BOX_QUESTION ? QMessageBox::Question : QMessageBox::Information);
  int32_t closed = GLOSSA_ID_OK;  // the answer when the box is closed without a button
  switch (buttons) {
    case GLOSSA_BOX_YES_NO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      closed = GLOSSA_ID_NO;
      break;
    case GLOSSA_BOX_OK_CANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      closed = GLOSSA_ID_CANCEL;
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  for (const TButton& b : kButtons) {
    QAbstractButton* button = box.button(b.standard);
    // Buttons that are not in the box are null and skipped; a missing caption leaves Qt's own text
    // in place.
    if (button && buttonTexts && buttonTexts[b.textIndex]) button->setText(FromUtf8(buttonTexts[b.textIndex]));
  }
  box.exec();
  int32_t result = closed;
  for (const TButton& b : kButtons) {
    if (box.clickedButton() != nullptr && box.clickedButton() == box.button(b.standard)) result = b.id;
  }
  if (focus) {
    // The window is activated first because setFocus gives keyboard input only within the active
    // window.
    focus->activateWindow();
    focus->setFocus();
  }
  return result;
}

// The application palette's colour for a system colour index.
uint32_t SysColor(int32_t index) {
  const QPalette palette = QApplication::palette();
  QColor color;
  switch (index) {
    case 4: case 15: color = palette.color(QPalette::Button); break;
    case 5: color = palette.color(QPalette::Base); break;
    case 7: case 8: color = palette.color(QPalette::WindowText); break;
    case 12: color = palette.color(QPalette::Mid); break;
    case 13: color = palette.color(QPalette::Highlight); break;
    case 14: color = palette.color(QPalette::HighlightedText); break;
    case 16: color = palette.color(QPalette::Dark); break;
    case 17: color = palette.color(QPalette::Disabled, QPalette::Text); break;
    case 18: color = palette.color(QPalette::ButtonText); break;
    default: return GLOSSA_NO_SYSCOLOR;
  }
  // Red goes into the lowest byte, then green, then blue: red 255, green 128, blue 0 gives
  // 0x000080FF. The alpha value is dropped.
  return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
         (static_cast<uint32_t>(color.blue()) << 16);
}

GlossaUi MakeTable() {
  // The braces set the entries to null, so one that is not assigned below stays null rather than
  // undefined.
  GlossaUi ui{};
  ui.menuItemCount = MenuItemCount;
  ui.menuItemId = MenuItemId;
  ui.menuSubMenu = MenuSubMenu;
  ui.menuItemState = MenuItemState;
  ui.menuSetItem = MenuSetItem;
  ui.dialogItem = DialogItem;
  ui.setText = SetText;
  ui.getText = GetText;
  ui.setTextLimit = SetTextLimit;
  ui.isModified = IsModified;
  ui.clearModified = ClearModified;
  ui.isChecked = IsChecked;
  ui.setChecked = SetChecked;
  ui.setFocus = SetFocus;
  ui.boxReset = BoxReset;
  ui.boxAdd = BoxAdd;
  ui.boxSetData = BoxSetData;
  ui.boxSelected = BoxSelected;
  ui.boxData = BoxData;
  ui.runDialog = RunDialog;
  ui.endDialog = EndDialog;
  ui.postCommand = PostCommand;
  ui.messageBox = RunMessageBox;
  ui.sysColor = SysColor;
  return ui;
}

}  // namespace

void SetGlossaItemId(QAction* action, int32_t id) {
  if (action) action->setProperty(kGlossaItemIdProperty, id);
}

void SetGlossaControlId(QWidget* control, int32_t id) {
  if (control) control->setProperty(kGlossaControlIdProperty, id);
}

const GlossaUi& GlossaQtUiTable() {
  // Built on the first call and kept until the program ends, so the address given to the library
  // by InstallGlossaQtUi stays valid.
  static const GlossaUi table = MakeTable();
  return table;
}

void InstallGlossaQtUi() { Glossa_SetUi(&GlossaQtUiTable()); }

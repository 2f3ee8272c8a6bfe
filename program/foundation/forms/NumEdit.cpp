#include "NumEdit.h"

#include <QKeyEvent>

#include "platform/Locale.h"

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) { SetValue(initValue_); }

void TNumEdit::SetInitValue(double value) {
  initValue_ = value;
  SetValue(value);
}

double TNumEdit::Value() {
  if (text().isEmpty()) setText("0");
  return ReadNumEditValue(text().toStdString(), TNumEditLimits{FloatEdit, EnableLimits, Min, Max, Tag});
}

void TNumEdit::SetValue(double value) { setText(QString::fromStdString(NumEditText(value, NumDigits))); }

int32_t TNumEdit::IntValue() { return RoundToInt32(Value()); }

void TNumEdit::SetIntValue(int32_t value) { SetValue(value); }

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!shortcut && typed.size() == 1 && typed[0].unicode() >= 0x20) {
    const ushort u = typed[0].unicode();
    const char c = u < 0x80 ? static_cast<char>(u) : '\0';
    const char take = c ? NumEditKey(c, FloatEdit, platform::DecimalSeparator()) : '\0';
    if (!take) {
      event->accept();
      return;
    }
    if (take != c) {
      insert(QString(QChar(take)));
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!OnExitError) return;
  try {
    Value();
  } catch (const Exception& e) {
    OnExitError(*this, e);
  }
}

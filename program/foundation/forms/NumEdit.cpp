#include "NumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "platform/Locale.h"

namespace {

// Takes the texts the field can hold, refuses every other.
class TNumEditValidator : public QValidator {
 public:
  explicit TNumEditValidator(TNumEdit* field) : QValidator(field), field_(field) {}
  State validate(QString& input, int&) const override {
    return NumEditTakes(input.toStdString(), field_->FloatEdit, field_->NumDigits, platform::DecimalSeparator())
               ? Acceptable
               : Invalid;
  }

 private:
  TNumEdit* field_;
};

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new TNumEditValidator(this));
  SetValue(initValue_);
}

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

void TNumEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click puts the cursor where it falls; a closed popup (the field's own
  // menu, whose paste goes where the cursor is) gives the field back as it was.
  if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // After the line edit's own handling, which keeps the cursor where it was
  // for these reasons.
  selectAll();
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

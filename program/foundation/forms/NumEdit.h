#pragma once
// The numeric edit field of every input window: a line edit that takes
// digits, signs and (in a decimal field) the decimal separator, shows its
// value with NumDigits decimals and, when its limits are on, refuses a value
// outside Min..Max with EMinMaxError when it is read.
//
// The field takes what it can hold: a key or a paste that would leave a
// text that is no number of the field (a second separator, a sign after
// the first character, more decimals than NumDigits) is refused like a
// letter, so that a duty typed after the shown value ("4.000" and "15")
// never becomes another number. Whenever the field gets the focus other
// than by a click of the mouse or back from a popup (by Tab, an
// accelerator, the window opening or coming back, the program) its text is
// selected, so that what is typed replaces it.
#include <cstdint>
#include <functional>

#include <QLineEdit>

#include "NumEditRules.h"

class TNumEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  bool FloatEdit = false;
  bool EnableLimits = false;
  double Min = 0;
  double Max = 0;
  int32_t NumDigits = 0;
  int32_t Tag = 0;

  double InitValue() const { return initValue_; }
  // Stores the value and shows it.
  void SetInitValue(double value);

  // Reads the field: an empty one is first set to "0"; a text that is not
  // a number raises EConvertError, a value outside the limits (when on)
  // EMinMaxError.
  double Value();
  void SetValue(double value);
  // Value() rounded to the nearest whole number, ties to even.
  int32_t IntValue();
  void SetIntValue(int32_t value);

  // Called when the user leaves a field whose value cannot be read; the
  // window shows the field's range message. Without it leaving the field
  // checks nothing, and the window's own read reports the error.
  std::function<void(TNumEdit& field, const Exception& error)> OnExitError;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  double initValue_ = 0;
};

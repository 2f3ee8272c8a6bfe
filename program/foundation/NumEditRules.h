#pragma once
// The rules of the numeric edit field, kept apart from its window so that
// they can be used and tested without one: how a value is shown, how the
// field's text is read and checked against its limits, and which typed
// characters the field takes.
#include <cstdint>
#include <string>

#include "PTypes.h"

// A field's value outside its limits. The int32 copies are the doubles
// rounded to the nearest whole number (ties to even) and held within the
// int32 range, so that a huge or non-finite value cannot overflow them.
class EMinMaxError : public Exception {
 public:
  EMinMaxError(double min, double max, double value, bool floatEdit, int32_t tag);

  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Value = 0;
  double MinF = 0;
  double MaxF = 0;
  double ValueF = 0;
  bool FloatEdit = false;  // raised by a field that takes decimals
  int32_t Tag = 0;         // the tag of the field that raised it
};

// A text that is not a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// x rounded to the nearest whole number, ties to even, held within the
// int32 range (NaN gives 0).
int32_t RoundToInt32(double x);

// The field's text for a value: fixed-point with numDigits decimals.
std::string NumEditText(double value, int32_t numDigits);

struct TNumEditLimits {
  bool FloatEdit = false;
  bool EnableLimits = false;
  double Min = 0;
  double Max = 0;
  int32_t Tag = 0;
};

// Reads a field's text (the caller first sets an empty field to "0"): the
// number with the program's decimal separator, surrounding blanks allowed.
// A text that is not a number raises EConvertError. With limits on, a
// value below Min or above Max raises EMinMaxError: from a decimal field
// with the doubles as they are, from an integer field with Min, Max and the
// value rounded.
double ReadNumEditValue(const std::string& text, const TNumEditLimits& limits);

// The key filter: the character the field takes for a typed one, or 0 when
// the key is dropped. Backspace, Enter, "+", "-" and the digits pass; in a
// decimal field "," and "." (and the separator) become the separator.
char NumEditKey(char typed, bool floatEdit, char separator);

// Whether a field's text, as it stands while the user types or pastes, is
// one the field can take: empty, or a sign at the start, then digits and,
// in a decimal field, one separator with at most numDigits decimals after
// it (any number of them when numDigits is not positive). A key or a paste
// that would make any other text is refused, as a character outside the
// key filter is.
bool NumEditTakes(const std::string& text, bool floatEdit, int32_t numDigits, char separator);

/*
 * Checks numbers typed as text, both while they are being entered and when the finished text is
 * read. NumEditKey filters single characters and NumEditTakes judges a whole text, letting through
 * unfinished input such as an empty text or a lone sign. ReadNumEditValue refuses those, converts
 * the rest and applies the limits, reporting failure by exception. The typing checks get their
 * decimal separator from the caller, while reading asks the platform for it.
 */
#include "NumEditRules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "PUIGlob.h"
#include "platform/Locale.h"

int32_t RoundToInt32(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  // Clamped before the cast, which is undefined outside the range: 3e9 gives 2147483647.
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Holds the numbers twice, as rounded and clamped integers and as the original doubles.
EMinMaxError::EMinMaxError(double min, double max, double value, bool floatEdit, int32_t tag)
    : Exception("Value " + FloatToStrGeneral(value) + " is not between " + FloatToStrGeneral(min) + " and " +
                FloatToStrGeneral(max)),
      Min(RoundToInt32(min)),
      Max(RoundToInt32(max)),
      Value(RoundToInt32(value)),
      MinF(min),
      MaxF(max),
      ValueF(value),
      FloatEdit(floatEdit),
      Tag(tag) {}

std::string NumEditText(double value, int32_t numDigits) { return FloatToStrFixed(value, numDigits); }

double ReadNumEditValue(const std::string& text, const TNumEditLimits& limits) {
  const char sep = platform::DecimalSeparator();
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  std::string s = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
  const std::string invalid = "'" + text + "' is not a valid floating point value";
  // Only digits, one sign at the start, the separator and an exponent.
  std::string c;
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      c += ch;
    } else if (ch == sep) {
      // from_chars knows only the point as decimal mark, whatever the locale.
      c += '.';
    } else if (ch == 'e' || ch == 'E' || ch == '-' || ch == '+') {
      // Position is not checked here; from_chars stops early on text like 1-2, and the test for
      // full consumption then refuses it.
      c += ch;
    } else {
      throw EConvertError(invalid);
    }
  }
  // from_chars accepts a leading minus but no plus.
  if (!c.empty() && c[0] == '+') c.erase(0, 1);
  if (c.empty() || c[0] == '+') throw EConvertError(invalid);
  double value = 0;
  const auto res = std::from_chars(c.data(), c.data() + c.size(), value);
  if (res.ec != std::errc() || res.ptr != c.data() + c.size() || !std::isfinite(value)) {
    throw EConvertError(invalid);
  }
  // Both limits are themselves allowed values.
  if (limits.EnableLimits && (value < limits.Min || value > limits.Max)) {
    if (limits.FloatEdit) throw EMinMaxError(limits.Min, limits.Max, value, true, limits.Tag);
    throw EMinMaxError(std::nearbyint(limits.Min), std::nearbyint(limits.Max), std::nearbyint(value), false,
                       limits.Tag);
  }
  return value;
}

char NumEditKey(char typed, bool floatEdit, char separator) {
  if (typed == '\b' || typed == '\r' || typed == '+' || typed == '-' || (typed >= '0' && typed <= '9')) {
    return typed;
  }
  // Comma and point both become the separator in use, so either key works in any locale. A result
  // of 0 means the key is refused.
  if (floatEdit && (typed == ',' || typed == '.' || typed == separator)) return separator;
  return 0;
}

bool NumEditTakes(const std::string& text, bool floatEdit, int32_t numDigits, char separator) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool separatorSeen = false;
  int32_t decimals = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (separatorSeen) ++decimals;
    } else if (floatEdit && c == separator && !separatorSeen) {
      separatorSeen = true;
    } else {
      return false;
    }
  }
  // A numDigits of 0 or less sets no limit on decimals; with 2, a text with three decimals is
  // refused.
  return numDigits <= 0 || decimals <= numDigits;
}

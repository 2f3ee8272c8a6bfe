#pragma once
// Numbers to and from text with a decimal point ".", the same in every
// locale: neither the C library's locale (which a desktop toolkit sets from
// the user's environment) nor the C++ global locale changes a byte. The
// program's own separator for what the user sees is applied on top of
// these (platform/Locale.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Export.h"

namespace platform {

// x in fixed-point notation with `decimals` decimals (0 to 1100), rounded as
// printf's "%.*f" rounds the exact binary value; "inf", "-inf", "nan" for
// values that are no numbers.
KDPLATFORM_API std::string FixedNumberText(double x, int decimals);
// x in scientific notation with one digit before the point and `decimals`
// after it (0 to 800), as printf's "%.*e" ("%.*E" when upperE): at least two
// exponent digits, with their sign.
KDPLATFORM_API std::string ScientificNumberText(double x, int decimals, bool upperE = false);

// Reads the number at the start of the text: an optional sign, digits with
// an optional decimal point "." (".5" and "5." are numbers), an optional
// exponent, or "inf"/"infinity"/"nan" in any case; no leading blanks. Gives
// the characters used, 0 when the text does not begin with a number or the
// number lies outside the range of a double.
KDPLATFORM_API size_t ReadNumber(std::string_view text, double& value);
// The whole text as such a number; false (value unchanged) for anything
// else, an empty text included.
KDPLATFORM_API bool TextToNumber(std::string_view text, double& value);

}  // namespace platform

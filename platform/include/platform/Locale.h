#pragma once
// The program-wide decimal separator of formatted numbers, taken from the
// user's locale (LC_NUMERIC) at start; tests set it.
#include <string>

#include "platform/Export.h"

namespace platform {

// '.' until set or initialised from the locale.
KDPLATFORM_API char DecimalSeparator();
KDPLATFORM_API void SetDecimalSeparator(char separator);
// Reads the decimal point of the user's LC_NUMERIC (LC_ALL, LC_NUMERIC,
// LANG as the C library orders them); '.' when unknown.
KDPLATFORM_API void InitDecimalSeparatorFromLocale();
// The decimal point of a named locale ("" for the user's); '.' when the
// locale does not exist or its decimal point is not a single byte.
KDPLATFORM_API char DecimalSeparatorOfLocale(const std::string& localeName);

}  // namespace platform

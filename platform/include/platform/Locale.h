#pragma once
// The program-wide decimal separator of formatted numbers, taken from the
// user's locale (LC_NUMERIC) at start; tests set it.
#include "platform/Export.h"

namespace platform {

KDPLATFORM_API char DecimalSeparator();
KDPLATFORM_API void SetDecimalSeparator(char separator);
// Reads LC_NUMERIC's decimal point (',' or '.'); '.' when unknown.
KDPLATFORM_API void InitDecimalSeparatorFromLocale();

}  // namespace platform

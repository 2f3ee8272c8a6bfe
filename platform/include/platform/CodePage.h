#pragma once
// Single-byte Windows code pages used by the stored texts: 1252 for the
// Finnish, Swedish and default languages, 1251 for Russian.
#include <string>

#include "platform/Export.h"

namespace platform {

enum class CodePage { Cp1252, Cp1251 };

KDPLATFORM_API std::string ToUtf8(const std::string& bytes, CodePage cp);
// Characters the code page cannot hold become "?".
KDPLATFORM_API std::string FromUtf8(const std::string& utf8, CodePage cp);

}  // namespace platform

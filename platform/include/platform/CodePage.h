#pragma once
// Single-byte Windows code pages used by the stored texts: 1252 for the
// Finnish, Swedish and default languages, 1251 for Russian.
#include <string>

#include "platform/Export.h"

namespace platform {

enum class CodePage { Cp1252, Cp1251 };

// Every byte has a character: the bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D in 1252; 0x98 in 1251) become the control
// character of the same number, as the system converts them, so that any
// byte string survives ToUtf8 followed by FromUtf8.
KDPLATFORM_API std::string ToUtf8(const std::string& bytes, CodePage cp);
// Characters the code page cannot hold, and bytes that are not valid UTF-8,
// become "?" (one for each character or invalid byte).
KDPLATFORM_API std::string FromUtf8(const std::string& utf8, CodePage cp);

}  // namespace platform

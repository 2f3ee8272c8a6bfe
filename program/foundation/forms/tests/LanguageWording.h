#pragma once
// A text's wording in one language as the shipped language database stores
// it, read past the program's binding (no fallback to the default language).
#include <cstdint>
#include <string>

#include "Glossa.h"
#include "PUIGlob.h"
#include "platform/CodePage.h"

// UTF-8; empty when the record has no wording in that language.
inline std::string LanguageWording(int32_t number, int32_t language) {
  char buffer[1024] = {};
  if (!Glossa_GetAtt(number, static_cast<int16_t>(language), nullptr, buffer, sizeof buffer - 1)) return "";
  return platform::ToUtf8(buffer, CodePageOfLanguage(language));
}

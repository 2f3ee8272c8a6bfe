// Placeholder for the text look-up calls until the language database is
// read: every text is missing, and the missing-text result follows the mode
// as the library defines it. The language and mode calls keep their state.
#include <cstdio>

#include "Glossa.h"

namespace {
int32_t g_missingMode = 0;
int32_t g_language = 1512;
char g_missingText[64];
char g_emptyText[1] = {0};
}  // namespace

GLOSSA_API const char* Glossa_Str(int32_t textNumber) {
  switch (g_missingMode) {
    case 1:
      return g_emptyText;
    case 2:
      std::snprintf(g_missingText, sizeof g_missingText, "str(%ld) not found",
                    static_cast<long>(textNumber));
      return g_missingText;
    default:
      return nullptr;
  }
}

GLOSSA_API int32_t Glossa_SetMode(int32_t mode) {
  const int32_t before = g_missingMode;
  if (mode >= 0 && mode <= 2) g_missingMode = mode;
  return before;
}

GLOSSA_API int32_t Glossa_SelectLng(int32_t languageCode) {
  const int32_t before = g_language;
  g_language = languageCode;
  return before;
}

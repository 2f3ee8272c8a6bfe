#pragma once
// The Glossa text library's C interface.
#include <cstdint>

#if defined(GLOSSA_BUILDING)
#define GLOSSA_API extern "C" __attribute__((visibility("default")))
#else
#define GLOSSA_API extern "C"
#endif

// Outcome of opening the language database while the library was loaded:
// 0 when it opened, else a negative code. The program checks it first.
GLOSSA_API int16_t Glossa_LibraryStatus(void);

// The three calls the main program makes.
// The text of the given number in the current language, in the language's
// code page; the pointer lies in the library's ring buffer and stays valid
// only until later look-ups overwrite it. A missing text gives the result
// of the missing-text mode (nil, an empty text or "str(N) not found").
GLOSSA_API const char* Glossa_Str(int32_t textNumber);
// Modes 0, 1, 2 set the missing-text result; 3 and 4 switch the fallback to
// the default language on and off; 5 and 6 switch the doubling of "&" in
// dialog texts on and off. Returns the missing-text mode before the call.
GLOSSA_API int32_t Glossa_SetMode(int32_t mode);
// Makes the given language code current; returns the previous code.
GLOSSA_API int32_t Glossa_SelectLng(int32_t languageCode);

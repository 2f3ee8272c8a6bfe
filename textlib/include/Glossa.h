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

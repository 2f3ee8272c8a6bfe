// Library entry of the text library.
#include "Glossa.h"
#include "Orbis.h"

namespace {
int16_t g_loadStatus = 0;
// The text library reads its language database through the older engine.
[[maybe_unused]] const char* const g_engineName = oxbuildname();
}  // namespace

GLOSSA_API int16_t Glossa_LibraryStatus(void) { return g_loadStatus; }

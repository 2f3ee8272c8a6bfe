// Library entry: what the engine does while it is loaded, and the build name.
#include "Orbis.h"

namespace {
int16_t g_loadStatus = 0;
}

ORBIS_API int16_t oxlibrarystatus(void) { return g_loadStatus; }

ORBIS_API const char* oxbuildname(void) {
#if defined(ORBIS_OLDER_BUILD)
  return "Orbis32w";
#else
  return "Orbis210";
#endif
}

#if !defined(ORBIS_OLDER_BUILD)
ORBIS_API int32_t orbis210_version_nmb(int32_t version) {
  return version == 2002110 ? 2002110 : -2002110;
}
#endif

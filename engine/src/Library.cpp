// Library entry and exit. The newer build reads its configuration file
// beside the library while it is loaded (a constructor; a shared library
// cannot refuse its own load, so the outcome is kept for oxlibrarystatus);
// the older build does no load-time work.
#include "Orbis.h"

#if !defined(ORBIS_OLDER_BUILD)
#include "Config.h"
#include "Monitor.h"
#include "platform/System.h"
#endif

namespace {

int16_t g_loadStatus = 0;

#if !defined(ORBIS_OLDER_BUILD)
__attribute__((constructor)) void LibraryLoad() {
  try {
    orbis::ApplyConfiguration(platform::LibraryFolderOf(reinterpret_cast<const void*>(&oxlibrarystatus)));
  } catch (...) {
    g_loadStatus = -1;
  }
}

__attribute__((destructor)) void LibraryUnload() { orbis::MonitorDestroy(); }
#endif

}  // namespace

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

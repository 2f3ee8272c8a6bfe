#pragma once
// Export marker of the engine's C interface.
#include <cstdint>

#if defined(ORBIS_BUILDING)
#define ORBIS_API extern "C" __attribute__((visibility("default")))
#else
#define ORBIS_API extern "C"
#endif

#pragma once
// The Orbis engine's C interface. Every export returns a 16-bit status
// (0 or positive: success, a handle or a count; negative: an error) or a
// pointer (nullptr on failure); none throws.
#include <cstdint>

#include "OrbisApi.h"

// The exports by family; each header declares its own.
#include "OrbisFiles.h"       // handles, data files, quick modes, B-tree records, errors
#include "OrbisRecords.h"     // record buffers, attributes, datatypes, filters, members
#include "OrbisDictionary.h"  // dictionary files and the dictionary API
#include "OrbisSession.h"     // sessions, debug log, monitor

// Outcome of the work the library does while it is loaded: 0 when it went
// well, else a negative engine error. The program checks it first thing.
ORBIS_API int16_t oxlibrarystatus(void);
// Name of this build: "Orbis210" or "Orbis32w".
ORBIS_API const char* oxbuildname(void);

#if !defined(ORBIS_OLDER_BUILD)
// 2002110 when given 2002110, else -2002110 (newer build only).
ORBIS_API int32_t orbis210_version_nmb(int32_t version);
#endif

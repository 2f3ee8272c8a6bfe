#pragma once
// Sessions on a working copy of a data file, the debug log and the debug
// monitor.
#include "OrbisApi.h"

// Starts a session: the data file is copied to its working copy (the name
// with its last character replaced by "~"), which every open uses until the
// session ends. 0 or negative.
ORBIS_API int16_t oxbeginsession(int16_t db);
// Copies a changed working copy back to the data file (after a backup named
// with the given extension, when one is given) and goes on with the session.
ORBIS_API int16_t oxsavesession(int16_t db, const char* backupExtension);
// As oxsavesession, then deletes the working copy and ends the session.
ORBIS_API int16_t oxendsession(int16_t db, const char* backupExtension);
// Deletes the working copy without copying it back; 0.
ORBIS_API int16_t oxabortsession(int16_t db);
// 0 no session, 1 running without changes, 2 running with changes.
ORBIS_API int16_t oxgetsessionstatus(int16_t db);

// With a name: log to that file from now on (the run's first line truncates
// it). With nil: write the state dump and stop logging.
ORBIS_API int16_t oxopendebugfile(const char* fileName);

#if !defined(ORBIS_OLDER_BUILD)
// The debug monitor (newer build only). While it is on, every change of its
// counters hands the five lines "Allocated dictionarys: %ld", "Allocated
// databases: %ld", "Open diskfiles: %ld", "Allocated objects: %ld" and
// "Allocated attributes: %ld" to the installed sink; no sink, no output.
typedef void (*OxMonitorSink)(void* context, const char* const lines[5]);
ORBIS_API void oxsetmonitorsink(OxMonitorSink sink, void* context);
// Copies the five counters; 1 while the monitor is on, else 0.
ORBIS_API int16_t oxgetmonitorcounters(int32_t counters[5]);
#endif

#pragma once
// The engine's debug log: while logging is on, every dictionary and
// file-context change writes one line. The first line of a run truncates
// the log file; later lines append; the file is closed after every line.
// Also the hooks through which the debug monitor follows the engine.
#include <string>

namespace orbis {

constexpr size_t kMaxDebugFileName = 128;

// Writes one line (the text and a line feed) while logging is on.
void DebugLogLine(const std::string& text);

// Logging goes to the named file from now on.
void StartDebugLog(const std::string& fileName);
// Logging stops; the file name stays known.
void StopDebugLog();
bool DebugLogOn();
const std::string& DebugLogFileName();
// Back to the state of a fresh library load (tests).
void ResetDebugLog();

// Hooks of the debug monitor, empty until it installs them: the handle
// tables changed (contexts created or released, files opened or closed),
// and a record buffer was allocated (+1) or released (-1).
using TMonitorTablesHook = void (*)();
using TMonitorRecordsHook = void (*)(int delta);
void SetMonitorHooks(TMonitorTablesHook tables, TMonitorRecordsHook records);
void MonitorTablesChanged();
void MonitorRecordAllocated(int delta);

}  // namespace orbis

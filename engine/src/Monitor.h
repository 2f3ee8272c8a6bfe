#pragma once
// The debug monitor: five counters of the engine's allocations, kept only
// while the monitor is on (the configuration file's DebugWnd, read when the
// library loads). Each change is handed to the installed monitor sink as the
// five lines a monitor window shows; without a sink nothing is written.
#include <cstdint>
#include <string>

namespace orbis {

struct MonitorCounters {
  int32_t dictionaries = 0;
  int32_t databases = 0;
  int32_t openFiles = 0;
  int32_t records = 0;
  int32_t attributes = 0;
};

// Turns the monitor on (counters from zero, the first three recounted) or off.
void MonitorCreate();
void MonitorDestroy();
bool MonitorActive();
MonitorCounters MonitorState();

// Recounts dictionaries, file contexts and open files from the handle
// tables; called after every dictionary or file-context change and every
// open or close.
void MonitorRecount();
// A record buffer allocated (+1) or released (-1).
void MonitorRecord(int delta);
// An attribute value allocated for a caller without a buffer (+1) or
// released (-1).
void MonitorAttribute(int delta);

// The five monitor lines of a counter state.
void MonitorLines(const MonitorCounters& counters, std::string lines[5]);

// Writes the state dump into the debug log: the dictionaries and data files
// in use.
void WriteStateDump();

}  // namespace orbis

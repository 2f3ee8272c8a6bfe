// The debug monitor's counters and the sink that shows them.
#include "Monitor.h"

#include <cstdio>

#include "DebugLog.h"
#include "Dictionary.h"
#include "FileContext.h"
#include "Handles.h"
#include "Orbis.h"

namespace orbis {

namespace {

// Keeps five usage counters and passes them as text lines to a sink whenever they change. While
// this flag is set, hooks installed by MonitorCreate drive the updates: MonitorRecount counts
// tables afresh, while MonitorRecord and MonitorAttribute add deltas. The debug log export at the
// end is independent of the flag.
bool g_active = false;
MonitorCounters g_counters;
using SinkFn = void (*)(void* context, const char* const lines[5]);
SinkFn g_sink = nullptr;
void* g_sinkContext = nullptr;

void Show() {
  if (!g_sink) return;
  std::string lines[5];
  MonitorLines(g_counters, lines);
  // These pointers refer to local strings, so a sink must copy any text it wants to keep after
  // returning.
  const char* texts[5];
  for (int i = 0; i < 5; ++i) texts[i] = lines[i].c_str();
  g_sink(g_sinkContext, texts);
}

}  // namespace

// The flag must be set before MonitorRecount, which otherwise returns at once. Record and
// attribute counts start at zero, leaving out what was allocated earlier.
void MonitorCreate() {
  g_active = true;
  SetMonitorHooks(&MonitorRecount, &MonitorRecord);
  g_counters = MonitorCounters{};
  MonitorRecount();
}

void MonitorDestroy() {
  SetMonitorHooks(nullptr, nullptr);
  g_active = false;
  g_counters = MonitorCounters{};
}

bool MonitorActive() { return g_active; }
MonitorCounters MonitorState() { return g_counters; }

// Recomputes absolute totals, so a missed call is made good by the next one, unlike the deltas in
// MonitorRecord.
void MonitorRecount() {
  if (!g_active) return;
  g_counters.dictionaries = CountDictionaries();
  g_counters.databases = CountFileContexts();
  g_counters.openFiles = CountOpenFiles();
  Show();
}

void MonitorRecord(int delta) {
  if (!g_active) return;
  g_counters.records += delta;
  Show();
}

void MonitorAttribute(int delta) {
  if (!g_active) return;
  g_counters.attributes += delta;
  Show();
}

void MonitorLines(const MonitorCounters& c, std::string lines[5]) {
  char text[64];
  std::snprintf(text, sizeof text, "Allocated dictionarys: %ld", static_cast<long>(c.dictionaries));
  lines[0] = text;
  std::snprintf(text, sizeof text, "Allocated databases: %ld", static_cast<long>(c.databases));
  lines[1] = text;
  std::snprintf(text, sizeof text, "Open diskfiles: %ld", static_cast<long>(c.openFiles));
  lines[2] = text;
  std::snprintf(text, sizeof text, "Allocated objects: %ld", static_cast<long>(c.records));
  lines[3] = text;
  std::snprintf(text, sizeof text, "Allocated attributes: %ld", static_cast<long>(c.attributes));
  lines[4] = text;
}

}  // namespace orbis

#if !defined(ORBIS_OLDER_BUILD)
// An active monitor shows its counters at once, so a new sink need not wait for a change.
ORBIS_API void oxsetmonitorsink(OxMonitorSink sink, void* context) {
  orbis::g_sink = sink;
  orbis::g_sinkContext = context;
  if (orbis::g_active) orbis::Show();
}

// Returns 0 and leaves the array untouched when the monitor is inactive or the array is null.
ORBIS_API int16_t oxgetmonitorcounters(int32_t counters[5]) {
  if (!orbis::g_active || !counters) return 0;
  const orbis::MonitorCounters& c = orbis::g_counters;
  counters[0] = c.dictionaries;
  counters[1] = c.databases;
  counters[2] = c.openFiles;
  counters[3] = c.records;
  counters[4] = c.attributes;
  return 1;
}
#endif

// The debug log export: start logging, or write the state dump and stop.

namespace orbis {

void WriteStateDump() {
  DebugLogLine("--------------");
  char line[200];
  for (const std::string& name : DictionaryNames()) {
    // The name is cut or padded to 14 characters.
    std::snprintf(line, sizeof line, "Database: %-14.14s", name.c_str());
    DebugLogLine(line);
  }
  ForEachFileContext([&](int16_t, TFileContext& file) {
    std::string text = "Datafile: " + file.fileName + " ";
    if (file.fileOpen) text += "(file is open)";
    DebugLogLine(text);
    std::snprintf(line, sizeof line, "vbufsize=%ld", static_cast<long>(file.isVirtual ? file.virtualArea.size() : 0));
    DebugLogLine(line);
  });
}

}  // namespace orbis

// A null name ends logging; the dump comes before the stop because it is written through the same
// log.
ORBIS_API int16_t oxopendebugfile(const char* fileName) {
  if (fileName) {
    orbis::StartDebugLog(fileName);
    return 0;
  }
  if (!orbis::DebugLogFileName().empty() && orbis::DebugLogOn()) orbis::WriteStateDump();
  orbis::StopDebugLog();
  return 0;
}

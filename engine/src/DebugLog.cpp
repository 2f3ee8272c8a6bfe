// The debug log line writer and the monitor hooks.
#include "DebugLog.h"

#include <cstdio>

namespace orbis {

namespace {

// Writes engine events to a text file and passes table and record-buffer changes to two optional
// callbacks. The state is file-level: StartDebugLog sets name and switch, and DebugLogLine reads
// both for every line.
struct TDebugLogState {
  std::string fileName;
  bool on = false;
  bool started = false;  // a line was written in this run: later lines append
};
TDebugLogState g_log;

TMonitorTablesHook g_tablesHook = nullptr;
TMonitorRecordsHook g_recordsHook = nullptr;

}  // namespace

void DebugLogLine(const std::string& text) {
  if (!g_log.on || g_log.fileName.empty()) return;
  std::FILE* file = std::fopen(g_log.fileName.c_str(), g_log.started ? "a+" : "w+");
  if (!file) return;
  // Set only after a successful open, so a failed first open leaves the truncation to the next
  // line.
  g_log.started = true;
  std::fputs(text.c_str(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

void StartDebugLog(const std::string& fileName) {
  // The started mark stays, so a second log file in the same run is appended to.
  g_log.fileName = fileName.substr(0, kMaxDebugFileName);
  g_log.on = true;
}

void StopDebugLog() { g_log.on = false; }
bool DebugLogOn() { return g_log.on; }
const std::string& DebugLogFileName() { return g_log.fileName; }
void ResetDebugLog() { g_log = TDebugLogState{}; }

void SetMonitorHooks(TMonitorTablesHook tables, TMonitorRecordsHook records) {
  g_tablesHook = tables;
  g_recordsHook = records;
}

void MonitorTablesChanged() {
  if (g_tablesHook) g_tablesHook();
}

void MonitorRecordAllocated(int delta) {
  if (g_recordsHook) g_recordsHook(delta);
}

}  // namespace orbis

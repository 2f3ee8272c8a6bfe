// The engine configuration file.
#include "Config.h"

#include "Monitor.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"

namespace orbis {

// Reads one INI key and creates the debug monitor from it; a missing file, an absent key and a
// value such as "0" all leave the monitor as it was.
bool DebugWndWanted(const std::string& value) {
  return !value.empty() && static_cast<unsigned char>(value[0]) > '0';
}

bool ApplyConfiguration(const std::string& folder) {
  const std::string path = platform::JoinPath(folder, "ORBIS.INI");
  if (platform::FileExists(path) && DebugWndWanted(platform::GetProfileString(path, "ORBIS", "DebugWnd", "")))
    MonitorCreate();
  return MonitorActive();
}

}  // namespace orbis

#pragma once
// The engine's configuration file "ORBIS.INI" beside the engine library:
// section "ORBIS", key "DebugWnd". A value beginning with a character above
// "0" turns the debug monitor on when the library loads.
#include <string>

namespace orbis {

// Whether a DebugWnd value turns the monitor on.
bool DebugWndWanted(const std::string& value);
// Reads the configuration file in the given folder and turns the monitor on
// when it asks for it. True when the monitor is on afterwards.
bool ApplyConfiguration(const std::string& folder);

}  // namespace orbis

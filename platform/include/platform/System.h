#pragma once
// Folders and the user: where the program and a loaded library live, the
// user's configuration folder and login name.
#include <string>

#include "platform/Export.h"

namespace platform {

// Folder of the running executable (/proc/self/exe), with a trailing "/".
KDPLATFORM_API std::string ProgramFolder();
// Full path of the running executable.
KDPLATFORM_API std::string ProgramFile();
// Folder (with a trailing "/") of the shared object that holds the given
// address, found with dladdr.
KDPLATFORM_API std::string LibraryFolderOf(const void* addressInLibrary);
// $XDG_CONFIG_HOME/Kaldora/ (default ~/.config/Kaldora/), created on demand.
KDPLATFORM_API std::string UserConfigFolder();
// Login name of the user, "Undefined" when none is known.
KDPLATFORM_API std::string UserName();

}  // namespace platform

#pragma once
// Folders and the user: where the program and a loaded library live, the
// user's configuration and data folders and login name.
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
// True when the path names a folder (a link to one included).
KDPLATFORM_API bool IsFolder(const std::string& path);
// The user's home folder: $HOME, else the login's home, else "/tmp".
KDPLATFORM_API std::string HomeFolder();
// $XDG_CONFIG_HOME/Kaldora/ (default ~/.config/Kaldora/), created on demand.
KDPLATFORM_API std::string UserConfigFolder();
// $XDG_DATA_HOME/Kaldora/ (default ~/.local/share/Kaldora/), created on
// demand.
KDPLATFORM_API std::string UserDataFolder();
// True when the running user may create files in the folder (false for a
// missing one).
KDPLATFORM_API bool IsWritableFolder(const std::string& folder);
// Creates a folder and any missing parents; true when it exists afterwards.
KDPLATFORM_API bool CreateFolders(const std::string& folder);
// Login name of the user, "Undefined" when none is known.
KDPLATFORM_API std::string UserName();

}  // namespace platform

// Folders of the program, of a loaded library and of the user's settings
// and data; the user's login name.
#include "platform/System.h"

#include <dlfcn.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/Paths.h"

namespace platform {

namespace {

std::string RealPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  ::free(resolved);
  return result;
}

// $<variable>/Kaldora/, or <home>/<fallback>/Kaldora/ when the variable is
// unset or relative (a relative one is not valid), created on demand.
std::string XdgFolder(const char* variable, const char* fallback) {
  std::string base;
  const char* xdg = ::getenv(variable);
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    base = HomeFolder() + "/" + fallback;
  }
  std::string folder = IncludeTrailingSeparator(base) + "Kaldora";
  CreateFolders(folder);
  return folder + "/";
}

}  // namespace

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder() {
  const char* home = ::getenv("HOME");
  if (home && *home) return home;
  struct passwd* pw = ::getpwuid(::getuid());
  if (pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string ProgramFile() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFolder() { return ExtractFilePath(ProgramFile()); }

std::string LibraryFolderOf(const void* addressInLibrary) {
  Dl_info info;
  if (::dladdr(addressInLibrary, &info) == 0 || !info.dli_fname || !*info.dli_fname) return "";
  std::string file = info.dli_fname;
  // The main program may be named as it was started; its own link is sure.
  if (file.find('/') == std::string::npos) return ProgramFolder();
  return ExtractFilePath(RealPath(file));
}

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

bool IsWritableFolder(const std::string& folder) {
  return !folder.empty() && IsFolder(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CreateFolders(const std::string& folder) {
  if (IsFolder(folder)) return true;
  std::string path;
  size_t pos = 0;
  while (pos <= folder.size()) {
    size_t next = folder.find('/', pos);
    if (next == std::string::npos) next = folder.size();
    path = folder.substr(0, next);
    if (!path.empty() && ::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    pos = next + 1;
  }
  return IsFolder(folder);
}

std::string UserName() {
  struct passwd* pw = ::getpwuid(::getuid());
  if (pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "Undefined";
}

}  // namespace platform

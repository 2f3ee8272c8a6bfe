// The registry stand-in on the profile-file code.
#include "platform/Registry.h"

#include "platform/IniFile.h"
#include "platform/System.h"

namespace platform {

namespace {

// Stores registry values as entries of one profile file, the key path being the section and the
// value name the key. Slashes become backslashes and outer ones are dropped, so "/a/b/" and "a\b"
// name the same section.
std::string SectionOf(const std::string& keyPath) {
  std::string section;
  for (char c : keyPath) section += c == '/' ? '\\' : c;
  size_t begin = section.find_first_not_of('\\');
  if (begin == std::string::npos) return "";
  size_t end = section.find_last_not_of('\\');
  return section.substr(begin, end - begin + 1);
}

// The profile writer refuses an empty key, so a key's unnamed value is kept under "@".
std::string ValueName(const std::string& name) { return name.empty() ? "@" : name; }

}  // namespace

std::string RegistryFile() { return UserConfigFolder() + "registry.ini"; }

bool RegistryReadString(const std::string& keyPath, const std::string& name, std::string& value) {
  return FindProfileString(RegistryFile(), SectionOf(keyPath), ValueName(name), value);
}

bool RegistryWriteString(const std::string& keyPath, const std::string& name, const std::string& value) {
  return WriteProfileString(RegistryFile(), SectionOf(keyPath), ValueName(name), value);
}

}  // namespace platform

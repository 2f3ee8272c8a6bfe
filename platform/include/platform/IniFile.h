#pragma once
// Private profile (INI) files with the system's semantics: section and key
// names compare case-insensitively, the first match wins, a missing file,
// section or key gives the default.
#include <string>
#include <vector>

#include "platform/Export.h"

namespace platform {

KDPLATFORM_API std::string GetProfileString(const std::string& path, const std::string& section,
                                            const std::string& key, const std::string& defaultValue);
KDPLATFORM_API int GetProfileInt(const std::string& path, const std::string& section,
                                 const std::string& key, int defaultValue);
// Writes or replaces a key, creating the file and section when needed.
// Returns false when the file cannot be written.
KDPLATFORM_API bool WriteProfileString(const std::string& path, const std::string& section,
                                       const std::string& key, const std::string& value);
KDPLATFORM_API std::vector<std::string> GetProfileSectionKeys(const std::string& path,
                                                               const std::string& section);

}  // namespace platform

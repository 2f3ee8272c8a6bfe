#pragma once
// Private profile (INI) files with the system's semantics: section and key
// names compare case-insensitively, the first match wins, a missing file,
// section or key gives the default. Names and values are trimmed of
// surrounding blanks, a value in matching quotes loses them, and lines
// whose first non-blank character is ";" are comments. A file name without
// a folder is looked up in the user's configuration folder (see
// ResolveProfilePath).
#include <string>
#include <vector>

#include "platform/Export.h"

namespace platform {

// A name without any folder separator means the user's configuration
// folder (UserConfigFolder() + name); any other path is used as given.
KDPLATFORM_API std::string ResolveProfilePath(const std::string& path);

// Looks a key up; false (value untouched) when the file, the section or the
// key is missing, or the key has no "=".
KDPLATFORM_API bool FindProfileString(const std::string& path, const std::string& section,
                                      const std::string& key, std::string& value);
KDPLATFORM_API std::string GetProfileString(const std::string& path, const std::string& section,
                                            const std::string& key, const std::string& defaultValue);
// The value's leading decimal integer (optional sign); 0 when it starts with
// no digit; the default when the key is missing or its value empty.
KDPLATFORM_API int GetProfileInt(const std::string& path, const std::string& section,
                                 const std::string& key, int defaultValue);
// Writes or replaces a key, creating the file and section when needed. The
// first matching key of the first matching section is replaced in place;
// a new key goes after the last entry of its section, a new section at the
// end of the file. Returns false when the file cannot be written or when a
// name or value would break the file's structure (line breaks, a key with
// "=" or an empty key, a section with "]").
KDPLATFORM_API bool WriteProfileString(const std::string& path, const std::string& section,
                                       const std::string& key, const std::string& value);
// Key names of the first matching section, in file order, each once.
KDPLATFORM_API std::vector<std::string> GetProfileSectionKeys(const std::string& path,
                                                               const std::string& section);

}  // namespace platform

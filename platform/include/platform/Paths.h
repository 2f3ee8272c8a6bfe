#pragma once
// Path helpers that accept both "\" and "/" as separators.
#include <string>

#include "platform/Export.h"

namespace platform {

KDPLATFORM_API bool IsSeparator(char c);
// Replaces every "\" by "/".
KDPLATFORM_API std::string NormalizeSeparators(const std::string& path);
// Folder part including its trailing separator ("" when none).
KDPLATFORM_API std::string ExtractFilePath(const std::string& path);
// Name part after the last separator.
KDPLATFORM_API std::string ExtractFileName(const std::string& path);
// Extension including the dot: from the last "." of the name part ("" when
// the name has none).
KDPLATFORM_API std::string ExtractFileExt(const std::string& path);
// Replaces or adds the extension (ext includes the dot; "" removes it).
KDPLATFORM_API std::string ChangeFileExt(const std::string& path, const std::string& ext);
// Joins a folder and a name with exactly one "/".
KDPLATFORM_API std::string JoinPath(const std::string& folder, const std::string& name);
// Adds a trailing "/" unless the path is empty or ends with a separator.
KDPLATFORM_API std::string IncludeTrailingSeparator(const std::string& folder);
// Removes trailing separators, keeping a lone root "/".
KDPLATFORM_API std::string ExcludeTrailingSeparator(const std::string& folder);

}  // namespace platform

#pragma once
// The per-user settings store that stands in for the registry: one settings
// file in the user's configuration folder with one section per key path,
// for example "Software\Arktel\Kaldora\CurrentVersion\Directories". Key
// paths compare case-insensitively; leading and trailing "\" (or "/") do
// not count and "/" is read as "\". A value with an empty name (the key's
// default value) is stored under the name "@".
#include <string>

#include "platform/Export.h"

namespace platform {

// UserConfigFolder() + "registry.ini".
KDPLATFORM_API std::string RegistryFile();
// False (value untouched) when the key or the value is missing.
KDPLATFORM_API bool RegistryReadString(const std::string& keyPath, const std::string& name,
                                       std::string& value);
// Creates the key when missing. False when the store cannot be written or
// the name or value holds a line break.
KDPLATFORM_API bool RegistryWriteString(const std::string& keyPath, const std::string& name,
                                        const std::string& value);

}  // namespace platform

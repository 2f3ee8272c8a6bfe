#pragma once
// The per-user settings store that stands in for the registry: one settings
// file in the user's configuration folder with one section per key path,
// for example "Software\Arktel\Kaldora\CurrentVersion\Directories".
#include <string>

#include "platform/Export.h"

namespace platform {

KDPLATFORM_API std::string RegistryFile();
KDPLATFORM_API bool RegistryReadString(const std::string& keyPath, const std::string& name,
                                       std::string& value);
KDPLATFORM_API bool RegistryWriteString(const std::string& keyPath, const std::string& name,
                                        const std::string& value);

}  // namespace platform

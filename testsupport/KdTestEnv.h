#pragma once
// What every test binary takes from the environment CTest gives it: the
// program folder the build wrote (KD_PROGRAM_DIR) and the source tree
// (KD_SOURCE_DIR). A test run without them fails at the first use, naming
// the variable, instead of quietly reading some other folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kdtest {

inline std::string EnvFolder(const char* name) {
  const char* dir = std::getenv(name);
  if (!dir || !*dir) {
    ADD_FAILURE() << name << " is not set (run the tests through ctest)";
    return {};
  }
  return dir;
}

// The program folder, without a trailing "/".
inline std::string ProgramDir() { return EnvFolder("KD_PROGRAM_DIR"); }

// The source tree, without a trailing "/".
inline std::string SourceDir() { return EnvFolder("KD_SOURCE_DIR"); }

}  // namespace kdtest

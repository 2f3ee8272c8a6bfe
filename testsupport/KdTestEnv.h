#pragma once
// What every test binary takes from the environment CTest gives it: the
// program folder the build wrote (KD_PROGRAM_DIR) and the source tree
// (KD_SOURCE_DIR). A test run without them fails at the first use, naming
// the variable, instead of quietly reading some other folder.
#include <gtest/gtest.h>

#include <cstdio>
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

// Runs a shell command of the test's own (a poppler tool on a file the test
// wrote) and gives what it printed on its standard output.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace kdtest

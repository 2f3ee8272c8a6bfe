#pragma once
// A copy of a built program for a test that runs it as another user (root
// becomes the user nobody). That user may not reach the build folder: a
// clone can lie in a folder only its owner may enter (/root, a folder made
// by mktemp -d). The copy lies in a folder of the test's own that every
// user may enter and read: the program, the libraries it loads from the
// build folder, beside it, where it finds them through its RPATH's
// $ORIGIN, and the files of the program folder it reads (its databases).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "KdTestEnv.h"

namespace kdtest {

// The libraries the dynamic loader gives `program` (ldd's "name => path"
// lines), by their paths.
inline std::vector<std::string> LoadedLibraries(const std::string& program) {
  std::vector<std::string> paths;
  std::istringstream lines(RunCommand("ldd '" + program + "' 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    const size_t arrow = line.find(" => /");
    if (arrow == std::string::npos) continue;
    const size_t start = arrow + 4;
    paths.push_back(line.substr(start, line.find(" (", start) - start));
  }
  return paths;
}

// Copies `program` into `folder` (made when missing) with the libraries it
// loads from the build folder and the files `files` of the program folder;
// every user may enter the folder, run the program and libraries and read
// the files. Gives the copy's path, or "" with a failure of the test when
// a piece could not be copied or the copy would still load a library from
// the build folder (its RPATH lacks $ORIGIN).
inline std::string CopyForAnotherUser(const std::string& program, const std::string& folder,
                                      std::initializer_list<std::string> files = {}) {
  namespace fs = std::filesystem;
  const std::string programDir = ProgramDir();
  if (programDir.empty()) return {};
  const std::string build = fs::path(programDir).parent_path().string() + "/";
  const auto fromBuild = [&](const std::string& path) { return path.compare(0, build.size(), build) == 0; };
  std::error_code error;
  fs::create_directories(folder, error);
  ::chmod(folder.c_str(), 0755);
  const auto copy = [&](const std::string& from, mode_t mode) {
    const std::string to = folder + "/" + fs::path(from).filename().string();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
      ADD_FAILURE() << "cannot copy " << from << " to " << to << ": " << error.message();
      return std::string();
    }
    ::chmod(to.c_str(), mode);
    return to;
  };
  const std::string copied = copy(program, 0755);
  if (copied.empty()) return {};
  for (const std::string& library : LoadedLibraries(program))
    if (fromBuild(library) && copy(library, 0755).empty()) return {};
  for (const std::string& file : files)
    if (copy(programDir + "/" + file, 0644).empty()) return {};
  for (const std::string& library : LoadedLibraries(copied)) {
    if (fromBuild(library) && !fs::equivalent(fs::path(library).parent_path(), folder, error)) {
      ADD_FAILURE() << "the copy " << copied << " loads " << library << " (its RPATH lacks $ORIGIN)";
      return {};
    }
  }
  return copied;
}

}  // namespace kdtest

#pragma once
// A product folder of its own for the tests that count a walk's candidates:
// a fixed series of seven dry coolers (series 22, tests/fixture/walk22) and
// one of four air coolers (series 14, walk14), built by the data builder, so that what the walk visits does not move
// with the sample catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace seltest {

inline std::string WalkFixtureFolder() {
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kd_walk22_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "DevDB");
    const std::string command = std::string(KD_DATABUILD) + " " + KD_PRODUCT_DICTIONARY + " " +
                                (dir / "AkDatab.DDX").string() + " " + KD_SELECTION_FIXTURES + "/walk22 " +
                                (dir / "DevDB/AkSarj22.db").string() + " " + KD_SELECTION_FIXTURES + "/walk14 " +
                                (dir / "DevDB/AkSarj14.db").string() + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                      ("kd_walk22_" + std::to_string(::getpid())),
                                  ignored);
    });
    return dir.string();
  }();
  return folder;
}

}  // namespace seltest

#pragma once
// The small catalogue of tests/fixture built with the data builder into a
// folder of the test's own: series 9 (two unit coolers, one whose
// catalogue table holds the duties of the tests and one whose table does
// not) with its refrigerant file, and series 18 (one condenser whose air
// is moved by a fan outside the fan catalogue, Puh_id 1, at 6.38 m³/s).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace smallcat {

inline ::testing::AssertionResult Build(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "DevDB");
  const std::string fixture = KD_SELECTION_FIXTURES;
  const std::string sources = KD_PRODUCT_SOURCES;
  const std::string out = folder.string();
  const std::string builder = KD_DATABUILD;
  for (const std::string& command :
       {builder + " " + sources + "/AkDatab.dict " + out + "/AkDatab.DDX " + fixture + "/series/Sarj09 " + out +
            "/DevDB/AkSarj09.db " + fixture + "/series/Sarj18 " + out + "/DevDB/AkSarj18.db",
        builder + " " + sources + "/AkHT2.dict " + out + "/AkHT2.ddx " + fixture + "/refr/Sarj09 " + out +
            "/DevDB/AkSarj09Ref.db"}) {
    if (std::system(command.c_str()) != 0) return ::testing::AssertionFailure() << command;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace smallcat

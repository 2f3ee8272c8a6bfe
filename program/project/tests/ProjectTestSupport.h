#pragma once
// A project folder of its own for each test: a fresh temporary folder with
// an index prepared by the setup tool for the test user, and the store
// pointed at it and at the dictionaries of the program folder.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "POrbisDB_Project.h"
#include "PPrjRecIO.h"
#include "PSettings.h"

inline const char* const kTestUser = "tester";

class ProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdprj-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ProgramSettings("/nonexistent/kaldora", kTestUser);
    SetProjectStoreFolders(kdtest::ProgramDir(), folder_);
    SetPrjSaveFault(nullptr);
    SetLastProjectName("");
  }
  void TearDown() override {
    SetPrjSaveFault(nullptr);
    CloseProjectDB();
    SetProjectStoreFolders("", "");
    std::filesystem::remove_all(folder_);
  }

  // Runs the setup tool on the folder for the given users.
  static int PrepareIndex(const std::string& folder, const std::string& users) {
    const std::string command = std::string(KD_PROJECTINDEX) + " '" + folder + "' " + users + " >/dev/null";
    return std::system(command.c_str());
  }
  void PrepareIndex() { ASSERT_EQ(PrepareIndex(folder_, kTestUser), 0); }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

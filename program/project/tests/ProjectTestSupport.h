#pragma once
// A project folder of its own for each test: a fresh temporary folder with
// an index prepared by the setup tool for the test user, and the store
// pointed at it and at the dictionaries of the program folder.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

  // Two processes writing into the index at once, the first as the test
  // user and the second as "other" (the index must know both): each runs
  // `writes` with its number (0 or 1), which gives how many of its writes
  // failed. Both must end without a failed write; `list` is then the index's
  // listing, which must hold `entries` projects.
  static void WriteFromTwoProcesses(const std::function<int(int)>& writes, int entries,
                                    std::vector<KDIDINFO>& list) {
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
      children[c] = fork();
      ASSERT_GE(children[c], 0);
      if (children[c] == 0) {
        ProgramSettings("/nonexistent/kaldora", c == 0 ? kTestUser : "other");
        _exit(writes(c));
      }
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    list.clear();
    ASSERT_EQ(ListProjects(list), entries);
  }

  std::string folder_;
};

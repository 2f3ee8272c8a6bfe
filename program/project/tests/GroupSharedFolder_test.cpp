// A project folder that a group shares, set up as an administrator sets it
// up (the setup tool adds the users, the folder and the index given to the
// group: chgrp, chmod 2775 on the folder, 664 on the index), used by two
// ordinary members in turn under the umask 022 of a Debian session: every
// numbered save of either is made, each reopens the other's projects, and
// the index and the projects stay open to the group whoever saved last,
// the setup tool run by root on the folder too. An index this user may not
// write refuses the save at once, saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../../platform/tests/TempFolder.h"
#include "DialogTestSupport.h"
#include "GroupUsers.h"
#include "POrbisDB_Project.h"
#include "PSettings.h"
#include "platform/Clock.h"

namespace {

using project_test::AccessOf;
using project_test::kShareGroup;
using project_test::kShareUsers;
using project_test::RunAsUser;

// The setup tool, run by root, on the folder for the users.
int PrepareIndex(const std::string& folder, const std::string& users) {
  return std::system((std::string(KD_PROJECTINDEX) + " '" + folder + "' " + users + " >/dev/null").c_str());
}

class GroupSharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = project_test::EnsureGroupUsers();
    if (!why.empty()) GTEST_SKIP() << why;
    // A folder the users can reach whatever folder the build lies in: the
    // dictionaries the store opens are copied there.
    char pattern[] = "/tmp/kdgrp-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    ::chmod(root_.c_str(), 0755);
    program_ = root_ + "/program";
    folder_ = root_ + "/projects";
    std::filesystem::create_directories(program_);
    for (const char* dictionary : {ProjectDictionaryName, IndexDictionaryName})
      std::filesystem::copy_file(kdtest::ProgramDir() + "/" + dictionary, program_ + "/" + dictionary);
    ::chmod(program_.c_str(), 0755);
    // As the administrator: the tool, then the folder given to the group.
    const std::string users = kShareUsers[0] + " " + kShareUsers[1];
    ASSERT_EQ(PrepareIndex(folder_, users), 0);
    const std::string share = "chgrp -R " + std::string(kShareGroup) + " '" + folder_ + "' && chmod 2775 '" +
                              folder_ + "' && chmod 664 '" + folder_ + "/KD-ID.NDX'";
    ASSERT_EQ(std::system(share.c_str()), 0);
    SetProjectStoreFolders(program_, folder_);
  }
  void TearDown() override {
    SetProjectStoreFolders("", "");
    ProgramSettings("/nonexistent/kaldora", kTestUser);
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // A numbered save as the user, through the store's own save, under the
  // next free number: "<number>" or "code <code>".
  std::string SaveAs(const std::string& user, const std::string& saveName) {
    return RunAsUser(user, 022, [&] {
      ProgramSettings("/nonexistent/kaldora", user);
      SetProjectStoreFolders(program_, folder_);
      TWindowRecords r = MakeWindowRecords(kWindowCases[1], saveName);
      r.Input.TilausNro = saveName;
      const int32_t saved = SaveNextProject(false, saveName, TResultRec1{}, r.Def, r.Input);
      return saved > 0 ? std::to_string(saved - 1) : "code " + std::to_string(saved);
    });
  }

  // The save name of a numbered project as the user reads it: "" when the
  // read fails.
  std::string ReadAs(const std::string& user, int32_t number) {
    return RunAsUser(user, 022, [&] {
      ProgramSettings("/nonexistent/kaldora", user);
      SetProjectStoreFolders(program_, folder_);
      TInputRec input;
      TDefRec def;
      const int16_t code = ReadProject(true, ProjectName(number), def, input);
      return code == 0 ? input.SaveName.Str() : "code " + std::to_string(code);
    });
  }

  std::string root_, program_, folder_;
};

}  // namespace

TEST_F(GroupSharedFolder, MembersSaveInTurnAndReopenEachOthersProjects) {
  const std::string index = folder_ + "/KD-ID.NDX";
  const std::string& anna = kShareUsers[0];
  const std::string& bob = kShareUsers[1];
  int32_t next = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // In either order: anna first in the even rounds, bob first in the odd.
    const std::string first = round % 2 ? bob : anna, second = round % 2 ? anna : bob;
    for (const std::string* user : {&first, &second}) {
      const std::string name = *user + " " + std::to_string(round);
      ASSERT_EQ(SaveAs(*user, name), std::to_string(next)) << *user << " could not save";
      // The index keeps its mode and group, its owner whoever wrote it; the
      // new project is the group's as the index is.
      EXPECT_EQ(AccessOf(index).substr(0, 4), "0664");
      EXPECT_EQ(AccessOf(index).substr(AccessOf(index).find(':') + 1), kShareGroup);
      EXPECT_EQ(AccessOf(ProjectFilePath(ProjectName(next))), "0664 " + *user + ":" + kShareGroup);
      ++next;
    }
    // Each reopens the other's project of this round.
    EXPECT_EQ(ReadAs(first, next - 1), second + " " + std::to_string(round));
    EXPECT_EQ(ReadAs(second, next - 2), first + " " + std::to_string(round));
  }
  // The setup tool run by root on the folder keeps the administrator's
  // modes, and the members keep saving.
  const std::string owner = AccessOf(index);
  ASSERT_EQ(PrepareIndex(folder_, "kdt-carl"), 0);
  EXPECT_EQ(AccessOf(index), owner);
  EXPECT_EQ(SaveAs(bob, "bob after the tool"), std::to_string(next));
  EXPECT_EQ(ReadAs(anna, next), "bob after the tool");
}

// An index that only its owner may write (as a save of a umask 022 left it
// without the group's access kept): the other member's save is refused at
// once, without waiting as for a save that holds the index, and the index
// and the folder stay as they were.
TEST_F(GroupSharedFolder, AnIndexTheUserMayNotWriteRefusesTheSaveAtOnce) {
  const std::string index = folder_ + "/KD-ID.NDX";
  ASSERT_EQ(::chown(index.c_str(), ::getpwnam(kShareUsers[0].c_str())->pw_uid, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(index.c_str(), 0644), 0);
  const std::string refused = RunAsUser(kShareUsers[1], 022, [&] {
    ProgramSettings("/nonexistent/kaldora", kShareUsers[1]);
    SetProjectStoreFolders(program_, folder_);
    platform::FakeClockScope clock;
    const TWindowRecords r = MakeWindowRecords(kWindowCases[1], "refused");
    const int32_t saved = SaveNextProject(false, "refused", TResultRec1{}, r.Def, r.Input);
    return std::to_string(saved) + " after " + std::to_string(clock.TotalSlept()) + " ms";
  });
  EXPECT_EQ(refused, std::to_string(prjIndexDenied) + " after 0 ms");
  EXPECT_EQ(AccessOf(index), "0644 " + kShareUsers[0] + ":" + kShareGroup);
  EXPECT_FALSE(std::filesystem::exists(index + ".new"));
  EXPECT_FALSE(std::filesystem::exists(ProjectFilePath(ProjectName(0))));
  EXPECT_EQ(SaveAs(kShareUsers[0], "the owner saves"), "0");
}

// The project index: PRJ and USR records, listing, counting, deleting and
// the next free number, with the index prepared by the setup tool.
#include <gtest/gtest.h>

#include <fstream>

#include "Orbis.h"
#include "ProjectTestSupport.h"
#include "platform/ShareModeFile.h"

namespace {

// The tests drive the project index through its public calls, in a folder where PrepareIndex must
// first create it. Saving an entry touches two records, the project's PRJ record and the last
// number in the current user's USR record, and much of the checking is that both change together
// or not at all. Entry builds the data for a save, Touch stands in for a project file, and
// LastNumberOf reads the USR record directly from the index database.
TProjectIndexEntry Entry(const std::string& description, int32_t module = 1) {
  TProjectIndexEntry e;
  e.Description = description;
  e.SaveName = "case " + description;
  e.Prosessi = 6;
  e.KDModule = module;
  return e;
}

// The temporary stream is closed at the end of the statement, so the file is complete and no
// longer held open when this returns.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The last project number of a user's USR record; -1 without one.
int32_t LastNumberOf(const std::string& user) {
  const int16_t db = oxopendatabase(IndexDictionaryPath().c_str(), ProjectIndexPath().c_str(), 0);
  if (db < 0) return -2;
  TPrjRecReader r(db, "USR", user);
  const int32_t n = r.Exists() ? r.I32(1200) : -1;
  oxclosedatabase(db);
  return n;
}

// Does not prepare the index itself, so that tests can also check the calls against a folder
// without one.
class ProjectIndex : public ProjectFolder {};

}  // namespace

TEST_F(ProjectIndex, SetupToolPreparesTheIndexAndAddsUsersWithoutLosingProjects) {
  EXPECT_EQ(CountProjects(), prjIndexCountFailed);
  PrepareIndex();
  EXPECT_EQ(CountProjects(), 0);
  EXPECT_EQ(LastNumberOf(kTestUser), 0);
  ASSERT_EQ(UpdateProjectIndexEntry("-4", 1, 4, Entry("four")), 0);
  // Preparing an existing index again adds the new user at 0 and must leave the first user's
  // number and project alone.
  ASSERT_EQ(PrepareIndex(folder_, "second"), 0);
  EXPECT_EQ(LastNumberOf("second"), 0);
  EXPECT_EQ(LastNumberOf(kTestUser), 4);
  EXPECT_EQ(CountProjects(), 1);
}

TEST_F(ProjectIndex, EntriesAreListedInKeyOrderAndDeleted) {
  PrepareIndex();
  ASSERT_EQ(UpdateProjectIndexEntry("-12", 1, 12, Entry("twelve", 2)), 0);
  ASSERT_EQ(UpdateProjectIndexEntry("-3", 1, 3, Entry("three")), 0);
  // The number is that of the latest save and not the highest: 3 replaces 12.
  EXPECT_EQ(LastNumberOf(kTestUser), 3);
  std::vector<KDIDINFO> list;
  // The return value counts projects, while the list has one more element: an entry with an empty
  // key comes first, so projects start at index 1. Keys are ordered as text, which puts "-12"
  // before "-3".
  ASSERT_EQ(ListProjects(list), 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Key, "");
  EXPECT_EQ(list[1].Key, "-12");
  EXPECT_EQ(list[1].KDModule, 2);
  EXPECT_EQ(list[1].Prosessi, 6);
  EXPECT_EQ(list[1].UserName, kTestUser);
  EXPECT_EQ(list[1].Description, "twelve");
  EXPECT_FALSE(list[1].DateTime.empty());
  EXPECT_EQ(list[2].Key, "-3");

  Touch(ProjectFilePath("-3"));
  EXPECT_EQ(DeleteProject("-3"), 0);
  EXPECT_FALSE(platform::FileExists(ProjectFilePath("-3")));
  // A project whose file is already gone leaves the index too.
  EXPECT_EQ(DeleteProject("-12"), 0);
  EXPECT_EQ(CountProjects(), 0);
}

TEST_F(ProjectIndex, FailuresLeaveTheIndexAsItWas) {
  EXPECT_EQ(UpdateProjectIndexEntry("-1", 1, 1, Entry("one")), prjIndexMissing);
  PrepareIndex();
  ASSERT_EQ(UpdateProjectIndexEntry("-1", 1, 1, Entry("one")), 0);

  // A user without a USR record writes no PRJ record.
  ProgramSettings("/nonexistent/kaldora", "stranger");
  EXPECT_EQ(UpdateProjectIndexEntry("-2", 1, 2, Entry("two")), prjIndexWriteFailed);
  ProgramSettings("/nonexistent/kaldora", kTestUser);
  EXPECT_EQ(CountProjects(), 1);

  // A failing USR write takes the PRJ record back: a new one goes, a
  // replaced one comes back as it was.
  SetPrjSaveFault([](const std::string& cls, const std::string&) { return cls == "USR"; });
  EXPECT_EQ(UpdateProjectIndexEntry("-2", 1, 2, Entry("two")), prjIndexWriteFailed);
  // Had this save gone halfway, the description would be "changed" or the last number 7. The
  // checks below expect "one" and 1.
  EXPECT_EQ(UpdateProjectIndexEntry("-1", 1, 7, Entry("changed")), prjIndexWriteFailed);
  SetPrjSaveFault(nullptr);
  std::vector<KDIDINFO> list;
  ASSERT_EQ(ListProjects(list), 1);
  EXPECT_EQ(list[1].Description, "one");
  EXPECT_EQ(LastNumberOf(kTestUser), 1);
}

TEST_F(ProjectIndex, NamesWithAPathAreRefused) {
  PrepareIndex();
  const std::string outside = folder_ + "-outside";
  Touch(outside + ".KDW");
  // Covers a parent path, a subfolder, the bare parent, an empty name and backslashes as
  // separators.
  for (const char* name : {"../x", "a/b", "..", "", "-1\\..\\x"}) EXPECT_EQ(DeleteProject(name), prjDeleteFailed) << name;
  // "<folder>/../<folder name>-outside" would reach the file beside the folder.
  const std::string sneaky = "../" + std::filesystem::path(outside).filename().string();
  EXPECT_EQ(DeleteProject(sneaky), prjDeleteFailed);
  EXPECT_TRUE(platform::FileExists(outside + ".KDW"));
  // The file lies beside the test folder and not in it, so the test removes it itself.
  std::filesystem::remove(outside + ".KDW");
  // An ordinary name must still pass, which shows that the check does not simply refuse
  // everything.
  EXPECT_TRUE(IsSafeProjectName("-12"));
}

TEST_F(ProjectIndex, HeldProjectFileIsNotDeleted) {
  PrepareIndex();
  ASSERT_EQ(UpdateProjectIndexEntry("-5", 1, 5, Entry("five")), 0);
  Touch(ProjectFilePath("-5"));
  platform::ShareModeFile held;
  // The handle stays open until the test ends. Even a holder that just reads blocks the deletion,
  // and the index entry must then remain with its file.
  ASSERT_TRUE(held.Open(ProjectFilePath("-5"), platform::OpenMode::Read));
  EXPECT_EQ(DeleteProject("-5"), prjDeleteFailed);
  EXPECT_EQ(CountProjects(), 1);
}

TEST_F(ProjectIndex, NextNumberIsTheFirstUnused) {
  PrepareIndex();
  EXPECT_EQ(NextProjectNumber(), 0);
  ASSERT_EQ(UpdateProjectIndexEntry("-0", 1, 0, Entry("zero")), 0);
  ASSERT_EQ(UpdateProjectIndexEntry("-1", 1, 1, Entry("one")), 0);
  Touch(ProjectFilePath("-2"));  // a file without an entry is in use too
  ASSERT_EQ(UpdateProjectIndexEntry("-4", 1, 4, Entry("four")), 0);
  // Numbers 0, 1 and 4 have entries and 2 has a file, so the gap at 3 is taken rather than 5, the
  // number after the highest.
  EXPECT_EQ(NextProjectNumber(), 3);
}

TEST_F(ProjectIndex, TwoProcessesWritingOneIndexKeepEveryEntry) {
  PrepareIndex();
  ASSERT_EQ(PrepareIndex(folder_, "other"), 0);
  constexpr int kEach = 15;
  std::vector<KDIDINFO> list;
  ASSERT_NO_FATAL_FAILURE(WriteFromTwoProcesses(
      [](int c) {
        int failures = 0;
        for (int i = 0; i < kEach; ++i) {
          // The two processes use separate numbers: with c as 0 or 1, one writes 0, 2, up to 28
          // and the other 1, 3, up to 29.
          const int32_t n = 2 * i + c;
          if (UpdateProjectIndexEntry(ProjectName(n), 1, n, Entry(std::to_string(n))) != 0) ++failures;
        }
        return failures;
      },
      2 * kEach, list));
  // Each description is its project's number, so this shows that no entry got the contents of
  // another. Index 0 is the empty first element.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].Key, "-" + list[i].Description);
  // Each user's last number comes from that user's own final save, 28 and 29, although both wrote
  // to the same index.
  EXPECT_EQ(LastNumberOf(kTestUser), 2 * (kEach - 1));
  EXPECT_EQ(LastNumberOf("other"), 2 * (kEach - 1) + 1);
}

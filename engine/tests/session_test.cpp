// Sessions on a working copy, the debug log, the configuration file, the
// monitor counters and the version export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Config.h"
#include "DebugLog.h"
#include "FileContext.h"
#include "Handles.h"
#include "Monitor.h"
#include "Orbis.h"
#include "support/EngineFixture.h"

namespace {

using orbistest::ReadFileBytes;
using orbistest::WriteFileBytes;

// X.D~ is where the engine puts the working copy of X.DB, so the tests can look for it by name.
// original_ holds the bytes from before any session, to prove later that the data file was not
// touched.
class SessionTest : public orbistest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data_ = dir_.File("X.DB");
    copy_ = dir_.File("X.D~");
    db_ = orbistest::MakeFile(data_, orbistest::TLayout{});
    original_ = ReadFileBytes(data_);
  }
  // A change made through the working copy, as a save would make it.
  void ChangeWorkingCopy() {
    // Needs an open session, as the copy must already exist. The byte is appended behind the
    // engine's back, so the state has to be set by hand: 1 is an open session without changes, 2
    // one with changes, 0 none.
    std::vector<uint8_t> bytes = ReadFileBytes(copy_);
    bytes.push_back(0x5A);
    WriteFileBytes(copy_, bytes);
    orbis::FileContextOf(db_)->sessionState = 2;
  }
  std::string data_, copy_;
  int16_t db_ = -1;
  std::vector<uint8_t> original_;
};

TEST_F(SessionTest, WithoutChangesTheDataFileStaysAsItWas) {
  ASSERT_EQ(oxbeginsession(db_), 0);
  EXPECT_EQ(oxgetsessionstatus(db_), 1);
  EXPECT_EQ(ReadFileBytes(copy_), original_);
  // A second begin is refused with -22 and leaves the open session usable. End and abort give the
  // same code below once no session is open.
  EXPECT_EQ(oxbeginsession(db_), -22);
  // The state is still 1, so nothing is copied back and no X.BAK appears although a backup
  // extension is given.
  EXPECT_EQ(oxendsession(db_, "BAK"), 0);
  EXPECT_EQ(oxgetsessionstatus(db_), 0);
  EXPECT_FALSE(platform::FileExists(copy_));
  EXPECT_FALSE(platform::FileExists(dir_.File("X.BAK")));
  EXPECT_EQ(ReadFileBytes(data_), original_);
  EXPECT_EQ(oxendsession(db_, nullptr), -22);
  EXPECT_EQ(oxabortsession(db_), -22);
}

TEST_F(SessionTest, ChangesAreCopiedBackAfterTheBackup) {
  ASSERT_EQ(oxbeginsession(db_), 0);
  ChangeWorkingCopy();
  // Taken before the save, because it is compared twice: with the data file after the save and
  // with the backup after the end.
  const std::vector<uint8_t> changed = ReadFileBytes(copy_);
  EXPECT_EQ(ReadFileBytes(data_), original_);  // untouched until saved
  // Saving keeps the session open: the state falls from 2 to 1 and the working copy stays for
  // further changes.
  ASSERT_EQ(oxsavesession(db_, nullptr), 0);
  EXPECT_EQ(oxgetsessionstatus(db_), 1);
  EXPECT_EQ(ReadFileBytes(data_), changed);
  EXPECT_TRUE(platform::FileExists(copy_));

  // The copy now has two extra bytes and the data file one, so the backup and the new data can be
  // told apart.
  ChangeWorkingCopy();
  const std::vector<uint8_t> twice = ReadFileBytes(copy_);
  ASSERT_EQ(oxendsession(db_, "BAK"), 0);
  EXPECT_EQ(oxgetsessionstatus(db_), 0);
  // The backup is the data file as the earlier save left it, not as it was when the session began.
  EXPECT_EQ(ReadFileBytes(dir_.File("X.BAK")), changed);
  EXPECT_EQ(ReadFileBytes(data_), twice);
  EXPECT_FALSE(platform::FileExists(copy_));
  // No temporary file is left beside the data file.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);
}

TEST_F(SessionTest, BackupNamesThatWouldDestroyTheFilesAreRefused) {
  ASSERT_EQ(oxbeginsession(db_), 0);
  ChangeWorkingCopy();
  // With these extensions the backup would be X.DB or X.D~ itself. The refusal comes before any
  // file is touched and leaves the session in state 2, so it can still be aborted.
  EXPECT_EQ(oxendsession(db_, "DB"), -1);
  EXPECT_EQ(oxendsession(db_, "D~"), -1);
  EXPECT_EQ(oxgetsessionstatus(db_), 2);
  EXPECT_EQ(ReadFileBytes(data_), original_);
  EXPECT_TRUE(platform::FileExists(copy_));
  EXPECT_EQ(oxabortsession(db_), 0);
  EXPECT_FALSE(platform::FileExists(copy_));
  EXPECT_EQ(ReadFileBytes(data_), original_);
}

TEST_F(SessionTest, AnotherSessionsWorkingCopyIsLeftAlone) {
  // The file exists before the session begins, so begin must fail with -13 and keep its three
  // bytes.
  WriteFileBytes(copy_, {1, 2, 3});
  EXPECT_EQ(oxbeginsession(db_), -13);
  EXPECT_EQ(ReadFileBytes(copy_), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(oxgetsessionstatus(db_), 0);
  EXPECT_EQ(oxbeginsession(29), -21);
  // An empty path makes a virtual file, which has no disk file to copy, hence -22 and not the -21
  // of an unused handle.
  const int16_t virtualDb = orbistest::MakeFile("", orbistest::TLayout{});
  EXPECT_EQ(oxbeginsession(virtualDb), -22);
}

TEST_F(SessionTest, ReleasingDuringASessionDeletesTheWorkingCopy) {
  ASSERT_EQ(oxbeginsession(db_), 0);
  ChangeWorkingCopy();
  EXPECT_EQ(oxclosedatabase(db_), 0);
  EXPECT_FALSE(platform::FileExists(copy_));
  EXPECT_EQ(ReadFileBytes(data_), original_);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SessionTest, DebugLogTruncatesOnTheRunsFirstLineAndDumpsTheState) {
  // Makes the next logged line count as the first of a run, whatever earlier tests logged; only
  // that line truncates the file.
  orbis::ResetDebugLog();
  const std::string log = dir_.File("orbis.log");
  std::ofstream(log) << "old contents\n";
  ASSERT_EQ(oxopendebugfile(log.c_str()), 0);
  const int16_t d = ddx_createdatabase("LOGGED", 512, 0, 1, 2, 4, 0);
  ddx_releasedatabase(d);
  const int16_t kept = ddx_createdatabase("KEPT", 512, 0, 1, 2, 4, 0);
  // A null name stops the logging after a dump of what is still in use: KEPT and the fixture's
  // data file, but not LOGGED, which was released.
  ASSERT_EQ(oxopendebugfile(nullptr), 0);
  const std::string text = ReadText(log);
  // rfind from position 0 returns 0 only if the text starts with this string, so the old contents
  // must be gone, while whatever follows the vbufsize line is left open.
  EXPECT_EQ(text.rfind("ddx_createdatabase:LOGGED\nddx_releasedatabase:LOGGED\nddx_createdatabase:KEPT\n"
                       "--------------\nDatabase: KEPT          \nDatafile: " + data_ + " \nvbufsize=0\n",
                       0),
            0u)
      << text;
  // Logging stopped; a new name goes on appending within the run.
  ddx_releasedatabase(kept);
  EXPECT_EQ(ReadText(log), text);
  ASSERT_EQ(oxopendebugfile(log.c_str()), 0);
  ddx_releasedatabase(ddx_createdatabase("MORE", 512, 0, 1, 2, 4, 0));
  EXPECT_EQ(ReadText(log), text + "ddx_createdatabase:MORE\nddx_releasedatabase:MORE\n");
  orbis::StopDebugLog();
  orbis::ResetDebugLog();
}

TEST(Configuration, DebugWndTurnsTheMonitorOn) {
  struct Case {
    const char* value;
    bool wanted;
  };
  // The cases fit a test of the first character against '0': a blank and a minus sign sort below
  // it and 'A' above, so " 1" and "-1" do not turn the monitor on.
  for (const Case& c : {Case{"1", true}, {"2", true}, {"A", true}, {"0", false}, {"", false}, {" 1", false},
                        {"-1", false}})
    EXPECT_EQ(orbis::DebugWndWanted(c.value), c.wanted) << c.value;

  orbistest::TempDir dir;
  EXPECT_FALSE(orbis::ApplyConfiguration(dir.Path()));  // no file
  std::ofstream(dir.File("ORBIS.INI")) << "[orbis]\ndebugwnd=0\n";
  EXPECT_FALSE(orbis::ApplyConfiguration(dir.Path()));
  std::ofstream(dir.File("ORBIS.INI")) << "[Other]\nDebugWnd=1\n[ORBIS]\nDebugWnd=1\n";
  EXPECT_TRUE(orbis::ApplyConfiguration(dir.Path()));
  // The monitor is shared by the whole process, so it is taken down before other tests run.
  orbis::MonitorDestroy();
}

TEST(Monitor, CountsAllocationsAndHandsTheLinesToItsSink) {
  orbistest::MessageCapture messages;
  orbis::MonitorCreate();
  std::vector<std::string> shown;
  // The sink is a plain function pointer, so the lambda captures nothing and gets the vector
  // through its context argument. Each call replaces the five lines, leaving the latest state in
  // shown.
  oxsetmonitorsink([](void* c, const char* const lines[5]) {
    auto* v = static_cast<std::vector<std::string>*>(c);
    v->assign(lines, lines + 5);
  }, &shown);
  const int16_t dict = ddx_createdatabase("M", 512, 0, 1, 2, 4, 0);
  // Without a path the file is virtual, which is why the count of open disk files stays 0.
  const int16_t db = ddx_initfile(dict, nullptr, 2, 0);
  uint8_t* rec = oxcreaterec(db, "A", "1");
  oxinsertatt(db, &rec, 1550, "abc", 3);
  // The returned value is an allocation of its own and counts as an attribute until oxreleaseatt.
  void* value = oxcopyatt(db, rec, 1550, nullptr, nullptr, 0);
  int32_t counters[5];
  ASSERT_EQ(oxgetmonitorcounters(counters), 1);
  EXPECT_EQ(counters[0], 1);
  EXPECT_EQ(counters[1], 1);
  EXPECT_EQ(counters[2], 0);
  EXPECT_EQ(counters[3], 1);
  EXPECT_EQ(counters[4], 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Allocated dictionarys: 1", "Allocated databases: 1", "Open diskfiles: 0",
                                             "Allocated objects: 1", "Allocated attributes: 1"}));
  oxreleaseatt(value);
  oxreleaserec(rec);
  oxclosedatabase(db);
  ddx_releasedatabase(dict);
  ASSERT_EQ(oxgetmonitorcounters(counters), 1);
  EXPECT_EQ(counters[0] + counters[1] + counters[3] + counters[4], 0);
  // shown is a local variable, so the sink must be removed before it goes out of scope.
  oxsetmonitorsink(nullptr, nullptr);
  orbis::MonitorDestroy();
  EXPECT_EQ(oxgetmonitorcounters(counters), 0);
}

TEST(Library, VersionExportAndLoadStatus) {
  // A matching number comes back unchanged; another one yields the library's own version negated,
  // so 2002111 gives -2002110.
  EXPECT_EQ(orbis210_version_nmb(2002110), 2002110);
  EXPECT_EQ(orbis210_version_nmb(2002111), -2002110);
  EXPECT_EQ(orbis210_version_nmb(0), -2002110);
  EXPECT_EQ(oxlibrarystatus(), 0);
  EXPECT_STREQ(oxbuildname(), "Orbis210");
}

}  // namespace

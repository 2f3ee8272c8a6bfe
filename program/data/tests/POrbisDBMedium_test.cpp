// The user-medium store on a real data file, shared by two processes.
#include "POrbisDBMedium.h"

#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/Clock.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

// The temperature is given in Celsius and stored in kelvin: -5 becomes 268.15.
TMediumItem Medium(const std::string& name, double tC, int32_t unit = 0) {
  TMediumItem item;
  TMuuAineRec& m = item.Rec.MuuAine;
  m.M_Nimi = name;
  m.M_OloMuoto = 0;
  m.M_T = tC + 273.15;
  m.M_p = 250e3;
  m.M_Rho = 1045.5;
  m.M_cp = 3630;
  m.M_Lambda = 0.4812;
  m.M_Nyy = 3.25e-6;
  m.M_T_JP = 273.15 - 15;
  m.M_Entalpia = 12.5;
  m.M_T_c = 647.1;
  m.M_p_c = 22.06e6;
  item.PressureUnit = unit;
  return item;
}

std::vector<TMediumItem> ReadAll() {
  // The count may be a negative code, which is taken as 0. The 100 spare elements leave room for
  // media that another process adds between the count and the read; the list is then cut to the
  // number read.
  std::vector<TMediumItem> items(static_cast<size_t>(std::max(0, MediumCount())) + 100);
  const int32_t n = ReadAllMedia(items);
  items.resize(static_cast<size_t>(std::max(0, n)));
  return items;
}

std::vector<std::string> Ids(const std::vector<TMediumItem>& items) {
  std::vector<std::string> ids;
  for (const auto& i : items) ids.push_back(i.ObjectId);
  return ids;
}

// Runs body in a child process; its exit status is 0 when body returned
// true.
int InChild(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  // _exit ends the child at once, so it does not run on into the parent's remaining tests or its
  // exit handlers. A child killed by a signal gives -1, which differs from a body that returned
  // false.
  if (pid == 0) ::_exit(body() ? 0 : 1);
  int status = -1;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MediumStore : public ::testing::Test {
 protected:
  // Each test starts with an empty data folder but uses the real program folder, where the
  // dictionary is.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kd_medium_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SetMediumDBFolders(ProgramDir(), folder_.string());
  }
  void TearDown() override {
    SetMediumDBFolders("", "");
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

}  // namespace

TEST_F(MediumStore, CountCreatesTheDataFileAndWritesRoundTripEveryAttribute) {
  EXPECT_FALSE(fs::exists(folder_ / "AkMedium.PMD"));
  // Counting alone creates the missing data file, and a new file holds no media.
  EXPECT_EQ(MediumCount(), 0);
  EXPECT_TRUE(fs::exists(folder_ / "AkMedium.PMD"));

  std::string id;
  TMediumItem glycol = Medium("Ethylene glycol 30 % with a long name", -5, 2);
  glycol.Rec.MuuAine.M_OloMuoto = 2;
  ASSERT_EQ(WriteMedium("", MediumOpNew, glycol, &id), 0);
  EXPECT_EQ(id, "1");
  std::vector<TMediumItem> items = ReadAll();
  ASSERT_EQ(items.size(), 1u);
  const TMuuAineRec& m = items[0].Rec.MuuAine;
  EXPECT_EQ(items[0].ObjectId, "1");
  // The name given has 37 characters; the last six are cut off without an error.
  EXPECT_EQ(m.M_Nimi, "Ethylene glycol 30 % with a lon") << "31 characters are stored";
  EXPECT_EQ(m.M_OloMuoto, 2);
  EXPECT_EQ(items[0].PressureUnit, 2);
  // Floats are stored as 32-bit floats.
  EXPECT_EQ(m.M_T, static_cast<float>(268.15));
  // 250000, 3630 and 12.5 are exact as 32-bit floats, so they are compared directly, while the
  // other values need the cast.
  EXPECT_EQ(m.M_p, 250e3);
  EXPECT_EQ(m.M_Rho, static_cast<float>(1045.5));
  EXPECT_EQ(m.M_cp, 3630);
  EXPECT_EQ(m.M_Lambda, static_cast<float>(0.4812));
  EXPECT_EQ(m.M_Nyy, static_cast<float>(3.25e-6));
  EXPECT_EQ(m.M_T_JP, static_cast<float>(258.15));
  EXPECT_EQ(m.M_Entalpia, 12.5);
  EXPECT_EQ(m.M_T_c, static_cast<float>(647.1));
  EXPECT_EQ(m.M_p_c, static_cast<float>(22.06e6));
}

TEST_F(MediumStore, TwoProcessesStoreListEditAndDeleteTheSameFile) {
  ASSERT_EQ(WriteMedium("", MediumOpNew, Medium("Brine A", -8)), 0);
  // The other process sees the medium, adds two and renames the first.
  ASSERT_EQ(InChild([] {
              std::vector<TMediumItem> seen = ReadAll();
              if (seen.size() != 1 || seen[0].Rec.MuuAine.M_Nimi != "Brine A") return false;
              std::string id2, id3;
              if (WriteMedium("", MediumOpNew, Medium("Brine B", -10), &id2) != 0) return false;
              if (WriteMedium("", MediumOpNew, Medium("Brine C", -12), &id3) != 0) return false;
              TMediumItem renamed = seen[0];
              renamed.Rec.MuuAine.M_Nimi = "Brine A2";
              return id2 == "2" && id3 == "3" && WriteMedium("1", MediumOpUpdate, renamed) == 0;
            }),
            0);
  std::vector<TMediumItem> items = ReadAll();
  ASSERT_EQ(Ids(items), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(items[0].Rec.MuuAine.M_Nimi, "Brine A2");
  EXPECT_EQ(MediumCount(), 3);

  // A delete reports whether it deleted; a freed number is taken again.
  EXPECT_EQ(WriteMedium("2", MediumOpDelete, {}), 0);
  EXPECT_EQ(WriteMedium("2", MediumOpDelete, {}), MediumWriteFailed);
  // Number 7 was never given out, and an update must not create it.
  EXPECT_EQ(WriteMedium("7", MediumOpUpdate, Medium("Nowhere", 0)), MediumWriteFailed);
  // Numbers 1 and 3 are in use, so the new medium gets the gap at 2 and not 4. It is added by
  // another process, so the free number must come from the file and not from this process's
  // memory.
  ASSERT_EQ(InChild([] {
              std::string id;
              return WriteMedium("", MediumOpNew, Medium("Brine D", 0), &id) == 0 && id == "2";
            }),
            0);
  items = ReadAll();
  ASSERT_EQ(Ids(items), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(items[1].Rec.MuuAine.M_Nimi, "Brine D");
}

TEST_F(MediumStore, ReadingAllStopsAtTheEndOfTheArray) {
  for (const char* name : {"M1", "M2", "M3"}) ASSERT_EQ(WriteMedium("", MediumOpNew, Medium(name, 0)), 0);
  // Counted at 1, then another process added two more.
  std::vector<TMediumItem> items(2);
  // The guard lies directly behind the two elements passed on. It is added before data() is taken,
  // because growing the vector may move it.
  items.push_back(Medium("guard", 99));
  EXPECT_EQ(ReadAllMedia(std::span<TMediumItem>(items.data(), 2)), 2);
  EXPECT_EQ(items[1].ObjectId, "2");
  EXPECT_EQ(items[2].Rec.MuuAine.M_Nimi, "guard") << "nothing written past the array";
  // An empty array gives 0 although three media are stored: the result is the number read, not the
  // number there.
  EXPECT_EQ(ReadAllMedia({}), 0);
}

TEST_F(MediumStore, ProcessesAddingAtOnceNeverShareANumber) {
  // This creates the data file before the fork, so the two processes compete only in adding to it.
  ASSERT_EQ(MediumCount(), 0);
  // Waits for a locked file are shortened; the locks are real.
  platform::SetClockHooks({}, [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms / 20 + 1)); });
  auto addMany = [](const std::string& who) {
    for (int i = 0; i < 40; ++i)
      if (WriteMedium("", MediumOpNew, Medium(who + std::to_string(i), i)) != 0) return false;
    return true;
  };
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(addMany("child ") ? 0 : 1);
  // The result is only kept here and checked after waitpid, so a failure still collects the child
  // and resets the clock hooks first.
  const bool parentOk = addMany("parent ");
  int status = -1;
  ::waitpid(pid, &status, 0);
  platform::SetClockHooks({}, {});
  EXPECT_TRUE(parentOk);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<TMediumItem> items = ReadAll();
  std::set<std::string> names, ids;
  for (const auto& item : items) {
    names.insert(item.Rec.MuuAine.M_Nimi);
    ids.insert(item.ObjectId);
  }
  // Each process adds 40 media with names of its own. A number given out twice would leave fewer
  // than 80 records or repeat an id.
  EXPECT_EQ(items.size(), 80u);
  EXPECT_EQ(names.size(), 80u) << "no medium overwrote another";
  EXPECT_EQ(ids.size(), 80u);
}

TEST_F(MediumStore, AMissingDictionaryOrFolderIsReportedAndLosesNothing) {
  // The failed opens below may report through the message sink; this one answers Ok, so nothing
  // waits for a user.
  platform::MessageSinkScope quiet([](const platform::Message&) { return platform::MessageResult::Ok; });
  SetMediumDBFolders(ProgramDir(), (folder_ / "missing").string());
  EXPECT_EQ(MediumCount(), MediumDBOpenFailed);
  std::vector<TMediumItem> items(3);
  EXPECT_EQ(ReadAllMedia(items), MediumDBOpenFailed);
  EXPECT_EQ(WriteMedium("", MediumOpNew, Medium("x", 0)), MediumWriteOpenFailed);
  // The data folder exists now, but it also serves as the program folder and holds no dictionary.
  SetMediumDBFolders(folder_.string(), folder_.string());
  EXPECT_EQ(MediumCount(), MediumDBOpenFailed);
  // Without the dictionary no data file may be left behind, not even an empty one.
  EXPECT_FALSE(fs::exists(folder_ / "AkMedium.PMD"));
}

TEST(MediumUnits, FactorsAndTexts) {
  const struct {
    int32_t unit;
    double factor;
    const char* text;
  } cases[] = {{0, 1e3, "kPa"}, {1, 1e6, "MPa"}, {2, 1e5, "bar"}, {7, 1e3, "kPa"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PressureUnitFactor(c.unit), c.factor) << c.unit;
    EXPECT_EQ(PressureUnitText(c.unit), c.text) << c.unit;
  }
}

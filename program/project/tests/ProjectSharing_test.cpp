// Projects shared between processes and saves that cannot finish: two
// programs saving one project at once, a reader while a writer saves, a
// writer killed in the middle of a save, and a save that runs out of room
// on the disk. None of them may lose or damage the project saved before,
// nor leave the index pointing at a project that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DialogTestSupport.h"
#include "Orbis.h"
#include "PPrjDialogRules.h"
#include "platform/Clock.h"
#include "platform/ShareModeFile.h"

namespace {

// A case of the indirect air cooler window whose order number follows its
// save name, so that a read shows whether both came from one save.
TWindowRecords Case(const std::string& saveName) {
  TWindowRecords r = MakeWindowRecords(kWindowCases[1], saveName);
  r.Input.TilausNro = saveName;  // cut to its 10 characters
  return r;
}

// What a read of the project gives: its save name, or "" when it could not
// be read; a project whose parts disagree fails the test.
std::string ReadBack(bool byName, const std::string& nameOrFile, int16_t* code = nullptr) {
  TInputRec back;
  back.KDModule = kWindowCases[1].KDModule;
  TDefRec def;
  std::unique_ptr<TElementti> element;
  const int16_t read = ReadProject(byName, nameOrFile, def, back, &element);
  if (code) *code = read;
  if (read != 0) return "";
  const std::string name = back.SaveName.Str();
  EXPECT_EQ(back.TilausNro.Str(), name.substr(0, 10)) << "a project mixed from two saves";
  EXPECT_TRUE(element) << name << " lost its coil element";
  EXPECT_EQ(def.Optiot.Or_val, "EUR") << name;
  return name;
}

// The PRJ records of the index by key and description.
std::vector<std::pair<std::string, std::string>> IndexEntries() {
  std::vector<KDIDINFO> list;
  std::vector<std::pair<std::string, std::string>> entries;
  if (ListProjects(list) < 0) return {{"<unreadable>", ""}};
  for (size_t i = 1; i < list.size(); ++i) entries.emplace_back(list[i].Key, list[i].Description);
  return entries;
}

// The last project number the index holds for the user; -1 when the index
// or the user's record cannot be read.
int32_t LastNumberOf(const std::string& user) {
  const int16_t db = oxopendatabase(IndexDictionaryPath().c_str(), ProjectIndexPath().c_str(), 0);
  if (db < 0) return -1;
  int32_t last = -1;
  {
    TPrjRecReader usr(db, "USR", user);
    if (usr.Exists()) last = usr.I32(1200);
  }
  oxclosedatabase(db);
  return last;
}

// Saves the case as numbered project 0 with its save name as description:
// true when it was saved.
bool SaveAsZero(const std::string& saveName) {
  const TWindowRecords r = Case(saveName);
  return SaveNewProject(0, false, saveName, TResultRec1{}, r.Def, r.Input) == 1;
}

int WaitFor(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return status;
}

class SharedProjects : public DialogFolder {
 protected:
  bool Leftovers() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }
};

}  // namespace

TEST_F(SharedProjects, TwoProcessesSavingOneProjectAtOnceLeaveOneWholeProject) {
  ASSERT_EQ(PrepareIndex(folder_, "other"), 0);
  ASSERT_TRUE(SaveAsZero("before"));
  constexpr int kRounds = 8;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      close(ready[1]);
      char go = 0;
      if (read(ready[0], &go, 1) < 0) _exit(100);  // the end of the pipe starts both
      ProgramSettings(folder_ + "/kaldora", c == 0 ? kTestUser : "other");
      int saved = 0;
      for (int i = 0; i < kRounds; ++i)
        if (SaveAsZero(std::string(c == 0 ? "first " : "second ") + std::to_string(i))) ++saved;
      _exit(saved);
    }
  }
  close(ready[0]);
  close(ready[1]);  // both start at once
  int saved = 0;
  for (pid_t child : children) {
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status)) << "a saver crashed";
    ASSERT_NE(WEXITSTATUS(status), 100);
    saved += WEXITSTATUS(status);
  }
  EXPECT_GT(saved, 0);
  const std::string name = ReadBack(true, ProjectName(0));
  EXPECT_NE(name, "") << "the project is lost";
  const auto entries = IndexEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, ProjectName(0));
  EXPECT_FALSE(Leftovers());
  // The folder takes the next save as before.
  EXPECT_TRUE(SaveAsZero("after"));
  EXPECT_EQ(ReadBack(true, ProjectName(0)), "after");
}

// Two programs saving one file under its name at the same moment, round
// after round: each waits while the other puts its file in place, so
// every save is made, and the file is always one whole save of the round.
TEST_F(SharedProjects, TwoProgramsSavingOneNamedFileAtOnceEachMakeTheirSave) {
  const std::string file = Path("shared.KDW");
  const TWindowRecords first = Case("before");
  ASSERT_EQ(SaveProjectFileAs(file, false, "before", TResultRec1{}, first.Def, first.Input), 0);
  constexpr int kRounds = 60;
  int go[2][2], done[2][2];
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(pipe(go[c]), 0);
    ASSERT_EQ(pipe(done[c]), 0);
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      close(go[c][1]);
      close(done[c][0]);
      // The first child's ends are the parent's alone.
      if (c == 1) {
        close(go[0][1]);
        close(done[0][0]);
      }
      char round = 0;
      while (read(go[c][0], &round, 1) == 1) {
        const std::string name = std::string(c == 0 ? "first " : "second ") + std::to_string(round);
        const TWindowRecords r = Case(name);
        const char saved = SaveProjectFileAs(file, false, name, TResultRec1{}, r.Def, r.Input) == 0 ? 1 : 0;
        if (write(done[c][1], &saved, 1) != 1) _exit(1);
      }
      _exit(0);
    }
    close(go[c][0]);
    close(done[c][1]);
  }
  int made = 0;
  for (char round = 0; round < kRounds; ++round) {
    for (int c = 0; c < 2; ++c) ASSERT_EQ(write(go[c][1], &round, 1), 1);
    std::set<std::string> reported;
    for (int c = 0; c < 2; ++c) {
      char saved = 0;
      ASSERT_EQ(read(done[c][0], &saved, 1), 1);
      if (saved) reported.insert(std::string(c == 0 ? "first " : "second ") + std::to_string(round));
    }
    made += static_cast<int>(reported.size());
    EXPECT_EQ(reported.size(), 2u) << "round " << int(round) << ": a save failed";
    const std::string now = ReadBack(false, file);
    EXPECT_TRUE(reported.count(now)) << "round " << int(round) << ": the file holds " << now
                                     << ", which was not reported made";
  }
  for (int c = 0; c < 2; ++c) {
    close(go[c][1]);
    close(done[c][0]);
    const int status = WaitFor(children[c]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(made, 2 * kRounds);
  EXPECT_FALSE(Leftovers());
}

TEST_F(SharedProjects, AReaderWhileAWriterSavesSeesOneWholeProjectOrARefusal) {
  ASSERT_TRUE(SaveAsZero("even 0"));
  constexpr int kSaves = 25;
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int saved = 0;
    for (int i = 1; i <= kSaves; ++i)
      if (SaveAsZero((i % 2 ? "odd " : "even ") + std::to_string(i))) ++saved;
    _exit(saved);
  }
  int whole = 0, refused = 0;
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(writer, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until) {
    int16_t code = 0;
    const std::string name = ReadBack(true, ProjectName(0), &code);
    if (code == 0) {
      ++whole;
      EXPECT_TRUE(name.rfind("even ", 0) == 0 || name.rfind("odd ", 0) == 0) << name;
    } else {
      ++refused;
      EXPECT_EQ(code, prjFileMissing) << "a read failed other than by a refusal";
    }
  }
  if (!WIFEXITED(status)) status = WaitFor(writer);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_GT(WEXITSTATUS(status), 0) << "the reader kept every save out";
  EXPECT_GT(whole, 0) << refused << " reads refused, none whole";
  const std::string last = ReadBack(true, ProjectName(0));
  EXPECT_NE(last, "");
  EXPECT_EQ(IndexEntries().size(), 1u);
  EXPECT_FALSE(Leftovers());
}

// Where the writer is killed: a class of the new project file, its coil
// element, or the index's PRJ or USR record while the index is held.
struct TKillPoint {
  const char* ClassId;
};
const TKillPoint kKillPoints[] = {{"I04"}, {"D01"}, {"C01"}, {"PRJ"}, {"USR"}};

TEST_F(SharedProjects, AWriterKilledInTheMiddleOfASaveKeepsTheFormerProject) {
  const TWindowRecords other = Case("other");
  for (const TKillPoint& point : kKillPoints) {
    SCOPED_TRACE(point.ClassId);
    // The former project 0, and project 5 as the user's last one.
    ASSERT_TRUE(SaveAsZero("before"));
    ASSERT_EQ(SaveNewProject(5, false, "other", TResultRec1{}, other.Def, other.Input), 6);
    int paused[2];
    ASSERT_EQ(pipe(paused), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(paused[0]);
      const std::string at = point.ClassId;
      SetPrjSaveFault([&](const std::string& classId, const std::string&) {
        if (classId != at) return false;
        const char mark = 1;
        if (write(paused[1], &mark, 1) != 1) _exit(101);
        for (;;) pause();
      });
      SaveAsZero("killed");
      _exit(102);  // the pause point was never reached
    }
    close(paused[1]);
    char mark = 0;
    ASSERT_EQ(read(paused[0], &mark, 1), 1) << "the writer never reached the class";
    close(paused[0]);
    ASSERT_EQ(kill(writer, SIGKILL), 0);
    const int status = WaitFor(writer);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadBack(true, ProjectName(0)), "before");
    const std::vector<std::pair<std::string, std::string>> former{{ProjectName(0), "before"},
                                                                  {ProjectName(5), "other"}};
    EXPECT_EQ(IndexEntries(), former);
    EXPECT_EQ(LastNumberOf(kTestUser), 5);
    // Neither a lock nor a half-written file stands in the way of the next save.
    EXPECT_TRUE(SaveAsZero("after"));
    EXPECT_EQ(ReadBack(true, ProjectName(0)), "after");
    EXPECT_EQ(LastNumberOf(kTestUser), 0);
    EXPECT_FALSE(Leftovers());
  }
}

namespace {

// A saver in a process of its own that stops at the first save of a record
// of the class, tells so and waits to be let go; the record then fails to
// save when failAfter is set. Exits with 0 when the save went through.
struct TPausedSaver {
  pid_t Pid = -1;
  int Paused = -1, Go = -1;

  void Start(const char* classId, bool failAfter, const std::string& saveName) {
    int paused[2], go[2];
    if (pipe(paused) != 0 || pipe(go) != 0) return;
    Pid = fork();
    if (Pid == 0) {
      close(paused[0]);
      close(go[1]);
      const std::string at = classId;
      bool stopped = false;
      SetPrjSaveFault([&](const std::string& c, const std::string&) {
        if (c != at || stopped) return false;
        stopped = true;
        char mark = 1;
        if (write(paused[1], &mark, 1) != 1 || read(go[0], &mark, 1) != 1) _exit(101);
        return failAfter;
      });
      _exit(SaveAsZero(saveName) ? 0 : 1);
    }
    close(paused[1]);
    close(go[0]);
    Paused = paused[0];
    Go = go[1];
  }
  bool WaitPaused() const {
    char mark = 0;
    return read(Paused, &mark, 1) == 1;
  }
  // Lets it go on and waits for its end: its exit code, -1 when it died.
  int Finish() {
    const char mark = 1;
    if (write(Go, &mark, 1) != 1) return -1;
    close(Go);
    close(Paused);
    const int status = WaitFor(Pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace

// One saver has written its new file and is entering it in the index when
// another starts saving the same project: the other waits for the index
// and writes its file only after the first is done, so the first never
// puts the other's unfinished file in the project's place.
TEST_F(SharedProjects, ASaverWaitsForAnotherSaversHoldBeforeWritingItsFile) {
  ASSERT_EQ(PrepareIndex(folder_, "other"), 0);
  ASSERT_TRUE(SaveAsZero("before"));
  TPausedSaver first, second;
  first.Start("PRJ", false, "first");
  ASSERT_TRUE(first.WaitPaused());
  second.Start("D01", true, "second");
  pollfd paused{second.Paused, POLLIN, 0};
  EXPECT_EQ(poll(&paused, 1, 500), 0) << "the second saver wrote its file while the first held the index";
  EXPECT_EQ(first.Finish(), 0);
  ASSERT_TRUE(second.WaitPaused());
  EXPECT_EQ(second.Finish(), 1) << "the second save was made to fail";
  EXPECT_EQ(ReadBack(true, ProjectName(0)), "first");
  const std::vector<std::pair<std::string, std::string>> entries{{ProjectName(0), "first"}};
  EXPECT_EQ(IndexEntries(), entries);
  EXPECT_FALSE(Leftovers());
}

namespace {

// One process of kdkillsaver making `count` saves under the next free
// number; its lines "save-name result" come through `Output`.
struct TNextSaver {
  pid_t Pid = -1;
  int Output = -1;
};

TNextSaver StartNextSaver(const std::string& folder, const int go[2], int count, const std::string& prefix) {
  int out[2];
  if (pipe(out) != 0) return {};
  TNextSaver saver;
  saver.Pid = fork();
  if (saver.Pid == 0) {
    close(out[0]);
    close(go[1]);
    dup2(out[1], STDOUT_FILENO);
    char mark = 0;
    if (read(go[0], &mark, 1) < 0) _exit(100);  // the end of the pipe starts every saver
    const std::string countText = std::to_string(count);
    execl(KD_KILLSAVER, KD_KILLSAVER, kdtest::ProgramDir().c_str(), folder.c_str(), "next", countText.c_str(),
          prefix.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  saver.Output = out[0];
  return saver;
}

}  // namespace

// Eight programs saving numbered projects into one fresh folder as fast as
// they can, each taking the next free number: every save is made, each
// number is taken once, and each file holds the save reported under its
// number, as does its index entry.
TEST_F(SharedProjects, EightProcessesSavingNextNumbersAtOnceEachKeepTheirOwnProject) {
  constexpr int kProcesses = 8;
  constexpr int kSaves = 10;
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string folder = folder_ + "/round" + std::to_string(round);
    ASSERT_EQ(PrepareIndex(folder, kTestUser), 0);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<TNextSaver> savers;
    for (int p = 0; p < kProcesses; ++p) savers.push_back(StartNextSaver(folder, go, kSaves, "p" + std::to_string(p)));
    close(go[0]);
    close(go[1]);
    std::map<int32_t, std::string> saved;  // number: save name
    int failed = 0;
    for (const TNextSaver& saver : savers) {
      ASSERT_GT(saver.Pid, 0);
      std::string text;
      char buffer[512];
      for (ssize_t n; (n = read(saver.Output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
      close(saver.Output);
      const int status = WaitFor(saver.Pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed:\n" << text;
      std::istringstream lines(text);
      std::string name;
      int32_t result = 0;
      while (lines >> name >> result) {
        if (result <= 0) {
          ++failed;
          continue;
        }
        const bool first = saved.emplace(result - 1, name).second;
        EXPECT_TRUE(first) << "number " << result - 1 << " reported by " << saved[result - 1] << " and " << name;
      }
    }
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(saved.size(), static_cast<size_t>(kProcesses * kSaves));
    SetProjectStoreFolders(kdtest::ProgramDir(), folder);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [number, name] : saved) {
      EXPECT_EQ(ReadBack(true, ProjectName(number)), name) << ProjectName(number);
      expected.emplace_back(ProjectName(number), name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(IndexEntries(), expected);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      EXPECT_NE(entry.path().extension(), ".new") << entry.path();
    }
    SetProjectStoreFolders(kdtest::ProgramDir(), folder_);
  }
}

// A save that finds the index held past its wait says so and leaves the
// folder as it was; once the holder is gone it saves.
TEST_F(SharedProjects, ASaveThatWaitsInVainForTheIndexSaysAnotherSaveHoldsIt) {
  ASSERT_TRUE(SaveAsZero("before"));
  {
    platform::ShareModeFile holder;
    ASSERT_TRUE(holder.Open(ProjectIndexPath(), platform::OpenMode::Update));
    platform::FakeClockScope clock;
    const TWindowRecords r = Case("waited");
    EXPECT_EQ(SaveNextProject(false, "waited", TResultRec1{}, r.Def, r.Input), prjIndexBusy);
    EXPECT_GE(clock.TotalSlept(), 3000u) << "it did not wait a few seconds";
    EXPECT_LE(clock.TotalSlept(), 8000u);
    EXPECT_EQ(SaveNewProject(0, false, "waited", TResultRec1{}, r.Def, r.Input), prjIndexBusy);
  }
  EXPECT_EQ(ReadBack(true, ProjectName(0)), "before");
  const std::vector<std::pair<std::string, std::string>> entries{{ProjectName(0), "before"}};
  EXPECT_EQ(IndexEntries(), entries);
  EXPECT_FALSE(Leftovers());
  const TWindowRecords r = Case("after");
  EXPECT_EQ(SaveNextProject(false, "after", TResultRec1{}, r.Def, r.Input), 2);
  EXPECT_EQ(ReadBack(true, ProjectName(1)), "after");
}

namespace {

// What a save in a process whose files may grow to at most `limit` bytes
// (the disk full from then on) gives: the outcome and the messages shown.
struct TFullDiskSave {
  int Outcome = -1;  // TSaveOutcome, or -1 when the saver died
  std::vector<platform::Message> Shown;
};

TFullDiskSave SaveWithRoomFor(rlim_t limit, const std::string& file, const std::string& saveName) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t saver = fork();
  if (saver < 0) return {};
  if (saver == 0) {
    close(out[0]);
    TScriptedMessages messages;
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
    const rlimit room{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &room) != 0) _exit(1);
    const TWindowRecords r = Case(saveName);
    const TSaveOutcome outcome = SaveCaseToFile(file, r.Def, r.Input);
    std::string report(1, static_cast<char>(outcome));
    // One line a message; a line break inside a text goes as '\1'.
    for (const platform::Message& m : messages.Shown) {
      std::string text = m.text;
      std::replace(text.begin(), text.end(), '\n', '\1');
      report += static_cast<char>(m.kind) + text + '\n';
    }
    const bool sent = write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  close(out[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  const int status = WaitFor(saver);
  TFullDiskSave result;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty()) return result;
  result.Outcome = report[0];
  size_t at = 1;
  while (at < report.size()) {
    const size_t end = report.find('\n', at);
    platform::Message m;
    m.kind = static_cast<platform::MessageKind>(report[at]);
    m.text = report.substr(at + 1, end - at - 1);
    std::replace(m.text.begin(), m.text.end(), '\1', '\n');
    result.Shown.push_back(m);
    at = end + 1;
  }
  return result;
}

}  // namespace

TEST_F(SharedProjects, ASaveOnAFullDiskKeepsTheFormerFileAndSaysItFailed) {
  const std::string file = Path("plan.KDW");
  {
    TScriptedMessages quiet;
    ASSERT_EQ(SaveCaseToFile(file, Case("before").Def, Case("before").Input), TSaveOutcome::Saved);
  }
  const auto whole = std::filesystem::file_size(file);
  // From no room at all to room for all but the last blocks of the file.
  for (rlim_t room : {rlim_t{0}, rlim_t{512}, rlim_t{whole / 4}, rlim_t{whole / 2}, rlim_t{whole - 512}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(whole) + " bytes");
    const TFullDiskSave save = SaveWithRoomFor(room, file, "after");
    ASSERT_NE(save.Outcome, -1) << "the saver crashed";
    EXPECT_EQ(save.Outcome, static_cast<int>(TSaveOutcome::Failed));
    ASSERT_FALSE(save.Shown.empty());
    const platform::Message& last = save.Shown.back();
    EXPECT_EQ(last.kind, platform::MessageKind::Warning);
    EXPECT_EQ(last.text.rfind("failed " + file + "\n", 0), 0u) << last.text;
    // What stopped it, naming the folder.
    const std::string full = "\ndisk full " + folder_;
    EXPECT_TRUE(last.text.ends_with(full)) << last.text;
    EXPECT_EQ(ReadBack(false, file), "before");
    EXPECT_FALSE(Leftovers());
  }
  // With room enough the same save goes through.
  const TFullDiskSave save = SaveWithRoomFor(RLIM_INFINITY, file, "after");
  EXPECT_EQ(save.Outcome, static_cast<int>(TSaveOutcome::Saved));
  EXPECT_EQ(ReadBack(false, file), "after");
}

TEST_F(SharedProjects, ANumberedSaveOnAFullDiskKeepsTheProjectsAndTheIndex) {
  ASSERT_TRUE(SaveAsZero("before"));
  const auto project = std::filesystem::file_size(Path(ProjectName(0) + ".KDW"));
  // An index larger than a project, so that there is room for the new
  // project file but not for the index to grow by its entry.
  const TWindowRecords filler = Case("filler");
  for (int32_t n = 1; std::filesystem::file_size(ProjectIndexPath()) <= 2 * project; ++n) {
    ASSERT_LT(n, 400);
    ASSERT_EQ(SaveNewProject(n, false, "filler " + std::to_string(n) + std::string(200, '.'), TResultRec1{},
                             filler.Def, filler.Input),
              n + 1);
  }
  ASSERT_TRUE(SaveAsZero("before"));
  const auto entries = IndexEntries();
  const auto index = std::filesystem::file_size(ProjectIndexPath());
  constexpr int32_t kFirst = 900, kTries = 100;
  // No room at all, room for half a project, and room for the projects but
  // not beyond the index's present size: new projects are saved until one
  // fails.
  for (rlim_t room : {rlim_t{0}, rlim_t{project / 2}, rlim_t{index}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes, the index has " + std::to_string(index));
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{room, room};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(255);
      const TWindowRecords r = Case("after");
      int saved = 0;
      while (saved < kTries && SaveNewProject(kFirst + saved, false, "after", TResultRec1{}, r.Def, r.Input) > 0)
        ++saved;
      _exit(saved);
    }
    const int status = WaitFor(saver);
    ASSERT_TRUE(WIFEXITED(status)) << "the saver crashed";
    const int saved = WEXITSTATUS(status);
    ASSERT_LT(saved, kTries) << "the index never grew";
    if (room < project) {
      EXPECT_EQ(saved, 0);
    }
    auto expected = entries;
    for (int i = 0; i < saved; ++i) {
      EXPECT_EQ(ReadBack(true, ProjectName(kFirst + i)), "after");
      expected.emplace_back(ProjectName(kFirst + i), "after");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_FALSE(std::filesystem::exists(Path(ProjectName(kFirst + saved) + ".KDW")));
    EXPECT_EQ(ReadBack(true, ProjectName(0)), "before");
    EXPECT_EQ(IndexEntries(), expected);
    EXPECT_EQ(LastNumberOf(kTestUser), saved > 0 ? kFirst + saved - 1 : 0);
    EXPECT_FALSE(Leftovers());
    for (int i = 0; i < saved; ++i) EXPECT_EQ(DeleteProject(ProjectName(kFirst + i)), 0);
    ASSERT_TRUE(SaveAsZero("before"));
  }
}

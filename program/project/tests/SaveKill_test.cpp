// Saves and deletions killed at each of their file operations, one kill
// a run: the saver runs in a process of its own (kdkillsaver) with a
// library that kills it with SIGKILL just before its k-th operation that
// changes the disk, for every k up to the last. After each kill the index
// and the project file must pass the engine's tree checker as the kill left
// them; the next open (a listing) may repair; then the project is the
// former one or the new one, never a mix, and the index lists exactly the
// numbered files, each with what its file says.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "Orbis.h"
#include "platform/ShareModeFile.h"

namespace {

namespace fs = std::filesystem;

struct TSaverRun {
  bool Killed = false;  // by SIGKILL
  int Status = -1;      // exit status when it was not killed
  long Operations = -1;
};

// Runs the saver; killAt 0 runs it whole and counts its operations. With
// a log file the saver's syncs, renames and unlinks are written there.
TSaverRun RunSaver(const std::vector<std::string>& args, long killAt, const std::string& log = "") {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    setenv("LD_PRELOAD", KD_KILLAT_LIB, 1);
    // Under the address sanitizer its runtime need not come first.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0").c_str(), 1);
    if (!log.empty()) setenv("KD_FILE_OP_LOG", log.c_str(), 1);
    if (killAt > 0) {
      setenv("KD_KILL_AT", std::to_string(killAt).c_str(), 1);
    } else {
      unsetenv("KD_KILL_AT");
    }
    std::vector<char*> argv;
    std::vector<std::string> all{KD_KILLSAVER};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(KD_KILLSAVER, argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  TSaverRun run;
  run.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  std::istringstream in(text);
  int32_t result = 0;
  in >> result >> run.Operations;
  return run;
}

// What the engine's tree checker says of a data file: "" when it is sound.
std::string TreeCheck(const std::string& dictionary, const std::string& file) {
  const std::string out = kdtest::RunCommand(std::string(KD_TREECHECK) + " '" + dictionary + "' '" + file +
                                             "' 2>&1; echo \"status $?\"");
  return out.find("status 0\n") != std::string::npos ? "" : out;
}

// The project's save name as read by name or from a file; "" when there is
// no such project. A project whose parts disagree fails the test.
std::string ReadBack(bool byName, const std::string& nameOrFile) {
  TInputRec back;
  back.KDModule = kWindowCases[1].KDModule;
  TDefRec def;
  std::unique_ptr<TElementti> element;
  if (ReadProject(byName, nameOrFile, def, back, &element) != 0) return "";
  const std::string name = back.SaveName.Str();
  EXPECT_EQ(back.TilausNro.Str(), name.substr(0, 10)) << "a project mixed from two saves";
  EXPECT_TRUE(element) << name << " lost its coil element";
  return name;
}

int32_t LastNumberOf(const std::string& user) {
  const int16_t db = oxopendatabase(IndexDictionaryPath().c_str(), ProjectIndexPath().c_str(), 0);
  if (db < 0) return -2;
  int32_t last = -1;
  {
    TPrjRecReader usr(db, "USR", user);
    if (usr.Exists()) last = usr.I32(1200);
  }
  oxclosedatabase(db);
  return last;
}

void CopyFolderFiles(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& item : fs::directory_iterator(from))
    if (item.is_regular_file()) fs::copy_file(item.path(), fs::path(to) / item.path().filename());
}

class SaveKills : public DialogFolder {
 protected:
  // Saves a project the way the saver does, in this process.
  void Save(int32_t number, const std::string& saveName) {
    TWindowRecords r = MakeWindowRecords(kWindowCases[1], saveName);
    r.Input.TilausNro = saveName;
    ASSERT_EQ(SaveNewProject(number, false, saveName, TResultRec1{}, r.Def, r.Input), number + 1);
  }

  // The files of the project folder other than the index and the numbered
  // projects.
  // ".kd" + 8 hexadecimal digits + ".tmp".
  static bool IsOwnFinishedFile(const std::string& name) {
    return name.size() == 15 && name.starts_with(".kd") && name.ends_with(".tmp") &&
           name.substr(3, 8).find_first_not_of("0123456789abcdef") == std::string::npos;
  }

  std::set<std::string> OtherFiles() const {
    std::set<std::string> other;
    for (const auto& item : fs::directory_iterator(folder_)) {
      if (!item.is_regular_file()) continue;
      const std::string name = item.path().filename().string();
      if (name == ProjectIndexName) continue;
      if (name.size() > 5 && name[0] == '-' && item.path().extension() == ProjectFileExt) continue;
      other.insert(name);
    }
    return other;
  }

  // The index lists the numbered files and only them, each with the
  // description its file holds (the save name here): the names in order.
  std::vector<std::string> ExpectIndexMatchesFiles() {
    std::vector<KDIDINFO> list;
    EXPECT_GE(ListProjects(list), 0);
    std::vector<std::string> listed;
    for (size_t i = 1; i < list.size(); ++i) {
      listed.push_back(list[i].Key);
      EXPECT_EQ(list[i].Description, ReadBack(true, list[i].Key)) << list[i].Key << " says another thing than its file";
      EXPECT_EQ(list[i].UserName, kTestUser);
    }
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(folder_)) {
      const std::string stem = item.path().stem().string();
      if (item.path().extension() == ProjectFileExt && stem[0] == '-') files.push_back(stem);
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(listed, files);
    return listed;
  }

  // Runs the operation once whole for its count, then once killed at each
  // of its operations, starting every run from the folder as it is now.
  // check runs after each kill once the trees have been checked.
  long KillAtEveryOperation(const std::vector<std::string>& args, const std::function<void(long)>& check) {
    const std::string saved = folder_ + "-before";
    CopyFolderFiles(folder_, saved);
    const TSaverRun whole = RunSaver(args, 0);
    EXPECT_FALSE(whole.Killed);
    EXPECT_EQ(whole.Status, 0) << "the operation itself failed";
    EXPECT_GT(whole.Operations, 3);
    for (long k = 1; k <= whole.Operations; ++k) {
      SCOPED_TRACE("killed before file operation " + std::to_string(k) + " of " + std::to_string(whole.Operations));
      CopyFolderFiles(saved, folder_);
      const TSaverRun run = RunSaver(args, k);
      EXPECT_TRUE(run.Killed) << "status " << run.Status;
      // The files as the kill left them.
      EXPECT_EQ(TreeCheck(IndexDictionaryPath(), ProjectIndexPath()), "");
      for (const auto& item : fs::directory_iterator(folder_)) {
        if (item.path().extension() == ProjectFileExt) {
          EXPECT_EQ(TreeCheck(ProjectDictionaryPath(), item.path().string()), "") << item.path();
        }
      }
      check(k);
      EXPECT_EQ(TreeCheck(IndexDictionaryPath(), ProjectIndexPath()), "") << "after the repair";
    }
    CopyFolderFiles(saved, folder_);
    fs::remove_all(saved);
    return whole.Operations;
  }
};

}  // namespace

TEST_F(SaveKills, NumberedSavesKeepTheFormerProjectOrTheNewOneWithItsEntry) {
  Save(0, "zero");
  Save(5, "before five");
  struct TCase {
    int32_t Number;
    const char* Former;  // "" when the number is new
  };
  for (const TCase c : {TCase{5, "before five"}, TCase{7, ""}}) {
    SCOPED_TRACE("project " + std::to_string(c.Number));
    const std::string name = ProjectName(c.Number);
    int formerKept = 0, newInPlace = 0, entryRepaired = 0;
    KillAtEveryOperation({kdtest::ProgramDir(), folder_, "numbered", std::to_string(c.Number), "after"}, [&](long) {
      // The project file and the index as the kill left them.
      const bool cutOffCopy = platform::FileExists(ProjectIndexPath() + ".new");
      const std::string state = ReadBack(false, ProjectFilePath(name));
      EXPECT_TRUE(state == c.Former || state == "after") << "project " << name << " reads as '" << state << "'";
      if (cutOffCopy && state == "after") ++entryRepaired;
      // The next open brings the index in line with the files.
      const std::vector<std::string> listed = ExpectIndexMatchesFiles();
      EXPECT_FALSE(platform::FileExists(ProjectIndexPath() + ".new")) << "the index copy is still there";
      if (state == "after") {
        ++newInPlace;
        EXPECT_EQ(LastNumberOf(kTestUser), c.Number);
      } else {
        ++formerKept;
        EXPECT_EQ(LastNumberOf(kTestUser), 5);
      }
      EXPECT_EQ(ReadBack(true, ProjectName(0)), "zero");
      // At most the killed save's own file is left, and the next save of the
      // project takes it away.
      for (const std::string& other : OtherFiles()) EXPECT_EQ(other, name + ProjectFileExt + ".tmp");
      Save(c.Number, "next");
      EXPECT_EQ(ReadBack(true, name), "next");
      ExpectIndexMatchesFiles();
      EXPECT_EQ(OtherFiles(), std::set<std::string>{});
    });
    EXPECT_GT(formerKept, 0);
    EXPECT_GT(newInPlace, 0);
    EXPECT_GT(entryRepaired, 0) << "no kill fell between the project's rename and the index's";
  }
}

TEST_F(SaveKills, SavesUnderAFileNameKeepTheFormerFileOrTheNewOne) {
  const std::string file = Path("plan.KDW");
  for (const char* former : {"before", ""}) {
    SCOPED_TRACE(*former ? "over a file" : "a new file");
    fs::remove(file);
    if (*former) {
      TWindowRecords r = MakeWindowRecords(kWindowCases[1], former);
      r.Input.TilausNro = former;
      ASSERT_EQ(SaveProjectFileAs(file, false, former, TResultRec1{}, r.Def, r.Input), 0);
    }
    const std::vector<std::string> entries = ExpectIndexMatchesFiles();
    KillAtEveryOperation({kdtest::ProgramDir(), folder_, "named", file, "after"}, [&](long) {
      const std::string state = ReadBack(false, file);
      EXPECT_TRUE(state == former || state == "after") << "the file reads as '" << state << "'";
      EXPECT_EQ(ExpectIndexMatchesFiles(), entries) << "a save under a file name changed the index";
      // Beside the file at most the killed save's own finished file: the
      // next save takes the one a kill left (and no other) away.
      std::set<std::string> left;
      for (const std::string& other : OtherFiles()) {
        EXPECT_TRUE(other == "plan.KDW" || IsOwnFinishedFile(other)) << other;
        if (other != "plan.KDW") left.insert(other);
      }
      EXPECT_LE(left.size(), 1u);
      TWindowRecords again = MakeWindowRecords(kWindowCases[1], "next");
      again.Input.TilausNro = "next";
      ASSERT_EQ(SaveProjectFileAs(file, false, "next", TResultRec1{}, again.Def, again.Input), 0);
      EXPECT_EQ(ReadBack(false, file), "next");
      for (const std::string& other : OtherFiles()) EXPECT_EQ(other, "plan.KDW");
      fs::remove(file);
      if (*former) {
        TWindowRecords r = MakeWindowRecords(kWindowCases[1], former);
        r.Input.TilausNro = former;
        ASSERT_EQ(SaveProjectFileAs(file, false, former, TResultRec1{}, r.Def, r.Input), 0);
      }
    });
  }
}

TEST_F(SaveKills, DeletionsKeepTheProjectWithItsEntryOrNeither) {
  Save(0, "zero");
  Save(3, "three");
  int kept = 0, gone = 0;
  KillAtEveryOperation({kdtest::ProgramDir(), folder_, "delete", ProjectName(3)}, [&](long) {
    const std::vector<std::string> listed = ExpectIndexMatchesFiles();
    if (platform::FileExists(ProjectFilePath(ProjectName(3)))) {
      ++kept;
      EXPECT_EQ(ReadBack(true, ProjectName(3)), "three");
    } else {
      ++gone;
      EXPECT_EQ(listed, std::vector<std::string>{ProjectName(0)});
    }
    EXPECT_EQ(OtherFiles(), std::set<std::string>{});
  });
  EXPECT_GT(kept, 0);
  EXPECT_GT(gone, 0);
}

// A save is on the disk before it counts: every file that is renamed into
// place was synced before its rename, and its folder after it, before the
// saver ends.
TEST_F(SaveKills, RenamedFilesAreSyncedBeforeTheirRenameAndTheirFolderAfter) {
  Save(5, "before five");
  const std::string file = Path("plan.KDW");
  const std::vector<std::vector<std::string>> operations = {
      {kdtest::ProgramDir(), folder_, "numbered", "5", "after"},
      {kdtest::ProgramDir(), folder_, "numbered", "7", "after"},
      {kdtest::ProgramDir(), folder_, "named", file, "after"},
      {kdtest::ProgramDir(), folder_, "named", file, "again"},
  };
  for (const auto& args : operations) {
    SCOPED_TRACE(args[2] + " " + args[3]);
    const std::string log = folder_ + "-operations.log";
    fs::remove(log);
    const TSaverRun run = RunSaver(args, 0, log);
    ASSERT_EQ(run.Status, 0);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(log);
    int renames = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::istringstream words(lines[i]);
      std::string what, from, to;
      words >> what >> from >> to;
      if (what != "rename") continue;
      ++renames;
      const auto before = std::find(lines.begin(), lines.begin() + static_cast<long>(i), "fsync " + from);
      EXPECT_NE(before, lines.begin() + static_cast<long>(i)) << from << " renamed unsynced";
      const std::string folder = fs::path(to).parent_path().string();
      EXPECT_NE(std::find(lines.begin() + static_cast<long>(i), lines.end(), "fsync " + folder), lines.end())
          << "the folder of " << to << " is not synced after the rename";
    }
    // The project file, and for a numbered save the index.
    EXPECT_EQ(renames, args[2] == "numbered" ? 2 : 1);
  }
}

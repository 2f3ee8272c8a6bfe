// The project-index tool run as its users run it, through the installed
// link's name, on folders they cannot make or write: one line on the error
// output under that name, what failed and the system's reason, status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../platform/tests/TempFolder.h"
#include "../../../platform/tests/UnableToWrite.h"
#include "POrbisDB_Project.h"
#include "ProgramCopy.h"

namespace {
using platform_test::RunUnableToWrite;
using platform_test::TempFolder;
using platform_test::WriteText;

// "<exit status>|<standard output>" of a shell command.
std::string StatusAndOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "no pipe";
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "|" + out;
}

// "<status>|<what the tool wrote on its error output>".
std::string RunTool(const std::string& tool, const std::string& folder) {
  return StatusAndOutput("'" + tool + "' '" + folder + "' someone 2>&1 >/dev/null");
}
}  // namespace

TEST(ProjectIndexTool, SaysWhatFailedAndWhyUnderTheNameItWasStartedBy) {
  TempFolder temp;
  ::chmod(temp.Path().c_str(), 0755);
  // The user the cases run as may not reach the build folder.
  const std::string copy = kdtest::CopyForAnotherUser(KD_PROJECTINDEX, temp.File("program"), {IndexDictionaryName});
  ASSERT_FALSE(copy.empty());
  const std::string tool = temp.File("kaldora-projectindex");
  ASSERT_EQ(::symlink(copy.c_str(), tool.c_str()), 0);
  const std::string readOnly = temp.File("shared");
  ASSERT_EQ(::mkdir(readOnly.c_str(), 0755), 0);
  // An index the user may not read, in a folder he may write.
  const std::string locked = temp.File("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  ASSERT_EQ(RunTool(KD_PROJECTINDEX, locked), "0|");
  ::chmod(locked.c_str(), 0777);
  ::chmod((locked + "/KD-ID.NDX").c_str(), 0);
  WriteText(temp.File("plain"), "a file, not a folder");

  struct Case {
    std::string Folder, Expected;
  };
  const std::string self = "kaldora-projectindex: ";
  const Case cases[] = {
      {readOnly + "/projects", "1|" + self + "cannot create the folder " + readOnly + "/projects: Permission denied\n"},
      {readOnly, "1|" + self + "cannot write in the folder " + readOnly + ": Permission denied\n"},
      {locked, "1|" + self + "cannot open the project index " + locked + "/KD-ID.NDX: Permission denied\n"},
      {temp.File("plain"), "1|" + self + "cannot create the folder " + temp.File("plain") + ": Not a directory\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunUnableToWrite(readOnly, [&] { return RunTool(tool, c.Folder); }), c.Expected) << c.Folder;
  }
  struct stat st;
  EXPECT_NE(::stat((readOnly + "/projects").c_str(), &st), 0) << "a folder it could not make";
  EXPECT_NE(::stat((readOnly + "/KD-ID.NDX.new").c_str(), &st), 0) << "an index it could not write";
}

namespace {
// "<status>|<standard output>|<error output>" of the tool run in the folder
// with the words (each quoted for the shell).
std::string RunInFolder(const std::string& folder, const std::vector<std::string>& words) {
  std::string command = "cd '" + folder + "' && '" + KD_PROJECTINDEX + "'";
  for (const std::string& w : words) command += " '" + w + "'";
  command += " 2>'" + folder + "/.err'";
  const std::string out = StatusAndOutput(command);
  std::string err = platform_test::ReadText(folder + "/.err");
  ::unlink((folder + "/.err").c_str());
  return out + "|" + err;
}
}  // namespace

// A wrong command line is said on the error output, with the usage, gives
// status 2 and makes nothing: no folder named after an option, no index.
TEST(ProjectIndexTool, AWrongCommandLineIsRefusedWithStatusTwoAndMakesNothing) {
  TempFolder temp;
  const std::string usage =
      "usage: kdprojectindex [--dictionary KDID-NDX.DDX] [--] FOLDER [USER...]\n"
      "       kdprojectindex --help | --version\n";
  struct Case {
    std::vector<std::string> Words;
    std::string Said;
  };
  const Case cases[] = {
      {{"--bogus"}, "kdprojectindex: unknown option '--bogus'\n" + usage},
      {{"-x"}, "kdprojectindex: unknown option '-x'\n" + usage},
      {{"--dictionary"}, "kdprojectindex: option '--dictionary' needs a file\n" + usage},
      {{"--help", "extra"}, usage},
      {{"--version", "--bogus"}, "kdprojectindex: unknown option '--bogus'\n" + usage},
      {{"--version", "projects"}, usage},
      {{"projects", "anna", "--help"}, usage},
      {{"projects", "-x"}, "kdprojectindex: unknown option '-x'\n" + usage},
      {{}, usage},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& w : c.Words) shown += w + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(RunInFolder(temp.Path(), c.Words), "2||" + c.Said);
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "it made something";
  }
  // Alone, --help and --version are answered; "--" lets a folder's name
  // start with "-".
  EXPECT_EQ(RunInFolder(temp.Path(), {"--help"}).substr(0, 2 + usage.size()), "0|" + usage);
  EXPECT_EQ(RunInFolder(temp.Path(), {"--version"}).substr(0, 27), "0|kdprojectindex (Kaldora) ");
  EXPECT_EQ(RunInFolder(temp.Path(), {"--", "-x", "anna"}).substr(0, 2), "0|");
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.Path() + "/-x/KD-ID.NDX"));
}

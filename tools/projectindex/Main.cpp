// kdprojectindex: prepares a project folder for the program.
//
//   kdprojectindex [--dictionary KDID-NDX.DDX] FOLDER [USER...]
//   kdprojectindex --help | --version
//
// Creates FOLDER when it is missing and in it the project index "KD-ID.NDX"
// when it is missing, then gives every USER (default: the user running the
// tool, named as the program names him: the first 12 characters of the
// login name) a USR record with last project number 0. An existing index
// keeps its projects; a user who has a record keeps it. The index
// dictionary is the program's: beside the tool when it is installed in the
// program folder, else in the build's program folder.
// Every failure is said on one line under the name the tool was started by
// (kaldora-projectindex where it is installed): what failed and the
// system's reason.
//
// The command line: --help and --version are answered only as its one
// word; any other word starting with "-" before "--" is an option
// the tool does not know, and "--" ends the options (a folder whose name
// starts with "-"). A wrong command line (an unknown option, --dictionary
// without its file, --help or --version with more words, no folder) is
// said on the error output with the usage, makes nothing and gives status
// 2.
//
// The index the tool changes keeps its permission bits and group (and,
// run by root, its owner), so a folder that a group shares stays open to
// the group after the tool added users (TDBCopyUpdate).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Orbis.h"
#include "PDBCopyUpdate.h"
#include "POrbisDB_Project.h"
#include "PPrjRecIO.h"
#include "PSettings.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "PTypes.h"
#include "platform/System.h"

namespace {
// The usage line, under the name the tool was started by (the installed
// link is kaldora-projectindex).
std::string Usage(const char* self) {
  const std::string name = platform::ExtractFileName(self);
  return "usage: " + name + " [--dictionary KDID-NDX.DDX] [--] FOLDER [USER...]\n       " + name +
         " --help | --version\n";
}

// Says what failed and why; the tool's exit status for it.
int Fail(const std::string& self, const std::string& what, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", self.c_str(), what.c_str(), why.c_str());
  return 1;
}

std::string SystemReason(int error) { return std::strerror(error); }

std::string DefaultDictionary() {
  const std::string beside = platform::ProgramFolder() + IndexDictionaryName;
  if (platform::FileExists(beside)) return beside;
  return std::string(KD_PROGRAM_FOLDER) + "/" + IndexDictionaryName;
}

// What the command line asks for. A wrong one sets Bad, and Wrong to what
// is wrong when there is more to say than the usage.
struct TCommand {
  bool Help = false, Version = false, Bad = false;
  std::string Dictionary, Wrong;
  std::vector<std::string> Operands;
};

TCommand ReadCommandLine(const std::vector<std::string>& args) {
  TCommand c;
  if (args.size() == 1 && args[0] == "--help") {
    c.Help = true;
    return c;
  }
  if (args.size() == 1 && args[0] == "--version") {
    c.Version = true;
    return c;
  }
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--dictionary") {
      if (i + 1 == args.size()) {
        c.Bad = true;
        c.Wrong = "option '--dictionary' needs a file\n";
        return c;
      }
      c.Dictionary = args[++i];
    } else if (options && (a == "--help" || a == "--version")) {
      // Answered only alone: with more words the usage is said, or the
      // unknown option among them.
      c.Bad = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      c.Bad = true;
      c.Wrong = "unknown option '" + a + "'\n";
      return c;
    } else {
      c.Operands.push_back(a);
    }
  }
  return c;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string self = platform::ExtractFileName(argv[0]);
  const TCommand command = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command.Help) {
    std::printf("%s", Usage(argv[0]).c_str());
    std::printf("Prepares FOLDER as a Kaldora project folder: creates it and its project index\n"
                "when missing and adds each USER (default: the current user) to the index.\n");
    return 0;
  }
  if (command.Version) {
    std::printf("%s (Kaldora) %s\n", self.c_str(), FullVersionText().c_str());
    return 0;
  }
  if (command.Bad || command.Operands.empty()) {
    if (!command.Wrong.empty()) std::fprintf(stderr, "%s: %s", self.c_str(), command.Wrong.c_str());
    std::fprintf(stderr, "%s", Usage(argv[0]).c_str());
    return 2;
  }
  const std::string dictionary = command.Dictionary.empty() ? DefaultDictionary() : command.Dictionary;
  const std::vector<std::string>& args = command.Operands;
  const std::string folder = args[0];
  std::vector<std::string> users(args.begin() + 1, args.end());
  if (users.empty()) users.push_back(ShortUserName(platform::UserName()));
  if (::access(dictionary.c_str(), R_OK) != 0) {
    return Fail(self, "cannot read the index dictionary " + dictionary, SystemReason(errno));
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Fail(self, "cannot create the folder " + folder, error.message());
  if (!std::filesystem::is_directory(folder, error)) {
    return Fail(self, "cannot use the folder " + folder, SystemReason(ENOTDIR));
  }
  // The index is written as a new file beside the old one.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return Fail(self, "cannot write in the folder " + folder, SystemReason(errno));
  }
  const std::string index = platform::JoinPath(folder, ProjectIndexName);
  if (platform::FileExists(index) && ::access(index.c_str(), R_OK | W_OK) != 0) {
    return Fail(self, "cannot open the project index " + index, SystemReason(errno));
  }
  // Changed as a whole, as the program changes it: a killed run leaves the
  // index as it was.
  TDBCopyUpdate update(dictionary, index, 10);
  if (update.Hold() == TDBCopyUpdate::THold::Locked) {
    return Fail(self, "cannot open the project index " + index, "it is in use");
  }
  if (update.Hold() == TDBCopyUpdate::THold::Denied) {
    return Fail(self, "cannot open the project index " + index, SystemReason(EACCES));
  }
  const bool create = update.Hold() == TDBCopyUpdate::THold::Missing;
  const int16_t db = create ? update.CreateCopy() : update.OpenCopy();
  if (db < 0) {
    return Fail(self, (create ? "cannot create the project index " : "cannot open the project index ") + index,
                "database engine error " + std::to_string(db));
  }
  int status = 0;
  for (const std::string& user : users) {
    const std::string name = ShortUserName(user);
    if (oxexistrec(db, "USR", name.c_str())) continue;
    TPrjRecWriter w(db, "USR", name);
    w.I32(1200, 0);
    if (w.Save()) {
      std::printf("user %s added\n", name.c_str());
    } else {
      status = Fail(self, "cannot add the user " + name + " to " + index, "database engine error");
    }
  }
  if (update.CloseCopy() < 0 || !update.Commit()) {
    update.Discard();
    return Fail(self, "cannot write the project index " + index, "database engine error");
  }
  if (create) std::printf("created %s\n", index.c_str());
  return status;
}

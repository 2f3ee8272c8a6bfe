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
#include <cstdio>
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
  return "usage: " + platform::ExtractFileName(self) + " [--dictionary KDID-NDX.DDX] FOLDER [USER...]\n";
}

std::string DefaultDictionary() {
  const std::string beside = platform::ProgramFolder() + IndexDictionaryName;
  if (platform::FileExists(beside)) return beside;
  return std::string(KD_PROGRAM_FOLDER) + "/" + IndexDictionaryName;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::printf("%s", Usage(argv[0]).c_str());
    std::printf("Prepares FOLDER as a Kaldora project folder: creates it and its project index\n"
                "when missing and adds each USER (default: the current user) to the index.\n");
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("%s (Kaldora) %s\n", platform::ExtractFileName(argv[0]).c_str(), FullVersionText().c_str());
    return 0;
  }
  std::string dictionary = DefaultDictionary();
  if (args.size() >= 2 && args[0] == "--dictionary") {
    dictionary = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::fprintf(stderr, "%s", Usage(argv[0]).c_str());
    return 2;
  }
  const std::string folder = args[0];
  std::vector<std::string> users(args.begin() + 1, args.end());
  if (users.empty()) users.push_back(ShortUserName(platform::UserName()));
  if (!platform::FileExists(dictionary)) {
    std::fprintf(stderr, "kdprojectindex: dictionary %s not found\n", dictionary.c_str());
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string index = platform::JoinPath(folder, ProjectIndexName);
  // Changed as a whole, as the program changes it: a killed run leaves the
  // index as it was.
  TDBCopyUpdate update(dictionary, index, 10);
  if (update.Hold() == TDBCopyUpdate::THold::Locked) {
    std::fprintf(stderr, "kdprojectindex: %s is in use\n", index.c_str());
    return 1;
  }
  const bool create = update.Hold() == TDBCopyUpdate::THold::Missing;
  const int16_t db = create ? update.CreateCopy() : update.OpenCopy();
  if (db < 0) {
    std::fprintf(stderr, "kdprojectindex: cannot open %s (%d)\n", index.c_str(), db);
    return 1;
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
      std::fprintf(stderr, "kdprojectindex: cannot add user %s\n", name.c_str());
      status = 1;
    }
  }
  if (update.CloseCopy() < 0 || !update.Commit()) {
    update.Discard();
    std::fprintf(stderr, "kdprojectindex: cannot write %s\n", index.c_str());
    return 1;
  }
  if (create) std::printf("created %s\n", index.c_str());
  return status;
}

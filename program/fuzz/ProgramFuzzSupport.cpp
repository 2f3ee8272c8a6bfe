/*
 * Sets up a fuzzing process once around a single folder string: when it is no longer empty, later
 * calls return at once. PrepareProjectStore has to run before ScratchPath, which would otherwise
 * give a path directly under the root.
 */
#include "ProgramFuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "POrbisDB_Project.h"
#include "PSettings.h"
#include "platform/Messages.h"

namespace kdfuzz {

namespace {

std::string& Scratch() {
  static std::string folder;
  return folder;
}

}  // namespace

void PrepareProjectStore() {
  if (!Scratch().empty()) return;
  const char* program = std::getenv("KD_PROGRAM_DIR");
  if (!program || !*program) {
    std::fprintf(stderr, "KD_PROGRAM_DIR must name the program folder with the project dictionary\n");
    std::exit(2);
  }
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/kdfuzz-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  Scratch() = pattern;
  platform::SetMessageSink([](const platform::Message&) { return platform::MessageResult::Ok; });
  ProgramSettings("/nonexistent/kaldora", "fuzz");
  SetProjectStoreFolders(program, Scratch());
}

std::string ScratchPath(const std::string& name) { return Scratch() + "/" + name; }

}  // namespace kdfuzz

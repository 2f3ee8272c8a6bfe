// kdkillsaver: one save or deletion of the project store in a process of
// its own, for the tests that kill it at each of its file operations.
//
//   kdkillsaver PROGRAM_FOLDER PROJECT_FOLDER named FILE SAVE_NAME
//   kdkillsaver PROGRAM_FOLDER PROJECT_FOLDER numbered NUMBER SAVE_NAME
//   kdkillsaver PROGRAM_FOLDER PROJECT_FOLDER delete NAME
//   kdkillsaver PROGRAM_FOLDER PROJECT_FOLDER next COUNT SAVE_NAME
//
// "next" makes COUNT numbered saves one after another, each under the next
// free number, with the save names SAVE_NAME + "." + 0, 1, ...; it prints
// one line a save, the save name and the store's result, and exits 0 when
// every save was made.
//
// Saves the indirect air cooler case of the dialog tests (with its coil
// element) under the save name, which is also the description and the
// order number, as the user "tester". When the KillAtFileOp library is
// loaded, its counting is armed just around the operation. Prints the
// store's result and the number of file operations counted, and exits 0
// when the operation succeeded.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../DialogTestSupport.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: kdkillsaver PROGRAM_FOLDER PROJECT_FOLDER named|numbered|delete TARGET [SAVE_NAME]\n");
    return 2;
  }
  const std::string programFolder = argv[1], folder = argv[2], operation = argv[3], target = argv[4];
  const std::string saveName = argc > 5 ? argv[5] : "";
  ProgramSettings(folder + "/kaldora", kTestUser);
  SetProjectStoreFolders(programFolder, folder);
  TWindowRecords r = MakeWindowRecords(kWindowCases[1], saveName);
  r.Input.TilausNro = saveName;

  if (operation == "next") {
    bool all = true;
    for (int i = 0; i < std::atoi(target.c_str()); ++i) {
      const std::string name = saveName + "." + std::to_string(i);
      r.Input.SaveName = name;
      r.Input.TilausNro = name;
      const int32_t saved = SaveNextProject(false, name, TResultRec1{}, r.Def, r.Input);
      std::printf("%s %d\n", name.c_str(), saved);
      all = all && saved > 0;
    }
    return all ? 0 : 1;
  }

  auto arm = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "kd_killat_arm"));
  auto disarm = reinterpret_cast<long (*)()>(dlsym(RTLD_DEFAULT, "kd_killat_disarm"));
  if (arm) arm();
  int32_t result = 0;
  bool ok = false;
  if (operation == "named") {
    result = SaveProjectFileAs(target, false, saveName, TResultRec1{}, r.Def, r.Input);
    ok = result == 0;
  } else if (operation == "numbered") {
    const int32_t number = std::atoi(target.c_str());
    result = SaveNewProject(number, false, saveName, TResultRec1{}, r.Def, r.Input);
    ok = result == number + 1;
  } else if (operation == "delete") {
    result = DeleteProject(target);
    ok = result == 0;
  }
  const long operations = disarm ? disarm() : -1;
  std::printf("%d %ld\n", result, operations);
  return ok ? 0 : 1;
}

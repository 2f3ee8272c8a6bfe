// fuzz_project_seeds <folder>: writes the seed corpus of the project-file
// target from projects the store itself saves: each window family's
// defaults, a case with long texts and band lists, and the three kinds of
// coil element (an evaporator with its distributors, a condenser with a
// joined subcooling section, a liquid coil with its headers).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ElementFixtures.h"
#include "PLCGlob.h"
#include "POrbisDB_Project.h"
#include "ProgramFuzzSupport.h"

namespace {

int Save(const std::string& folder, const std::string& name, const TInputRec& input, const TDefRec& def) {
  const std::string file = kdfuzz::ScratchPath(name + ".KDW");
  const int16_t code = SaveProjectFileAs(file, false, "seed " + name, TResultRec1{}, def, input);
  if (code < 0) {
    std::fprintf(stderr, "%s: save failed with %d\n", name.c_str(), code);
    return 1;
  }
  std::filesystem::copy_file(file, folder + "/" + name + ".KDW",
                             std::filesystem::copy_options::overwrite_existing);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_project_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  kdfuzz::PrepareProjectStore();
  int failures = 0;
  for (int32_t mode : {0, 1, 2}) {
    TInputRec input;
    SetDefaultInputRec(mode, input);
    TDefRec def;
    SetDefaultDefRec(mode, def);
    failures += Save(folder, "mode" + std::to_string(mode), input, def);
  }
  struct Kind {
    const char* name;
    std::unique_ptr<TElementti> (*make)();
  };
  for (const Kind& kind : {Kind{"evaporator", &Evaporator}, Kind{"condenser", &Condenser},
                           Kind{"liquid", &LiquidCoil}}) {
    TInputRec input;
    SetDefaultInputRec(1, input);
    input.SaveName = std::string("Cold room ") + kind.name;
    input.TuoteKoodi = "KD-1";
    input.LJakoSet = {8, 16, 45, 152, 153};
    input.LpAddSources = {40, 41, 42, 43, 44, 45, 46, 47};
    TDefRec def;
    SetDefaultDefRec(1, def);
    def.Optiot.Or_val = "EUR";
    auto element = kind.make();
    input.Lohko_class = element.get();
    failures += Save(folder, kind.name, input, def);
  }
  return failures == 0 ? 0 : 1;
}

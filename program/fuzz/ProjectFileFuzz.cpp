// Fuzz target: any bytes as a project file, written into the scratch
// project folder under a numbered project's name and read with the real
// project dictionary into records and a coil element, both the way the
// open dialog reads a file and the way the browser reads a numbered
// project. Bad files must give a code, never a crash, a hang or a leak,
// and leave no project open behind them; a file that reads gives records
// whose every field passes the field checks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "PElem.h"
#include "PLCGlob.h"
#include "POrbisDB_Project.h"
#include "PPrjFieldChecks.h"
#include "ProgramFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kdfuzz::PrepareProjectStore();
  const std::string name = ProjectName(1);
  const std::string file = ProjectFilePath(name);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  for (int pass = 0; pass < 2; ++pass) {
    TInputRec input;
    input.KDModule = 1;
    TDefRec def;
    std::unique_ptr<TElementti> element;
    const int16_t code = pass == 0 ? ReadProjectFile(file, input, def, &element)
                                   : ReadProject(true, name, def, input, &element);
    if (code == 0 && element && input.Lohko_class != element.get()) std::abort();
    // What a read hands over passes every field check.
    if (code == 0 && !UnsoundInputField(input).empty()) std::abort();
    // A reader that leaves the project open would refuse every later file.
    if (ProjectDBHandle() >= 0) std::abort();
  }
  return 0;
}

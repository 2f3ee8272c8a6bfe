// kddatabuild: compiles database sources into a dictionary and data files.
//   kddatabuild DESCRIPTION DICTIONARY-OUT [DATA-FOLDER DATA-OUT]...
#include <cstdio>

#include "DataBuilder.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::fprintf(stderr, "usage: kddatabuild DESCRIPTION DICTIONARY-OUT [DATA-FOLDER DATA-OUT]...\n");
    return 2;
  }
  try {
    const databuilder::Description d = databuilder::ReadDescription(argv[1]);
    databuilder::WriteDictionary(d, argv[2]);
    for (int i = 3; i + 1 < argc; i += 2)
      databuilder::WriteDataFile(argv[2], databuilder::ReadTables(d, argv[i]), argv[i + 1]);
  } catch (const databuilder::SourceError& e) {
    std::fprintf(stderr, "kddatabuild: %s\n", e.message.c_str());
    return 1;
  }
  return 0;
}

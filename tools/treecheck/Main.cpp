// kdtreecheck: checks the B-tree of an engine data file.
//
//   kdtreecheck DICTIONARY DATAFILE
//
// Opens the data file with its dictionary for reading and runs the
// engine's tree checker over it: the header counters, the three index
// levels, key order, record lengths and overflow chains, the record count
// and the free chain. Prints one line per problem found and the counts of
// the blocks. Exit status 0 when the tree is sound, 1 when the checker
// found problems, 2 when the file cannot be opened.
#include <cstdio>
#include <string>

#include "Handles.h"
#include "Orbis.h"
#include "TreeCheck.h"
#include "platform/ShareModeFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kdtreecheck DICTIONARY DATAFILE\n");
    return 2;
  }
  const std::string dictionary = argv[1];
  const std::string file = argv[2];
  if (!platform::FileExists(dictionary) || !platform::FileExists(file)) {
    std::fprintf(stderr, "kdtreecheck: %s or %s not found\n", dictionary.c_str(), file.c_str());
    return 2;
  }
  const int16_t db = oxopendatabase(dictionary.c_str(), file.c_str(), 0);
  if (db < 0) {
    std::fprintf(stderr, "kdtreecheck: cannot open %s (%d)\n", file.c_str(), db);
    return 2;
  }
  const orbis::TTreeReport report = orbis::CheckTree(*orbis::FileContextOf(db));
  oxclosedatabase(db);
  std::fputs(report.Text().c_str(), stdout);
  std::printf("%d records, %d index blocks, %d leaves, %d overflow blocks, %d free blocks\n", report.records,
              report.indexBlocks, report.leaves, report.overflowBlocks, report.freeBlocks);
  return report.Ok() ? 0 : 1;
}

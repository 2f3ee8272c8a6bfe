// Writes the seed corpora of the fuzz targets from files the engine makes
// itself: fuzz_seeds <folder> fills <folder>/datafile and
// <folder>/dictionary. The files are small (blocks of 128 or 256 bytes, a
// few records) so that the fuzzer's mutations reach every part of them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "FuzzSupport.h"
#include "Orbis.h"
#include "OrbisDictionary.h"
#include "OrbisFiles.h"
#include "OrbisRecords.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The object ID of record i in the layout (numeric: the 4-byte integer).
std::string ObjectId(const orbisfuzz::TKeyLayout& layout, int i) {
  if (layout.idKind == -4) {
    const uint32_t n = static_cast<uint32_t>(i * 37 + 1);
    return std::string(reinterpret_cast<const char*>(&n), 4);
  }
  return "R" + std::to_string(i);
}

// A data file of the layout: `count` records of text length `text`, then
// every `deleteEvery`-th deleted (0: none).
std::vector<uint8_t> DataFile(uint8_t selector, int count, int text, int deleteEvery) {
  const orbisfuzz::TKeyLayout& layout = orbisfuzz::LayoutOf(selector);
  const std::string path = orbisfuzz::ScratchPath("seed.dat");
  const int16_t h = ddx_createdatabase("SEED", layout.blockSize, layout.idKind, layout.keyKind,
                                       layout.classIdLength, layout.objectIdLength, 0);
  const int16_t db = ddx_initfile(h, path.c_str(), 2, 0);
  if (db < 0 || oxcreatefile(db) != 0) std::abort();
  for (int i = 0; i < count; ++i) {
    const std::string id = ObjectId(layout, i);
    uint8_t* record = oxcreaterec(db, i % 3 ? "AA" : "BB", id.c_str());
    std::string value(static_cast<size_t>(text + (i % 4) * 9), static_cast<char>('a' + i % 26));
    oxinsertatt(db, &record, 1550, value.data(), static_cast<int16_t>(value.size()));
    const int32_t n = i;
    oxinsertatt(db, &record, 1220, &n, 1);
    if (oxsaverec(db, record) != 0) std::abort();
    oxreleaserec(record);
  }
  for (int i = 0; deleteEvery > 0 && i < count; i += deleteEvery) {
    const std::string id = ObjectId(layout, i);
    oxdeleterec(db, i % 3 ? "AA" : "BB", id.c_str());
  }
  oxclosedatabase(db);
  ddx_releasedatabase(h);
  std::vector<uint8_t> bytes{selector};
  const std::vector<uint8_t> file = ReadAll(path);
  bytes.insert(bytes.end(), file.begin(), file.end());
  return bytes;
}

std::vector<uint8_t> Dictionary(bool password) {
  const int16_t h = ddx_createdatabase("SEEDDICT", 128, 0, 1, 2, 6, 3);
  auto* d = static_cast<orbis::TDictionary*>(ddx_getdbptr(h));
  d->editing = 1;
  auto att = [](int16_t number, const char* symbol, uint8_t size, uint8_t flag) {
    orbis::TAttEntry a;
    a.number = number;
    std::strncpy(a.symbol, symbol, sizeof a.symbol - 1);
    a.size = size;
    a.sizeFlag = flag;
    return a;
  };
  d->attributes = {att(1550, "Name", 0, 0), att(1220, "Count", 0, 0), att(1650, "Pair", 0, 0),
                   att(212, "first", 0, 0), att(201, "label", 10, 0), att(1651, "Fixed", 40, 1)};
  d->classes = {orbis::TClassEntry{{'A', 'A', ' ', ' '}, "Unit"}, orbis::TClassEntry{{'B', 'B', ' ', ' '}, "Fan"}};
  d->methods = {orbis::TMethodEntry{"Show", "show", "%s", {'A', 'A', ' ', ' '}},
                orbis::TMethodEntry{"Edit", "edit", "-e", {'*', 0, 0, 0}}};
  if (password) ddx_setpassword(h, "secret");
  const std::string path = orbisfuzz::ScratchPath("SEED.DDX");
  ddx_savedatabase(h, path.c_str());
  ddx_releasedatabase(h);
  return ReadAll(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  orbisfuzz::Prepare();
  const fs::path root = argv[1];
  fs::create_directories(root / "datafile");
  fs::create_directories(root / "dictionary");
  for (uint8_t layout = 0; layout < orbisfuzz::kLayoutCount; ++layout) {
    const std::string name = "layout" + std::to_string(layout);
    WriteAll(root / "datafile" / (name + "-empty"), DataFile(layout, 0, 0, 0));
    WriteAll(root / "datafile" / (name + "-short"), DataFile(layout, 12, 6, 0));
    // Long records in overflow chains, some deleted: a free chain.
    WriteAll(root / "datafile" / (name + "-long-freed"), DataFile(layout, 4, 150, 2));
    // Leaves merged after deletes.
    WriteAll(root / "datafile" / (name + "-merged"), DataFile(layout, 16, 12, 3));
  }
  std::vector<uint8_t> twelve = Dictionary(false);
  WriteAll(root / "dictionary" / "version12", twelve);
  WriteAll(root / "dictionary" / "password", Dictionary(true));
  // Version 11: the same tables, 32 bytes of no meaning after the header.
  std::vector<uint8_t> eleven = twelve;
  eleven[0] = 11;
  std::memset(eleven.data() + 32, 0x5A, 32);
  WriteAll(root / "dictionary" / "version11", eleven);
  return 0;
}

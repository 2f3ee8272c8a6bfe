// Fuzz target: a dictionary file of any bytes, read in both modes; when it
// is accepted, every look-up is asked and a virtual data file is set up
// with its key layout and used.
#include <cstdint>
#include <cstring>
#include <string>

#include "Dictionary.h"
#include "FuzzSupport.h"
#include "Orbis.h"
#include "OrbisDictionary.h"
#include "OrbisFiles.h"
#include "OrbisRecords.h"

namespace {

void Ignore(void*, int16_t) {}
void IgnoreText(void*, int16_t, const char*) {}

// Takes the result of an open call directly, so a negative handle ends it at once. Otherwise it
// owns db and closes it on every path; with only handles 0 to 29, a leak per input would soon use
// them up.
void UseVirtualFile(int16_t db) {
  if (db < 0) return;
  if (oxcreatefile(db) == 0) {
    uint8_t* record = oxcreaterec(db, "AB", "OBJ1");
    if (record) {
      const char text[] = "fuzz";
      // The record goes in by address because the insert may replace the buffer; later calls must
      // use the updated pointer. The count 4 leaves out the terminator of "fuzz".
      oxinsertatt(db, &record, 1550, text, 4);
      oxsaverec(db, record);
      oxreleaserec(oxfindrec(db, "AB", "OBJ1", 0));
      oxreleaserec(oxfirstrec(db));
      oxdeleterec(db, "AB", "OBJ1");
      oxreleaserec(record);
    }
  }
  oxclosedatabase(db);
}

void AskEverything(int16_t h) {
  const auto* d = static_cast<const orbis::TDictionary*>(ddx_getdbptr(h));
  if (!d) return;
  char text[256];
  char id[8];
  for (const orbis::TClassEntry& c : d->classes) {
    // The fifth byte stays zero, so an ID that fills all 4 bytes still ends as a C string.
    char given[5] = {};
    std::memcpy(given, c.id, 4);
    ddx_classIDtosymbol(h, given, text);
    ddx_classsymboltoID(h, c.symbol, id);
    // Sizes run from no room at all to 255, all within the 256 bytes of text.
    for (int16_t size : {0, 11, 40, 255}) ddx_getmethodlist(h, given, text, size);
  }
  ddx_classIDtosymbol(h, "*", text);
  ddx_classsymboltoID(h, "none", id);
  ddx_getmethodlist(h, "*", text, sizeof text);
  for (const orbis::TMethodEntry& m : d->methods) {
    char name[11] = {};
    std::memcpy(name, m.name, 10);
    char one[16], two[16];
    ddx_getmethodinfo(h, name, one, two);
  }
  for (const orbis::TAttEntry& a : d->attributes) {
    ddx_attIDtosymbol(h, a.number, text);
    ddx_attsymboltoID(h, a.symbol);
    ddx_attitemsize(h, a.number);
    ddx_datatypesize(h, a.number);
  }
  ddx_makemask(h, text);
  // The callbacks ignore their context, so nullptr will do.
  OxListTarget list{nullptr, &Ignore, &IgnoreText};
  ddx_fillattlist(h, &list, 0);
  ddx_fillclasslist(h, &list, 1);
  int16_t idKind, keyKind, classLength, objectLength;
  ddx_getIDinfo(h, &idKind, &keyKind, &classLength, &objectLength);
  // The file borrows h's dictionary, so it must be closed before the caller releases h.
  UseVirtualFile(ddx_initfile(h, nullptr, 2, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orbisfuzz::Prepare();
  const std::string path = orbisfuzz::ScratchPath("FUZZ.DDX");
  if (!orbisfuzz::WriteBytes(path, data, size)) return 0;
  for (int16_t mode : {0, 1}) {
    const int16_t h = ddx_opendatabase(path.c_str(), mode);
    // A file refused in one mode is still tried in the other.
    if (h < 0) continue;
    AskEverything(h);
    ddx_releasedatabase(h);
  }
  // Dictionary and a virtual data file in one call.
  UseVirtualFile(oxopendatabase(path.c_str(), nullptr, 1));
  return 0;
}

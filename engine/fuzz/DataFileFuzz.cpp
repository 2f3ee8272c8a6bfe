// Fuzz target: a data file of any bytes (after a first byte that picks the
// key layout), opened and walked both ways, searched in every fetch mode,
// deleted from and saved into. Every call must give a result (a record, nil
// or a code); a file the tree checker finds sound must stay sound.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Handles.h"
#include "Orbis.h"
#include "OrbisDictionary.h"
#include "OrbisFiles.h"
#include "OrbisRecords.h"
#include "TreeCheck.h"

namespace {

constexpr int kSteps = 64;   // records walked each way
constexpr size_t kKeys = 6;  // keys kept for searches and deletes

// The class and object IDs of a record, as the exports take them.
struct TIds {
  char classId[8] = {};
  char objectId[64] = {};
};

TIds IdsOf(const orbisfuzz::TKeyLayout& layout, const uint8_t* record) {
  TIds ids;
  std::memcpy(ids.classId, record + 2, static_cast<size_t>(layout.classIdLength));
  const int16_t o = layout.idKind == -4 ? 4 : layout.objectIdLength;
  std::memcpy(ids.objectId, record + 2 + layout.classIdLength, static_cast<size_t>(o));
  return ids;
}

void Walk(int16_t db, const orbisfuzz::TKeyLayout& layout, bool forward, std::vector<TIds>* keys) {
  if (!forward) oxseek(db, "\xFE\xFE\xFE\xFE", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE");
  uint8_t* record = forward ? oxfirstrec(db) : oxprevrec(db, nullptr);
  for (int step = 0; record && step < kSteps; ++step) {
    if (keys && keys->size() < kKeys) keys->push_back(IdsOf(layout, record));
    // Steps alternate between the record's key and the cursor.
    const uint8_t* from = step % 2 ? record : nullptr;
    uint8_t* next = forward ? oxnextrec(db, from) : oxprevrec(db, from);
    oxreleaserec(record);
    record = next;
  }
  oxreleaserec(record);
}

uint8_t* NewRecord(int16_t db, const char* objectId, int textLength) {
  uint8_t* record = oxcreaterec(db, "QQ", objectId);
  if (!record) return nullptr;
  std::string text(static_cast<size_t>(textLength), 'x');
  oxinsertatt(db, &record, 1550, text.data(), static_cast<int16_t>(text.size()));
  return record;
}

bool TreeSound(int16_t db) {
  orbis::TFileContext* f = orbis::FileContextOf(db);
  if (!f || oxopenfile(db, 0) != 0) return false;
  const bool sound = orbis::CheckTree(*f).Ok();
  oxclosefile(db);
  return sound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  orbisfuzz::Prepare();
  const orbisfuzz::TKeyLayout& layout = orbisfuzz::LayoutOf(data[0]);
  const std::string path = orbisfuzz::ScratchPath("FUZZ.DAT");
  if (!orbisfuzz::WriteBytes(path, data + 1, size - 1)) return 0;
  const int16_t h = ddx_createdatabase("FUZZ", layout.blockSize, layout.idKind, layout.keyKind,
                                       layout.classIdLength, layout.objectIdLength, 0);
  if (h < 0) return 0;
  const int16_t db = ddx_initfile(h, path.c_str(), 2, 0);
  if (db < 0) {
    ddx_releasedatabase(h);
    return 0;
  }
  const bool soundBefore = TreeSound(db);

  std::vector<TIds> keys;
  Walk(db, layout, true, &keys);
  Walk(db, layout, false, &keys);
  for (const TIds& k : keys) {
    for (int16_t mode = 0; mode <= 4; ++mode) oxreleaserec(oxfindrec(db, k.classId, k.objectId, mode));
    oxexistrec(db, k.classId, k.objectId);
  }
  // Members of the first class met, as the program walks them.
  if (!keys.empty()) {
    uint8_t* member = oxfirstmember(db, keys[0].classId);
    for (int step = 0; member && step < kSteps; ++step) {
      uint8_t* next = oxnextmember(db, member);
      oxreleaserec(member);
      member = next;
    }
    oxreleaserec(member);
  }
  for (size_t i = 0; i < keys.size(); i += 2) oxdeleterec(db, keys[i].classId, keys[i].objectId);
  const uint32_t numeric[] = {7, 0x80000000u};
  oxdeleterec(db, "QQ", layout.idKind == -4 ? reinterpret_cast<const char*>(&numeric[0]) : "ABSENT");
  // A short record and a long one (an overflow chain), saved twice.
  for (int textLength : {20, 700, 30}) {
    uint8_t* record = NewRecord(db, layout.idKind == -4 ? reinterpret_cast<const char*>(&numeric[1]) : "NEW", textLength);
    if (record) oxsaverec(db, record);
    oxreleaserec(record);
  }
  Walk(db, layout, true, nullptr);

  // Operations on a sound file keep it sound.
  if (soundBefore && !TreeSound(db)) __builtin_trap();
  oxclosedatabase(db);
  ddx_releasedatabase(h);
  return 0;
}

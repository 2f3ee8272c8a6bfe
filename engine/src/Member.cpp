// Class-member iteration: the records of one class in key order.
//
// With key kind 1 the class leads the key, so a class's records lie
// together: the walk ends at the first record of another class. With key
// kind 2 the class is not part of the key: the walk passes over records of
// other classes to the end of the file. Records of the class that fail the
// file's filter are passed over. When a walk ends without a record, the last
// key reached and the wanted class become the file's cursor, so that a call
// with nil goes on from there.
#include <cstring>

#include "Errors.h"
#include "FileContext.h"
#include "Filter.h"
#include "Handles.h"
#include "Orbis.h"
#include "Records.h"

namespace orbis {

namespace {

enum class Direction { Forward, Backward };

uint8_t* Walk(int16_t db, const uint8_t* startRecord, const char* classId, Direction direction) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return nullptr;
  bool openedHere = false;
  if (!file->fileOpen && !file->isVirtual) {
    if (oxopenfile(db, 0) != 0) return nullptr;
    openedHere = true;
  }
  const size_t c = static_cast<size_t>(file->classIdLength);
  const size_t k = static_cast<size_t>(file->keyLength);
  const int16_t p = file->KeyOffset();
  uint8_t wanted[kMaxClassIdLength] = {};
  if (startRecord) {
    std::memcpy(wanted, startRecord + 2, c);
  } else if (classId) {
    PadClassId(reinterpret_cast<char*>(wanted), classId, file->classIdLength);
    // A first-member walk starts after a key of zero bytes holding the class
    // when the key holds it.
    file->cursorValid = false;
    std::memset(file->cursorKey, 0, sizeof file->cursorKey);
    if (file->keyKind == 1) std::memcpy(file->cursorKey, wanted, c);
  } else {
    std::memcpy(wanted, file->cursorClass, c);
  }

  auto step = direction == Direction::Forward ? oxnextrec : oxprevrec;
  uint8_t* result = nullptr;
  uint8_t lastKey[kMaxKeyLength];
  bool reached = false;
  {
    FilterSuspension suspension(*file);
    const uint8_t* from = startRecord;
    uint8_t* previous = nullptr;
    for (;;) {
      uint8_t* record = step(db, from);
      if (previous) oxreleaserec(previous);
      previous = nullptr;
      from = nullptr;
      if (!record) break;
      std::memcpy(lastKey, record + p, k);
      reached = true;
      const bool member = std::memcmp(record + 2, wanted, c) == 0;
      if (member && FileFilterAccepts(*file, record)) {
        result = record;
        break;
      }
      if (!member && file->keyKind == 1) {
        oxreleaserec(record);
        break;
      }
      previous = record;  // released after the next step has used the cursor
    }
    if (previous) oxreleaserec(previous);
  }
  if (!result) {
    if (reached) std::memcpy(file->cursorKey, lastKey, k);
    std::memcpy(file->cursorClass, wanted, c);
  }
  if (openedHere) oxclosefile(db);
  return result;
}

}  // namespace

}  // namespace orbis

using namespace orbis;

ORBIS_API uint8_t* oxfirstmember(int16_t db, const char* classId) {
  if (!classId) return nullptr;
  return Walk(db, nullptr, classId, Direction::Forward);
}

ORBIS_API uint8_t* oxnextmember(int16_t db, const uint8_t* record) {
  return Walk(db, record, nullptr, Direction::Forward);
}

ORBIS_API uint8_t* oxprevmember(int16_t db, const uint8_t* record) {
  return Walk(db, record, nullptr, Direction::Backward);
}

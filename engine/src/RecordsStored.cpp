// Attribute values of stored records: the record is fetched by its exact
// key, changed and saved again.
#include "Errors.h"
#include "FileContext.h"
#include "Handles.h"
#include "Orbis.h"
#include "Records.h"

using namespace orbis;

namespace {
uint8_t* Bytes(uint8_t* record) { return reinterpret_cast<uint8_t*>(record); }
}  // namespace

// A bad handle and a missing record both give Absent's result, and count is handed on only once
// the record has been found. Mode 0 asks for the exact key.
ORBIS_API void* oxfindatt(int16_t db, const char* classId, const char* objectId, int16_t attribute,
                          int16_t* count, void* buffer, int16_t bufferSize) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return Absent(buffer, bufferSize);
  uint8_t* record = oxfindrec(db, classId, objectId, 0);
  if (!record) return Absent(buffer, bufferSize);
  void* value = oxcopyatt(db, record, attribute, count, buffer, bufferSize);
  // The record is released only after oxcopyatt has worked on it.
  oxreleaserec(record);
  return value;
}

// Returns 0 when saved, 1 when no such record exists, or the error of the step that failed.
ORBIS_API int16_t oxsaveatt(int16_t db, const char* classId, const char* objectId, int16_t attribute,
                            const void* values, int16_t count) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  CallOpen open(db, *file, 1);
  if (open.result < 0) return open.result;
  uint8_t* record = oxfindrec(db, classId, objectId, 0);
  if (!record) return file->lastError < 0 ? file->lastError : 1;  // no such record
  // The record goes in by address, so the insert may put another pointer in its place. The save
  // and the release below use whatever pointer it leaves.
  int16_t result = oxinsertatt(db, &record, attribute, values, count);
  if (result == 0) result = oxsaverec(db, record);
  oxreleaserec(record);
  return result;
}

ORBIS_API int16_t oxdeleteatt(int16_t db, const char* classId, const char* objectId, int16_t attribute) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  CallOpen open(db, *file, 1);
  if (open.result < 0) return open.result;
  uint8_t* record = oxfindrec(db, classId, objectId, 0);
  // Deleting from a missing record counts as done and gives 0, where oxsaveatt gives 1.
  if (!record) return file->lastError < 0 ? file->lastError : 0;
  ItemWalk walk;
  int16_t result = RemoveItem(Bytes(record), LayoutOf(*file), attribute, ItemSizesOf(*file), &walk);
  WarnOverflow(walk);
  // Only a result of 1 from RemoveItem leads to a save, and in the end everything but an error
  // becomes 0.
  if (result == 1) result = oxsaverec(db, record);
  oxreleaserec(record);
  return result < 0 ? result : 0;
}

// Attribute items of a record buffer: walk, insert, replace, remove, copy.
#include "RecordLayout.h"

#include <cstdlib>
#include <cstring>

#include "Datatype.h"

namespace orbis {

namespace {

// Walks and edits the packed attribute items behind the ID fields of a record. FindItem is the one
// parser: it yields offsets, and RemoveItem, InsertItem and CopyItemValue move or copy bytes by
// them, so an ItemRef is stale once its record changes. The 16-bit fields go through memcpy
// because an item can start at an odd offset. The length at offset 0 bounds the walk, and the
// edits rewrite it only after the bytes are in place.
int16_t ReadInt16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

void WriteInt16(uint8_t* p, int32_t v) {
  int16_t s = static_cast<int16_t>(v);
  std::memcpy(p, &s, 2);
}

bool IsText(int32_t attribute) { return DatatypeOfNumber(attribute, nullptr) == kTypeText; }

}  // namespace

int16_t RecordLength(const uint8_t* record) { return ReadInt16(record); }
void SetRecordLength(uint8_t* record, int32_t length) { WriteInt16(record, length); }

ItemWalk FindItem(const uint8_t* record, const IdLayout& layout, int16_t attribute,
                  const ItemSizeFn& itemSize, ItemRef* item, int32_t from) {
  const int32_t length = RecordLength(record);
  const int32_t first = layout.IdArea();
  if (length < first) return ItemWalk::Malformed;
  // A resume offset must be the start of an item, such as offset + length of the one before,
  // because the bytes there are read as a header.
  int32_t pos = from > 0 ? from : first;
  const int32_t wanted = std::abs(attribute);
  while (pos < length) {
    if (pos + 2 > length) return ItemWalk::Malformed;
    const int16_t stored = ReadInt16(record + pos);
    const int16_t number = static_cast<int16_t>(std::abs(stored));
    // Text carries a count under a positive number, so the datatype must be known before the
    // header can be sized.
    const bool hasCount = stored < 0 || IsText(number);
    int32_t count = 1;
    int32_t header = 2;
    if (hasCount) {
      if (pos + 4 > length) return ItemWalk::Malformed;
      count = ReadInt16(record + pos + 2);
      header = 4;
      if (count < 0) return ItemWalk::Malformed;
    }
    const int16_t size = itemSize(number);
    // Three 4-byte values take 4 + 3 * 4 = 16 bytes; a single one without a count takes 2 + 4 = 6.
    const int32_t itemLength = header + count * size;
    if (pos + itemLength > length) return ItemWalk::Overflow;
    if (wanted == 0 || number == wanted) {
      item->offset = pos;
      item->length = itemLength;
      item->number = number;
      item->count = count;
      item->valueOffset = pos + header;
      item->itemSize = size;
      return ItemWalk::Found;
    }
    pos += itemLength;
  }
  return ItemWalk::Absent;
}

int16_t RemoveItem(uint8_t* record, const IdLayout& layout, int16_t attribute,
                   const ItemSizeFn& itemSize, ItemWalk* walk) {
  ItemRef item;
  ItemWalk w = FindItem(record, layout, attribute, itemSize, &item);
  if (walk) *walk = w;
  if (w == ItemWalk::Absent) return 0;
  if (w != ItemWalk::Found) return -1;
  const int32_t length = RecordLength(record);
  const int32_t end = item.offset + item.length;
  // The items behind slide down over the removed one; source and target can overlap, hence
  // memmove.
  std::memmove(record + item.offset, record + end, static_cast<size_t>(length - end));
  SetRecordLength(record, length - item.length);
  return 1;
}

int16_t InsertItem(uint8_t** recordPtr, const IdLayout& layout, int16_t attribute,
                   const void* values, int32_t count, const ItemSizeFn& itemSize,
                   const ReallocFn& realloc, ItemWalk* walk) {
  if (walk) *walk = ItemWalk::Absent;
  if (!recordPtr || !*recordPtr) return kInsertNoRecord;
  // Tested before values, so a removal may pass null values. Removed (1) and absent (0) both come
  // back as 0.
  if (count == 0) {
    int16_t r = RemoveItem(*recordPtr, layout, attribute, itemSize, walk);
    return r < 0 ? r : 0;
  }
  if (!values) return kInsertNullValue;
  if (count < 0) return kInsertNoSize;
  uint8_t* record = *recordPtr;
  const int16_t number = static_cast<int16_t>(std::abs(attribute));
  ItemRef old;
  ItemWalk w = FindItem(record, layout, number, itemSize, &old);
  if (walk) *walk = w;
  if (w == ItemWalk::Malformed || w == ItemWalk::Overflow) return kInsertNoSize;
  const int32_t length = RecordLength(record);
  const bool found = w == ItemWalk::Found;
  // An absent attribute counts as an old item of length 0 at the record's end, so inserting and
  // replacing share the steps below.
  const int32_t oldLength = found ? old.length : 0;
  const int32_t at = found ? old.offset : length;

  const int16_t size = itemSize(number);
  if (size <= 0) return kInsertNoSize;
  const bool text = IsText(number);
  const bool withCount = count > 1 || text;
  if (withCount && count > 32767) return kInsertTooLong;
  // Replacing one 4-byte value (6 bytes) by three (16 bytes) takes a 40-byte record to 50. The
  // 64-bit sum keeps a large count from wrapping before the limit test.
  const int64_t newItem = withCount ? int64_t(count) * size + 4 : size + 2;
  const int64_t newLength = int64_t(length) + newItem - oldLength;
  if (newLength > kMaxRecordLength || newLength < 0) return kInsertTooLong;

  const int32_t tail = length - (at + oldLength);
  // The buffer must grow before the tail moves up past the old end. A shorter record keeps its
  // buffer, and a failed grow leaves *recordPtr and the length as they were.
  if (newLength > length) {
    uint8_t* grown = realloc(record, static_cast<size_t>(newLength));
    if (!grown) return kInsertNoMemory;
    record = grown;
    *recordPtr = record;
  }
  std::memmove(record + at + newItem, record + at + oldLength, static_cast<size_t>(tail));
  uint8_t* p = record + at;
  if (withCount) {
    WriteInt16(p, text ? number : -number);
    WriteInt16(p + 2, count);
    std::memcpy(p + 4, values, static_cast<size_t>(count) * size);
  } else {
    WriteInt16(p, number);
    std::memcpy(p + 2, values, static_cast<size_t>(size));
  }
  SetRecordLength(record, static_cast<int32_t>(newLength));
  return 0;
}

void CopyItemValue(const uint8_t* record, const ItemRef& item, bool text, uint8_t* buffer,
                   int32_t bufferSize) {
  if (!buffer || bufferSize <= 0) return;
  int32_t n = item.count;
  if (text) {
    // With 1-byte characters, a count of 10 and an 8-byte buffer copy 7, leaving room for the
    // terminator.
    if (bufferSize < n + 1) n = bufferSize - 1;
  } else if (item.itemSize > 0 && bufferSize < n * item.itemSize) {
    // Three 8-byte values into 20 bytes give 20 / 8 = 2 whole values.
    n = bufferSize / item.itemSize;
  }
  const size_t bytes = static_cast<size_t>(n) * item.itemSize;
  std::memcpy(buffer, record + item.valueOffset, bytes);
  if (text) buffer[bytes] = 0;
}

void PadClassId(char* out, const char* classId, int16_t classLength) {
  std::memset(out, ' ', static_cast<size_t>(classLength));
  if (!classId) return;
  // The terminator is below 32 and ends the copy too; the unsigned cast keeps characters above 127
  // from looking negative and stopping it.
  for (int i = 0; i < classLength && static_cast<uint8_t>(classId[i]) >= 32; ++i) out[i] = classId[i];
}

void SetIds(uint8_t* record, const IdLayout& layout, bool numericIds, const char* classId,
            const void* objectId) {
  if (classId) PadClassId(reinterpret_cast<char*>(record + 2), classId, layout.classLength);
  if (objectId) {
    uint8_t* field = record + 2 + layout.classLength;
    if (numericIds) {
      std::memcpy(field, objectId, 4);
    } else {
      PadClassId(reinterpret_cast<char*>(field), static_cast<const char*>(objectId), layout.objectLength);
    }
  }
}

}  // namespace orbis

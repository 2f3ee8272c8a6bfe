#pragma once
// The record buffer and its attribute items. The same bytes are stored in
// the data file (little-endian, values unaligned):
//
//   offset     type     content
//   0          int16    total length L of the buffer, this field included
//   2          C bytes  class ID, blank-padded
//   C + 2      O bytes  object ID: blank-padded text, or a 4-byte unsigned
//                       integer for numeric IDs
//   C + O + 2  items    attribute items, one after another, to the end of L
//
// Attribute item:
//   0          int16    attribute number; negative when the value is an array
//                       of a non-text datatype
//   2          int16    count, present only when the number is negative or
//                       the datatype is text (200)
//   2 or 4     values   count x item size bytes (count 1 without a count field)
//
// Items keep the order of their first insertion: a replaced value keeps its
// place, a new attribute goes to the end. An item running past L, or one with
// a negative count, is malformed and reads as absent.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orbis {

constexpr int32_t kMaxRecordLength = 32000;

struct IdLayout {
  int16_t classLength = 0;   // C
  int16_t objectLength = 0;  // O
  int32_t IdArea() const { return classLength + objectLength + 2; }
};

// Item size of the datatype of an attribute number.
using ItemSizeFn = std::function<int16_t(int16_t attribute)>;

int16_t RecordLength(const uint8_t* record);
void SetRecordLength(uint8_t* record, int32_t length);

// One item found in a record.
struct ItemRef {
  int32_t offset = 0;       // start of the item
  int32_t length = 0;       // whole item length
  int16_t number = 0;       // |stored number|
  int32_t count = 0;        // stored count (1 without a count field)
  int32_t valueOffset = 0;  // start of the values
  int16_t itemSize = 0;     // bytes per value
};

enum class ItemWalk {
  Found,      // the item is in *item
  Absent,     // no such item (or the walk reached the end)
  Malformed,  // L below the ID area, or an item header cut off or with a negative count
  Overflow,   // an item's values run past L
};

// Walks the items from the one at offset `from` (0 = the first item) and
// stops at the first whose |number| equals attribute (attribute 0: the first
// item met).
ItemWalk FindItem(const uint8_t* record, const IdLayout& layout, int16_t attribute,
                  const ItemSizeFn& itemSize, ItemRef* item, int32_t from = 0);

// Insert or replace result codes beside 0.
enum : int16_t {
  kInsertNoSize = -1,     // the datatype has no item size (or the record is malformed)
  kInsertTooLong = -4,    // the new length would exceed 32000
  kInsertNullValue = -19,
  kInsertNoRecord = -24,
  kInsertNoMemory = -2,
};

using ReallocFn = std::function<uint8_t*(uint8_t* buffer, size_t bytes)>;

// Inserts or replaces attribute with count values (count 0 removes it).
// The buffer may be reallocated; *record is updated. 0 or a code above.
// *walk reports a malformed record met on the way.
int16_t InsertItem(uint8_t** record, const IdLayout& layout, int16_t attribute, const void* values,
                   int32_t count, const ItemSizeFn& itemSize, const ReallocFn& realloc,
                   ItemWalk* walk);

// Removes the first item of the attribute: 1 removed, 0 absent, -1 malformed.
// The buffer keeps its size.
int16_t RemoveItem(uint8_t* record, const IdLayout& layout, int16_t attribute,
                   const ItemSizeFn& itemSize, ItemWalk* walk);

// Copies a found item's values into buffer (bufferSize bytes): text is cut
// to bufferSize - 1 characters and terminated, other types to whole items.
// A buffer size of 0 or less copies and writes nothing.
void CopyItemValue(const uint8_t* record, const ItemRef& item, bool text, uint8_t* buffer,
                   int32_t bufferSize);

// Sets the class and object IDs: each given field is filled with blanks and
// the characters copied up to the length or the first character below 32; a
// numeric object ID copies its 4 bytes.
void SetIds(uint8_t* record, const IdLayout& layout, bool numericIds, const char* classId,
            const void* objectId);
// Blank-pads a class ID to C bytes as SetIds does.
void PadClassId(char* out, const char* classId, int16_t classLength);

}  // namespace orbis

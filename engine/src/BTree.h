#pragma once
// The B-tree store of a data file.
//
// File format (all integers little-endian):
//   block 0   the 26-byte header (FileContext.h), the rest zero
//   block n   at offset n x block size; byte 0 the kind, bytes 1-2 an int16:
//     1 index block:    bytes used; entries of K key bytes + int16 child
//     2 leaf block:     bytes used; records in ascending key order
//     3 free block:     next free block (-1 ends the chain); zero bytes
//     4 overflow block: data length + 5; bytes 3-4 next overflow block
//                       (-1 ends the chain); data from byte 5
// The tree has exactly three levels: the root (block 1), second-level index
// blocks, leaves. An index entry holds the highest key of its subtree; the
// last entry of every level holds the end-marker key (all 0xFF) and the
// last leaf ends with the end-marker record, so every search ends inside
// the tree. A leaf record is a record buffer as it stands (int16 length,
// ID area with the key at offset P, attribute items); a record longer than
// U / 2 keeps only -(P + K + 4), the ID area up to the key's end, the
// int16 first overflow block and the int16 overflow length in its leaf,
// and the rest in a chain of overflow blocks.
#include <bit>
#include <cstdint>
#include <cstring>

#include "FileContext.h"

namespace orbis {

constexpr int kMaxRecordLength = 32000;

// Fetch modes.
enum : int16_t {
  kFetchExact = 0,     // exactly the key
  kFetchAtOrAfter = 1, // the key or the next greater
  kFetchFirstFrom = 2, // the first key not below (first record)
  kFetchNext = 3,      // the record after the key (or after the cursor)
  kFetchPrev = 4,      // the record before the key (or before the cursor)
};

// Builds a search key from the caller's IDs: for text keys K blanks with
// each ID's characters copied up to its length or its first character
// below 32; for numeric keys the 4-byte integer as it stands.
void BuildKey(const TFileContext& file, const char* classId, const char* objectId, uint8_t* key);
// <0, 0, >0: n bytes compared as unsigned bytes, eight at a time.
inline int CompareKeyBytes(const uint8_t* a, const uint8_t* b, int n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x == y) continue;
    if constexpr (std::endian::native == std::endian::little) {
      x = __builtin_bswap64(x);
      y = __builtin_bswap64(y);
    }
    return x < y ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return *a < *b ? -1 : 1;
  }
  return 0;
}
// <0, 0, >0: numeric keys as unsigned 32-bit integers, text keys bytewise.
inline int CompareKeys(const TFileContext& file, const uint8_t* a, const uint8_t* b) {
  if (file.NumericIds()) {
    uint32_t x = GetU32(a), y = GetU32(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return CompareKeyBytes(a, b, file.keyLength);
}
bool IsEndMarker(const TFileContext& file, const uint8_t* key);
// |int16 at the record's start|.
inline int StoredLength(const uint8_t* record) {
  int v = GetI16(record);
  return v < 0 ? -v : v;
}

// Searches the key: 0 found, 1 not found (path at the insertion point),
// negative error. The path's slots hold its blocks on return.
int16_t SearchKey(TFileContext& file, const uint8_t* key, TCursor& path, uint32_t avoidMask = 0);

// Fetches a record (the file must be usable); nullptr with error set on
// failure, nullptr with error 0 when there is no such record. Records that
// fail the filter are skipped unless the mode is exact or applyFilter is
// false. A successful fetch leaves the cursor on the record. A walk that
// meets a key not beyond the one before it in its direction (a damaged
// tree) fails with -20.
uint8_t* FetchRecord(TFileContext& file, const uint8_t* key, int16_t mode, bool applyFilter, int16_t& error);

// Stores (inserts or replaces) a record; 0 or a negative error, after
// which the file is as it was.
int16_t SaveRecord(TFileContext& file, const uint8_t* record);
// Deletes the record with the key: 0 deleted, 1 none, negative error.
int16_t DeleteRecord(TFileContext& file, const uint8_t* key);

// A record buffer the engine hands out, counted by the debug monitor.
uint8_t* NewRecordBuffer(size_t bytes);
void FreeRecordBuffer(uint8_t* record);

}  // namespace orbis

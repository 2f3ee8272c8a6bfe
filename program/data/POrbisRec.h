#pragma once
// Reading and writing attribute values of engine record buffers, and the
// class-member walk, shared by the readers of this folder.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Orbis.h"

namespace orbisrec {

std::string Trim(const std::string& text);
std::string Upper(std::string text);
std::string Cut(std::string text, size_t length);

// A numeric attribute of a record; 0 when the record lacks it.
template <typename T>
T Number(int16_t db, const uint8_t* rec, int16_t att) {
  uint8_t bytes[sizeof(T)] = {};
  oxcopyatt(db, rec, att, nullptr, bytes, sizeof bytes);
  T v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// Whether the record holds the attribute.
bool Has(int16_t db, const uint8_t* rec, int16_t att);

inline int16_t I16(int16_t db, const uint8_t* rec, int16_t att) { return Number<int16_t>(db, rec, att); }
inline int32_t I32(int16_t db, const uint8_t* rec, int16_t att) { return Number<int32_t>(db, rec, att); }
inline float F32(int16_t db, const uint8_t* rec, int16_t att) { return Number<float>(db, rec, att); }

// A fixed-length text attribute (16xx). The engine copies whole items of the
// size the dictionary registers and terminates only plain texts, so the
// value is taken into a buffer the engine sizes from the dictionary (item
// size + 1, terminated). The text ends at the first zero byte; its first
// length characters are kept and then trimmed of blanks. An absent
// attribute is empty.
std::string Text(int16_t db, const uint8_t* rec, int16_t att, size_t length = 30);

// The attributes a dictionary defines, with their item sizes, as read
// from the dictionary file (the engine keeps the attribute table only of a
// dictionary read for editing). Empty when the file cannot be read.
// Structured attributes take their size from their definition; an
// attribute of a built-in type needs none, so it counts as defined by its
// number unless the dictionary lists attributes of built-in types too (then
// it lists them all).
struct TKnownAttributes {
  std::vector<int16_t> Size;  // by attribute number; 0 for one not defined
  bool Empty() const { return Size.empty(); }
};
// Read once per dictionary file and kept.
const TKnownAttributes& KnownAttributes(const std::string& dictionaryPath);

// Whether a record's attribute items are whole, walked by their headers
// before any of them is read: each item's attribute is defined in the
// dictionary, its count fits, and the items fill the record exactly. A
// damaged item is found so before the engine would take it apart (and warn
// about an attribute type it does not know).
bool RecordItemsSound(int16_t db, const uint8_t* rec, const TKnownAttributes& known);

// Walks every record of an open data file: true when each has sound items
// (RecordItemsSound), a search by its key finds it, the walk meets as many
// records as the file counts and the engine reports no error on the way
// (a file cut short fails to read its blocks).
bool DataFileWhole(int16_t db, const TKnownAttributes& known);
// The same walk, handing every record found sound to visit in key order
// (the records of a class follow each other in it, as a member walk gives
// them when the class leads the key). A file found damaged part way has
// had some of its records visited: the caller drops what it read.
class TRecordValues;
bool WalkWholeFile(int16_t db, const TKnownAttributes& known,
                   const std::function<void(const uint8_t*, const TRecordValues&)>& visit);

// The length of a record's ID area (the record length, class and object
// ID) in the file's dictionary; -1 when the dictionary gives none.
int32_t IdAreaLength(int16_t db);

// The attribute values of one record, taken from its items in one pass:
// each attribute's first item, copied as oxcopyatt copies it (for a sound
// record; an unsound one keeps the items before the first that does not
// fit). The readers of a whole file read records so without a search of
// the record per attribute. The record buffer is borrowed and outlives the
// object.
class TRecordValues {
 public:
  TRecordValues(const uint8_t* rec, int32_t idArea, const TKnownAttributes& known);

  // Whether the items fill the record exactly, each of an attribute the
  // dictionary defines (RecordItemsSound).
  bool Sound() const { return FSound; }
  bool Has(int16_t att) const { return Find(att) != nullptr; }
  // A numeric attribute: the first value, 0 when the record lacks it.
  template <typename T>
  T Number(int16_t att) const {
    uint8_t bytes[sizeof(T)] = {};
    if (const TItem* item = Find(att)) {
      // Whole values only, at most as many as the buffer holds; a text
      // keeps room for its terminator.
      int32_t n = item->Count;
      if (item->Text) {
        n = std::min<int32_t>(n, static_cast<int32_t>(sizeof(T)) - 1);
      } else if (item->Size > 0 && static_cast<int32_t>(sizeof(T)) < n * item->Size) {
        n = static_cast<int32_t>(sizeof(T)) / item->Size;
      }
      std::memcpy(bytes, item->Value, static_cast<size_t>(n * item->Size));
    }
    T v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }
  int16_t I16(int16_t att) const { return Number<int16_t>(att); }
  int32_t I32(int16_t att) const { return Number<int32_t>(att); }
  float F32(int16_t att) const { return Number<float>(att); }
  // Whether some value of an int32 attribute equals value, as the engine's
  // filter "=" tests it; false when the record lacks the attribute.
  bool AnyI32Equals(int16_t att, int32_t value) const;
  // A text attribute as Text reads it.
  std::string Text(int16_t att, size_t length = 30) const;

  // One attribute item: its number, its value count, the item size the
  // dictionary gives and where its values start.
  // (Left uninitialised until read: a record's values are made for every
  // record of a file walked.)
  struct TItem {
    int16_t Number;
    int16_t Size;
    bool Text;
    int32_t Count;
    const uint8_t* Value;
  };
  // Reads the item at offset at of a record of the given length: the
  // offset after it, or -1 when its attribute is not in the dictionary or
  // it does not fit the record.
  static int32_t ReadItem(const uint8_t* rec, int32_t length, int32_t at, const TKnownAttributes& known,
                          TItem& item);

 private:
  // The first item of the attribute; nullptr when there is none.
  const TItem* Find(int16_t att) const;

  // The first items are kept; a record of more is searched past them.
  static constexpr size_t MaxItems = 32;
  TItem FItems[MaxItems];
  size_t FCount = 0;
  int32_t FRest = -1;  // the offset of the first item not kept; -1 none
  bool FSound = false;
  mutable TItem FFound;
  const uint8_t* FRecord;
  int32_t FLength;
  const TKnownAttributes& FKnown;
};

// Walks the members of a class, handing each record to visit, and releases
// every record the engine returns. visit returns false to end the walk
// early (a visit returning void walks every member).
template <typename Visit>
void ForEachMember(int16_t db, const char* classId, Visit visit) {
  for (uint8_t* rec = oxfirstmember(db, classId); rec;) {
    if constexpr (std::is_same_v<decltype(visit(rec)), bool>) {
      if (!visit(rec)) {
        oxreleaserec(rec);
        return;
      }
    } else {
      visit(rec);
    }
    uint8_t* next = oxnextmember(db, rec);
    oxreleaserec(rec);
    rec = next;
  }
}

}  // namespace orbisrec

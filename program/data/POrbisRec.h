#pragma once
// Reading and writing attribute values of engine record buffers, and the
// class-member walk, shared by the readers of this folder.
#include <cstdint>
#include <cstring>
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

#pragma once
// Record filters. A data file carries a list of at most 100 filter items;
// every navigation call (except an exact find) and every member walk skips
// the records that fail any of them.
//
// Operators, searched in this order as a substring of the operator text
// (upper-cased, blanks removed); the first one found wins:
//   1 ">="  2 "<="  3 "<>"  4 ">"  5 "<"  6 "="   (some element compares so)
//   7 "!"   the record has no such attribute
//   8 (empty text with a value, text types only) the record's upper-cased
//     text contains the value
//   0 no test: the attribute must be present
// A leading X, Y or Z on a point attribute compares that component as a
// 32-bit float.
#include <cstdint>
#include <vector>

#include "RecordLayout.h"

namespace orbis {

constexpr int kMaxFilterItems = 100;

struct FilterItem {
  int16_t attribute = 0;  // 0: the record's object ID
  int16_t type = 0;       // comparison datatype
  int16_t size = 0;       // item size of that type
  int16_t offset = 0;     // byte offset of a point component: 0 X, 4 Y, 8 Z
  uint8_t op = 0;         // operator code
  uint8_t value[15] = {};
  uint8_t terminator = 0;
};

using FilterList = std::vector<FilterItem>;

enum : int16_t {
  kFilterSyntax = -25,
  kFilterFull = -26,
};

// Fills an item for attribute (0: object ID) of comparison type and size
// (already mapped: structured -> 201, object ID -> 212/4 or 200/O), parsing
// the operator text (nil: no test) and copying the value. 0 or -25.
int16_t MakeFilterItem(int16_t attribute, int16_t type, int16_t size, const char* opText,
                       const void* value, int32_t valueLength, FilterItem* item);

// Tests a record against every item. A record passes when each item passes.
bool FilterAccepts(const uint8_t* record, const IdLayout& layout, bool numericIds,
                        const FilterList& filter, const ItemSizeFn& itemSize);

}  // namespace orbis

namespace orbis {
struct TFileContext;

// The filter list of a data file, kept in its context.
struct TFilterItems;
// The file's filter test as the navigation applies it (all records pass
// while a member walk tests the filter itself).
bool FileFilterPasses(TFileContext& file, const uint8_t* record);
// Member walks test class first and the filter after it; meanwhile the
// navigation passes every record.
class FilterSuspension {
 public:
  explicit FilterSuspension(TFileContext& file);
  ~FilterSuspension();
  FilterSuspension(const FilterSuspension&) = delete;
  FilterSuspension& operator=(const FilterSuspension&) = delete;

 private:
  TFileContext& file_;
  bool was_;
};
// The file's own filter, whatever the suspension.
bool FileFilterAccepts(TFileContext& file, const uint8_t* record);
bool FileHasFilter(const TFileContext& file);

}  // namespace orbis

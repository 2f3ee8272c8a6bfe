// Filter items: parsing an operator text and testing a record.
#include "Filter.h"

#include <cstring>
#include <string>

#include "Datatype.h"
#include "Utility.h"

namespace orbis {

namespace {

// Builds filter items from an operator text and a value, keeps them in a list per file context,
// and tests records against that list. oxsetfilter picks the comparison type, has MakeFilterItem
// parse the operator, and appends the result. FilterAccepts hands each item to ItemPasses, which
// finds the object ID or attribute in the record and lets ElementsPass compare it. EnsureItems
// also installs FileFilterPasses as the record hook, so navigation applies the list;
// FilterSuspension makes that hook pass every record while a member walk calls FileFilterAccepts
// itself.
enum Op : uint8_t { kNone = 0, kGe = 1, kLe = 2, kNe = 3, kGt = 4, kLt = 5, kEq = 6, kAbsent = 7, kContains = 8 };

// cmp is a three-way result, negative when the record's element is the smaller. kNone, kAbsent and
// kContains give false here, so ItemPasses and ElementsPass settle them before calling.
bool Satisfies(uint8_t op, int cmp) {
  switch (op) {
    case kGe: return cmp >= 0;
    case kLe: return cmp <= 0;
    case kNe: return cmp != 0;
    case kGt: return cmp > 0;
    case kLt: return cmp < 0;
    case kEq: return cmp == 0;
    default: return false;
  }
}

template <typename T>
int Compare3(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Lexicographic comparison of two byte texts as unsigned characters.
int CompareBytes(const uint8_t* a, size_t na, const uint8_t* b, size_t nb) {
  // The shared prefix decides first and the length only breaks a tie, so "AB" sorts before "ABC".
  // memcmp is skipped when either text is empty.
  size_t n = na < nb ? na : nb;
  int c = n ? std::memcmp(a, b, n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  return na < nb ? -1 : (na > nb ? 1 : 0);
}

// The limit matters because a text may fill its field without a zero byte.
size_t TextLength(const uint8_t* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != 0) ++n;
  return n;
}

// Compares one numeric element (bytes of the record) with the item's value.
int CompareNumber(int16_t type, const uint8_t* element, const uint8_t* value) {
  switch (type) {
    case kTypeByte: return Compare3<uint8_t>(element[0], value[0]);
    case kTypeInt16: {
      // Copied with memcpy because an element may start at any byte of the record, not at an
      // aligned address.
      int16_t a, b;
      std::memcpy(&a, element, 2);
      std::memcpy(&b, value, 2);
      return Compare3(a, b);
    }
    case kTypeInt32: {
      int32_t a, b;
      std::memcpy(&a, element, 4);
      std::memcpy(&b, value, 4);
      return Compare3(a, b);
    }
    case kTypeDate: {
      int c = CompareDates(element, value);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case kTypeFloat: {
      float a, b;
      std::memcpy(&a, element, 4);
      std::memcpy(&b, value, 4);
      return Compare3(a, b);
    }
    case kTypeDouble: {
      double a, b;
      std::memcpy(&a, element, 8);
      std::memcpy(&b, value, 8);
      return Compare3(a, b);
    }
    default: return 0;  // other types always compare equal
  }
}

// The item's test over count elements of elementSize bytes at values.
bool ElementsPass(const FilterItem& item, const uint8_t* values, int32_t count, int32_t elementSize) {
  if (item.type == kTypeText || item.type == kTypeFixedText) {
    // One element: the whole text (fixed text trimmed of trailing blanks and
    // control characters), ending at a zero byte.
    size_t n = static_cast<size_t>(item.type == kTypeText ? count : elementSize);
    // For variable text the count is the length; ItemPasses relies on this when it passes an
    // object ID as n elements of one byte.
    n = TextLength(values, n);
    if (item.type == kTypeFixedText)
      while (n > 0 && values[n - 1] <= 32) --n;
    const uint8_t* v = item.value;
    const size_t nv = TextLength(v, sizeof item.value);
    // MakeFilterItem already upper-cased the value, so upper-casing a copy of the record's text
    // makes the search ignore case. The record itself stays unchanged.
    if (item.op == kContains) {
      std::string upper(reinterpret_cast<const char*>(values), n);
      UpperCaseInPlace(reinterpret_cast<uint8_t*>(upper.data()), upper.size());
      return upper.find(std::string(reinterpret_cast<const char*>(v), nv)) != std::string::npos;
    }
    return Satisfies(item.op, CompareBytes(values, n, v, nv));
  }
  // One matching element is enough: for values 3 and 5, "<>" with 3 passes because 5 differs. With
  // no elements the test fails.
  for (int32_t i = 0; i < count; ++i) {
    // The stride comes from the record and the offset from the item: with 12-byte points, Z of
    // element 1 lies at 12 + 8 = 20.
    const uint8_t* element = values + static_cast<size_t>(i) * elementSize + item.offset;
    if (Satisfies(item.op, CompareNumber(item.type, element, item.value))) return true;
  }
  return false;
}

bool ItemPasses(const uint8_t* record, const IdLayout& layout, bool numericIds, const FilterItem& item,
                const ItemSizeFn& itemSize) {
  if (item.attribute == 0) {
    // The object ID is part of each record, so "!" cannot hold for it and an item without a test
    // passes.
    if (item.op == kAbsent) return false;
    if (item.op == kNone) return true;
    const uint8_t* id = record + 2 + layout.classLength;
    if (numericIds) return ElementsPass(item, id, 1, 4);
    // Padding blanks are cut so that a short ID compares equal to a value given without them.
    size_t n = static_cast<size_t>(layout.objectLength);
    while (n > 0 && id[n - 1] == ' ') --n;
    return ElementsPass(item, id, static_cast<int32_t>(n), 1);
  }
  ItemRef ref;
  const bool present = FindItem(record, layout, item.attribute, itemSize, &ref) == ItemWalk::Found;
  // A missing attribute fails every operator but "!", "<>" included.
  if (!present) return item.op == kAbsent;
  if (item.op == kAbsent) return false;
  if (item.op == kNone) return true;
  return ElementsPass(item, record + ref.valueOffset, ref.count, ref.itemSize);
}

}  // namespace

// The item is reset first and filled step by step, so after kFilterSyntax it is only partly set
// and must not be used.
int16_t MakeFilterItem(int16_t attribute, int16_t type, int16_t size, const char* opText,
                       const void* value, int32_t valueLength, FilterItem* item) {
  *item = FilterItem{};
  item->attribute = attribute;
  item->type = type;
  item->size = size;
  const bool textType = type == kTypeText || type == kTypeFixedText;
  if (opText) {
    // At most 31 characters are copied into the zeroed buffer, which keeps the text terminated.
    char text[32] = {};
    std::strncpy(text, opText, 31);
    UpperCaseInPlace(text);
    RemoveBlanks(text);
    const char* rest = text;
    if (text[0] == 0) {
      item->op = (value && valueLength > 0 && textType) ? kContains : kNone;
    } else {
      if (text[0] == 'X' || text[0] == 'Y' || text[0] == 'Z') {
        if (type != kTypePoint) return kFilterSyntax;
        // " y >= " becomes "Y>=", giving offset 4 and leaving ">=" as the operator text.
        item->offset = text[0] == 'X' ? 0 : (text[0] == 'Y' ? 4 : 8);
        ++rest;
      }
      // The order carries meaning: index + 1 is the Op code, and two-character operators come
      // first because ">=" also contains ">" and "=".
      static const char* const kOps[] = {">=", "<=", "<>", ">", "<", "=", "!"};
      for (int i = 0; i < 7 && item->op == kNone; ++i)
        if (std::strstr(rest, kOps[i])) item->op = static_cast<uint8_t>(i + 1);
      if (item->op == kNone) return kFilterSyntax;
    }
    // A point is compared as one float; without a leading letter the offset stays 0, which is X.
    if (type == kTypePoint) {
      item->type = kTypeFloat;
      item->size = 4;
    }
  }
  if (value && valueLength > 0) {
    // The copy stops at 15 bytes, the size of the value array; a longer value is cut.
    const size_t n = static_cast<size_t>(valueLength < 15 ? valueLength : 15);
    std::memcpy(item->value, value, n);
    if (textType) {
      size_t t = TrimmedLength(reinterpret_cast<const char*>(item->value), n);
      // Zeroing the tail lets TextLength recover the trimmed length when records are tested.
      std::memset(item->value + t, 0, sizeof item->value - t);
      item->terminator = 0;
      if (item->op == kContains) UpperCaseInPlace(item->value, t);
    }
  }
  return 0;
}

bool FilterAccepts(const uint8_t* record, const IdLayout& layout, bool numericIds,
                        const FilterList& filter, const ItemSizeFn& itemSize) {
  for (const FilterItem& item : filter)
    if (!ItemPasses(record, layout, numericIds, item, itemSize)) return false;
  return true;
}

}  // namespace orbis

// The filter list of a file context and the exports that keep it.
#include "Errors.h"
#include "FileContext.h"
#include "Handles.h"
#include "Orbis.h"
#include "Records.h"

namespace orbis {

struct TFilterItems : TFilterList {
  FilterList items;
  bool suspended = false;
};

namespace {

// Null until EnsureItems has created the list, so callers must check. The cast relies on
// file.filters holding nothing but a TFilterItems.
TFilterItems* ItemsOf(const TFileContext& file) { return static_cast<TFilterItems*>(file.filters.get()); }

TFilterItems& EnsureItems(TFileContext& file) {
  if (!file.filters) file.filters = std::make_unique<TFilterItems>();
  SetRecordFilter(&FileFilterPasses);
  return *ItemsOf(file);
}

}  // namespace

bool FileHasFilter(const TFileContext& file) {
  const TFilterItems* items = ItemsOf(file);
  return items && !items->items.empty();
}

bool FileFilterAccepts(TFileContext& file, const uint8_t* record) {
  const TFilterItems* items = ItemsOf(file);
  if (!items || items->items.empty()) return true;
  return FilterAccepts(record, LayoutOf(file), file.NumericIds(), items->items, ItemSizesOf(file));
}

bool FileFilterPasses(TFileContext& file, const uint8_t* record) {
  const TFilterItems* items = ItemsOf(file);
  if (!items || items->suspended) return true;
  return FileFilterAccepts(file, record);
}

// The former state is saved, so an inner suspension that ends leaves an outer one in force.
FilterSuspension::FilterSuspension(TFileContext& file) : file_(file), was_(false) {
  if (TFilterItems* items = ItemsOf(file)) {
    was_ = items->suspended;
    items->suspended = true;
  }
}

FilterSuspension::~FilterSuspension() {
  if (TFilterItems* items = ItemsOf(file_)) items->suspended = was_;
}

}  // namespace orbis

using namespace orbis;

ORBIS_API int16_t oxsetfilter(int16_t db, int16_t attribute, const char* op, const void* value,
                              int16_t valueLength) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  TFilterItems* items;
  try {
    items = &EnsureItems(*file);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  if (items->items.size() >= static_cast<size_t>(kMaxFilterItems)) return kFilterFull;
  int16_t type;
  int16_t size;
  if (attribute != 0) {
    type = static_cast<int16_t>(DatatypeOf(attribute));
    size = AttributeItemSize(file->dictionary, attribute);
    // Types above 999 are compared as fixed text, keeping the item size from the dictionary.
    if (type > 999) type = kTypeFixedText;
  } else if (file->NumericIds()) {
    type = kTypeInt32;
    size = 4;
  } else {
    type = kTypeText;
    size = file->objectIdLength;
  }
  FilterItem item;
  const int16_t result = MakeFilterItem(attribute, type, size, op, value, valueLength, &item);
  if (result != 0) return result;
  try {
    items->items.push_back(item);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  // filterCount mirrors the list size and has to change with it, as in oxresetfilter.
  file->filterCount = static_cast<int16_t>(items->items.size());
  return 0;
}

// Only the items go; the list object, its suspended flag and the installed hook stay.
ORBIS_API int16_t oxresetfilter(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (TFilterItems* items = ItemsOf(*file)) items->items.clear();
  file->filterCount = 0;
  return 0;
}

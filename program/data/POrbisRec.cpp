/*
 * Decodes the engine's record buffers item by item, using the item sizes of the dictionary, and
 * checks with them that a data file is whole. KnownAttributes supplies the size table, which must
 * be there before a record can be decoded. ReadItem steps from one item header to the next, and
 * the TRecordValues constructor repeats it until the record ends, keeping the first items for
 * later look-ups. WalkWholeFile does this for each record it meets and also searches for the
 * record's key. The values refer to the record buffer and the size table without copying them, so
 * both must outlive them.
 */
#include "POrbisRec.h"

#include <sys/stat.h>

#include <cctype>
#include <map>

namespace orbisrec {

std::string Trim(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  // A text of blanks alone has to leave here, since substr would throw when started at npos. Only
  // blanks are trimmed, not tabs.
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // before the call.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Cut(std::string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

bool Has(int16_t db, const uint8_t* rec, int16_t att) {
  int16_t count = 0;
  void* value = oxcopyatt(db, rec, att, &count, nullptr, 0);
  if (!value) return false;
  oxreleaseatt(value);
  return true;
}

std::string Text(int16_t db, const uint8_t* rec, int16_t att, size_t length) {
  void* value = oxcopyatt(db, rec, att, nullptr, nullptr, 0);
  if (!value) return {};
  std::string text(static_cast<const char*>(value));
  oxreleaseatt(value);
  // Cutting comes before trimming, so leading blanks use up the length: two blanks and ABC with
  // length 4 give AB.
  return Trim(Cut(text, length));
}

namespace {

int16_t GetI16(const uint8_t* at) {
  int16_t v;
  // Copied bytewise because an item may start at an odd offset.
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The item size of a built-in datatype by the attribute number; 0 for the
// structured ones (600 to 899) and numbers of no type.
int16_t BuiltinSize(int32_t number) {
  // Only the last three digits decide: 1113 gives 113 and size 2, 1200 gives 200 and size 4, while
  // 1627 gives 627 and so 0.
  const int32_t m = number % 1000;
  if (m < 50) return 1;
  if (m >= 100 && m < 200) return 2;
  if (m >= 200 && m < 400) return 4;
  if (m >= 400 && m < 450) return 8;
  if (m >= 450 && m < 500) return 12;
  if (m >= 500 && m < 600) return 1;
  return 0;
}

TKnownAttributes ReadKnownAttributes(const std::string& path) {
  TKnownAttributes known;
  const int16_t dictionary = ddx_opendatabase(path.c_str(), 1);
  if (dictionary < 0) return known;
  // One entry for each number from 0 to 32767, so a number below 32768 can index the table
  // directly. A dictionary that does not open leaves the table empty, and every record then counts
  // as unsound.
  known.Size.assign(32768, 0);
  char symbol[64];
  bool listsPlain = false;
  for (int32_t n = 1000; n < 32768; ++n) {
    if (std::string(ddx_attIDtosymbol(dictionary, static_cast<int16_t>(n), symbol)) == "?") continue;
    const int16_t builtin = BuiltinSize(n);
    if (builtin > 0) listsPlain = true;
    known.Size[static_cast<size_t>(n)] =
        builtin > 0 ? builtin : (n % 1000 >= 600 && n % 1000 < 900 ? ddx_attitemsize(dictionary, static_cast<int16_t>(n)) : 0);
  }
  ddx_releasedatabase(dictionary);
  // If no built-in attribute was listed, all of them count as defined: 1200 gets size 4 although
  // the dictionary does not name it. A single listed one turns this off, and the unlisted ones
  // keep size 0.
  if (!listsPlain) {
    for (int32_t n = 1000; n < 32768; ++n)
      if (const int16_t builtin = BuiltinSize(n); builtin > 0) known.Size[static_cast<size_t>(n)] = builtin;
  }
  return known;
}

}  // namespace

const TKnownAttributes& KnownAttributes(const std::string& dictionaryPath) {
  // Kept by the file's name, size and time, so that a dictionary written
  // anew under the same name is read again.
  static std::map<std::string, TKnownAttributes> read;
  std::string stamp = dictionaryPath;
  struct stat st {};
  if (::stat(dictionaryPath.c_str(), &st) == 0) {
    for (const std::string& part : {std::to_string(st.st_size), std::to_string(st.st_mtim.tv_sec),
                                    std::to_string(st.st_mtim.tv_nsec)}) {
      stamp += '|';
      stamp += part;
    }
  }
  auto it = read.find(stamp);
  // Entries are not erased and std::map does not move its nodes, so references handed out earlier
  // stay valid when another dictionary is added.
  if (it == read.end()) it = read.emplace(stamp, ReadKnownAttributes(dictionaryPath)).first;
  return it->second;
}

int32_t TRecordValues::ReadItem(const uint8_t* rec, int32_t length, int32_t at, const TKnownAttributes& known,
                                TItem& item) {
  if (at + 2 > length) return -1;
  const int32_t stored = GetI16(rec + at);
  const int32_t number = stored < 0 ? -stored : stored;
  // Negating -32768 gives 32768, one past the table, so the range is tested before the look-up.
  // The table must not be empty here; the constructor makes sure of that.
  if (number >= 32768 || known.Size[static_cast<size_t>(number)] <= 0) return -1;
  const bool text = number % 1000 >= 500 && number % 1000 < 600;
  // A negative number marks an item with a count after its header; texts carry a count in either
  // case. For -1200 with count 3 at offset 10 the values start at 14 and the item ends at 26.
  const bool counted = text || stored < 0;
  int32_t count = 1;
  if (counted) {
    if (at + 4 > length) return -1;
    count = GetI16(rec + at + 2);
    if (count < 0) return -1;
  }
  item.Number = static_cast<int16_t>(number);
  item.Size = known.Size[static_cast<size_t>(number)];
  item.Text = text;
  item.Count = count;
  item.Value = rec + at + (counted ? 4 : 2);
  const int32_t end = at + (counted ? 4 : 2) + count * item.Size;
  // The item is already filled in when -1 is returned for one that runs past the record, so
  // callers test the result before using it.
  return end > length ? -1 : end;
}

bool RecordItemsSound(int16_t db, const uint8_t* rec, const TKnownAttributes& known) {
  return rec && TRecordValues(rec, IdAreaLength(db), known).Sound();
}

int32_t IdAreaLength(int16_t db) {
  int16_t idKind = 0, keyKind = 0, classLength = 0, objectLength = 0;
  if (ddx_getIDinfo(oxgetddx(db), &idKind, &keyKind, &classLength, &objectLength) < 0) return -1;
  // The 2 is the record length stored at the front; class and object lengths of 2 and 10 would
  // give 14.
  return 2 + classLength + objectLength;
}

bool WalkWholeFile(int16_t db, const TKnownAttributes& known,
                   const std::function<void(const uint8_t*, const TRecordValues&)>& visit) {
  // The walk steps on from the engine's cursor, without a search of the
  // tree per record; the walked records' keys are searched for in batches
  // after it, since a search moves the cursor (the walk then goes on from
  // the last record's key).
  struct TId {
    char Class[8];
    char Object[64];
  };
  constexpr size_t Batch = 256;
  std::vector<TId> ids;
  ids.reserve(Batch);
  bool whole = true;
  auto searchBatch = [&] {
    for (size_t i = 0; i < ids.size() && whole; ++i) whole = oxexistrec(db, ids[i].Class, ids[i].Object) == 1;
    ids.clear();
  };
  const int32_t idArea = IdAreaLength(db);
  int32_t walked = 0;
  int16_t walkError = 0;
  for (uint8_t* rec = oxfirstrec(db); rec && whole;) {
    ++walked;
    const TRecordValues values(rec, idArea, known);
    whole = values.Sound();
    uint8_t* next = nullptr;
    if (whole) {
      ids.push_back(TId{});
      oxgetID(db, rec, ids.back().Class, ids.back().Object);
      // The visit comes before the record's key has been searched for, so what it collects counts
      // only once the whole walk has returned true.
      if (visit) visit(rec, values);
      if (ids.size() < Batch) {
        next = oxnextrec(db, nullptr);
      } else {
        searchBatch();
        // The searches have moved the cursor, so the walk resumes from rec, which for that reason
        // is released only after the next record is fetched.
        if (whole) next = oxnextrec(db, rec);
      }
      if (!next) walkError = oxgetlasterror(db);
    }
    oxreleaserec(rec);
    rec = next;
  }
  // Searches for the keys of the last, incomplete batch: of 600 records two batches of 256 are
  // done in the loop and 88 here.
  if (whole) searchBatch();
  // The count catches a walk that ended early without reporting an error.
  return whole && walkError == 0 && oxgetlasterror(db) == 0 && walked == oxgetnrecs(db);
}

bool DataFileWhole(int16_t db, const TKnownAttributes& known) { return WalkWholeFile(db, known, nullptr); }

TRecordValues::TRecordValues(const uint8_t* rec, int32_t idArea, const TKnownAttributes& known)
    : FRecord(rec), FLength(GetI16(rec)), FKnown(known) {
  // Returning here leaves no items kept and FRest at -1, so every look-up finds nothing and Sound
  // is false.
  if (known.Empty() || idArea < 0 || FLength < idArea || FLength > 32000) return;
  // Every item is read to know the record sound; the first ones are kept.
  int32_t at = idArea;
  TItem item;
  while (at >= 0 && at < FLength) {
    const int32_t next = ReadItem(rec, FLength, at, known, item);
    if (next >= 0) {
      if (FCount < MaxItems) {
        FItems[FCount++] = item;
      } else if (FRest < 0) {
        FRest = at;
      }
    }
    at = next;
  }
  // A failed item leaves at as -1, which cannot equal the length. A record that ends with its ID
  // area is sound and has no items.
  FSound = at == FLength;
}

const TRecordValues::TItem* TRecordValues::Find(int16_t att) const {
  const int32_t wanted = att < 0 ? -att : att;
  if (wanted == 0) return nullptr;
  for (size_t i = 0; i < FCount; ++i)
    if (FItems[i].Number == wanted) return &FItems[i];
  for (int32_t at = FRest; at >= 0 && at < FLength;) {
    // Items past the first 32 are decoded again on each search into the one FFound, so a pointer
    // to it holds only until the next such search on this object.
    at = ReadItem(FRecord, FLength, at, FKnown, FFound);
    if (at >= 0 && FFound.Number == wanted) return &FFound;
  }
  return nullptr;
}

bool TRecordValues::AnyI32Equals(int16_t att, int32_t value) const {
  const TItem* item = Find(att);
  // The size test keeps the four-byte steps below inside the item.
  if (!item || item->Size != 4) return false;
  for (int32_t i = 0; i < item->Count; ++i) {
    int32_t v;
    std::memcpy(&v, item->Value + 4 * i, sizeof v);
    if (v == value) return true;
  }
  return false;
}

std::string TRecordValues::Text(int16_t att, size_t length) const {
  const TItem* item = Find(att);
  if (!item) return {};
  const char* chars = reinterpret_cast<const char*>(item->Value);
  const size_t bytes = static_cast<size_t>(item->Count) * static_cast<size_t>(item->Size);
  // The stored text need not end in a zero byte, so strnlen stops at the item's end at the latest.
  return Trim(Cut(std::string(chars, strnlen(chars, bytes)), length));
}

}  // namespace orbisrec

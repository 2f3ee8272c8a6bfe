/*
 * Builds and reads single database records, one attribute at a time, on top of the engine's ox and
 * ddx calls. A writer creates its record at once, gathers items in it and stores it only in Save;
 * one failed step clears ok_, after which inserts do nothing and Save refuses. A reader holds one
 * record until it is destroyed and answers 0 or empty when it has none. Both sides ask the
 * dictionary for an integer's size, so the attribute number settles its width, not the method
 * called.
 */
#include "PPrjRecIO.h"

#include <algorithm>
#include <cstring>

#include "Orbis.h"
#include "PUIGlob.h"
#include "platform/CodePage.h"

namespace {

// Texts are kept in the files in the single-byte code page of the
// program's language, one byte a character, as every other engine file.
std::string ToStored(const std::string& utf8) {
  // The code page is looked up at each call, so a text comes back unchanged only if it is read
  // under a language with the same code page as when it was written.
  return platform::FromUtf8(utf8, CodePageOfLanguage(CurrentLanguage()));
}

std::string FromStored(const std::string& bytes) {
  return platform::ToUtf8(bytes, CodePageOfLanguage(CurrentLanguage()));
}

TPrjSaveFault& SaveFault() {
  // One fault shared by all writers; being a local static, it exists from the first call on,
  // whatever the order of initialisation.
  static TPrjSaveFault fault;
  return fault;
}

template <typename T>
T Number(int16_t db, const uint8_t* rec, int16_t att) {
  // The zeroed buffer is what makes a missing record read as 0. The bytes go through memcpy
  // because a byte array need not be aligned for T.
  uint8_t bytes[sizeof(T)] = {};
  if (rec) oxcopyatt(db, rec, att, nullptr, bytes, sizeof bytes);
  T v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

}  // namespace

void SetPrjSaveFault(TPrjSaveFault fault) { SaveFault() = std::move(fault); }

// ---------------------------------------------------------------------------

TPrjRecWriter::TPrjRecWriter(int16_t db, const char* classId, const std::string& key)
    : db_(db), class_(classId), key_(key) {
  rec_ = oxcreaterec(db, classId, key.c_str());
  ok_ = rec_ != nullptr;
}

TPrjRecWriter::~TPrjRecWriter() { oxreleaserec(rec_); }

void TPrjRecWriter::Insert(int16_t att, const void* values, int16_t count) {
  if (!ok_) return;
  // The engine gets the address of rec_ and may change the pointer, so no copy of rec_ should be
  // kept across an insert.
  if (oxinsertatt(db_, &rec_, att, values, count) < 0) ok_ = false;
}

// An integer is stored in the width its attribute number gives it (x100 to
// x199 16 bits, x200 to x249 32 bits), whichever the record field is.
void TPrjRecWriter::Integer(int16_t att, int32_t value) {
  const int16_t size = ddx_attitemsize(oxgetddx(db_), att);
  if (size == 2) {
    // The value must fit 16 bits here: 70000 would be stored as 4464.
    const int16_t v = static_cast<int16_t>(value);
    Insert(att, &v, 1);
  } else if (size == 4) {
    Insert(att, &value, 1);
  } else {
    ok_ = false;
  }
}

void TPrjRecWriter::I16(int16_t att, int32_t value) { Integer(att, value); }

void TPrjRecWriter::I32(int16_t att, int32_t value) { Integer(att, value); }

void TPrjRecWriter::Single(int16_t att, double value) {
  const float v = static_cast<float>(value);
  Insert(att, &v, 1);
}

void TPrjRecWriter::Double(int16_t att, double value) { Insert(att, &value, 1); }

void TPrjRecWriter::Point(int16_t att, double x, double y, double z) {
  // The three singles make up one item of the point type, hence the count of 1 below.
  const float v[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  Insert(att, v, 1);
}

void TPrjRecWriter::Text(int16_t att, const std::string& text) {
  // A text attribute of a fixed width is written as one padded item.
  if (ddx_attitemsize(oxgetddx(db_), att) > 1) {
    Fixed(att, text);
    return;
  }
  // An empty text is left out: the engine takes a count of 0 as removal.
  if (text.empty()) return;
  const std::string stored = ToStored(text);
  // The cut is made on the converted bytes, one a character, so no character is split. The limit
  // keeps the count within int16_t: a text of 40000 characters is stored as its first 30000.
  const std::string cut = stored.substr(0, std::min<size_t>(stored.size(), 30000));
  Insert(att, cut.data(), static_cast<int16_t>(cut.size()));
}

void TPrjRecWriter::Fixed(int16_t att, const std::string& text) {
  const int16_t size = ddx_attitemsize(oxgetddx(db_), att);
  if (size <= 0) {
    ok_ = false;
    return;
  }
  // Starting from zeros pads the item: a text of 5 bytes in an item of 20 leaves 15 zero bytes.
  std::vector<char> item(static_cast<size_t>(size), '\0');
  const std::string stored = ToStored(text);
  const std::string cut = stored.substr(0, std::min<size_t>(stored.size(), static_cast<size_t>(size)));
  std::memcpy(item.data(), cut.data(), cut.size());
  Insert(att, item.data(), 1);
}

void TPrjRecWriter::I16List(int16_t att, const std::vector<int16_t>& values) {
  // As with texts, a count of 0 would mean removal; the left out list reads back as empty.
  if (values.empty()) return;
  Insert(att, values.data(), static_cast<int16_t>(values.size()));
}

void TPrjRecWriter::Structured(int16_t att, const void* bytes, size_t size) {
  // Insert passes no byte size, so a buffer of another size than the dictionary's item must be
  // stopped here.
  if (static_cast<size_t>(ddx_attitemsize(oxgetddx(db_), att)) != size) {
    ok_ = false;
    return;
  }
  Insert(att, bytes, 1);
}

bool TPrjRecWriter::Save() {
  if (!ok_) return false;
  // Asked before the engine writes, so a simulated failure leaves nothing stored by this call.
  if (SaveFault() && SaveFault()(class_, key_)) return false;
  return oxsaverec(db_, rec_) >= 0;
}

// ---------------------------------------------------------------------------

TPrjRecReader::TPrjRecReader(int16_t db, const char* classId, const std::string& key)
    : db_(db), rec_(oxfindrec(db, classId, key.c_str(), 0)) {}

// The reader's destructor releases the record, so the caller must not release it too.
TPrjRecReader::TPrjRecReader(int16_t db, uint8_t* record) : db_(db), rec_(record) {}

TPrjRecReader::~TPrjRecReader() { oxreleaserec(rec_); }

// An integer is read in the width its attribute number gives it.
int32_t TPrjRecReader::Integer(int16_t att) const {
  if (ddx_attitemsize(oxgetddx(db_), att) == 2) return Number<int16_t>(db_, rec_, att);
  return Number<int32_t>(db_, rec_, att);
}

// An attribute stored in 32 bits is cut to 16 here; I32 reads either width whole.
int16_t TPrjRecReader::I16(int16_t att) const { return static_cast<int16_t>(Integer(att)); }
int32_t TPrjRecReader::I32(int16_t att) const { return Integer(att); }
float TPrjRecReader::Single(int16_t att) const { return Number<float>(db_, rec_, att); }
double TPrjRecReader::Double(int16_t att) const { return Number<double>(db_, rec_, att); }

void TPrjRecReader::Point(int16_t att, double* x, double* y, double* z) const {
  float v[3] = {};
  if (rec_) oxcopyatt(db_, rec_, att, nullptr, v, sizeof v);
  *x = v[0];
  *y = v[1];
  *z = v[2];
}

std::string TPrjRecReader::Text(int16_t att, size_t maxLength) const {
  if (!rec_) return {};
  // Without a buffer the engine hands out its own copy, which must go back through oxreleaseatt
  // once the text is taken.
  void* value = oxcopyatt(db_, rec_, att, nullptr, nullptr, 0);
  if (!value) return {};
  std::string text(static_cast<const char*>(value));
  oxreleaseatt(value);
  // Cut before the conversion, so maxLength counts stored characters; the UTF-8 result can have
  // more bytes, as a letter such as "ä" takes two.
  if (text.size() > maxLength) text.resize(maxLength);
  return FromStored(text);
}

std::vector<int16_t> TPrjRecReader::I16List(int16_t att) const {
  if (!rec_) return {};
  int16_t count = 0;
  void* value = oxcopyatt(db_, rec_, att, &count, nullptr, 0);
  if (!value) return {};
  std::vector<int16_t> values(static_cast<size_t>(count > 0 ? count : 0));
  if (!values.empty()) std::memcpy(values.data(), value, values.size() * sizeof(int16_t));
  oxreleaseatt(value);
  return values;
}

bool TPrjRecReader::Structured(int16_t att, void* bytes, size_t size) const {
  // Cleared first, so the caller finds zeros rather than old contents when there is no record.
  std::memset(bytes, 0, size);
  if (!rec_) return false;
  return oxcopyatt(db_, rec_, att, nullptr, bytes, static_cast<int16_t>(size)) != nullptr;
}

std::string PrjRecordKey(int16_t db, const uint8_t* record) {
  char cls[8] = {};
  char obj[64] = {};
  char text[72] = {};
  oxgetID(db, record, cls, obj);
  oxobjIDtosz(db, obj, text);
  return text;
}

bool DeletePrjRecord(int16_t db, const char* classId, const std::string& key) {
  return oxdeleterec(db, classId, key.c_str()) >= 0;
}

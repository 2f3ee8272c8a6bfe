// Record buffers, identifiers and attribute values: the record exports.
#include "Records.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Datatype.h"
#include "DebugLog.h"
#include "Errors.h"
#include "Handles.h"
#include "Monitor.h"
#include "Orbis.h"
#include "Utility.h"

namespace orbis {

// Implements the record and attribute exports on top of the record layout routines. An export that
// takes a file handle resolves it to a file context, which supplies the ID widths and the
// dictionary for item sizes; FindItem, InsertItem and RemoveItem then do the byte work. Record
// buffers belong to the caller until oxreleaserec, and values allocated by CopyValue until
// oxreleaseatt. Stepping through attributes keeps its position in the file context, so
// oxcopyfirstatt must come before oxcopynextatt, and a file context holds one such walk at a time.
IdLayout LayoutOf(const TFileContext& file) {
  IdLayout layout;
  layout.classLength = file.classIdLength;
  layout.objectLength = file.objectIdLength;
  return layout;
}

// The function captures the dictionary number by value, so it holds no reference to the file
// context and can outlive it.
ItemSizeFn ItemSizesOf(const TFileContext& file) {
  const int16_t dictionary = file.dictionary;
  return [dictionary](int16_t attribute) { return AttributeItemSize(dictionary, attribute); };
}

// Malformed and absent walks pass in silence; the caller has to handle them by the walk's own
// value.
void WarnOverflow(ItemWalk walk) {
  if (walk == ItemWalk::Overflow) ShowWarning(102, "WARNING:Attribute overflow!");
}

void* Absent(void* buffer, int16_t bufferSize) {
  if (buffer && bufferSize > 0) static_cast<uint8_t*>(buffer)[0] = 0;
  return nullptr;
}

// An already open or virtual file is left alone and result stays 0, so callers need not tell the
// cases apart.
CallOpen::CallOpen(int16_t db, TFileContext& file, int16_t mode) : db_(db) {
  if (!file.fileOpen && !file.isVirtual) {
    result = oxopenfile(db, mode);
    opened_ = result == 0;
  }
}

CallOpen::~CallOpen() {
  // Closes only what the constructor opened; a file the caller had open before the call stays
  // open.
  if (opened_) oxclosefile(db_);
}

uint8_t* AllocateRecord(size_t length) {
  auto* record = static_cast<uint8_t*>(OxAlloc(length));
  if (record) MonitorRecordAllocated(+1);
  return record;
}

namespace {

uint8_t* Bytes(uint8_t* record) { return reinterpret_cast<uint8_t*>(record); }
const uint8_t* Bytes(const uint8_t* record) { return reinterpret_cast<const uint8_t*>(record); }


// Copies the value of a found item into the caller's buffer, or into a new
// allocation (n x s + 1 bytes) when no buffer is given.
void* CopyValue(const uint8_t* record, const ItemRef& item, int16_t* count, void* buffer,
                int16_t bufferSize) {
  // The stored count is reported even when the buffer takes fewer values, so a caller can notice a
  // cut copy by comparing it with its buffer size.
  if (count) *count = static_cast<int16_t>(item.count);
  const bool text = DatatypeOfNumber(item.number, nullptr) == kTypeText;
  if (!buffer) {
    // The extra byte holds a closing zero whatever the datatype: three 4-byte values allocate 13
    // bytes. The caller releases the block with oxreleaseatt.
    const size_t bytes = static_cast<size_t>(item.count) * item.itemSize + 1;
    auto* value = static_cast<uint8_t*>(OxAlloc(bytes));
    if (!value) return nullptr;
    MonitorAttribute(+1);
    std::memcpy(value, record + item.valueOffset, bytes - 1);
    value[bytes - 1] = 0;
    return value;
  }
  // The buffer is returned even if its size is 0 or less and nothing was written, so a non-null
  // answer means the item was found, not that bytes were copied.
  CopyItemValue(record, item, text, static_cast<uint8_t*>(buffer), bufferSize);
  return buffer;
}


// Resizing leaves the number of record buffers the same, so the monitor is not told.
ReallocFn RecordRealloc() {
  return [](uint8_t* buffer, size_t bytes) { return static_cast<uint8_t*>(OxRealloc(buffer, bytes)); };
}

}  // namespace

}  // namespace orbis

using namespace orbis;

ORBIS_API uint8_t* oxcreaterec(int16_t db, const char* classId, const char* objectId) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return nullptr;
  const IdLayout layout = LayoutOf(*file);
  uint8_t* record = AllocateRecord(static_cast<size_t>(layout.IdArea()));
  if (!record) return nullptr;
  // An ID passed as null is skipped by SetIds and so stays all zeros here, not blanks.
  std::memset(record, 0, static_cast<size_t>(layout.IdArea()));
  // The length covers the ID area alone, which is how a record without items looks: with an 8-byte
  // class ID and a 4-byte object ID it is 14.
  SetRecordLength(record, layout.IdArea());
  SetIds(record, layout, file->NumericIds(), classId, objectId);
  return record;
}

ORBIS_API int16_t oxresetrec(int16_t db, uint8_t* record) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!record) return kErrRecordNotInit;
  // Shortening the length is enough to drop all items; the IDs stay, and so does the buffer's
  // allocated size for later inserts.
  SetRecordLength(Bytes(record), LayoutOf(*file).IdArea());
  return 0;
}

ORBIS_API uint8_t* oxcopyrec(const uint8_t* record) {
  if (!record) return nullptr;
  // The size comes from the record itself, so no file handle is needed. The copy is exactly that
  // long; spare room left in the source buffer by removals is not carried over.
  const int16_t length = RecordLength(Bytes(record));
  if (length <= 0) return nullptr;
  uint8_t* copy = AllocateRecord(static_cast<size_t>(length));
  if (!copy) return nullptr;
  std::memcpy(copy, record, static_cast<size_t>(length));
  return copy;
}

ORBIS_API int16_t oxequalrecs(const uint8_t* a, const uint8_t* b) {
  if (!a || !b) return 0;
  const int16_t length = RecordLength(Bytes(a));
  // Lengths are compared first so that memcmp stays within both buffers. The comparison is by
  // bytes: the same attributes inserted in another order make the records unequal.
  if (length != RecordLength(Bytes(b)) || length < 2) return 0;
  return std::memcmp(a, b, static_cast<size_t>(length)) == 0 ? 1 : 0;
}

#if defined(ORBIS_OLDER_BUILD)
// The older build frees records and values through one routine.
namespace {
void* ReleaseBlock(void* block) {
  OxFree(block);
  return nullptr;
}
}  // namespace
ORBIS_API uint8_t* oxreleaserec(uint8_t* record) { return static_cast<uint8_t*>(ReleaseBlock(record)); }
ORBIS_API void* oxreleaseatt(void* value) { return ReleaseBlock(value); }
#else
// The null result lets a caller clear its pointer in the same statement. A null record leaves the
// counter untouched.
ORBIS_API uint8_t* oxreleaserec(uint8_t* record) {
  if (record) {
    OxFree(record);
    MonitorRecordAllocated(-1);
  }
  return nullptr;
}

ORBIS_API void* oxreleaseatt(void* value) {
  if (value) {
    OxFree(value);
    MonitorAttribute(-1);
  }
  return nullptr;
}
#endif

ORBIS_API int16_t oxsetID(int16_t db, uint8_t* record, const char* classId, const char* objectId) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!record) return kErrRecordNotInit;
  // A null ID leaves its field as it was, so either ID can be changed alone.
  SetIds(Bytes(record), LayoutOf(*file), file->NumericIds(), classId, objectId);
  return 0;
}

ORBIS_API int16_t oxgetID(int16_t db, const uint8_t* record, char* classId, char* objectId) {
  TFileContext* file = CheckFileHandle(db);
  if (!file || !record) return kErrFileHandle;
  // Fields are copied at full width with their padding and without a terminator; the caller's
  // buffers must hold classIdLength and objectIdLength bytes.
  if (classId) std::memcpy(classId, record + 2, static_cast<size_t>(file->classIdLength));
  if (objectId)
    std::memcpy(objectId, record + 2 + file->classIdLength, static_cast<size_t>(file->objectIdLength));
  return 0;
}

ORBIS_API int16_t oxismember(int16_t db, const uint8_t* record, const char* classId) {
  TFileContext* file = CheckFileHandle(db);
  if (!file || !record || !classId) return 0;
  char padded[kMaxClassIdLength];
  // Padding the given ID the way SetIds does lets a short one match its stored form. The whole
  // field must agree, so a mere prefix is no match. The local array relies on classIdLength not
  // exceeding kMaxClassIdLength.
  PadClassId(padded, classId, file->classIdLength);
  return std::memcmp(record + 2, padded, static_cast<size_t>(file->classIdLength)) == 0 ? 1 : 0;
}

ORBIS_API int16_t oxobjIDtosz(int16_t db, const char* objectId, char* text) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!objectId || !text) return kErrNullAttribute;
  if (file->NumericIds()) {
    int32_t id;
    std::memcpy(&id, objectId, 4);
    // Twelve bytes hold the longest value, -2147483648, with its 11 characters and the terminator.
    std::snprintf(text, 12, "%" PRId32, id);
  } else {
    const char* id = static_cast<const char*>(objectId);
    // Trailing bytes of code 32 or below are padding and are dropped, so an all-blank ID gives an
    // empty text. The caller's text needs objectIdLength + 1 bytes.
    size_t n = static_cast<size_t>(file->objectIdLength);
    while (n > 0 && static_cast<uint8_t>(id[n - 1]) <= 32) --n;
    std::memcpy(text, id, n);
    text[n] = 0;
  }
  return 0;
}

ORBIS_API int16_t oxobjIDfromsz(int16_t db, char* objectId, const char* text) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!objectId || !text) return kErrNullAttribute;
  if (file->NumericIds()) {
    int32_t id = 0;
    // Parsing stops after the digits, so "42abc" gives 42; only a text that does not start with a
    // number fails, and then objectId is left unchanged.
    if (std::sscanf(text, "%" SCNd32, &id) != 1) {
      file->lastError = kErrDatatype;
      return kErrDatatype;
    }
    std::memcpy(objectId, &id, 4);
  } else {
    char* out = static_cast<char*>(objectId);
    const size_t length = static_cast<size_t>(file->objectIdLength);
    std::memset(out, ' ', length);
    // Copies up to the terminator, control characters included, where PadClassId would stop at
    // them. A longer text is cut to the field without an error.
    for (size_t i = 0; i < length && text[i]; ++i) out[i] = text[i];
  }
  return 0;
}

namespace {
// The header of a disk file is read when the file is opened; a closed file
// is opened for reading to answer.
template <typename Fn>
auto FromHeader(int16_t db, TFileContext& file, Fn fn) {
  // The open lasts until fn's result has been taken; the file is closed again as this scope ends.
  CallOpen open(db, file, 0);
  return fn(file.header);
}
}  // namespace

ORBIS_API int32_t oxgetnrecs(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  // A bad handle gives -1 because 0 is a valid count for an empty file.
  if (!file) return -1;
  return FromHeader(db, *file, [](const TFileHeader& h) { return h.recordCount; });
}

ORBIS_API int32_t oxgetuserversID(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return 0;
  return FromHeader(db, *file, [](const TFileHeader& h) { return h.userVersion; });
}

ORBIS_API int16_t oxgetIDtype(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  return file->NumericIds() ? kNumericIdKind : 0;
}

ORBIS_API int16_t oxgetddx(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  return file->dictionary;
}

ORBIS_API int16_t oxfileisopen(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return 0;
  return file->fileOpen ? 1 : 0;
}

ORBIS_API int16_t oxgetfilename(int16_t db, char* name) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (name) {
    // A longer name is cut without an error; the caller's buffer needs kMaxFileNameLength + 1
    // bytes for the longest case.
    const size_t n = file->fileName.size() < kMaxFileNameLength ? file->fileName.size() : kMaxFileNameLength;
    std::memcpy(name, file->fileName.data(), n);
    name[n] = 0;
  }
  return 0;
}

#if defined(ORBIS_OLDER_BUILD)
namespace {
// The user block lies right after the header, in block 0.
constexpr int64_t kUserBlockOffset = 26;

int16_t UserBlockCheck(TFileContext& file, int16_t length) {
  // Keeps the user block inside block 0, so that it cannot run into the next block: a block size
  // of 512 would leave 512 - 26 = 486 bytes.
  if (length < 0 || length > file.BlockSize() - kUserBlockOffset) return kErrTooManyFiles;
  return 0;
}
}  // namespace

ORBIS_API int16_t oxwriteuserblock(int16_t db, void* buffer, int16_t length) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!file->fileOpen || !buffer) return 0;
  if (file->updateMode != 1) return kErrReadOnly;
  if (int16_t r = UserBlockCheck(*file, length)) return r;
  if (file->isVirtual) {
    // The area in memory can be shorter than a block, so its real size is tested as well before
    // the copy.
    if (file->virtualArea.size() < size_t(kUserBlockOffset + length)) return kErrIO;
    std::memcpy(file->virtualArea.data() + kUserBlockOffset, buffer, static_cast<size_t>(length));
    return 0;
  }
  return file->file.WriteAt(kUserBlockOffset, buffer, length) == length ? 0 : kErrIO;
}

ORBIS_API int16_t oxreaduserblock(int16_t db, void* buffer, int16_t length) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  if (!file->fileOpen || !buffer) return 0;
  if (int16_t r = UserBlockCheck(*file, length)) return r;
  if (file->isVirtual) {
    if (file->virtualArea.size() < size_t(kUserBlockOffset + length)) return kErrIO;
    std::memcpy(buffer, file->virtualArea.data() + kUserBlockOffset, static_cast<size_t>(length));
    return 0;
  }
  return file->file.ReadAt(kUserBlockOffset, buffer, length) == length ? 0 : kErrIO;
}
#else
namespace {
// The newer build keeps no user block: one routine under both names.
int16_t NoUserBlock(int16_t, void*, int16_t) { return -1; }
}  // namespace
ORBIS_API int16_t oxwriteuserblock(int16_t db, void* buffer, int16_t length) {
  return NoUserBlock(db, buffer, length);
}
ORBIS_API int16_t oxreaduserblock(int16_t db, void* buffer, int16_t length) {
  return NoUserBlock(db, buffer, length);
}
#endif

ORBIS_API int16_t oxinsertatt(int16_t db, uint8_t** record, int16_t attribute, const void* values,
                              int16_t count) {
  TFileContext* file = FileContextOf(db);
  if (!file) return kErrFileHandle;
  if (!record || !*record) return kErrRecordNotInit;
  ItemWalk walk;
  // InsertItem works on a local pointer that is written back whatever the result: a grow may have
  // moved the buffer, and after a failure it still holds the old address.
  uint8_t* bytes = Bytes(*record);
  const int16_t result =
      InsertItem(&bytes, LayoutOf(*file), attribute, values, count, ItemSizesOf(*file), RecordRealloc(), &walk);
  *record = bytes;
  WarnOverflow(walk);
  // The caller receives InsertItem's own code here, while lastError takes kErrRecSize; for other
  // failures the two are the same.
  if (result == kInsertTooLong) {
    ShowWarning(103, "Maximum record len!");
    file->lastError = kErrRecSize;
  } else if (result < 0) {
    file->lastError = result;
  }
  return result;
}

ORBIS_API int16_t oxremoveatt(int16_t db, uint8_t** record, int16_t attribute) {
  TFileContext* file = FileContextOf(db);
  if (!file) return kErrFileHandle;
  if (!record || !*record) return kErrRecordNotInit;
  ItemWalk walk;
  const int16_t result = RemoveItem(Bytes(*record), LayoutOf(*file), attribute, ItemSizesOf(*file), &walk);
  WarnOverflow(walk);
  // Removed (1) and absent (0) both become 0, so removing an attribute that is not there counts as
  // success.
  return result < 0 ? -1 : 0;
}

ORBIS_API void* oxcopyatt(int16_t db, const uint8_t* record, int16_t attribute, int16_t* count, void* buffer,
                          int16_t bufferSize) {
  TFileContext* file = FileContextOf(db);
  // Attribute 0 is refused because FindItem would take it as a wildcard and return the first item.
  if (!file || !record || attribute == 0) return Absent(buffer, bufferSize);
  ItemRef item;
  const ItemWalk walk = FindItem(Bytes(record), LayoutOf(*file), attribute, ItemSizesOf(*file), &item);
  WarnOverflow(walk);
  if (walk != ItemWalk::Found) return Absent(buffer, bufferSize);
  return CopyValue(Bytes(record), item, count, buffer, bufferSize);
}

namespace {
void* CopyAttributeFrom(int16_t db, const uint8_t* record, int32_t from, int16_t* attribute, int16_t* count,
                        void* buffer, int16_t bufferSize) {
  TFileContext* file = FileContextOf(db);
  if (!file || !record) return Absent(buffer, bufferSize);
  ItemRef item;
  // Attribute 0 makes FindItem accept whatever item starts at from, with 0 standing for the first
  // item.
  const ItemWalk walk = FindItem(Bytes(record), LayoutOf(*file), 0, ItemSizesOf(*file), &item, from);
  WarnOverflow(walk);
  if (walk != ItemWalk::Found) {
    // Placing the position at the record's end makes later oxcopynextatt calls stop there instead
    // of repeating the failed walk.
    file->attributePlace = RecordLength(Bytes(record));
    return Absent(buffer, bufferSize);
  }
  // An item at offset 14 with 6 bytes sets the place to 20, where the next one starts. It is
  // stored before the value is copied, so the walk advances even if the allocation fails.
  file->attributePlace = item.offset + item.length;
  if (attribute) *attribute = item.number;
  return CopyValue(Bytes(record), item, count, buffer, bufferSize);
}
}  // namespace

ORBIS_API void* oxcopyfirstatt(int16_t db, const uint8_t* record, int16_t* attribute, int16_t* count,
                               void* buffer, int16_t bufferSize) {
  return CopyAttributeFrom(db, record, 0, attribute, count, buffer, bufferSize);
}

ORBIS_API void* oxcopynextatt(int16_t db, const uint8_t* record, int16_t* attribute, int16_t* count,
                              void* buffer, int16_t bufferSize) {
  TFileContext* file = FileContextOf(db);
  if (!file || !record) return Absent(buffer, bufferSize);
  // Without a place of a first copy, or at the end, there is no next item.
  const int32_t place = file->attributePlace;
  // The place is a plain byte offset and not tied to a record: it holds only while the caller
  // passes the same record and does not shift its items between calls. After the last item it
  // equals the length, which ends the walk.
  if (place <= 0 || place >= RecordLength(Bytes(record))) return Absent(buffer, bufferSize);
  return CopyAttributeFrom(db, record, place, attribute, count, buffer, bufferSize);
}


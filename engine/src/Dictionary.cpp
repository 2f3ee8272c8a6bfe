// Dictionary handles, the dictionary file format and the dictionary API.
#include "Dictionary.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Datatype.h"
#include "Errors.h"
#include "FileContext.h"
#include "DebugLog.h"
#include "Handles.h"
#include "Monitor.h"
#include "Orbis.h"
#include "Password.h"
#include "RecordLayout.h"
#include "Utility.h"
#include "platform/ShareModeFile.h"

namespace orbis {

namespace {

// Keeps open dictionaries in a fixed table whose index is the handle callers hold, and turns them
// into file bytes and back. ReadDictionaryFile loads the bytes, takes a slot, parses into it and
// registers the structured types; a failure after the slot is taken gives it back. Mode 0 leaves
// the attribute, class and method lists empty, so the symbol look-ups need a dictionary opened in
// another mode. oxopendatabase joins this path to a file context that owns the dictionary.
std::unique_ptr<TDictionary> g_dictionaries[kDictionarySlots];

// Bounded little-endian reader over the file bytes.
class Reader {
 public:
  // Keeps a reference, so the byte vector must outlive the reader.
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Read(void* out, size_t n) {
    // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could. A
    // refused read moves nothing.
    if (n > bytes_.size() - pos_) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool Skip(size_t n) {
    if (n > bytes_.size() - pos_) return false;
    pos_ += n;
    return true;
  }
  // A negative count is refused here, because callers cast it to size_t for a resize.
  bool Count(int16_t* n) { return Read(n, 2) && *n >= 0; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

class Writer {
 public:
  void Put(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  template <typename T>
  void Int(T v) {
    // The type of the argument sets the width in the file: changing a member's type in TDictionary
    // or its entries changes the format. The bytes go out in memory order, which must be
    // little-endian.
    Put(&v, sizeof v);
  }
  std::vector<uint8_t> bytes;
};

template <size_t N>
void Terminate(char (&text)[N]) {
  // File fields need not end in a zero; the last byte is given up for one so that string functions
  // stop inside the field.
  text[N - 1] = 0;
}

// Copies a fixed field into a caller's buffer of at least N bytes: at most
// N - 1 characters, always terminated.
template <size_t N>
char* CopyOut(char* out, const char (&field)[N]) {
  // A 22-byte symbol gives at most 21 characters and the terminator, so the caller needs no more
  // than the field's own size.
  size_t n = 0;
  while (n < N - 1 && field[n]) ++n;
  std::memcpy(out, field, n);
  out[n] = 0;
  return out;
}

// Reads a whole dictionary file: the newer build with the retrying open
// (5 tries, denying other writers), the older build once and without share
// restriction. 0, or -1 when it cannot be opened or read.
int16_t ReadDictionaryBytes(const std::string& path, std::vector<uint8_t>* bytes) {
#if defined(ORBIS_OLDER_BUILD)
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
  // before the close.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? -1 : 0;
#else
  platform::ShareModeFile file;
  platform::RetryResult r = platform::OpenWithRetries(file, path, platform::OpenMode::Read, 5);
  if (r != platform::RetryResult::Opened) {
    // The cause is shown here, and ReadDictionaryFile adds its general warning for the same -1.
    ReportError(r == platform::RetryResult::NotFound ? kErrFileNotFound : kErrLockedRetry, path.c_str());
    return -1;
  }
  const int64_t size = file.Size();
  // Files above 64 MiB (1 << 26 bytes) are refused before memory is taken for them.
  if (size < 0 || size > (int64_t(1) << 26)) return -1;
  bytes->resize(static_cast<size_t>(size));
  return file.ReadAt(0, bytes->data(), size) == size ? 0 : -1;
#endif
}

// Deletes the file and creates it anew with the given bytes: the newer build
// creates with exclusive sharing, the older without share restriction.
int16_t WriteDictionaryBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (platform::FileExists(path)) platform::DeleteFile(path);
#if defined(ORBIS_OLDER_BUILD)
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return -1;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that it runs even after a short write. Its result counts because
  // buffered bytes may reach the disk only then.
  return (std::fclose(f) == 0 && ok) ? 0 : -1;
#else
  platform::ShareModeFile file;
  if (!file.Create(path)) return -1;
  const int64_t n = static_cast<int64_t>(bytes.size());
  return file.WriteAt(0, bytes.data(), n) == n ? 0 : -1;
#endif
}

// The header fields that size buffers: the class ID (0..4 bytes, the class
// and method look-ups pad it in a 4-byte field), the object ID (0..50
// bytes, with the class ID at most 50: the key buffers) and the block size
// of the data files (above 0).
bool HeaderSizesFit(const TDictionary& d) {
  // Each length is tested on its own as well as in the sum, so a negative one cannot offset one
  // that is too large: 4 + 46 passes, 4 + 47 does not.
  return d.classLength >= 0 && d.classLength <= kMaxClassIdLength && d.objectLength >= 0 &&
         d.classLength + d.objectLength <= kMaxKeyLength && d.blockSize > 0;
}

}  // namespace

TDictionary* DictionaryAt(int16_t handle) {
  // The quiet look-up: null for a handle out of range or a free slot. The table keeps ownership,
  // so the pointer is good until the handle is released.
  if (handle < 0 || handle >= kDictionarySlots) return nullptr;
  return g_dictionaries[handle].get();
}

TDictionary* CheckedDictionary(int16_t handle) {
  TDictionary* d = DictionaryAt(handle);
  // Exported calls come through here so that a bad handle is shown to the user; the quiet variant
  // serves look-ups where a missing dictionary is an ordinary case.
  if (!d) ReportError(-27, nullptr);
  return d;
}

int CountDictionaries() {
  int n = 0;
  for (auto& d : g_dictionaries) n += d ? 1 : 0;
  return n;
}

std::vector<std::string> DictionaryNames() {
  std::vector<std::string> names;
  for (auto& d : g_dictionaries)
    if (d) names.emplace_back(d->name, strnlen(d->name, sizeof d->name));
  return names;
}

bool RegisteredDatatypeSize(int16_t dictionary, int16_t type, int16_t* size) {
  const TDictionary* d = DictionaryAt(dictionary);
  // Without a dictionary or a match *size is left untouched, and the caller goes by the result.
  if (!d) return false;
  for (const TDatatypePair& p : d->datatypes)
    if (p.type == type) {
      *size = p.size;
      return true;
    }
  return false;
}

int16_t RegisterDatatype(TDictionary& dictionary, int16_t type, int16_t size) {
  // A type is held once: registering it again replaces the size, so the linear look-ups find no
  // stale pair.
  for (TDatatypePair& p : dictionary.datatypes)
    if (p.type == type) {
      p.size = size;
      return 0;
    }
  try {
    dictionary.datatypes.push_back({type, size});
  } catch (const std::bad_alloc&) {
    dictionary.datatypes.clear();
    return -1;
  }
  return 0;
}

int16_t StructuredSize(const TDictionary& dictionary, size_t index) {
  const TAttEntry& head = dictionary.attributes[index];
  // A head entry with the flag set carries its own size, and its members are not added up.
  if (head.sizeFlag == 1) return head.size;
  int32_t sum = 0;
  for (size_t i = index + 1; i < dictionary.attributes.size(); ++i) {
    const TAttEntry& member = dictionary.attributes[i];
    // Members follow their head directly and have numbers 0 to 998; the first entry outside that
    // range, usually the next attribute, ends the structure. Members 212, 201 with size 20, and
    // 217 give 4 + 20 + 12 = 36.
    if (member.number < 0 || member.number > 998) break;
    if (member.number == kTypeFixedText) {
      sum += member.size;
    } else {
      // A member that is neither built in nor registered adds 0.
      int16_t size = BuiltinDatatypeSize(member.number);
      if (size == 0)
        for (const TDatatypePair& p : dictionary.datatypes)
          if (p.type == member.number) size = p.size;
      sum += size;
    }
  }
  // The sum is kept in 32 bits and capped at 32767, as a plain cast could turn a large structure
  // into a negative size.
  return static_cast<int16_t>(sum > 32767 ? 32767 : sum);
}

int16_t RegisterStructuredTypes(TDictionary& dictionary) {
  for (size_t i = 0; i < dictionary.attributes.size(); ++i) {
    const int16_t number = dictionary.attributes[i].number;
    if (!IsStructuredAttribute(number)) continue;
    // Stored under the positive number, because DatatypeSize looks types up by their absolute
    // value.
    if (RegisterDatatype(dictionary, static_cast<int16_t>(number < 0 ? -number : number),
                         StructuredSize(dictionary, i)) != 0)
      return -1;
  }
  return 0;
}

int16_t ParseDictionary(const std::vector<uint8_t>& bytes, bool editing, TDictionary* out) {
  Reader r(bytes);
  int32_t version = 0;
  if (!r.Read(&version, 4)) return -1;
  if (version != 11 && version != 12) return -105;
  TDictionary& d = *out;
  // With the version these fields take 32 bytes. Another 32 follow in either version, so the
  // attribute count stands at offset 64. SerializeDictionary must keep the same order.
  if (!r.Read(d.name, 14) || !r.Read(&d.idKind, 2) || !r.Read(&d.classLength, 2) ||
      !r.Read(&d.objectLength, 2) || !r.Read(d.reserved, 2) || !r.Read(&d.blockSize, 2) ||
      !r.Read(&d.userVersion, 4))
    return -1;
  Terminate(d.name);
  // Checked before anything uses the lengths, since they size fixed buffers in later calls.
  if (!HeaderSizesFit(d)) return -1;
  if (version == 11) {
    if (!r.Skip(32)) return -1;
    // Version 11 stores no key kind: it follows from the ID kind, -4 giving 2 and any other value
    // 1. Such a file has no password either.
    d.keyKind = d.idKind == -4 ? 2 : 1;
    std::memset(d.password, 0, sizeof d.password);
  } else {
    if (!r.Read(&d.keyKind, 2) || !r.Read(d.password, 10) || !r.Skip(20)) return -1;
  }
  // The password matters only when opening for editing, and a first byte of 0 means none is set.
  // It is compared with the one left by ddx_initpassword.
  if (editing && d.password[0] != 0 &&
      std::memcmp(d.password, PendingPassword(), kPasswordLength) != 0)
    return -2;

  int16_t n = 0;
  if (!r.Count(&n)) return -1;
  d.attributes.resize(static_cast<size_t>(n));
  for (TAttEntry& a : d.attributes) {
    if (!r.Read(&a.number, 2) || !r.Read(a.symbol, 22) || !r.Read(&a.size, 1) || !r.Read(&a.sizeFlag, 1))
      return -1;
    Terminate(a.symbol);
    // These two bytes count only from version 12 on. Cleared, they make StructuredSize add up the
    // members of an older file.
    if (version == 11) a.size = a.sizeFlag = 0;
  }
  // Classes and methods stand last in the file, so an open in mode 0 can stop here without reading
  // them.
  if (editing) {
    if (!r.Count(&n)) return -1;
    d.classes.resize(static_cast<size_t>(n));
    for (TClassEntry& c : d.classes) {
      if (!r.Read(c.id, 4) || !r.Read(c.symbol, 22)) return -1;
      Terminate(c.symbol);
    }
    if (!r.Count(&n)) return -1;
    d.methods.resize(static_cast<size_t>(n));
    for (TMethodEntry& m : d.methods) {
      if (!r.Read(m.name, 10) || !r.Read(m.text1, 14) || !r.Read(m.text2, 14) || !r.Read(m.classId, 4))
        return -1;
      Terminate(m.name);
      Terminate(m.text1);
      Terminate(m.text2);
    }
  }
  return 0;
}

std::vector<uint8_t> SerializeDictionary(const TDictionary& d) {
  Writer w;
  // The version written is 12 whatever was read, so saving a version 11 dictionary converts it.
  w.Int<int32_t>(12);
  char name[14] = {};
  // Copying 13 of the 14 bytes into a zeroed buffer leaves the last one as terminator.
  std::memcpy(name, d.name, 13);
  w.Put(name, 14);
  w.Int(d.idKind);
  w.Int(d.classLength);
  w.Int(d.objectLength);
  w.Put(d.reserved, 2);
  w.Int(d.blockSize);
  w.Int(d.userVersion);
  w.Int(d.keyKind);
  w.Put(d.password, 10);
  // Fills the part ParseDictionary skips, bringing the fixed part to 64 bytes.
  w.Zeros(20);
  w.Int(static_cast<int16_t>(d.attributes.size()));
  for (const TAttEntry& a : d.attributes) {
    w.Int(a.number);
    w.Put(a.symbol, 22);
    w.Int(a.size);
    w.Int(a.sizeFlag);
  }
  w.Int(static_cast<int16_t>(d.classes.size()));
  for (const TClassEntry& c : d.classes) {
    w.Put(c.id, 4);
    w.Put(c.symbol, 22);
  }
  w.Int(static_cast<int16_t>(d.methods.size()));
  for (const TMethodEntry& m : d.methods) {
    w.Put(m.name, 10);
    w.Put(m.text1, 14);
    w.Put(m.text2, 14);
    w.Put(m.classId, 4);
  }
  return w.bytes;
}

int16_t NewDictionaryHandle() {
  for (int16_t i = 0; i < kDictionarySlots; ++i) {
    // The lowest free slot is taken, so the number of a released handle can soon stand for another
    // dictionary.
    if (g_dictionaries[i]) continue;
    try {
      g_dictionaries[i] = std::make_unique<TDictionary>();
    } catch (const std::bad_alloc&) {
      ReportError(-2, nullptr);
      return -2;
    }
    MonitorRecount();
    return i;
  }
  ReportError(-8, nullptr);
  return -8;
}

void ReleaseDictionaryHandle(int16_t handle) {
  if (!DictionaryAt(handle)) return;
  // Destroys the dictionary, so pointers got from DictionaryAt or ddx_getdbptr must not be used
  // afterwards.
  g_dictionaries[handle].reset();
  MonitorRecount();
}

int16_t ReadDictionaryFile(const std::string& path, int16_t mode, bool logLine) {
  // oxopendatabase passes false because it has written a line of its own.
  if (logLine) DebugLogLine("ddx_opendatabase:" + path);
  const bool editing = mode != 0;
  if (!platform::FileExists(path)) {
    ReportError(-7, path.c_str());
    return -7;
  }
  std::vector<uint8_t> bytes;
  if (ReadDictionaryBytes(path, &bytes) != 0) {
    ShowWarning(104, "IO-error !?!");
    return -1;
  }
  int32_t version = 0;
  if (bytes.size() >= 4) std::memcpy(&version, bytes.data(), 4);
  // Tested before a handle is taken, so another version ends in a warning and -1, not in
  // ParseDictionary's -105. A file under 4 bytes passes this test and fails in the parser with -1.
  if (bytes.size() >= 4 && version != 11 && version != 12) {
    ShowWarning(105, "Dictionary version not compatible!");
    return -1;
  }
  int16_t handle = NewDictionaryHandle();
  if (handle < 0) return -27;
  TDictionary* d = DictionaryAt(handle);
  int16_t result = ParseDictionary(bytes, editing, d);
  // Cleared after the parse whatever its result, so a password given by ddx_initpassword does not
  // carry over to a later dictionary.
  ClearPendingPassword();
  if (result == 0 && RegisterStructuredTypes(*d) != 0) result = -1;
  if (result != 0) {
    // The handle was taken before parsing; without this each refused file would use up a slot.
    ReleaseDictionaryHandle(handle);
    return result;
  }
  // Must follow RegisterStructuredTypes, which computes the sizes from these entries. Afterwards
  // the registered sizes are enough for data access.
  if (!editing) d->attributes.clear();
  d->editing = editing ? 1 : 0;
  return handle;
}

bool ResolveDictionaryPath(const char* dictionary, const char* dataFile, std::string* resolved,
                           std::string* shown) {
  const bool hasDictionary = dictionary && dictionary[0];
  // A virtual data file has no folder or extension to derive a name from, so the dictionary must
  // be named and exist as given.
  if (!dataFile) {
    *resolved = *shown = hasDictionary ? dictionary : "";
    return hasDictionary && platform::FileExists(*resolved);
  }
  const std::string data = dataFile;
  const std::string folder = FolderOf(data);
  if (hasDictionary) {
    *shown = dictionary;
    // The path as given goes first, then the same name in the data file's folder. The shown name
    // stays the caller's own.
    if (platform::FileExists(dictionary)) {
      *resolved = dictionary;
      return true;
    }
    *resolved = JoinFolder(folder, dictionary);
    return platform::FileExists(*resolved);
  }
  std::string ext;
  // Without a dictionary name the data file's extension supplies one; none, or one over 20
  // characters, ends the search with empty names.
  if (!ExtensionOf(data, &ext) || ext.empty() || ext.size() > 20) {
    *shown = *resolved = "";
    return false;
  }
  *resolved = JoinFolder(folder, ext + ".DDX");
  *shown = *resolved;
  // With extension "ABC" and base name "PARTS01" this first tries "ABC.DDX" in the data file's
  // folder, then "PARTSABC.DDX" from the first five characters. On failure the last name tried is
  // the one shown.
  if (platform::FileExists(*resolved)) return true;
  *resolved = JoinFolder(folder, BaseNameOf(data).substr(0, 5) + ext + ".DDX");
  *shown = *resolved;
  return platform::FileExists(*resolved);
}

}  // namespace orbis

using namespace orbis;

ORBIS_API int16_t ddx_createdatabase(const char* name, int16_t blockSize, int16_t idKind,
                                     int16_t keyKind, int16_t classLength, int16_t objectLength,
                                     int32_t userVersion) {
  int16_t handle = NewDictionaryHandle();
  if (handle < 0) return -1;
  TDictionary* d = DictionaryAt(handle);
  if (name) std::strncpy(d->name, name, 14);
  // strncpy adds no terminator to a name of 14 or more characters, so the last byte is set here;
  // 13 characters remain.
  d->name[13] = 0;
  d->blockSize = blockSize;
  d->idKind = idKind;
  d->keyKind = keyKind;
  d->classLength = classLength;
  d->objectLength = objectLength;
  d->userVersion = userVersion;
  // Marks the dictionary as not editable, so ddx_savedatabase refuses it.
  d->editing = 0;
  DebugLogLine(std::string("ddx_createdatabase:") + d->name);
  return handle;
}

ORBIS_API int16_t ddx_opendatabase(const char* path, int16_t mode) {
  return ReadDictionaryFile(path ? path : "", mode, true);
}

ORBIS_API int16_t ddx_releasedatabase(int16_t dictionary) {
  TDictionary* d = DictionaryAt(dictionary);
  // An unknown or already released handle counts as done, so releasing twice does no harm and
  // shows no error.
  if (!d) return 0;
  // The name is logged first, as the release destroys the dictionary that holds it.
  DebugLogLine(std::string("ddx_releasedatabase:") + d->name);
  ReleaseDictionaryHandle(dictionary);
  return 0;
}

ORBIS_API int16_t ddx_savedatabase(int16_t dictionary, const char* path) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d) return -1;
  // A dictionary opened in mode 0 has its lists dropped; saving it would write a file without
  // attributes, classes and methods.
  if (d->editing == 0) {
    ShowWarning(106, "Cannot save DDX in binary mode!!");
    return -1;
  }
  if (!path || WriteDictionaryBytes(path, SerializeDictionary(*d)) != 0) {
    ShowWarning(104, "IO-error !?!");
    return -1;
  }
  return 0;
}

ORBIS_API int16_t ddx_registerdatatype(int16_t dictionary, int16_t type, int16_t size) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d) return -21;
  return RegisterDatatype(*d, type, size);
}

ORBIS_API int16_t ddx_initpassword(const char* password) {
  // Only remembered here; the next dictionary parsed for editing is checked against it.
  SetPendingPassword(password);
  return 0;
}

#if !defined(ORBIS_OLDER_BUILD)
ORBIS_API int16_t ddx_setpassword(int16_t dictionary, const char* password) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d) return -1;
  MakeStoredPassword(password, d->password);
  return 0;
}
#endif

ORBIS_API int16_t ddx_getIDinfo(int16_t dictionary, int16_t* idKind, int16_t* keyKind,
                                int16_t* classLength, int16_t* objectLength) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d) return -1;
  if (idKind) *idKind = d->idKind;
  if (keyKind) *keyKind = d->keyKind;
  if (classLength) *classLength = d->classLength;
  if (objectLength) *objectLength = d->objectLength;
  return 0;
}

ORBIS_API int16_t ddx_attsymboltoID(int16_t dictionary, const char* symbol) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !symbol) return 0;
  // Numbers up to 999 are structure members or plain datatypes and are passed over. Since no
  // attribute has number 0, that value means not found.
  for (const TAttEntry& a : d->attributes)
    if (a.number > 999 && EqualNoCase(a.symbol, symbol)) return a.number;
  return 0;
}

ORBIS_API char* ddx_attIDtosymbol(int16_t dictionary, int16_t attribute, char* symbol) {
  if (!symbol) return symbol;
  TDictionary* d = CheckedDictionary(dictionary);
  // Stored numbers are compared with the positive form, so -1105 and 1105 find the same entry.
  const int16_t wanted = static_cast<int16_t>(attribute < 0 ? -attribute : attribute);
  if (d)
    for (const TAttEntry& a : d->attributes)
      if (a.number == wanted) return CopyOut(symbol, a.symbol);
  std::strcpy(symbol, "?");
  return symbol;
}

ORBIS_API char* ddx_classIDtosymbol(int16_t dictionary, const char* classId, char* symbol) {
  if (!symbol) return symbol;
  TDictionary* d = CheckedDictionary(dictionary);
  if (d && classId) {
    char padded[4];
    // Brings the caller's ID into the 4-byte form of the stored ones, so the comparison reads no
    // further than the local buffer.
    PadClassId(padded, classId, d->classLength);
    for (const TClassEntry& c : d->classes)
      if (std::memcmp(c.id, padded, static_cast<size_t>(d->classLength)) == 0) return CopyOut(symbol, c.symbol);
  }
  std::strcpy(symbol, "?");
  return symbol;
}

ORBIS_API char* ddx_classsymboltoID(int16_t dictionary, const char* symbol, char* classId) {
  // Emptied before any check, so the caller finds an empty ID whenever null is returned.
  if (classId) classId[0] = 0;
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !symbol || !classId) return nullptr;
  for (const TClassEntry& c : d->classes)
    if (EqualNoCase(c.symbol, symbol)) {
      // Stored IDs have no terminator; the buffer needs the class length plus one byte for it.
      std::memcpy(classId, c.id, static_cast<size_t>(d->classLength));
      classId[d->classLength] = 0;
      return classId;
    }
  return nullptr;
}

ORBIS_API int16_t ddx_getmethodlist(int16_t dictionary, const char* classId, char* text, int16_t size) {
  if (text && size > 0) text[0] = 0;
  TDictionary* d = CheckedDictionary(dictionary);
  // An output of no bytes takes no name (and no terminator).
  if (!d || !text || !classId || size <= 0) return 0;
  const size_t c = static_cast<size_t>(d->classLength);
  int16_t listed = 0;
  std::string out;
  for (const TMethodEntry& m : d->methods) {
    // Every name counts as 11 characters against the output size.
    if (size < 11 * (listed + 1)) break;
    // A "*" on either side matches: asked for, it lists the methods of every class; stored, it
    // offers the method to every class.
    const bool any = classId[0] == '*' || m.classId[0] == '*';
    char padded[4];
    PadClassId(padded, classId, d->classLength);
    if (!any && std::memcmp(m.classId, padded, c) != 0) continue;
    char name[11];
    CopyOut(name, m.name);
    out += name;
    out += "|";
    ++listed;
  }
  // Nothing is cut here: a name takes at most 9 characters and its bar, less than the 11 reserved.
  // A size of 30 takes two names, since a third would need 33.
  std::strncpy(text, out.c_str(), static_cast<size_t>(size) - 1);
  text[size - 1] = 0;
  return listed;
}

ORBIS_API int16_t ddx_getmethodinfo(int16_t dictionary, const char* name, char* text1, char* text2) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !name) return -1;
  for (const TMethodEntry& m : d->methods) {
    char n[11];
    CopyOut(n, m.name);
    if (!EqualNoCase(n, name)) continue;
    // Either text may be left out with null; one that is given needs 14 bytes.
    if (text1) CopyOut(text1, m.text1);
    if (text2) CopyOut(text2, m.text2);
    return 0;
  }
  return -1;
}

ORBIS_API int16_t ddx_makemask(int16_t dictionary, char* text) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !text) return -1;
  char name[14];
  CopyOut(name, d->name);
  // A name has at most 13 characters, so two names, two bars and the terminator take 29 of the 30
  // bytes. "PARTS" gives "PARTS|PARTS|".
  std::snprintf(text, 30, "%s|%s|", name, name);
  return 0;
}

ORBIS_API int16_t ddx_fillattlist(int16_t dictionary, OxListTarget* list, int16_t combo) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !list) return 0;
  if (list->clear) list->clear(list->context, combo);
  int16_t added = 0;
  for (const TAttEntry& a : d->attributes) {
    // Structure members and plain datatypes are not offered to the user and are not counted.
    if (a.number < 1000) continue;
    char symbol[22];
    // The symbol lies in a buffer that ends with this pass of the loop, so the callback must copy
    // the text if it keeps it.
    if (list->add) list->add(list->context, combo, CopyOut(symbol, a.symbol));
    ++added;
  }
  return added;
}

ORBIS_API int16_t ddx_fillclasslist(int16_t dictionary, OxListTarget* list, int16_t combo) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d || !list) return 0;
  if (list->clear) list->clear(list->context, combo);
  for (const TClassEntry& c : d->classes) {
    char symbol[22];
    if (list->add) list->add(list->context, combo, CopyOut(symbol, c.symbol));
  }
  // Counts the classes in the dictionary, even when the target has no add function.
  return static_cast<int16_t>(d->classes.size());
}

// Hands out the table's own object: the caller must not free it, and it ends with the handle.
ORBIS_API void* ddx_getdbptr(int16_t dictionary) { return CheckedDictionary(dictionary); }

// Opening a database: a file context with the dictionary's key layout.

namespace {

// Drops the result of ddx_releasedatabase to fit the function type the file contexts expect.
void ReleaseOwnedDictionary(int16_t dictionary) { ddx_releasedatabase(dictionary); }

// Releasing a file that owns its dictionary releases the dictionary too.
const bool g_releaseInstalled = (SetDictionaryRelease(&ReleaseOwnedDictionary), true);

}  // namespace

ORBIS_API int16_t ddx_initfile(int16_t dictionary, const char* path, int16_t buffers, int16_t) {
  TDictionary* d = CheckedDictionary(dictionary);
  if (!d) return kErrDatabaseHandle;
  SetDictionaryRelease(&ReleaseOwnedDictionary);
  // The final false leaves the dictionary with the caller, who releases it after the file.
  return CreateFileContext(dictionary, path, d->blockSize, d->idKind, d->keyKind, d->classLength,
                           d->objectLength, buffers, d->userVersion, false);
}

ORBIS_API int16_t oxopendatabase(const char* dictionaryPath, const char* dataPath, int16_t create) {
  std::string resolved, shown;
  if (!ResolveDictionaryPath(dictionaryPath, dataPath, &resolved, &shown)) {
    ReportError(kErrFileNotFound, shown.c_str());
    return kErrFileNotFound;
  }
  // The line names the dictionary as the caller gave it.
  const std::string given = dictionaryPath ? dictionaryPath : "";
  DebugLogLine("oxopendatabase:" + given + (dataPath ? std::string("::") + dataPath : "(Virtual datafile)"));
  const int16_t dictionary = ReadDictionaryFile(resolved, 0, false);
  if (dictionary < 0) return dictionary;
  TDictionary* d = DictionaryAt(dictionary);
  SetDictionaryRelease(&ReleaseOwnedDictionary);
  // The final true hands the dictionary to the new context, so from here on releasing the context
  // is enough.
  const int16_t db = CreateFileContext(dictionary, dataPath, d->blockSize, d->idKind, d->keyKind,
                                       d->classLength, d->objectLength, 2, d->userVersion, true);
  if (db < 0) {
    // No context took the dictionary over, so it has to be released directly.
    ddx_releasedatabase(dictionary);
    return db;
  }
  // An existing data file is left closed; its header is checked only when it is opened.
  if (dataPath && platform::FileExists(dataPath)) return db;
  if (dataPath && !create) {
    // Releases the owned dictionary as well, so a refused open leaves neither handle in use.
    ReleaseFileContext(db);
    ReportError(kErrFileNotFound, dataPath);
    return kErrFileNotFound;
  }
  // Reached for a missing file with create set and for every virtual one, which needs its blocks
  // in memory before use, whatever create says.
  const int16_t created = oxcreatefile(db);
  if (created < 0) {
    ReleaseFileContext(db);
    return created;
  }
  return db;
}

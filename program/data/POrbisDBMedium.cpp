/*
 * Counts, reads and writes the media records of class "MED", converting between the engine's
 * records and TMediumItem. Each operation opens and closes the database itself, so no handle
 * outlives a call; only the two folder overrides last between calls. Reading works on the data
 * file in quick read, while WriteMedium changes a copy that takes effect only when its commit
 * succeeds. ReadItem and InsertAttributes go through the same table of float attributes, which
 * keeps both directions in step.
 */
#include "POrbisDBMedium.h"

#include <array>

#include "Orbis.h"
#include "PDBCopyUpdate.h"
#include "POrbisRec.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/System.h"

using namespace orbisrec;

namespace {

constexpr const char* MediumClass = "MED";
constexpr size_t ObjectIdLength = 30;
constexpr size_t NameLength = 31;

// The static inside the function is built on first use, so the order in which source files
// initialise does not matter. Empty means that no override is set.
std::string& DictionaryFolderOverride() {
  static std::string folder;
  return folder;
}

std::string& DataFolderOverride() {
  static std::string folder;
  return folder;
}

platform::CodePage NameCodePage() { return CodePageOfLanguage(CurrentLanguage()); }

// The engine's padded form of an object ID text.
std::array<char, ObjectIdLength + 21> PaddedId(int16_t db, const std::string& id) {
  // Returned by value: a pointer from data() on the result is good only until the end of the full
  // expression that makes the call.
  std::array<char, ObjectIdLength + 21> key{};
  oxobjIDfromsz(db, key.data(), id.c_str());
  return key;
}

// The attributes of the table, in the record's order.
struct TFloatAttribute {
  int16_t Number;
  double TMuuAineRec::*Field;
};
constexpr TFloatAttribute FloatAttributes[] = {
    {1326, &TMuuAineRec::M_T},       {1327, &TMuuAineRec::M_p},
    {1328, &TMuuAineRec::M_Rho},     {1329, &TMuuAineRec::M_cp},
    {1330, &TMuuAineRec::M_Lambda},  {1331, &TMuuAineRec::M_Nyy},
    {1332, &TMuuAineRec::M_T_JP},    {1333, &TMuuAineRec::M_Entalpia},
    {1334, &TMuuAineRec::M_T_c},     {1335, &TMuuAineRec::M_p_c},
};

// The item is reset first, so an attribute the record lacks keeps its default instead of a value
// left from earlier use.
void ReadItem(int16_t db, const uint8_t* rec, TMediumItem& item) {
  item = TMediumItem{};
  char objectId[ObjectIdLength + 21] = {};
  char idText[ObjectIdLength + 21] = {};
  oxgetID(db, rec, nullptr, objectId);
  oxobjIDtosz(db, objectId, idText);
  item.ObjectId = Cut(idText, ObjectIdLength);
  TMuuAineRec& m = item.Rec.MuuAine;
  m.M_Nimi = platform::ToUtf8(Text(db, rec, 1622, NameLength), NameCodePage());
  if (Has(db, rec, 1126)) m.M_OloMuoto = static_cast<uint8_t>(I16(db, rec, 1126));
  for (const TFloatAttribute& a : FloatAttributes)
    if (Has(db, rec, a.Number)) m.*a.Field = F32(db, rec, a.Number);
  if (Has(db, rec, 1127)) item.PressureUnit = I16(db, rec, 1127);
}

// The record pointer is passed by reference because oxinsertatt receives its address and may
// change it; the caller has to save and release the pointer as it stands afterwards. After the
// first failure no further attribute is inserted.
bool InsertAttributes(int16_t db, uint8_t*& rec, const TMediumItem& item) {
  const TMuuAineRec& m = item.Rec.MuuAine;
  std::array<char, NameLength> name{};
  // Cut after the conversion, so the limit of 31 counts stored bytes and not UTF-8 ones. The
  // zeroed array pads shorter names; a name of 31 bytes has no terminating zero.
  const std::string bytes = Cut(platform::FromUtf8(m.M_Nimi, NameCodePage()), NameLength);
  std::copy(bytes.begin(), bytes.end(), name.begin());
  bool ok = oxinsertatt(db, &rec, 1622, name.data(), 1) >= 0;
  const int16_t phase = m.M_OloMuoto;
  ok = ok && oxinsertatt(db, &rec, 1126, &phase, 1) >= 0;
  for (const TFloatAttribute& a : FloatAttributes) {
    // The engine gets an untyped address, so the local must have the attribute's own width: a
    // 32-bit float here, an int16 for 1126 and 1127. The double loses precision beyond about 7
    // digits.
    const float value = static_cast<float>(m.*a.Field);
    ok = ok && oxinsertatt(db, &rec, a.Number, &value, 1) >= 0;
  }
  const int16_t unit = static_cast<int16_t>(item.PressureUnit);
  ok = ok && oxinsertatt(db, &rec, 1127, &unit, 1) >= 0;
  return ok;
}

// The first number 1, 2, ... without a record.
std::string FirstFreeId(int16_t db) {
  // Gaps are filled again: with records 1, 2 and 4 the result is 3.
  for (int32_t n = 1;; ++n) {
    const std::string id = std::to_string(n);
    if (!oxexistrec(db, MediumClass, PaddedId(db, id).data())) return id;
  }
}

}  // namespace

// The override goes first, then the program folder from the settings, then the platform's program
// folder, which serves while the settings give none.
std::string MediumDictionaryPath() {
  std::string folder = DictionaryFolderOverride();
  if (folder.empty()) folder = KDProgramFolder();
  if (folder.empty()) folder = platform::ProgramFolder();
  return platform::JoinPath(folder, "AkMedium.DDX");
}

// Unlike the dictionary, the data file falls back to the project folder and then to the private
// folder.
std::string MediumDataPath() {
  std::string folder = DataFolderOverride();
  if (folder.empty()) folder = ProjectFolder();
  if (folder.empty()) folder = PrivateFolder();
  return platform::JoinPath(folder, "AkMedium.PMD");
}

void SetMediumDBFolders(const std::string& dictionaryFolder, const std::string& dataFolder) {
  DictionaryFolderOverride() = dictionaryFolder;
  DataFolderOverride() = dataFolder;
}

// Pascals in one unit, so 2.5 bar is 250000 Pa. Any code but 1 and 2 counts as kPa, and
// PressureUnitText has to keep the same cases.
double PressureUnitFactor(int32_t unit) {
  switch (unit) {
    case 1: return 1e6;
    case 2: return 1e5;
    default: return 1e3;
  }
}

std::string PressureUnitText(int32_t unit) {
  switch (unit) {
    case 1: return "MPa";
    case 2: return "bar";
    default: return "kPa";
  }
}

int32_t MediumCount() {
  const int16_t db = oxopendatabase(MediumDictionaryPath().c_str(), MediumDataPath().c_str(), 1);
  if (db < 0) return MediumDBOpenFailed;
  if (oxbeginquickread(db) < 0) {
    oxclosedatabase(db);
    return MediumDBOpenFailed;
  }
  const int32_t count = oxgetnrecs(db);
  oxendquick(db);
  oxclosedatabase(db);
  return count;
}

int32_t ReadAllMedia(std::span<TMediumItem> items) {
  const int16_t db = oxopendatabase(MediumDictionaryPath().c_str(), MediumDataPath().c_str(), 0);
  if (db < 0) return MediumDBOpenFailed;
  if (oxbeginquickread(db) < 0) {
    oxclosedatabase(db);
    return MediumDBOpenFailed;
  }
  size_t n = 0;
  ForEachMember(db, MediumClass, [&](const uint8_t* rec) {
    // A full span ends the walk: with 20 records and room for 8, the result is 8. Items past the
    // result are not touched.
    if (n >= items.size()) return false;
    ReadItem(db, rec, items[n++]);
    return true;
  });
  oxendquick(db);
  oxclosedatabase(db);
  return static_cast<int32_t>(n);
}

int16_t WriteMedium(const std::string& objectId, int32_t operation, const TMediumItem& item,
                    std::string* newId) {
  // The file is changed as a whole and is on the disk when the write
  // reports success; a missing file is made the same way.
  // Waited for as the engine waits to copy a session back (30 tries).
  TDBCopyUpdate update(MediumDictionaryPath(), MediumDataPath(), 30);
  // Only a locked or denied file stops here; other states without a hold go on to CreateCopy,
  // which is how a missing file gets made.
  if (update.Hold() == TDBCopyUpdate::THold::Locked || update.Hold() == TDBCopyUpdate::THold::Denied)
    return MediumWriteOpenFailed;
  const int16_t db = update.Held() ? update.OpenCopy() : update.CreateCopy();
  if (db < 0) return MediumWriteOpenFailed;
  if (oxbeginquickupdate(db) < 0) {
    update.Discard();
    return MediumWriteOpenFailed;
  }
  // Every exit after the update has begun goes through here. Commit is tried only once the copy
  // has closed without error, and a negative result discards the copy.
  auto finish = [&update](int16_t result) {
    if (result == 0 && (update.CloseCopy() < 0 || !update.Commit())) result = MediumWriteFailed;
    if (result < 0) update.Discard();
    return result;
  };

  if (operation == MediumOpDelete) {
    const int16_t deleted = oxdeleterec(db, MediumClass, PaddedId(db, objectId).data());
    return finish(deleted == 0 ? 0 : MediumWriteFailed);
  }

  uint8_t* rec = nullptr;
  // Any operation other than delete and new changes the existing record of objectId. The new ID is
  // handed out before the record is saved, so it counts only when the result is 0.
  if (operation == MediumOpNew) {
    const std::string id = FirstFreeId(db);
    rec = oxcreaterec(db, MediumClass, PaddedId(db, id).data());
    if (rec && newId) *newId = id;
  } else {
    rec = oxfindrec(db, MediumClass, PaddedId(db, objectId).data(), 0);
  }
  // Changing an ID that has no record ends here as a failure; no record is created for it.
  if (!rec) return finish(MediumWriteFailed);
  bool ok = InsertAttributes(db, rec, item);
  ok = ok && oxsaverec(db, rec) >= 0;
  // Released whether or not the save succeeded, and before finish closes the copy.
  oxreleaserec(rec);
  return finish(ok ? 0 : MediumWriteFailed);
}

/*
 * Stores each project in a data file of its own and lists the projects in a shared index file,
 * both reached through the ox calls. The project file stays open in g_projectDB from OpenProjectDB
 * to CloseProjectDB, while the index is opened by a TIndexScope for the length of one operation.
 * Index scopes must not nest, because they share g_indexDB and the inner one would close it for
 * the outer. A save writes the project's PRJ record and the user's USR record in one held update
 * and keeps the old values, so that UndoProjectIndexUpdate can put them back.
 */
#include "POrbisDB_Project.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "Orbis.h"
#include "PPrjRecIO.h"
#include "PProc.h"
#include "PSettings.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"

namespace {

// Handles count as open from 0 upwards, so closed has to be -1 and not 0.
int16_t g_projectDB = -1;
int16_t g_indexDB = -1;
std::string g_programFolder;
std::string g_projectFolder;
std::string g_lastProjectName;

// Opens the index with its dictionary; -13 or -14 on failure.
int16_t OpenIndex() {
  if (!platform::FileExists(ProjectIndexPath())) return prjIndexMissing;
  if (!platform::FileExists(IndexDictionaryPath())) return prjIndexOpenFailed;
  // The last argument is 0, so an index is not created here; OpenProjectDB passes 1 there for a
  // new file.
  const int16_t db = oxopendatabase(IndexDictionaryPath().c_str(), ProjectIndexPath().c_str(), 0);
  if (db < 0) return prjIndexOpenFailed;
  g_indexDB = db;
  return 0;
}

void CloseIndex() {
  if (g_indexDB >= 0) oxclosedatabase(g_indexDB);
  g_indexDB = -1;
}

// The index open for the life of the scope.
struct TIndexScope {
  TIndexScope() : Code(OpenIndex()) {}
  ~TIndexScope() { CloseIndex(); }
  TIndexScope(const TIndexScope&) = delete;
  TIndexScope& operator=(const TIndexScope&) = delete;
  int16_t Code;
};

// The keys of every PRJ record, in key order.
std::vector<std::string> PrjKeys(int16_t db) {
  std::vector<std::string> keys;
  for (uint8_t* rec = oxfirstmember(db, "PRJ"); rec;) {
    keys.push_back(PrjRecordKey(db, rec));
    // The next member is found from the current record, so the current one may be released only
    // after this call.
    uint8_t* next = oxnextmember(db, rec);
    oxreleaserec(rec);
    rec = next;
  }
  return keys;
}

}  // namespace

std::string ProjectSaveTimeText() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40] = {};
  std::strftime(text, sizeof text, "%x %H:%M", &local);
  return text;
}

namespace {

// The user name and the time are taken at the moment of writing, not from the entry. ListProjects
// reads the same attribute numbers back, so a number changed here must change there too.
bool SavePrj(int16_t db, const std::string& name, const TProjectIndexEntry& entry) {
  TPrjRecWriter w(db, "PRJ", name);
  w.Text(1500, entry.Description);
  w.Fixed(1600, entry.SaveName);
  w.Fixed(1601, KDUserName());
  w.Fixed(1602, ProjectSaveTimeText());
  w.I16(1100, entry.Prosessi);
  w.I16(1101, entry.KDModule);
  return w.Save();
}

bool SaveUsr(int16_t db, int32_t number) {
  TPrjRecWriter w(db, "USR", KDUserName());
  w.I32(1200, number);
  return w.Save();
}

// Puts back a PRJ record as it was before a write: the saved copy, or no
// record when there was none.
bool RestorePrj(int16_t db, const std::string& name, const std::vector<uint8_t>& previous) {
  // An empty copy stands for "there was no record", so undoing a first save deletes the entry.
  if (!previous.empty()) return oxsaverec(db, previous.data()) >= 0;
  return DeletePrjRecord(db, "PRJ", name);
}

// A record begins with its own 16-bit length, which counts the whole record from its first byte. A
// null record or a length of 0 or less gives an empty copy, which RestorePrj takes as no record.
std::vector<uint8_t> RecordBytes(const uint8_t* rec) {
  if (!rec) return {};
  int16_t length = 0;
  std::memcpy(&length, rec, sizeof length);
  return std::vector<uint8_t>(rec, rec + (length > 0 ? length : 0));
}

}  // namespace

// The sign is dropped, so code -13 gives text 15013.
int32_t ProjectCodeText(int32_t code) { return 15000 + (code < 0 ? -code : code); }

std::string ProjectStoreProgramFolder() {
  return platform::IncludeTrailingSeparator(g_programFolder.empty() ? KDProgramFolder() : g_programFolder);
}

std::string ProjectStoreFolder() {
  return platform::IncludeTrailingSeparator(g_projectFolder.empty() ? ProjectFolder() : g_projectFolder);
}

void SetProjectStoreFolders(const std::string& programFolder, const std::string& projectFolder) {
  g_programFolder = programFolder;
  g_projectFolder = projectFolder;
}

std::string ProjectIndexPath() { return ProjectStoreFolder() + ProjectIndexName; }
std::string ProjectDictionaryPath() { return ProjectStoreProgramFolder() + ProjectDictionaryName; }
std::string IndexDictionaryPath() { return ProjectStoreProgramFolder() + IndexDictionaryName; }

std::string ProjectName(int32_t number) { return "-" + std::to_string(number); }

std::string ProjectFilePath(const std::string& name) { return ProjectStoreFolder() + name + ProjectFileExt; }

// The name is joined to the store folder as it stands, so separators and ".." are refused to keep
// the path inside that folder. A name such as "a..b" is refused as well.
bool IsSafeProjectName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (platform::IsSeparator(c) || c == '\0') return false;
  return true;
}

int16_t ProjectDBHandle() { return g_projectDB; }
int16_t ProjectIndexHandle() { return g_indexDB; }

// Success is 1 here, not 0 as in the index functions. A data file that does not exist yet is
// created, but a missing dictionary is an error.
int16_t OpenProjectDB(const std::string& fileName) {
  if (g_projectDB >= 0) return prjAlreadyOpen;
  if (!platform::FileExists(ProjectDictionaryPath())) return prjOpenFailed;
  const int16_t create = platform::FileExists(fileName) ? 0 : 1;
  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), fileName.c_str(), create);
  if (db < 0) return prjOpenFailed;
  g_projectDB = db;
  return 1;
}

int16_t CloseProjectDB() {
  int16_t code = 0;
  if (g_projectDB >= 0) code = oxclosedatabase(g_projectDB);
  // The handle is forgotten even when closing fails, so the next OpenProjectDB is not refused as
  // already open.
  g_projectDB = -1;
  return code < 0 ? code : 0;
}

int32_t CountProjects() {
  TIndexScope index;
  if (index.Code < 0) return prjIndexCountFailed;
  return static_cast<int32_t>(PrjKeys(g_indexDB).size());
}

int32_t ListProjects(std::vector<KDIDINFO>& entries) {
  TIndexScope index;
  if (index.Code < 0) return prjIndexCountFailed;
  const std::vector<std::string> keys = PrjKeys(g_indexDB);
  // The entries count from 1 and entry 0 stays blank: three projects give four elements and a
  // return value of 3.
  entries.assign(keys.size() + 1, KDIDINFO{});
  for (size_t i = 0; i < keys.size(); ++i) {
    TPrjRecReader r(g_indexDB, "PRJ", keys[i]);
    KDIDINFO& e = entries[i + 1];
    e.Key = FirstChars(keys[i], 20);
    e.KDModule = r.I16(1101);
    e.Prosessi = r.I16(1100);
    e.DateTime = r.Text(1602, 30);
    e.UserName = r.Text(1601, 30);
    e.Description = r.Text(1500, 256);
  }
  return static_cast<int32_t>(keys.size());
}

int16_t UpdateProjectIndexEntry(const std::string& name, int32_t mode, int32_t number,
                                const TProjectIndexEntry& entry) {
  // Mode 2 deletes the PRJ record and leaves the user's last number alone; every other mode writes
  // the entry.
  if (mode == 2) {
    TIndexScope index;
    if (index.Code < 0) return index.Code;
    return DeletePrjRecord(g_indexDB, "PRJ", name) ? 0 : prjIndexWriteFailed;
  }
  TProjectIndexUndo undo;
  return UpdateProjectIndexKeepingUndo(name, number, entry, &undo);
}

int16_t UpdateProjectIndexKeepingUndo(const std::string& name, int32_t number, const TProjectIndexEntry& entry,
                                      TProjectIndexUndo* undo) {
  *undo = TProjectIndexUndo{};
  // Written stays false until the end, so after an early return the undo has nothing to put back.
  undo->Name = name;
  TIndexScope index;
  if (index.Code < 0) return index.Code;
  const int16_t db = g_indexDB;
  if (name.empty() || name.size() > 20) return prjIndexWriteFailed;
  // Held for update over both writes, so another program's save waits.
  if (oxbeginquickupdate(db) < 0) return prjIndexOpenFailed;
  int16_t code = 0;
  TPrjRecReader user(db, "USR", KDUserName());
  if (!user.Exists()) {
    code = prjIndexWriteFailed;
  } else {
    // Both old values are read inside the held update, so they are the ones that this save
    // replaces.
    undo->PreviousLast = user.I32(1200);
    uint8_t* previous = oxfindrec(db, "PRJ", name.c_str(), 0);
    undo->PreviousPrj = RecordBytes(previous);
    oxreleaserec(previous);
    if (!SavePrj(db, name, entry)) {
      RestorePrj(db, name, undo->PreviousPrj);
      code = prjIndexWriteFailed;
    } else if (!SaveUsr(db, number)) {
      // The entry is already written when the user's number fails, so it is put back to keep the
      // two records in step.
      RestorePrj(db, name, undo->PreviousPrj);
      code = prjIndexWriteFailed;
    }
  }
  // The update is ended on the failure paths too. An error in ending it counts only when no
  // earlier code would be lost.
  if (oxendquick(db) < 0 && code == 0) code = prjIndexWriteFailed;
  undo->Written = code == 0;
  return code;
}

int16_t UndoProjectIndexUpdate(const TProjectIndexUndo& undo) {
  if (!undo.Written) return 0;
  TIndexScope index;
  if (index.Code < 0) return index.Code;
  const int16_t db = g_indexDB;
  if (oxbeginquickupdate(db) < 0) return prjIndexOpenFailed;
  bool ok = RestorePrj(db, undo.Name, undo.PreviousPrj);
  // SaveUsr stands before "&& ok" so that it runs even when the PRJ record could not be restored.
  ok = SaveUsr(db, undo.PreviousLast) && ok;
  if (oxendquick(db) < 0) ok = false;
  return ok ? 0 : prjIndexWriteFailed;
}

int16_t DeleteProject(const std::string& name) {
  if (!IsSafeProjectName(name)) return prjDeleteFailed;
  const std::string file = ProjectFilePath(name);
  // The file goes first: if it cannot be deleted, the index still lists the project. A file that
  // is already gone is no error, so its entry can still be removed.
  if (platform::FileExists(file) && !platform::DeleteFile(file)) return prjDeleteFailed;
  return UpdateProjectIndexEntry(name, 2, 0, TProjectIndexEntry{});
}

const std::string& LastProjectName() { return g_lastProjectName; }
void SetLastProjectName(const std::string& name) { g_lastProjectName = name; }

int32_t NextProjectNumber() {
  std::set<std::string> used;
  {
    TIndexScope index;
    if (index.Code < 0) return 0;
    for (const std::string& key : PrjKeys(g_indexDB)) used.insert(key);
  }
  for (int32_t n = 0;; ++n) {
    const std::string name = ProjectName(n);
    // A number is free only when neither the index nor the folder has its name: with "-0" and "-1"
    // listed and a file for "-2", the result is 3.
    if (!used.count(name) && !platform::FileExists(ProjectFilePath(name))) return n;
  }
}

bool ReplaceProjectFile(const std::string& finished, const std::string& target) {
  // The finished file is held too: another saver of the same project may
  // have replaced it with its own, still being written, which must not be
  // put in the target's place.
  platform::ShareModeFile source;
  if (!source.Open(finished, platform::OpenMode::Update)) return false;
  platform::ShareModeFile held;
  // A target that another open holds (a reader, a saver) stays untouched.
  if (platform::FileExists(target) && !held.Open(target, platform::OpenMode::Update)) return false;
  // Both files stay held until the function returns, so the rename happens under the two holds. A
  // target that does not exist yet is simply created by it.
  return std::rename(finished.c_str(), target.c_str()) == 0;
}

#include "POrbisDB_Project.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "Orbis.h"
#include "PDBCopyUpdate.h"
#include "PPrjRecIO.h"
#include "PProc.h"
#include "PSettings.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int16_t g_projectDB = -1;
int16_t g_indexDB = -1;
std::string g_programFolder;
std::string g_projectFolder;
std::string g_lastProjectName;

// Whether the engine takes the file name. It refuses a longer one with a
// message box of its own ("Too long filename"); the store gives its code
// instead, and the caller says what failed in the program's language.
bool EngineTakes(const std::string& file) { return file.size() <= EngineFileNameMax; }

// Opens the index with its dictionary; -13 or -14 on failure.
int16_t OpenIndex() {
  if (!platform::FileExists(ProjectIndexPath())) return prjIndexMissing;
  if (!EngineTakes(ProjectIndexPath())) return prjIndexOpenFailed;
  if (!platform::FileExists(IndexDictionaryPath())) return prjIndexOpenFailed;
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
    uint8_t* next = oxnextmember(db, rec);
    oxreleaserec(rec);
    rec = next;
  }
  return keys;
}

}  // namespace

std::string ProjectSaveTimeText() { return PrintedDateTime(); }

namespace {

// A change of the index waits for another holder as a database waits
// while it is busy: tries every 20 ms for 5 s. A change holds the index
// for the length of one save (its project file, the index's copy and the
// syncs), so several programs saving at once each get it in turn well
// within that; a holder that keeps it longer is reported as busy.
constexpr uint32_t kIndexPollMs = 20;
constexpr int kIndexTries = 250;

bool SavePrj(int16_t db, const std::string& name, const TProjectIndexEntry& entry) {
  TPrjRecWriter w(db, "PRJ", name);
  w.Text(1500, entry.Description);
  w.Fixed(1600, entry.SaveName);
  w.Fixed(1601, entry.UserName.empty() ? KDUserName() : entry.UserName);
  w.Fixed(1602, entry.DateTime.empty() ? ProjectSaveTimeText() : entry.DateTime);
  w.I16(1100, entry.Prosessi);
  w.I16(1101, entry.KDModule);
  return w.Save();
}

bool SaveUsr(int16_t db, const std::string& user, int32_t number) {
  TPrjRecWriter w(db, "USR", user);
  w.I32(1200, number);
  return w.Save();
}

// What a PRJ record of the index says; false when there is none.
bool ReadPrj(int16_t db, const std::string& name, TProjectIndexEntry* entry) {
  TPrjRecReader r(db, "PRJ", name);
  if (!r.Exists()) return false;
  entry->Description = r.Text(1500);
  entry->SaveName = r.Text(1600, 30);
  entry->UserName = r.Text(1601, 30);
  entry->DateTime = r.Text(1602, 30);
  entry->Prosessi = r.I16(1100);
  entry->KDModule = r.I16(1101);
  return true;
}

bool SameEntry(const TProjectIndexEntry& a, const TProjectIndexEntry& b) {
  return a.Description == b.Description && a.SaveName == b.SaveName && a.UserName == b.UserName &&
         a.DateTime == b.DateTime && a.Prosessi == b.Prosessi && a.KDModule == b.KDModule;
}

// The entry a numbered project file's input record gives; false when the
// file cannot be read.
bool EntryOfProjectFile(const std::string& file, TProjectIndexEntry* entry) {
  if (!EngineTakes(file)) return false;
  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), file.c_str(), 0);
  if (db < 0) return false;
  bool found = false;
  if (uint8_t* first = oxfirstmember(db, "I01")) {
    TPrjRecReader r(db, first);
    entry->Description = r.Text(1500);
    entry->SaveName = r.Text(1600, 30);
    entry->UserName = r.Text(1601, 30);
    entry->DateTime = r.Text(1602, 30);
    entry->Prosessi = r.I16(1100);
    entry->KDModule = r.I16(1101);
    found = true;
  }
  oxclosedatabase(db);
  return found;
}

// The number of a numbered project name "-<digits>"; -1 for any other.
int32_t NumberOfName(const std::string& name) {
  if (name.size() < 2 || name.size() > 11 || name[0] != '-') return -1;
  int64_t n = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n > INT32_MAX ? -1 : static_cast<int32_t>(n);
}

// The numbered project files of the project folder by name.
std::map<std::string, std::string> NumberedProjectFiles() {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(ProjectStoreFolder(), error)) {
    if (item.path().extension().string() != ProjectFileExt) continue;
    const std::string name = item.path().stem().string();
    if (NumberOfName(name) >= 0 && platform::FileExists(item.path().string())) files[name] = item.path().string();
  }
  return files;
}

// Brings an open copy of the index in line with the numbered project
// files (see RepairProjectIndex): true when every change was written.
bool ReconcileIndex(int16_t db) {
  bool ok = true;
  const std::map<std::string, std::string> files = NumberedProjectFiles();
  for (const std::string& key : PrjKeys(db)) {
    if (NumberOfName(key) >= 0 && !files.count(key)) ok = DeletePrjRecord(db, "PRJ", key) && ok;
  }
  for (const auto& [name, file] : files) {
    TProjectIndexEntry stored, indexed;
    if (!EntryOfProjectFile(file, &stored)) continue;
    if (ReadPrj(db, name, &indexed) && SameEntry(stored, indexed)) continue;
    ok = SavePrj(db, name, stored) && ok;
    // The save that was cut off had also made this the user's last project.
    if (!stored.UserName.empty() && oxexistrec(db, "USR", stored.UserName.c_str()))
      ok = SaveUsr(db, stored.UserName, NumberOfName(name)) && ok;
  }
  return ok;
}

// A change of the index: held for update and made in a copy. Opened sets
// Code (0, or -13, -14, and -27 when another holder kept it past the
// wait); a copy left by a change that was cut off is reconciled first.
struct TIndexChange {
  explicit TIndexChange(int tries) : Update(IndexDictionaryPath(), ProjectIndexPath(), tries, kIndexPollMs) {
    switch (Update.Hold()) {
      case TDBCopyUpdate::THold::Missing: Code = prjIndexMissing; return;
      case TDBCopyUpdate::THold::Locked: Code = prjIndexBusy; return;
      case TDBCopyUpdate::THold::Denied: Code = prjIndexDenied; return;
      case TDBCopyUpdate::THold::Held: break;
    }
    if (!EngineTakes(Update.CopyPath())) {
      Code = prjIndexOpenFailed;
      return;
    }
    CutOff = StaleCopyExists(ProjectIndexPath());
    Db = Update.OpenCopy();
    if (Db < 0 || oxbeginquickupdate(Db) < 0) {
      Drop();
      Code = prjIndexOpenFailed;
      return;
    }
    if (CutOff && !ReconcileIndex(Db)) Code = prjIndexWriteFailed;
  }
  // Gives up the change; a copy that tells of a change cut off before
  // stays, so the next holder repairs the index.
  void Drop() {
    if (CutOff) {
      Update.Abandon();
    } else {
      Update.Discard();
    }
  }
  // Closes the copy: 0, or -15 when it could not be written.
  int16_t Close() {
    const int16_t closed = Update.CloseCopy();
    Db = -1;
    return closed < 0 ? prjIndexWriteFailed : 0;
  }
  TDBCopyUpdate Update;
  int16_t Db = -1;
  int16_t Code = 0;
  bool CutOff = false;
};

// Ends a change: a failed one leaves the index as it was; a written one
// is renamed into place. 0 or the code.
int16_t FinishIndexChange(TIndexChange& change, int16_t code) {
  if (code == 0) code = change.Close();
  if (code < 0) {
    change.Drop();
    return code;
  }
  return change.Update.Commit() ? 0 : prjIndexWriteFailed;
}

// The PRJ record of a numbered save and the user's last number, into an
// open copy of the index: 0 or -15.
int16_t WriteIndexEntry(int16_t db, const std::string& name, int32_t number, const TProjectIndexEntry& entry) {
  if (name.empty() || name.size() > 20) return prjIndexWriteFailed;
  const std::string user = entry.UserName.empty() ? KDUserName() : entry.UserName;
  if (!oxexistrec(db, "USR", user.c_str())) return prjIndexWriteFailed;
  if (!SavePrj(db, name, entry) || !SaveUsr(db, user, number)) return prjIndexWriteFailed;
  return 0;
}

// The first project number from 0 on that neither the given index keys
// nor the project folder use.
int32_t FirstFreeNumber(const std::vector<std::string>& keys) {
  const std::set<std::string> used(keys.begin(), keys.end());
  for (int32_t n = 0;; ++n) {
    const std::string name = ProjectName(n);
    if (!used.count(name) && !platform::FileExists(ProjectFilePath(name))) return n;
  }
}

}  // namespace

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

bool IsSafeProjectName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (platform::IsSeparator(c) || c == '\0') return false;
  return true;
}

int16_t ProjectDBHandle() { return g_projectDB; }
int16_t ProjectIndexHandle() { return g_indexDB; }

int16_t OpenProjectDB(const std::string& fileName, bool fresh) {
  if (g_projectDB >= 0) return prjAlreadyOpen;
  if (!platform::FileExists(ProjectDictionaryPath()) || !EngineTakes(fileName)) return prjOpenFailed;
  const int16_t create = platform::FileExists(fileName) ? 0 : 1;
  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), fileName.c_str(), create);
  if (db < 0) return prjOpenFailed;
  // The engine opens a file that is there as it stands: a fresh one is
  // laid out as a new database in place (the file and its inode kept).
  if (fresh && !create && oxcreatefile(db) < 0) {
    oxclosedatabase(db);
    return prjOpenFailed;
  }
  g_projectDB = db;
  return 1;
}

int16_t CloseProjectDB() {
  int16_t code = 0;
  if (g_projectDB >= 0) code = oxclosedatabase(g_projectDB);
  g_projectDB = -1;
  return code < 0 ? code : 0;
}

int32_t CountProjects() {
  RepairProjectIndex(false);
  TIndexScope index;
  if (index.Code < 0) return prjIndexCountFailed;
  return static_cast<int32_t>(PrjKeys(g_indexDB).size());
}

int32_t ListProjects(std::vector<KDIDINFO>& entries) {
  RepairProjectIndex(false);
  TIndexScope index;
  if (index.Code < 0) return prjIndexCountFailed;
  const std::vector<std::string> keys = PrjKeys(g_indexDB);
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
  TIndexChange change(kIndexTries);
  if (change.Code < 0) return FinishIndexChange(change, change.Code);
  int16_t code = 0;
  if (mode == 2) {
    code = DeletePrjRecord(change.Db, "PRJ", name) ? 0 : prjIndexWriteFailed;
  } else {
    code = WriteIndexEntry(change.Db, name, number, entry);
  }
  return FinishIndexChange(change, code);
}

int32_t SaveNumberedProject(int32_t number, const TProjectIndexEntry& entry, const TNumberedProjectWriter& write) {
  // A folder too long for the engine to take the project's file fails as
  // writing it would, whatever the index.
  if (!EngineTakes(FinishedFileName(ProjectFilePath(ProjectName(std::max(number, 0)))))) return prjOpenFailed;
  TIndexChange change(kIndexTries);
  int16_t code = change.Code;
  if (code < 0) return FinishIndexChange(change, code);
  // Held from here: no other save takes this number or writes its files.
  if (number < 0) number = FirstFreeNumber(PrjKeys(change.Db));
  const std::string name = ProjectName(number);
  const std::string file = ProjectFilePath(name);
  const std::string finished = FinishedFileName(file);
  TFileIdentity written;
  code = write(finished, number, &written);
  if (code == 0) code = WriteIndexEntry(change.Db, name, number, entry);
  if (code == 0) code = change.Close();
  if (code < 0) {
    change.Drop();
    DeleteFinishedFile(finished, written);
    return code;
  }
  code = ReplaceProjectFile(finished, file, written, ProjectIndexPath());
  if (code < 0) {
    change.Drop();
    DeleteFinishedFile(finished, written);
    return code;
  }
  // From here the new project is in place; should the index's rename fail
  // or never come, its copy tells the next repair to enter it.
  if (!change.Update.Commit()) return prjIndexWriteFailed;
  SetLastProjectName(name);
  return number + 1;
}

std::string FinishedFileName(const std::string& file) { return file + ".tmp"; }

std::string OwnFinishedFileName(const std::string& file) {
  // Random digits drawn afresh for each save (a generator kept from an
  // earlier save would give a forked process its parent's digits), so that
  // programs here and on other machines saving into one shared folder do
  // not meet.
  const uint32_t drawn = std::random_device{}() ^ static_cast<uint32_t>(::getpid()) * 2654435761u;
  constexpr char hex[] = "0123456789abcdef";
  std::string name = ".kd";
  for (uint32_t v = drawn, i = 0; i < 8; ++i, v >>= 4) name += hex[v & 15];
  return platform::ExtractFilePath(file) + name + ".tmp";
}

namespace {

bool AllHexDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Takes the file away when no running save holds it: a record lock over
// the whole file, which a running save's shared one refuses, is held
// while the file is deleted (a delete that the share-mode lock of an
// engine still writing the file refuses as well).
bool RemoveUnheldFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  struct stat byFd, byPath;
  const bool removed = ::fcntl(fd, F_OFD_SETLK, &lock) == 0 && ::fstat(fd, &byFd) == 0 &&
                       S_ISREG(byFd.st_mode) && ::lstat(path.c_str(), &byPath) == 0 &&
                       byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino && platform::DeleteFile(path);
  ::close(fd);
  return removed;
}

}  // namespace

bool IsOwnFinishedName(const std::string& name) {
  return name.size() == OwnFinishedNameSize && name.starts_with(".kd") && name.ends_with(".tmp") &&
         AllHexDigits(name.substr(3, 8));
}

int RemoveLeftoverFinishedFiles(const std::string& file) {
  const std::string folder = platform::ExtractFilePath(file);
  const std::string own = platform::ExtractFileName(file);
  int removed = 0;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = item.path().filename().string();
    const bool leftOfFile = name.size() == own.size() + 13 && name.starts_with(own + ".") && name.ends_with(".tmp") &&
                            AllHexDigits(name.substr(own.size() + 1, 8));
    if ((IsOwnFinishedName(name) || leftOfFile) && RemoveUnheldFile(folder + name)) ++removed;
  }
  if (removed > 0) platform::SyncFolderOf(file);
  return removed;
}

int16_t RepairProjectIndex(bool wait) {
  if (!StaleCopyExists(ProjectIndexPath())) return 0;
  TIndexChange change(wait ? kIndexTries : 1);
  // Another program holding the index is changing it now.
  if (change.Update.Hold() == TDBCopyUpdate::THold::Locked) return 0;
  return FinishIndexChange(change, change.Code);
}

int16_t DeleteProject(const std::string& name) {
  if (!IsSafeProjectName(name)) return prjDeleteFailed;
  const std::string file = ProjectFilePath(name);
  TIndexChange change(kIndexTries);
  int16_t code = change.Code;
  if (code == 0) code = DeletePrjRecord(change.Db, "PRJ", name) ? 0 : prjIndexWriteFailed;
  if (code == 0) code = change.Close();
  if (code < 0) {
    change.Drop();
    // Without an index the file still goes, as the record would after it.
    if (change.Update.Hold() == TDBCopyUpdate::THold::Missing && platform::FileExists(file) &&
        !platform::DeleteFileSynced(file))
      return prjDeleteFailed;
    return code;
  }
  // The file goes first: a kill before the copy's rename leaves the copy,
  // and the next repair removes the entry of the missing file.
  if (platform::FileExists(file) && !platform::DeleteFileSynced(file)) {
    change.Drop();
    return prjDeleteFailed;
  }
  return change.Update.Commit() ? 0 : prjIndexWriteFailed;
}

const std::string& LastProjectName() { return g_lastProjectName; }
void SetLastProjectName(const std::string& name) { g_lastProjectName = name; }

int32_t NextProjectNumber() {
  RepairProjectIndex(false);
  TIndexScope index;
  if (index.Code < 0) return 0;
  return FirstFreeNumber(PrjKeys(g_indexDB));
}

TFileIdentity FileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), nullptr};
}

namespace {

// The identity of the file open on fd, which the identity keeps open, with
// a shared record lock over the whole file; zeros when it cannot be read.
TFileIdentity PinDescriptor(int fd) {
  auto pin = std::shared_ptr<const int>(new int(fd), [](const int* p) {
    ::close(*p);
    delete p;
  });
  // Waits only while a remover tries the file, which it holds for the
  // length of one refused delete.
  struct flock lock = {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), std::move(pin)};
}

}  // namespace

TFileIdentity PinnedFileIdentity(const std::string& path) {
  // A plain open takes no share lock, so the engine's opens of the file
  // are not hindered by it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  return PinDescriptor(fd);
}

TFileIdentity NewPinnedFile(const std::string& path) {
  const std::string parent = platform::ExtractFilePath(path);
  const std::string folder = parent.empty() ? std::string(".") : parent;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Made without a name and pinned, then given its name, so that no
    // remover ever finds it unmarked; where the file system cannot make a
    // file without a name, made under its name and pinned at once.
    TFileIdentity pinned;
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0) {
      pinned = PinDescriptor(unnamed);
      const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
      if (pinned != TFileIdentity{} &&
          ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) return {};
        pinned = {};
      } else if (pinned != TFileIdentity{}) {
        return pinned;
      }
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return {};
    pinned = PinDescriptor(fd);
    // A remover that came between the making and the pin took it away:
    // the name is free again.
    if (pinned != TFileIdentity{} && FileIdentity(path) == pinned) return pinned;
  }
  return {};
}

void DeleteFinishedFile(const std::string& finished, const TFileIdentity& written) {
  if (written != TFileIdentity{} && FileIdentity(finished) == written) platform::DeleteFile(finished);
}

int16_t ReplaceProjectFile(const std::string& finished, const std::string& target, const TFileIdentity& written,
                           const std::string& accessModel) {
  // The finished file is held, and must be the one this save wrote:
  // another saver of the same file may have put its own under the name
  // since, still being written or finished, and a save must never put
  // another's case in the target's place and report it as its own.
  platform::ShareModeFile source;
  if (!source.Open(finished, platform::OpenMode::Update)) return prjOpenFailed;
  struct stat st;
  if (::fstat(source.Fd(), &st) != 0 ||
      TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), nullptr} != written)
    return prjOpenFailed;
  // A target that another open holds (a reader, a saver putting its own
  // file in place) is waited for and stays untouched meanwhile.
  platform::ShareModeFile held;
  switch (platform::OpenWithRetries(held, target, platform::OpenMode::Update, kIndexTries, 1, 0, kIndexPollMs)) {
    // The access is given where the file system keeps it (one without
    // owners and modes, as on a memory stick, takes the file as it is).
    case platform::RetryResult::Opened:
      platform::TakeAccessOf(source.Fd(), held.Fd());
      break;
    case platform::RetryResult::NotFound:
      if (!accessModel.empty()) {
        const int model = ::open(accessModel.c_str(), O_RDONLY | O_CLOEXEC);
        if (model >= 0) {
          platform::TakeGroupAccessOf(source.Fd(), platform::ExtractFilePath(target), model);
          ::close(model);
        }
      }
      break;
    case platform::RetryResult::Refused: return prjFileBusy;
    case platform::RetryResult::Denied: return prjOpenFailed;
  }
  // The new project is on the disk before it takes the target's name, and
  // the name after.
  if (!source.Sync()) return prjOpenFailed;
  if (std::rename(finished.c_str(), target.c_str()) != 0) return prjOpenFailed;
  return platform::SyncFolderOf(target) ? 0 : prjOpenFailed;
}

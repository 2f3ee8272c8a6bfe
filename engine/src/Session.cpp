// Sessions: a data file is worked on through its working copy (the name
// with its last character replaced by "~") until the session is saved or
// ended. The working copy's existence tells other processes that the file
// is in a session: their update opens fail with -13.
//
// A session is started by copying the data file into a newly created
// working copy. Saving or ending it copies a changed working copy back: the
// data file is held for update meanwhile, an optional backup of it is made,
// and the copy goes to a temporary file that is renamed over the data file,
// so a crash cannot leave a half-written data file.
#include "Session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "Errors.h"
#include "FileContext.h"
#include "DataFile.h"
#include "Handles.h"
#include "Orbis.h"
#include "Utility.h"
#include "platform/Messages.h"
#include "platform/ShareModeFile.h"

namespace orbis {

int16_t CreateExclusive(const std::string& path, int* fd) {
  *fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (*fd < 0) return kErrSessionFile;
#if !defined(ORBIS_OLDER_BUILD)
  // The newer build holds new files with exclusive sharing.
  if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(*fd);
    ::unlink(path.c_str());
    *fd = -1;
    return kErrSessionFile;
  }
#endif
  return 0;
}

int16_t CopyDescriptor(int from, int to) {
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kSessionCopyChunk]);
  if (!buffer) return kErrOutOfMemory;
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.get(), kSessionCopyChunk, offset);
    if (n < 0) return kErrIO;
    if (n == 0) break;
    if (::pwrite(to, buffer.get(), static_cast<size_t>(n), offset) != n) return kErrIO;
    offset += n;
  }
  return ::ftruncate(to, offset) == 0 ? 0 : kErrIO;
}

int16_t ReplaceFileWithCopy(const std::string& dataFile, int from) {
  const std::string temporary = dataFile + ".~" + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  int fd = -1;
  if (CreateExclusive(temporary, &fd) != 0) return kErrIO;
  struct stat info {};
  if (::stat(dataFile.c_str(), &info) == 0) ::fchmod(fd, info.st_mode & 07777);
  int16_t result = CopyDescriptor(from, fd);
  if (result == 0 && ::fsync(fd) != 0) result = kErrIO;
  ::close(fd);
  if (result == 0 && std::rename(temporary.c_str(), dataFile.c_str()) != 0) result = kErrIO;
  if (result != 0) {
    ::unlink(temporary.c_str());
    return kErrIO;
  }
  return 0;
}

namespace {

// The context of a session call: bad handle -21, a virtual file -22.
TFileContext* SessionFile(int16_t db, int16_t* error) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) {
    *error = kErrFileHandle;
    return nullptr;
  }
  if (file->isVirtual) {
    *error = kErrSession;
    return nullptr;
  }
  *error = 0;
  return file;
}

void CloseIfOpen(int16_t db, TFileContext& file) {
  if (file.fileOpen) oxclosefile(db);
}

int16_t RetryError(platform::RetryResult r) {
  return r == platform::RetryResult::NotFound ? kErrFileNotFound : kErrLockedRetry;
}

// Copies the working copy back to the data file (session with changes).
int16_t CopyBack(TFileContext& file, const char* backupExtension) {
  const std::string& name = file.fileName;
  const std::string workingCopy = WorkingCopyName(name);
  platform::ShareModeFile data;
  platform::RetryResult r = platform::OpenWithRetries(data, name, platform::OpenMode::Update, 30);
  if (r != platform::RetryResult::Opened) return RetryError(r);

  platform::WaitCursorScope wait;
  if (backupExtension) {
    std::string backup;
    if (!ReplaceExtension(name, backupExtension, &backup)) return kErrIO;
    // A backup under the name of the data file or its working copy would
    // destroy what it should keep.
    if (backup == name || backup == workingCopy) return kErrIO;
    if (platform::FileExists(backup) && !platform::DeleteFile(backup)) return kErrIO;
    int fd = -1;
    if (CreateExclusive(backup, &fd) != 0) return kErrIO;
    const int16_t copied = CopyDescriptor(data.Fd(), fd);
    ::close(fd);
    if (copied != 0) return kErrIO;
  }
  platform::ShareModeFile copy;
  r = platform::OpenWithRetries(copy, workingCopy, platform::OpenMode::Read, 20);
  if (r != platform::RetryResult::Opened) return kErrIO;
  return ReplaceFileWithCopy(name, copy.Fd());
}

int16_t SaveOrEnd(int16_t db, const char* backupExtension, bool end) {
  int16_t error;
  TFileContext* file = SessionFile(db, &error);
  if (!file) return error;
  if (file->sessionState == 0) return kErrSession;
  CloseIfOpen(db, *file);
  const std::string workingCopy = WorkingCopyName(file->fileName);
  if (file->sessionState == 2) {
    const int16_t result = CopyBack(*file, backupExtension);
    if (result != 0) return result;
  }
  if (end) {
    platform::DeleteFile(workingCopy);
    file->sessionState = 0;
  } else {
    file->sessionState = 1;
  }
  return 0;
}

}  // namespace

}  // namespace orbis

using namespace orbis;

ORBIS_API int16_t oxbeginsession(int16_t db) {
  int16_t error;
  TFileContext* file = SessionFile(db, &error);
  if (!file) return error;
  if (file->sessionState != 0) return kErrSession;
  CloseIfOpen(db, *file);
  const std::string& name = file->fileName;
  const std::string workingCopy = WorkingCopyName(name);
  if (platform::FileExists(workingCopy)) return kErrLocked;
  int fd = -1;
  if (CreateExclusive(workingCopy, &fd) != 0) return kErrSessionFile;
  platform::ShareModeFile data;
  platform::RetryResult r = platform::OpenWithRetries(data, name, platform::OpenMode::Read, 20);
  if (r != platform::RetryResult::Opened) {
    ::close(fd);
    ::unlink(workingCopy.c_str());
    return RetryError(r);
  }
  int16_t result;
  {
    platform::WaitCursorScope wait;
    result = CopyDescriptor(data.Fd(), fd);
  }
  ::close(fd);
  data.Close();
  if (result != 0) {
    ::unlink(workingCopy.c_str());
    return result;
  }
  file->sessionState = 1;
  return 0;
}

ORBIS_API int16_t oxsavesession(int16_t db, const char* backupExtension) {
  return SaveOrEnd(db, backupExtension, false);
}

ORBIS_API int16_t oxendsession(int16_t db, const char* backupExtension) {
  return SaveOrEnd(db, backupExtension, true);
}

ORBIS_API int16_t oxabortsession(int16_t db) {
  int16_t error;
  TFileContext* file = SessionFile(db, &error);
  if (!file) return error;
  if (file->sessionState == 0) return kErrSession;
  CloseIfOpen(db, *file);
  platform::DeleteFile(WorkingCopyName(file->fileName));
  file->sessionState = 0;
  return 0;
}

ORBIS_API int16_t oxgetsessionstatus(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  return file ? file->sessionState : 0;
}

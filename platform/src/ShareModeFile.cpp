// Share-mode files on flock(): a read open takes a shared lock, an update
// open an exclusive one, both without waiting.
#include "platform/ShareModeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace platform {

namespace {

OpenError ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return OpenError::NotFound;
    case EWOULDBLOCK:
      return OpenError::Locked;
    case EACCES:
    case EPERM:
    case EROFS:
      return OpenError::Denied;
    default:
      return OpenError::Other;
  }
}

// Whether the path still names the file open on the descriptor.
bool PathNamesDescriptor(const std::string& path, int fd) {
  struct stat byPath, byFd;
  if (::stat(path.c_str(), &byPath) != 0 || ::fstat(fd, &byFd) != 0) return false;
  return byPath.st_dev == byFd.st_dev && byPath.st_ino == byFd.st_ino;
}

// Opens a file descriptor and takes the lock without waiting; -1 and errno
// on failure (the descriptor is closed again). A file that is replaced by
// a rename while it is held stays locked under its old identity: an open
// that got the old file and its lock only after the holder let go opens
// the path again, so it works on the file the path names now.
int OpenLocked(const std::string& path, int flags, int lockKind, mode_t mode = 0666) {
  for (int attempt = 0;; ++attempt) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st;
    int statErr = ::fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : 0);
    if (statErr != 0) {
      int err = statErr;
      ::close(fd);
      errno = err;
      return -1;
    }
    while (::flock(fd, lockKind | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      errno = err;
      return -1;
    }
    if (PathNamesDescriptor(path, fd)) return fd;
    ::close(fd);
    if (attempt >= 8) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
}

// Syncs what the descriptor names; false when the system refuses.
bool SyncDescriptor(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool WriteAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Repeats a positioned read or write (`step`, given the bytes done so far)
// until `count` bytes are moved, the file ends or a call fails other than
// by an interruption. The bytes moved, or -1 when the first call failed.
template <typename Step>
int64_t TransferAll(int64_t count, Step step) {
  int64_t done = 0;
  while (done < count) {
    ssize_t n = step(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? done : -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace

ShareModeFile::~ShareModeFile() { Close(); }

ShareModeFile::ShareModeFile(ShareModeFile&& other) noexcept
    : fd_(other.fd_), mode_(other.mode_), error_(other.error_) {
  other.fd_ = -1;
}

ShareModeFile& ShareModeFile::operator=(ShareModeFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    mode_ = other.mode_;
    error_ = other.error_;
    other.fd_ = -1;
  }
  return *this;
}

bool ShareModeFile::Open(const std::string& path, OpenMode mode) {
  Close();
  const bool update = mode == OpenMode::Update;
  int fd = OpenLocked(path, update ? O_RDWR : O_RDONLY, update ? LOCK_EX : LOCK_SH);
  if (fd < 0) {
    error_ = ErrorFromErrno(errno);
    return false;
  }
  fd_ = fd;
  mode_ = mode;
  error_ = OpenError::None;
  return true;
}

bool ShareModeFile::Create(const std::string& path) {
  Close();
  // No O_TRUNC: the file is emptied only once the exclusive lock is held.
  int fd = OpenLocked(path, O_RDWR | O_CREAT, LOCK_EX, 0666);
  if (fd < 0) {
    error_ = ErrorFromErrno(errno);
    return false;
  }
  if (::ftruncate(fd, 0) != 0) {
    ::close(fd);
    error_ = OpenError::Other;
    return false;
  }
  fd_ = fd;
  mode_ = OpenMode::Update;
  error_ = OpenError::None;
  return true;
}

void ShareModeFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock
    fd_ = -1;
  }
}

int64_t ShareModeFile::ReadAt(int64_t offset, void* buffer, int64_t count) const {
  if (fd_ < 0 || offset < 0 || count < 0) return -1;
  char* out = static_cast<char*>(buffer);
  return TransferAll(count, [&](int64_t done) {
    return ::pread(fd_, out + done, static_cast<size_t>(count - done), offset + done);
  });
}

int64_t ShareModeFile::WriteAt(int64_t offset, const void* buffer, int64_t count) {
  if (fd_ < 0 || mode_ != OpenMode::Update || offset < 0 || count < 0) return -1;
  const char* in = static_cast<const char*>(buffer);
  return TransferAll(count, [&](int64_t done) {
    return ::pwrite(fd_, in + done, static_cast<size_t>(count - done), offset + done);
  });
}

int64_t ShareModeFile::Size() const {
  if (fd_ < 0) return -1;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool ShareModeFile::Truncate(int64_t size) {
  if (fd_ < 0 || mode_ != OpenMode::Update || size < 0) return false;
  return ::ftruncate(fd_, size) == 0;
}

bool ShareModeFile::Sync() {
  if (fd_ < 0) return false;
  return SyncDescriptor(fd_);
}

RetryResult OpenWithRetries(ShareModeFile& file, const std::string& path, OpenMode mode, int openTries,
                            int missChecks, uint32_t missWaitMs, uint32_t lockWaitMs) {
  WaitCursorScope cursor;
  bool exists = false;
  for (int i = 0; i < missChecks; ++i) {
    if (FileExists(path)) {
      exists = true;
      break;
    }
    SleepMs(missWaitMs);
  }
  if (!exists) return RetryResult::NotFound;
  for (int i = 0; i < openTries; ++i) {
    if (file.Open(path, mode)) return RetryResult::Opened;
    if (file.LastError() == OpenError::Denied) return RetryResult::Denied;
    SleepMs(lockWaitMs);
  }
  return RetryResult::Refused;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFile(const std::string& path) {
  // Holding the exclusive lock while unlinking shows that no other open has
  // the file, as the system's delete demands.
  int fd = OpenLocked(path, O_RDONLY, LOCK_EX);
  if (fd < 0) {
    if (errno != EACCES) return false;
    // Unreadable to us: the folder's permissions decide, as they would.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
  }
  bool ok = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return ok;
}

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  int in = OpenLocked(from, O_RDONLY, LOCK_SH);
  if (in < 0) return false;
  int flags = O_WRONLY | O_CREAT | (failIfExists ? O_EXCL : 0);
  int out = OpenLocked(to, flags, LOCK_EX, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  struct stat a, b;
  if (::fstat(in, &a) == 0 && ::fstat(out, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
    // Copying a file onto itself would empty it.
    ::close(out);
    ::close(in);
    return false;
  }
  bool ok = ::ftruncate(out, 0) == 0;
  std::vector<char> buffer(64 * 1024);
  while (ok) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    ok = WriteAll(out, buffer.data(), static_cast<size_t>(n));
  }
  if (::close(out) != 0) ok = false;
  ::close(in);
  return ok;
}

bool RenameFile(const std::string& from, const std::string& to) {
  int fd = OpenLocked(from, O_RDONLY, LOCK_EX);
  if (fd < 0) return false;
  // renameat2 with RENAME_NOREPLACE fails when the target exists; a hard
  // link plus unlink does the same where the file system lacks it.
  bool ok = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
  if (!ok && (errno == EINVAL || errno == ENOSYS)) {
    ok = ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
  }
  ::close(fd);
  return ok;
}

bool TakeAccessOf(int fd, int modelFd) {
  struct stat model, own;
  if (::fstat(modelFd, &model) != 0 || ::fstat(fd, &own) != 0) return false;
  const uid_t owner = ::geteuid() == 0 ? model.st_uid : static_cast<uid_t>(-1);
  mode_t bits = model.st_mode & 0777;
  if ((owner != static_cast<uid_t>(-1) && owner != own.st_uid) || model.st_gid != own.st_gid) {
    if (::fchown(fd, owner, model.st_gid) != 0) {
      // Kept in its own group: that group gets no more than the model's
      // group has.
      bits = (bits & ~static_cast<mode_t>(070)) | (bits & own.st_mode & 070);
    }
  }
  return bits == (own.st_mode & 0777) || ::fchmod(fd, bits) == 0;
}

bool TakeGroupAccessOf(int fd, const std::string& folder, int modelFd) {
  struct stat dir, model, own;
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0 || !(dir.st_mode & S_ISGID)) return true;
  if (::fstat(modelFd, &model) != 0 || ::fstat(fd, &own) != 0) return false;
  if (own.st_gid != dir.st_gid) return true;
  const mode_t bits = (own.st_mode & 0707) | (model.st_mode & 070);
  return bits == (own.st_mode & 0777) || ::fchmod(fd, bits) == 0;
}

bool SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncDescriptor(fd);
  ::close(fd);
  return ok;
}

bool SyncFolderOf(const std::string& path) {
  const std::string parent = ExcludeTrailingSeparator(ExtractFilePath(path));
  const std::string folder = parent.empty() ? std::string(".") : parent;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncDescriptor(fd);
  ::close(fd);
  return ok;
}

bool CommitFile(const std::string& finished, const std::string& target) {
  if (!SyncFile(finished)) return false;
  if (::rename(finished.c_str(), target.c_str()) != 0) return false;
  return SyncFolderOf(target);
}

bool DeleteFileSynced(const std::string& path) { return DeleteFile(path) && SyncFolderOf(path); }

}  // namespace platform

#pragma once
// Files opened with share modes as the engine expects of the system:
// an update open denies every other open of the file, a read open denies
// other writers. Linux flock() belongs to the open file description, so two
// opens inside one process conflict just as they would between processes.
#include <cstdint>
#include <string>

#include "platform/Export.h"

namespace platform {

enum class OpenMode {
  Read,    // read only, deny other writers (shared lock)
  Update,  // read and write, deny readers and writers (exclusive lock)
};

// Why the last Open or Create of a file object failed.
enum class OpenError {
  None,
  NotFound,  // the file does not exist
  Locked,    // another open holds a share mode that excludes this one
  Denied,    // this user may not open the file so (its permission bits, a read-only file system)
  Other,     // any other failure (a folder, ...)
};

class KDPLATFORM_API ShareModeFile {
 public:
  ShareModeFile() = default;
  ~ShareModeFile();
  ShareModeFile(const ShareModeFile&) = delete;
  ShareModeFile& operator=(const ShareModeFile&) = delete;
  ShareModeFile(ShareModeFile&& other) noexcept;
  ShareModeFile& operator=(ShareModeFile&& other) noexcept;

  // Opens an existing file. Fails (false) when it does not exist or the
  // share mode cannot be had right now; never waits. An open file object
  // is closed first.
  bool Open(const std::string& path, OpenMode mode);
  // Creates or truncates a file for update. The exclusive lock is taken
  // before the file is truncated, so a file another open holds stays
  // untouched and the call fails. New files get mode 0666 less the umask.
  bool Create(const std::string& path);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  OpenMode Mode() const { return mode_; }
  OpenError LastError() const { return error_; }

  // Positioned reads and writes; they return the number of bytes moved
  // (short on end of file, -1 on error or when not open). Writes fail on a
  // file opened for reading.
  int64_t ReadAt(int64_t offset, void* buffer, int64_t count) const;
  int64_t WriteAt(int64_t offset, const void* buffer, int64_t count);
  // Size in bytes, -1 when not open.
  int64_t Size() const;
  bool Truncate(int64_t size);
  bool Sync();

 private:
  int fd_ = -1;
  OpenMode mode_ = OpenMode::Read;
  OpenError error_ = OpenError::None;
};

// Outcome of an open with timed retries.
// Denied: the user may not open the file so; no wait can change that, so
// it is given at once.
enum class RetryResult { Opened, NotFound, Refused, Denied };

// Opens with the system's timed retries: while the file is missing it is
// looked for again after missWaitMs, up to missChecks times (NotFound after
// the last miss); once it exists, the open is tried up to openTries times
// with lockWaitMs after each failure (Refused after the last; Denied at
// once when the user may not open it so). The wait
// cursor shows meanwhile; waiting goes through SleepMs, so a fake clock
// makes it instant.
KDPLATFORM_API RetryResult OpenWithRetries(ShareModeFile& file, const std::string& path, OpenMode mode,
                                           int openTries, int missChecks = 5, uint32_t missWaitMs = 200,
                                           uint32_t lockWaitMs = 500);

// True for an existing regular file (not a folder).
KDPLATFORM_API bool FileExists(const std::string& path);
// Deletes a file. Like the system, it refuses a file another open holds
// (share-mode lock) and a missing file.
KDPLATFORM_API bool DeleteFile(const std::string& path);
// Copies a file's bytes; fails when the target exists and failIfExists is
// set, when the source is held for update, or when the target is held by
// another open (it is never truncated then). New targets get 0666 less the
// umask.
KDPLATFORM_API bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
// Renames a file; like the system's move it fails when the target exists or
// the source is held by another open.
KDPLATFORM_API bool RenameFile(const std::string& from, const std::string& to);

// A file written in the place of another keeps what the other allowed:
// gives the file open on fd the permission bits (0777) and the group of
// the file open on modelFd, and its owner too where the process may give
// files away (root). A group this user is no member of cannot be given:
// the file then keeps its group and opens no wider to it than the model
// does. False when the model cannot be read or a bit cannot be set.
KDPLATFORM_API bool TakeAccessOf(int fd, int modelFd);
// A new file in a folder whose group is set (setgid), where every file
// takes the folder's group: opens the file on fd to that group as far as
// the model (the folder's shared file, such as an index) is open to its
// group. Nothing for a folder without the setgid bit. False when a bit
// cannot be set.
KDPLATFORM_API bool TakeGroupAccessOf(int fd, const std::string& folder, int modelFd);

// Durable changes. A file's bytes, and the folder entries that name files,
// reach the disk only when the system is told to write them; a change that
// must survive a crash or a power cut is synced before it is reported or
// built upon.
//
// Writes the file's data (all of it, whoever wrote it) to the disk: true
// when the system confirms it.
KDPLATFORM_API bool SyncFile(const std::string& path);
// Writes the folder that holds the path (its entries: new, renamed and
// deleted names) to the disk.
KDPLATFORM_API bool SyncFolderOf(const std::string& path);
// Puts a finished file in the place of the target in one step, replacing
// a target that exists: the finished file is synced first, then renamed,
// then the folder is synced. After a crash the target is the old file or
// the whole finished one. False when a step fails (the finished file may
// then still be there).
KDPLATFORM_API bool CommitFile(const std::string& finished, const std::string& target);
// DeleteFile, then the folder synced.
KDPLATFORM_API bool DeleteFileSynced(const std::string& path);

}  // namespace platform

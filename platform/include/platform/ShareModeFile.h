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

class KDPLATFORM_API ShareModeFile {
 public:
  ShareModeFile() = default;
  ~ShareModeFile();
  ShareModeFile(const ShareModeFile&) = delete;
  ShareModeFile& operator=(const ShareModeFile&) = delete;
  ShareModeFile(ShareModeFile&& other) noexcept;
  ShareModeFile& operator=(ShareModeFile&& other) noexcept;

  // Opens an existing file. Fails (false) when it does not exist or the
  // share mode cannot be had right now; never waits.
  bool Open(const std::string& path, OpenMode mode);
  // Creates or truncates a file for update. The exclusive lock is taken
  // before the file is truncated, so a file another process holds stays
  // untouched and the call fails. New files get mode 0666 less the umask.
  bool Create(const std::string& path);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  OpenMode Mode() const { return mode_; }

  // Positioned reads and writes; they return the number of bytes moved
  // (short on end of file or error, -1 on error).
  int64_t ReadAt(int64_t offset, void* buffer, int64_t count) const;
  int64_t WriteAt(int64_t offset, const void* buffer, int64_t count);
  int64_t Size() const;
  bool Truncate(int64_t size);
  bool Sync();

 private:
  int fd_ = -1;
  OpenMode mode_ = OpenMode::Read;
};

KDPLATFORM_API bool FileExists(const std::string& path);
KDPLATFORM_API bool DeleteFile(const std::string& path);
// Copies a file's bytes; fails when the target exists and failIfExists is set.
KDPLATFORM_API bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
KDPLATFORM_API bool RenameFile(const std::string& from, const std::string& to);

}  // namespace platform

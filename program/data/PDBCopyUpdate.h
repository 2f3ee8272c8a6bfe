#pragma once
// A database file changed as a whole: a crash, a kill or a full disk in the
// middle of the change leaves the file as it was before, and a change that
// is reported done is on the disk.
//
// The file (the target) is held for update while the change is made, so
// other programs wait for it as for any engine write. Its bytes are copied
// into "<target>.new", the engine makes the changes in that copy, and the
// copy, synced to the disk, is renamed into the target's place (the folder
// synced after). The engine never writes the target itself.
//
// Only the holder of the target writes its copy, so a copy found while
// the target is held is what a program that died left behind (it tells
// that a change was cut off, see StaleCopyExists): a new copy is written
// over it.
//
// A target that does not exist yet can be made the same way (Create): the
// copy starts as a new empty database and its rename makes the file.
//
// The copy takes the target's permission bits and group (and, for root,
// its owner) as soon as it is made, so the file renamed into the target's
// place allows whom the target allowed, whoever changed it and whatever
// the umask; a copy left behind by another user of the file is written
// over likewise.
#include <cstdint>
#include <string>

#include "platform/ShareModeFile.h"

// "<target>.new".
std::string CopyUpdatePath(const std::string& target);
// Whether a copy of the target is lying beside it.
bool StaleCopyExists(const std::string& target);

class TDBCopyUpdate {
 public:
  // Denied: this user may not write the target; given without waiting.
  enum class THold { Held, Missing, Locked, Denied };

  // Holds the target for update, waiting for another holder as the engine
  // does (tries of lockWaitMs, 500 ms unless given; 1 try does not wait).
  TDBCopyUpdate(std::string dictionary, std::string target, int openTries, uint32_t lockWaitMs = 500);
  // An unfinished copy is closed and left for the next holder to remove.
  ~TDBCopyUpdate();
  TDBCopyUpdate(const TDBCopyUpdate&) = delete;
  TDBCopyUpdate& operator=(const TDBCopyUpdate&) = delete;

  THold Hold() const { return hold_; }
  bool Held() const { return hold_ == THold::Held; }
  const std::string& Target() const { return target_; }
  std::string CopyPath() const { return CopyUpdatePath(target_); }

  // Makes a copy holding the target's bytes (over a copy left behind) and
  // opens it with the dictionary: the engine handle, or a negative code.
  // Only while held.
  int16_t OpenCopy();
  // For a target that does not exist: a new empty database as the copy.
  int16_t CreateCopy();
  // Closes the copy (the engine writes what it holds) and syncs it: 0, or
  // a negative code when a write failed.
  int16_t CloseCopy();
  // Renames the closed, synced copy into the target's place and syncs the
  // folder: true when the change is on the disk.
  bool Commit();
  // Closes and removes the copy: the target stays as it was.
  void Discard();
  // Closes the copy and leaves it where it is (the target stays as it
  // was), so that it still tells a later holder that a change is owed.
  void Abandon();

 private:
  std::string dictionary_;
  std::string target_;
  platform::ShareModeFile held_;
  THold hold_ = THold::Missing;
  int16_t copy_ = -1;
};

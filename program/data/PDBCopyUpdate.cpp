#include "PDBCopyUpdate.h"

#include <vector>

#include "Orbis.h"

std::string CopyUpdatePath(const std::string& target) { return target + ".new"; }

bool StaleCopyExists(const std::string& target) { return platform::FileExists(CopyUpdatePath(target)); }

TDBCopyUpdate::TDBCopyUpdate(std::string dictionary, std::string target, int openTries, uint32_t lockWaitMs)
    : dictionary_(std::move(dictionary)), target_(std::move(target)) {
  if (openTries <= 1) {
    // One try, without waiting after it.
    if (held_.Open(target_, platform::OpenMode::Update)) {
      hold_ = THold::Held;
    } else {
      switch (held_.LastError()) {
        case platform::OpenError::NotFound: hold_ = THold::Missing; break;
        case platform::OpenError::Denied: hold_ = THold::Denied; break;
        default: hold_ = THold::Locked; break;
      }
    }
    return;
  }
  switch (platform::OpenWithRetries(held_, target_, platform::OpenMode::Update, openTries, 1, 0, lockWaitMs)) {
    case platform::RetryResult::Opened: hold_ = THold::Held; break;
    case platform::RetryResult::NotFound: hold_ = THold::Missing; break;
    case platform::RetryResult::Refused: hold_ = THold::Locked; break;
    case platform::RetryResult::Denied: hold_ = THold::Denied; break;
  }
}

TDBCopyUpdate::~TDBCopyUpdate() {
  if (copy_ >= 0) oxclosedatabase(copy_);
}

namespace {

// The bytes of the held file into a new file of that name, which takes
// the held file's access. A file of that name that this user may not
// write (another user's copy left behind) is replaced by a new one.
bool CopyBytes(const platform::ShareModeFile& from, const std::string& to) {
  platform::ShareModeFile out;
  if (!out.Create(to)) {
    if (out.LastError() != platform::OpenError::Denied || !platform::DeleteFile(to) || !out.Create(to))
      return false;
  }
  // Where the file system keeps owners and modes (one without them takes
  // the copy as it is).
  platform::TakeAccessOf(out.Fd(), from.Fd());
  std::vector<char> buffer(64 * 1024);
  for (int64_t at = 0;;) {
    const int64_t n = from.ReadAt(at, buffer.data(), static_cast<int64_t>(buffer.size()));
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.WriteAt(at, buffer.data(), n) != n) return false;
    at += n;
  }
}

}  // namespace

int16_t TDBCopyUpdate::OpenCopy() {
  if (!Held() || copy_ >= 0) return -10;
  // A copy left behind is written over, not removed first: it stays as the
  // sign of a change cut off until a new copy takes its place.
  const std::string copy = CopyPath();
  if (!CopyBytes(held_, copy)) return -1;
  const int16_t db = oxopendatabase(dictionary_.c_str(), copy.c_str(), 0);
  if (db < 0) return db;
  copy_ = db;
  return db;
}

int16_t TDBCopyUpdate::CreateCopy() {
  if (hold_ != THold::Missing || copy_ >= 0) return -10;
  const std::string copy = CopyPath();
  if (platform::FileExists(copy) && !platform::DeleteFile(copy)) return -13;
  const int16_t db = oxopendatabase(dictionary_.c_str(), copy.c_str(), 1);
  if (db < 0) {
    if (platform::FileExists(copy)) platform::DeleteFile(copy);
    return db;
  }
  copy_ = db;
  return db;
}

int16_t TDBCopyUpdate::CloseCopy() {
  if (copy_ < 0) return -10;
  // Ending a quick mode writes what the engine still holds.
  const int16_t ended = oxfileisopen(copy_) ? oxendquick(copy_) : 0;
  const int16_t closed = oxclosedatabase(copy_);
  copy_ = -1;
  if (ended < 0) return ended;
  if (closed < 0) return closed;
  return platform::SyncFile(CopyPath()) ? 0 : -1;
}

bool TDBCopyUpdate::Commit() {
  if (copy_ >= 0 || !platform::FileExists(CopyPath())) return false;
  if (hold_ == THold::Locked || hold_ == THold::Denied) return false;
  // The old file stays held under its old name until the rename is done;
  // whoever waits for it opens the new one then (ShareModeFile).
  const bool done = platform::CommitFile(CopyPath(), target_);
  held_.Close();
  return done;
}

void TDBCopyUpdate::Discard() {
  if (copy_ >= 0) oxclosedatabase(copy_);
  copy_ = -1;
  if (platform::FileExists(CopyPath())) platform::DeleteFile(CopyPath());
}

void TDBCopyUpdate::Abandon() {
  if (copy_ >= 0) oxclosedatabase(copy_);
  copy_ = -1;
}

#pragma once
// Opening, creating, flushing and closing a data file, the open with timed
// retries and share modes, and the use of a file by a single call.
#include <cstdint>
#include <string>

#include "FileContext.h"
#include "platform/ShareModeFile.h"

namespace orbis {

// Timings of the open with retries.
constexpr int kMissingFileChecks = 5;
constexpr uint32_t kMissingFileWaitMs = 200;
constexpr uint32_t kLockedFileWaitMs = 500;
constexpr int kDataFileOpenTries = 10;

// Opens path (update: read and write, denying every other open; else read
// only, denying other writers), retrying as the engine does: a missing file
// is looked for 5 times 200 ms apart (-7), a refused open is tried `tries`
// times with 500 ms after each failure (-16). With report set those two
// errors are shown. The wait cursor shows meanwhile.
int16_t OpenWithRetries(platform::ShareModeFile& out, const std::string& path, bool update, int tries,
                        bool report);

// The working copy of a session: the name with its last character "~".
std::string WorkingCopyName(const std::string& fileName);

// Opens the data file in mode 0 (read) or 1 (update), closing it first when
// open; 0 or an error, which is also kept as the last error.
int16_t OpenDataFile(TFileContext& file, int16_t mode);
// Flushes and closes an open file; a virtual file only flushes. 0 or the
// flush error.
int16_t CloseDataFile(TFileContext& file);
// Writes the dirty blocks and the changed header counters. -10 when the
// file is not open; a virtual file gives 0.
int16_t FlushDataFile(TFileContext& file);
// Creates (truncates) the file with the initial layout and leaves it
// closed; 0 or -1.
int16_t CreateDataFile(TFileContext& file);
// Gives the context a new file name, closing the file first.
int16_t SwitchDataFile(TFileContext& file, const char* newName);

// A file used by one call: a closed file is opened for the call in the
// mode it needs and closed again (flushing) at Finish; an open file stays
// open. The last error is cleared at the start.
class TFileUse {
 public:
  TFileUse(TFileContext& file, bool update);
  ~TFileUse();
  TFileUse(const TFileUse&) = delete;
  TFileUse& operator=(const TFileUse&) = delete;

  // 0 when the file is ready, else the error (-17 when the call needs
  // update and the file is open for reading only).
  int16_t Status() const { return status_; }
  bool OpenedHere() const { return opened_; }
  // Closes a file opened for the call; returns result, or the close error
  // when result is not an error itself. Negative results become the file's
  // last error.
  int16_t Finish(int16_t result);

 private:
  TFileContext& file_;
  int16_t status_ = 0;
  bool opened_ = false;
  bool finished_ = false;
};

}  // namespace orbis

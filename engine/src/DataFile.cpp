// Data file open, create, flush, close; the retrying open; single-call use.
#include "DataFile.h"

#include "BlockIO.h"
#include "DebugLog.h"
#include "Errors.h"
#include "Handles.h"
#include "OrbisFiles.h"
#include "platform/Messages.h"

namespace orbis {

namespace {

// The header's layout must be one this context can walk: the same key
// layout as the dictionary's, a usable block size, sane counters.
bool HeaderLayoutValid(const TFileContext& file, const TFileHeader& h) {
  // The header's ID kind must repeat the numeric kind, or else equal the key length: a context
  // with 10-byte keys accepts 10 here and nothing else.
  int16_t expectedKind = file.header.idKind == kNumericIdKind ? kNumericIdKind : file.keyLength;
  if (h.idKind != expectedKind) return false;
  if (h.keyOffset != file.header.keyOffset) return false;
  if (!BlockSizeFits(h.blockSize, h.keyOffset, file.keyLength)) return false;
  // CreateDataFile lays out blocks 0 to 3, so a count below 4 is refused. Block 0 holds the
  // header, so the root lies in 1 to blocksInUse - 1.
  if (h.blocksInUse < 4 || h.rootBlock < 1 || h.rootBlock >= h.blocksInUse) return false;
  if (h.freeHead != kNoBlock && (h.freeHead < 1 || h.freeHead >= h.blocksInUse)) return false;
  return h.recordCount >= 0;
}

int16_t FailOpen(TFileContext& file, int16_t error) {
  // Ends a failed open at whatever step it stopped: the context is left closed with the error
  // kept, so a later call can try the open again.
  file.file.Close();
  file.fileOpen = false;
  file.lastError = error;
  MonitorTablesChanged();
  return error;
}

}  // namespace

int16_t OpenWithRetries(platform::ShareModeFile& out, const std::string& path, bool update, int tries,
                        bool report) {
  platform::WaitCursorScope cursor;
  bool exists = false;
  for (int i = 0; i < kMissingFileChecks; ++i) {
    if (platform::FileExists(path)) {
      exists = true;
      break;
    }
    // The wait follows the fifth check too, so an absent file costs about 5 x 200 = 1000 ms before
    // the error.
    TimedWait(kMissingFileWaitMs);
  }
  if (!exists) return report ? ReportError(kErrFileNotFound, path.c_str()) : kErrFileNotFound;
  platform::OpenMode mode = update ? platform::OpenMode::Update : platform::OpenMode::Read;
  for (int i = 0; i < tries; ++i) {
    if (out.Open(path, mode)) return 0;
    // With the 10 tries OpenDataFile passes, a file held by another process is given up after
    // about 10 x 500 ms = 5 seconds.
    TimedWait(kLockedFileWaitMs);
  }
  return report ? ReportError(kErrLockedRetry, path.c_str()) : kErrLockedRetry;
}

std::string WorkingCopyName(const std::string& fileName) {
  // back() needs at least one character, hence the separate answer for an empty name. "PARTS.DAT"
  // becomes "PARTS.DA~".
  if (fileName.empty()) return "~";
  std::string name = fileName;
  name.back() = '~';
  return name;
}

int16_t OpenDataFile(TFileContext& file, int16_t mode) {
  if (file.isVirtual) return 0;
  // Closing first flushes the waiting blocks under the old mode before the mode and the share
  // restriction change.
  if (file.fileOpen) CloseDataFile(file);
  DebugLogLine("oxopenfile:" + file.fileName);
  file.lastError = 0;
  file.updateMode = mode ? 1 : 0;
  file.cursorValid = false;
  file.searchLeaf = 0;
  // Must come before any read: blocks copied during an earlier open could otherwise be served as
  // the content of this one.
  DropImage(file);

  const std::string path = file.sessionState != 0 ? WorkingCopyName(file.fileName) : file.fileName;
  int16_t rc = OpenWithRetries(file.file, path, file.updateMode == 1, kDataFileOpenTries, false);
  if (rc < 0) return FailOpen(file, rc);
  file.fileOpen = true;
  MonitorTablesChanged();

  uint8_t bytes[kHeaderSize];
  if (file.file.ReadAt(0, bytes, kHeaderSize) != static_cast<int64_t>(kHeaderSize)) return FailOpen(file, kErrIO);
  TFileHeader h = DecodeHeader(bytes);
  // Checked before the other fields, because the checks below rely on the layout of the known
  // format.
  if (h.formatVersion >= kFirstIncompatibleVersion) return FailOpen(file, kErrNotCompatible);
  // An expected version of 0 accepts a file of any user version.
  if (file.expectedUserVersion != 0 && file.expectedUserVersion != h.userVersion) {
    return FailOpen(file, kErrUserVersion);
  }
  if (!HeaderLayoutValid(file, h)) return FailOpen(file, kErrNotCompatible);
  // The slots must fit the file's own block size before LoadRoot reads into them. The size was
  // checked by HeaderLayoutValid just above.
  if (h.blockSize != file.BlockSize()) {
    if (!AllocateSlotBuffers(file, h.blockSize)) return FailOpen(file, kErrOutOfMemory);
  }
  file.header = h;
  file.headerChanged = false;
  file.usable = static_cast<int16_t>(h.blockSize - kBlockHeaderSize);
  file.entrySize = static_cast<int16_t>(file.keyLength + 2);

  // An existing working copy keeps others from updating the original. Reading stays possible, and
  // a session is not stopped because it opens the working copy itself.
  if (file.updateMode == 1 && file.sessionState == 0 && platform::FileExists(WorkingCopyName(file.fileName))) {
    return FailOpen(file, kErrLocked);
  }

  // The slots are emptied before the root is loaded, so that LoadRoot reads it from this file and
  // does not find a block cached earlier.
  EmptyCache(file, false);
  rc = LoadRoot(file);
  if (rc < 0) return FailOpen(file, rc == kErrDatafile ? kErrDatafile : kErrIO);
  file.nextIndexVictim = kFirstIndexSlot;
  file.nextLeafVictim = kFirstLeafSlot;
  file.writeBlocked = false;
  return 0;
}

int16_t FlushDataFile(TFileContext& file) {
  if (file.isVirtual) return 0;
  if (!file.fileOpen) return kErrNotOpen;
  return FlushBlocks(file);
}

int16_t CloseDataFile(TFileContext& file) {
  if (file.isVirtual) return 0;
  if (!file.fileOpen) return 0;
  // The flush needs the open handle and the cached blocks, so it precedes the steps below. A flush
  // error does not stop the close; it is handed back once the context is closed.
  int16_t rc = FlushBlocks(file);
  file.file.Close();
  file.fileOpen = false;
  file.cursorValid = false;
  file.searchLeaf = 0;
  EmptyCache(file, false);
  DropImage(file);
  file.writeBlocked = false;
  DebugLogLine("oxclosefile:" + file.fileName);
  MonitorTablesChanged();
  return rc;
}

int16_t CreateDataFile(TFileContext& file) {
  if (file.fileOpen) CloseDataFile(file);
  const int bs = file.BlockSize();
  file.cursorValid = false;
  DropImage(file);

  if (file.isVirtual) {
    file.virtualArea.assign(static_cast<size_t>(bs) * 4, 0);
  } else if (!file.file.Create(file.fileName)) {
    file.lastError = kErrIO;
    return kErrIO;
  }

  file.header.formatVersion = kFormatVersion;
  file.header.reserved1 = 0;
  file.header.userVersion = file.expectedUserVersion;
  file.header.reserved2 = 0;
  file.header.blocksInUse = 4;
  file.header.rootBlock = 1;
  file.header.freeHead = kNoBlock;
  file.header.recordCount = 0;

  const int P = file.KeyOffset();
  const int K = file.keyLength;
  const int E = file.entrySize;
  // The three slots serve as scratch buffers for the new blocks. They are emptied first and zeroed
  // at the end, so no slot passes for a cached block.
  EmptyCache(file, false);
  TBlockSlot& zero = file.slots[kRootSlot];
  TBlockSlot& index = file.slots[kFirstIndexSlot];
  TBlockSlot& leaf = file.slots[file.firstLeafSlot];
  std::memset(zero.Block(), 0, bs);
  std::memset(index.Block(), 0, bs);
  std::memset(leaf.Block(), 0, bs);

  int16_t rc = WriteBlockRaw(file, 0, zero.Block());
  // Root and second-level block: one end-marker entry each.
  uint8_t* entry = index.Data();
  // An entry is the key followed by a 2-byte block number. With 10-byte keys the 0xFF bytes fill
  // offsets 0 to 9 and the number sits at 10: 2 in the root (block 1), then 3 in block 2, which
  // leads to the leaf.
  index.Block()[0] = kIndexBlock;
  index.SetUsed(static_cast<int16_t>(E));
  std::memset(entry, 0xFF, K);
  PutI16(entry + K, 2);
  if (rc == 0) rc = WriteBlockRaw(file, 1, index.Block());
  PutI16(entry + K, 3);
  if (rc == 0) rc = WriteBlockRaw(file, 2, index.Block());
  // Last leaf: the end-marker record, P + K bytes with the key all 0xFF.
  leaf.Block()[0] = kLeafBlock;
  leaf.SetUsed(static_cast<int16_t>(P + K));
  PutI16(leaf.Data(), static_cast<int16_t>(P + K));
  std::memset(leaf.Data() + P, 0xFF, K);
  if (rc == 0) rc = WriteBlockRaw(file, 3, leaf.Block());
  // The header goes over the zeroed block 0 last, and only when all four blocks were written.
  if (rc == 0) rc = WriteWholeHeader(file);
  std::memset(zero.Block(), 0, bs);
  std::memset(index.Block(), 0, bs);
  std::memset(leaf.Block(), 0, bs);
  file.headerChanged = false;
  file.nextIndexVictim = 2;
  file.nextLeafVictim = static_cast<int16_t>(file.firstLeafSlot + 1);

  if (!file.isVirtual) file.file.Close();
  DropImage(file);
  if (rc < 0) {
    file.lastError = kErrIO;
    return kErrIO;
  }
  if (file.isVirtual) {
    // A virtual file is never opened: its root is cached at once.
    rc = LoadRoot(file);
    if (rc < 0) return file.lastError = kErrIO;
  }
  return 0;
}

int16_t SwitchDataFile(TFileContext& file, const char* newName) {
  // The close comes before the length check, so a name that is too long leaves the context closed
  // under its old name.
  int16_t rc = CloseDataFile(file);
  std::string name = newName ? newName : "";
  if (name.size() > kMaxFileNameLength) return ReportError(kErrFileName);
  file.fileName = name;
  return rc < 0 ? rc : 0;
}

TFileUse::TFileUse(TFileContext& file, bool update) : file_(file) {
  file_.lastError = 0;
  if (file_.isVirtual) return;
  // Only a successful open here sets opened_, so Finish leaves a file alone that the caller had
  // open already.
  if (!file_.fileOpen) {
    status_ = OpenDataFile(file_, update ? 1 : 0);
    opened_ = status_ == 0;
    return;
  }
  if (update && file_.updateMode == 0) status_ = kErrReadOnly;
}

TFileUse::~TFileUse() {
  // Covers a return without Finish: the file is still closed, and a flush error then shows only in
  // the last error.
  if (!finished_) Finish(0);
}

int16_t TFileUse::Finish(int16_t result) {
  if (finished_) return result;
  finished_ = true;
  if (opened_) {
    int16_t rc = CloseDataFile(file_);
    // The first error wins: a result of 5 with a close error of -1 gives -1, while a result of -3
    // stays -3.
    if (result >= 0 && rc < 0) result = rc;
  }
  if (result < 0) file_.lastError = result;
  return result;
}

}  // namespace orbis

// ---- Exports ----

using namespace orbis;

ORBIS_API int16_t oxcreatefile(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  return CreateDataFile(*file);
}

ORBIS_API int16_t oxopenfile(int16_t db, int16_t mode) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  return OpenDataFile(*file, mode ? 1 : 0);
}

ORBIS_API int16_t oxbeginquickread(int16_t db) { return oxopenfile(db, 0); }
ORBIS_API int16_t oxbeginquickupdate(int16_t db) { return oxopenfile(db, 1); }

ORBIS_API int16_t oxendquick(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  int16_t rc = CloseDataFile(*file);
  if (rc < 0) return file->lastError = rc;
  // After a clean close the caller still gets an error kept during the quick mode, so calls in
  // between need not be checked one by one.
  return file->lastError;
}

ORBIS_API int16_t oxclosefile(int16_t db) { return oxendquick(db); }

ORBIS_API int16_t oxflush(int16_t db) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  int16_t rc = FlushDataFile(*file);
  // Flushing a closed file is answered with its code but does not replace the last error.
  if (rc < 0 && rc != kErrNotOpen) file->lastError = rc;
  return rc;
}

ORBIS_API int16_t oxswitchfile(int16_t db, const char* fileName) {
  TFileContext* file = CheckFileHandle(db);
  if (!file) return kErrFileHandle;
  return SwitchDataFile(*file, fileName);
}

ORBIS_API int16_t oxclosedatabase(int16_t db) {
  // Releasing the context also releases a dictionary it owns, through the function installed by
  // SetDictionaryRelease.
  if (!CheckFileHandle(db)) return kErrFileHandle;
  return ReleaseFileContext(db);
}

ORBIS_API int16_t oxreleasefile(int16_t db) { return oxclosedatabase(db); }

ORBIS_API int16_t oxgetlasterror(int16_t db) {
  TFileContext* file = FileContextOf(db);
  if (!file) return kErrFileHandle;
  // Reading does not clear the error; the next open or TFileUse does.
  return file->lastError;
}

// Handle table, context set-up and release, header coding.
#include "Handles.h"

#include <new>

#include "DataFile.h"
#include "DebugLog.h"
#include "Errors.h"

namespace orbis {

namespace {

// Owns the file contexts and hands them out by handle, the index into this table; a null entry is
// a free handle. CreateFileContext checks the key layout, sizes the buffers and stores the
// finished context here, and ReleaseFileContext closes, deletes and clears it. Two hooks let other
// layers supply the record filter and the release of dictionaries. The header coding turns a
// TFileHeader into its fixed byte layout and back.
TFileContext* g_files[kMaxFiles] = {};
// While this is null, an owned dictionary is not released with its context.
TDictionaryRelease g_dictionaryRelease = nullptr;
TRecordFilter g_recordFilter = nullptr;

}  // namespace

// Writes 26 bytes, the last field taking 22 to 25. The offsets must match DecodeHeader one for
// one.
void EncodeHeader(const TFileHeader& h, uint8_t* out) {
  PutI16(out + 0, h.formatVersion);
  PutI16(out + 2, h.reserved1);
  PutI32(out + 4, h.userVersion);
  PutI16(out + 8, h.reserved2);
  PutI16(out + 10, h.blockSize);
  PutI16(out + 12, h.keyOffset);
  PutI16(out + 14, h.idKind);
  PutI16(out + 16, h.blocksInUse);
  PutI16(out + 18, h.rootBlock);
  PutI16(out + 20, h.freeHead);
  PutI32(out + 22, h.recordCount);
}

// Fields are taken as they stand, with no range checks, so the caller has to judge them.
TFileHeader DecodeHeader(const uint8_t* in) {
  TFileHeader h;
  h.formatVersion = GetI16(in + 0);
  h.reserved1 = GetI16(in + 2);
  h.userVersion = GetI32(in + 4);
  h.reserved2 = GetI16(in + 8);
  h.blockSize = GetI16(in + 10);
  h.keyOffset = GetI16(in + 12);
  h.idKind = GetI16(in + 14);
  h.blocksInUse = GetI16(in + 16);
  h.rootBlock = GetI16(in + 18);
  h.freeHead = GetI16(in + 20);
  h.recordCount = GetI32(in + 22);
  return h;
}

// Either bound can be the stricter one. With key offset 2 and length 20, three entries need 66
// bytes and the leaf rule 52; with offset 10 and length 4 they need 18 and 36.
bool BlockSizeFits(int blockSize, int keyOffset, int keyLength) {
  if (blockSize <= 0 || blockSize > kMaxBlockSize) return false;
  int usable = blockSize - kBlockHeaderSize;
  int entry = keyLength + 2;
  // A full index block is split so that each half takes one more entry:
  // that needs three entries a block.
  if (usable < 3 * entry) return false;
  // Records up to U / 2 are stored whole; a longer one keeps P + K + 4
  // bytes in its leaf, which must fit the same bound.
  if (usable / 2 < keyOffset + keyLength + 4) return false;
  // An overflow block must hold at least one byte after its header.
  return blockSize - kOverflowHeaderSize >= 1;
}

void SetRecordFilter(TRecordFilter filter) { g_recordFilter = filter; }

bool RecordPassesFilter(TFileContext& file, const uint8_t* record) {
  return g_recordFilter == nullptr || g_recordFilter(file, record);
}

TFileContext* FileContextOf(int16_t db) {
  if (db < 0 || db >= kMaxFiles) return nullptr;
  return g_files[db];
}

TFileContext* CheckFileHandle(int16_t db) {
  TFileContext* file = FileContextOf(db);
  if (!file) ReportError(kErrFileHandle);
  return file;
}

// All or nothing: if one allocation fails, every slot loses its buffer. Old contents and dirty
// marks are dropped without being written, so pending changes must be saved beforehand.
bool AllocateSlotBuffers(TFileContext& file, int16_t blockSize) {
  for (TBlockSlot& slot : file.slots) {
    slot.buffer.reset(new (std::nothrow) uint8_t[blockSize]());
    slot.blockNumber = 0;
    slot.dirty = 0;
    if (!slot.buffer) {
      for (TBlockSlot& s : file.slots) s.buffer.reset();
      return false;
    }
  }
  return true;
}

// The unique_ptr holds the context until the end, so each early error return frees it and leaves
// the table untouched.
int16_t CreateFileContext(int16_t dictionary, const char* fileName, int16_t blockSize, int16_t idKind,
                          int16_t keyKind, int16_t classIdLength, int16_t objectIdLength,
                          int16_t requestedBuffers, int32_t userVersion, bool ownsDictionary) {
  // Two slots are added to the request before clamping: 6 asks for 8 leaf slots, if that lies
  // within the limits.
  int leafSlots = requestedBuffers + 2;
  if (leafSlots < kMinLeafSlots) leafSlots = kMinLeafSlots;
  if (leafSlots > kMaxLeafSlots) leafSlots = kMaxLeafSlots;

  int16_t db = -1;
  for (int16_t i = 0; i < kMaxFiles; ++i) {
    if (!g_files[i]) {
      db = i;
      break;
    }
  }
  if (db < 0) return ReportError(kErrTooManyFiles);

  std::unique_ptr<TFileContext> file(new (std::nothrow) TFileContext);
  if (!file) return ReportError(kErrOutOfMemory);

  file->lastError = 0;
  file->fileOpen = false;
  file->updateMode = 1;
  file->header.userVersion = userVersion;
  file->expectedUserVersion = userVersion;
  if (fileName == nullptr) {
    file->isVirtual = true;
    file->fileName = "VIRTUAL";
  } else {
    file->fileName = fileName;
    if (file->fileName.size() > kMaxFileNameLength) return ReportError(kErrFileName);
  }

  if (classIdLength + objectIdLength > kMaxKeyLength || classIdLength > kMaxClassIdLength ||
      (idKind < 0 && idKind != kNumericIdKind)) {
    return ReportError(kErrRecordId);
  }
  // Numeric IDs override the caller's key kind and ID length. This must precede the key offset and
  // length below, which are derived from both.
  if (idKind == kNumericIdKind) {
    keyKind = 2;
    objectIdLength = kNumericIdLength;
  }
  // Layouts the tree cannot work with: no object ID, a negative class ID, an
  // unknown key kind, a block too small for the keys (or too large).
  if (classIdLength < 0 || objectIdLength < 1 || (keyKind != 1 && keyKind != 2)) {
    return ReportError(kErrRecordId);
  }
  // Keys start after a two-byte prefix. With class length 4 and object length 10, kind 1 gives
  // offset 2 and length 14, kind 2 offset 6 and length 10.
  int16_t keyOffset = keyKind == 1 ? 2 : static_cast<int16_t>(classIdLength + 2);
  int16_t keyLength = keyKind == 1 ? static_cast<int16_t>(classIdLength + objectIdLength) : objectIdLength;
  if (!BlockSizeFits(blockSize, keyOffset, keyLength)) return ReportError(kErrRecordId);

  file->keyKind = keyKind;
  file->classIdLength = classIdLength;
  file->objectIdLength = objectIdLength;
  file->classIdOffset = 2;
  file->objectIdOffset = static_cast<int16_t>(classIdLength + 2);
  file->keyLength = keyLength;
  file->header.blockSize = blockSize;
  file->header.keyOffset = keyOffset;
  file->header.idKind = idKind == kNumericIdKind ? kNumericIdKind : keyLength;
  file->header.freeHead = kNoBlock;
  file->entrySize = static_cast<int16_t>(keyLength + 2);
  file->usable = static_cast<int16_t>(blockSize - kBlockHeaderSize);
  file->firstLeafSlot = kFirstLeafSlot;
  file->nextIndexVictim = kFirstIndexSlot;
  file->nextLeafVictim = kFirstLeafSlot;
  // Leaf slots follow the slots below kFirstLeafSlot, so the total includes those.
  file->slotCount = static_cast<int16_t>(leafSlots + kFirstLeafSlot);
  file->slots.resize(file->slotCount);
  if (!AllocateSlotBuffers(*file, blockSize)) return ReportError(kErrOutOfMemory);

  file->dictionary = dictionary;
  file->ownsDictionary = ownsDictionary;
  DebugLogLine("oxinitfile:" + file->fileName);
  // Stored only once complete, and before the monitor is told, so that its recount includes the
  // new context.
  g_files[db] = file.release();
  MonitorTablesChanged();
  return db;
}

// The order matters: the file is closed before its working copy is deleted, the dictionary handle
// is read before the context is freed, and the entry is cleared before the monitor recounts.
int16_t ReleaseFileContext(int16_t db) {
  TFileContext* file = FileContextOf(db);
  if (!file) return ReportError(kErrFileHandle);
  CloseDataFile(*file);
  if (file->sessionState != 0 && !file->isVirtual) platform::DeleteFile(WorkingCopyName(file->fileName));
  DebugLogLine("oxreleasefile:" + file->fileName);
  if (file->ownsDictionary && g_dictionaryRelease) g_dictionaryRelease(file->dictionary);
  g_files[db] = nullptr;
  delete file;
  MonitorTablesChanged();
  return 0;
}

int CountFileContexts() {
  int n = 0;
  for (TFileContext* file : g_files) n += file != nullptr;
  return n;
}

int CountOpenFiles() {
  int n = 0;
  // The null test comes first, so a free entry is not dereferenced.
  for (TFileContext* file : g_files) n += file != nullptr && file->fileOpen;
  return n;
}

void SetDictionaryRelease(TDictionaryRelease release) { g_dictionaryRelease = release; }

}  // namespace orbis

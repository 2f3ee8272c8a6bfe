// Block transfer, block cache, allocation and the change log.
#include "BlockIO.h"

#include <algorithm>

#include "Errors.h"

namespace orbis {

namespace {

int64_t BlockOffset(const TFileContext& file, int16_t number) {
  return static_cast<int64_t>(number) * file.BlockSize();
}

TBlockChange* FindChange(TFileContext& file, int16_t number) {
  for (TBlockChange& change : file.changes.blocks) {
    if (change.blockNumber == number) return &change;
  }
  return nullptr;
}

// Blocks that existed before the operation are logged; blocks it appended
// are simply dropped by an undo.
bool NeedsLog(TFileContext& file, int16_t number) {
  return file.changes.active && number > 0 && number < file.changes.header.blocksInUse &&
         FindChange(file, number) == nullptr;
}

void LogFromSlot(TFileContext& file, int slot) {
  TBlockSlot& s = file.slots[slot];
  TBlockChange change;
  change.blockNumber = s.blockNumber;
  change.wasDirty = s.dirty != 0;
  change.wasCached = true;
  change.before.assign(s.Block(), s.Block() + file.BlockSize());
  file.changes.blocks.push_back(std::move(change));
}

int16_t LogFromFile(TFileContext& file, int16_t number) {
  TBlockChange change;
  change.blockNumber = number;
  change.before.resize(file.BlockSize());
  int16_t rc = ReadBlockRaw(file, number, change.before.data());
  if (rc < 0) return rc;
  file.changes.blocks.push_back(std::move(change));
  return 0;
}

void NoteWrittenOut(TFileContext& file, int16_t number) {
  if (!file.changes.active) return;
  if (TBlockChange* change = FindChange(file, number)) change->writtenOut = true;
}

int16_t PickVictim(TFileContext& file, TSlotClass cls, uint32_t avoidMask) {
  int first = cls == TSlotClass::Index ? kFirstIndexSlot : file.firstLeafSlot;
  int last = cls == TSlotClass::Index ? kLastIndexSlot : file.slotCount - 1;
  int16_t& next = cls == TSlotClass::Index ? file.nextIndexVictim : file.nextLeafVictim;
  int count = last - first + 1;
  // An empty slot of the class is taken first.
  for (int i = first; i <= last; ++i) {
    if (file.slots[i].blockNumber == 0 && !(avoidMask & SlotBit(i))) return static_cast<int16_t>(i);
  }
  for (int tries = 0; tries < count; ++tries) {
    int slot = next;
    if (slot < first || slot > last) slot = first;
    next = static_cast<int16_t>(slot + 1 > last ? first : slot + 1);
    if (!(avoidMask & SlotBit(slot))) return static_cast<int16_t>(slot);
  }
  return -1;
}

void SetImageState(TFileContext& file, size_t number, uint8_t state) {
  uint8_t& now = file.imageState[number];
  if (now == kImageDirty) --file.imageDirtyCount;
  if (state == kImageDirty) ++file.imageDirtyCount;
  now = state;
}

// Keeps the block's content in the copy of the open file, clean (as the
// file holds it) or dirty (not yet written); false when the block lies
// beyond the copy's limit.
bool KeepInImage(TFileContext& file, int16_t number, const uint8_t* buffer, uint8_t state) {
  if (number <= 0) return false;
  const size_t bs = static_cast<size_t>(file.BlockSize());
  const size_t end = (static_cast<size_t>(number) + 1) * bs;
  if (end > kImageLimit) return false;
  if (file.image.size() < end) {
    const size_t most = kImageLimit / bs * bs;
    file.image.resize(std::min(std::max(end, file.image.size() * 2), most));
    file.imageState.resize(file.image.size() / bs, kImageAbsent);
  }
  std::memcpy(file.image.data() + number * bs, buffer, bs);
  SetImageState(file, static_cast<size_t>(number), state);
  return true;
}

// Hands a changed block to the file: the copy of the open file keeps it
// until the flush writes it, or, beyond the copy's limit, it is written
// at once. A virtual file takes it into its memory area.
int16_t StoreBlock(TFileContext& file, int16_t number, const uint8_t* buffer) {
  if (!file.isVirtual && KeepInImage(file, number, buffer, kImageDirty)) return 0;
  return WriteBlockRaw(file, number, buffer);
}

// Writes the blocks the copy holds unwritten, each run of neighbouring
// blocks with one call, in the order of the file.
int16_t WriteImageBack(TFileContext& file) {
  if (file.imageDirtyCount == 0) return 0;
  const size_t bs = static_cast<size_t>(file.BlockSize());
  const size_t count = file.imageState.size();
  int16_t result = 0;
  size_t first = 1;
  while (first < count) {
    if (file.imageState[first] != kImageDirty) {
      ++first;
      continue;
    }
    size_t end = first + 1;
    while (end < count && file.imageState[end] == kImageDirty) ++end;
    const int64_t bytes = static_cast<int64_t>((end - first) * bs);
    if (file.file.WriteAt(static_cast<int64_t>(first * bs), file.image.data() + first * bs, bytes) == bytes) {
      for (size_t i = first; i < end; ++i) SetImageState(file, i, kImageClean);
    } else {
      result = kErrIO;
    }
    first = end;
  }
  return result;
}

// Frees a victim slot for another block: a dirty one is written back.
int16_t VacateSlot(TFileContext& file, int slot) {
  TBlockSlot& s = file.slots[slot];
  if (s.dirty && s.blockNumber != 0) {
    if (file.writeBlocked) return kErrIO;
    int16_t rc = StoreBlock(file, s.blockNumber, s.Block());
    if (rc < 0) return rc;
    NoteWrittenOut(file, s.blockNumber);
  }
  s.dirty = 0;
  s.blockNumber = 0;
  return 0;
}

}  // namespace

void DropImage(TFileContext& file) {
  file.image.clear();
  file.image.shrink_to_fit();
  file.imageState.clear();
  file.imageState.shrink_to_fit();
  file.imageDirtyCount = 0;
}

int16_t ReadBlockRaw(TFileContext& file, int16_t number, uint8_t* buffer) {
  const int bs = file.BlockSize();
  if (number < 0) return kErrIO;
  if (file.isVirtual) {
    size_t offset = static_cast<size_t>(BlockOffset(file, number));
    if (offset + bs > file.virtualArea.size()) return kErrIO;
    std::memcpy(buffer, file.virtualArea.data() + offset, bs);
    return 0;
  }
  if (static_cast<size_t>(number) < file.imageState.size() && file.imageState[number] != kImageAbsent) {
    std::memcpy(buffer, file.image.data() + static_cast<size_t>(number) * bs, bs);
    return 0;
  }
  if (file.file.ReadAt(BlockOffset(file, number), buffer, bs) != bs) return kErrIO;
  KeepInImage(file, number, buffer, kImageClean);
  return 0;
}

int16_t WriteBlockRaw(TFileContext& file, int16_t number, const uint8_t* buffer) {
  const int bs = file.BlockSize();
  if (number < 0) return kErrIO;
  if (file.isVirtual) {
    size_t offset = static_cast<size_t>(BlockOffset(file, number));
    if (offset + bs > file.virtualArea.size()) file.virtualArea.resize(offset + bs);
    std::memcpy(file.virtualArea.data() + offset, buffer, bs);
    return 0;
  }
  if (file.file.WriteAt(BlockOffset(file, number), buffer, bs) != bs) {
    if (static_cast<size_t>(number) < file.imageState.size()) SetImageState(file, number, kImageAbsent);
    return kErrIO;
  }
  KeepInImage(file, number, buffer, kImageClean);
  return 0;
}

namespace {
// Writes size bytes of the encoded header from offset on.
int16_t WriteHeaderBytes(TFileContext& file, size_t offset, size_t size) {
  uint8_t bytes[kHeaderSize];
  EncodeHeader(file.header, bytes);
  if (file.isVirtual) {
    if (file.virtualArea.size() < kHeaderSize) return kErrIO;
    std::memcpy(file.virtualArea.data() + offset, bytes + offset, size);
    return 0;
  }
  if (file.file.WriteAt(static_cast<int64_t>(offset), bytes + offset, static_cast<int64_t>(size)) !=
      static_cast<int64_t>(size)) {
    return kErrIO;
  }
  return 0;
}
}  // namespace

int16_t WriteHeaderCounters(TFileContext& file) {
  return WriteHeaderBytes(file, kHeaderCountersOffset, kHeaderCountersSize);
}

int16_t WriteWholeHeader(TFileContext& file) { return WriteHeaderBytes(file, 0, kHeaderSize); }

int FindCachedSlot(const TFileContext& file, int16_t number) {
  if (number <= 0) return -1;
  for (int i = 0; i < file.slotCount; ++i) {
    if (file.slots[i].blockNumber == number) return i;
  }
  return -1;
}

int GetBlock(TFileContext& file, int16_t number, TSlotClass cls, uint32_t avoidMask) {
  int first = cls == TSlotClass::Index ? kFirstIndexSlot : file.firstLeafSlot;
  int last = cls == TSlotClass::Index ? kLastIndexSlot : file.slotCount - 1;
  for (int i = first; i <= last; ++i) {
    if (file.slots[i].blockNumber == number) return i;
  }
  // A block cached in another class (a leaf freed and reused as an index
  // block, say) is written back and forgotten there first.
  int other = FindCachedSlot(file, number);
  if (other == kRootSlot) return kErrDatafile;
  if (other > 0) {
    if ((avoidMask & SlotBit(other)) != 0) return kErrDatafile;
    int16_t rc = VacateSlot(file, other);
    if (rc < 0) return rc;
  }
  int slot = PickVictim(file, cls, avoidMask);
  if (slot < 0) return kErrOutOfMemory;
  int16_t rc = VacateSlot(file, slot);
  if (rc < 0) return rc;
  rc = ReadBlockRaw(file, number, file.slots[slot].Block());
  if (rc < 0) return rc;
  file.slots[slot].blockNumber = number;
  return slot;
}

int ClaimSlot(TFileContext& file, int16_t number, TSlotClass cls, uint32_t avoidMask) {
  int cached = FindCachedSlot(file, number);
  if (cached == kRootSlot) return kErrDatafile;
  if (cached > 0) {
    int16_t rc = VacateSlot(file, cached);
    if (rc < 0) return rc;
  }
  if (NeedsLog(file, number)) {
    int16_t rc = LogFromFile(file, number);
    if (rc < 0) return rc;
  }
  int slot = PickVictim(file, cls, avoidMask);
  if (slot < 0) return kErrOutOfMemory;
  int16_t rc = VacateSlot(file, slot);
  if (rc < 0) return rc;
  TBlockSlot& s = file.slots[slot];
  std::memset(s.Block(), 0, file.BlockSize());
  s.blockNumber = number;
  s.dirty = 1;
  return slot;
}

int16_t LoadRoot(TFileContext& file) {
  TBlockSlot& root = file.slots[kRootSlot];
  if (root.blockNumber == file.header.rootBlock && root.blockNumber != 0) return 0;
  if (file.header.rootBlock <= 0 || file.header.rootBlock >= file.header.blocksInUse) return kErrDatafile;
  int16_t rc = ReadBlockRaw(file, file.header.rootBlock, root.Block());
  if (rc < 0) {
    root.blockNumber = 0;
    return rc;
  }
  root.blockNumber = file.header.rootBlock;
  root.dirty = 0;
  return 0;
}

void EmptyCache(TFileContext& file, bool keepRoot) {
  for (int i = keepRoot ? 1 : 0; i < file.slotCount; ++i) {
    file.slots[i].blockNumber = 0;
    file.slots[i].dirty = 0;
  }
}

int16_t ReadBlockCurrent(TFileContext& file, int16_t number, uint8_t* buffer) {
  int slot = FindCachedSlot(file, number);
  if (slot >= 0) {
    std::memcpy(buffer, file.slots[slot].Block(), file.BlockSize());
    return 0;
  }
  return ReadBlockRaw(file, number, buffer);
}

void ChangeSlot(TFileContext& file, int slot) {
  TBlockSlot& s = file.slots[slot];
  if (NeedsLog(file, s.blockNumber)) LogFromSlot(file, slot);
  s.dirty = 1;
}

int16_t WriteBlockNow(TFileContext& file, int16_t number, const uint8_t* buffer) {
  int cached = FindCachedSlot(file, number);
  if (NeedsLog(file, number)) {
    if (cached >= 0) {
      LogFromSlot(file, cached);
    } else {
      int16_t rc = LogFromFile(file, number);
      if (rc < 0) return rc;
    }
  }
  int16_t rc = StoreBlock(file, number, buffer);
  if (rc < 0) return rc;
  NoteWrittenOut(file, number);
  if (cached >= 0) {
    if (cached == kRootSlot) {
      std::memcpy(file.slots[cached].Block(), buffer, file.BlockSize());
    } else {
      file.slots[cached].blockNumber = 0;
    }
    file.slots[cached].dirty = 0;
  }
  return 0;
}

int16_t AllocateBlock(TFileContext& file, int16_t& number) {
  TFileHeader& h = file.header;
  if (h.freeHead != kNoBlock) {
    int16_t block = h.freeHead;
    if (block <= 0 || block >= h.blocksInUse || block == h.rootBlock) return kErrDatafile;
    std::vector<uint8_t> buffer(file.BlockSize());
    int16_t rc = ReadBlockCurrent(file, block, buffer.data());
    if (rc < 0) return rc;
    if (buffer[0] != kFreeBlock) return kErrDatafile;
    h.freeHead = GetI16(buffer.data() + 1);
    file.headerChanged = true;
    number = block;
    return 0;
  }
  if (h.blocksInUse >= kMaxBlocks) return kErrLogicallyFull;
  int16_t block = h.blocksInUse;
  std::vector<uint8_t> zeros(file.BlockSize(), 0);
  int16_t rc = StoreBlock(file, block, zeros.data());
  if (rc < 0) return rc;
  h.blocksInUse = static_cast<int16_t>(block + 1);
  file.headerChanged = true;
  number = block;
  return 0;
}

int16_t FreeBlock(TFileContext& file, int16_t number) {
  std::vector<uint8_t> buffer(file.BlockSize(), 0);
  buffer[0] = kFreeBlock;
  PutI16(buffer.data() + 1, file.header.freeHead);
  int16_t rc = WriteBlockNow(file, number, buffer.data());
  if (rc < 0) return rc;
  int cached = FindCachedSlot(file, number);
  if (cached > 0) {
    file.slots[cached].blockNumber = 0;
    file.slots[cached].dirty = 0;
  }
  file.header.freeHead = number;
  file.headerChanged = true;
  return 0;
}

int16_t FlushBlocks(TFileContext& file) {
  if (file.writeBlocked) return kErrIO;
  int16_t result = 0;
  for (int i = 0; i < file.slotCount; ++i) {
    TBlockSlot& s = file.slots[i];
    if (!s.dirty || s.blockNumber == 0) continue;
    int16_t rc = StoreBlock(file, s.blockNumber, s.Block());
    if (rc < 0) {
      if (result == 0) result = rc;
      continue;
    }
    s.dirty = 0;
  }
  if (int16_t rc = WriteImageBack(file); rc < 0 && result == 0) result = rc;
  if (result == 0 && file.headerChanged) {
    result = WriteHeaderCounters(file);
    if (result == 0) file.headerChanged = false;
  }
  return result;
}

void BeginChanges(TFileContext& file) {
  file.changes.blocks.clear();
  file.changes.header = file.header;
  file.changes.headerChanged = file.headerChanged;
  file.changes.active = true;
}

void CommitChanges(TFileContext& file) {
  file.changes.blocks.clear();
  file.changes.active = false;
}

void UndoChanges(TFileContext& file) {
  if (!file.changes.active) return;
  file.changes.active = false;
  file.header = file.changes.header;
  file.headerChanged = file.changes.headerChanged;
  for (TBlockChange& change : file.changes.blocks) {
    int slot = FindCachedSlot(file, change.blockNumber);
    if (change.writtenOut) {
      // The file holds the failed operation's content: put back the
      // earlier one.
      if (StoreBlock(file, change.blockNumber, change.before.data()) < 0) file.writeBlocked = true;
      if (slot >= 0) {
        std::memcpy(file.slots[slot].Block(), change.before.data(), file.BlockSize());
        file.slots[slot].dirty = 0;
      }
    } else if (slot >= 0) {
      std::memcpy(file.slots[slot].Block(), change.before.data(), file.BlockSize());
      file.slots[slot].dirty = change.wasDirty ? 1 : 0;
    }
  }
  // Blocks appended by the failed operation are out of the file again.
  for (int i = 0; i < file.slotCount; ++i) {
    if (file.slots[i].blockNumber >= file.header.blocksInUse) {
      file.slots[i].blockNumber = 0;
      file.slots[i].dirty = 0;
    }
  }
  file.changes.blocks.clear();
}

int16_t EndChanges(TFileContext& file, int16_t result) {
  if (result < 0) {
    UndoChanges(file);
  } else {
    CommitChanges(file);
  }
  return result;
}

}  // namespace orbis

// Block transfer, block cache, the copy of an open file's blocks,
// allocation and the change log.
#include "BlockIO.h"

#include <algorithm>
#include <new>

#include "Errors.h"

namespace orbis {

namespace {

constexpr size_t kImageChunkBytes = 256u << 10;  // at most, unless one block is larger
constexpr size_t kImageMinChunkBlocks = 16;

int64_t BlockOffset(const TFileContext& file, int16_t number) {
  return static_cast<int64_t>(number) * file.BlockSize();
}

// ---- The copy of the open file's blocks ----

size_t BlockBytes(const TFileContext& file) { return static_cast<size_t>(file.BlockSize()); }

bool InImageRange(const TFileContext& file, int16_t number) {
  return !file.isVirtual && number > 0 && (static_cast<size_t>(number) + 1) * BlockBytes(file) <= file.imageLimit;
}

uint8_t ImageState(const TFileContext& file, int16_t number) {
  const std::vector<uint8_t>& state = file.image.state;
  return static_cast<size_t>(number) < state.size() ? state[number] : static_cast<uint8_t>(kImageAbsent);
}

void SetImageState(TFileContext& file, int16_t number, uint8_t state) {
  TBlockImage& image = file.image;
  if (image.state.size() <= static_cast<size_t>(number)) image.state.resize(number + 1, kImageAbsent);
  uint8_t& now = image.state[number];
  if (now == kImageDirty) --image.dirtyCount;
  if (state == kImageDirty) ++image.dirtyCount;
  now = state;
}

// Where the block lies in the copy, making room for it; nullptr beyond the
// copy's limit (or when no memory is left for it).
uint8_t* ImagePlace(TFileContext& file, int16_t number) {
  if (!InImageRange(file, number)) return nullptr;
  TBlockImage& image = file.image;
  const size_t bs = BlockBytes(file);
  if (image.chunks.empty()) {
    // Chunks sized for the file as it opened: the whole of a small file in
    // one, a large one in chunks of kImageChunkBytes.
    const size_t wanted = std::max<size_t>(file.header.blocksInUse, kImageMinChunkBlocks);
    image.chunkShift = 0;
    while ((size_t{1} << image.chunkShift) < wanted && (bs << (image.chunkShift + 1)) <= kImageChunkBytes) {
      ++image.chunkShift;
    }
  }
  const size_t chunk = static_cast<size_t>(number) >> image.chunkShift;
  if (image.chunks.size() <= chunk) image.chunks.resize(chunk + 1);
  if (!image.chunks[chunk]) {
    image.chunks[chunk].reset(new (std::nothrow) uint8_t[bs << image.chunkShift]);
    if (!image.chunks[chunk]) return nullptr;
  }
  const size_t within = static_cast<size_t>(number) & ((size_t{1} << image.chunkShift) - 1);
  return image.chunks[chunk].get() + within * bs;
}

// Keeps the block's content in the copy, clean (as the file holds it) or
// dirty (not yet written); false when the copy cannot hold it.
bool KeepInImage(TFileContext& file, int16_t number, const uint8_t* buffer, uint8_t state) {
  uint8_t* place = ImagePlace(file, number);
  if (!place) return false;
  if (place != buffer) std::memcpy(place, buffer, BlockBytes(file));
  SetImageState(file, number, state);
  return true;
}

// Hands a changed block to the file: the copy keeps it until the flush
// writes it; beyond the copy's limit it is written at once. A virtual file
// takes it into its memory area.
int16_t StoreBlock(TFileContext& file, int16_t number, const uint8_t* buffer) {
  if (KeepInImage(file, number, buffer, kImageDirty)) return 0;
  return WriteBlockRaw(file, number, buffer);
}

// Writes the blocks the copy holds unwritten from block `from` on, each
// run of neighbouring blocks of one chunk with one call; blocks from `to`
// on are left. Stops at the first failure.
int16_t WriteImageRuns(TFileContext& file, size_t from, size_t to) {
  TBlockImage& image = file.image;
  const size_t bs = BlockBytes(file);
  const size_t perChunk = size_t{1} << image.chunkShift;
  to = std::min(to, image.state.size());
  size_t first = std::max<size_t>(from, 1);
  while (first < to) {
    if (image.state[first] != kImageDirty) {
      ++first;
      continue;
    }
    const size_t chunkEnd = (first / perChunk + 1) * perChunk;
    size_t end = first + 1;
    while (end < to && end < chunkEnd && image.state[end] == kImageDirty) ++end;
    const uint8_t* bytes = image.chunks[first / perChunk].get() + (first % perChunk) * bs;
    const int64_t length = static_cast<int64_t>((end - first) * bs);
    if (file.file.WriteAt(static_cast<int64_t>(first * bs), bytes, length) != length) return kErrIO;
    for (size_t i = first; i < end; ++i) SetImageState(file, static_cast<int16_t>(i), kImageClean);
    first = end;
  }
  return 0;
}

// Writes every block the copy holds unwritten, in the order of the file.
// Blocks beyond the file's end go first: when the file cannot grow (a full
// disk), nothing it holds has changed yet.
int16_t WriteImageBack(TFileContext& file) {
  if (file.image.dirtyCount == 0) return 0;
  const int64_t size = file.file.Size();
  if (size < 0) return kErrIO;
  const size_t fileBlocks = static_cast<size_t>(size) / BlockBytes(file);
  int16_t rc = WriteImageRuns(file, fileBlocks, file.image.state.size());
  if (rc == 0) rc = WriteImageRuns(file, 1, fileBlocks);
  return rc;
}

// ---- The change log ----

TBlockChange* FindChange(TFileContext& file, int16_t number) {
  for (size_t i = 0; i < file.changes.count; ++i) {
    if (file.changes.blocks[i].blockNumber == number) return &file.changes.blocks[i];
  }
  return nullptr;
}

// Blocks that existed before the operation are logged; blocks it appended
// are simply dropped by an undo.
bool NeedsLog(TFileContext& file, int16_t number) {
  return file.changes.active && number > 0 && number < file.changes.header.blocksInUse &&
         FindChange(file, number) == nullptr;
}

// A log entry for the block, its buffer kept from an earlier operation.
TBlockChange& NewChange(TFileContext& file, int16_t number) {
  TChangeLog& log = file.changes;
  if (log.count == log.blocks.size()) log.blocks.emplace_back();
  TBlockChange& change = log.blocks[log.count++];
  change.blockNumber = number;
  change.wasDirty = false;
  change.wasCached = false;
  change.writtenOut = false;
  return change;
}

void LogFromSlot(TFileContext& file, int slot) {
  TBlockSlot& s = file.slots[slot];
  TBlockChange& change = NewChange(file, s.blockNumber);
  change.wasDirty = s.dirty != 0;
  change.wasCached = true;
  change.before.assign(s.Block(), s.Block() + file.BlockSize());
}

int16_t LogFromFile(TFileContext& file, int16_t number) {
  TBlockChange& change = NewChange(file, number);
  change.before.resize(file.BlockSize());
  int16_t rc = ReadBlockRaw(file, number, change.before.data());
  if (rc < 0) --file.changes.count;
  return rc;
}

void NoteWrittenOut(TFileContext& file, int16_t number) {
  if (!file.changes.active) return;
  if (TBlockChange* change = FindChange(file, number)) change->writtenOut = true;
}

// ---- Slots ----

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

// Frees a victim slot for another block: a dirty one is written back (into
// the copy, where it lies already, or beyond it to the file).
int16_t VacateSlot(TFileContext& file, int slot) {
  TBlockSlot& s = file.slots[slot];
  if (s.dirty && s.blockNumber != 0) {
    if (file.writeBlocked) return kErrIO;
    if (s.place) {
      SetImageState(file, s.blockNumber, kImageDirty);
    } else {
      int16_t rc = WriteBlockRaw(file, s.blockNumber, s.Block());
      if (rc < 0) return rc;
    }
    NoteWrittenOut(file, s.blockNumber);
  }
  s.Release();
  return 0;
}

// Puts the block into an empty slot: its place in the copy, read from the
// file when the copy does not hold it yet.
int16_t LoadIntoSlot(TFileContext& file, int slot, int16_t number) {
  TBlockSlot& s = file.slots[slot];
  uint8_t* place = ImagePlace(file, number);
  if (place) {
    if (ImageState(file, number) == kImageAbsent) {
      const int bs = file.BlockSize();
      if (file.file.ReadAt(BlockOffset(file, number), place, bs) != bs) return kErrIO;
      SetImageState(file, number, kImageClean);
    }
  } else {
    int16_t rc = ReadBlockRaw(file, number, s.buffer.get());
    if (rc < 0) return rc;
  }
  s.place = place;
  s.blockNumber = number;
  s.dirty = 0;
  return 0;
}

}  // namespace

void DropImage(TFileContext& file) {
  for (TBlockSlot& s : file.slots) {
    if (s.place) s.Release();
  }
  file.image = TBlockImage();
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
  if (ImageState(file, number) != kImageAbsent) {
    std::memcpy(buffer, ImagePlace(file, number), bs);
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
    if (ImageState(file, number) != kImageAbsent) SetImageState(file, number, kImageAbsent);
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
  rc = LoadIntoSlot(file, slot, number);
  if (rc < 0) return rc;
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
  s.place = ImagePlace(file, number);
  std::memset(s.Block(), 0, file.BlockSize());
  s.blockNumber = number;
  s.dirty = 1;
  return slot;
}

int16_t LoadRoot(TFileContext& file) {
  TBlockSlot& root = file.slots[kRootSlot];
  if (root.blockNumber == file.header.rootBlock && root.blockNumber != 0) return 0;
  if (file.header.rootBlock <= 0 || file.header.rootBlock >= file.header.blocksInUse) return kErrDatafile;
  root.Release();
  return LoadIntoSlot(file, kRootSlot, file.header.rootBlock);
}

void EmptyCache(TFileContext& file, bool keepRoot) {
  for (int i = keepRoot ? 1 : 0; i < file.slotCount; ++i) file.slots[i].Release();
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

void ChangeSlotLast(TFileContext& file, int slot) { file.slots[slot].dirty = 1; }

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
    TBlockSlot& s = file.slots[cached];
    if (cached == kRootSlot) {
      if (s.Block() != buffer) std::memcpy(s.Block(), buffer, file.BlockSize());
      s.dirty = 0;
    } else {
      s.Release();
    }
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
  if (cached > 0) file.slots[cached].Release();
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
    if (s.place) {
      SetImageState(file, s.blockNumber, kImageDirty);
    } else if (int16_t rc = WriteBlockRaw(file, s.blockNumber, s.Block()); rc < 0) {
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
  file.changes.count = 0;
  file.changes.header = file.header;
  file.changes.headerChanged = file.headerChanged;
  file.changes.active = true;
}

void CommitChanges(TFileContext& file) {
  file.changes.count = 0;
  file.changes.active = false;
}

void UndoChanges(TFileContext& file) {
  if (!file.changes.active) return;
  file.changes.active = false;
  const int16_t grownTo = file.header.blocksInUse;
  file.header = file.changes.header;
  file.headerChanged = file.changes.headerChanged;
  for (size_t i = 0; i < file.changes.count; ++i) {
    TBlockChange& change = file.changes.blocks[i];
    int slot = FindCachedSlot(file, change.blockNumber);
    if (change.writtenOut) {
      // What was written back holds the failed operation's content: put
      // back the earlier one.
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
    if (file.slots[i].blockNumber >= file.header.blocksInUse) file.slots[i].Release();
  }
  for (int16_t n = file.header.blocksInUse; n < grownTo; ++n) {
    if (ImageState(file, n) != kImageAbsent) SetImageState(file, n, kImageAbsent);
  }
  file.changes.count = 0;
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

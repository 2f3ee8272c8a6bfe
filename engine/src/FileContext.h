#pragma once
// The context of one data file behind a handle: the header copy, the open
// file, the key layout, the state flags, the cursor of the last fetch, the
// filter list and the block cache.
//
// Key layout: class-ID length C (0..4), object-ID length O (1..50 - C, or 4
// for numeric object IDs). Key kind 1 keys on class and object (key offset
// P = 2 in a record, key length K = C + O); key kind 2 on the object alone
// (P = C + 2, K = O). Index entries are K key bytes and an int16 child,
// E = K + 2 bytes; a block holds U = block size - 3 data bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ShareModeFile.h"

namespace orbis {

constexpr int kMaxFiles = 30;
constexpr size_t kMaxFileNameLength = 128;
constexpr int kMaxKeyLength = 50;
constexpr int kMaxClassIdLength = 4;
constexpr int16_t kNumericIdKind = -4;
constexpr int kNumericIdLength = 4;
constexpr int16_t kFormatVersion = 103;             // written by this engine
constexpr int16_t kFirstSplitRecordVersion = 103;   // long records need this
constexpr int16_t kFirstIncompatibleVersion = 104;  // and newer are refused
constexpr size_t kHeaderSize = 26;
constexpr int64_t kHeaderCountersOffset = 16;  // bytes 16-25 change with use
constexpr size_t kHeaderCountersSize = 10;
constexpr int kBlockHeaderSize = 3;
constexpr int kOverflowHeaderSize = 5;
constexpr int16_t kMaxBlockSize = 32767;
constexpr int16_t kMaxBlocks = 32767;  // block numbers are int16
constexpr int16_t kNoBlock = -1;
constexpr size_t kImageLimit = 64u << 20;  // bytes of blocks kept per open file

// Block kinds (byte 0 of a block).
enum : uint8_t { kIndexBlock = 1, kLeafBlock = 2, kFreeBlock = 3, kOverflowBlock = 4 };

// Slot classes of the block cache: slot 0 the root, slots 1-2 second-level
// index blocks, slots 3 and up leaves.
constexpr int kRootSlot = 0;
constexpr int kFirstIndexSlot = 1;
constexpr int kLastIndexSlot = 2;
constexpr int kFirstLeafSlot = 3;
constexpr int kMinLeafSlots = 2;
constexpr int kMaxLeafSlots = 20;

// Little-endian fields of packed data.
inline int16_t GetI16(const uint8_t* p) {
  uint16_t v = static_cast<uint16_t>(p[0] | (p[1] << 8));
  int16_t r;
  std::memcpy(&r, &v, 2);
  return r;
}
inline void PutI16(uint8_t* p, int16_t value) {
  uint16_t v;
  std::memcpy(&v, &value, 2);
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetI32(const uint8_t* p) {
  uint32_t v = GetU32(p);
  int32_t r;
  std::memcpy(&r, &v, 4);
  return r;
}
inline void PutI32(uint8_t* p, int32_t value) {
  uint32_t v;
  std::memcpy(&v, &value, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The 26-byte file header, field by field.
struct TFileHeader {
  int16_t formatVersion = 0;
  int16_t reserved1 = 0;
  int32_t userVersion = 0;
  int16_t reserved2 = 0;
  int16_t blockSize = 0;
  int16_t keyOffset = 0;    // P
  int16_t idKind = 0;       // -4 numeric object IDs, else K
  int16_t blocksInUse = 0;  // next block number to append
  int16_t rootBlock = 0;
  int16_t freeHead = kNoBlock;
  int32_t recordCount = 0;
};
void EncodeHeader(const TFileHeader& header, uint8_t* out);  // 26 bytes
TFileHeader DecodeHeader(const uint8_t* in);                 // 26 bytes

// One block of the cache. While the file is open a slot's block lies in
// the copy of the file's blocks (place), so that taking a block into a
// slot or out of it moves no bytes; a block beyond the copy's limit, and
// every block of a virtual file, lies in the slot's own buffer.
struct TBlockSlot {
  int16_t dirty = 0;        // changed since the block came into the slot
  int16_t blockNumber = 0;  // 0: the slot is empty
  std::unique_ptr<uint8_t[]> buffer;
  uint8_t* place = nullptr;  // the block's bytes in the copy, or none

  uint8_t* Block() { return place ? place : buffer.get(); }
  const uint8_t* Block() const { return place ? place : buffer.get(); }
  uint8_t Kind() const { return Block()[0]; }
  int16_t Used() const { return GetI16(Block() + 1); }
  void SetUsed(int16_t used) { PutI16(Block() + 1, used); }
  uint8_t* Data() { return Block() + kBlockHeaderSize; }
  const uint8_t* Data() const { return Block() + kBlockHeaderSize; }
  // Empties the slot, forgetting its block.
  void Release() {
    dirty = 0;
    blockNumber = 0;
    place = nullptr;
  }
};

// The copy of an open file's blocks, block 1 up to the file's image limit: in
// chunks that never move, so a slot can point into it. Per block it holds
// nothing, the block as the file holds it (clean), or a block written back
// that the file does not hold yet (dirty).
enum : uint8_t { kImageAbsent = 0, kImageClean = 1, kImageDirty = 2 };
struct TBlockImage {
  std::vector<std::unique_ptr<uint8_t[]>> chunks;
  std::vector<uint8_t> state;  // per block
  int32_t dirtyCount = 0;
  int chunkShift = 0;  // a chunk holds 1 << chunkShift blocks
};

// Where the record of the last fetch lies. A position at the end marker or
// before the first record is kept too, so that a walk can turn back.
struct TCursor {
  int16_t rootEntry = 0;
  int16_t indexBlock = 0;  // second-level block
  int16_t indexSlot = 0;
  int16_t indexEntry = 0;
  int16_t leafBlock = 0;
  int16_t leafSlot = 0;
  int16_t recordOffset = 0;  // -1: before the first record of the leaf
};

// Blocks an operation changed, kept so that a failed operation can be
// undone: the block's content and dirty state before the operation.
struct TBlockChange {
  int16_t blockNumber = 0;
  bool wasDirty = false;     // the cached copy held unwritten changes
  bool wasCached = false;    // the block was in a slot when first changed
  bool writtenOut = false;   // written back during the operation
  std::vector<uint8_t> before;
};
struct TChangeLog {
  bool active = false;
  TFileHeader header;     // header copy before the operation
  bool headerChanged = false;
  // The first `count` entries are the operation's; the others keep their
  // buffers for the next operations.
  std::vector<TBlockChange> blocks;
  size_t count = 0;
};

// Per-file state of the filter layer; it derives its list from this.
struct TFilterList {
  virtual ~TFilterList() = default;
};

struct TFileContext {
  TFileHeader header;
  platform::ShareModeFile file;
  std::string fileName;

  // Key layout.
  int16_t keyLength = 0;  // K
  int16_t keyKind = 1;
  int16_t classIdOffset = 2;
  int16_t classIdLength = 0;  // C
  int16_t objectIdOffset = 2;
  int16_t objectIdLength = 0;  // O

  int32_t expectedUserVersion = 0;  // 0: accept any
  bool ownsDictionary = false;
  int16_t dictionary = -1;
  int16_t lastError = 0;

  // Cache geometry.
  int16_t slotCount = 0;
  int16_t firstLeafSlot = kFirstLeafSlot;
  int16_t nextIndexVictim = kFirstIndexSlot;
  int16_t nextLeafVictim = kFirstLeafSlot;
  int16_t entrySize = 0;  // E
  int16_t usable = 0;     // U

  // State.
  bool fileOpen = false;
  bool headerChanged = false;
  int16_t updateMode = 1;    // 1 update, 0 read
  int16_t sessionState = 0;  // 0 none, 1 running, 2 running with changes
  int16_t showMessage = 0;   // never set: guarded messages stay silent
  bool cursorValid = false;
  // Set when an undo could not bring the cache back; nothing is written
  // while it is set.
  bool writeBlocked = false;

  TCursor cursor;
  uint8_t cursorKey[kMaxKeyLength] = {};
  // Where the last search of a file open for reading ended in its leaf, and
  // the key of the record there: while the file is open for reading its
  // blocks do not change, so a search for a key beyond it in the same leaf
  // goes on from there (a batch of searches in key order reads each leaf
  // once, not once per key).
  int16_t searchLeaf = 0;
  int16_t searchOffset = -1;
  uint8_t searchKey[kMaxKeyLength] = {};
  uint8_t cursorClass[kMaxClassIdLength] = {};

  std::unique_ptr<TFilterList> filters;
  int16_t filterCount = 0;
  int32_t attributePlace = 0;  // where the next attribute copy goes on

  bool isVirtual = false;
  std::vector<uint8_t> virtualArea;

  std::vector<TBlockSlot> slots;
  TChangeLog changes;

  // Copy of the blocks read or written while the file is open: its share
  // mode keeps every other process out of an update meanwhile, so the copy
  // is dropped when the file closes. It spares the system calls of blocks
  // evicted from the slots and read again, and it takes the blocks written
  // back while the file is open, which reach the file in one pass at the
  // flush (BlockIO.h).
  TBlockImage image;
  size_t imageLimit = kImageLimit;  // the copy holds the blocks below this offset

  int16_t BlockSize() const { return header.blockSize; }
  int16_t KeyOffset() const { return header.keyOffset; }
  bool NumericIds() const { return header.idKind == kNumericIdKind; }
};

// Whether a block size suits a key layout: room for three index entries,
// for a long record's leaf part twice, and at most 32767 bytes.
bool BlockSizeFits(int blockSize, int keyOffset, int keyLength);

// The filter test of the navigation: records failing it are skipped. Until
// the filter layer installs its test, every record passes.
using TRecordFilter = bool (*)(TFileContext& file, const uint8_t* record);
void SetRecordFilter(TRecordFilter filter);
bool RecordPassesFilter(TFileContext& file, const uint8_t* record);

}  // namespace orbis

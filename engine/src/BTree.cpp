// Search, fetch and navigation, save with the left shift and the splits,
// deletion with merges and redistribution, overflow chains.
#include "BTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BlockIO.h"
#include "DataFile.h"
#include "DebugLog.h"
#include "Errors.h"
#include "Handles.h"
#include "OrbisFiles.h"

namespace orbis {

namespace {

// ---- Small accessors ----

int P(const TFileContext& f) { return f.KeyOffset(); }
int K(const TFileContext& f) { return f.keyLength; }
int E(const TFileContext& f) { return f.entrySize; }
int U(const TFileContext& f) { return f.usable; }
int PieceSize(const TFileContext& f) { return f.BlockSize() - kOverflowHeaderSize; }

uint8_t* EntryAt(TBlockSlot& s, const TFileContext& f, int i) { return s.Data() + i * E(f); }
int16_t ChildAt(TBlockSlot& s, const TFileContext& f, int i) { return GetI16(EntryAt(s, f, i) + K(f)); }
int EntryCount(const TBlockSlot& s, const TFileContext& f) { return s.Used() / E(f); }

bool IndexBlockValid(const TBlockSlot& s, const TFileContext& f) {
  int used = s.Used();
  return s.Kind() == kIndexBlock && used > 0 && used <= U(f) && used % E(f) == 0;
}

bool LeafValid(const TBlockSlot& s, const TFileContext& f) {
  return s.Kind() == kLeafBlock && s.Used() >= 0 && s.Used() <= U(f);
}

bool ChildInRange(const TFileContext& f, int16_t child) {
  return child >= 1 && child < f.header.blocksInUse && child != f.header.rootBlock;
}

// The stored length of the record at off in a leaf, checked against the
// leaf: negative -20 when it cannot be a record.
int RecordLengthAt(const TFileContext& f, const TBlockSlot& leaf, int off) {
  if (off < 0 || off + 2 > leaf.Used()) return kErrDatafile;
  int stored = StoredLength(leaf.Data() + off);
  if (stored < P(f) + K(f) || off + stored > leaf.Used()) return kErrDatafile;
  return stored;
}

// First entry whose key is not below the key; n when none.
int LowerBound(TBlockSlot& s, const TFileContext& f, const uint8_t* key) {
  int lo = 0, hi = EntryCount(s, f);
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (CompareKeys(f, EntryAt(s, f, mid), key) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

int16_t LoadIndex(TFileContext& f, int16_t block, uint32_t avoid, int& slot) {
  if (!ChildInRange(f, block)) return kErrDatafile;
  slot = GetBlock(f, block, TSlotClass::Index, avoid);
  if (slot < 0) return static_cast<int16_t>(slot);
  if (!IndexBlockValid(f.slots[slot], f)) return kErrDatafile;
  return 0;
}

int16_t LoadLeaf(TFileContext& f, int16_t block, uint32_t avoid, int& slot) {
  if (!ChildInRange(f, block)) return kErrDatafile;
  slot = GetBlock(f, block, TSlotClass::Leaf, avoid);
  if (slot < 0) return static_cast<int16_t>(slot);
  if (!LeafValid(f.slots[slot], f)) return kErrDatafile;
  return 0;
}

int16_t LoadRootChecked(TFileContext& f) {
  int16_t rc = LoadRoot(f);
  if (rc < 0) return rc;
  if (!IndexBlockValid(f.slots[kRootSlot], f)) return kErrDatafile;
  return 0;
}

// Offset of the last record of a leaf, -1 when empty, or -20.
int LastRecordOffset(const TFileContext& f, const TBlockSlot& leaf) {
  int off = 0, last = -1;
  while (off < leaf.Used()) {
    int len = RecordLengthAt(f, leaf, off);
    if (len < 0) return len;
    last = off;
    off += len;
  }
  return last;
}

// Offset of the record that ends at end (its successor's offset), or -20.
int RecordEndingAt(const TFileContext& f, const TBlockSlot& leaf, int end) {
  int off = 0;
  while (off < end) {
    int len = RecordLengthAt(f, leaf, off);
    if (len < 0) return len;
    if (off + len == end) return off;
    off += len;
  }
  return kErrDatafile;
}

void SetEntryKey(TFileContext& f, int slot, int entry, const uint8_t* key) {
  uint8_t* at = EntryAt(f.slots[slot], f, entry);
  if (std::memcmp(at, key, K(f)) == 0) return;
  ChangeSlot(f, slot);
  std::memcpy(at, key, K(f));
}

void InsertEntry(TFileContext& f, int slot, int entry, const uint8_t* key, int16_t child) {
  TBlockSlot& s = f.slots[slot];
  ChangeSlot(f, slot);
  uint8_t* at = EntryAt(s, f, entry);
  std::memmove(at + E(f), at, s.Used() - entry * E(f));
  std::memcpy(at, key, K(f));
  PutI16(at + K(f), child);
  s.SetUsed(static_cast<int16_t>(s.Used() + E(f)));
}

void RemoveEntry(TFileContext& f, int slot, int entry) {
  TBlockSlot& s = f.slots[slot];
  ChangeSlot(f, slot);
  uint8_t* at = EntryAt(s, f, entry);
  int tail = s.Used() - (entry + 1) * E(f);
  std::memmove(at, at + E(f), tail);
  std::memset(s.Data() + s.Used() - E(f), 0, E(f));
  s.SetUsed(static_cast<int16_t>(s.Used() - E(f)));
}

// Removes the first n bytes of a block's data area, zeroing the tail.
void DropFront(TBlockSlot& s, int n) {
  int used = s.Used();
  std::memmove(s.Data(), s.Data() + n, used - n);
  std::memset(s.Data() + used - n, 0, n);
  s.SetUsed(static_cast<int16_t>(used - n));
}

void Append(TBlockSlot& s, const uint8_t* bytes, int n) {
  std::memcpy(s.Data() + s.Used(), bytes, n);
  s.SetUsed(static_cast<int16_t>(s.Used() + n));
}

void Prepend(TBlockSlot& s, const uint8_t* bytes, int n) {
  std::memmove(s.Data() + n, s.Data(), s.Used());
  std::memcpy(s.Data(), bytes, n);
  s.SetUsed(static_cast<int16_t>(s.Used() + n));
}

// ---- Overflow chains ----

// The blocks of a chain, checked: kind 4, 1..block size - 5 bytes each,
// links in range, no more blocks than the length needs, the length exact.
int16_t CollectChain(TFileContext& f, int16_t head, int length, std::vector<int16_t>& blocks,
                     std::vector<uint8_t>* data) {
  const int S = PieceSize(f);
  if (length < 1) return kErrDatafile;
  const int maxBlocks = (length + S - 1) / S;
  std::vector<uint8_t> buffer(f.BlockSize());
  int total = 0;
  int16_t block = head;
  blocks.clear();
  while (block != kNoBlock) {
    if (static_cast<int>(blocks.size()) >= maxBlocks || !ChildInRange(f, block)) return kErrDatafile;
    int16_t rc = ReadBlockCurrent(f, block, buffer.data());
    if (rc < 0) return rc;
    int piece = GetI16(buffer.data() + 1) - kOverflowHeaderSize;
    if (buffer[0] != kOverflowBlock || piece < 1 || piece > S || total + piece > length) return kErrDatafile;
    if (data) data->insert(data->end(), buffer.data() + kOverflowHeaderSize, buffer.data() + kOverflowHeaderSize + piece);
    total += piece;
    blocks.push_back(block);
    block = GetI16(buffer.data() + 3);
  }
  return total == length ? 0 : kErrDatafile;
}

int16_t FreeChain(TFileContext& f, int16_t head, int length) {
  std::vector<int16_t> blocks;
  int16_t rc = CollectChain(f, head, length, blocks, nullptr);
  if (rc < 0) return rc;
  for (int16_t block : blocks) {
    rc = FreeBlock(f, block);
    if (rc < 0) return rc;
  }
  return 0;
}

// Writes the chain of bytes (last piece first), reusing the blocks of an
// old chain in its order before allocating; frees old blocks left over.
int16_t WriteChain(TFileContext& f, const uint8_t* bytes, int length, int16_t oldHead, int oldLength,
                   int16_t& head) {
  const int S = PieceSize(f);
  std::vector<int16_t> old;
  if (oldHead != kNoBlock) {
    int16_t rc = CollectChain(f, oldHead, oldLength, old, nullptr);
    if (rc < 0) return rc;
  }
  const int pieces = (length + S - 1) / S;
  std::vector<uint8_t> buffer(f.BlockSize());
  int16_t next = kNoBlock;
  size_t reused = 0;
  for (int i = pieces - 1; i >= 0; --i) {
    int16_t block;
    if (reused < old.size()) {
      block = old[reused++];
    } else {
      int16_t rc = AllocateBlock(f, block);
      if (rc < 0) return rc;
    }
    int begin = i * S;
    int piece = std::min(S, length - begin);
    std::fill(buffer.begin(), buffer.end(), 0);
    buffer[0] = kOverflowBlock;
    PutI16(buffer.data() + 1, static_cast<int16_t>(piece + kOverflowHeaderSize));
    PutI16(buffer.data() + 3, next);
    std::memcpy(buffer.data() + kOverflowHeaderSize, bytes + begin, piece);
    int16_t rc = WriteBlockNow(f, block, buffer.data());
    if (rc < 0) return rc;
    next = block;
  }
  for (; reused < old.size(); ++reused) {
    int16_t rc = FreeBlock(f, old[reused]);
    if (rc < 0) return rc;
  }
  head = next;
  return 0;
}

// ---- Paths through the tree ----

// Loads the leaf of the given entry of the index in idxSlot (under the given
// root entry) and points the path at it (offset left to the caller).
int16_t EnterLeaf(TFileContext& f, TCursor& p, int rootEntry, int idxSlot, int entry) {
  int leafSlot;
  int16_t leafBlock = ChildAt(f.slots[idxSlot], f, entry);
  int16_t rc = LoadLeaf(f, leafBlock, 0, leafSlot);
  if (rc < 0) return rc;
  p.rootEntry = static_cast<int16_t>(rootEntry);
  p.indexBlock = f.slots[idxSlot].blockNumber;
  p.indexSlot = static_cast<int16_t>(idxSlot);
  p.indexEntry = static_cast<int16_t>(entry);
  p.leafBlock = leafBlock;
  p.leafSlot = static_cast<int16_t>(leafSlot);
  return 0;
}

// Moves the path to the start of the next leaf; 1 when there is none.
int16_t NextLeaf(TFileContext& f, TCursor& p) {
  TBlockSlot& root = f.slots[kRootSlot];
  int idxSlot = p.indexSlot;
  int entry = p.indexEntry + 1;
  int rootEntry = p.rootEntry;
  if (entry >= EntryCount(f.slots[idxSlot], f)) {
    if (rootEntry + 1 >= EntryCount(root, f)) return 1;
    ++rootEntry;
    int16_t rc = LoadIndex(f, ChildAt(root, f, rootEntry), SlotBit(p.leafSlot), idxSlot);
    if (rc < 0) return rc;
    entry = 0;
  }
  int16_t rc = EnterLeaf(f, p, rootEntry, idxSlot, entry);
  if (rc == 0) p.recordOffset = 0;
  return rc;
}

// Moves the path to the previous leaf (offset left to the caller); 1 when
// there is none.
int16_t PrevLeaf(TFileContext& f, TCursor& p) {
  TBlockSlot& root = f.slots[kRootSlot];
  int idxSlot = p.indexSlot;
  int entry = p.indexEntry - 1;
  int rootEntry = p.rootEntry;
  if (entry < 0) {
    if (rootEntry == 0) return 1;
    --rootEntry;
    int16_t rc = LoadIndex(f, ChildAt(root, f, rootEntry), SlotBit(p.leafSlot), idxSlot);
    if (rc < 0) return rc;
    entry = EntryCount(f.slots[idxSlot], f) - 1;
  }
  return EnterLeaf(f, p, rootEntry, idxSlot, entry);
}

// Brings the blocks of a remembered path back into slots.
int16_t ReloadPath(TFileContext& f, TCursor& p) {
  if (f.slots[kRootSlot].blockNumber == f.header.rootBlock && f.slots[p.indexSlot].blockNumber == p.indexBlock &&
      f.slots[p.leafSlot].blockNumber == p.leafBlock && p.indexSlot >= kFirstIndexSlot &&
      p.indexSlot <= kLastIndexSlot && p.leafSlot >= f.firstLeafSlot) {
    return 0;  // still cached where the cursor left them
  }
  int16_t rc = LoadRootChecked(f);
  if (rc < 0) return rc;
  int slot;
  rc = LoadIndex(f, p.indexBlock, 0, slot);
  if (rc < 0) return rc;
  p.indexSlot = static_cast<int16_t>(slot);
  rc = LoadLeaf(f, p.leafBlock, 0, slot);
  if (rc < 0) return rc;
  p.leafSlot = static_cast<int16_t>(slot);
  return 0;
}

// Moves to the following record; 1 at the end (the path stays put).
int16_t StepForward(TFileContext& f, TCursor& p) {
  TCursor q = p;
  int next = 0;
  if (q.recordOffset >= 0) {
    TBlockSlot& leaf = f.slots[q.leafSlot];
    int len = RecordLengthAt(f, leaf, q.recordOffset);
    if (len < 0) return static_cast<int16_t>(len);
    if (IsEndMarker(f, leaf.Data() + q.recordOffset + P(f))) return 1;
    next = q.recordOffset + len;
  }
  // Empty leaves are passed over; a step never enters more leaves than
  // the file has blocks.
  int entered = 0;
  while (next >= f.slots[q.leafSlot].Used()) {
    if (++entered > f.header.blocksInUse) return kErrDatafile;
    int16_t rc = NextLeaf(f, q);
    if (rc != 0) return rc;
    next = 0;
  }
  q.recordOffset = static_cast<int16_t>(next);
  p = q;
  return 0;
}

// Moves to the preceding record; 1 before the first (the path is left
// before the first record).
int16_t StepBackward(TFileContext& f, TCursor& p) {
  TCursor q = p;
  int entered = 0;
  while (q.recordOffset <= 0) {
    if (++entered > f.header.blocksInUse) return kErrDatafile;
    int16_t rc = PrevLeaf(f, q);
    if (rc < 0) return rc;
    if (rc == 1) {
      p.recordOffset = -1;
      return 1;
    }
    q.recordOffset = static_cast<int16_t>(f.slots[q.leafSlot].Used());
  }
  int off = RecordEndingAt(f, f.slots[q.leafSlot], q.recordOffset);
  if (off < 0) return static_cast<int16_t>(off);
  q.recordOffset = static_cast<int16_t>(off);
  p = q;
  return 0;
}

// Copies the record at the path into a new buffer, rebuilding a long
// record from its chain.
uint8_t* CopyRecordAt(TFileContext& f, const TCursor& p, int16_t& error) {
  TBlockSlot& leaf = f.slots[p.leafSlot];
  int len = RecordLengthAt(f, leaf, p.recordOffset);
  if (len < 0) {
    error = static_cast<int16_t>(len);
    return nullptr;
  }
  const uint8_t* rec = leaf.Data() + p.recordOffset;
  if (GetI16(rec) >= 0) {
    uint8_t* copy = NewRecordBuffer(len);
    if (!copy) {
      error = kErrOutOfMemory;
      return nullptr;
    }
    std::memcpy(copy, rec, len);
    return copy;
  }
  const int stem = P(f) + K(f);
  if (len != stem + 4) {
    error = kErrDatafile;
    return nullptr;
  }
  int16_t head = GetI16(rec + stem);
  int length = GetI16(rec + stem + 2);
  if (length < 1 || stem + length > kMaxRecordLength) {
    error = kErrDatafile;
    return nullptr;
  }
  // The leaf part is read before the chain: reading may move slots.
  std::vector<uint8_t> whole(rec, rec + stem);
  std::vector<int16_t> blocks;
  error = CollectChain(f, head, length, blocks, &whole);
  if (error < 0) return nullptr;
  uint8_t* copy = NewRecordBuffer(whole.size());
  if (!copy) {
    error = kErrOutOfMemory;
    return nullptr;
  }
  std::memcpy(copy, whole.data(), whole.size());
  PutI16(copy, static_cast<int16_t>(whole.size()));
  return copy;
}

void SetCursor(TFileContext& f, const TCursor& p, const uint8_t* record) {
  f.cursor = p;
  std::memcpy(f.cursorKey, record + P(f), K(f));
  std::memcpy(f.cursorClass, record + f.classIdOffset, f.classIdLength);
  f.cursorValid = true;
}

// Leaves the cursor at a boundary: after the last record (at the end
// marker) or before the first.
void SetBoundaryCursor(TFileContext& f, const TCursor& p, bool atEnd) {
  f.cursor = p;
  std::memset(f.cursorKey, atEnd ? 0xFF : 0x00, K(f));
  f.cursorValid = true;
}

// ---- Save ----

struct TSaveRecord {
  const uint8_t* record;
  int length;      // L
  int stored;      // length in the leaf
  bool split;      // stored in two parts
};

struct TOldRecord {
  bool found = false;
  int stored = 0;
  int16_t chain = kNoBlock;
  int chainLength = 0;
};

TOldRecord ReadOld(TFileContext& f, const TCursor& p, bool found, int16_t& error) {
  TOldRecord old;
  old.found = found;
  if (!found) return old;
  TBlockSlot& leaf = f.slots[p.leafSlot];
  int len = RecordLengthAt(f, leaf, p.recordOffset);
  if (len < 0 || len > U(f)) {
    error = kErrDatafile;
    return old;
  }
  old.stored = len;
  const uint8_t* rec = leaf.Data() + p.recordOffset;
  if (GetI16(rec) < 0) {
    if (len != P(f) + K(f) + 4) {
      error = kErrDatafile;
      return old;
    }
    old.chain = GetI16(rec + P(f) + K(f));
    old.chainLength = GetI16(rec + P(f) + K(f) + 2);
  }
  return old;
}

// Writes the record at off of the leaf in slot, in place of the old one.
int16_t WriteRecord(TFileContext& f, int slot, int off, const TSaveRecord& r, const TOldRecord& old) {
  const int stem = P(f) + K(f);
  int16_t head = kNoBlock;
  if (r.split) {
    int16_t rc = WriteChain(f, r.record + stem, r.length - stem, old.chain, old.chainLength, head);
    if (rc < 0) return rc;
  } else if (old.chain != kNoBlock) {
    int16_t rc = FreeChain(f, old.chain, old.chainLength);
    if (rc < 0) return rc;
  }
  // Chain writes go round the cache; the leaf's slot stays where it is.
  // The leaf is the last block the save changes.
  TBlockSlot& leaf = f.slots[slot];
  ChangeSlotLast(f, slot);
  uint8_t* data = leaf.Data();
  int used = leaf.Used();
  int tail = used - off - old.stored;
  std::memmove(data + off + r.stored, data + off + old.stored, tail);
  int newUsed = used - old.stored + r.stored;
  if (newUsed < used) std::memset(data + newUsed, 0, used - newUsed);
  if (r.split) {
    PutI16(data + off, static_cast<int16_t>(-(stem + 4)));
    std::memcpy(data + off + 2, r.record + 2, stem - 2);
    PutI16(data + off + stem, head);
    PutI16(data + off + stem + 2, static_cast<int16_t>(r.length - stem));
  } else {
    std::memcpy(data + off, r.record, r.length);
  }
  leaf.SetUsed(static_cast<int16_t>(newUsed));
  if (!old.found) {
    ++f.header.recordCount;
    f.headerChanged = true;
  }
  return 0;
}

// Where a left neighbour's index entry lies.
struct TNeighbour {
  int leafSlot = -1;
  int indexSlot = -1;  // its second-level block
  int entry = -1;
  bool otherBlock = false;  // in the previous second-level block
  int rootEntry = -1;
};

// Loads the leaf that entry `entry` of the index block in `indexSlot`
// names into a slot other than the path's leaf; on success `leafSlot` is
// that slot and `exists` is set.
int16_t LoadLeafOfEntry(TFileContext& f, const TCursor& p, int indexSlot, int entry, int& leafSlot, bool& exists) {
  int slot;
  int16_t rc = LoadLeaf(f, ChildAt(f.slots[indexSlot], f, entry), SlotBit(p.leafSlot), slot);
  if (rc < 0) return rc;
  leafSlot = slot;
  exists = true;
  return 0;
}

// The leaf left of the path's leaf; false when the path's leaf is the first.
int16_t LoadLeftNeighbour(TFileContext& f, const TCursor& p, TNeighbour& n, bool& exists) {
  exists = false;
  if (p.indexEntry > 0) {
    n.indexSlot = p.indexSlot;
    n.entry = p.indexEntry - 1;
    n.otherBlock = false;
  } else if (p.rootEntry > 0) {
    int slot;
    int16_t rc = LoadIndex(f, ChildAt(f.slots[kRootSlot], f, p.rootEntry - 1), SlotBit(p.indexSlot), slot);
    if (rc < 0) return rc;
    n.indexSlot = slot;
    n.entry = EntryCount(f.slots[slot], f) - 1;
    n.otherBlock = true;
    n.rootEntry = p.rootEntry - 1;
  } else {
    return 0;
  }
  return LoadLeafOfEntry(f, p, n.indexSlot, n.entry, n.leafSlot, exists);
}

// Moves the first `bytes` bytes of the path's leaf to the end of the left
// neighbour and gives the neighbour's entries the key of the last record
// moved (at lastOff in the path's leaf).
void ShiftLeft(TFileContext& f, const TCursor& p, const TNeighbour& n, int bytes, int lastOff) {
  TBlockSlot& leaf = f.slots[p.leafSlot];
  TBlockSlot& left = f.slots[n.leafSlot];
  std::vector<uint8_t> key(leaf.Data() + lastOff + P(f), leaf.Data() + lastOff + P(f) + K(f));
  ChangeSlot(f, n.leafSlot);
  ChangeSlot(f, p.leafSlot);
  Append(left, leaf.Data(), bytes);
  DropFront(leaf, bytes);
  SetEntryKey(f, n.indexSlot, n.entry, key.data());
  if (n.otherBlock) SetEntryKey(f, kRootSlot, n.rootEntry, key.data());
}

// The left shift: 1 done (slot and offset say where the record goes), 0
// not possible, negative error.
int16_t TryLeftShift(TFileContext& f, const TCursor& p, const TSaveRecord& r, const TOldRecord& old,
                     int& slot, int& off) {
  TNeighbour n;
  bool exists;
  int16_t rc = LoadLeftNeighbour(f, p, n, exists);
  if (rc < 0 || !exists) return rc;
  TBlockSlot& leaf = f.slots[p.leafSlot];
  TBlockSlot& left = f.slots[n.leafSlot];
  int room = U(f) - left.Used();
  if (room < r.stored) return 0;
  const int needed = r.stored - old.stored;
  const int used = leaf.Used();
  int walk = 0;
  while (walk < used) {
    int len = RecordLengthAt(f, leaf, walk);
    if (len < 0) return static_cast<int16_t>(len);
    if (walk == p.recordOffset) {
      // The record at the insertion point goes too, the new one with it.
      if (room - len < needed || walk + len >= used) return 0;
      int target = left.Used() + walk;
      ShiftLeft(f, p, n, walk + len, walk);
      slot = n.leafSlot;
      off = target;
      return 1;
    }
    if (len > room) return 0;
    room -= len;
    if (U(f) - used + walk + len >= needed) {
      ShiftLeft(f, p, n, walk + len, walk);
      slot = p.leafSlot;
      off = p.recordOffset - (walk + len);
      return 1;
    }
    walk += len;
  }
  return 0;
}

// Where the leaf split divides the leaf: the bytes that go to the new
// (lower) leaf. Negative on a damaged leaf.
int SplitPoint(TFileContext& f, const TBlockSlot& leaf) {
  const int used = leaf.Used();
  int left = 0, off = 0;
  int before = used;
  while (off < used) {
    int len = RecordLengthAt(f, leaf, off);
    if (len < 0 || len > U(f)) return kErrDatafile;
    left += len;
    int diff = std::abs(left - (used - left));
    if (diff > before || off + len >= used) return off;
    before = diff;
    off += len;
  }
  return kErrDatafile;
}

int16_t SplitLeaf(TFileContext& f, const TCursor& p) {
  TBlockSlot& leaf = f.slots[p.leafSlot];
  int cut = SplitPoint(f, leaf);
  if (cut < 0) return static_cast<int16_t>(cut);
  if (cut == 0) return kErrDatafile;  // a single record always fits

  // Make sure the new leaf can be indexed before anything moves.
  TBlockSlot& index = f.slots[p.indexSlot];
  const bool roomHere = index.Used() + E(f) <= U(f);
  bool redistribute = false;
  int leftSlot = -1;
  if (!roomHere && p.rootEntry > 0) {
    int16_t rc = LoadIndex(f, ChildAt(f.slots[kRootSlot], f, p.rootEntry - 1), SlotBit(p.indexSlot), leftSlot);
    if (rc < 0) return rc;
    redistribute = U(f) - f.slots[leftSlot].Used() >= 2 * E(f);
  }
  const bool growRoot = !roomHere && !redistribute;
  if (growRoot && f.slots[kRootSlot].Used() + E(f) > U(f)) return kErrLogicallyFull;
  const int blocksNeeded = growRoot ? 2 : 1;
  if (f.header.freeHead == kNoBlock && f.header.blocksInUse + blocksNeeded > kMaxBlocks) return kErrLogicallyFull;

  // The new leaf takes the records before the cut.
  int16_t newBlock;
  int16_t rc = AllocateBlock(f, newBlock);
  if (rc < 0) return rc;
  int newSlot = ClaimSlot(f, newBlock, TSlotClass::Leaf, SlotBit(p.leafSlot));
  if (newSlot < 0) return static_cast<int16_t>(newSlot);
  TBlockSlot& fresh = f.slots[newSlot];
  fresh.Block()[0] = kLeafBlock;
  fresh.SetUsed(0);
  ChangeSlot(f, p.leafSlot);
  Append(fresh, leaf.Data(), cut);
  DropFront(leaf, cut);
  int last = LastRecordOffset(f, fresh);
  if (last < 0) return kErrDatafile;
  std::vector<uint8_t> key(fresh.Data() + last + P(f), fresh.Data() + last + P(f) + K(f));

  const int e = p.indexEntry;
  if (roomHere) {
    InsertEntry(f, p.indexSlot, e, key.data(), newBlock);
    return 0;
  }
  if (redistribute) {
    TBlockSlot& full = f.slots[p.indexSlot];
    TBlockSlot& left = f.slots[leftSlot];
    const int leftCount = EntryCount(left, f);
    const int m = ((full.Used() - left.Used()) / 2) / E(f);
    ChangeSlot(f, leftSlot);
    ChangeSlot(f, p.indexSlot);
    Append(left, full.Data(), m * E(f));
    DropFront(full, m * E(f));
    SetEntryKey(f, kRootSlot, p.rootEntry - 1, EntryAt(left, f, EntryCount(left, f) - 1));
    if (e < m) {
      InsertEntry(f, leftSlot, leftCount + e, key.data(), newBlock);
    } else {
      InsertEntry(f, p.indexSlot, e - m, key.data(), newBlock);
    }
    return 0;
  }
  // A new second-level block takes the lower entries of the full one.
  int16_t indexBlock;
  rc = AllocateBlock(f, indexBlock);
  if (rc < 0) return rc;
  int newIndexSlot = ClaimSlot(f, indexBlock, TSlotClass::Index, SlotBit(p.indexSlot));
  if (newIndexSlot < 0) return static_cast<int16_t>(newIndexSlot);
  TBlockSlot& lower = f.slots[newIndexSlot];
  TBlockSlot& full = f.slots[p.indexSlot];
  lower.Block()[0] = kIndexBlock;
  lower.SetUsed(0);
  const int moved = U(f) / 2 / E(f) + 1;
  ChangeSlot(f, p.indexSlot);
  Append(lower, full.Data(), moved * E(f));
  DropFront(full, moved * E(f));
  InsertEntry(f, kRootSlot, p.rootEntry, EntryAt(lower, f, moved - 1), indexBlock);
  if (e < moved) {
    InsertEntry(f, newIndexSlot, e, key.data(), newBlock);
  } else {
    InsertEntry(f, p.indexSlot, e - moved, key.data(), newBlock);
  }
  return 0;
}

int16_t SaveInTree(TFileContext& f, const TSaveRecord& r) {
  const uint8_t* key = r.record + P(f);
  // Every pass splits one leaf; a sound tree needs very few.
  for (int pass = 0; pass < 64; ++pass) {
    TCursor p;
    int16_t found = SearchKey(f, key, p);
    if (found < 0) return found;
    int16_t error = 0;
    TOldRecord old = ReadOld(f, p, found == 0, error);
    if (error < 0) return error;
    TBlockSlot& leaf = f.slots[p.leafSlot];
    if (r.stored - old.stored <= U(f) - leaf.Used()) return WriteRecord(f, p.leafSlot, p.recordOffset, r, old);
    int slot = p.leafSlot, off = p.recordOffset;
    int16_t rc = TryLeftShift(f, p, r, old, slot, off);
    if (rc < 0) return rc;
    if (rc == 1) return WriteRecord(f, slot, off, r, old);
    rc = SplitLeaf(f, p);
    if (rc < 0) return rc;
  }
  return kErrDatafile;
}

// ---- Delete ----

// The leaf right of the path's leaf, with where its entry lies.
struct TRight {
  int leafSlot = -1;
  int indexSlot = -1;
  int entry = -1;
  bool otherBlock = false;
};

int16_t LoadRightNeighbour(TFileContext& f, const TCursor& p, TRight& n, bool& exists) {
  exists = false;
  TBlockSlot& root = f.slots[kRootSlot];
  if (p.indexEntry + 1 < EntryCount(f.slots[p.indexSlot], f)) {
    n.indexSlot = p.indexSlot;
    n.entry = p.indexEntry + 1;
  } else if (p.rootEntry + 1 < EntryCount(root, f)) {
    int slot;
    int16_t rc = LoadIndex(f, ChildAt(root, f, p.rootEntry + 1), SlotBit(p.indexSlot), slot);
    if (rc < 0) return rc;
    n.indexSlot = slot;
    n.entry = 0;
    n.otherBlock = true;
  } else {
    return 0;
  }
  return LoadLeafOfEntry(f, p, n.indexSlot, n.entry, n.leafSlot, exists);
}

// The key of a leaf's last record into the leaf's entry (and the root
// entry when that entry is its block's last).
int16_t UpdateLeafKey(TFileContext& f, int leafSlot, int indexSlot, int entry, int rootEntry) {
  TBlockSlot& leaf = f.slots[leafSlot];
  int last = LastRecordOffset(f, leaf);
  if (last < 0) return kErrDatafile;
  const uint8_t* key = leaf.Data() + last + P(f);
  SetEntryKey(f, indexSlot, entry, key);
  if (entry == EntryCount(f.slots[indexSlot], f) - 1) SetEntryKey(f, kRootSlot, rootEntry, key);
  return 0;
}

int16_t DeleteInTree(TFileContext& f, const uint8_t* key) {
  TCursor p;
  int16_t found = SearchKey(f, key, p);
  if (found != 0) return found;
  int16_t error = 0;
  TOldRecord old = ReadOld(f, p, true, error);
  if (error < 0) return error;
  if (old.chain != kNoBlock) {
    int16_t rc = FreeChain(f, old.chain, old.chainLength);
    if (rc < 0) return rc;
  }
  TBlockSlot& leaf = f.slots[p.leafSlot];
  const bool wasLast = p.recordOffset + old.stored == leaf.Used();
  ChangeSlot(f, p.leafSlot);
  {
    uint8_t* data = leaf.Data();
    int used = leaf.Used();
    std::memmove(data + p.recordOffset, data + p.recordOffset + old.stored, used - p.recordOffset - old.stored);
    std::memset(data + used - old.stored, 0, old.stored);
    leaf.SetUsed(static_cast<int16_t>(used - old.stored));
  }
  --f.header.recordCount;
  f.headerChanged = true;

  if (leaf.Used() > U(f) / 2) {
    if (wasLast) return UpdateLeafKey(f, p.leafSlot, p.indexSlot, p.indexEntry, p.rootEntry);
    return 0;
  }
  TRight n;
  bool exists;
  int16_t rc = LoadRightNeighbour(f, p, n, exists);
  if (rc < 0 || !exists) return rc;
  TBlockSlot& right = f.slots[n.leafSlot];
  TBlockSlot& leaf2 = f.slots[p.leafSlot];

  if (leaf2.Used() + right.Used() > U(f)) {
    // Redistribution: records from the neighbour's start until this leaf
    // holds at least as much as the neighbour keeps.
    int taken = 0;
    const int rightUsed = right.Used();
    while (taken < rightUsed) {
      int len = RecordLengthAt(f, right, taken);
      if (len < 0) return static_cast<int16_t>(len);
      if (leaf2.Used() + taken + len > U(f)) break;
      taken += len;
      if (leaf2.Used() + taken >= rightUsed - taken) break;
    }
    if (taken >= rightUsed) return kErrDatafile;  // the neighbour keeps its last record
    ChangeSlot(f, p.leafSlot);
    ChangeSlot(f, n.leafSlot);
    Append(leaf2, right.Data(), taken);
    DropFront(right, taken);
    int last = LastRecordOffset(f, leaf2);
    if (last < 0) return kErrDatafile;
    const uint8_t* newKey = leaf2.Data() + last + P(f);
    SetEntryKey(f, p.indexSlot, p.indexEntry, newKey);
    if (n.otherBlock) SetEntryKey(f, kRootSlot, p.rootEntry, newKey);
    return 0;
  }

  // Merge: this leaf's records go in front of the neighbour's; this leaf
  // is released and its entry removed.
  ChangeSlot(f, n.leafSlot);
  Prepend(right, leaf2.Data(), leaf2.Used());
  int16_t released = p.leafBlock;
  rc = FreeBlock(f, released);
  if (rc < 0) return rc;
  TBlockSlot& index = f.slots[p.indexSlot];
  const bool removedLast = p.indexEntry == EntryCount(index, f) - 1;
  RemoveEntry(f, p.indexSlot, p.indexEntry);
  TBlockSlot& root = f.slots[kRootSlot];
  const bool lastChild = p.rootEntry == EntryCount(root, f) - 1;
  if (index.Used() <= U(f) / 2 && !lastChild) {
    int nextSlot;
    rc = LoadIndex(f, ChildAt(root, f, p.rootEntry + 1), SlotBit(p.indexSlot), nextSlot);
    if (rc < 0) return rc;
    TBlockSlot& next = f.slots[nextSlot];
    TBlockSlot& here = f.slots[p.indexSlot];
    if (here.Used() + next.Used() <= U(f)) {
      ChangeSlot(f, nextSlot);
      Prepend(next, here.Data(), here.Used());
      int16_t hereBlock = here.blockNumber;
      rc = FreeBlock(f, hereBlock);
      if (rc < 0) return rc;
      RemoveEntry(f, kRootSlot, p.rootEntry);
      return 0;
    }
    int m = ((next.Used() - here.Used()) / 2) / E(f);
    if (m > 1) {
      ChangeSlot(f, p.indexSlot);
      ChangeSlot(f, nextSlot);
      Append(here, next.Data(), m * E(f));
      DropFront(next, m * E(f));
      SetEntryKey(f, kRootSlot, p.rootEntry, EntryAt(here, f, EntryCount(here, f) - 1));
      return 0;
    }
  }
  if (removedLast) {
    TBlockSlot& here = f.slots[p.indexSlot];
    if (EntryCount(here, f) == 0) return kErrDatafile;
    SetEntryKey(f, kRootSlot, p.rootEntry, EntryAt(here, f, EntryCount(here, f) - 1));
  }
  return 0;
}

}  // namespace

// ---- Keys ----

void BuildKey(const TFileContext& f, const char* classId, const char* objectId, uint8_t* key) {
  if (f.NumericIds()) {
    if (objectId) {
      std::memcpy(key, objectId, kNumericIdLength);
    } else {
      std::memset(key, 0, kNumericIdLength);
    }
    return;
  }
  std::memset(key, ' ', f.keyLength);
  auto copyId = [](uint8_t* to, const char* id, int length) {
    if (!id) return;
    for (int i = 0; i < length; ++i) {
      uint8_t c = static_cast<uint8_t>(id[i]);
      if (c < 32) break;
      to[i] = c;
    }
  };
  if (f.keyKind == 1) {
    copyId(key, classId, f.classIdLength);
    copyId(key + f.classIdLength, objectId, f.objectIdLength);
  } else {
    copyId(key, objectId, f.objectIdLength);
  }
}

bool IsEndMarker(const TFileContext& f, const uint8_t* key) {
  for (int i = 0; i < f.keyLength; ++i) {
    if (key[i] != 0xFF) return false;
  }
  return true;
}

uint8_t* NewRecordBuffer(size_t bytes) {
  auto* record = static_cast<uint8_t*>(OxAlloc(bytes));
  if (record) MonitorRecordAllocated(1);
  return record;
}

void FreeRecordBuffer(uint8_t* record) {
  if (!record) return;
  OxFree(record);
  MonitorRecordAllocated(-1);
}

// ---- Search ----

int16_t SearchKey(TFileContext& f, const uint8_t* key, TCursor& p, uint32_t avoid) {
  int16_t rc = LoadRootChecked(f);
  if (rc < 0) return rc;
  TBlockSlot& root = f.slots[kRootSlot];
  int r = LowerBound(root, f, key);
  if (r >= EntryCount(root, f)) return kErrDatafile;
  int indexSlot;
  rc = LoadIndex(f, ChildAt(root, f, r), avoid, indexSlot);
  if (rc < 0) return rc;
  TBlockSlot& index = f.slots[indexSlot];
  int e = LowerBound(index, f, key);
  if (e >= EntryCount(index, f)) return kErrDatafile;
  int leafSlot;
  int16_t leafBlock = ChildAt(index, f, e);
  rc = LoadLeaf(f, leafBlock, avoid, leafSlot);
  if (rc < 0) return rc;
  p.rootEntry = static_cast<int16_t>(r);
  p.indexBlock = index.blockNumber;
  p.indexSlot = static_cast<int16_t>(indexSlot);
  p.indexEntry = static_cast<int16_t>(e);
  p.leafBlock = leafBlock;
  p.leafSlot = static_cast<int16_t>(leafSlot);
  TBlockSlot& leaf = f.slots[leafSlot];
  // A file open for reading: the records before the last search's record
  // lie below it, so a key beyond that record is looked for from there.
  const bool reading = f.updateMode == 0 && f.fileOpen && !f.isVirtual;
  int off = 0;
  if (reading && f.searchLeaf == leafBlock && f.searchOffset > 0 &&
      RecordLengthAt(f, leaf, f.searchOffset) >= 0) {
    const uint8_t* there = leaf.Data() + f.searchOffset + P(f);
    if (std::memcmp(there, f.searchKey, K(f)) == 0 && CompareKeys(f, there, key) < 0) off = f.searchOffset;
  }
  while (off < leaf.Used()) {
    int len = RecordLengthAt(f, leaf, off);
    if (len < 0) return static_cast<int16_t>(len);
    const uint8_t* at = leaf.Data() + off + P(f);
    int cmp = CompareKeys(f, at, key);
    if (cmp >= 0) {
      p.recordOffset = static_cast<int16_t>(off);
      if (reading) {
        f.searchLeaf = leafBlock;
        f.searchOffset = static_cast<int16_t>(off);
        std::memcpy(f.searchKey, at, K(f));
      }
      return cmp == 0 ? 0 : 1;
    }
    off += len;
  }
  p.recordOffset = static_cast<int16_t>(off);
  return 1;
}

// ---- Fetch ----

namespace {

// Keeps a walk going one way in key order: every record a fetch passes
// must lie beyond the one before (at first, beyond the search or cursor
// key; at or beyond it for the at-or-after modes). In a damaged tree, with
// keys out of order or a leaf named twice by its index, a walk would else
// come back to records it has passed and never end.
class TWalkOrder {
 public:
  TWalkOrder(const TFileContext& f, bool backward) : f_(f), backward_(backward) {}
  void Start(const uint8_t* key, bool inclusive) {
    std::memcpy(bound_, key, K(f_));
    bounded_ = true;
    inclusive_ = inclusive;
  }
  // From before the first record every key lies ahead.
  void StartOpen() { bounded_ = false; }
  // True when the key lies beyond the bound; it becomes the next bound.
  bool Pass(const uint8_t* key) {
    if (bounded_) {
      const int cmp = CompareKeys(f_, key, bound_);
      const bool ahead = backward_ ? cmp < 0 : cmp > 0;
      if (!ahead && !(inclusive_ && cmp == 0)) return false;
    }
    std::memcpy(bound_, key, K(f_));
    bounded_ = true;
    inclusive_ = false;
    return true;
  }

 private:
  const TFileContext& f_;
  bool backward_;
  bool bounded_ = false;
  bool inclusive_ = false;
  uint8_t bound_[kMaxKeyLength] = {};
};

}  // namespace

uint8_t* FetchRecord(TFileContext& f, const uint8_t* key, int16_t mode, bool applyFilter, int16_t& error) {
  error = 0;
  if (f.header.recordCount <= 0 || mode < kFetchExact || mode > kFetchPrev) return nullptr;
  const bool backward = mode == kFetchPrev;
  TWalkOrder order(f, backward);
  TCursor p;
  int16_t rc;
  if ((mode == kFetchNext || mode == kFetchPrev) && f.cursorValid) {
    if (!backward && f.cursor.recordOffset < 0) {
      order.StartOpen();
    } else {
      order.Start(f.cursorKey, false);
    }
    p = f.cursor;
    rc = ReloadPath(f, p);
    if (rc < 0) return error = rc, nullptr;
    rc = backward ? StepBackward(f, p) : StepForward(f, p);
  } else {
    order.Start(key, mode != kFetchNext && mode != kFetchPrev);
    f.cursorValid = false;
    rc = SearchKey(f, key, p);
    if (rc < 0) return error = rc, nullptr;
    const bool found = rc == 0;
    if (mode == kFetchExact && !found) return nullptr;
    if (backward) {
      rc = StepBackward(f, p);
    } else if (mode == kFetchNext && found) {
      rc = StepForward(f, p);
    } else if (p.recordOffset >= f.slots[p.leafSlot].Used()) {
      // Past the leaf's records: the next record is in the next leaf.
      p.recordOffset = -1;
      rc = StepForward(f, p);
    } else {
      rc = 0;
    }
  }
  for (;;) {
    if (rc < 0) return error = rc, nullptr;
    if (rc == 1) {
      SetBoundaryCursor(f, p, !backward);
      return nullptr;
    }
    // The record's key is read only once the record is known to lie
    // whole in its leaf.
    if (RecordLengthAt(f, f.slots[p.leafSlot], p.recordOffset) < 0) return error = kErrDatafile, nullptr;
    const uint8_t* at = f.slots[p.leafSlot].Data() + p.recordOffset;
    if (IsEndMarker(f, at + P(f))) {
      SetBoundaryCursor(f, p, true);
      return nullptr;
    }
    if (!order.Pass(at + P(f))) return error = kErrDatafile, nullptr;
    // Chains are read round the cache: the path's slots stay as they are.
    uint8_t* record = CopyRecordAt(f, p, error);
    if (!record) return nullptr;
    SetCursor(f, p, record);
    if (mode == kFetchExact || !applyFilter || RecordPassesFilter(f, record)) return record;
    FreeRecordBuffer(record);
    rc = backward ? StepBackward(f, p) : StepForward(f, p);
  }
}

// ---- Save and delete ----

int16_t SaveRecord(TFileContext& f, const uint8_t* record) {
  const int length = GetI16(record);
  if (length > kMaxRecordLength || length < 0) return ReportError(kErrRecSize);
  if (length < f.classIdLength + f.objectIdLength + 2) return kErrRecordStructure;
  if (IsEndMarker(f, record + P(f))) return kErrRecordStructure;
  TSaveRecord r;
  r.record = record;
  r.length = length;
  r.split = length > U(f) / 2;
  if (r.split && f.header.formatVersion < kFirstSplitRecordVersion) return ReportError(kErrRecSize);
  r.stored = r.split ? P(f) + K(f) + 4 : length;
  BeginChanges(f);
  return EndChanges(f, SaveInTree(f, r));
}

int16_t DeleteRecord(TFileContext& f, const uint8_t* key) {
  if (IsEndMarker(f, key)) return kErrRecordStructure;
  BeginChanges(f);
  return EndChanges(f, DeleteInTree(f, key));
}

}  // namespace orbis

// ---- Exports ----

using namespace orbis;

namespace {

void MarkSessionModified(TFileContext& f) {
  if (f.sessionState != 0) f.sessionState = 2;
}

uint8_t* FetchExport(int16_t db, const uint8_t* key, int16_t mode, bool clearCursor) {
  TFileContext* f = CheckFileHandle(db);
  if (!f) return nullptr;
  if (clearCursor) f->cursorValid = false;
  TFileUse use(*f, false);
  if (use.Status() < 0) {
    use.Finish(use.Status());
    return nullptr;
  }
  int16_t error = 0;
  uint8_t* record = FetchRecord(*f, key, mode, true, error);
  use.Finish(error);
  return record;
}

}  // namespace

ORBIS_API int16_t oxsaverec(int16_t db, const uint8_t* record) {
  TFileContext* f = CheckFileHandle(db);
  if (!f) return kErrFileHandle;
  MarkSessionModified(*f);
  f->cursorValid = false;
  TFileUse use(*f, true);
  if (use.Status() < 0) return use.Finish(use.Status());
  if (!record) return use.Finish(kErrRecordNotInit);
  return use.Finish(SaveRecord(*f, record));
}

ORBIS_API int16_t oxdeleterec(int16_t db, const char* classId, const char* objectId) {
  TFileContext* f = CheckFileHandle(db);
  if (!f) return kErrFileHandle;
  MarkSessionModified(*f);
  TFileUse use(*f, true);
  if (use.Status() < 0) return use.Finish(use.Status());
  f->cursorValid = false;
  uint8_t key[kMaxKeyLength];
  BuildKey(*f, classId, objectId, key);
  return use.Finish(DeleteRecord(*f, key));
}

ORBIS_API uint8_t* oxfindrec(int16_t db, const char* classId, const char* objectId, int16_t mode) {
  TFileContext* f = FileContextOf(db);
  uint8_t key[kMaxKeyLength] = {};
  if (f) BuildKey(*f, classId, objectId, key);
  return FetchExport(db, key, mode, true);
}

ORBIS_API uint8_t* oxfirstrec(int16_t db) {
  uint8_t key[kMaxKeyLength] = {};
  return FetchExport(db, key, kFetchFirstFrom, true);
}

ORBIS_API uint8_t* oxnextrec(int16_t db, const uint8_t* record) {
  TFileContext* f = FileContextOf(db);
  uint8_t key[kMaxKeyLength] = {};
  if (f) std::memcpy(key, record ? record + f->KeyOffset() : f->cursorKey, f->keyLength);
  return FetchExport(db, key, kFetchNext, record != nullptr);
}

ORBIS_API uint8_t* oxprevrec(int16_t db, const uint8_t* record) {
  TFileContext* f = FileContextOf(db);
  uint8_t key[kMaxKeyLength] = {};
  if (f) std::memcpy(key, record ? record + f->KeyOffset() : f->cursorKey, f->keyLength);
  return FetchExport(db, key, kFetchPrev, record != nullptr);
}

ORBIS_API int16_t oxseek(int16_t db, const char* classId, const char* objectId) {
  TFileContext* f = CheckFileHandle(db);
  if (!f) return kErrFileHandle;
  f->cursorValid = false;
  BuildKey(*f, classId, objectId, f->cursorKey);
  std::memset(f->cursorClass, 0, sizeof f->cursorClass);
  if (classId) {
    std::memset(f->cursorClass, ' ', f->classIdLength);
    for (int i = 0; i < f->classIdLength; ++i) {
      uint8_t c = static_cast<uint8_t>(classId[i]);
      if (c < 32) break;
      f->cursorClass[i] = c;
    }
  }
  return 0;
}

ORBIS_API int16_t oxexistrec(int16_t db, const char* classId, const char* objectId) {
  TFileContext* f = CheckFileHandle(db);
  if (!f) return 0;
  f->cursorValid = false;
  TFileUse use(*f, false);
  if (use.Status() < 0) {
    use.Finish(use.Status());
    return 0;
  }
  if (f->header.recordCount <= 0) return use.Finish(0);
  uint8_t key[kMaxKeyLength];
  BuildKey(*f, classId, objectId, key);
  TCursor p;
  int16_t rc = IsEndMarker(*f, key) ? 1 : SearchKey(*f, key, p);
  use.Finish(rc < 0 ? rc : 0);
  return rc == 0 ? 1 : 0;
}

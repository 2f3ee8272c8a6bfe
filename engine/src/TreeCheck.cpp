// The tree checker.
#include "TreeCheck.h"

#include <cstring>

#include "BlockIO.h"
#include "BTree.h"
#include "DataFile.h"
#include "Errors.h"

namespace orbis {

namespace {

// Walks the tree from the root down to the leaves in key order, then the free chain, and last
// looks for blocks that neither walk reached. The walks share seen_, which marks each block
// claimed so far, and lastKey_, the highest key met so far across leaves. Findings are collected
// in report_ and do not stop the check: a malformed block ends only the walk below it or along its
// chain. An instance serves one Run.
class TChecker {
 public:
  explicit TChecker(TFileContext& f) : f_(f) {}

  TTreeReport Run() {
    const TFileHeader& h = f_.header;
    bs_ = f_.BlockSize();
    P_ = f_.KeyOffset();
    // With blocks of 128 bytes and keys of 8, an index entry is the key plus a two-byte child
    // number, E_ = 10, and U_ is the 125 bytes behind the block header.
    K_ = f_.keyLength;
    E_ = K_ + 2;
    U_ = bs_ - kBlockHeaderSize;
    // Must pass before anything else, since seen_ is sized by this count. The least tree takes
    // four blocks: block 0, the root, one second-level block and one leaf.
    if (h.blocksInUse < 4 || h.rootBlock != 1 || h.blocksInUse > kMaxBlocks) {
      Problem("header: blocks in use " + std::to_string(h.blocksInUse) + ", root " + std::to_string(h.rootBlock));
      return report_;
    }
    seen_.assign(h.blocksInUse, false);
    seen_[0] = true;
    lastKey_.clear();
    CheckRoot();
    // A subtree that was skipped as malformed adds no records, so this problem can follow from one
    // reported earlier.
    if (report_.records != h.recordCount) {
      Problem("record count " + std::to_string(h.recordCount) + " but " + std::to_string(report_.records) +
              " records in the leaves");
    }
    // Runs after the tree walk, so a block that is in both is reported as a free block met twice,
    // and before the sweep below, which needs both walks finished.
    CheckFreeChain();
    for (int b = 1; b < h.blocksInUse; ++b) {
      if (!seen_[b]) Problem("block " + std::to_string(b) + " is neither in the tree nor free");
    }
    return report_;
  }

 private:
  void Problem(const std::string& text) {
    // The list stops at 50 entries, but the check and its counters go on.
    if (report_.problems.size() < 50) report_.problems.push_back(text);
  }

  bool Read(int16_t block, std::vector<uint8_t>& buffer) {
    buffer.resize(bs_);
    if (ReadBlockCurrent(f_, block, buffer.data()) < 0) {
      Problem("block " + std::to_string(block) + " cannot be read");
      return false;
    }
    return true;
  }

  // Lets each block be claimed once. This is also what ends a walk over a looping chain: the
  // second visit to a block fails here.
  bool Claim(int16_t block, const char* what) {
    if (block < 1 || block >= f_.header.blocksInUse) {
      Problem(std::string(what) + " block number " + std::to_string(block) + " out of range");
      return false;
    }
    if (seen_[block]) {
      Problem(std::string(what) + " block " + std::to_string(block) + " met twice");
      return false;
    }
    seen_[block] = true;
    return true;
  }

  bool EndMarker(const uint8_t* key) const { return IsEndMarker(f_, key); }
  int Compare(const uint8_t* a, const uint8_t* b) const { return CompareKeys(f_, a, b); }

  // Entries of an index block; empty on a malformed block.
  bool Entries(const std::vector<uint8_t>& block, int16_t number, int& count) {
    // A block starts with its kind in byte 0 and the used length in bytes 1 and 2; the entries
    // follow from byte 3. count is set only when the result is true.
    int used = GetI16(block.data() + 1);
    if (block[0] != kIndexBlock) {
      Problem("block " + std::to_string(number) + " should be an index block, is kind " + std::to_string(block[0]));
      return false;
    }
    // With E_ = 10 a used length of 30 means three entries, while 24 is refused. Refusing 0 gives
    // the callers at least one entry, so they may address the last one.
    if (used <= 0 || used > U_ || used % E_ != 0) {
      Problem("index block " + std::to_string(number) + " uses " + std::to_string(used) + " bytes");
      return false;
    }
    count = used / E_;
    // Equal neighbours are reported too. Wrong order does not fail the block, so its children are
    // still visited.
    for (int i = 1; i < count; ++i) {
      if (Compare(block.data() + 3 + (i - 1) * E_, block.data() + 3 + i * E_) >= 0) {
        Problem("index block " + std::to_string(number) + " keys not ascending at entry " + std::to_string(i));
      }
    }
    return true;
  }

  void CheckRoot() {
    std::vector<uint8_t> root;
    int16_t number = f_.header.rootBlock;
    if (!Claim(number, "root") || !Read(number, root)) return;
    ++report_.indexBlocks;
    int count;
    if (!Entries(root, number, count)) return;
    if (!EndMarker(root.data() + 3 + (count - 1) * E_)) Problem("root: last entry is not the end marker");
    for (int i = 0; i < count; ++i) {
      const uint8_t* entry = root.data() + 3 + i * E_;
      // The flag follows the rightmost path down, so at most one leaf is expected to hold the end
      // marker.
      CheckIndex(GetI16(entry + K_), entry, i == count - 1);
    }
  }

  void CheckIndex(int16_t number, const uint8_t* parentKey, bool lastOfLevel) {
    std::vector<uint8_t> block;
    if (!Claim(number, "second-level") || !Read(number, block)) return;
    ++report_.indexBlocks;
    int count;
    if (!Entries(block, number, count)) return;
    const uint8_t* last = block.data() + 3 + (count - 1) * E_;
    // The root entry must match the highest key here byte for byte, not merely compare as equal.
    if (std::memcmp(last, parentKey, K_) != 0) {
      Problem("root entry of block " + std::to_string(number) + " is not its highest key");
    }
    if (lastOfLevel && !EndMarker(last)) Problem("last second-level block does not end with the end marker");
    for (int i = 0; i < count; ++i) {
      const uint8_t* entry = block.data() + 3 + i * E_;
      CheckLeaf(GetI16(entry + K_), entry, lastOfLevel && i == count - 1);
    }
  }

  void CheckLeaf(int16_t number, const uint8_t* parentKey, bool lastLeaf) {
    std::vector<uint8_t> leaf;
    if (!Claim(number, "leaf") || !Read(number, leaf)) return;
    ++report_.leaves;
    std::string name = "leaf " + std::to_string(number);
    if (leaf[0] != kLeafBlock) {
      Problem(name + " is kind " + std::to_string(leaf[0]));
      return;
    }
    int used = GetI16(leaf.data() + 1);
    if (used <= 0 || used > U_) {
      Problem(name + " uses " + std::to_string(used) + " bytes");
      return;
    }
    const uint8_t* data = leaf.data() + 3;
    // The unused rest of a leaf must be zero; one problem per leaf is enough.
    for (int i = used; i < U_; ++i) {
      if (data[i] != 0) {
        Problem(name + " has bytes behind its records");
        break;
      }
    }
    int off = 0;
    const uint8_t* lastKey = nullptr;
    bool endSeen = false;
    while (off < used) {
      const uint8_t* rec = data + off;
      // The length field itself takes two bytes, which must lie within the used part before it is
      // read.
      if (off + 2 > used) {
        Problem(name + " record at " + std::to_string(off) + " runs past the leaf");
        return;
      }
      // A negative length marks a split record: -14 stands for 14 bytes in the leaf with the rest
      // in an overflow chain.
      int field = GetI16(rec);
      int stored = field < 0 ? -field : field;
      // The lower bound ensures that the key can be read below and that off moves forward, so the
      // loop ends.
      if (stored < P_ + K_ || off + stored > used) {
        Problem(name + " record at " + std::to_string(off) + " has stored length " + std::to_string(stored));
        return;
      }
      const uint8_t* key = rec + P_;
      if (endSeen) Problem(name + " has records after the end marker");
      // lastKey_ outlives the leaf, so the first key of a leaf is compared with the last key of
      // the leaf before it.
      if (!lastKey_.empty() && Compare(lastKey_.data(), key) >= 0) {
        Problem(name + " key at " + std::to_string(off) + " is not above the previous key");
      }
      // Copied, because the leaf buffer is gone when the next leaf is checked.
      lastKey_.assign(key, key + K_);
      lastKey = key;
      // The end marker is no record: it is not counted, and CheckRecord does not see it.
      if (EndMarker(key)) {
        endSeen = true;
        if (!lastLeaf) Problem(name + " holds the end marker but is not the last leaf");
      } else {
        ++report_.records;
        CheckRecord(rec, field, stored, name, off);
      }
      off += stored;
    }
    if (lastLeaf && !endSeen) Problem("the last leaf does not end with the end marker");
    if (lastKey && std::memcmp(lastKey, parentKey, K_) != 0) Problem("entry of " + name + " is not its highest key");
  }

  void CheckRecord(const uint8_t* rec, int field, int stored, const std::string& name, int off) {
    const int stem = P_ + K_;
    const std::string where = name + " record at " + std::to_string(off);
    if (field >= 0) {
      // With 128-byte blocks U_ / 2 is 62: a record of 62 bytes stays whole, one of 63 must be
      // split.
      if (stored > U_ / 2) Problem(where + " of " + std::to_string(stored) + " bytes should be split");
      if (stored < f_.classIdLength + f_.objectIdLength + 2) Problem(where + " is shorter than its ID area");
      return;
    }
    // A split record keeps its length field and key in the leaf, followed by the first overflow
    // block and the overflow length, two bytes each.
    if (stored != stem + 4) {
      Problem(where + " split with stored length " + std::to_string(stored));
      return;
    }
    int16_t head = GetI16(rec + stem);
    int length = GetI16(rec + stem + 2);
    // The overflow length leaves out the part before it: a 63-byte record with P_ + K_ = 10 has
    // 53. Added together they must again exceed U_ / 2, or the record should have been stored
    // whole.
    if (length < 1 || stem + length > kMaxRecordLength || stem + length <= U_ / 2) {
      Problem(where + " split with overflow length " + std::to_string(length));
      return;
    }
    const int S = bs_ - kOverflowHeaderSize;
    int total = 0, blocks = 0;
    int16_t block = head;
    std::vector<uint8_t> buffer;
    while (block != kNoBlock) {
      if (!Claim(block, "overflow") || !Read(block, buffer)) return;
      ++report_.overflowBlocks;
      ++blocks;
      // The length in an overflow block counts its own header, which is taken off to get the
      // piece.
      int piece = GetI16(buffer.data() + 1) - kOverflowHeaderSize;
      if (buffer[0] != kOverflowBlock || piece < 1 || piece > S) {
        Problem(where + ": overflow block " + std::to_string(block) + " kind " + std::to_string(buffer[0]) +
                " piece " + std::to_string(piece));
        return;
      }
      // Every piece but the last fills its block.
      int16_t next = GetI16(buffer.data() + 3);
      if (next != kNoBlock && piece != S) Problem(where + ": overflow block " + std::to_string(block) + " not full");
      total += piece;
      block = next;
    }
    if (total != length) {
      Problem(where + ": chain holds " + std::to_string(total) + " of " + std::to_string(length) + " bytes");
    }
    // Rounds up: 290 bytes in pieces of 123 give (290 + 122) / 123 = 3 blocks.
    if (blocks != (length + S - 1) / S) Problem(where + ": chain of " + std::to_string(blocks) + " blocks");
  }

  void CheckFreeChain() {
    int16_t block = f_.header.freeHead;
    std::vector<uint8_t> buffer;
    while (block != kNoBlock) {
      if (!Claim(block, "free") || !Read(block, buffer)) return;
      ++report_.freeBlocks;
      if (buffer[0] != kFreeBlock) {
        Problem("free chain block " + std::to_string(block) + " is kind " + std::to_string(buffer[0]));
        return;
      }
      // Bytes 1 and 2 hold the next free block; everything from byte 3 on must be zero.
      for (int i = 3; i < bs_; ++i) {
        if (buffer[i] != 0) {
          Problem("free block " + std::to_string(block) + " is not zeroed");
          break;
        }
      }
      block = GetI16(buffer.data() + 1);
    }
  }

  TFileContext& f_;
  TTreeReport report_;
  int bs_ = 0, P_ = 0, K_ = 0, E_ = 0, U_ = 0;
  std::vector<bool> seen_;
  std::vector<uint8_t> lastKey_;
};

}  // namespace

std::string TTreeReport::Text() const {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

TTreeReport CheckTree(TFileContext& file) {
  // A closed file is opened for reading for the check, which leaves the
  // file's last error as it was.
  const int16_t lastError = file.lastError;
  TFileUse use(file, false);
  if (use.Status() < 0) {
    TTreeReport report;
    // The failed open is entered as a problem, since an empty report would count as Ok.
    report.problems.push_back(std::string("cannot open the file: ") + ErrorText(use.Status()));
    file.lastError = lastError;
    return report;
  }
  TTreeReport report = TChecker(file).Run();
  use.Finish(0);
  // Restored after Finish, so that neither the open nor the close of the check shows in it.
  file.lastError = lastError;
  return report;
}

}  // namespace orbis

// Damaged files: a dictionary header whose lengths would overrun the look-up
// buffers (and a method list into an output of no bytes), walks over trees whose keys run out of order, whose index
// names a leaf twice or whose leaf claims more bytes than its records fill, and free chains that lead back into live blocks.
// Each damage gives a negative code; none hangs, crashes or loses a record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "Errors.h"
#include "Handles.h"
#include "Orbis.h"
#include "OrbisFiles.h"
#include "support/EngineFixture.h"

using namespace orbistest;

namespace {

class DamagedDictionaryTest : public EngineTest {};

TEST_F(DamagedDictionaryTest, HeaderLengthsThatSizeBuffersAreRefusedInBothModes) {
  const int16_t h = ddx_createdatabase("LENGTHS", 128, 0, 1, 2, 6, 1);
  auto* d = static_cast<orbis::TDictionary*>(ddx_getdbptr(h));
  d->editing = 1;
  d->classes = {orbis::TClassEntry{{'A', 'A', ' ', ' '}, "Unit"}};
  d->methods = {orbis::TMethodEntry{"Show", "show", "%s", {'A', 'A', ' ', ' '}}};
  const std::string path = dir_.File("L.DDX");
  ASSERT_EQ(ddx_savedatabase(h, path.c_str()), 0);
  ddx_releasedatabase(h);
  const std::vector<uint8_t> good = ReadFileBytes(path);
  const int before = orbis::CountDictionaries();

  const struct {
    const char* what;
    size_t offset;  // an int16 of the header
    int16_t value;
  } cases[] = {
      {"class-ID length 5", 20, 5},          {"class-ID length 300", 20, 300},
      {"class-ID length -1", 20, -1},        {"object-ID length -2", 22, -2},
      {"object-ID length 51", 22, 51},       {"class and object 4 + 47", 20, 4},
      {"block size 0", 26, 0},               {"block size negative", 26, -128},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.offset, &c.value, 2);
    if (std::string(c.what) == "class and object 4 + 47") {
      const int16_t object = 47;
      std::memcpy(bytes.data() + 22, &object, 2);
    }
    WriteFileBytes(path, bytes);
    for (int16_t mode : {0, 1}) {
      EXPECT_EQ(ddx_opendatabase(path.c_str(), mode), -1) << c.what << " mode " << mode;
      EXPECT_EQ(orbis::CountDictionaries(), before) << c.what;
    }
    // Opened together with a data file, the dictionary is refused alike.
    EXPECT_EQ(oxopendatabase(path.c_str(), nullptr, 1), -1) << c.what;
    EXPECT_EQ(orbis::CountDictionaries(), before) << c.what;
  }

  // The sound file still opens and answers its look-ups.
  WriteFileBytes(path, good);
  const int16_t back = ddx_opendatabase(path.c_str(), 1);
  ASSERT_GE(back, 0);
  char text[64];
  EXPECT_STREQ(ddx_classIDtosymbol(back, "AA", text), "Unit");
  EXPECT_STREQ(ddx_classsymboltoID(back, "unit", text), "AA");
  EXPECT_EQ(ddx_getmethodlist(back, "AA", text, sizeof text), 1);
  ddx_releasedatabase(back);
}

TEST_F(DamagedDictionaryTest, MethodListIntoAnOutputOfNoBytesWritesNothing) {
  const int16_t h = ddx_createdatabase("METHODS", 128, 0, 1, 2, 6, 1);
  auto* d = static_cast<orbis::TDictionary*>(ddx_getdbptr(h));
  d->methods = {orbis::TMethodEntry{"Show", "show", "%s", {'*', 0, 0, 0}}};
  char guarded[24];
  for (int16_t size : {0, -1, -300}) {
    std::memset(guarded, 'Z', sizeof guarded);
    EXPECT_EQ(ddx_getmethodlist(h, "AA", guarded + 8, size), 0) << size;
    EXPECT_EQ(std::string(guarded, sizeof guarded), std::string(sizeof guarded, 'Z')) << size;
  }
  // Room for one name: it is listed and terminated within the output.
  std::memset(guarded, 'Z', sizeof guarded);
  EXPECT_EQ(ddx_getmethodlist(h, "AA", guarded, 11), 1);
  EXPECT_STREQ(guarded, "Show|");
  EXPECT_EQ(guarded[11], 'Z');
  ddx_releasedatabase(h);
}

// ---- Trees ----

// Block 128, class 2 + object 6 (K = 8, E = 10, U = 125), records of 40
// bytes: three to a leaf.
constexpr int kBlock = 128;
constexpr int kKey = 8;
constexpr int kEntry = kKey + 2;

int16_t I16(const std::vector<uint8_t>& b, size_t at) { return ReadI16(b, at); }
void PutI16(std::vector<uint8_t>& b, size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); }

// The blocks of the file as its index names them.
struct TLeaf {
  int16_t block;
  size_t entryAt;                     // its second-level entry's file offset
  std::vector<size_t> recordKeys;     // file offsets of its record keys
};

std::vector<TLeaf> LeavesOf(const std::vector<uint8_t>& b) {
  std::vector<TLeaf> leaves;
  const size_t root = kBlock;
  for (int r = 0; r < I16(b, root + 1) / kEntry; ++r) {
    const size_t index = static_cast<size_t>(I16(b, root + 3 + r * kEntry + kKey)) * kBlock;
    for (int e = 0; e < I16(b, index + 1) / kEntry; ++e) {
      TLeaf leaf;
      leaf.entryAt = index + 3 + e * kEntry;
      leaf.block = I16(b, leaf.entryAt + kKey);
      const size_t at = static_cast<size_t>(leaf.block) * kBlock;
      for (int off = 0; off < I16(b, at + 1); off += std::abs(I16(b, at + 3 + off))) leaf.recordKeys.push_back(at + 3 + off + 2);
      leaves.push_back(leaf);
    }
  }
  return leaves;
}

class DamagedTreeTest : public EngineTest {
 protected:
  // Nine records K1..K9 in leaves of three.
  int16_t NineRecords(const std::string& path) {
    const int16_t db = MakeFile(path, TLayout{});
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(oxsaverec(db, MakeRecord(db, "AA", "K" + std::to_string(i), 40).data()), 0);
    }
    return db;
  }
  static std::string KeyText(const uint8_t* record) { return std::string(record + 2, record + 2 + kKey); }
};

struct TWalkResult {
  bool ended = false;
  int16_t error = 0;
  std::vector<std::string> keys;
};

TWalkResult Walk(int16_t db, bool forward, bool byRecord) {
  TWalkResult w;
  // Backward from the end: a seek past every key, then the previous record.
  if (!forward) oxseek(db, "\xFE\xFE", "\xFE\xFE\xFE\xFE\xFE\xFE");
  uint8_t* record = forward ? oxfirstrec(db) : oxprevrec(db, nullptr);
  for (int steps = 0; steps < 40 && record; ++steps) {
    w.keys.push_back(std::string(record + 2, record + 2 + kKey));
    uint8_t* next = forward ? oxnextrec(db, byRecord ? record : nullptr) : oxprevrec(db, byRecord ? record : nullptr);
    oxreleaserec(record);
    record = next;
  }
  w.ended = record == nullptr;
  if (record) oxreleaserec(record);
  w.error = oxgetlasterror(db);
  return w;
}

TEST_F(DamagedTreeTest, WalksOverDamagedTreesEndWithErroneousDatafile) {
  const std::string path = dir_.File("walk.db");
  const int16_t db = NineRecords(path);
  const std::vector<uint8_t> good = ReadFileBytes(path);
  const std::vector<TLeaf> leaves = LeavesOf(good);
  ASSERT_GE(leaves.size(), 3u);
  ASSERT_GE(leaves[1].recordKeys.size(), 2u);

  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      // The second leaf starts with a key below the first leaf's last one.
      {"keys out of order across leaves",
       [&](std::vector<uint8_t>& b) { std::memcpy(b.data() + leaves[1].recordKeys[0], "AAK25   ", kKey); }},
      // Two entries of the index name the first leaf.
      {"index naming a leaf twice",
       [&](std::vector<uint8_t>& b) { PutI16(b, leaves[1].entryAt + kKey, leaves[0].block); }},
      // The first leaf's used length claims its whole block: past its three
      // records of 40 bytes a fourth would start 5 bytes before the block's
      // end, its key beyond it.
      {"used length past the last record",
       [&](std::vector<uint8_t>& b) { PutI16(b, static_cast<size_t>(leaves[0].block) * kBlock + 1, 125); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteFileBytes(path, bytes);
    for (bool forward : {true, false}) {
      for (bool byRecord : {true, false}) {
        SCOPED_TRACE(std::string(forward ? "forward" : "backward") + (byRecord ? " from each record" : " by cursor"));
        const TWalkResult w = Walk(db, forward, byRecord);
        EXPECT_TRUE(w.ended);
        EXPECT_LE(w.keys.size(), 9u);
        EXPECT_EQ(std::set<std::string>(w.keys.begin(), w.keys.end()).size(), w.keys.size()) << "a key met twice";
        if (forward) {
          EXPECT_EQ(w.error, orbis::kErrDatafile);
        }
      }
    }
  }
  // The sound file walks all nine both ways without an error.
  WriteFileBytes(path, good);
  for (bool forward : {true, false}) {
    for (bool byRecord : {true, false}) {
      const TWalkResult w = Walk(db, forward, byRecord);
      EXPECT_EQ(w.keys.size(), 9u);
      EXPECT_EQ(w.error, 0);
    }
  }
}

// ---- Free chain ----

TEST_F(DamagedTreeTest, DamagedFreeChainIsNotReusedOverLiveBlocks) {
  const std::string path = dir_.File("free.db");
  const int16_t db = MakeFile(path, TLayout{});
  // Two long records in chains of three blocks, one deleted again: its
  // three blocks form the free chain.
  ASSERT_EQ(oxsaverec(db, MakeRecord(db, "AA", "KEEP", 300, 7).data()), 0);
  ASSERT_EQ(oxsaverec(db, MakeRecord(db, "AA", "GONE", 300, 9).data()), 0);
  ASSERT_EQ(oxdeleterec(db, "AA", "GONE"), 0);
  const std::vector<uint8_t> good = ReadFileBytes(path);
  const std::vector<uint8_t> keep = Take(oxfindrec(db, "AA", "KEEP", 0));
  ASSERT_EQ(keep.size(), 300u);
  const int16_t head = I16(good, 20);
  ASSERT_GT(head, 0);
  const int16_t second = I16(good, head * kBlock + 1);
  const int16_t third = I16(good, second * kBlock + 1);
  ASSERT_GT(third, 0);
  ASSERT_EQ(I16(good, third * kBlock + 1), -1);
  // The first overflow block of KEEP, named in its leaf record.
  const std::vector<TLeaf> leaves = LeavesOf(good);
  const size_t keepRecord = leaves[0].recordKeys[0] - 2;
  const int16_t live = I16(good, keepRecord + 2 + kKey);
  ASSERT_GT(live, 3);

  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"head naming a live overflow block", [&](std::vector<uint8_t>& b) { PutI16(b, 20, live); }},
      {"link naming a live overflow block", [&](std::vector<uint8_t>& b) { PutI16(b, second * kBlock + 1, live); }},
      {"link naming the leaf", [&](std::vector<uint8_t>& b) { PutI16(b, third * kBlock + 1, 3); }},
      {"chain looping to its head", [&](std::vector<uint8_t>& b) { PutI16(b, third * kBlock + 1, head); }},
      {"block linking to itself", [&](std::vector<uint8_t>& b) { PutI16(b, head * kBlock + 1, head); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteFileBytes(path, bytes);
    // Long records take blocks from the chain until it gives out.
    int16_t failed = 0;
    std::vector<std::string> stored;
    for (int i = 0; i < 6 && failed == 0; ++i) {
      const std::string id = "NEW" + std::to_string(i);
      const int16_t rc = oxsaverec(db, MakeRecord(db, "AA", id, 300, static_cast<uint8_t>(i)).data());
      if (rc == 0) stored.push_back(id);
      failed = rc;
    }
    EXPECT_EQ(failed, orbis::kErrDatafile);
    // Every record stored before and since is whole.
    EXPECT_EQ(Take(oxfindrec(db, "AA", "KEEP", 0)), keep);
    for (size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(Take(oxfindrec(db, "AA", stored[i].c_str(), 0)), MakeRecord(db, "AA", stored[i], 300, static_cast<uint8_t>(i)))
          << stored[i];
    }
  }
}

// Leaves and index blocks come from the free chain too: a chain of freed
// leaves whose last link leads back to its head, every link marked free,
// hands each of its blocks out once and then gives -20; no block in use is
// handed out again, so every record stored before and since stays whole.
TEST_F(DamagedTreeTest, FreeChainOfLeavesLoopingToItsHeadGivesErroneousDatafile) {
  const std::string path = dir_.File("loop.db");
  const int16_t db = MakeFile(path, TLayout{});
  auto id = [](const char* prefix, int i) { return prefix + std::to_string(100 + i); };
  for (int i = 0; i < 30; ++i) ASSERT_EQ(oxsaverec(db, MakeRecord(db, "AA", id("K", i), 40, 1).data()), 0);
  // Deleting all but every fifth record merges leaves into the free chain.
  std::vector<std::string> kept;
  for (int i = 0; i < 30; ++i) {
    if (i % 5 == 0) {
      kept.push_back(id("K", i));
    } else {
      ASSERT_EQ(oxdeleterec(db, "AA", id("K", i).c_str()), 0);
    }
  }
  ASSERT_EQ(TreeProblems(db), "");
  const std::vector<uint8_t> sound = ReadFileBytes(path);
  std::vector<int16_t> chain;
  for (int16_t b = I16(sound, 20); b != -1 && chain.size() < 64; b = I16(sound, b * kBlock + 1)) {
    ASSERT_EQ(sound[b * kBlock], 3) << "block " << b;
    chain.push_back(b);
  }
  ASSERT_GE(chain.size(), 4u);
  std::vector<uint8_t> looping = sound;
  PutI16(looping, chain.back() * kBlock + 1, chain.front());

  // The sound file takes the new records through its chain and beyond; the
  // looping one the same until its chain comes round again.
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping chain" : "sound chain");
    WriteFileBytes(path, loop ? looping : sound);
    std::vector<std::string> stored;
    int16_t failed = 0;
    for (int i = 0; i < 60; ++i) {
      const std::string key = id("N", i);
      const int16_t rc = oxsaverec(db, MakeRecord(db, "AA", key, 40, 2).data());
      if (rc == 0) {
        stored.push_back(key);
      } else {
        EXPECT_EQ(rc, orbis::kErrDatafile) << key;
        if (failed == 0) failed = rc;
      }
      for (const std::string& k : kept) EXPECT_EQ(Take(oxfindrec(db, "AA", k.c_str(), 0)), MakeRecord(db, "AA", k, 40, 1)) << k;
      for (const std::string& k : stored) EXPECT_EQ(Take(oxfindrec(db, "AA", k.c_str(), 0)), MakeRecord(db, "AA", k, 40, 2)) << k;
      if (!loop) {
        ASSERT_EQ(TreeProblems(db), "") << key;
      }
    }
    EXPECT_EQ(oxgetnrecs(db), static_cast<int32_t>(kept.size() + stored.size()));
    if (loop) {
      EXPECT_EQ(failed, orbis::kErrDatafile);
      // Blocks of the chain were handed out before the loop was met.
      EXPECT_GT(stored.size(), chain.size());
      EXPECT_LT(stored.size(), 60u);
    } else {
      EXPECT_EQ(stored.size(), 60u);
    }
  }
}

}  // namespace

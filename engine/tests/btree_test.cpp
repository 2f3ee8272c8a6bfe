// The B-tree store: search, fetch modes, navigation, save with shifts and
// splits, long records in overflow chains, the free chain, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BTree.h"
#include "BlockIO.h"
#include "Errors.h"
#include "Handles.h"
#include "OrbisFiles.h"
#include "TreeCheck.h"
#include "support/EngineFixture.h"

using namespace orbistest;
using orbis::TFileContext;

namespace {

// The tests work through the exported calls on files made by MakeFile, then compare what those
// calls return with the header, the raw bytes of the file and the findings of the tree checker. A
// test that changes records usually ends with TreeProblems, so a result that looks right on a
// damaged tree still fails.
class BTreeTest : public EngineTest {
 protected:
  // The object ID stands behind the two-byte length field and the class ID. The blanks that pad it
  // are dropped, so results compare with the short IDs the tests use. The handle must be valid, as
  // its context is used unchecked.
  std::string ObjectOf(const std::vector<uint8_t>& rec, int16_t db) {
    const TFileContext& f = *orbis::FileContextOf(db);
    std::string id(rec.begin() + 2 + f.classIdLength, rec.begin() + 2 + f.classIdLength + f.objectIdLength);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    return id;
  }
  int16_t Save(int16_t db, const std::vector<uint8_t>& rec) { return oxsaverec(db, rec.data()); }
};

TEST_F(BTreeTest, NewFileHoldsNoRecords) {
  int16_t db = MakeFile(dir_.File("empty.db"), TLayout{});
  EXPECT_EQ(oxfirstrec(db), nullptr);
  EXPECT_EQ(oxfindrec(db, "AA", "X", 1), nullptr);
  EXPECT_EQ(oxnextrec(db, nullptr), nullptr);
  EXPECT_EQ(oxexistrec(db, "AA", "X"), 0);
  // A delete that finds nothing returns 1, yet the last error below stays 0: absence is not an
  // error.
  EXPECT_EQ(oxdeleterec(db, "AA", "X"), 1);
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 0);
  EXPECT_EQ(oxgetlasterror(db), 0);
  EXPECT_EQ(TreeProblems(db), "");
}

// The records are B, D and F, saved out of order. The cases show mode 0 as exact, 1 as the key or
// the next above, 3 as strictly above and 4 as strictly below: from D, mode 3 gives F and mode 4
// gives B. Mode 2 is tried only with keys that are not held. Modes 5 and -1 find nothing.
TEST_F(BTreeTest, FetchModesFindAroundTheKey) {
  int16_t db = MakeFile(dir_.File("modes.db"), TLayout{});
  for (const char* id : {"D", "B", "F"}) ASSERT_EQ(Save(db, MakeRecord(db, "AA", id, 20)), 0);
  const struct {
    const char* key;
    int16_t mode;
    const char* expected;  // "" for nil
  } cases[] = {
      {"D", 0, "D"}, {"C", 0, ""},  {"D", 1, "D"}, {"C", 1, "D"}, {"G", 1, ""},  {"A", 2, "B"},
      {"C", 2, "D"}, {"D", 3, "F"}, {"C", 3, "D"}, {"F", 3, ""},  {"A", 3, "B"}, {"D", 4, "B"},
      {"C", 4, "B"}, {"B", 4, ""},  {"Z", 4, "F"}, {"D", 5, ""},  {"D", -1, ""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> rec = Take(oxfindrec(db, "AA", c.key, c.mode));
    std::string got = rec.empty() ? "" : ObjectOf(rec, db);
    EXPECT_EQ(got, c.expected) << "key " << c.key << " mode " << c.mode;
  }
  EXPECT_EQ(oxexistrec(db, "AA", "F"), 1);
  EXPECT_EQ(oxexistrec(db, "AB", "F"), 0);
}

TEST_F(BTreeTest, NavigationWalksBothWaysAndAfterSeek) {
  int16_t db = MakeFile(dir_.File("nav.db"), TLayout{64, 0, 1, 2, 6, 0, 0});
  std::vector<std::string> ids;
  // The IDs run A0, B1 up to Z25 and then A26, so they must be sorted as text before they can
  // serve as the expected order.
  for (int i = 0; i < 40; ++i) ids.push_back(std::string(1, char('A' + i % 26)) + std::to_string(i));
  std::sort(ids.begin(), ids.end());
  // 17 and 40 share no factor, so each ID is saved exactly once, in scattered order.
  for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(Save(db, MakeRecord(db, "CL", ids[(i * 17) % ids.size()], 14)), 0);
  ASSERT_EQ(TreeProblems(db), "");
  ASSERT_EQ(oxbeginquickread(db), 0);
  std::vector<std::string> forward;
  for (auto rec = Take(oxfirstrec(db)); !rec.empty(); rec = Take(oxnextrec(db, nullptr))) {
    forward.push_back(ObjectOf(rec, db));
  }
  EXPECT_EQ(forward, ids);
  // After the end, a step back gives the last record.
  EXPECT_EQ(ObjectOf(Take(oxprevrec(db, nullptr)), db), ids.back());
  // The last record was already fetched by the check above, so the list starts with it.
  std::vector<std::string> backward{ids.back()};
  for (auto rec = Take(oxprevrec(db, nullptr)); !rec.empty(); rec = Take(oxprevrec(db, nullptr))) {
    backward.push_back(ObjectOf(rec, db));
  }
  EXPECT_EQ(std::vector<std::string>(backward.rbegin(), backward.rend()), ids);
  // Walking off the front leaves the position before the first record, so a step forward gives
  // that one.
  EXPECT_EQ(ObjectOf(Take(oxnextrec(db, nullptr)), db), ids.front());
  // Passing a record starts from its key.
  std::vector<uint8_t> middle = MakeRecord(db, "CL", ids[10], 14);
  EXPECT_EQ(ObjectOf(Take(oxnextrec(db, middle.data())), db), ids[11]);
  EXPECT_EQ(ObjectOf(Take(oxprevrec(db, middle.data())), db), ids[9]);
  // Seek sets the key that a following call with nil goes on from.
  ASSERT_EQ(oxseek(db, "CL", ids[20].c_str()), 0);
  EXPECT_EQ(ObjectOf(Take(oxnextrec(db, nullptr)), db), ids[21]);
  // Sought again because the fetch just made has moved the position on to ids[21].
  ASSERT_EQ(oxseek(db, "CL", ids[20].c_str()), 0);
  EXPECT_EQ(ObjectOf(Take(oxprevrec(db, nullptr)), db), ids[19]);
  EXPECT_EQ(oxendquick(db), 0);
}

TEST_F(BTreeTest, SearchesInAnyOrderFindWhatTheFileHolds) {
  // Small blocks: many leaves of several records each, so that searches in a
  // file open for reading go on within a leaf and across leaves.
  std::string path = dir_.File("search.db");
  int16_t db = MakeFile(path, TLayout{64, 0, 1, 2, 6, 0, 0});
  std::vector<std::string> held, absent;
  // Held keys are odd, K001 to K119, and absent ones even, K000 to K118, so each absent key has a
  // held one directly above it.
  for (int i = 0; i < 60; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "K%03d", 2 * i + 1);
    held.push_back(id);
    std::snprintf(id, sizeof id, "K%03d", 2 * i);
    absent.push_back(id);
  }
  for (size_t i = 0; i < held.size(); ++i) ASSERT_EQ(Save(db, MakeRecord(db, "CL", held[(i * 23) % held.size()], 14)), 0);
  ASSERT_EQ(TreeProblems(db), "");

  std::vector<std::string> mixed;  // every key, held or not, in ascending order
  for (size_t i = 0; i < held.size(); ++i) {
    mixed.push_back(absent[i]);
    mixed.push_back(held[i]);
  }
  std::vector<std::string> shuffled = mixed;
  // Built from swaps alone, so it still holds every key once, and it is the same on every run.
  for (size_t i = 0; i < shuffled.size(); ++i) std::swap(shuffled[i], shuffled[(i * 37 + 11) % shuffled.size()]);
  // Ascending, descending and scattered orders, then a short one that repeats a key, steps back by
  // one and jumps ahead.
  const std::vector<std::vector<std::string>> orders = {
      mixed, std::vector<std::string>(mixed.rbegin(), mixed.rend()), shuffled, {held[5], held[5], held[4], held[6]}};
  // Looks into held by reference, so the records added later count as held without new orders.
  auto isHeld = [&](const std::string& id) { return std::find(held.begin(), held.end(), id) != held.end(); };
  auto searchAll = [&](const char* when) {
    for (size_t o = 0; o < orders.size(); ++o) {
      for (const std::string& id : orders[o]) {
        EXPECT_EQ(oxexistrec(db, "CL", id.c_str()), isHeld(id) ? 1 : 0) << when << " order " << o << " " << id;
        std::vector<uint8_t> rec = Take(oxfindrec(db, "CL", id.c_str(), 1));
        // Mode 1 gives the key or the next above, which is what lower_bound gives on the sorted
        // list: K000 leads to K001.
        const auto next = std::lower_bound(held.begin(), held.end(), id);
        EXPECT_EQ(rec.empty() ? "" : ObjectOf(rec, db), next == held.end() ? "" : *next)
            << when << " order " << o << " " << id;
      }
    }
  };
  ASSERT_EQ(oxbeginquickread(db), 0);
  searchAll("reading");
  ASSERT_EQ(oxendquick(db), 0);

  // Records saved between two reads move the others in their leaves: the
  // second read finds them where they are now.
  ASSERT_EQ(oxbeginquickupdate(db), 0);
  // Adds K000, K006, K012 and so on. Each goes into held at its sorted place, as the binary search
  // in searchAll needs that order.
  for (size_t i = 0; i < absent.size(); i += 3) {
    ASSERT_EQ(Save(db, MakeRecord(db, "CL", absent[i], 14)), 0);
    held.insert(std::lower_bound(held.begin(), held.end(), absent[i]), absent[i]);
  }
  // Searches while the update is still running, before the new records have been through
  // oxendquick.
  searchAll("updating");
  ASSERT_EQ(oxendquick(db), 0);
  ASSERT_EQ(TreeProblems(db), "");
  ASSERT_EQ(oxbeginquickread(db), 0);
  searchAll("reading again");
  ASSERT_EQ(oxendquick(db), 0);
}

TEST_F(BTreeTest, TextKeysArePaddedAndCutAsTheLayoutSays) {
  int16_t db = MakeFile(dir_.File("text.db"), TLayout{});
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "XY", 20, 1)), 0);
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "XY ", 22, 2)), 0);  // the same key: replaced
  // "XY" and "XY " are padded to one key, so the second save replaces the first and the 22-byte
  // record is the one found.
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 1);
  std::vector<uint8_t> rec = Take(oxfindrec(db, "AA", "XY", 0));
  EXPECT_EQ(rec.size(), 22u);
  // A character below 32 ends an ID; characters beyond the length are cut.
  EXPECT_EQ(Take(oxfindrec(db, "AA", "XY\x01Z", 0)).size(), 22u);
  EXPECT_EQ(Take(oxfindrec(db, "AAB", "XY", 0)).size(), 22u);
  // Z is the third of six characters here, so it is not cut and makes another key.
  EXPECT_EQ(Take(oxfindrec(db, "AA", "XYZ", 0)).size(), 0u);
  // Bytes compare unsigned, without case folding.
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "\xE4", 20)), 0);
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "a", 20)), 0);
  std::vector<std::string> order;
  for (auto r = Take(oxfirstrec(db)); !r.empty(); r = Take(oxnextrec(db, nullptr))) order.push_back(ObjectOf(r, db));
  // The first bytes are 0x58, 0x61 and 0xE4. Compared as signed characters, the last would come
  // first.
  EXPECT_EQ(order, (std::vector<std::string>{"XY", "a", "\xE4"}));
}

TEST_F(BTreeTest, NumericKeysCompareUnsigned) {
  int16_t db = MakeFile(dir_.File("num.db"), TLayout{64, -4, 2, 2, 4, 2, 0});
  // Chosen to tell comparisons apart: signed numbers would put 0x80000000 first, and comparing
  // little-endian bytes would put 256 before 1.
  for (uint32_t id : {0x80000000u, 0x7FFFFFFFu, 1u, 0xFFFFFFFEu, 256u}) {
    ASSERT_EQ(Save(db, MakeNumericRecord(db, id, 12)), 0);
  }
  std::vector<uint32_t> order;
  for (auto r = Take(oxfirstrec(db)); !r.empty(); r = Take(oxnextrec(db, nullptr))) order.push_back(orbis::GetU32(r.data() + 4));
  EXPECT_EQ(order, (std::vector<uint32_t>{1u, 256u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}));
  // A numeric ID is passed as a pointer to its four bytes, not as text.
  uint32_t id = 0x80000000u;
  EXPECT_EQ(Take(oxfindrec(db, nullptr, reinterpret_cast<const char*>(&id), 0)).size(), 12u);
  // The end-marker key is no record's key.
  std::vector<uint8_t> marker = MakeNumericRecord(db, 0xFFFFFFFFu, 12);
  EXPECT_EQ(Save(db, marker), orbis::kErrRecordStructure);
  id = 0xFFFFFFFFu;
  EXPECT_EQ(oxdeleterec(db, nullptr, reinterpret_cast<const char*>(&id)), orbis::kErrRecordStructure);
  // Saving and deleting under the marker key are refused with an error, while a search for it
  // simply finds nothing.
  EXPECT_EQ(oxfindrec(db, nullptr, reinterpret_cast<const char*>(&id), 0), nullptr);
  EXPECT_EQ(TreeProblems(db), "");
}

TEST_F(BTreeTest, RecordLengthsAreChecked) {
  TLayout layout;
  layout.blockSize = 512;
  int16_t db = MakeFile(dir_.File("len.db"), layout);
  // shown tells whether the message is expected: lengths that are negative or above 32000 show it,
  // while a record too short for its IDs fails without one.
  const struct {
    int length;
    int16_t expected;
    bool shown;
  } cases[] = {
      {32000, 0, false},
      {32001, orbis::kErrRecSize, true},
      {-5, orbis::kErrRecSize, true},
      {9, orbis::kErrRecordStructure, false},  // below the ID area of 10 bytes
      {10, 0, false},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    // The buffer has at least 10 bytes, so that the IDs fit even where the case claims a shorter
    // or negative length. The claimed length is written over the real one afterwards.
    std::vector<uint8_t> rec = MakeRecord(db, "AA", "L" + std::to_string(c.length), std::max(c.length, 10));
    orbis::PutI16(rec.data(), static_cast<int16_t>(c.length));
    EXPECT_EQ(Save(db, rec), c.expected) << c.length;
    EXPECT_EQ(oxgetlasterror(db), c.expected);
    EXPECT_EQ(messages_.Texts(), c.shown ? std::vector<std::string>{"Erroneous recsize"} : std::vector<std::string>{});
  }
  // "L32000" fills the six characters of the object ID exactly, so nothing of it is cut.
  std::vector<uint8_t> longest = Take(oxfindrec(db, "AA", "L32000", 0));
  EXPECT_EQ(longest, MakeRecord(db, "AA", "L32000", 32000));
  // Only the lengths 32000 and 10 were stored; the three refused saves left no record.
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 2);
  EXPECT_EQ(TreeProblems(db), "");
}

TEST_F(BTreeTest, LongRecordIsStoredInTwoPartsAndItsChainReused) {
  // Block 128: U = 125, U / 2 = 62, P = 2, K = 8, overflow pieces of 123.
  std::string path = dir_.File("split.db");
  int16_t db = MakeFile(path, TLayout{});
  // 63 is the shortest length above U / 2 = 62 and so the first that is split.
  std::vector<uint8_t> rec = MakeRecord(db, "AA", "LONG", 63, 5);
  ASSERT_EQ(Save(db, rec), 0);
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  // A new file has four blocks, and the single overflow piece adds the fifth.
  ASSERT_EQ(bytes.size(), 5u * 128);
  EXPECT_EQ(ReadI16(bytes, 16), 5);  // blocks in use
  const size_t leaf = 3 * 128;
  EXPECT_EQ(ReadI16(bytes, leaf + 1), 14 + 10);  // split record + end marker
  // The negative length marks the split form: 2 bytes of length, 8 of key, 2 for the chain head
  // and 2 for the overflow length make 14.
  EXPECT_EQ(ReadI16(bytes, leaf + 3), -14);
  EXPECT_TRUE(std::equal(rec.begin() + 2, rec.begin() + 10, bytes.begin() + leaf + 5));
  EXPECT_EQ(ReadI16(bytes, leaf + 3 + 10), 4);   // first overflow block
  EXPECT_EQ(ReadI16(bytes, leaf + 3 + 12), 53);  // overflow length 63 - 10
  const size_t overflow = 4 * 128;
  EXPECT_EQ(bytes[overflow], 4);
  // The block's length counts its 5-byte header along with the 53 bytes of the piece.
  EXPECT_EQ(ReadI16(bytes, overflow + 1), 53 + 5);
  EXPECT_EQ(ReadI16(bytes, overflow + 3), -1);
  EXPECT_TRUE(std::equal(rec.begin() + 10, rec.end(), bytes.begin() + overflow + 5));
  EXPECT_EQ(Take(oxfindrec(db, "AA", "LONG", 0)), rec);

  // Stored again shorter: whole in the leaf, its chain freed.
  std::vector<uint8_t> shorter = MakeRecord(db, "AA", "LONG", 62, 6);
  // 62 bytes is the longest record that still stays whole with this block size.
  ASSERT_EQ(Save(db, shorter), 0);
  bytes = ReadFileBytes(path);
  EXPECT_EQ(ReadI16(bytes, 20), 4);  // free chain head
  // A freed block changes to kind 3. Its link of -1 shows that it is the only one in the free
  // chain.
  EXPECT_EQ(bytes[overflow], 3);
  EXPECT_EQ(ReadI16(bytes, overflow + 1), -1);
  for (int i = 3; i < 128; ++i) ASSERT_EQ(bytes[overflow + i], 0);
  EXPECT_EQ(Take(oxfindrec(db, "AA", "LONG", 0)), shorter);
  EXPECT_EQ(TreeProblems(db), "");

  // A long record takes the freed block from the free chain.
  std::vector<uint8_t> other = MakeRecord(db, "AA", "OTHER", 300, 7);
  ASSERT_EQ(Save(db, other), 0);  // 290 overflow bytes: 3 blocks
  bytes = ReadFileBytes(path);
  // Three blocks were needed: block 4 came from the free chain, and two new ones raise the count
  // from 5 to 7.
  EXPECT_EQ(ReadI16(bytes, 16), 7);
  EXPECT_EQ(ReadI16(bytes, 20), -1);
  // Written last piece first: the last piece took block 4.
  EXPECT_EQ(bytes[overflow], 4);
  // 290 bytes make two full pieces of 123 and a last one of 44, which the block counts as 49 with
  // its header.
  EXPECT_EQ(ReadI16(bytes, overflow + 1), 290 - 2 * 123 + 5);
  EXPECT_EQ(ReadI16(bytes, overflow + 3), -1);
  EXPECT_EQ(Take(oxfindrec(db, "AA", "OTHER", 0)), other);
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 2);
  EXPECT_EQ(TreeProblems(db), "");

  // Replacing a long record by a longer one reuses its chain first.
  std::vector<uint8_t> longer = MakeRecord(db, "AA", "OTHER", 500, 8);
  ASSERT_EQ(Save(db, longer), 0);
  // 490 overflow bytes need four pieces. Three go into the old chain, so only one new block is
  // added to the 7.
  EXPECT_EQ(orbis::FileContextOf(db)->header.blocksInUse, 8);
  EXPECT_EQ(Take(oxfindrec(db, "AA", "OTHER", 0)), longer);
  EXPECT_EQ(TreeProblems(db), "");
}

TEST_F(BTreeTest, LongRecordNeedsFormatVersion103) {
  std::string path = dir_.File("old.db");
  int16_t db = MakeFile(path, TLayout{});
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Changes the version in the header on disk between two calls. The refusal below shows that the
  // save goes by the changed header.
  bytes[0] = 102;
  WriteFileBytes(path, bytes);
  // A record that stays whole is still accepted; only the split form needs the newer version.
  EXPECT_EQ(Save(db, MakeRecord(db, "AA", "SHORT", 62)), 0);
  EXPECT_EQ(Save(db, MakeRecord(db, "AA", "LONG", 63)), orbis::kErrRecSize);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Erroneous recsize"});
}

TEST_F(BTreeTest, QuickReadRefusesSavesAndQuickUpdateKeepsThemCached) {
  std::string path = dir_.File("quick.db");
  int16_t db = MakeFile(path, TLayout{});
  ASSERT_EQ(oxbeginquickread(db), 0);
  EXPECT_EQ(Save(db, MakeRecord(db, "AA", "R", 20)), orbis::kErrReadOnly);
  EXPECT_EQ(oxdeleterec(db, "AA", "R"), orbis::kErrReadOnly);
  // The refused calls set the last error, and ending the quick mode hands it out once more.
  EXPECT_EQ(oxendquick(db), orbis::kErrReadOnly);  // the last error

  ASSERT_EQ(oxbeginquickupdate(db), 0);
  std::vector<uint8_t> before = ReadFileBytes(path);
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "R", 20)), 0);
  EXPECT_EQ(ReadFileBytes(path), before);  // not written until the flush
  // The search sees the cached record although the file does not hold it yet.
  EXPECT_EQ(Take(oxfindrec(db, "AA", "R", 0)).size(), 20u);
  EXPECT_EQ(oxflush(db), 0);
  // The record count is the four-byte number at byte 22 of the header.
  EXPECT_EQ(ReadI32(ReadFileBytes(path), 22), 1);
  EXPECT_EQ(oxendquick(db), 0);
}

// Each new key is the highest so far, so inserts arrive at the right end of the tree, just before
// the end marker.
TEST_F(BTreeTest, AscendingInsertsFillLeavesUntilTheRootIsFull) {
  // Block 33: U = 30, three index entries a block (E = 10), so the tree
  // holds at most 3 x 3 leaves.
  std::string path = dir_.File("full.db");
  int16_t db = MakeFile(path, TLayout{33, 0, 1, 2, 6, 2, 0});
  ASSERT_EQ(oxbeginquickupdate(db), 0);
  int stored = 0;
  int16_t rc = 0;
  std::vector<uint8_t> flushed;
  // 200 is only an upper limit. Nine leaves of three 10-byte records hold far fewer, so the loop
  // ends by the break.
  for (int i = 0; i < 200; ++i) {
    // Flushed before each save, so that flushed holds the file as it was just before the save that
    // fails.
    ASSERT_EQ(oxflush(db), 0);
    flushed = ReadFileBytes(path);
    char id[8];
    std::snprintf(id, sizeof id, "%05d", i);
    rc = Save(db, MakeRecord(db, "AA", id, 10));
    // Checked before the break, so the tree must also be sound right after the failed save.
    ASSERT_EQ(TreeProblems(db), "") << "after record " << i;
    if (rc != 0) break;
    ++stored;
  }
  EXPECT_EQ(rc, orbis::kErrLogicallyFull);
  EXPECT_EQ(oxgetlasterror(db), orbis::kErrLogicallyFull);
  // Leaves were filled by shifting into the left neighbour: every leaf
  // holds three 10-byte records (the last one the end marker with two).
  orbis::TTreeReport report = orbis::CheckTree(*orbis::FileContextOf(db));
  EXPECT_EQ(report.indexBlocks, 4);  // the root and three second-level blocks
  // One of the places in the leaves belongs to the end marker: nine full leaves would hold 26
  // records.
  EXPECT_EQ(report.leaves * 3 - 1, stored);
  // The failed save changed nothing: the flush writes what was there.
  EXPECT_EQ(oxflush(db), 0);
  EXPECT_EQ(ReadFileBytes(path), flushed);
  // The flush succeeded, but the last error of the failed save is still there and is returned
  // here.
  EXPECT_EQ(oxendquick(db), orbis::kErrLogicallyFull);
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, stored);
  EXPECT_EQ(Take(oxfindrec(db, "AA", "00000", 0)).size(), 10u);
  EXPECT_EQ(TreeProblems(db), "");
  // Replacing a stored record still works in the full file.
  EXPECT_EQ(Save(db, MakeRecord(db, "AA", "00003", 12)), 0);
}

TEST_F(BTreeTest, FailedSaveInQuickModeKeepsEarlierChanges) {
  std::string path = dir_.File("keep.db");
  int16_t db = MakeFile(path, TLayout{33, 0, 1, 2, 6, 2, 0});
  ASSERT_EQ(oxbeginquickupdate(db), 0);
  int stored = 0;
  for (int i = 0; i < 200; ++i) {
    char id[8];
    // 37 and 200 share no factor, so no ID repeats within the loop and every save is an insert at
    // a scattered place.
    std::snprintf(id, sizeof id, "%05d", (i * 37) % 200);
    // Lengths from 10 to 14 keep leaves from filling evenly, so splits and shifts meet records of
    // unequal size.
    int16_t rc = Save(db, MakeRecord(db, "AA", id, 10 + i % 5));
    if (rc == orbis::kErrLogicallyFull) break;
    ASSERT_EQ(rc, 0);
    ++stored;
  }
  EXPECT_EQ(oxendquick(db), orbis::kErrLogicallyFull);  // the last error, after writing
  // Opened again so that the count and the tree are checked on what was written, not on what the
  // quick mode had cached.
  ASSERT_EQ(oxopenfile(db, 0), 0);
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, stored);
  EXPECT_EQ(TreeProblems(db), "");
  EXPECT_EQ(oxendquick(db), 0);
}

TEST_F(BTreeTest, BlockNumbersDoNotWrap) {
  std::string path = dir_.File("wrap.db");
  int16_t db = MakeFile(path, TLayout{});
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  // The largest number an int16_t can hold, low byte first. One more block would turn the count
  // negative.
  bytes[16] = 0xFF;  // blocks in use 32767
  bytes[17] = 0x7F;
  WriteFileBytes(path, bytes);
  int16_t rc = 0;
  int i = 0;
  // Three 30-byte records and the 10-byte end marker take 100 of the 125 bytes in the only leaf.
  // The fourth save needs a new block and fails; i counts that call too.
  for (; i < 50 && rc == 0; ++i) rc = Save(db, MakeRecord(db, "AA", "R" + std::to_string(i), 30));
  EXPECT_EQ(rc, orbis::kErrLogicallyFull);
  EXPECT_GT(i, 2);
  // The failed save must leave the count as it was.
  EXPECT_EQ(ReadI16(ReadFileBytes(path), 16), 32767);
}

TEST_F(BTreeTest, DamagedFilesAreReportedAsErroneous) {
  std::string path = dir_.File("bad.db");
  int16_t db = MakeFile(path, TLayout{});
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "SHORT", 20)), 0);
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "LONG", 300)), 0);
  const std::vector<uint8_t> good = ReadFileBytes(path);
  // Leaf 3 holds LONG (14 bytes, chain head at leaf+3+10) then SHORT.
  const size_t leaf = 3 * 128 + 3, root = 128 + 3, index = 256 + 3;
  // Each case overwrites one two-byte number. The long record has a chain that runs from block 6
  // over 5 to 4, since its last piece is written first; pointing block 4 back to 6 therefore
  // closes a loop. A child number stands 8 bytes into an index entry, behind the key.
  const struct {
    const char* what;
    size_t offset;
    int16_t value;
  } cases[] = {
      {"root child beyond the file", root + 8, 40},
      {"root child 0", root + 8, 0},
      {"second-level child pointing at the root", index + 8, 1},
      {"second-level child naming an index block", index + 8, 2},
      {"leaf used beyond U", 3 * 128 + 1, 126},
      {"record shorter than its key", leaf, 4},
      {"record running past the leaf", leaf + 14, 90},
      {"chain head beyond the file", leaf + 10, 99},
      {"chain head naming the leaf", leaf + 10, 3},
      {"overflow length too long", leaf + 12, 291},
      {"overflow length too short", leaf + 12, 289},
      {"overflow piece too long", 5 * 128 + 1, 124 + 5},
      {"overflow link beyond the file", 5 * 128 + 3, 77},
      {"overflow chain looping", 4 * 128 + 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the sound file each time, so damage does not add up over the cases.
    std::vector<uint8_t> bytes = good;
    bytes[c.offset] = static_cast<uint8_t>(c.value & 0xFF);
    bytes[c.offset + 1] = static_cast<uint8_t>((c.value >> 8) & 0xFF);
    WriteFileBytes(path, bytes);
    bool failed = false;
    // Some damage touches only one of the two records. Either may still be found, but a search
    // that fails must report a damaged file, and at least one has to fail.
    for (const char* id : {"LONG", "SHORT"}) {
      if (Take(oxfindrec(db, "AA", id, 0)).empty()) {
        EXPECT_EQ(oxgetlasterror(db), orbis::kErrDatafile) << id;
        failed = true;
      }
    }
    EXPECT_TRUE(failed);
    // The tree checker has to notice each case as well, whichever record the search failed on.
    EXPECT_NE(TreeProblems(db), "");
  }
  WriteFileBytes(path, good);
  // With the sound bytes back, both records' file works again: nothing of the damage was kept in
  // memory.
  EXPECT_EQ(Take(oxfindrec(db, "AA", "LONG", 0)).size(), 300u);
  EXPECT_EQ(TreeProblems(db), "");
}

TEST_F(BTreeTest, VirtualFileWorksInMemory) {
  // An empty path makes a file without a disk copy.
  int16_t db = MakeFile("", TLayout{64, 0, 1, 2, 6, 0, 0});
  // 7919 shares no factor with 1000, so the 60 IDs differ. Lengths run from 12 to 51 with U / 2 =
  // 30, so both whole and split records occur.
  for (int i = 0; i < 60; ++i) ASSERT_EQ(Save(db, MakeRecord(db, "VV", std::to_string(i * 7919 % 1000), 12 + i % 40)), 0);
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 60);
  EXPECT_EQ(TreeProblems(db), "");
  int n = 0;
  for (auto r = Take(oxfirstrec(db)); !r.empty(); r = Take(oxnextrec(db, nullptr))) ++n;
  EXPECT_EQ(n, 60);
}

TEST_F(BTreeTest, FilterHookSkipsRecords) {
  int16_t db = MakeFile(dir_.File("filter.db"), TLayout{});
  for (const char* id : {"A", "B", "C", "D"}) ASSERT_EQ(Save(db, MakeRecord(db, "AA", id, 20)), 0);
  orbis::SetRecordFilter([](TFileContext& f, const uint8_t* rec) {
    // Judges by the first letter of the object ID: B gives 1 and D gives 3, both odd, while A and
    // C give even numbers.
    return (rec[2 + f.classIdLength] - 'A') % 2 == 1;  // B and D pass
  });
  std::vector<std::string> seen;
  for (auto r = Take(oxfirstrec(db)); !r.empty(); r = Take(oxnextrec(db, nullptr))) seen.push_back(ObjectOf(r, db));
  EXPECT_EQ(Take(oxfindrec(db, "AA", "A", 0)).size(), 20u);  // an exact find ignores the filter
  // C itself is held but does not pass, so the search goes on upwards to D. The next check skips C
  // in the same way going down.
  EXPECT_EQ(ObjectOf(Take(oxfindrec(db, "AA", "C", 1)), db), "D");
  EXPECT_EQ(ObjectOf(Take(oxfindrec(db, "AA", "D", 4)), db), "B");
  // The filter is set without naming a file, so it is taken out before the test ends and cannot
  // reach the tests that follow.
  orbis::SetRecordFilter(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "D"}));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only groups the delete tests under a name of their own.
class DeleteTest : public BTreeTest {};

TEST_F(DeleteTest, LeafAtHalfOrBelowMergesWithItsRightNeighbour) {
  // Block 64: U = 61, U / 2 = 30; 20-byte records, three to a leaf.
  int16_t db = MakeFile(dir_.File("merge.db"), TLayout{64, 0, 1, 2, 6, 0, 0});
  for (const char* id : {"A", "B", "C", "D"}) ASSERT_EQ(Save(db, MakeRecord(db, "AA", id, 20)), 0);
  orbis::TTreeReport two = orbis::CheckTree(*orbis::FileContextOf(db));
  // Four records and the end marker need 4 * 20 + 10 = 90 bytes, more than the 61 of one leaf.
  ASSERT_EQ(two.leaves, 2);
  ASSERT_EQ(two.freeBlocks, 0);
  // Removing records leaves the left leaf at half or below: the leaves
  // merge and the released block goes to the free chain.
  EXPECT_EQ(oxdeleterec(db, "AA", "A"), 0);
  EXPECT_EQ(oxdeleterec(db, "AA", "B"), 0);
  orbis::TTreeReport one = orbis::CheckTree(*orbis::FileContextOf(db));
  EXPECT_EQ(one.Text(), "");
  // C, D and the end marker take 50 bytes and fit into one leaf.
  EXPECT_EQ(one.leaves, 1);
  EXPECT_EQ(one.freeBlocks, 1);
  EXPECT_EQ(one.records, 2);
  // B is already gone, so deleting it again reports 1 and changes nothing.
  EXPECT_EQ(oxdeleterec(db, "AA", "B"), 1);
  EXPECT_EQ(Take(oxfirstrec(db)).size(), 20u);
  // Refilling reuses the freed block before the file grows.
  int16_t blocks = orbis::FileContextOf(db)->header.blocksInUse;
  // Five records and the marker need 110 bytes and so a second leaf, which the single free block
  // can supply.
  for (const char* id : {"E", "F", "G"}) ASSERT_EQ(Save(db, MakeRecord(db, "AA", id, 20)), 0);
  EXPECT_EQ(orbis::FileContextOf(db)->header.blocksInUse, blocks);
  EXPECT_EQ(TreeProblems(db), "");
}

TEST_F(DeleteTest, DeletingLongRecordsFreesTheirChains) {
  int16_t db = MakeFile(dir_.File("chains.db"), TLayout{});
  // Lengths run from 200 to 550, so every record is split. Their chains take from 2 to 5 blocks
  // each, 27 in all.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(Save(db, MakeRecord(db, "AA", "R" + std::to_string(i), 200 + 50 * i)), 0);
  orbis::TTreeReport full = orbis::CheckTree(*orbis::FileContextOf(db));
  ASSERT_EQ(full.Text(), "");
  ASSERT_GT(full.overflowBlocks, 8);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(oxdeleterec(db, "AA", ("R" + std::to_string(i)).c_str()), 0);
  orbis::TTreeReport empty = orbis::CheckTree(*orbis::FileContextOf(db));
  EXPECT_EQ(empty.Text(), "");
  EXPECT_EQ(empty.overflowBlocks, 0);
  // Block 0, the root, one second-level block and one leaf remain; every other block must be on
  // the free chain.
  EXPECT_EQ(empty.freeBlocks, orbis::FileContextOf(db)->header.blocksInUse - 4);
  EXPECT_EQ(oxfirstrec(db), nullptr);
}

TEST_F(DeleteTest, EndMarkerKeyCannotBeDeleted) {
  int16_t db = MakeFile(dir_.File("marker.db"), TLayout{});
  ASSERT_EQ(Save(db, MakeRecord(db, "AA", "X", 20)), 0);
  // A key with all bytes 0xFF is the end marker's own. Deleting it would leave the last leaf
  // without its end, so it is refused as a bad record, not reported as missing with 1.
  EXPECT_EQ(oxdeleterec(db, "\xFF\xFF", "\xFF\xFF\xFF\xFF\xFF\xFF"), orbis::kErrRecordStructure);
  EXPECT_EQ(TreeProblems(db), "");
  EXPECT_EQ(orbis::FileContextOf(db)->header.recordCount, 1);
}

}  // namespace

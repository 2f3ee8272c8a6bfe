// Randomized saves, replacements and deletions against a std::map, with
// the tree checker after every step and the file reopened from disk now
// and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "BTree.h"
#include "Errors.h"
#include "Handles.h"
#include "OrbisFiles.h"
#include "TreeCheck.h"
#include "support/EngineFixture.h"

using namespace orbistest;

namespace {

struct TConfig {
  const char* name;
  TLayout layout;
  int keySpace;    // distinct keys drawn from
  int maxShort;    // longest record stored whole
  int maxLong;     // longest record of all
  int steps;
  int imageBlocks = 0;  // blocks the copy of the open file holds; 0: as many as it may
};

class RandomizedTest : public EngineTest, public ::testing::WithParamInterface<TConfig> {
 protected:
  // The key of a key number, and a record for it.
  std::vector<uint8_t> Record(int16_t db, int key, int length, uint8_t seed) {
    if (GetParam().layout.idKind == orbis::kNumericIdKind) {
      // Spread over the unsigned range so that the sign bit matters.
      return MakeNumericRecord(db, static_cast<uint32_t>(key) * 0x9E3779B1u, length, seed);
    }
    return MakeRecord(db, "CL", TextId(key), length, seed);
  }
  // Decimal digits filling the object ID (at least five).
  std::string TextId(int key) {
    char id[16];
    std::snprintf(id, sizeof id, "%0*d", GetParam().layout.objectIdLength, key);
    return id;
  }
  std::string ObjectArg(int key, uint32_t& numeric) {
    numeric = static_cast<uint32_t>(key) * 0x9E3779B1u;
    return TextId(key);
  }
  int16_t Delete(int16_t db, int key) {
    uint32_t numeric;
    std::string id = ObjectArg(key, numeric);
    if (GetParam().layout.idKind == orbis::kNumericIdKind) {
      return oxdeleterec(db, nullptr, reinterpret_cast<const char*>(&numeric));
    }
    return oxdeleterec(db, "CL", id.c_str());
  }
  std::vector<uint8_t> Find(int16_t db, int key) {
    uint32_t numeric;
    std::string id = ObjectArg(key, numeric);
    if (GetParam().layout.idKind == orbis::kNumericIdKind) {
      return Take(oxfindrec(db, nullptr, reinterpret_cast<const char*>(&numeric), 0));
    }
    return Take(oxfindrec(db, "CL", id.c_str(), 0));
  }
  // Model keyed by the record's key bytes, so that its order is the file's.
  std::vector<uint8_t> KeyOf(int16_t db, const std::vector<uint8_t>& rec) {
    const orbis::TFileContext& f = *orbis::FileContextOf(db);
    std::vector<uint8_t> key(rec.begin() + f.KeyOffset(), rec.begin() + f.KeyOffset() + f.keyLength);
    if (f.NumericIds()) std::reverse(key.begin(), key.end());  // little-endian: compare from the top byte
    return key;
  }

  void ExpectSameContent(int16_t db, const std::map<std::vector<uint8_t>, std::vector<uint8_t>>& model) {
    auto it = model.begin();
    size_t n = 0;
    for (auto rec = Take(oxfirstrec(db)); !rec.empty(); rec = Take(oxnextrec(db, nullptr)), ++it, ++n) {
      ASSERT_NE(it, model.end()) << "more records in the file than in the model";
      ASSERT_EQ(rec, it->second) << "record " << n;
    }
    ASSERT_EQ(it, model.end()) << "the file lacks records";
    ASSERT_EQ(orbis::FileContextOf(db)->header.recordCount, static_cast<int32_t>(model.size()));
  }
};

TEST_P(RandomizedTest, MixedOperationsKeepEveryInvariant) {
  const TConfig& c = GetParam();
  std::mt19937 rng(12345);
  std::string path = dir_.File("random.db");
  int16_t db = MakeFile(path, c.layout);
  ASSERT_GE(db, 0);
  auto LimitImage = [&] {
    if (c.imageBlocks > 0) orbis::FileContextOf(db)->imageLimit = static_cast<size_t>(c.imageBlocks) * c.layout.blockSize;
  };
  LimitImage();
  // The context changes when the file is reopened through a new one.
  auto F = [&db]() -> const orbis::TFileContext& { return *orbis::FileContextOf(db); };
  const int idArea = 2 + F().classIdLength + F().objectIdLength;
  ASSERT_EQ(oxbeginquickupdate(db), 0);
  std::map<std::vector<uint8_t>, std::vector<uint8_t>> model;
  std::map<int, std::vector<uint8_t>> byNumber;
  int fullRefusals = 0;
  // Phases: fill, mix, delete everything, fill again, mix.
  const int phaseLength = c.steps / 5;
  for (int step = 0; step < c.steps; ++step) {
    const int phase = step / phaseLength;
    int roll = static_cast<int>(rng() % 100);
    int saveShare = phase == 0 || phase == 3 ? 85 : (phase == 2 ? 5 : 55);
    int key = static_cast<int>(rng() % c.keySpace);
    std::string what;
    if (phase == 2 && roll >= saveShare && !byNumber.empty()) {
      key = byNumber.begin()->first;  // empty the file from the front
    }
    if (roll < saveShare) {
      int length = rng() % 10 == 0 ? c.maxShort + 1 + static_cast<int>(rng() % (c.maxLong - c.maxShort))
                                   : idArea + static_cast<int>(rng() % (c.maxShort - idArea + 1));
      std::vector<uint8_t> rec = Record(db, key, length, static_cast<uint8_t>(step));
      int16_t rc = oxsaverec(db, rec.data());
      what = "save " + std::to_string(key) + " length " + std::to_string(length);
      if (rc == orbis::kErrLogicallyFull) {
        ++fullRefusals;
      } else {
        ASSERT_EQ(rc, 0) << what;
        model[KeyOf(db, rec)] = rec;
        byNumber[key] = rec;
      }
    } else if (roll < 95) {
      int16_t rc = Delete(db, key);
      what = "delete " + std::to_string(key);
      auto it = byNumber.find(key);
      ASSERT_EQ(rc, it == byNumber.end() ? 1 : 0) << what;
      if (it != byNumber.end()) {
        model.erase(KeyOf(db, it->second));
        byNumber.erase(it);
      }
    } else {
      auto it = byNumber.find(key);
      what = "find " + std::to_string(key);
      ASSERT_EQ(Find(db, key), it == byNumber.end() ? std::vector<uint8_t>{} : it->second) << what;
    }
    orbis::TTreeReport report = orbis::CheckTree(*orbis::FileContextOf(db));
    ASSERT_TRUE(report.Ok()) << "step " << step << " (" << what << "):\n" << report.Text();
    ASSERT_EQ(report.records, static_cast<int32_t>(model.size())) << "step " << step;
    if (phase == 2 && step == 3 * phaseLength - 1) {
      // Empty the rest, then no block may be lost.
      while (!byNumber.empty()) {
        ASSERT_EQ(Delete(db, byNumber.begin()->first), 0);
        model.erase(KeyOf(db, byNumber.begin()->second));
        byNumber.erase(byNumber.begin());
        ASSERT_EQ(orbis::CheckTree(*orbis::FileContextOf(db)).Text(), "");
      }
      orbis::TTreeReport empty = orbis::CheckTree(*orbis::FileContextOf(db));
      EXPECT_EQ(empty.leaves, 1);
      EXPECT_EQ(empty.indexBlocks, 2);
      EXPECT_EQ(empty.overflowBlocks, 0);
      EXPECT_EQ(empty.freeBlocks, F().header.blocksInUse - 4);
      ASSERT_EQ(oxfirstrec(db), nullptr);
    }
    if (step % 97 == 96) {
      ExpectSameContent(db, model);
      if (HasFatalFailure()) return;
    }
    if (step % 250 == 249) {
      // Back to disk and in again, now and then through a new context.
      ASSERT_EQ(oxendquick(db), F().lastError);
      if (step % 500 == 499) {
        ASSERT_EQ(oxclosedatabase(db), 0);
        db = MakeContext(path, c.layout);
        ASSERT_GE(db, 0);
        LimitImage();
      }
      ASSERT_EQ(oxbeginquickupdate(db), 0);
    }
  }
  ASSERT_EQ(oxendquick(db), orbis::FileContextOf(db)->lastError);
  ExpectSameContent(db, model);
  EXPECT_EQ(orbis::CheckTree(*orbis::FileContextOf(db)).Text(), "");
  RecordProperty("refusedAsFull", fullRefusals);
}

INSTANTIATE_TEST_SUITE_P(
    BlockSizes, RandomizedTest,
    ::testing::Values(
        // Text keys on class and object, tiny blocks: deep use of splits,
        // shifts, merges and the logically-full refusal.
        TConfig{"text64", {64, 0, 1, 2, 6, 0, 0}, 160, 30, 300, 10000},
        // Numeric IDs in the smallest blocks their keys allow.
        TConfig{"numeric33", {33, -4, 2, 2, 4, 1, 0}, 70, 15, 120, 10000},
        // Object-only text keys, medium blocks, long records common.
        TConfig{"object128", {128, 0, 2, 3, 5, 4, 0}, 600, 62, 900, 8000},
        // Larger blocks and records.
        TConfig{"text512", {512, 0, 1, 4, 12, 8, 0}, 1500, 254, 4000, 8000},
        // A copy of the open file too small for it: the blocks beyond it
        // are read and written at once, beside those the copy holds.
        TConfig{"text128image", {128, 0, 1, 2, 6, 2, 0}, 400, 60, 700, 5000, 24}),
    [](const ::testing::TestParamInfo<TConfig>& info) { return std::string(info.param.name); });

}  // namespace

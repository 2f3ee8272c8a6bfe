// Member walks, filters in the navigation, and attribute values of stored
// records, over real data files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Orbis.h"
#include "support/EngineFixture.h"

namespace {

// Stores seven small records in a real data file and reads them back through member walks,
// filters, single attributes and a session. Make builds the dictionary and the file and returns an
// open handle, which each test closes itself, while TearDown releases the dictionaries. Objects
// turns a walk over one class into a string of object IDs, so that order and selection are checked
// in one comparison.
class StoredRecords : public orbistest::EngineTest {
 protected:
  // A file of key kind 1 or 2 with records of classes A, B and C; class B's
  // records carry attribute 1120 = their position and a text 1550.
  int16_t Make(int16_t keyKind) {
    orbistest::TLayout layout;
    layout.keyKind = keyKind;
    layout.classIdLength = 2;
    layout.objectIdLength = 4;
    const int16_t dict = ddx_createdatabase("M", 512, 0, keyKind, 2, 4, 0);
    // Noted at once, so that TearDown releases the dictionary even when a later step of the test
    // fails.
    dicts_.push_back(dict);
    // The key kind is part of the name, which keeps the two files of one test apart. The session
    // test relies on it when it opens M1.DB.
    const int16_t db = ddx_initfile(dict, dir_.File("M" + std::to_string(keyKind) + ".DB").c_str(), 2, 0);
    EXPECT_GE(db, 0);
    EXPECT_EQ(oxcreatefile(db), 0);
    // Key kind 2 keys on the object alone: the classes interleave.
    const char* rows[][2] = {{"A", "01"}, {"B", "02"}, {"A", "03"}, {"B", "04"}, {"C", "05"}, {"B", "06"}, {"MED", "07"}};
    int16_t n = 0;
    for (auto& row : rows) {
      // Every row gets both attributes, not just those of class B. As n starts at 1, attribute
      // 1120 equals the number in the object ID: "04" carries 4.
      uint8_t* rec = oxcreaterec(db, row[0], row[1]);
      ++n;
      // The record is passed by address because insertion may move it to a larger buffer.
      EXPECT_EQ(oxinsertatt(db, &rec, 1120, &n, 1), 0);
      const std::string text = std::string("rec ") + row[1];
      EXPECT_EQ(oxinsertatt(db, &rec, 1550, text.data(), static_cast<int16_t>(text.size())), 0);
      EXPECT_EQ(oxsaverec(db, rec), 0);
      // Saving leaves the buffer with the caller, who still has to release it.
      oxreleaserec(rec);
    }
    return db;
  }
  void TearDown() override {
    for (int16_t d : dicts_) ddx_releasedatabase(d);
    EngineTest::TearDown();
  }
  // Each ID is followed by a blank, as in "02 04 06 ". A class without members gives an empty
  // string.
  static std::string Objects(int16_t db, const char* classId, bool backward = false) {
    std::string out;
    uint8_t* r = oxfirstmember(db, classId);
    if (backward) {
      // Walk to the end, then back.
      while (uint8_t* next = r ? oxnextmember(db, r) : nullptr) {
        // The old record marks the position for the next call, so it is released only after its
        // successor has been fetched. The loop stops with r on the last member.
        oxreleaserec(r);
        r = next;
      }
    }
    while (r) {
      // The object ID starts at byte 4, after 2 bytes of length and 2 of class ID. Two of its four
      // characters are taken, as the rest is padding.
      out += std::string(reinterpret_cast<char*>(r) + 4, 2) + " ";
      uint8_t* next = backward ? oxprevmember(db, r) : oxnextmember(db, r);
      oxreleaserec(r);
      r = next;
    }
    return out;
  }
  std::vector<int16_t> dicts_;
};

TEST_F(StoredRecords, MemberWalksFollowTheKeyKind) {
  for (int16_t keyKind : {1, 2}) {
    const int16_t db = Make(keyKind);
    // In the file of kind 2 other classes lie between these records, and the walk has to step over
    // them.
    EXPECT_EQ(Objects(db, "B"), "02 04 06 ") << keyKind;
    EXPECT_EQ(Objects(db, "B", true), "06 04 02 ") << keyKind;
    EXPECT_EQ(Objects(db, "A"), "01 03 ") << keyKind;
    EXPECT_EQ(Objects(db, "Z"), "") << keyKind;
    // "MED" was cut to the class-ID length of 2 when its record was made.
    EXPECT_EQ(Objects(db, "ME"), "07 ") << keyKind;
    // With nil the walk goes on from where the last one ended.
    EXPECT_EQ(oxnextmember(db, nullptr), nullptr);
    oxclosedatabase(db);
  }
}

TEST_F(StoredRecords, FiltersApplyToNavigationAndMembers) {
  const int16_t db = Make(1);
  const int16_t four = 4;
  // Object "02" carries 2 and drops out.
  ASSERT_EQ(oxsetfilter(db, 1120, ">=", &four, 2), 0);
  EXPECT_EQ(Objects(db, "B"), "04 06 ");
  std::string all;
  for (uint8_t* r = oxfirstrec(db); r;) {
    all += std::string(reinterpret_cast<char*>(r) + 4, 2) + " ";
    uint8_t* next = oxnextrec(db, r);
    oxreleaserec(r);
    r = next;
  }
  EXPECT_EQ(all, "04 06 05 07 ");  // key order: A, B, C, ME
  // Filters add up: this one joins the first and does not replace it. "EC 0" is found in "rec 04"
  // and "rec 06".
  ASSERT_EQ(oxsetfilter(db, 1550, "", "EC 0", 4), 0);  // contains, either case
  EXPECT_EQ(Objects(db, "B"), "04 06 ");
  ASSERT_EQ(oxsetfilter(db, 0, "<>", "06", 2), 0);
  EXPECT_EQ(Objects(db, "B"), "04 ");
  // The exact find is not filtered.
  uint8_t* exact = oxfindrec(db, "A", "01", 0);
  // This record carries 1120 = 1 and would fail the first filter.
  EXPECT_NE(exact, nullptr);
  oxreleaserec(exact);
  ASSERT_EQ(oxresetfilter(db), 0);
  EXPECT_EQ(Objects(db, "B"), "02 04 06 ");

  // Only a point takes a component letter, so "x=" on 1120 is refused like the unknown "?".
  EXPECT_EQ(oxsetfilter(db, 1120, "x=", &four, 2), -25);
  EXPECT_EQ(oxsetfilter(db, 1120, "?", &four, 2), -25);
  // The limit is 100 items, and an item without an operator counts too. The two refused calls
  // above took no place, or this loop would fail early.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(oxsetfilter(db, 1120, nullptr, nullptr, 0), 0);
  EXPECT_EQ(oxsetfilter(db, 1120, nullptr, nullptr, 0), -26);
  oxclosedatabase(db);
}

TEST_F(StoredRecords, AttributesOfStoredRecords) {
  const int16_t db = Make(1);
  char text[16];
  int16_t count = 0;
  // On success the caller's own buffer is returned. The count is 6, the characters of "rec 04"
  // without the final zero.
  EXPECT_EQ(oxfindatt(db, "B", "04", 1550, &count, text, sizeof text), text);
  EXPECT_STREQ(text, "rec 04");
  EXPECT_EQ(count, 6);
  EXPECT_EQ(oxfindatt(db, "B", "99", 1550, &count, text, sizeof text), nullptr);
  // A failed find still clears the first byte, so the text of the previous call does not linger.
  EXPECT_EQ(text[0], 0);

  const float flow = 1.5f;
  EXPECT_EQ(oxsaveatt(db, "B", "04", 1350, &flow, 1), 0);
  float read = 0;
  EXPECT_NE(oxfindatt(db, "B", "04", 1350, nullptr, &read, 4), nullptr);
  EXPECT_EQ(read, 1.5f);
  EXPECT_EQ(oxsaveatt(db, "B", "99", 1350, &flow, 1), 1);  // no such record
  // The refused save created no record, and the count stays at the seven from Make.
  EXPECT_EQ(oxexistrec(db, "B", "99"), 0);
  EXPECT_EQ(oxgetnrecs(db), 7);

  EXPECT_EQ(oxdeleteatt(db, "B", "04", 1350), 0);
  EXPECT_EQ(oxfindatt(db, "B", "04", 1350, nullptr, &read, 4), nullptr);
  // Deleting an attribute that is already gone is no error.
  EXPECT_EQ(oxdeleteatt(db, "B", "04", 1350), 0);
  ASSERT_EQ(oxbeginquickread(db), 0);
  // A file opened for quick reading refuses changes with -17.
  EXPECT_EQ(oxsaveatt(db, "B", "04", 1350, &flow, 1), -17);
  oxendquick(db);
  oxclosedatabase(db);
}

TEST_F(StoredRecords, SessionWithRealSavesBacksUpAndCopiesBack) {
  const int16_t db = Make(1);
  const std::string data = dir_.File("M1.DB");
  const std::vector<uint8_t> before = orbistest::ReadFileBytes(data);
  ASSERT_EQ(oxbeginsession(db), 0);
  const float flow = 2.5f;
  ASSERT_EQ(oxsaveatt(db, "A", "01", 1350, &flow, 1), 0);
  EXPECT_EQ(oxgetsessionstatus(db), 2);
  // The save has succeeded, yet the data file is unchanged: until the session ends, changes are
  // kept away from it.
  EXPECT_EQ(orbistest::ReadFileBytes(data), before);
  ASSERT_EQ(oxendsession(db, "BAK"), 0);
  // The argument of oxendsession became the extension of the backup, which holds the bytes from
  // before the session.
  EXPECT_EQ(orbistest::ReadFileBytes(dir_.File("M1.BAK")), before);
  float read = 0;
  EXPECT_NE(oxfindatt(db, "A", "01", 1350, nullptr, &read, 4), nullptr);
  EXPECT_EQ(read, 2.5f);
  oxclosedatabase(db);
}

}  // namespace

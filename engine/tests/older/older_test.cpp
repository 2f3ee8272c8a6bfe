// The older build's differences: the user block right after the header.
#include <gtest/gtest.h>

#include <string>

#include "Orbis.h"
#include "support/EngineFixture.h"

namespace {

using orbistest::ReadFileBytes;

// Checks where the user block lies and when it can be reached: from byte 26 to the end of the
// first 128-byte block, and only while the file is open. Against a closed file both calls return 0
// and do nothing, so the test compares buffer and file bytes and does not rely on the result.
class OlderBuild : public orbistest::EngineTest {};

TEST_F(OlderBuild, UserBlockLiesRightAfterTheHeader) {
  EXPECT_STREQ(oxbuildname(), "Orbis32w");
  orbistest::TLayout layout;
  layout.blockSize = 128;
  const std::string path = dir_.File("U.DB");
  const int16_t db = orbistest::MakeFile(path, layout);
  char buffer[8] = "unset";
  // A closed file: nothing read or written.
  EXPECT_EQ(oxreaduserblock(db, buffer, 5), 0);
  EXPECT_STREQ(buffer, "unset");
  EXPECT_EQ(oxwriteuserblock(db, const_cast<char*>("hello"), 5), 0);
  EXPECT_EQ(ReadFileBytes(path)[26], 0);

  ASSERT_EQ(oxbeginquickupdate(db), 0);
  EXPECT_EQ(oxwriteuserblock(db, const_cast<char*>("hello"), 5), 0);
  // The block has room for 128 - 26 = 102 bytes, so 103 are refused with -8.
  EXPECT_EQ(oxwriteuserblock(db, buffer, 128 - 26 + 1), -8);
  ASSERT_EQ(oxendquick(db), 0);
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 31), "hello");
  EXPECT_EQ(bytes[31], 0);

  ASSERT_EQ(oxbeginquickread(db), 0);
  // Quick reading allows reads of the user block but refuses writes.
  EXPECT_EQ(oxwriteuserblock(db, buffer, 5), -17);
  EXPECT_EQ(oxreaduserblock(db, buffer, 128 - 26 + 1), -8);
  char read[6] = {};
  EXPECT_EQ(oxreaduserblock(db, read, 5), 0);
  EXPECT_STREQ(read, "hello");
  oxendquick(db);
}

}  // namespace

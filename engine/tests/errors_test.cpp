// The error table, the error report and the warnings' repeat suppression.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Errors.h"
#include "platform/Clock.h"
#include "support/EngineFixture.h"

using namespace orbistest;

namespace {

class ErrorsTest : public EngineTest {};

// The table's properties: each code from -1 to -27 has a text of its own
// that fits the slot it is copied into, other codes none; and the wording
// of the codes the engine's callers and users meet most, as the message
// boxes show them.
TEST_F(ErrorsTest, EveryCodeHasATextOfItsOwn) {
  std::set<std::string> seen;
  for (int code = -1; code >= -27; --code) {
    const std::string text = orbis::ErrorText(code);
    EXPECT_FALSE(text.empty()) << "code " << code;
    EXPECT_LT(text.size(), orbis::kErrorTextSlot) << "code " << code;
    EXPECT_TRUE(seen.insert(text).second) << "code " << code << " repeats \"" << text << "\"";
  }
  for (int code : {0, 1, -28, -100}) EXPECT_STREQ(orbis::ErrorText(code), "") << code;

  const struct {
    int16_t code;
    const char* text;
  } worded[] = {
      {orbis::kErrOutOfMemory, "Out of memory"},
      {orbis::kErrRecSize, "Erroneous recsize"},
      {orbis::kErrFileName, "Too long filename"},
      {orbis::kErrFileNotFound, "File not found"},
      {orbis::kErrTooManyFiles, "Too many files"},
      {orbis::kErrLocked, "Another process has locked file"},
      {orbis::kErrLockedRetry, "Another process has locked file?"},
  };
  for (const auto& w : worded) EXPECT_STREQ(orbis::ErrorText(w.code), w.text) << w.code;
}

TEST_F(ErrorsTest, ReportShowsTheTextAndDetail) {
  EXPECT_EQ(orbis::ReportError(orbis::kErrFileNotFound, "C:\\DB\\X.DDX"), orbis::kErrFileNotFound);
  EXPECT_EQ(orbis::ReportError(orbis::kErrRecSize), orbis::kErrRecSize);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Orbis");
  EXPECT_EQ(messages_.Messages()[0].kind, platform::MessageKind::Warning);
  EXPECT_EQ(messages_.Messages()[0].text, "File not found\r\nC:\\DB\\X.DDX");
  EXPECT_EQ(messages_.Messages()[1].text, "Erroneous recsize");
}

TEST_F(ErrorsTest, RepeatedWarningsAreSuppressedForFiveSeconds) {
  platform::FakeClockScope clock(100000);
  const struct {
    uint32_t advance;  // ms since the previous step
    int16_t number;
    bool shown;
  } steps[] = {
      {0, 102, true},
      {3000, 102, false},  // 3 s after the first
      {4000, 102, false},  // 4 s after the suppressed one: its time was renewed
      {0, 103, true},      // another number is shown at once
      {4999, 103, false},
      {5000, 103, true},  // 5000 ms after the last is no repeat any more
      {10, 102, true},    // the last warning is now 103
  };
  size_t shown = 0;
  for (const auto& s : steps) {
    clock.Advance(s.advance);
    orbis::ShowWarning(s.number, "warning " + std::to_string(s.number));
    if (s.shown) ++shown;
    ASSERT_EQ(messages_.Messages().size(), shown) << "warning " << s.number << " after " << s.advance;
  }
  EXPECT_EQ(messages_.Messages().back().text, "warning 102");
  EXPECT_EQ(messages_.Messages().back().caption, "Orbis");
}

TEST_F(ErrorsTest, AllocationKeepsContentsAndAcceptsNull) {
  auto* block = static_cast<char*>(orbis::OxAlloc(4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(orbis::OxRealloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "abc");
  orbis::OxFree(block);
  orbis::OxFree(nullptr);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ErrorsTest, TimedWaitGoesByTheTickCounter) {
  platform::FakeClockScope clock;
  uint32_t start = clock.Now();
  orbis::TimedWait(500);
  EXPECT_EQ(clock.Now() - start, 500u);
}

}  // namespace

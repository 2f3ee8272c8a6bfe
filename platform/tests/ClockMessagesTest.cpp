// The tick counter, the fake clock, the message sink, the wait cursor and
// the yield hook.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Messages.h"

using namespace platform;

// Checks timing, messages, the wait cursor and the yield hook through their public functions. The
// clock, sink and hooks are program-wide state, so a test that replaces one puts it back, by a
// scope or by setting nullptr, before its captured locals go away. Later tests rely on that when
// they expect default behaviour.
TEST(Clock, RealTickCountIsMonotonicAndSleepWaits) {
  uint32_t before = TickCount();
  SleepMs(30);
  uint32_t elapsed = TickCount() - before;  // unsigned difference survives the wrap
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(Clock, FakeClockAdvancesBySleepingAndRestoresTheHooksBefore) {
  {
    FakeClockScope outer(100);
    EXPECT_EQ(TickCount(), 100u);
    SleepMs(250);
    EXPECT_EQ(TickCount(), 350u);
    outer.Advance(50);
    EXPECT_EQ(TickCount(), 400u);
    {
      // Starts 16 ticks short of the 32-bit wrap, so sleeping 32 ends at 16.
      FakeClockScope inner(0xFFFFFFF0u);
      SleepMs(0x20);
      EXPECT_EQ(TickCount(), 0x10u);  // wraps like the system counter
      EXPECT_EQ(inner.TotalSlept(), 0x20u);
    }
    EXPECT_EQ(TickCount(), 400u);  // the outer fake is back
    // Advance() moves the clock without counting as sleep: 100 + 250 + 50 reads 400, yet only 250
    // was slept. The inner scope's sleep is not added either.
    EXPECT_EQ(outer.TotalSlept(), 250u);
    EXPECT_EQ(outer.SleepCalls(), 1);
  }
  // The real clock again: a real sleep takes real time.
  uint32_t before = TickCount();
  SleepMs(5);
  EXPECT_GE(TickCount() - before, 5u);
}

TEST(Messages, SinkReceivesMessagesAndItsAnswerIsReturned) {
  std::vector<Message> seen;
  {
    MessageSinkScope capture([&](const Message& m) {
      seen.push_back(m);
      // No and Cancel are answers the default sink never gives, so getting them back proves that
      // this sink was asked.
      return m.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    });
    EXPECT_EQ(ShowMessage("Orbis", "File not found"), MessageResult::Cancel);
    EXPECT_EQ(ShowMessage("KD", "Go on?", MessageKind::Question, MessageButtons::YesNo), MessageResult::No);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, "Orbis");
  EXPECT_EQ(seen[0].text, "File not found");
  // The two-argument call left kind and buttons to their defaults.
  EXPECT_EQ(seen[0].kind, MessageKind::Warning);
  EXPECT_EQ(seen[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(seen[1].kind, MessageKind::Question);
}

TEST(Messages, DefaultSinkWritesCaptionAndTextToStandardErrorAndAgrees) {
  testing::internal::CaptureStderr();
  MessageResult ok = ShowMessage("Orbis", "I/O error");
  MessageResult yes = ShowMessage("KD", "Continue?", MessageKind::Question, MessageButtons::YesNo);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ok, MessageResult::Ok);
  EXPECT_EQ(yes, MessageResult::Yes);
  EXPECT_EQ(err, "Orbis: I/O error\nKD: Continue?\n");
}

TEST(Messages, SetMessageSinkReturnsThePreviousAndEmptyRestoresTheDefault) {
  int first = 0;
  MessageSink previous = SetMessageSink([&](const Message&) {
    ++first;
    return MessageResult::Ok;
  });
  // Holds only if earlier tests took their own sinks out again.
  EXPECT_FALSE(previous);  // the default was in place
  ShowMessage("a", "b");
  MessageSink mine = SetMessageSink(nullptr);
  ASSERT_TRUE(mine);
  testing::internal::CaptureStderr();
  ShowMessage("c", "d");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "c: d\n");
  // Still 1: the second message went to standard error and not to the removed sink.
  EXPECT_EQ(first, 1);
}

TEST(WaitCursor, NestedScopesShowOnceAndRestoreAtTheOutermostEnd) {
  std::vector<bool> changes;
  SetWaitCursorHook([&](bool busy) { changes.push_back(busy); });
  {
    WaitCursorScope outer;
    EXPECT_EQ(WaitCursorDepth(), 1);
    {
      WaitCursorScope inner;
      EXPECT_EQ(WaitCursorDepth(), 2);
    }
    // The inner scope only moved the depth from 1 to 2 and back; the hook runs just on leaving and
    // reaching zero.
    EXPECT_EQ(changes, std::vector<bool>{true});
  }
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // If this took the depth to -1, the next BeginWaitCursor() would not start from zero and the
  // hook would miss its call.
  EndWaitCursor();  // unmatched: ignored
  EXPECT_EQ(WaitCursorDepth(), 0);
  BeginWaitCursor();
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
  EndWaitCursor();
  // The hook refers to the local vector, so it must be gone before the test returns.
  SetWaitCursorHook(nullptr);
  EXPECT_EQ(WaitCursorDepth(), 0);
}

TEST(YieldHook, CallsTheInstalledHookAndNothingWithout) {
  Yield();  // no hook: nothing happens
  int calls = 0;
  SetYieldHook([&] { ++calls; });
  Yield();
  Yield();
  SetYieldHook(nullptr);
  Yield();
  EXPECT_EQ(calls, 2);
}

#pragma once
// Millisecond tick counter and sleeping, both replaceable so that tests of
// timed retries and suppressions need not wait.
#include <cstdint>
#include <functional>

#include "platform/Export.h"

namespace platform {

// Monotonic milliseconds since an arbitrary start (wraps at 2^32 like the
// system tick counter).
KDPLATFORM_API uint32_t TickCount();
KDPLATFORM_API void SleepMs(uint32_t ms);

using TickFunction = std::function<uint32_t()>;
using SleepFunction = std::function<void(uint32_t)>;
// Installs replacements; an empty function restores the real one.
KDPLATFORM_API void SetClockHooks(TickFunction tick, SleepFunction sleep);

// A fake clock for tests: sleeping advances the tick count. While it lives
// TickCount() and SleepMs() use it; its end restores the hooks installed
// before it.
class KDPLATFORM_API FakeClockScope {
 public:
  explicit FakeClockScope(uint32_t start = 1000);
  ~FakeClockScope();
  FakeClockScope(const FakeClockScope&) = delete;
  FakeClockScope& operator=(const FakeClockScope&) = delete;
  uint32_t Now() const { return now_; }
  void Advance(uint32_t ms) { now_ += ms; }
  uint64_t TotalSlept() const { return slept_; }
  int SleepCalls() const { return sleepCalls_; }

 private:
  uint32_t now_;
  uint64_t slept_ = 0;
  int sleepCalls_ = 0;
  TickFunction previousTick_;
  SleepFunction previousSleep_;
};

}  // namespace platform

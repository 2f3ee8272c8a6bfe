// The tick counter on the monotonic clock, with replaceable hooks.
#include "platform/Clock.h"

#include <time.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

// The hook lives in a static inside the function, so it is constructed on first use and is ready
// even for another file's static initialiser. An empty function means the real clock.
TickFunction& TickHook() {
  static TickFunction hook;
  return hook;
}

SleepFunction& SleepHook() {
  static SleepFunction hook;
  return hook;
}

uint32_t RealTickCount() {
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // The sum is made in 64 bits; the return keeps the low 32, so the count wraps to 0 after 2^32
  // ms, about 49.7 days.
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void RealSleep(uint32_t ms) {
  struct timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  // An interrupted nanosleep puts the time left into ts, so the loop sleeps only the rest.
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

uint32_t TickCount() {
  const TickFunction& hook = TickHook();
  return hook ? hook() : RealTickCount();
}

void SleepMs(uint32_t ms) {
  const SleepFunction& hook = SleepHook();
  if (hook) {
    hook(ms);
  } else {
    RealSleep(ms);
  }
}

void SetClockHooks(TickFunction tick, SleepFunction sleep) {
  TickHook() = std::move(tick);
  SleepHook() = std::move(sleep);
}

FakeClockScope::FakeClockScope(uint32_t start)
    : now_(start), previousTick_(TickHook()), previousSleep_(SleepHook()) {
  // Both lambdas capture this, so the scope must outlive their use.
  SetClockHooks([this] { return now_; },
                [this](uint32_t ms) {
                  now_ += ms;
                  slept_ += ms;
                  ++sleepCalls_;
                });
}

FakeClockScope::~FakeClockScope() { SetClockHooks(std::move(previousTick_), std::move(previousSleep_)); }

}  // namespace platform

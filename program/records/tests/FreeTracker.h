#pragma once
// Records the addresses the program frees while a TFreeTracker is alive (the
// test binary replaces the global operator delete), so that a test can show
// how often an object was freed without changing the class it frees.
#include <cstddef>
#include <cstdint>

class TFreeTracker {
 public:
  TFreeTracker();
  ~TFreeTracker();
  TFreeTracker(const TFreeTracker&) = delete;
  TFreeTracker& operator=(const TFreeTracker&) = delete;

  // How often p was freed while tracking.
  int32_t TimesFreed(const void* p) const;
  // The position of p's first free among all frees; -1 when not freed.
  int32_t FreeOrder(const void* p) const;
  // Stops tracking (the destructor does it too).
  void Stop();
};

#include "FreeTracker.h"

#include <cstdlib>
#include <new>

namespace {

constexpr size_t MaxFrees = 1 << 16;
const void* gFreed[MaxFrees];
size_t gCount = 0;
bool gTracking = false;

void Record(void* p) {
  if (gTracking && p && gCount < MaxFrees) gFreed[gCount++] = p;
}

}  // namespace

// The whole family of the global allocation functions is replaced, so that
// every allocation of the process (the engine's included) is taken from
// malloc and given back to free, and no pairing of a replaced delete with
// the library's new can occur.
void* operator new(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept {
  Record(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

TFreeTracker::TFreeTracker() {
  gCount = 0;
  gTracking = true;
}
TFreeTracker::~TFreeTracker() { Stop(); }
void TFreeTracker::Stop() { gTracking = false; }

int32_t TFreeTracker::TimesFreed(const void* p) const {
  int32_t n = 0;
  for (size_t i = 0; i < gCount; ++i) n += gFreed[i] == p ? 1 : 0;
  return n;
}

int32_t TFreeTracker::FreeOrder(const void* p) const {
  for (size_t i = 0; i < gCount; ++i) {
    if (gFreed[i] == p) return static_cast<int32_t>(i);
  }
  return -1;
}

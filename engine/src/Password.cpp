// The edit password of a dictionary and its scrambler.
#include "Password.h"

#include <cstring>

#include "Utility.h"

namespace orbis {

namespace {

// Turns edit passwords into their scrambled 10-byte form, either in the shared pending buffer or
// in the caller's array. Both routes zero-fill first, copy at most 10 characters and scramble in
// place, so positions past the text hold scrambled zeros.
constexpr uint8_t kMask = 0x5A;
constexpr int32_t kSeed = 171;
constexpr int32_t kTable[15] = {3, 14, 1, 5, 9, 2, 6, 11, 7, 13, 4, 8, 12, 10, 15};
constexpr int32_t kBound = 180;
constexpr int32_t kModulus = 97;
constexpr int32_t kOffset = 5;

uint8_t g_pending[kPasswordLength] = {};

}  // namespace

void ScramblePassword(uint8_t* bytes) {
  for (int i = 0; i < kPasswordLength; ++i) {
    int32_t key = kTable[i % 15] + kSeed;
    // Table entry 14 gives 185, above 180, so 97 * (190 / 97) = 97 comes off and the key is 88;
    // entry 3 gives 174 and stays.
    if (key > kBound) key -= kModulus * ((key + kOffset) / kModulus);
    bytes[i] = static_cast<uint8_t>(((key + bytes[i]) % 256) ^ kMask);
  }
}

void SetPendingPassword(const char* text) {
  std::memset(g_pending, 0, sizeof g_pending);
  if (text) {
    size_t n = 0;
    while (n < kPasswordLength && text[n]) ++n;
    std::memcpy(g_pending, text, n);
  }
  ScramblePassword(g_pending);
}

const uint8_t* PendingPassword() { return g_pending; }

void ClearPendingPassword() { std::memset(g_pending, 0, sizeof g_pending); }

void MakeStoredPassword(const char* text, uint8_t* out) {
  std::memset(out, 0, kPasswordLength);
  if (!text || !text[0]) return;
  size_t n = TrimmedLength(text, kPasswordLength);
  std::memcpy(out, text, n);
  ScramblePassword(out);
}

}  // namespace orbis

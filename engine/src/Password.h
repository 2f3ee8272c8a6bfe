#pragma once
// Scrambling of the 10-byte dictionary edit password. The password only
// keeps a dictionary from being opened for editing by mistake; it is no
// security. The writer and every reader use the same constants.
#include <cstdint>

namespace orbis {

constexpr int kPasswordLength = 10;

// Scrambles 10 bytes in place: byte i becomes ((key i + byte) mod 256) xor
// the mask, where key i is table[i mod 15] plus the seed, wrapped back below
// the bound. The key sequence restarts for every call.
void ScramblePassword(uint8_t* bytes);

// The pending password for the next dictionary read.
void SetPendingPassword(const char* text);
const uint8_t* PendingPassword();
void ClearPendingPassword();

// The stored form of a password for a dictionary: up to 10 characters less
// trailing characters of code 32 or below, zero-filled, scrambled. An empty
// text gives all zeros (no password).
void MakeStoredPassword(const char* text, uint8_t* out);

}  // namespace orbis

#pragma once
// Shared pieces of the engine's fuzz targets: a silent message sink, a
// scratch folder for the file under test, and the key layouts a data-file
// input can choose with its first byte.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbisfuzz {

// Silences message boxes and gives the path of a scratch file (one folder
// per process, made on first use).
void Prepare();
std::string ScratchPath(const char* name);
// Writes the bytes to the path; false on failure.
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size);

struct TKeyLayout {
  int16_t blockSize;
  int16_t idKind;  // -4 numeric object IDs
  int16_t keyKind;
  int16_t classIdLength;
  int16_t objectIdLength;
};
// The layout a data-file input names in its first byte.
const TKeyLayout& LayoutOf(uint8_t selector);
constexpr int kLayoutCount = 3;

}  // namespace orbisfuzz

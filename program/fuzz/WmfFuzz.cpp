// Fuzz target: any bytes as a metafile, parsed and played onto a recording
// canvas. Damaged records must be skipped or refused, never read beyond
// their parameters, drawn at unbounded sizes or looped over forever.
#include <cstddef>
#include <cstdint>

#include "PWmf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayWmfBytes(data, size);
  return 0;
}

#include "PWmf.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

int32_t Pixels(int32_t units, uint16_t inch) {
  if (inch == 0) return 0;
  return static_cast<int32_t>(std::nearbyint(units * 96.0 / inch));
}

constexpr size_t PlaceableSize = 22;
constexpr size_t HeaderSize = 18;

}  // namespace

uint16_t TWmfRecord::Word(size_t i) const {
  if (2 * i + 2 > Params.size()) return 0;
  return U16(Params, 2 * i);
}

int16_t TWmfRecord::Int(size_t i) const { return static_cast<int16_t>(Word(i)); }

uint32_t TWmfRecord::DWord(size_t i) const {
  return static_cast<uint32_t>(Word(i)) | (static_cast<uint32_t>(Word(i + 1)) << 16);
}

int32_t TWmfPicture::Width() const { return Pixels(Right - Left, Inch); }
int32_t TWmfPicture::Height() const { return Pixels(Bottom - Top, Inch); }

bool ParseWmf(const std::vector<uint8_t>& bytes, TWmfPicture& picture, std::string& error) {
  picture = TWmfPicture{};
  if (bytes.size() < PlaceableSize + HeaderSize || U32(bytes, 0) != wmf::PlaceableKey) {
    error = "not a placeable metafile";
    return false;
  }
  uint16_t sum = 0;
  for (size_t i = 0; i < 10; ++i) sum ^= U16(bytes, 2 * i);
  if (sum != U16(bytes, 20)) {
    error = "placeable header checksum does not match";
    return false;
  }
  picture.Left = static_cast<int16_t>(U16(bytes, 6));
  picture.Top = static_cast<int16_t>(U16(bytes, 8));
  picture.Right = static_cast<int16_t>(U16(bytes, 10));
  picture.Bottom = static_cast<int16_t>(U16(bytes, 12));
  picture.Inch = U16(bytes, 14);
  const size_t h = PlaceableSize;
  if (U16(bytes, h) != 1 || U16(bytes, h + 2) != 9) {
    error = "metafile header is damaged";
    return false;
  }
  picture.ObjectCount = U16(bytes, h + 10);
  size_t at = h + HeaderSize;
  for (;;) {
    if (at + 6 > bytes.size()) {
      error = "metafile ends without its end record";
      return false;
    }
    const uint32_t words = U32(bytes, at);
    const uint16_t function = U16(bytes, at + 4);
    if (words < 3 || words > (bytes.size() - at) / 2) {
      error = "metafile record runs past the end of the file";
      return false;
    }
    if (function == 0) break;
    TWmfRecord rec;
    rec.Function = function;
    rec.Params.assign(bytes.begin() + static_cast<long>(at + 6),
                      bytes.begin() + static_cast<long>(at + 2 * words));
    picture.Records.push_back(std::move(rec));
    at += 2 * static_cast<size_t>(words);
  }
  return true;
}

bool LoadWmfFile(const std::string& path, TWmfPicture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    picture = TWmfPicture{};
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ParseWmf(bytes, picture, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

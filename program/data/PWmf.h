#pragma once
// Windows metafiles with a placeable header: reading a file into its
// records, and the picture's size. The dimension drawings are such files.
//
// Layout (little-endian): the 22-byte placeable header (key 0x9AC6CDD7,
// handle 0, bounding box left, top, right, bottom as int16, units per inch,
// reserved 0, checksum = XOR of the ten words before it), the 18-byte
// metafile header (type 1, header size 9 words, version 0x0300, file size in
// words, number of objects, largest record in words, 0), then records of a
// 32-bit size in words, a 16-bit function and its parameters, ending with
// the record of function 0.
//
// A picture's width and height in screen pixels are its bounding box at 96
// pixels per inch.
#include <cstdint>
#include <string>
#include <vector>

struct TWmfRecord {
  uint16_t Function = 0;
  std::vector<uint8_t> Params;  // the record's parameter bytes

  // Parameter word i as a signed or unsigned 16-bit value, and the 32-bit
  // value of words i and i + 1; 0 beyond the record.
  int16_t Int(size_t i) const;
  uint16_t Word(size_t i) const;
  uint32_t DWord(size_t i) const;
  size_t WordCount() const { return Params.size() / 2; }
};

struct TWmfPicture {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t Inch = 0;
  uint16_t ObjectCount = 0;
  std::vector<TWmfRecord> Records;  // without the end record

  int32_t Width() const;   // pixels at 96 per inch; 0 for an empty picture
  int32_t Height() const;
};

// The record functions the drawings use.
namespace wmf {
constexpr uint16_t SetBkMode = 0x0102;
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetTextAlign = 0x012E;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t SetTextColor = 0x0209;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t LineTo = 0x0213;
constexpr uint16_t MoveTo = 0x0214;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateFontIndirect = 0x02FB;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t TextOut = 0x0521;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;
}  // namespace wmf

// Parses the bytes of a metafile; false with a message for anything that is
// not a whole placeable metafile.
bool ParseWmf(const std::vector<uint8_t>& bytes, TWmfPicture& picture, std::string& error);
// Reads and parses a file.
bool LoadWmfFile(const std::string& path, TWmfPicture& picture, std::string& error);

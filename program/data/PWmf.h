#pragma once
// Windows metafiles with a placeable header: reading a file into its
// records, the picture's size, and playing the records onto a canvas. The
// dimension drawings are such files.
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
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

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

// A parsed metafile is a picture: it plays itself into a box of a canvas.
struct TWmfPicture : public TPicture {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint16_t Inch = 0;
  uint16_t ObjectCount = 0;
  std::vector<TWmfRecord> Records;  // without the end record

  int32_t Width() const;   // pixels at 96 per inch; 0 for an empty picture
  int32_t Height() const;

  void Draw(TCanvas& canvas, const TRect& box) const override;
  TSize Size() const override { return {Width(), Height()}; }
};

// The record functions the player knows. Parameters come in the file's
// order, which for most records is the reverse of the call's arguments
// (y before x, bottom-right before top-left).
namespace wmf {
// State.
constexpr uint16_t SaveDC = 0x001E;
constexpr uint16_t RealizePalette = 0x0035;
constexpr uint16_t SetBkColor = 0x0201;
constexpr uint16_t SetBkMode = 0x0102;
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetROP2 = 0x0104;
constexpr uint16_t SetPolyFillMode = 0x0106;
constexpr uint16_t RestoreDC = 0x0127;
constexpr uint16_t SetTextAlign = 0x012E;
constexpr uint16_t SetTextColor = 0x0209;
// Window and viewport.
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E;
constexpr uint16_t OffsetWindowOrg = 0x020F;
constexpr uint16_t OffsetViewportOrg = 0x0211;
constexpr uint16_t ScaleWindowExt = 0x0410;
constexpr uint16_t ScaleViewportExt = 0x0412;
// Object table.
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t SelectPalette = 0x0234;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t CreatePalette = 0x00F7;
constexpr uint16_t DibCreatePatternBrush = 0x0142;
constexpr uint16_t CreatePatternBrush = 0x01F9;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateFontIndirect = 0x02FB;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t CreateRegion = 0x06FF;
// Drawing and text.
constexpr uint16_t LineTo = 0x0213;
constexpr uint16_t MoveTo = 0x0214;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t Ellipse = 0x0418;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t SetPixel = 0x041F;
constexpr uint16_t TextOut = 0x0521;
constexpr uint16_t PolyPolygon = 0x0538;
constexpr uint16_t RoundRect = 0x061C;
constexpr uint16_t PatBlt = 0x061D;
constexpr uint16_t Arc = 0x0817;
constexpr uint16_t Pie = 0x081A;
constexpr uint16_t Chord = 0x0830;
constexpr uint16_t ExtTextOut = 0x0A32;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;
}  // namespace wmf

// Parses the bytes of a metafile; false with a message for anything that is
// not a whole placeable metafile.
bool ParseWmf(const std::vector<uint8_t>& bytes, TWmfPicture& picture, std::string& error);
// Reads and parses a file.
bool LoadWmfFile(const std::string& path, TWmfPicture& picture, std::string& error);

// Plays the picture's records onto the canvas so that its bounding box
// fills the box (logical units of the canvas), inside SaveState and
// RestoreState: the canvas's drawing state is as before afterwards.
//
// The reference frame is the bounding box: the file's window maps onto
// its viewport, and the viewport is in units of the bounding box, which is
// then stretched over the box. The file starts in the anisotropic mode
// with window and viewport both the bounding box, so a file that sets
// only its window has that window stretched over the box, and one that
// sets no window draws in bounding-box units. The text mode maps one
// logical unit to one bounding-box unit, the metric and English modes by
// the units per inch of the header (y up), the isotropic mode takes the
// smaller scale on both axes.
//
// Objects take the lowest free slot of the object table, as they are
// created; deleting frees the slot, the selection stays. Selecting an
// empty slot does nothing. Palettes and regions hold their slot and do
// nothing; pattern brushes fill in mid-grey. Texts are in code page 1252
// (1251 for a font of the Cyrillic character set); the character widths of
// ExtTextOut are not used. Bitmap, clipping and escape records are
// skipped, as are records shorter than their parameters and every drawing
// while the mapping is degenerate (a zero extent) or so large that device
// coordinates would leave the canvas's range. A text whose font is higher
// than 10000 device pixels is not drawn.
void PlayWmf(TCanvas& canvas, const TWmfPicture& picture, const TRect& box);

// Parses the bytes as a metafile and plays it into a 640 x 480 box of a
// recording canvas; the number of device primitives drawn, or -1 when the
// bytes are not a metafile. The entry point of the player's fuzz target.
int32_t PlayWmfBytes(const uint8_t* data, size_t size);

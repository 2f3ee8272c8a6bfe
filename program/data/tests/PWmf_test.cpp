// The metafile player on a recording canvas: the sample drawings, the
// mapping of window and viewport records, the object table, every drawing
// and text record, and damaged files that draw nothing and do not crash.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "PWmf.h"
#include "RecordingCanvas.h"

namespace fs = std::filesystem;

namespace {

// Metafiles are built in memory record by record, parsed, and played onto a canvas that records
// every drawing call, so each test compares a list of operations instead of pixels. TWmfBuilder
// collects records and wraps them in headers, a checksum and an end record; its Picture parses the
// result and Play draws it. Order matters: object records fill table slots as they come, and later
// select and delete records name those slots by number. Most pictures are 100 by 50 units in a
// 1000 by 500 box, so most expected coordinates are the file's numbers times ten. Two tests also
// read sample drawings from the program's WMF folder.
std::string ProgramDir() { return kdtest::ProgramDir(); }

// A placeable metafile built record by record; parameters in file order.
class TWmfBuilder {
 public:
  TWmfBuilder(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t inch = 1000)
      : left_(left), top_(top), right_(right), bottom_(bottom), inch_(inch) {}

  // The words are written exactly as given, and the file order often reverses the order of a
  // drawing call: Rectangle(10, 10, 20, 20) is {20, 20, 10, 10}, that is bottom, right, top, left.
  // Negative values keep their bit pattern through the cast.
  TWmfBuilder& Rec(uint16_t function, std::vector<int16_t> words) {
    std::vector<uint8_t> params;
    for (int16_t w : words) Put16(params, static_cast<uint16_t>(w));
    return Raw(function, params);
  }
  // A record's size field counts 16-bit words and includes its own three header words, two for the
  // size and one for the function. Four parameter words make 8 bytes, so the size is 3 + 4 = 7. An
  // odd byte is padded first, or the next record would start off a word boundary.
  TWmfBuilder& Raw(uint16_t function, std::vector<uint8_t> params) {
    if (params.size() % 2) params.push_back(0);
    Put32(body_, static_cast<uint32_t>(3 + params.size() / 2));
    Put16(body_, function);
    body_.insert(body_.end(), params.begin(), params.end());
    return *this;
  }
  // A colour as its two parameter words.
  static std::vector<int16_t> Color(TColor c) {
    // The low word goes first, as in the 32-bit little-endian value: 0x123456 becomes 0x3456, then
    // 0x0012.
    return {static_cast<int16_t>(c & 0xFFFF), static_cast<int16_t>(c >> 16)};
  }
  TWmfBuilder& Pen(uint16_t style, int16_t width, TColor color) {
    auto c = Color(color);
    // The record holds the width as a point; its x is the width and its y is left at 0.
    return Rec(wmf::CreatePenIndirect, {static_cast<int16_t>(style), width, 0, c[0], c[1]});
  }
  TWmfBuilder& Brush(uint16_t style, TColor color, uint16_t hatch = 0) {
    auto c = Color(color);
    // The hatch word is written for every style but only has a meaning for hatched brushes, style
    // 2.
    return Rec(wmf::CreateBrushIndirect, {static_cast<int16_t>(style), c[0], c[1], static_cast<int16_t>(hatch)});
  }
  TWmfBuilder& Font(int16_t height, int16_t weight, const std::string& face, uint8_t charset = 0,
                    int16_t escapement = 0) {
    std::vector<uint8_t> p;
    // Five words come first: height, width (0 for the default), escapement, orientation and
    // weight. Escapement and orientation get the same angle.
    for (int16_t w : {height, int16_t(0), escapement, escapement, weight}) Put16(p, static_cast<uint16_t>(w));
    // Eight single bytes follow the words; the charset is the fourth of them, at offset 13, and
    // decides the code page of texts drawn with the font.
    for (uint8_t b : {uint8_t(0), uint8_t(0), uint8_t(0), charset, uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0)})
      p.push_back(b);
    for (char ch : face) p.push_back(static_cast<uint8_t>(ch));
    // The face name has a fixed field of 32 bytes after the first 18. The resize fills a short
    // name with zeros, which also end it, and would cut a longer one.
    p.resize(18 + 32, 0);
    return Raw(wmf::CreateFontIndirect, p);
  }
  // Text bytes as the file holds them (code page 1252 or 1251).
  TWmfBuilder& Text(int16_t x, int16_t y, const std::string& bytes) {
    std::vector<uint8_t> p;
    // The count is the true text length, without the padding byte added below.
    Put16(p, static_cast<uint16_t>(bytes.size()));
    p.insert(p.end(), bytes.begin(), bytes.end());
    // y and x follow the text here, so they must start on a word boundary. For "c" the bytes are a
    // count of 1, 'c', 0, then y and x.
    if (p.size() % 2) p.push_back(0);
    Put16(p, static_cast<uint16_t>(y));
    Put16(p, static_cast<uint16_t>(x));
    return Raw(wmf::TextOut, p);
  }
  // Unlike TextOut, the position comes first and the text last, so Raw can do the padding. The
  // rectangle sits between options and text; pass it empty when the options call for none, because
  // it is written whatever the options say.
  TWmfBuilder& ExtText(int16_t x, int16_t y, uint16_t options, std::vector<int16_t> rect, const std::string& bytes) {
    std::vector<uint8_t> p;
    for (int16_t w : {y, x, static_cast<int16_t>(bytes.size()), static_cast<int16_t>(options)})
      Put16(p, static_cast<uint16_t>(w));
    for (int16_t w : rect) Put16(p, static_cast<uint16_t>(w));
    p.insert(p.end(), bytes.begin(), bytes.end());
    return Raw(wmf::ExtTextOut, p);
  }

  // Lays out a 22-byte placeable header, an 18-byte metafile header, the records and the end
  // record. It works on a copy of the records, so the builder can still be extended or written
  // again afterwards.
  std::vector<uint8_t> Bytes(uint16_t objects = 8) const {
    std::vector<uint8_t> out;
    Put32(out, wmf::PlaceableKey);
    for (int16_t w : {int16_t(0), left_, top_, right_, bottom_}) Put16(out, static_cast<uint16_t>(w));
    Put16(out, inch_);
    Put32(out, 0);
    // The checksum is the XOR of the first ten words, bytes 0 to 19, so it has to be computed
    // after those fields and before anything else is appended. It lands at offset 20.
    uint16_t sum = 0;
    for (size_t i = 0; i < 10; ++i) {
      uint16_t w;
      std::memcpy(&w, out.data() + 2 * i, 2);
      sum ^= w;
    }
    Put16(out, sum);
    // The end record is three words long with function 0 and goes onto the copy only; in body_ it
    // would end up in the middle once more records were added.
    std::vector<uint8_t> body = body_;
    Put32(body, 3);
    Put16(body, 0);
    for (uint16_t w : {uint16_t(1), uint16_t(9), uint16_t(0x0300)}) Put16(out, w);
    // The file size is in words and leaves out the placeable header. One Rectangle record of 14
    // bytes and the end record of 6 give (18 + 20) / 2 = 19.
    Put32(out, static_cast<uint32_t>((18 + body.size()) / 2));
    // The number of slots in the object table; tests pass a small count to force reuse or to leave
    // an index outside the table.
    Put16(out, objects);
    // The largest-record field is a constant; the longest record built here, a font, takes 28
    // words.
    Put32(out, 64);
    Put16(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  TWmfPicture Picture(uint16_t objects = 8) const {
    TWmfPicture picture;
    std::string error;
    // EXPECT is used because ASSERT can only return from a void function. A failed parse is
    // reported with its error text and the picture is still returned.
    EXPECT_TRUE(ParseWmf(Bytes(objects), picture, error)) << error;
    return picture;
  }

 private:
  static void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
  }
  int16_t left_, top_, right_, bottom_;
  uint16_t inch_;
  // The records so far, without the end record, which Bytes adds.
  std::vector<uint8_t> body_;
};

// Plays the picture into the box of a fresh recording canvas.
std::vector<TCanvasOp> Play(const TWmfPicture& picture, TRect box = {0, 0, 1000, 500}) {
  TRecordingCanvas canvas;
  picture.Draw(canvas, box);
  // The operations are copied out, since the canvas ends with this function.
  return canvas.Ops;
}

}  // namespace

// Plays through StretchDraw under a mapping and drawing state set by the caller, so it checks both
// that the player composes its mapping with the caller's and that it puts everything back.
TEST(WmfPlayer, TheSampleDrawingsPlayInsideTheirBoxWithTheirLettersAndLeaveTheCanvasAsItWas) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ProgramDir()) / "WMF")) {
    SCOPED_TRACE(entry.path().filename().string());
    TWmfPicture picture;
    std::string error;
    ASSERT_TRUE(LoadWmfFile(entry.path().string(), picture, error)) << error;
    ++files;
    TRecordingCanvas canvas(300, 300);
    canvas.SetMapMode(TMapMode::Anisotropic);  // the caller's own mapping: 2 pixels per unit
    canvas.SetWindowExt(1, 1);
    canvas.SetViewportExt(2, 2);
    canvas.SetViewportOrg(50, 40);
    canvas.Pen.Color = 0x123456;
    canvas.Brush.Color = 0x654321;
    canvas.Font.Name = "Times New Roman";
    canvas.BkMode = TBkMode::Opaque;
    const TRect box{10, 20, 10 + 769, 20 + 317};
    canvas.StretchDraw(box, picture);
    // The box carried through the caller's mapping, origin plus twice the logical value: left 50 +
    // 2 * 10 = 70, top 40 + 2 * 20 = 80, right 1608, bottom 714.
    const TRect device{50 + 20, 40 + 40, 50 + 2 * 779, 40 + 2 * 337};
    // These minimum counts keep the loop below from passing on a drawing that recorded nothing.
    ASSERT_GT(canvas.OpsOf(TCanvasOpKind::Polyline).size(), 10u);
    ASSERT_GT(canvas.OpsOf(TCanvasOpKind::Rectangle).size(), 2u);
    std::string letters;
    for (const TCanvasOp& op : canvas.Ops) {
      for (const auto& line : op.Points)
        for (const TPoint& p : line) {
          EXPECT_GE(p.X, device.Left);
          EXPECT_LE(p.X, device.Right);
          EXPECT_GE(p.Y, device.Top);
          EXPECT_LE(p.Y, device.Bottom);
        }
      if (op.Kind == TCanvasOpKind::Rectangle) {
        EXPECT_GE(op.Rect.Left, device.Left);
        EXPECT_LE(op.Rect.Right, device.Right);
        EXPECT_EQ(op.Brush.Style, TBrushStyle::Clear) << "the drawings outline their blocks";
      }
      if (op.Kind == TCanvasOpKind::Text) {
        letters += op.Text;
        EXPECT_EQ(op.BkMode, TBkMode::Transparent);
        EXPECT_EQ(op.Font.Weight, FW_BOLD);
        // A negative height asks for the character height, not the cell height.
        EXPECT_LT(op.Font.Height, 0);
      }
    }
    EXPECT_NE(letters.find('A'), std::string::npos);
    EXPECT_TRUE(letters.find('B') != std::string::npos || letters.find('D') != std::string::npos);
    // The drawing state is the caller's again.
    EXPECT_EQ(canvas.Pen.Color, 0x123456u);
    EXPECT_EQ(canvas.Brush.Color, 0x654321u);
    EXPECT_EQ(canvas.Font.Name, "Times New Roman");
    EXPECT_EQ(canvas.BkMode, TBkMode::Opaque);
    // Shows that the mapping came back too: 50 + 2 * 10 = 70 and 40 + 2 * 20 = 80.
    EXPECT_EQ(canvas.LPtoDP({10, 20}), (TPoint{70, 80}));
  }
  // An empty folder would otherwise run no checks and pass.
  EXPECT_GT(files, 10);
}

TEST(WmfPlayer, WindowAndViewportRecordsMapOntoTheBoundingBoxStretchedOverTheBox) {
  // A 100 x 50 unit picture played into a 1000 x 500 box: 10 pixels a unit.
  struct TCase {
    const char* name;
    // Words are in file order, so y comes before x: SetWindowExt {25, 50} is 50 wide and 25 high.
    std::vector<std::pair<uint16_t, std::vector<int16_t>>> records;
    TRect expected;  // of Rectangle(10, 10, 20, 20)
  };
  // A 50 by 25 window over 1000 by 500 gives 20 pixels a unit, so 10 to 20 becomes 200 to 400. In
  // the viewport case 10 window units span 5 box units from 10: 10 maps to 15 and 20 to 20, or 150
  // and 200 pixels. The isotropic case has scales of 2 across and 5 down and uses 2 for both. The
  // zero extent drops the whole record: had its valid width of 50 been taken, the rectangle would
  // run from 200 to 400 across.
  const std::vector<TCase> cases = {
      {"no mapping records: bounding-box units", {}, {100, 100, 200, 200}},
      {"window over the box", {{wmf::SetMapMode, {8}}, {wmf::SetWindowExt, {25, 50}}}, {200, 200, 400, 400}},
      {"window origin", {{wmf::SetWindowOrg, {10, 10}}}, {0, 0, 100, 100}},
      {"offset window origin", {{wmf::SetWindowOrg, {5, 5}}, {wmf::OffsetWindowOrg, {5, 5}}}, {0, 0, 100, 100}},
      {"viewport in bounding-box units",
       {{wmf::SetWindowExt, {10, 10}}, {wmf::SetViewportExt, {5, 5}}, {wmf::SetViewportOrg, {10, 10}}},
       {150, 150, 200, 200}},
      {"scaled window extent",
       {{wmf::SetWindowExt, {50, 100}}, {wmf::ScaleWindowExt, {2, 1, 2, 1}}},
       {200, 200, 400, 400}},
      {"isotropic takes the smaller scale",
       {{wmf::SetMapMode, {7}}, {wmf::SetWindowExt, {10, 50}}, {wmf::SetViewportExt, {50, 100}}},
       {200, 200, 400, 400}},
      {"text mode ignores extents", {{wmf::SetMapMode, {1}}, {wmf::SetWindowExt, {5, 5}}}, {100, 100, 200, 200}},
      {"a zero extent is refused", {{wmf::SetWindowExt, {0, 50}}}, {100, 100, 200, 200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWmfBuilder b(0, 0, 100, 50);
    for (const auto& [function, words] : c.records) b.Rec(function, words);
    b.Rec(wmf::Rectangle, {20, 20, 10, 10});
    const auto ops = Play(b.Picture());
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Rect, c.expected);
  }
  // A metric mode: y up, units per inch of the header (1000 here), 0.1 mm a unit.
  TWmfBuilder metric(0, 0, 1000, 500);
  // 254 units of 0.1 mm are one inch, here 1000 header units and 1000 pixels. The viewport origin
  // puts y 0 at the bottom, 500, and y up takes 127 units, half an inch, to 500 - 500 = 0.
  metric.Rec(wmf::SetMapMode, {2}).Rec(wmf::SetViewportOrg, {500, 0}).Rec(wmf::Rectangle, {0, 254, 127, 0});
  const auto ops = Play(metric.Picture());
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].Rect, (TRect{0, 0, 1000, 500}));
}

// Pens and brushes share one table, and a selection replaces only the current object of its own
// kind. The null pen therefore stays selected through all three figures while the brush changes.
// The Xor mode, once set, also lasts until the end.
TEST(WmfPlayer, ObjectsTakeTheLowestFreeSlotAndSelectionDrawsWithThem) {
  TWmfBuilder b(0, 0, 100, 50);
  b.Pen(1, 2, KDRGB(255, 0, 0))         // slot 0
      .Brush(0, KDRGB(0, 255, 0))         // slot 1
      .Pen(5, 0, 0)                        // slot 2: a null pen
      .Rec(wmf::DeleteObject, {0})
      .Brush(2, KDRGB(0, 0, 255), 4)       // slot 0 again: a cross hatch
      .Rec(wmf::SelectObject, {0})
      .Rec(wmf::SelectObject, {1})         // the green brush replaces it
      .Rec(wmf::SelectObject, {2})
      .Rec(wmf::Rectangle, {20, 20, 10, 10})
      .Rec(wmf::SelectObject, {0})
      .Rec(wmf::SelectObject, {7})         // an empty slot: nothing changes
      .Rec(wmf::SetROP2, {7})
      .Rec(wmf::Ellipse, {20, 20, 10, 10})
      .Rec(wmf::SelectObject, {1})
      .Rec(wmf::DeleteObject, {1})         // the selection stays after deleting
      .Rec(wmf::Ellipse, {20, 20, 10, 10});
  // With three slots the table is full before the delete, so the hatch brush depends on slot 0
  // being reused, and index 7 lies outside the table.
  const auto ops = Play(b.Picture(3));
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].Pen.Style, TPenStyle::Clear);
  EXPECT_EQ(ops[0].Brush, (TBrushSpec{KDRGB(0, 255, 0), TBrushStyle::Solid}));
  EXPECT_EQ(ops[1].Brush, (TBrushSpec{KDRGB(0, 0, 255), TBrushStyle::Cross}));
  EXPECT_EQ(ops[1].Pen.Mode, TPenMode::Xor);
  EXPECT_EQ(ops[2].Brush.Color, KDRGB(0, 255, 0));
  // A pen of width 2 units is 20 pixels at 10 pixels a unit; width 0 one pixel.
  TWmfBuilder widths(0, 0, 100, 50);
  // MoveTo records no operation, so two lines make two operations. The 2-unit pen is in slot 0.
  widths.Pen(0, 2, KDRGB(255, 0, 0)).Rec(wmf::SelectObject, {0}).Rec(wmf::MoveTo, {0, 0}).Rec(wmf::LineTo, {5, 5});
  // The second pen takes slot 1, and selecting it leaves the current position at (5, 5), the end
  // of the first line.
  widths.Pen(2, 0, 0).Rec(wmf::SelectObject, {1}).Rec(wmf::LineTo, {10, 10});
  const auto lines = Play(widths.Picture());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Pen, (TDevPen{KDRGB(255, 0, 0), TPenStyle::Solid, TPenMode::Copy, 20}));
  EXPECT_EQ(lines[0].Points[0], (std::vector<TPoint>{{0, 0}, {50, 50}}));
  EXPECT_EQ(lines[1].Pen.Style, TPenStyle::Dot);
  EXPECT_EQ(lines[1].Pen.Width, 1);
  EXPECT_EQ(lines[1].Points[0], (std::vector<TPoint>{{50, 50}, {100, 100}})) << "from the current position";
}

TEST(WmfPlayer, SetROP2SetsThePenModeOfEachBinaryRasterOperation) {
  // The system's R2_ codes: R2_BLACK 1 to R2_WHITE 16; other values draw as copy.
  const std::pair<uint16_t, TPenMode> cases[] = {
      {1, TPenMode::Black},       {2, TPenMode::NotMerge},     {3, TPenMode::MaskNotPen}, {4, TPenMode::NotCopy},
      {5, TPenMode::MaskPenNot},  {6, TPenMode::Not},          {7, TPenMode::Xor},        {8, TPenMode::NotMask},
      {9, TPenMode::Mask},        {10, TPenMode::NotXor},      {11, TPenMode::Nop},       {12, TPenMode::MergeNotPen},
      {13, TPenMode::Copy},       {14, TPenMode::MergePenNot}, {15, TPenMode::Merge},     {16, TPenMode::White},
      {0, TPenMode::Copy},        {17, TPenMode::Copy}};
  for (const auto& [rop2, mode] : cases) {
    // A fresh picture for every code, so no mode carries over from the case before.
    TWmfBuilder b(0, 0, 100, 50);
    b.Rec(wmf::SetROP2, {static_cast<int16_t>(rop2)}).Rec(wmf::Rectangle, {20, 20, 10, 10});
    const auto ops = Play(b.Picture());
    ASSERT_EQ(ops.size(), 1u) << rop2;
    EXPECT_EQ(ops[0].Pen.Mode, mode) << rop2;
  }
}

TEST(WmfPlayer, EveryFigureRecordDrawsItsPrimitiveInDeviceCoordinates) {
  struct TCase {
    uint16_t function;
    std::vector<int16_t> words;
    TCanvasOpKind kind;
    // An empty rectangle or an empty point list means the case does not compare that part.
    TRect rect;
    std::vector<std::vector<TPoint>> points;
  };
  // Rectangle {20, 30, 10, 5} is bottom, right, top, left, which gives {50, 100, 300, 200}.
  // RoundRect puts the corner height and width in front. Polygon points are the exception to y
  // first: after the count they run x, y, so 10, 0 is (100, 0). PolyPolygon lists all its counts
  // before its points. PatBlt has two words of raster operation, then height, width, y, x: 20 +
  // 200 = 220 across and 50 + 100 = 150 down.
  const std::vector<TCase> cases = {
      {wmf::Rectangle, {20, 30, 10, 5}, TCanvasOpKind::Rectangle, {50, 100, 300, 200}, {}},
      {wmf::Ellipse, {20, 30, 10, 5}, TCanvasOpKind::Ellipse, {50, 100, 300, 200}, {}},
      {wmf::RoundRect, {4, 6, 20, 30, 10, 5}, TCanvasOpKind::RoundRect, {50, 100, 300, 200}, {}},
      {wmf::Arc, {10, 30, 20, 5, 20, 30, 10, 5}, TCanvasOpKind::Arc, {50, 100, 300, 200},
       {{{50, 200}, {300, 100}}}},
      {wmf::Pie, {10, 30, 20, 5, 20, 30, 10, 5}, TCanvasOpKind::Pie, {50, 100, 300, 200}, {}},
      {wmf::Chord, {10, 30, 20, 5, 20, 30, 10, 5}, TCanvasOpKind::Chord, {50, 100, 300, 200}, {}},
      {wmf::Polygon, {3, 0, 0, 10, 0, 10, 10}, TCanvasOpKind::Polygons, {},
       {{{0, 0}, {100, 0}, {100, 100}}}},
      {wmf::Polyline, {3, 0, 0, 10, 0, 10, 10}, TCanvasOpKind::Polyline, {}, {{{0, 0}, {100, 0}, {100, 100}}}},
      {wmf::PolyPolygon, {2, 3, 3, 0, 0, 1, 0, 1, 1, 5, 5, 6, 5, 6, 6}, TCanvasOpKind::Polygons, {},
       {{{0, 0}, {10, 0}, {10, 10}}, {{50, 50}, {60, 50}, {60, 60}}}},
      {wmf::SetPixel, {0x00FF, 0, 7, 3}, TCanvasOpKind::Pixel, {}, {}},
      {wmf::PatBlt, {0x0021, 0x00F0, 10, 20, 5, 2}, TCanvasOpKind::FillRect, {20, 50, 220, 150}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.function);
    TWmfBuilder b(0, 0, 100, 50);
    b.Rec(c.function, c.words);
    const auto ops = Play(b.Picture());
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].Kind, c.kind);
    if (c.rect != TRect{}) {
      EXPECT_EQ(ops[0].Rect, c.rect);
    }
    if (!c.points.empty() && c.kind != TCanvasOpKind::Arc) {
      EXPECT_EQ(ops[0].Points, c.points);
    }
    if (c.kind == TCanvasOpKind::RoundRect) {
      // The corner words {4, 6} are height then width, so the size is 60 by 40 pixels.
      EXPECT_EQ(ops[0].Corner, (TSize{60, 40}));
    }
    if (c.kind == TCanvasOpKind::Pixel) {
      EXPECT_EQ(ops[0].Color, 0x0000FFu);
    }
  }
}

TEST(WmfPlayer, TextsKeepTheirAlignmentFontColourBackgroundAndCodePage) {
  TWmfBuilder b(0, 0, 100, 50);
  // Each text depends on the state left by the records before it, so their order matters. The
  // literal "\xD8" "25" is split because a hex escape would otherwise take in the digits 2 and 5.
  // Align 1 makes a text start at the current position and ignore its own point. Charset 204
  // selects code page 1251 for the last text.
  b.Font(-4, 700, "Times New Roman")
      .Rec(wmf::SelectObject, {0})
      .Rec(wmf::SetTextColor, TWmfBuilder::Color(KDRGB(0, 0, 160)))
      .Rec(wmf::SetBkColor, TWmfBuilder::Color(KDRGB(255, 255, 0)))
      .Rec(wmf::SetTextAlign, {6 | 8})  // centred on the bottom
      .Text(50, 40, "\xD8" "25")        // "Ø25" in code page 1252
      .Rec(wmf::SetBkMode, {1})
      .Rec(wmf::SetTextAlign, {1})      // at the current position, which moves on
      .Rec(wmf::MoveTo, {10, 10})
      .Text(0, 0, "ab")
      .Text(0, 0, "c")
      .Rec(wmf::SetTextAlign, {0})
      .ExtText(5, 5, 2, {0, 0, 10, 10}, "x")
      .Font(-2, 400, "Arial", 204)
      .Rec(wmf::SelectObject, {1})
      .Text(0, 0, "\xC4\xE0");          // Cyrillic "Да" in code page 1251
  TRecordingCanvas canvas;
  b.Picture().Draw(canvas, {0, 0, 1000, 500});
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].Text, "Ø25");
  EXPECT_EQ(texts[0].Font.Name, "Times New Roman");
  EXPECT_EQ(texts[0].Font.Height, -40);
  EXPECT_EQ(texts[0].Font.Weight, FW_BOLD);
  EXPECT_EQ(texts[0].Color, KDRGB(0, 0, 160));
  EXPECT_EQ(texts[0].BkMode, TBkMode::Opaque);
  EXPECT_EQ(texts[0].BkColor, KDRGB(255, 255, 0));
  // The anchor is (500, 400): 60 pixels of width centred give 470 to 530, and the bottom alignment
  // puts the 40-pixel height at 360 to 400.
  EXPECT_EQ(texts[0].Rect, (TRect{470, 360, 530, 400})) << "3 characters of 20 pixels centred above y 400";
  EXPECT_EQ(texts[1].Rect.Left, 100);
  EXPECT_EQ(texts[1].Rect.Top, 100);
  // "ab" starts at 100 and moves the position on by two characters of 20 pixels.
  EXPECT_EQ(texts[2].Rect.Left, 140) << "the second text follows the first";
  EXPECT_EQ(texts[1].BkMode, TBkMode::Transparent);
  const auto fills = canvas.OpsOf(TCanvasOpKind::FillRect);
  // Exactly one fill: the opaque background mode of the first text adds none, while the option of
  // ExtTextOut fills although the mode is transparent by then.
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].Rect, (TRect{0, 0, 100, 100}));
  EXPECT_EQ(fills[0].Brush.Color, KDRGB(255, 255, 0)) << "an opaque ExtTextOut fills its box in the background";
  EXPECT_EQ(texts[3].Text, "x");
  EXPECT_EQ(texts[3].Rect.Left, 50) << "without its flag a text stands at its own point";
  EXPECT_EQ(texts[3].Rect.Top, 50);
  EXPECT_EQ(texts[4].Text, "Да");
}

TEST(WmfPlayer, SaveAndRestoreRecordsBringBackTheFilesStateAndMapping) {
  TWmfBuilder b(0, 0, 100, 50);
  // A negative RestoreDC counts levels back from the top, so -2 drops both saves and returns to
  // the state before the first. The later -1 and 5 then find nothing to restore.
  b.Brush(0, KDRGB(1, 2, 3))
      .Rec(wmf::SelectObject, {0})
      .Rec(wmf::SaveDC, {})
      .Rec(wmf::SetWindowExt, {5, 10})
      .Brush(1, 0)
      .Rec(wmf::SelectObject, {1})
      .Rec(wmf::SaveDC, {})
      .Rec(wmf::SetWindowOrg, {1, 1})
      .Rec(wmf::RestoreDC, {-2})  // both levels back
      .Rec(wmf::Rectangle, {20, 20, 10, 10})
      .Rec(wmf::RestoreDC, {-1})  // nothing saved any more: ignored
      .Rec(wmf::RestoreDC, {5})
      .Rec(wmf::Rectangle, {20, 20, 10, 10});
  TRecordingCanvas canvas;
  canvas.Brush.Color = 0xABCDEF;
  b.Picture().Draw(canvas, {0, 0, 1000, 500});
  ASSERT_EQ(canvas.Ops.size(), 2u);
  for (const TCanvasOp& op : canvas.Ops) {
    // Default mapping again. Under the 10 by 5 window saved at the second level, a unit would be
    // 100 pixels and the rectangle would start at 1000.
    EXPECT_EQ(op.Rect, (TRect{100, 100, 200, 200}));
    EXPECT_EQ(op.Brush, (TBrushSpec{KDRGB(1, 2, 3), TBrushStyle::Solid}));
  }
  EXPECT_EQ(canvas.Brush.Color, 0xABCDEFu);
  EXPECT_FALSE(canvas.RestoreState()) << "the player leaves no saved state behind";
}

// PlayWmfBytes gives -1 for a refused file and otherwise the number of operations drawn: the four
// good records yield 2, as creating and selecting a pen draw nothing.
TEST(WmfPlayer, DamagedFilesAreRefusedOrDrawOnlyTheirSoundRecords) {
  TWmfBuilder good(0, 0, 100, 50);
  good.Pen(0, 1, 0).Rec(wmf::SelectObject, {0}).Rec(wmf::Rectangle, {20, 20, 10, 10}).Text(1, 1, "A");
  const std::vector<uint8_t> bytes = good.Bytes();
  EXPECT_EQ(PlayWmfBytes(bytes.data(), bytes.size()), 2);
  EXPECT_EQ(PlayWmfBytes(bytes.data(), 0), -1);
  // Eight bytes take off the 6-byte end record and the last word of the text record before it.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 8);
  EXPECT_EQ(PlayWmfBytes(cut.data(), cut.size()), -1) << "a file without its end record";
  std::vector<uint8_t> sum = bytes;
  // Byte 20 is the low byte of the checksum, so the summed fields stay intact and only the
  // comparison fails.
  sum[20] ^= 1;
  EXPECT_EQ(PlayWmfBytes(sum.data(), sum.size()), -1) << "a placeable header whose checksum fails";

  // Records shorter than their parameters, counts beyond their records,
  // huge mappings and fonts: nothing of them is drawn.
  TWmfBuilder bad(0, 0, 100, 50);
  // Each count exceeds what its record holds, except that Polyline still has two whole points and
  // draws those. The big rectangle tests overflow: a unit is 32767 * 10 pixels, and times 32767
  // that is about 10.7 billion, beyond 32 bits. ScaleViewportExt has zero divisors.
  bad.Rec(wmf::Rectangle, {1, 2})
      .Rec(wmf::Polyline, {3000, 1, 1, 2, 2})
      .Rec(wmf::PolyPolygon, {2, 900, 3})
      .Rec(wmf::TextOut, {200, 0x4141})
      .Rec(wmf::ExtTextOut, {0, 0, 40, 2})
      .Rec(wmf::CreateFontIndirect, {12})
      .Rec(wmf::SelectObject, {0})
      .Font(-30000, 400, "Arial")
      .Rec(wmf::SelectObject, {1})
      .Text(0, 0, "big")
      .Rec(wmf::SetWindowExt, {1, 1})
      .Rec(wmf::SetViewportExt, {32767, 32767})
      .Rec(wmf::Rectangle, {32767, 32767, -32768, -32768})
      .Rec(wmf::ScaleViewportExt, {0, 1, 0, 1})
      .Rec(0x0F43, {1, 2, 3});  // a bitmap record: skipped
  TRecordingCanvas canvas;
  bad.Picture(1).Draw(canvas, {0, 0, 1000, 500});
  ASSERT_EQ(canvas.Ops.size(), 1u);
  EXPECT_EQ(canvas.Ops[0].Kind, TCanvasOpKind::Polyline) << "the two points the record holds";
  EXPECT_EQ(canvas.Ops[0].Points[0].size(), 2u);

  // Random damage to a sample drawing never crashes the player.
  std::ifstream in((fs::path(ProgramDir()) / "WMF/MP22_2201V.wmf").string(), std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixed seed makes every run apply the same damage, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> damaged = file;
    // The first 40 bytes, both headers, are left alone; a hit there could fail the checksum and
    // the records would never be reached. The sample must be longer than 40 bytes, since the
    // offset is taken modulo the rest.
    for (int k = 0; k < 8; ++k)
      damaged[40 + rng() % (damaged.size() - 40)] = static_cast<uint8_t>(rng());
    // Every third round also cuts the file, to a length from 40 up to one byte less than the
    // whole.
    if (round % 3 == 0) damaged.resize(40 + rng() % (damaged.size() - 40));
    // The result is ignored: refusing the file and drawing part of it are both acceptable, and
    // only a crash fails the test.
    PlayWmfBytes(damaged.data(), damaged.size());
  }
}

#pragma once
// The drawing surface every printed sheet, list print, drawing and throw
// pattern paints on, with the semantics of the system's device contexts:
//
// - Logical coordinates are mapped to device pixels by the mapping mode:
//   text mode (one logical unit is one pixel), the fixed metric and
//   English modes (y up, from the device resolution), and the window and
//   viewport modes: device = (logical - window origin) x viewport extent /
//   window extent + viewport origin on each axis, the result rounded to
//   the nearest pixel (ties to even). In isotropic mode both axes take the
//   smaller of the two scales, each keeping its own sign. Extents are taken
//   only in the window and viewport modes, origins in every mode; setting a
//   mode resets the extents.
// - Text is anchored by the text alignment, by default at the top-left of
//   its character cell; an opaque background fills the cell with the
//   background colour before the glyphs are drawn. The escapement turns
//   the baseline counter-clockwise in tenths of a degree around the anchor.
// - A font height below 0 is the character height (without internal
//   leading), above 0 the cell height, both in logical units; 0 is a
//   12-point default. A font set by size in points takes the height
//   -[size x font pixels per inch / 72].
// - Figures (rectangle, rounded rectangle, ellipse, pie, chord, polygon)
//   are outlined with the pen and filled with the brush; lines, arcs and
//   polylines use the pen alone. A pen width of 0 is one device pixel.
// - Rectangles run from their left-top corner to their right-bottom
//   corner, the right and bottom edges excluded as on the system's
//   contexts; FillRect paints the same area with the brush and no pen.
//   A rectangle drawn without a pen fills one pixel less on its right
//   and bottom.
// - SaveState pushes the whole drawing state (pen, brush, font, colours,
//   modes, mapping, current position); RestoreState pops it.
//
// A subclass implements the device primitives; the base does the state and
// the mapping, so every subclass maps alike. Pictures (bitmaps, metafiles)
// draw themselves into a box through TPicture.
#include <cstdint>
#include <string>
#include <vector>

// Colours are 0x00BBGGRR, as the system's colour references.
using TColor = uint32_t;
constexpr TColor KDRGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr uint8_t ColorRed(TColor c) { return c & 0xFF; }
constexpr uint8_t ColorGreen(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t ColorBlue(TColor c) { return (c >> 16) & 0xFF; }

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};
struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};
struct TSize {
  int32_t Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
// How a pen (and the figure's brush) combines with what is drawn (D), bit
// by bit with the pen's colour (P), as the system's sixteen binary raster
// operations: copy P, not-copy ~P, xor P^D, not-xor ~(P^D), not ~D, merge
// P|D, not-merge ~(P|D), mask P&D, not-mask ~(P&D), merge-pen-not P|~D,
// mask-pen-not P&~D, merge-not-pen ~P|D, mask-not-pen ~P&D, black, white,
// and no-operation (D as it is).
enum class TPenMode {
  Copy, NotCopy, Xor, NotXor, Not, Merge, NotMerge, Mask, NotMask,
  MergePenNot, MaskPenNot, MergeNotPen, MaskNotPen, Black, White, Nop
};
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };
enum class TBkMode { Transparent, Opaque };
enum class TPolyFillMode { Alternate, Winding };
enum class TMapMode { Text, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// Text alignment flags, as the system's: horizontal left/right/centre,
// vertical top/bottom/baseline, and the update of the current position:
// with TA_UPDATECP text is drawn at the pen's position, which a left- or
// right-aligned text then moves along its baseline by its width (forward
// or back); a centred text leaves it where it is.
enum : uint32_t {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1,
  TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};

// Font style bits.
enum : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

struct TPenSpec {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::Solid;
  TPenMode Mode = TPenMode::Copy;
  int32_t Width = 1;  // logical units; 0 is one device pixel
  bool operator==(const TPenSpec&) const = default;
};
struct TBrushSpec {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
  bool operator==(const TBrushSpec&) const = default;
};
struct TFontSpec {
  std::string Name = "Arial";
  int32_t Height = 0;  // logical units; < 0 character height, > 0 cell height
  int32_t Weight = FW_NORMAL;
  bool Italic = false, Underline = false, StrikeOut = false;
  int32_t Escapement = 0;  // tenths of a degree, counter-clockwise
  TColor Color = clBlack;  // the text colour
  bool operator==(const TFontSpec&) const = default;
};

// A pen, brush and font as the device draws them: widths and heights in
// device pixels.
struct TDevPen {
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::Solid;
  TPenMode Mode = TPenMode::Copy;
  int32_t Width = 1;
  bool operator==(const TDevPen&) const = default;
};
using TDevBrush = TBrushSpec;
struct TDevFont {
  std::string Name;
  int32_t Height = 0;  // < 0 character height, > 0 cell height
  int32_t Weight = FW_NORMAL;
  bool Italic = false, Underline = false, StrikeOut = false;
  int32_t Escapement = 0;
  bool operator==(const TDevFont&) const = default;
};
struct TFontMetrics {
  int32_t Ascent = 0, Descent = 0;  // of the cell, in device pixels
};

// A bitmap: Width x Height pixels, rows from the top, 0xAARRGGBB.
struct TBitmap {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

class TCanvas;

// A picture that draws itself stretched into a box of logical units.
class TPicture {
 public:
  virtual ~TPicture() = default;
  virtual void Draw(TCanvas& canvas, const TRect& box) const = 0;
  // Its own size in its own units (pixels of a bitmap).
  virtual TSize Size() const = 0;
};

// A bitmap as a picture.
class TBitmapPicture : public TPicture {
 public:
  explicit TBitmapPicture(TBitmap bitmap) : Bitmap(std::move(bitmap)) {}
  void Draw(TCanvas& canvas, const TRect& box) const override;
  TSize Size() const override { return {Bitmap.Width, Bitmap.Height}; }
  TBitmap Bitmap;
};

class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device's resolution, pixels per inch (the fixed mapping modes and
  // font sizes in points use them).
  virtual double DevicePixelsPerInchX() const = 0;
  virtual double DevicePixelsPerInchY() const = 0;

  // Drawing objects, selected by value.
  TPenSpec Pen;
  TBrushSpec Brush;
  TFontSpec Font;
  // The pixels per inch that font sizes in points are taken at; the
  // device's vertical resolution until set.
  void SetFontPixelsPerInch(double ppi) { fontPixelsPerInch_ = ppi; }
  double FontPixelsPerInch() const;
  // Font.Height := -[points x font pixels per inch / 72].
  void SetFontSize(double points);
  void SetFontStyle(uint32_t styles);  // fsBold ... bits
  uint32_t FontStyle() const;

  // Text colour is Font.Color.
  TColor BkColor = clWhite;
  TBkMode BkMode = TBkMode::Opaque;
  uint32_t TextAlign = TA_LEFT | TA_TOP;
  TPolyFillMode PolyFillMode = TPolyFillMode::Alternate;

  // Mapping.
  void SetMapMode(TMapMode mode);
  TMapMode MapMode() const { return map_.Mode; }
  void SetWindowOrg(int32_t x, int32_t y) { map_.WindowOrg = {x, y}; }
  void SetWindowExt(int32_t x, int32_t y);
  void SetViewportOrg(int32_t x, int32_t y) { map_.ViewportOrg = {x, y}; }
  void SetViewportExt(int32_t x, int32_t y);
  TPoint WindowOrg() const { return map_.WindowOrg; }
  TPoint ViewportOrg() const { return map_.ViewportOrg; }
  TSize WindowExt() const { return map_.WindowExt; }
  TSize ViewportExt() const { return map_.ViewportExt; }
  // Logical to device and back.
  TPoint LPtoDP(TPoint p) const;
  TPoint DPtoLP(TPoint p) const;
  // Device pixels per logical unit on each axis (signed).
  double ScaleX() const;
  double ScaleY() const;

  // Saves the drawing state; the depth after saving.
  int32_t SaveState();
  // Restores the last saved state (level < 0: that many levels back;
  // level > 0: the state saved at that depth); false when there is none.
  bool RestoreState(int32_t level = -1);

  // Drawing, in logical units.
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  TPoint PenPos() const { return penPos_; }
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                 int32_t ellipseHeight);
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // An arc, pie or chord of the ellipse in the box, counter-clockwise from
  // the radial through (x1, y1) to the radial through (x2, y2).
  void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2);
  void FillRect(const TRect& rect);
  void SetPixel(int32_t x, int32_t y, TColor color);
  // Text at the point by the text alignment, the background by BkMode.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  // Text as the class library draws it: top-left at the point, on the
  // brush's colour when the brush is solid, transparent when it is clear.
  void TextOutOnBrush(int32_t x, int32_t y, const std::string& text);
  // Size of the text's cell in the current font, in logical units.
  int32_t TextWidth(const std::string& text);
  int32_t TextHeight(const std::string& text);
  TSize TextExtent(const std::string& text);
  // The ascent of the current font's cell (its top to the baseline), in
  // logical units.
  int32_t TextAscent();
  // A bitmap stretched into the box; a picture drawn into the box.
  void StretchBitmap(const TRect& box, const TBitmap& bitmap);
  void StretchDraw(const TRect& box, const TPicture& picture);

  // The drawing objects as the device takes them.
  TDevPen DevicePen() const;
  TDevFont DeviceFont() const;

 protected:
  enum class TArcKind { Arc, Pie, Chord };
  // Device primitives; coordinates in device pixels.
  virtual void DevPolyline(const std::vector<TPoint>& points, const TDevPen& pen) = 0;
  virtual void DevPolygons(const std::vector<std::vector<TPoint>>& polygons, const TDevPen& pen,
                           const TDevBrush& brush, TPolyFillMode fill) = 0;
  virtual void DevRectangle(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) = 0;
  virtual void DevRoundRect(const TRect& rect, TSize corner, const TDevPen& pen, const TDevBrush& brush) = 0;
  virtual void DevEllipse(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) = 0;
  virtual void DevArc(TArcKind kind, const TRect& rect, TPoint start, TPoint end, const TDevPen& pen,
                      const TDevBrush& brush) = 0;
  virtual void DevFillRect(const TRect& rect, const TDevBrush& brush) = 0;
  virtual void DevSetPixel(TPoint p, TColor color) = 0;
  // Draws the text with the top-left of its cell at the point (before
  // turning by the font's escapement around it); an opaque background
  // fills the cell first.
  virtual void DevText(TPoint topLeft, const std::string& text, const TDevFont& font, TColor color, TBkMode bkMode,
                       TColor bkColor) = 0;
  virtual TSize DevTextExtent(const std::string& text, const TDevFont& font) = 0;
  virtual TFontMetrics DevFontMetrics(const TDevFont& font) = 0;
  virtual void DevStretchBitmap(const TRect& rect, const TBitmap& bitmap) = 0;

 private:
  struct TMapping {
    TMapMode Mode = TMapMode::Text;
    TPoint WindowOrg, ViewportOrg;
    TSize WindowExt{1, 1}, ViewportExt{1, 1};
  };
  struct TState {
    TPenSpec Pen;
    TBrushSpec Brush;
    TFontSpec Font;
    double FontPixelsPerInch;
    TColor BkColor;
    TBkMode BkMode;
    uint32_t TextAlign;
    TPolyFillMode PolyFillMode;
    TMapping Map;
    TPoint PenPos;
  };
  TRect MapRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  std::vector<TPoint> MapPoints(const std::vector<TPoint>& points) const;
  TDevBrush DeviceBrush() const { return Brush; }
  void ArcFigure(TArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
                 int32_t x2, int32_t y2);

  TMapping map_;
  TPoint penPos_;
  double fontPixelsPerInch_ = 0;  // 0: the device's
  std::vector<TState> saved_;
};

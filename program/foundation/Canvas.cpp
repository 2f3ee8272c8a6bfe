/*
 * Turns drawing calls in logical units into calls on the Dev primitives, which take device pixels.
 * A figure passes its corners or points through LPtoDP and its pen through DevicePen, then hands
 * both to the primitive. Pen, brush, font and mapping are read afresh at each call, so a change
 * affects only later drawing. The current position is kept in logical units, so changing the
 * mapping between MoveTo and LineTo also shifts where the line starts on the device. Text is
 * measured in device pixels first, and its placement and any move of the current position follow
 * from that measurement.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Under the default rounding mode ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// The result must fit int32_t, as the cast does not clamp.
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Logical units per inch of the fixed modes (their y axis points up).
double FixedUnitsPerInch(TMapMode mode) {
  switch (mode) {
    case TMapMode::LoMetric: return 254.0;
    case TMapMode::HiMetric: return 2540.0;
    case TMapMode::LoEnglish: return 100.0;
    case TMapMode::HiEnglish: return 1000.0;
    case TMapMode::Twips: return 1440.0;
    // Zero marks a mode without a fixed unit; ScaleX and ScaleY then work from the extents.
    default: return 0.0;
  }
}

}  // namespace

// The box is passed on unmapped because StretchBitmap maps it; mapping it here would apply the
// scale twice.
void TBitmapPicture::Draw(TCanvas& canvas, const TRect& box) const { canvas.StretchBitmap(box, Bitmap); }

double TCanvas::FontPixelsPerInch() const {
  return fontPixelsPerInch_ > 0 ? fontPixelsPerInch_ : DevicePixelsPerInchY();
}

// At 96 pixels per inch 10 points give 13.33, so Height becomes -13. Height counts as logical
// units, so DeviceFont still multiplies it by the vertical scale.
void TCanvas::SetFontSize(double points) { Font.Height = -Round(points * FontPixelsPerInch() / 72.0); }

void TCanvas::SetFontStyle(uint32_t styles) {
  Font.Weight = (styles & fsBold) ? FW_BOLD : FW_NORMAL;
  Font.Italic = (styles & fsItalic) != 0;
  Font.Underline = (styles & fsUnderline) != 0;
  Font.StrikeOut = (styles & fsStrikeOut) != 0;
}

uint32_t TCanvas::FontStyle() const {
  // Weights from 700 up read as bold, so passing the result back to SetFontStyle turns a weight of
  // 900 into 700.
  return (Font.Weight >= FW_BOLD ? fsBold : 0u) | (Font.Italic ? fsItalic : 0u) |
         (Font.Underline ? fsUnderline : 0u) | (Font.StrikeOut ? fsStrikeOut : 0u);
}

void TCanvas::SetMapMode(TMapMode mode) {
  // The extents start as the identity until they are set; the fixed modes
  // take theirs from the device.
  map_.Mode = mode;
  // The origins are kept. Text mode relies on this reset: the extent setters ignore it, so its
  // scale stays 1.
  map_.WindowExt = map_.ViewportExt = {1, 1};
}

void TCanvas::SetWindowExt(int32_t x, int32_t y) {
  if (x == 0 || y == 0) return;  // a zero extent is refused
  // In other modes the call does nothing, so choose the mode first and set the extents afterwards.
  if (map_.Mode == TMapMode::Isotropic || map_.Mode == TMapMode::Anisotropic) map_.WindowExt = {x, y};
}

void TCanvas::SetViewportExt(int32_t x, int32_t y) {
  // A zero viewport extent would make the scale 0, and DPtoLP divides by the scale.
  if (x == 0 || y == 0) return;
  if (map_.Mode == TMapMode::Isotropic || map_.Mode == TMapMode::Anisotropic) map_.ViewportExt = {x, y};
}

double TCanvas::ScaleX() const {
  const double fixed = FixedUnitsPerInch(map_.Mode);
  if (fixed > 0) return DevicePixelsPerInchX() / fixed;
  const double sx = static_cast<double>(map_.ViewportExt.Width) / map_.WindowExt.Width;
  if (map_.Mode != TMapMode::Isotropic) return sx;
  const double sy = static_cast<double>(map_.ViewportExt.Height) / map_.WindowExt.Height;
  // The smaller magnitude wins but the axis keeps its sign. Viewport 200 x -300 over window 100 x
  // 100 gives 2 and -3, so X scales by 2 and Y by -2.
  return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
}

double TCanvas::ScaleY() const {
  const double fixed = FixedUnitsPerInch(map_.Mode);
  // Negative because y points up in these modes while device rows count downwards.
  if (fixed > 0) return -DevicePixelsPerInchY() / fixed;
  const double sy = static_cast<double>(map_.ViewportExt.Height) / map_.WindowExt.Height;
  if (map_.Mode != TMapMode::Isotropic) return sy;
  const double sx = static_cast<double>(map_.ViewportExt.Width) / map_.WindowExt.Width;
  return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
}

TPoint TCanvas::LPtoDP(TPoint p) const {
  return {Round((p.X - map_.WindowOrg.X) * ScaleX() + map_.ViewportOrg.X),
          Round((p.Y - map_.WindowOrg.Y) * ScaleY() + map_.ViewportOrg.Y)};
}

TPoint TCanvas::DPtoLP(TPoint p) const {
  // Not an exact inverse, since both directions round: at scale 0.5 with zero origins, logical 3
  // maps to device 2, which comes back as 4.
  return {Round((p.X - map_.ViewportOrg.X) / ScaleX() + map_.WindowOrg.X),
          Round((p.Y - map_.ViewportOrg.Y) / ScaleY() + map_.WindowOrg.Y)};
}

int32_t TCanvas::SaveState() {
  // The values fill TState by position, so their order must match its field declarations.
  saved_.push_back(
      {Pen, Brush, Font, fontPixelsPerInch_, BkColor, BkMode, TextAlign, PolyFillMode, map_, penPos_});
  return static_cast<int32_t>(saved_.size());
}

bool TCanvas::RestoreState(int32_t level) {
  const int32_t depth = static_cast<int32_t>(saved_.size());
  // With three states saved, -1 selects depth 3 and -2 selects depth 2.
  const int32_t target = level < 0 ? depth + level + 1 : level;  // the depth whose state comes back
  if (level == 0 || target < 1 || target > depth) return false;
  // Copied before the resize, which destroys this entry along with those above it.
  const TState s = saved_[target - 1];
  saved_.resize(target - 1);
  Pen = s.Pen;
  Brush = s.Brush;
  Font = s.Font;
  fontPixelsPerInch_ = s.FontPixelsPerInch;
  BkColor = s.BkColor;
  BkMode = s.BkMode;
  TextAlign = s.TextAlign;
  PolyFillMode = s.PolyFillMode;
  map_ = s.Map;
  penPos_ = s.PenPos;
  return true;
}

TDevPen TCanvas::DevicePen() const {
  TDevPen pen{Pen.Color, Pen.Style, Pen.Mode, 1};
  // The horizontal scale alone sets the width, whatever the line's direction. A thin pen never
  // falls below one pixel, and widths of 0 or less keep the 1 set above.
  if (Pen.Width > 0) pen.Width = std::max(1, Round(Pen.Width * std::fabs(ScaleX())));
  return pen;
}

TDevFont TCanvas::DeviceFont() const {
  TDevFont font{Font.Name, 0, Font.Weight, Font.Italic, Font.Underline, Font.StrikeOut, Font.Escapement};
  if (Font.Height == 0) {
    // Already in device pixels, so the mapping scale is left out: 16 pixels at 96 per inch.
    font.Height = -Round(12.0 * FontPixelsPerInch() / 72.0);
  } else {
    const int32_t h = Round(std::abs(Font.Height) * std::fabs(ScaleY()));
    // The sign is kept because it tells character height from cell height. The minimum of 1 stops
    // a small font from rounding to 0.
    font.Height = Font.Height < 0 ? -std::max(1, h) : std::max(1, h);
  }
  return font;
}

TRect TCanvas::MapRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  const TPoint a = LPtoDP({left, top});
  const TPoint b = LPtoDP({right, bottom});
  // A negative scale swaps the mapped corners, so they are sorted again to give the primitives
  // left <= right and top <= bottom.
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

std::vector<TPoint> TCanvas::MapPoints(const std::vector<TPoint>& points) const {
  std::vector<TPoint> out;
  out.reserve(points.size());
  for (const TPoint& p : points) out.push_back(LPtoDP(p));
  return out;
}

void TCanvas::MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y) {
  DevPolyline({LPtoDP(penPos_), LPtoDP({x, y})}, DevicePen());
  penPos_ = {x, y};
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  DevPolyline(MapPoints(points), DevicePen());
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  DevPolygons({MapPoints(points)}, DevicePen(), DeviceBrush(), PolyFillMode);
}

void TCanvas::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
  std::vector<std::vector<TPoint>> mapped;
  for (const auto& polygon : polygons)
    if (polygon.size() >= 2) mapped.push_back(MapPoints(polygon));
  // Polygons with fewer than two points have been dropped; if none is left the device is not
  // called.
  if (!mapped.empty()) DevPolygons(mapped, DevicePen(), DeviceBrush(), PolyFillMode);
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DevRectangle(MapRect(left, top, right, bottom), DevicePen(), DeviceBrush());
}

void TCanvas::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                        int32_t ellipseHeight) {
  // The corner is a size, not a position, so it takes the scale's magnitude without the origins.
  const TSize corner{Round(std::abs(ellipseWidth) * std::fabs(ScaleX())),
                     Round(std::abs(ellipseHeight) * std::fabs(ScaleY()))};
  DevRoundRect(MapRect(left, top, right, bottom), corner, DevicePen(), DeviceBrush());
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DevEllipse(MapRect(left, top, right, bottom), DevicePen(), DeviceBrush());
}

void TCanvas::ArcFigure(TArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
                        int32_t y1, int32_t x2, int32_t y2) {
  TPoint start = LPtoDP({x1, y1});
  TPoint end = LPtoDP({x2, y2});
  // Counter-clockwise in logical space is clockwise on the device when one
  // axis is flipped: swap the radials so the device draws the same arc.
  if (ScaleX() * ScaleY() < 0) std::swap(start, end);
  DevArc(kind, MapRect(left, top, right, bottom), start, end, DevicePen(), DeviceBrush());
}

void TCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
  ArcFigure(TArcKind::Arc, left, top, right, bottom, x1, y1, x2, y2);
}
void TCanvas::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
  ArcFigure(TArcKind::Pie, left, top, right, bottom, x1, y1, x2, y2);
}
void TCanvas::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2) {
  ArcFigure(TArcKind::Chord, left, top, right, bottom, x1, y1, x2, y2);
}

void TCanvas::FillRect(const TRect& rect) {
  DevFillRect(MapRect(rect.Left, rect.Top, rect.Right, rect.Bottom), DeviceBrush());
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) { DevSetPixel(LPtoDP({x, y}), color); }

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  // Empty text also leaves the current position where it was, even with TA_UPDATECP.
  if (text.empty()) return;
  const bool updateCp = (TextAlign & TA_UPDATECP) != 0;
  if (updateCp) {
    x = penPos_.X;
    y = penPos_.Y;
  }
  const TDevFont font = DeviceFont();
  const TSize extent = DevTextExtent(text, font);
  const TFontMetrics metrics = DevFontMetrics(font);
  // Offset of the cell's top-left from the anchor along the baseline (u)
  // and down from it (v), then turned by the escapement.
  double u = 0, v = 0;
  // TA_CENTER contains the TA_RIGHT bit, so the field is masked out and compared whole; testing
  // single bits would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM overlap in
  // the same way.
  const uint32_t horizontal = TextAlign & TA_CENTER;
  if (horizontal == TA_CENTER) u = -extent.Width / 2.0;
  else if (horizontal == TA_RIGHT) u = -extent.Width;
  const uint32_t vertical = TextAlign & TA_BASELINE;
  if (vertical == TA_BASELINE) v = -metrics.Ascent;
  else if (vertical == TA_BOTTOM) v = -(metrics.Ascent + metrics.Descent);
  // Tenths of a degree to radians: 900 becomes a quarter turn.
  const double a = font.Escapement * M_PI / 1800.0;
  const TPoint anchor = LPtoDP({x, y});
  // The signs allow for device y growing downwards. For right-aligned baseline text 10 wide with
  // ascent 8 and escapement 900, u is -10 and v is -8, which puts the corner 8 pixels left of the
  // anchor and 10 below it.
  const TPoint topLeft{Round(anchor.X + u * std::cos(a) + v * std::sin(a)),
                       Round(anchor.Y - u * std::sin(a) + v * std::cos(a))};
  DevText(topLeft, text, font, Font.Color, BkMode, BkColor);
  if (updateCp && horizontal != TA_CENTER) {
    // Along the baseline by the text's width, in logical units.
    const double w = (horizontal == TA_RIGHT ? -1.0 : 1.0) * extent.Width;
    // Dividing by the signed scale keeps the move right when y points up: 20 pixels upwards at a
    // vertical scale of -0.5 adds 40 to y.
    penPos_ = {Round(x + w * std::cos(a) / ScaleX()), Round(y - w * std::sin(a) / ScaleY())};
  }
}

void TCanvas::TextOutOnBrush(int32_t x, int32_t y, const std::string& text) {
  const TBkMode mode = BkMode;
  const TColor color = BkColor;
  const uint32_t align = TextAlign;
  // Any style but Clear, hatches included, gives an opaque background in the brush's colour.
  BkMode = Brush.Style == TBrushStyle::Clear ? TBkMode::Transparent : TBkMode::Opaque;
  BkColor = Brush.Color;
  // Leaving out TA_UPDATECP makes TextOut use the given point and leave the current position
  // alone.
  TextAlign = TA_LEFT | TA_TOP;
  TextOut(x, y, text);
  BkMode = mode;
  BkColor = color;
  TextAlign = align;
}

TSize TCanvas::TextExtent(const std::string& text) {
  const TSize device = DevTextExtent(text, DeviceFont());
  // Magnitudes keep the size positive in modes with y up; 30 pixels at scale 0.5 are 60 units.
  return {Round(device.Width / std::fabs(ScaleX())), Round(device.Height / std::fabs(ScaleY()))};
}
int32_t TCanvas::TextWidth(const std::string& text) { return TextExtent(text).Width; }
int32_t TCanvas::TextAscent() { return Round(DevFontMetrics(DeviceFont()).Ascent / std::fabs(ScaleY())); }
int32_t TCanvas::TextHeight(const std::string& text) { return TextExtent(text).Height; }

void TCanvas::StretchBitmap(const TRect& box, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  DevStretchBitmap(MapRect(box.Left, box.Top, box.Right, box.Bottom), bitmap);
}

// The picture calls back into this canvas with the logical box, so it draws under the current
// mapping.
void TCanvas::StretchDraw(const TRect& box, const TPicture& picture) { picture.Draw(*this, box); }

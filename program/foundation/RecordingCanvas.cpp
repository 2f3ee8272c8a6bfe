/*
 * Each Dev primitive fills a TCanvasOp with its arguments and hands it to Record, which stamps the
 * current page and appends it to Ops. Text goes through DevTextExtent first, so a recorded cell
 * agrees with what a caller measures. The printer owns such a canvas and moves its page number,
 * which is how ops are assigned to pages.
 */
#include "RecordingCanvas.h"

#include <cmath>
#include <cstdlib>

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "кВт", six bytes long,
// counts as 3.
int32_t CodePoints(const std::string& text) {
  int32_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::vector<TCanvasOp> TRecordingCanvas::OpsOf(TCanvasOpKind kind) const {
  std::vector<TCanvasOp> out;
  for (const TCanvasOp& op : Ops)
    if (op.Kind == kind) out.push_back(op);
  return out;
}

void TRecordingCanvas::DevPolyline(const std::vector<TPoint>& points, const TDevPen& pen) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Polyline;
  op.Points = {points};
  op.Pen = pen;
  Record(op);
}

void TRecordingCanvas::DevPolygons(const std::vector<std::vector<TPoint>>& polygons, const TDevPen& pen,
                                   const TDevBrush& brush, TPolyFillMode) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Polygons;
  op.Points = polygons;
  op.Pen = pen;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevRectangle(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Rectangle;
  op.Rect = rect;
  op.Pen = pen;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevRoundRect(const TRect& rect, TSize corner, const TDevPen& pen, const TDevBrush& brush) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::RoundRect;
  op.Rect = rect;
  op.Corner = corner;
  op.Pen = pen;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevEllipse(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Ellipse;
  op.Rect = rect;
  op.Pen = pen;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevArc(TArcKind kind, const TRect& rect, TPoint start, TPoint end, const TDevPen& pen,
                              const TDevBrush& brush) {
  TCanvasOp op;
  op.Kind = kind == TArcKind::Arc ? TCanvasOpKind::Arc : kind == TArcKind::Pie ? TCanvasOpKind::Pie
                                                                                : TCanvasOpKind::Chord;
  op.Rect = rect;
  // The two radial points share one inner list, start first, and Rect holds the ellipse they cut.
  op.Points = {{start, end}};
  op.Pen = pen;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevFillRect(const TRect& rect, const TDevBrush& brush) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::FillRect;
  op.Rect = rect;
  op.Brush = brush;
  Record(op);
}

void TRecordingCanvas::DevSetPixel(TPoint p, TColor color) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Pixel;
  op.Points = {{p}};
  op.Color = color;
  Record(op);
}

void TRecordingCanvas::DevText(TPoint topLeft, const std::string& text, const TDevFont& font, TColor color,
                               TBkMode bkMode, TColor bkColor) {
  const TSize extent = DevTextExtent(text, font);
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Text;
  op.Rect = {topLeft.X, topLeft.Y, topLeft.X + extent.Width, topLeft.Y + extent.Height};
  op.Font = font;
  op.Text = text;
  op.Color = color;
  op.BkMode = bkMode;
  op.BkColor = bkColor;
  Record(op);
}

TSize TRecordingCanvas::DevTextExtent(const std::string& text, const TDevFont& font) {
  const int32_t h = std::abs(font.Height);
  // Three characters at height 12 and 50 % give 3 * 12 * 50 / 100 = 18 pixels. Dividing by 100.0
  // keeps the fraction until the whole text is rounded.
  const double width = CodePoints(text) * h * CharWidthPercent / 100.0;
  return {static_cast<int32_t>(std::nearbyint(width)), h};
}

TFontMetrics TRecordingCanvas::DevFontMetrics(const TDevFont& font) {
  const int32_t h = std::abs(font.Height);
  // The descent is the remainder rather than a rounded 20 %, so both always add up to the height:
  // 12 gives 10 and 2.
  const int32_t ascent = static_cast<int32_t>(std::nearbyint(h * 0.8));
  return {ascent, h - ascent};
}

// Only the target rectangle is kept; the bitmap's content does not reach the op.
void TRecordingCanvas::DevStretchBitmap(const TRect& rect, const TBitmap&) {
  TCanvasOp op;
  op.Kind = TCanvasOpKind::Bitmap;
  op.Rect = rect;
  Record(op);
}

// The page is stamped here, so a later page change leaves ops already recorded as they were.
void TRecordingCanvas::Record(TCanvasOp& op) {
  op.Page = Page;
  Ops.push_back(op);
}

TRecordingPrinter::TRecordingPrinter(int32_t pageWidth, int32_t pageHeight, double ppiX, double ppiY)
    : canvas_(ppiX, ppiY), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

// Ops are cleared here and not when a job ends, so a finished or abandoned document stays readable
// until the next one begins. The counters run on across documents.
void TRecordingPrinter::BeginDoc() {
  canvas_.Ops.clear();
  canvas_.Page = 0;
  printing_ = true;
  ++Begun;
}

// The guard lets one job count as ended or aborted, not both: an Abort after EndDoc changes no
// counter.
void TRecordingPrinter::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  ++Ended;
}

void TRecordingPrinter::NewPage() {
  if (printing_) ++canvas_.Page;
}

void TRecordingPrinter::Abort() {
  if (!printing_) return;
  printing_ = false;
  ++Aborted;
}

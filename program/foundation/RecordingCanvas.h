#pragma once
// A canvas that draws nothing and records every device primitive with its
// device coordinates, pen, brush and font, and a print target around it,
// for tests of everything that draws.
//
// Text is measured by a fixed metric so that widths are exact: every
// character (code point) is CharWidthPercent % of the font's character
// height wide, rounded to the nearest pixel per text; the cell is the
// character height high (no internal leading), its ascent 80 % of it. A
// positive (cell) height counts as the character height.
#include <string>
#include <vector>

#include "Canvas.h"
#include "PrintTarget.h"

enum class TCanvasOpKind { Polyline, Polygons, Rectangle, RoundRect, Ellipse, Arc, Pie, Chord, FillRect, Pixel,
                           Text, Bitmap };

struct TCanvasOp {
  TCanvasOpKind Kind = TCanvasOpKind::Polyline;
  std::vector<std::vector<TPoint>> Points;  // polylines and polygons; the radial points of arcs
  TRect Rect;      // figures, fills and bitmaps; the text's cell
  TSize Corner;    // of a rounded rectangle
  TDevPen Pen;
  TDevBrush Brush;
  TDevFont Font;   // text
  std::string Text;
  TColor Color = clBlack;  // text or pixel colour
  TBkMode BkMode = TBkMode::Transparent;
  TColor BkColor = clWhite;
  int32_t Page = 0;  // of the document, 0 the first
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(double ppiX = 96, double ppiY = 96) : ppiX_(ppiX), ppiY_(ppiY) {}
  double DevicePixelsPerInchX() const override { return ppiX_; }
  double DevicePixelsPerInchY() const override { return ppiY_; }

  std::vector<TCanvasOp> Ops;
  int32_t CharWidthPercent = 50;
  int32_t Page = 0;  // the page the next op goes on

  // The recorded texts, in order; the ops of one kind.
  std::vector<TCanvasOp> OpsOf(TCanvasOpKind kind) const;
  std::vector<TCanvasOp> Texts() const { return OpsOf(TCanvasOpKind::Text); }

 protected:
  void DevPolyline(const std::vector<TPoint>& points, const TDevPen& pen) override;
  void DevPolygons(const std::vector<std::vector<TPoint>>& polygons, const TDevPen& pen, const TDevBrush& brush,
                   TPolyFillMode fill) override;
  void DevRectangle(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) override;
  void DevRoundRect(const TRect& rect, TSize corner, const TDevPen& pen, const TDevBrush& brush) override;
  void DevEllipse(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) override;
  void DevArc(TArcKind kind, const TRect& rect, TPoint start, TPoint end, const TDevPen& pen,
              const TDevBrush& brush) override;
  void DevFillRect(const TRect& rect, const TDevBrush& brush) override;
  void DevSetPixel(TPoint p, TColor color) override;
  void DevText(TPoint topLeft, const std::string& text, const TDevFont& font, TColor color, TBkMode bkMode,
               TColor bkColor) override;
  TSize DevTextExtent(const std::string& text, const TDevFont& font) override;
  TFontMetrics DevFontMetrics(const TDevFont& font) override;
  void DevStretchBitmap(const TRect& rect, const TBitmap& bitmap) override;

 private:
  void Record(TCanvasOp& op);
  double ppiX_, ppiY_;
};

// A print target on a recording canvas: a page of the given size and
// resolution; it counts the documents begun, ended and abandoned.
class TRecordingPrinter : public TPrintTarget {
 public:
  TRecordingPrinter(int32_t pageWidth, int32_t pageHeight, double ppiX, double ppiY);
  void SetTitle(const std::string& title) override { Title = title; }
  void SetOrientation(TPrintOrientation orientation) override { Orientation = orientation; }
  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void NewPage() override;
  bool Printing() const override { return printing_; }
  TCanvas& Canvas() override { return canvas_; }
  TRecordingCanvas& Recording() { return canvas_; }
  int32_t PageWidth() const override { return pageWidth_; }
  int32_t PageHeight() const override { return pageHeight_; }
  double PixelsPerInchX() const override { return canvas_.DevicePixelsPerInchX(); }
  double PixelsPerInchY() const override { return canvas_.DevicePixelsPerInchY(); }

  std::string Title;
  TPrintOrientation Orientation = TPrintOrientation::Portrait;
  int32_t Begun = 0, Ended = 0, Aborted = 0;

 private:
  TRecordingCanvas canvas_;
  int32_t pageWidth_, pageHeight_;
  bool printing_ = false;
};

#pragma once
// The canvas on a Qt painter: a printer's or a widget's or an image's. The
// painter is borrowed and must be active while the canvas draws; its device
// gives the resolution. Fonts are looked up by name, "Times New Roman" and
// "Arial" taking their metric-compatible Liberation faces; a character
// height becomes the font's pixel size, a cell height is shared out by the
// face's own ascent and descent.
//
// A pen's mode is drawn as the device can: not-copy draws the inverse of
// the pen's (and brush's) colour everywhere; xor, not-xor and not combine
// with what is drawn already through the painter's raster operations on a
// raster device (an image, a widget's backing store) and draw as copy on a
// vector device such as a PDF file, which has no raster operations. A
// hatched brush under an opaque background mode fills the gaps between its
// lines with the background colour first, on every device.
#include <QFont>
#include <QImage>
#include <QString>

#include "Canvas.h"

class QPainter;
class QPainterPath;

class TQtCanvas : public TCanvas {
 public:
  explicit TQtCanvas(QPainter* painter);  // borrowed
  double DevicePixelsPerInchX() const override;
  double DevicePixelsPerInchY() const override;
  QPainter* Painter() const { return painter_; }

  // The Qt font of a device font, on the painter's device.
  QFont QtFont(const TDevFont& font) const;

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
  void Select(const TDevPen& pen, const TDevBrush& brush);
  // Fills and outlines a figure by the pen and brush, the hatch's background
  // first.
  void DrawFigure(const QPainterPath& path, const TDevPen& pen, const TDevBrush& brush);
  bool RasterOperations() const;
  QPainter* painter_;
};

// The face that stands in for a font name of the sheets.
QString FontFace(const std::string& name);
// A bitmap from an image file (BMP and the other formats Qt reads); empty
// when the file cannot be read.
TBitmap LoadBitmapFile(const std::string& path);
TBitmap BitmapFromImage(const QImage& image);
QImage ImageFromBitmap(const TBitmap& bitmap);

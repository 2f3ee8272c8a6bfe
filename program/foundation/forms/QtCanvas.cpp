/*
 * Draws the device-level calls of a canvas with a QPainter that the canvas only borrows; TPrinter,
 * for one, drops the canvas before it ends the painter. Outlined and filled figures become a
 * QPainterPath and go through DrawFigure, where Select turns pen, brush and pen mode into painter
 * state. That state includes the composition mode, which is put back to source-over after drawing
 * because fills, pixels, text and images go straight to the painter and rely on it. Text drawing
 * and text measuring share QtFont, so the sizes reported belong to the font drawn. The functions
 * at the end convert between TBitmap and QImage.
 */
#include "QtCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

QColor QtColor(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

Qt::PenStyle QtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::DashDot: return Qt::DashDotLine;
    case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::Clear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
  switch (style) {
    case TBrushStyle::Clear: return Qt::NoBrush;
    case TBrushStyle::Horizontal: return Qt::HorPattern;
    case TBrushStyle::Vertical: return Qt::VerPattern;
    case TBrushStyle::FDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::BDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::Cross: return Qt::CrossPattern;
    case TBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

QBrush QtBrush(const TDevBrush& brush) { return QBrush(QtColor(brush.Color), QtBrushStyle(brush.Style)); }

// The outline of a box whose right and bottom edges are excluded, on the
// centres of its edge pixels.
QRectF OutlineBox(const TRect& r) {
  // With Left 10 and Right 20 the box runs from 10.5 to 19.5, the centre of pixel 19, the last one
  // inside. The lower bound of 0 keeps an empty or reversed rectangle from getting a negative
  // size.
  return QRectF(r.Left + 0.5, r.Top + 0.5, std::max(0, r.Right - r.Left - 1), std::max(0, r.Bottom - r.Top - 1));
}

QPolygonF QtPolygon(const std::vector<TPoint>& points) {
  QPolygonF polygon;
  for (const TPoint& p : points) polygon << QPointF(p.X + 0.5, p.Y + 0.5);
  return polygon;
}

// The angle in degrees, counter-clockwise from 3 o'clock, of the ellipse's
// point on the radial through p.
double EllipseAngle(const QRectF& box, TPoint p) {
  // Dividing by the radii turns the ellipse into a circle: in a box 100 wide and 50 high, a point
  // 50 right of and 25 above the centre gives 45 degrees, not 26.6. The minimum of 0.5 prevents a
  // division by zero in a flat box; dy is negated because device y grows downwards.
  const double rx = std::max(box.width() / 2, 0.5), ry = std::max(box.height() / 2, 0.5);
  const double dx = (p.X + 0.5 - box.center().x()) / rx, dy = (p.Y + 0.5 - box.center().y()) / ry;
  return std::atan2(-dy, dx) * 180.0 / M_PI;
}

}  // namespace

QString FontFace(const std::string& name) {
  const QString face = QString::fromStdString(name);
  // The Liberation families have the same character widths as the faces they stand in for, so line
  // lengths and layouts hold.
  if (face.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
  if (face.compare("Arial", Qt::CaseInsensitive) == 0) return "Liberation Sans";
  if (face.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
  return face;
}

TQtCanvas::TQtCanvas(QPainter* painter) : painter_(painter) {}

double TQtCanvas::DevicePixelsPerInchX() const { return painter_->device()->logicalDpiX(); }
double TQtCanvas::DevicePixelsPerInchY() const { return painter_->device()->logicalDpiY(); }

QFont TQtCanvas::QtFont(const TDevFont& font) const {
  QFont f(FontFace(font.Name));
  // A weight of 0 counts as normal; others are held to 100..900 before the cast.
  f.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight == 0 ? FW_NORMAL : font.Weight, 100, 900)));
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.StrikeOut);
  // Without kerning and hinting, widths follow the plain glyph advances and scale evenly with the
  // font size.
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  // A negative height is the em size itself, with its sign turned.
  if (font.Height < 0) {
    f.setPixelSize(-font.Height);
  } else {
    // A cell height: the em size whose ascent and descent fill the cell.
    f.setPixelSize(100);
    const QFontMetricsF m(f, painter_->device());
    const double cell = m.ascent() + m.descent();
    // If the 100-pixel font has a cell of 112, a height of 28 gives 2800 / 112 = 25 pixels. A
    // height of 0 ends up as 1, since a pixel size must be positive.
    f.setPixelSize(std::max(1, static_cast<int>(std::nearbyint(font.Height * 100.0 / cell))));
  }
  return f;
}

// A painter that is not active has no engine; the answer is then false and Select stays with
// source-over.
bool TQtCanvas::RasterOperations() const {
  // Only the raster engine combines with the pixels drawn already; a PDF
  // engine keeps shapes, not pixels.
  return painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
}

namespace {

// The painter's raster operation of a mode that combines the pen with what
// is drawn; source-over for the modes that need no reading of the device.
QPainter::CompositionMode RasterOperation(TPenMode mode) {
  // The pen is the source, the pixels already drawn the destination. Xor undoes itself when
  // repeated: 0xF0 over 0x3C gives 0xCC, and 0xF0 over that gives 0x3C again.
  switch (mode) {
    case TPenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::Not: return QPainter::RasterOp_NotDestination;
    case TPenMode::Merge: return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::NotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case TPenMode::Mask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::NotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case TPenMode::MergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case TPenMode::MaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case TPenMode::MergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case TPenMode::MaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// The colour a mode that needs no reading of the device draws a colour in.
TColor ModeColor(TPenMode mode, TColor color) {
  switch (mode) {
    // The mask keeps the inverse within the 24 colour bits: 0x0000FF becomes 0xFFFF00.
    case TPenMode::NotCopy: return ~color & 0xFFFFFF;
    case TPenMode::Black: return clBlack;
    case TPenMode::White: return clWhite;
    default: return color;
  }
}

}  // namespace

void TQtCanvas::Select(const TDevPen& pen, const TDevBrush& brush) {
  // The pen's mode: not-copy draws the pen's inverse colour on any device,
  // black and white their colour, no-operation nothing; the modes that
  // combine with what is drawn already are the painter's raster operations
  // where its device has them, and copy elsewhere.
  const QPainter::CompositionMode composition =
      RasterOperations() ? RasterOperation(pen.Mode) : QPainter::CompositionMode_SourceOver;
  // This mode outlasts the call, so whoever calls Select must set source-over again after drawing.
  painter_->setCompositionMode(composition);
  if (pen.Style == TPenStyle::Clear || pen.Mode == TPenMode::Nop) {
    painter_->setPen(Qt::NoPen);
  } else {
    QPen p(QtColor(ModeColor(pen.Mode, pen.Color)), std::max(1, pen.Width), QtPenStyle(pen.Style), Qt::RoundCap,
           Qt::RoundJoin);
    painter_->setPen(p);
  }
  // The pen's mode governs the fill as well: in mode Black a red brush fills black, and in mode
  // Nop nothing is filled.
  TDevBrush b = brush;
  b.Color = ModeColor(pen.Mode, brush.Color);
  if (pen.Mode == TPenMode::Nop) b.Style = TBrushStyle::Clear;
  painter_->setBrush(QtBrush(b));
}

void TQtCanvas::DrawFigure(const QPainterPath& path, const TDevPen& pen, const TDevBrush& brush) {
  // A hatched brush fills the gaps between its lines with the background
  // colour when the background mode is opaque.
  const bool hatched = brush.Style != TBrushStyle::Solid && brush.Style != TBrushStyle::Clear;
  if (hatched && BkMode == TBkMode::Opaque) {
    // The background goes first, without an outline, so that the hatch lines and the pen land on
    // top of it.
    Select({BkColor, TPenStyle::Clear, pen.Mode, 0}, {BkColor, TBrushStyle::Solid});
    painter_->drawPath(path);
  }
  Select(pen, brush);
  painter_->drawPath(path);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::DevPolyline(const std::vector<TPoint>& points, const TDevPen& pen) {
  Select(pen, {clWhite, TBrushStyle::Clear});
  painter_->drawPolyline(QtPolygon(points));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQtCanvas::DevPolygons(const std::vector<std::vector<TPoint>>& polygons, const TDevPen& pen,
                            const TDevBrush& brush, TPolyFillMode fill) {
  // All polygons share one path so that the fill rule works across them: with odd-even filling, a
  // polygon inside another leaves a hole.
  QPainterPath path;
  path.setFillRule(fill == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const auto& polygon : polygons) {
    path.addPolygon(QtPolygon(polygon));
    path.closeSubpath();
  }
  DrawFigure(path, pen, brush);
}

void TQtCanvas::DevRectangle(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) {
  if (pen.Style == TPenStyle::Clear) {
    // Without a pen the filled area is one pixel smaller on the right and bottom.
    if (brush.Style == TBrushStyle::Clear) return;
    QPainterPath path;
    // No outline is drawn, so the box lies on pixel edges instead of centres: Left 10 and Right 20
    // fill pixels 10 to 18.
    path.addRect(QRectF(rect.Left, rect.Top, rect.Right - rect.Left - 1, rect.Bottom - rect.Top - 1));
    DrawFigure(path, pen, brush);
    return;
  }
  QPainterPath path;
  path.addRect(OutlineBox(rect));
  DrawFigure(path, pen, brush);
}

void TQtCanvas::DevRoundRect(const TRect& rect, TSize corner, const TDevPen& pen, const TDevBrush& brush) {
  QPainterPath path;
  // The corner is the full size of the rounding ellipse, the path wants radii: a corner of 10 by
  // 10 gives a radius of 5.
  path.addRoundedRect(OutlineBox(rect), corner.Width / 2.0, corner.Height / 2.0);
  DrawFigure(path, pen, brush);
}

void TQtCanvas::DevEllipse(const TRect& rect, const TDevPen& pen, const TDevBrush& brush) {
  QPainterPath path;
  path.addEllipse(OutlineBox(rect));
  DrawFigure(path, pen, brush);
}

void TQtCanvas::DevArc(TArcKind kind, const TRect& rect, TPoint start, TPoint end, const TDevPen& pen,
                       const TDevBrush& brush) {
  const QRectF box = OutlineBox(rect);
  const double a0 = EllipseAngle(box, start);
  double sweep = EllipseAngle(box, end) - a0;
  // The arc runs counter-clockwise from start to end. From 170 to -170 degrees the difference is
  // -340, which becomes 20; equal angles give 360, the whole ellipse.
  if (sweep <= 0) sweep += 360.0;
  QPainterPath path;
  if (kind == TArcKind::Pie) {
    // Starting at the centre makes arcTo add the first radius and closeSubpath the second.
    path.moveTo(box.center());
    path.arcTo(box, a0, sweep);
    path.closeSubpath();
  } else {
    // Moving to the arc's start first avoids a stray line from the path's origin.
    path.arcMoveTo(box, a0);
    path.arcTo(box, a0, sweep);
    if (kind == TArcKind::Chord) path.closeSubpath();
  }
  // An open arc gets a clear brush, because the painter would otherwise fill the area between the
  // curve and its chord.
  DrawFigure(path, pen, kind == TArcKind::Arc ? TDevBrush{clWhite, TBrushStyle::Clear} : brush);
}

void TQtCanvas::DevFillRect(const TRect& rect, const TDevBrush& brush) {
  if (brush.Style == TBrushStyle::Clear) return;
  // The full width is filled, unlike a rectangle without a pen: Left 10 and Right 20 cover pixels
  // 10 to 19.
  painter_->fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), QtBrush(brush));
}

void TQtCanvas::DevSetPixel(TPoint p, TColor color) { painter_->fillRect(QRect(p.X, p.Y, 1, 1), QtColor(color)); }

void TQtCanvas::DevText(TPoint topLeft, const std::string& text, const TDevFont& font, TColor color,
                        TBkMode bkMode, TColor bkColor) {
  const QFont f = QtFont(font);
  const QFontMetricsF m(f, painter_->device());
  const QString s = QString::fromStdString(text);
  // Saving and restoring keeps the shift, rotation, font and pen of this text from reaching later
  // drawing.
  painter_->save();
  painter_->translate(topLeft.X, topLeft.Y);
  // Escapement counts tenths of a degree counter-clockwise, while the painter turns clockwise: 900
  // becomes -90 and the text runs upwards. The background is filled after the turn, so it tilts
  // with the text.
  if (font.Escapement != 0) painter_->rotate(-font.Escapement / 10.0);
  if (bkMode == TBkMode::Opaque)
    painter_->fillRect(QRectF(0, 0, m.horizontalAdvance(s), m.ascent() + m.descent()), QtColor(bkColor));
  painter_->setFont(f);
  painter_->setPen(QtColor(color));
  // The painter places text by its baseline, so the ascent moves it down from the top of the cell.
  painter_->drawText(QPointF(0, m.ascent()), s);
  painter_->restore();
}

TSize TQtCanvas::DevTextExtent(const std::string& text, const TDevFont& font) {
  const QFontMetricsF m(QtFont(font), painter_->device());
  return {static_cast<int32_t>(std::nearbyint(m.horizontalAdvance(QString::fromStdString(text)))),
          static_cast<int32_t>(std::nearbyint(m.ascent() + m.descent()))};
}

TFontMetrics TQtCanvas::DevFontMetrics(const TDevFont& font) {
  const QFontMetricsF m(QtFont(font), painter_->device());
  // Each part is rounded by itself, so their sum can differ from the height of DevTextExtent: 10.4
  // and 3.4 give 10 + 3 = 13 here, but 14 there.
  return {static_cast<int32_t>(std::nearbyint(m.ascent())), static_cast<int32_t>(std::nearbyint(m.descent()))};
}

void TQtCanvas::DevStretchBitmap(const TRect& rect, const TBitmap& bitmap) {
  painter_->drawImage(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                      ImageFromBitmap(bitmap));
}

TBitmap BitmapFromImage(const QImage& image) {
  TBitmap bitmap;
  if (image.isNull()) return bitmap;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  bitmap.Width = argb.width();
  bitmap.Height = argb.height();
  // The cast makes the product a size_t, so a large image does not overflow a 32-bit int.
  bitmap.Pixels.resize(static_cast<size_t>(bitmap.Width) * bitmap.Height);
  for (int y = 0; y < bitmap.Height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    // Rows are packed without gaps, top row first: at width 3, row 2 starts at index 6.
    std::copy(line, line + bitmap.Width, bitmap.Pixels.begin() + static_cast<size_t>(y) * bitmap.Width);
  }
  return bitmap;
}

// Pixels must hold at least Width * Height entries, as the copy does not check. The image gets its
// own copy of them.
QImage ImageFromBitmap(const TBitmap& bitmap) {
  QImage image(bitmap.Width, bitmap.Height, QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::copy(bitmap.Pixels.begin() + static_cast<size_t>(y) * bitmap.Width,
              bitmap.Pixels.begin() + static_cast<size_t>(y + 1) * bitmap.Width, line);
  }
  return image;
}

// A file that cannot be read gives a null image and so a default-constructed bitmap, with no
// exception raised here.
TBitmap LoadBitmapFile(const std::string& path) { return BitmapFromImage(QImage(QString::fromStdString(path))); }

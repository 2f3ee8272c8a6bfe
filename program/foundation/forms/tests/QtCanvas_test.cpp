// The canvas on a Qt painter, drawn into an image: excluded right and
// bottom edges, pen outlines, opaque text cells, mapped figures and
// stretched bitmaps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "QtCanvas.h"

namespace {

struct ImageCanvas {
  QImage Image{120, 120, QImage::Format_RGB32};
  QPainter Painter;
  std::unique_ptr<TQtCanvas> Canvas;
  ImageCanvas() {
    Image.fill(Qt::white);
    Painter.begin(&Image);
    Canvas = std::make_unique<TQtCanvas>(&Painter);
  }
  QRgb At(int x, int y) {
    if (Painter.isActive()) Painter.end();
    return Image.pixel(x, y) & 0xFFFFFF;
  }
};

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

TEST(QtCanvas, FillsAndOutlinesLeaveTheRightAndBottomEdgesOut) {
  ImageCanvas c;
  c.Canvas->Brush = {clBlack, TBrushStyle::Solid};
  c.Canvas->FillRect({10, 10, 20, 20});
  c.Canvas->Brush.Style = TBrushStyle::Clear;
  c.Canvas->Pen = {clBlack, TPenStyle::Solid, TPenMode::Copy, 1};
  c.Canvas->Rectangle(30, 30, 40, 40);
  EXPECT_EQ(c.At(10, 10), kBlack);
  EXPECT_EQ(c.At(19, 19), kBlack);
  EXPECT_EQ(c.At(20, 20), kWhite);
  EXPECT_EQ(c.At(30, 30), kBlack);
  EXPECT_EQ(c.At(39, 39), kBlack);
  EXPECT_EQ(c.At(35, 35), kWhite);
  EXPECT_EQ(c.At(40, 40), kWhite);
}

TEST(QtCanvas, IsotropicMappingScalesFiguresOnTheDevice) {
  ImageCanvas c;
  c.Canvas->SetMapMode(TMapMode::Isotropic);
  c.Canvas->SetWindowExt(10, 10);
  c.Canvas->SetViewportExt(100, 40);  // 4 pixels a unit on both axes
  c.Canvas->Brush = {KDRGB(255, 0, 0), TBrushStyle::Solid};
  c.Canvas->Pen.Style = TPenStyle::Clear;
  c.Canvas->Rectangle(5, 5, 10, 10);
  EXPECT_EQ(c.At(20, 20), kRed);
  EXPECT_EQ(c.At(38, 38), kRed);  // without a pen one pixel short of the edge
  EXPECT_EQ(c.At(39, 39), kWhite);
  EXPECT_EQ(c.At(19, 19), kWhite);
}

TEST(QtCanvas, OpaqueTextFillsItsCellFromTheTopLeft) {
  ImageCanvas c;
  c.Canvas->Font.Name = "Arial";
  c.Canvas->Font.Height = -20;
  c.Canvas->BkMode = TBkMode::Opaque;
  c.Canvas->BkColor = KDRGB(255, 0, 0);
  c.Canvas->TextOut(50, 50, "__");
  const int32_t width = c.Canvas->TextWidth("__");
  const int32_t height = c.Canvas->TextHeight("__");
  EXPECT_GT(width, 10);
  EXPECT_NEAR(height, 23, 1);  // the face's ascent and descent of a 20-pixel character height
  EXPECT_EQ(c.At(50, 50), kRed);
  EXPECT_EQ(c.At(49, 50), kWhite);
  EXPECT_EQ(c.At(50 + width - 1, 50), kRed);
  EXPECT_EQ(c.At(50, 49), kWhite);
}

TEST(QtCanvas, BitmapsStretchIntoTheirBoxAndLoadFromFiles) {
  QTemporaryDir dir;
  QImage source(2, 1, QImage::Format_RGB32);
  source.setPixel(0, 0, qRgb(0, 0, 0));
  source.setPixel(1, 0, qRgb(255, 0, 0));
  const QString path = dir.filePath("two.bmp");
  ASSERT_TRUE(source.save(path, "BMP"));
  const TBitmap bitmap = LoadBitmapFile(path.toStdString());
  ASSERT_EQ(bitmap.Width, 2);
  ASSERT_EQ(bitmap.Height, 1);
  EXPECT_TRUE(LoadBitmapFile(dir.filePath("none.bmp").toStdString()).Empty());

  ImageCanvas c;
  c.Canvas->StretchDraw({10, 10, 30, 20}, TBitmapPicture(bitmap));
  EXPECT_EQ(c.At(12, 15), kBlack);
  EXPECT_EQ(c.At(27, 15), kRed);
  EXPECT_EQ(c.At(31, 15), kWhite);
}

TEST(QtCanvas, SheetFontsAreTheirMetricCompatibleFaces) {
  EXPECT_EQ(FontFace("Times New Roman").toStdString(), "Liberation Serif");
  EXPECT_EQ(FontFace("Arial").toStdString(), "Liberation Sans");
  EXPECT_EQ(FontFace("DejaVu Sans").toStdString(), "DejaVu Sans");
}

}  // namespace

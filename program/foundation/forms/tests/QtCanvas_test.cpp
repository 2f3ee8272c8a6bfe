// The canvas on a Qt painter, drawn into an image: excluded right and
// bottom edges, pen outlines, opaque text cells, mapped figures and
// stretched bitmaps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <QTemporaryDir>

#include "QtCanvas.h"

namespace {

// A white 120 by 120 image with a painter and a canvas on it. The order of the members matters:
// they are destroyed from the last to the first, so the canvas goes before its painter and the
// painter before the image it paints on.
struct ImageCanvas {
  QImage Image{120, 120, QImage::Format_RGB32};
  QPainter Painter;
  std::unique_ptr<TQtCanvas> Canvas;
  ImageCanvas() {
    Image.fill(Qt::white);
    Painter.begin(&Image);
    Canvas = std::make_unique<TQtCanvas>(&Painter);
  }
  // The first read ends the painter, so all drawing and measuring has to be done before it; later
  // reads find the painter inactive and only fetch the pixel. The mask drops the alpha byte, so
  // white reads as FFFFFF and not FFFFFFFF.
  QRgb At(int x, int y) {
    if (Painter.isActive()) Painter.end();
    return Image.pixel(x, y) & 0xFFFFFF;
  }
};

// Written without alpha, to match what ImageCanvas::At returns.
constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

TEST(QtCanvas, FillsAndOutlinesLeaveTheRightAndBottomEdgesOut) {
  ImageCanvas c;
  c.Canvas->Brush = {clBlack, TBrushStyle::Solid};
  // Covers pixels 10 to 19 on both axes: (19, 19) is black and (20, 20) is still white.
  c.Canvas->FillRect({10, 10, 20, 20});
  // With a clear brush the rectangle below is only an outline: its edges lie at 30 and 39, and
  // (35, 35) inside stays white.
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

// The extents ask for 100 / 10 = 10 pixels a unit across and 40 / 10 = 4 down; isotropic mapping
// keeps the smaller scale on both axes.
TEST(QtCanvas, IsotropicMappingScalesFiguresOnTheDevice) {
  ImageCanvas c;
  c.Canvas->SetMapMode(TMapMode::Isotropic);
  c.Canvas->SetWindowExt(10, 10);
  c.Canvas->SetViewportExt(100, 40);  // 4 pixels a unit on both axes
  c.Canvas->Brush = {KDRGB(255, 0, 0), TBrushStyle::Solid};
  c.Canvas->Pen.Style = TPenStyle::Clear;
  // At 4 pixels a unit, the corner (5, 5) falls on pixel 20 and the corner (10, 10) on 40. The
  // right and bottom edge is left out, and one pixel more without a pen, so the last filled pixel
  // is 38.
  c.Canvas->Rectangle(5, 5, 10, 10);
  EXPECT_EQ(c.At(20, 20), kRed);
  EXPECT_EQ(c.At(38, 38), kRed);  // without a pen one pixel short of the edge
  EXPECT_EQ(c.At(39, 39), kWhite);
  EXPECT_EQ(c.At(19, 19), kWhite);
}

TEST(QtCanvas, OpaqueTextFillsItsCellFromTheTopLeft) {
  ImageCanvas c;
  c.Canvas->Font.Name = "Arial";
  // A negative height gives the height of the characters and not of the whole cell, which is why
  // the cell measured below is nearer 23 pixels than 20.
  c.Canvas->Font.Height = -20;
  c.Canvas->BkMode = TBkMode::Opaque;
  c.Canvas->BkColor = KDRGB(255, 0, 0);
  // Underscores put their ink at the bottom of the cell, so the pixels probed along its top row
  // show the background colour and not the glyphs.
  c.Canvas->TextOut(50, 50, "__");
  // Both sizes are taken while the painter is still active, before the first call of At ends it.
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
  // A file that is not there gives an empty bitmap and no exception.
  EXPECT_TRUE(LoadBitmapFile(dir.filePath("none.bmp").toStdString()).Empty());

  ImageCanvas c;
  // Two source pixels spread over a box 20 wide: black takes x 10 to 19 and red 20 to 29. The
  // probes at 12 and 27 keep clear of the seam, and 31 lies outside the box.
  c.Canvas->StretchDraw({10, 10, 30, 20}, TBitmapPicture(bitmap));
  EXPECT_EQ(c.At(12, 15), kBlack);
  EXPECT_EQ(c.At(27, 15), kRed);
  EXPECT_EQ(c.At(31, 15), kWhite);
}

// Worked for xor: red FF0000 over white FFFFFF gives 00FFFF, and red over that gives FFFFFF again.
// Not xor inverts each result: the first line leaves FF0000 and the second, red on red, leaves
// white.
TEST(QtCanvas, PenModesCombineWithWhatIsDrawnOnARasterDevice) {
  struct Case {
    const char* name;
    TPenMode mode;
    QRgb once, twice;  // a red line over white, drawn once and twice
  };
  const Case cases[] = {
      {"copy", TPenMode::Copy, kRed, kRed},
      {"not copy: the inverse colour", TPenMode::NotCopy, 0x00FFFF, 0x00FFFF},
      {"xor: a second line takes the first away", TPenMode::Xor, 0x00FFFF, kWhite},
      {"not xor: red over white stays, a second one whitens", TPenMode::NotXor, kRed, kWhite},
      {"not: inverts what is there, whatever the colour", TPenMode::Not, kBlack, kWhite},
  };
  for (const Case& k : cases) {
    for (int times : {1, 2}) {
      // A new canvas for each count, since reading a pixel ends the painter and the second round
      // could not draw on.
      ImageCanvas c;
      c.Canvas->Pen = {KDRGB(255, 0, 0), TPenStyle::Solid, k.mode, 1};
      for (int i = 0; i < times; ++i) {
        // Puts the start back at (10, 50), so that the second line covers exactly the pixels of
        // the first.
        c.Canvas->MoveTo(10, 50);
        c.Canvas->LineTo(100, 50);
      }
      EXPECT_EQ(c.At(50, 50), times == 1 ? k.once : k.twice) << k.name << " x" << times;
      EXPECT_EQ(c.At(50, 60), kWhite) << k.name;
    }
  }
}

TEST(QtCanvas, EveryPenModeCombinesBitByBitOnARasterDevice) {
  // A red pen (P = FF0000) and a red brush over a ground of D = 336699; the
  // expected colours are the operations worked bit by bit on each byte
  // (~D = CC9966, ~P = 00FFFF).
  struct Case {
    const char* name;
    TPenMode mode;
    QRgb result;
  };
  // Worked for "merge pen not": FF0000 | CC9966 = FF9966; for "mask pen not": FF0000 & CC9966 =
  // CC0000.
  const Case cases[] = {
      {"copy P", TPenMode::Copy, 0xFF0000},
      {"not copy ~P", TPenMode::NotCopy, 0x00FFFF},
      {"xor P^D", TPenMode::Xor, 0xCC6699},
      {"not xor ~(P^D)", TPenMode::NotXor, 0x339966},
      {"not ~D", TPenMode::Not, 0xCC9966},
      {"merge P|D", TPenMode::Merge, 0xFF6699},
      {"not merge ~(P|D)", TPenMode::NotMerge, 0x009966},
      {"mask P&D", TPenMode::Mask, 0x330000},
      {"not mask ~(P&D)", TPenMode::NotMask, 0xCCFFFF},
      {"merge pen not P|~D", TPenMode::MergePenNot, 0xFF9966},
      {"mask pen not P&~D", TPenMode::MaskPenNot, 0xCC0000},
      {"merge not pen ~P|D", TPenMode::MergeNotPen, 0x33FFFF},
      {"mask not pen ~P&D", TPenMode::MaskNotPen, 0x006699},
      {"black", TPenMode::Black, 0x000000},
      {"white", TPenMode::White, 0xFFFFFF},
      {"no operation: D", TPenMode::Nop, 0x336699},
  };
  // Pen and ground together hold all four pairings of a pen bit with a ground bit, so the sixteen
  // operations give sixteen different colours and two modes mixed up with each other would show.
  constexpr QRgb ground = 0x336699;
  for (const Case& k : cases) {
    ImageCanvas c;
    // Replaces the white ground of the constructor and so has to come before any drawing.
    c.Image.fill(ground);
    c.Canvas->Pen = {KDRGB(255, 0, 0), TPenStyle::Solid, k.mode, 1};
    c.Canvas->MoveTo(10, 10);
    c.Canvas->LineTo(100, 10);
    c.Canvas->Brush = {KDRGB(255, 0, 0), TBrushStyle::Solid};
    // The border is drawn with the pen as well; the probe at (50, 60) lies well inside, where only
    // the brush has painted.
    c.Canvas->Rectangle(20, 30, 80, 90);
    EXPECT_EQ(c.At(50, 10), k.result) << k.name << ": the pen";
    EXPECT_EQ(c.At(50, 60), k.result) << k.name << ": the brush";
    EXPECT_EQ(c.At(50, 100), ground) << k.name << ": outside the figures";
  }
}

TEST(QtCanvas, AHatchedBrushFillsItsGapsWithTheBackgroundWhenOpaque) {
  for (TBkMode mode : {TBkMode::Opaque, TBkMode::Transparent}) {
    ImageCanvas c;
    c.Canvas->BkMode = mode;
    c.Canvas->BkColor = KDRGB(255, 0, 0);
    c.Canvas->Brush = {clBlack, TBrushStyle::Horizontal};
    c.Canvas->Pen.Style = TPenStyle::Clear;
    c.Canvas->Rectangle(20, 20, 80, 80);
    int black = 0, red = 0, white = 0;
    // Walks down one column inside the rectangle, clear of its edges, so that it crosses the
    // horizontal hatch lines and the gaps between them; each row adds to the count of the colour
    // found.
    for (int y = 22; y < 76; ++y) {
      const QRgb p = c.At(50, y);
      black += p == kBlack;
      red += p == kRed;
      white += p == kWhite;
    }
    EXPECT_GT(black, 0);
    if (mode == TBkMode::Opaque) {
      EXPECT_EQ(white, 0) << "the gaps take the background";
      EXPECT_GT(red, black);
    } else {
      EXPECT_EQ(red, 0);
      EXPECT_GT(white, black) << "the gaps show what is below";
    }
    EXPECT_EQ(c.At(50, 10), kWhite);
  }
}

TEST(QtCanvas, AVectorDeviceDrawsNotCopyInverseBlackWhiteAndNothingAsAskedAndTheCombiningModesAsCopy) {
  // A PDF page has no raster operations: only what needs no reading of the
  // page can be drawn as the mode asks.
  QTemporaryDir dir;
  const QString pdf = dir.filePath("modes.pdf");
  {
    // The writer, painter and canvas live in this block: at its end the canvas goes first, then
    // the painter, then the writer, and the PDF is complete before it is converted below.
    QPdfWriter writer(pdf);
    // At 72 dots an inch, and with the page rendered at 72 as well, one drawing unit is one pixel;
    // with no margins the coordinates drawn are the coordinates probed.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    ASSERT_NE(painter.paintEngine()->type(), QPaintEngine::Raster);
    TQtCanvas canvas(&painter);
    // The width of 6 spreads the line over about y 17 to 23, so the probe at y 20 hits full colour
    // and not a smoothed edge.
    canvas.Pen = {KDRGB(255, 0, 0), TPenStyle::Solid, TPenMode::NotCopy, 6};
    canvas.MoveTo(20, 20);
    canvas.LineTo(200, 20);
    // Modes that combine with the page draw as copy; black, white and no
    // operation need no reading of it.
    const std::pair<TPenMode, int> modes[] = {{TPenMode::Xor, 60},   {TPenMode::Merge, 80}, {TPenMode::Mask, 100},
                                              {TPenMode::Black, 120}, {TPenMode::Nop, 160}};
    for (const auto& [mode, y] : modes) {
      canvas.Pen.Mode = mode;
      canvas.MoveTo(20, y);
      canvas.LineTo(200, y);
    }
    // A grey ground under the white line shows it.
    painter.fillRect(QRectF(0, 130, 220, 20), QColor(0x80, 0x80, 0x80));
    canvas.Pen.Mode = TPenMode::White;
    canvas.MoveTo(20, 140);
    canvas.LineTo(200, 140);
  }
  QImage page;
  {
    QTemporaryDir out;
    const std::string stem = out.filePath("page").toStdString();
    // Needs pdftoppm on the path. With -singlefile it writes the stem plus ".png", with no page
    // number. The image is loaded inside this block, before the temporary folder is removed.
    EXPECT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + pdf.toStdString() + "' '" + stem + "'").c_str()), 0);
    page.load(QString::fromStdString(stem + ".png"));
  }
  // A failed conversion leaves the image null, and the pixel reads below would have nothing to
  // read.
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.pixel(100, 20) & 0xFFFFFF, 0x00FFFFu) << "not copy: the inverse colour";
  EXPECT_EQ(page.pixel(100, 60) & 0xFFFFFF, kRed) << "xor: as copy";
  EXPECT_EQ(page.pixel(100, 80) & 0xFFFFFF, kRed) << "merge: as copy";
  EXPECT_EQ(page.pixel(100, 100) & 0xFFFFFF, kRed) << "mask: as copy";
  EXPECT_EQ(page.pixel(100, 120) & 0xFFFFFF, kBlack) << "black";
  EXPECT_EQ(page.pixel(100, 140) & 0xFFFFFF, kWhite) << "white, on its grey ground";
  EXPECT_EQ(page.pixel(100, 135) & 0xFFFFFF, 0x808080u) << "the grey ground beside it";
  EXPECT_EQ(page.pixel(100, 160) & 0xFFFFFF, kWhite) << "no operation: nothing drawn";
}

TEST(QtCanvas, SheetFontsAreTheirMetricCompatibleFaces) {
  EXPECT_EQ(FontFace("Times New Roman").toStdString(), "Liberation Serif");
  EXPECT_EQ(FontFace("Arial").toStdString(), "Liberation Sans");
  // A name with no replacement comes back unchanged.
  EXPECT_EQ(FontFace("DejaVu Sans").toStdString(), "DejaVu Sans");
}

}  // namespace

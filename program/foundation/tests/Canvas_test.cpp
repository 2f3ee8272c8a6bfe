// The canvas's mapping, text placement, drawing state and pictures, seen
// through the recording canvas's device coordinates.
#include <gtest/gtest.h>

#include "RecordingCanvas.h"

namespace {

// One row of the mapping table; device is the pixel expected for the logical point.
struct MappingCase {
  const char* name;
  TMapMode mode;
  TPoint windowOrg, viewportOrg;
  TSize windowExt, viewportExt;
  TPoint logical, device;
};

TEST(CanvasMapping, LogicalPointsLandOnTheDevicePixelsOfTheMode) {
  // The device point is (logical - window origin) x scale + viewport origin. In the anisotropic
  // row x is 4 x 30 / 10 + 100 = 112 and y is 10 x 20 / 20 + 50 = 60. In the row with signs the
  // scales are 2 and -6; the smaller size, 2, serves both axes, and y keeps its minus: 300 - 50 x
  // 2 = 200. The ties 2.5 and 1.5 both give 2. Low metric counts tenths of a millimetre, so 254 is
  // one inch, or 96 pixels.
  const MappingCase cases[] = {
      {"text mode takes the origins but not the extents", TMapMode::Text, {5, 5}, {1, 0}, {10, 10}, {20, 20}, {7, -3},
       {3, -8}},
      {"anisotropic scales each axis", TMapMode::Anisotropic, {0, 0}, {100, 50}, {10, 20}, {30, 20}, {4, 10},
       {112, 60}},
      {"origins shift before and after scaling", TMapMode::Anisotropic, {10, 10}, {5, 7}, {1, 1}, {2, 3}, {12, 11},
       {9, 10}},
      {"isotropic takes the smaller scale", TMapMode::Isotropic, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {50, 50},
       {100, 100}},
      {"isotropic keeps the sign of each axis", TMapMode::Isotropic, {0, 0}, {0, 300}, {100, 100}, {200, -600},
       {50, 50}, {100, 200}},
      {"rounding ties go to even", TMapMode::Anisotropic, {0, 0}, {0, 0}, {2, 2}, {1, 1}, {5, 3}, {2, 2}},
      {"low metric has its y axis up", TMapMode::LoMetric, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {254, -508},
       {96, 192}},
  };
  for (const MappingCase& c : cases) {
    TRecordingCanvas canvas(96, 96);
    canvas.SetMapMode(c.mode);
    canvas.SetWindowOrg(c.windowOrg.X, c.windowOrg.Y);
    canvas.SetWindowExt(c.windowExt.Width, c.windowExt.Height);
    canvas.SetViewportOrg(c.viewportOrg.X, c.viewportOrg.Y);
    canvas.SetViewportExt(c.viewportExt.Width, c.viewportExt.Height);
    EXPECT_EQ(canvas.LPtoDP(c.logical), c.device) << c.name;
    canvas.SetPixel(c.logical.X, c.logical.Y, clBlack);
    // The drawn pixel must land where LPtoDP says, so drawing and conversion cannot drift apart.
    EXPECT_EQ(canvas.Ops.back().Points[0][0], c.device) << c.name;
  }
}

TEST(CanvasMapping, FiguresPenWidthsAndFontHeightsScaleWithTheMapping) {
  TRecordingCanvas canvas;
  canvas.SetMapMode(TMapMode::Isotropic);
  canvas.SetWindowExt(100, 100);
  // The extents alone would give 3 across and -2 up; isotropic mode takes the smaller size for
  // both axes.
  canvas.SetViewportExt(300, -200);  // 2 pixels a unit, y up
  canvas.SetViewportOrg(0, 400);
  canvas.Pen.Width = 3;
  canvas.Font.Height = -10;
  canvas.Rectangle(10, 10, 60, 110);
  canvas.TextOut(0, 0, "ab");
  ASSERT_EQ(canvas.Ops.size(), 2u);
  // The corners are sorted into a device rectangle.
  EXPECT_EQ(canvas.Ops[0].Rect, (TRect{20, 180, 120, 380}));
  EXPECT_EQ(canvas.Ops[0].Pen.Width, 6);
  EXPECT_EQ(canvas.Ops[1].Font.Height, -20);
  // At 20 device pixels high each letter is 10 wide, so "ab" takes 20 pixels, which is 10 units at
  // this scale.
  EXPECT_EQ(canvas.TextWidth("ab"), 10);  // back in logical units

  canvas.Pen.Width = 0;  // one device pixel at any scale
  canvas.LineTo(10, 10);
  EXPECT_EQ(canvas.Ops.back().Pen.Width, 1);
  // The line starts at logical (0, 0), since the TextOut before it did not move the pen.
  EXPECT_EQ(canvas.Ops.back().Points[0], (std::vector<TPoint>{{0, 400}, {20, 380}}));
}

TEST(CanvasText, TheAlignmentAnchorsTheCellAndTheEscapementTurnsIt) {
  struct Case {
    const char* name;
    uint32_t align;
    int32_t escapement;
    TPoint topLeft;
  };
  // Font: 20 pixels high, "abcd" 40 wide, ascent 16.
  const Case cases[] = {
      {"top-left by default", TA_LEFT | TA_TOP, 0, {100, 100}},
      {"right and baseline", TA_RIGHT | TA_BASELINE, 0, {60, 84}},
      {"centre and bottom", TA_CENTER | TA_BOTTOM, 0, {80, 80}},
      {"turned a quarter, ending at the point", TA_RIGHT | TA_TOP, 900, {100, 140}},
  };
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    canvas.Font.Height = -20;
    canvas.Font.Escapement = c.escapement;
    canvas.TextAlign = c.align;
    canvas.TextOut(100, 100, "abcd");
    ASSERT_EQ(canvas.Texts().size(), 1u) << c.name;
    EXPECT_EQ((TPoint{canvas.Texts()[0].Rect.Left, canvas.Texts()[0].Rect.Top}), c.topLeft) << c.name;
    EXPECT_EQ(canvas.Texts()[0].Font.Escapement, c.escapement) << c.name;
  }
}

TEST(CanvasText, UpdatingTheCurrentPositionDrawsThereAndMovesAlongTheBaseline) {
  struct Case {
    const char* name;
    uint32_t align;
    int32_t escapement;
    TPoint firstLeft, secondLeft;  // the cells' left-top corners
    TPoint after;                  // the pen's position after both texts
  };
  // Font: 20 pixels high, "abcd" 40 wide; the given point (0, 0) is not used.
  const Case cases[] = {
      {"left: the texts follow each other", TA_UPDATECP | TA_LEFT | TA_TOP, 0, {10, 30}, {50, 30}, {90, 30}},
      {"right: each ends where the last began", TA_UPDATECP | TA_RIGHT | TA_TOP, 0, {-30, 30}, {-70, 30}, {-70, 30}},
      {"centre: the position stays", TA_UPDATECP | TA_CENTER | TA_TOP, 0, {-10, 30}, {-10, 30}, {10, 30}},
      {"turned a quarter: up the page", TA_UPDATECP | TA_LEFT | TA_TOP, 900, {10, 30}, {10, -10}, {10, -50}},
      {"without the flag the point is used", TA_LEFT | TA_TOP, 0, {0, 0}, {0, 0}, {10, 30}},
  };
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    canvas.Font.Height = -20;
    canvas.Font.Escapement = c.escapement;
    canvas.TextAlign = c.align;
    canvas.MoveTo(10, 30);
    canvas.TextOut(0, 0, "abcd");
    canvas.TextOut(0, 0, "abcd");
    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 2u) << c.name;
    EXPECT_EQ((TPoint{texts[0].Rect.Left, texts[0].Rect.Top}), c.firstLeft) << c.name;
    EXPECT_EQ((TPoint{texts[1].Rect.Left, texts[1].Rect.Top}), c.secondLeft) << c.name;
    EXPECT_EQ(canvas.PenPos(), c.after) << c.name;
  }
}

TEST(CanvasText, BackgroundFollowsTheModeOrTheBrush) {
  TRecordingCanvas canvas;
  canvas.BkMode = TBkMode::Transparent;
  canvas.BkColor = clGray;
  canvas.Font.Color = KDRGB(0, 0, 255);
  canvas.TextOut(0, 0, "a");
  canvas.Brush = {KDRGB(255, 255, 0), TBrushStyle::Solid};
  canvas.TextAlign = TA_RIGHT | TA_BOTTOM;  // ignored by the brush form
  // The given point is the cell's top-left corner here, and the brush's colour fills the cell
  // behind the text in place of BkColor.
  canvas.TextOutOnBrush(5, 5, "b");
  canvas.Brush.Style = TBrushStyle::Clear;
  // A clear brush has no colour to fill with, so the text is drawn transparent.
  canvas.TextOutOnBrush(5, 5, "c");
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].BkMode, TBkMode::Transparent);
  EXPECT_EQ(texts[0].Color, KDRGB(0, 0, 255));
  EXPECT_EQ(texts[1].BkMode, TBkMode::Opaque);
  EXPECT_EQ(texts[1].BkColor, KDRGB(255, 255, 0));
  EXPECT_EQ((TPoint{texts[1].Rect.Left, texts[1].Rect.Top}), (TPoint{5, 5}));
  EXPECT_EQ(texts[2].BkMode, TBkMode::Transparent);
  // The canvas's own modes are left as they were.
  EXPECT_EQ(canvas.BkMode, TBkMode::Transparent);
  EXPECT_EQ(canvas.TextAlign, TA_RIGHT | TA_BOTTOM);
}

TEST(CanvasFont, SizeInPointsTakesTheFontResolutionAndDefaultsToTheDevice) {
  TRecordingCanvas canvas(600, 300);
  canvas.SetFontSize(12);
  // The vertical resolution, 300, counts and not the horizontal 600. The minus follows the Windows
  // convention that a negative height measures the characters and not the whole cell.
  EXPECT_EQ(canvas.Font.Height, -50);  // 12 x 300 / 72
  canvas.SetFontPixelsPerInch(600);
  canvas.SetFontSize(9);
  // Once set, the font's own resolution replaces the device's: 9 x 600 / 72 = 75.
  EXPECT_EQ(canvas.Font.Height, -75);
  canvas.SetFontStyle(fsBold | fsItalic);
  // The style flags are kept in the font's own fields, bold as a weight, and FontStyle puts them
  // together again from there.
  EXPECT_EQ(canvas.Font.Weight, FW_BOLD);
  EXPECT_EQ(canvas.FontStyle(), fsBold | fsItalic);
}

TEST(CanvasState, RestoreBringsBackTheSavedObjectsModesAndMapping) {
  TRecordingCanvas canvas;
  canvas.Pen.Color = clGray;
  canvas.MoveTo(3, 4);
  // SaveState returns the depth it has reached, 1 and then 2.
  EXPECT_EQ(canvas.SaveState(), 1);
  canvas.Pen.Color = clWhite;
  canvas.SetMapMode(TMapMode::Anisotropic);
  canvas.SetViewportExt(10, 10);
  canvas.MoveTo(7, 7);
  EXPECT_EQ(canvas.SaveState(), 2);
  canvas.Brush.Style = TBrushStyle::Clear;
  // A negative argument counts back from the newest level, so -2 returns to the first save and
  // drops both.
  EXPECT_TRUE(canvas.RestoreState(-2));  // both levels back
  EXPECT_EQ(canvas.Pen.Color, clGray);
  EXPECT_EQ(canvas.MapMode(), TMapMode::Text);
  EXPECT_EQ(canvas.PenPos(), (TPoint{3, 4}));
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Solid);
  // Nothing is left on the stack, which is answered with false and not with an exception.
  EXPECT_FALSE(canvas.RestoreState());
}

TEST(CanvasFigures, ArcsAndPicturesAreDrawnInTheirDeviceBoxes) {
  TRecordingCanvas canvas;
  canvas.SetMapMode(TMapMode::Anisotropic);
  canvas.SetWindowExt(1, -1);  // y up: the radials change places on the device
  canvas.SetViewportExt(1, 1);
  // Flipping y turns the box into (0, 0, 10, 10) and the radial points into (10, 5) and (5, 0). It
  // also reverses the sense of turning, so start and end are exchanged to keep the same piece of
  // the ellipse.
  canvas.Arc(0, 0, 10, -10, 10, -5, 5, 0);
  const TCanvasOp arc = canvas.Ops.back();
  EXPECT_EQ(arc.Kind, TCanvasOpKind::Arc);
  EXPECT_EQ(arc.Rect, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(arc.Points[0], (std::vector<TPoint>{{5, 0}, {10, 5}}));

  TBitmapPicture picture({2, 1, {0xFF000000u, 0xFFFFFFFFu}});
  EXPECT_EQ(picture.Size(), (TSize{2, 1}));
  // The negative height points down in this mapping, and the recorded box again has its corners in
  // order.
  canvas.StretchDraw({0, 0, 40, -20}, picture);
  EXPECT_EQ(canvas.Ops.back().Kind, TCanvasOpKind::Bitmap);
  EXPECT_EQ(canvas.Ops.back().Rect, (TRect{0, 0, 40, 20}));
}

}  // namespace

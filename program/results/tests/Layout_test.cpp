// The print layout on the recording canvas: the scaling of a design form
// onto the page, right edges, opaque labels, shapes and bevels; the line
// cursor's advance and wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Layout.h"
#include "PLayout.h"
#include "PProc.h"
#include "RecordingCanvas.h"

namespace {

// A 600-dpi page of 4800 x 6814 printable pixels.
struct PrinterPage {
  TRecordingCanvas Canvas{600, 600};
  TLayout Layout;
  PrinterPage() { Layout.Bind(&Canvas, 4800, 6814, 600, 600); }
};

TPrintFont Font(int32_t points, uint32_t style = 0) { return {"Arial", -points, clBlack, style}; }

TEST(LayoutBind, PageSizeInCmAndUnitScales) {
  PrinterPage page;
  EXPECT_FLOAT_EQ(page.Layout.PixelsPerCmX, static_cast<float>(600 / 2.54));
  EXPECT_FLOAT_EQ(page.Layout.PageWidth, static_cast<float>(4800 / (600 / 2.54)));
  EXPECT_NEAR(page.Layout.PageHeight, 28.8459, 1e-4);
  EXPECT_EQ(page.Layout.ScaleX, 1.0f);
  EXPECT_EQ(page.Layout.ScaleY, 1.0f);
}

TEST(LayoutRender, TheDesignGridCoversThePageAndLabelsLandOnScaledPoints) {
  PrinterPage page;
  TPrintForm form;
  form.AddLabel("Title", 40, 64, "Kaldora", Font(10, fsBold));
  page.Layout.RenderForm(form, 595, 836);
  EXPECT_FLOAT_EQ(page.Layout.ScaleX, 4800.0f / 595);
  EXPECT_FLOAT_EQ(page.Layout.ScaleY, 6814.0f / 836);
  // The whole page is filled with the form's colour first.
  ASSERT_FALSE(page.Canvas.Ops.empty());
  EXPECT_EQ(page.Canvas.Ops[0].Kind, TCanvasOpKind::FillRect);
  EXPECT_EQ(page.Canvas.Ops[0].Rect, (TRect{0, 0, 4800, 6814}));
  EXPECT_EQ(page.Canvas.Ops[0].Brush.Color, clWhite);
  const auto texts = page.Canvas.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ((TPoint{texts[0].Rect.Left, texts[0].Rect.Top}), (TPoint{323, 522}));
  // A 10-point font is 10 design units high: [-10 x 6814 / 836].
  EXPECT_EQ(texts[0].Font.Height, -82);
  EXPECT_EQ(texts[0].Font.Weight, FW_BOLD);
  EXPECT_EQ(page.Canvas.FontPixelsPerInch(), 600);
}

TEST(LayoutRender, ARightJustifiedLabelEndsAtTheScaledRightEdgeWhateverTheFontWidth) {
  for (int32_t widthPercent : {40, 50, 85}) {
    PrinterPage page;
    page.Canvas.CharWidthPercent = widthPercent;
    TPrintForm form;
    form.AddLabel("Value", 100, 200, "1234.5", Font(8), TAlignment::RightJustify, 150);
    form.AddLabel("Centred", 100, 300, "abc", Font(8), TAlignment::Center, 150);
    page.Layout.RenderForm(form, 595, 836);
    const auto texts = page.Canvas.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Rect.Right, 2017) << widthPercent;  // [250 x 4800 / 595]
    EXPECT_EQ(texts[1].Rect.Left, 807) << widthPercent;    // a centred label starts at its left edge
  }
}

// The labels of a form placed on a page of one pixel a design unit: with
// the recording canvas's metric a character is half its height wide and
// its ascent is 80 % of its height.
struct TPlacedText {
  TRect Cell;
  int32_t Height;  // the printed character height
};
std::vector<TPlacedText> Placed(const TPrintForm& form) {
  TRecordingCanvas canvas(72, 72);
  TLayout layout;
  layout.Bind(&canvas, 595, 836, 72, 72);
  layout.RenderForm(form, 595, 836);
  std::vector<TPlacedText> placed;
  for (const auto& op : canvas.Texts()) placed.push_back({op.Rect, -op.Font.Height});
  return placed;
}

TEST(LayoutPlacement, LabelsShareTheirRowsBaselineAndShrinkIntoTheirPlace) {
  struct Case {
    const char* name;
    const char* caption;  // right-justified, 13 units high, ending at x 142 (285 after a value)
    const char* value;    // left-justified, 11 units high, at x 148 (60 before the caption)
    bool valueBefore;
    int32_t captionHeight, valueHeight;  // as printed
  };
  // The frame runs from x 40 to 289; the margin and the gap are 4 units.
  const Case cases[] = {
      {"a caption and its value stand on one baseline", "Flow:", "12.9 m3/s", false, 13, 11},
      // 20 characters of 6.5 are 130 wide; from x 44 to 142 there are 98:
      // [13 x 98 / 130] = 9 units, 90 wide.
      {"a caption too wide for its frame shrinks and still ends at its place", "Potrebljaemaja mosh:", "1 kW",
       false, 9, 11},
      // 31 characters of 5.5 are 170.5 wide; from x 148 to 285 there are
      // 137: [11 x 137 / 170.5] = 8 units.
      {"a value too wide for its frame shrinks at the frame's edge", "Air:", "-1.7 C / 95 % relative humidity",
       false, 13, 8},
      // The value ends at 104 and the caption keeps two blanks of its font
      // (13) from it: the 34 characters (221 wide) get 285 - 117 = 168:
      // [13 x 168 / 221] = 9 units.
      {"a caption yields to the value before it in its row", "Nominal outer surface of the coil:", "~2400 mm", true,
       9, 11},
  };
  for (const Case& c : cases) {
    TPrintForm form;
    TPrintShape* frame = form.Add<TPrintShape>("Frame");
    frame->Left = 40, frame->Top = 10, frame->Width = 249, frame->Height = 100;
    const int32_t captionEnd = c.valueBefore ? 285 : 142;
    form.AddLabel("Caption", captionEnd - 150, 20, c.caption, {"Times New Roman", -13}, TAlignment::RightJustify,
                  150);
    form.AddLabel("Value", c.valueBefore ? 60 : 148, 20, c.value, Font(11));
    const auto placed = Placed(form);
    ASSERT_EQ(placed.size(), 2u) << c.name;
    const TPlacedText& caption = placed[0];
    const TPlacedText& value = placed[1];
    EXPECT_EQ(caption.Height, c.captionHeight) << c.name;
    EXPECT_EQ(value.Height, c.valueHeight) << c.name;
    EXPECT_EQ(caption.Cell.Right, captionEnd) << c.name << ": the caption ends at its place";
    EXPECT_GE(caption.Cell.Left, c.valueBefore ? value.Cell.Right + 13 : 44) << c.name;
    EXPECT_LE(value.Cell.Right, c.valueBefore ? caption.Cell.Left - 4 : 285) << c.name;
    const auto ascent = [](int32_t h) { return static_cast<int32_t>(std::nearbyint(h * 0.8)); };
    EXPECT_EQ(caption.Cell.Top + ascent(caption.Height), value.Cell.Top + ascent(value.Height))
        << c.name << ": one baseline";
    EXPECT_EQ(std::min(caption.Cell.Top, value.Cell.Top), 20) << c.name << ": the taller text stays at the top";
  }
}

TEST(LayoutPlacement, TheCaptionsOfOneColumnShareTheSmallestSizeAnyOfThemNeeded) {
  // Two frames from x 40 to 289; in the upper one a column of captions
  // ending at x 142 (98 units of room from x 44) and one caption ending at
  // x 285; in the lower one a caption ending at x 142 again.
  TPrintForm form;
  for (int32_t top : {10, 200}) {
    TPrintShape* frame = form.Add<TPrintShape>("Frame");
    frame->Left = 40, frame->Top = top, frame->Width = 249, frame->Height = 150;
  }
  const TPrintFont caption{"Times New Roman", -13};
  const auto add = [&](const char* text, int32_t end, int32_t top) {
    form.AddLabel(text, end - 150, top, text, caption, TAlignment::RightJustify, 150);
  };
  add("Flow:", 142, 20);
  add("Potrebljaemaja mosh:", 142, 40);  // 20 characters need 9 units (see above)
  add("Capacity:", 142, 60);
  add("Air:", 285, 80);
  add("Speed:", 142, 220);
  const auto placed = Placed(form);
  ASSERT_EQ(placed.size(), 5u);
  struct Expected {
    const char* what;
    int32_t height, right;
  };
  const Expected expected[] = {{"a short caption of the column", 9, 142},
                               {"the caption that needed the smallest size", 9, 142},
                               {"another short caption of the column", 9, 142},
                               {"a caption of another column keeps its size", 13, 285},
                               {"a caption of another frame keeps its size", 13, 142}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(placed[i].Height, expected[i].height) << expected[i].what;
    EXPECT_EQ(placed[i].Cell.Right, expected[i].right) << expected[i].what << ": it ends at its place";
  }
}

TEST(LayoutPlacement, LabelsFarApartInOneRowKeepTheirOwnTops) {
  // A type line at the left and a remark at the right of one design top: a
  // remark that took the type line's baseline would drop onto the line
  // below it.
  TPrintForm form;
  form.AddLabel("Type", 24, 60, "WCAG 1-4R", Font(16, fsBold));
  form.AddLabel("Remark", 433, 60, "General drawing", Font(11), TAlignment::RightJustify, 360);
  const auto placed = Placed(form);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].Cell.Top, 60);
  EXPECT_EQ(placed[1].Cell.Top, 60);
}

// Below the header rule a text outside the frames keeps within their
// left and right edges (x 40 to 561, 4 units inside), so the body reads as
// one column; above the rule it may reach the rule's right end (573).
TEST(LayoutPlacement, BelowTheRuleATextOutsideTheFramesKeepsWithinTheirEdges) {
  const std::string text = "-Utilization 30 %, energy price 0.056 EUR/kWh and more words";  // 60 x 5.5 = 330
  TPrintForm form;
  TPrintBevel* rule = form.Add<TPrintBevel>("Bevel1");
  rule->Left = 8, rule->Top = 56, rule->Width = 565, rule->Height = 2, rule->Shape = TBevelShape::BottomLine;
  TPrintShape* frame = form.Add<TPrintShape>("Frame");
  frame->Left = 40, frame->Top = 168, frame->Width = 521, frame->Height = 57;
  form.AddLabel("Header", 236, 30, text, Font(11));
  form.AddLabel("Body", 236, 144, text, Font(11));
  const auto placed = Placed(form);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].Height, 11) << "236 + 330 ends before the rule's end";
  EXPECT_LE(placed[1].Cell.Right, 561) << "the body text ends at the frames' right edge";
  // The room from 236 to 561: [11 x 325 / 330] = 10 units.
  EXPECT_EQ(placed[1].Height, 10);
}

TEST(LayoutPlacement, AFontShrinksToNoLessThanSixtyPercentOfItsSize) {
  TPrintForm form;
  form.AddLabel("Caption", 0, 20, std::string(200, 'x'), Font(13), TAlignment::RightJustify, 100);
  const auto placed = Placed(form);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].Height, 8);  // 13 x 0.6 = 7.8, up to whole pixels
}

TEST(LayoutRender, LabelsAreOpaqueOnTheLastFillOrShapeBrush) {
  PrinterPage page;
  TPrintForm form;
  TPrintLabel* first = form.AddLabel("First", 10, 10, "a", Font(8));
  first->Transparent = true;
  TPrintShape* box = form.Add<TPrintShape>("Box");
  box->Left = 5, box->Top = 5, box->Width = 100, box->Height = 50;
  box->Brush = {clSilver, TBrushStyle::Clear};  // even a clear brush gives its colour
  form.AddLabel("Caption", 20, 2, "b", Font(8));
  page.Layout.RenderForm(form, 595, 836);
  const auto texts = page.Canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].BkMode, TBkMode::Opaque);
  EXPECT_EQ(texts[0].BkColor, clWhite);
  EXPECT_EQ(texts[1].BkMode, TBkMode::Opaque);
  EXPECT_EQ(texts[1].BkColor, clSilver);
}

TEST(LayoutRender, OnlyVisibleControlsAreDrawnInCreationOrderWithMessagesBeforeEach) {
  int32_t yields = 0;
  SetYieldHook([&yields] { ++yields; });
  PrinterPage page;
  TPrintForm form;
  form.AddLabel("A", 10, 10, "first", Font(8));
  form.Add<TPrintComponent>("Timer");
  form.AddLabel("Hidden", 10, 20, "hidden", Font(8))->Visible = false;
  form.Add<TPrintControl>("Panel")->Width = 50;
  form.Add<TPrintImage>("NoPicture");
  TPrintImage* image = form.Add<TPrintImage>("Picture");
  image->Left = 100, image->Top = 100, image->Width = 119, image->Height = 209;
  image->Picture = std::make_unique<TBitmapPicture>(TBitmap{1, 1, {0xFF000000u}});
  form.AddLabel("C", 10, 30, "last", Font(8));
  page.Layout.RenderForm(form, 595, 836);
  SetYieldHook(nullptr);
  EXPECT_EQ(yields, 5);  // A, panel, the two images, C
  std::vector<std::string> drawn;
  for (const TCanvasOp& op : page.Canvas.Ops)
    if (op.Kind == TCanvasOpKind::Text) drawn.push_back(op.Text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"first", "last"}));
  const auto bitmaps = page.Canvas.OpsOf(TCanvasOpKind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0].Rect, (TRect{807, 815, 1767, 2519}));
}

TEST(LayoutRender, ShapesDrawTheirScaledBoxesWithScaledPens) {
  struct Case {
    TShapeType type;
    TCanvasOpKind kind;
  };
  const Case cases[] = {{TShapeType::Rectangle, TCanvasOpKind::Rectangle},
                        {TShapeType::Square, TCanvasOpKind::Rectangle},
                        {TShapeType::RoundRect, TCanvasOpKind::RoundRect},
                        {TShapeType::RoundSquare, TCanvasOpKind::RoundRect},
                        {TShapeType::Ellipse, TCanvasOpKind::Ellipse},
                        {TShapeType::Circle, TCanvasOpKind::Ellipse}};
  for (const Case& c : cases) {
    PrinterPage page;
    TPrintForm form;
    TPrintShape* shape = form.Add<TPrintShape>("Shape");
    shape->Shape = c.type;
    shape->Left = 20, shape->Top = 30, shape->Width = 200, shape->Height = 60;
    shape->Pen = {clGray, TPenStyle::Dot, TPenMode::Copy, 2};
    shape->Brush = {clSilver, TBrushStyle::Clear};
    page.Layout.RenderForm(form, 595, 836);
    const TCanvasOp op = page.Canvas.Ops.back();
    EXPECT_EQ(op.Kind, c.kind);
    // Squares and circles fill the whole box.
    EXPECT_EQ(op.Rect, (TRect{161, 245, 1775, 734}));
    EXPECT_EQ(op.Pen, (TDevPen{clGray, TPenStyle::Dot, TPenMode::Copy, 16}));  // 2 x [(8.07 + 8.15) / 2]
    EXPECT_EQ(op.Brush.Style, TBrushStyle::Clear);
    if (c.kind == TCanvasOpKind::RoundRect) {
      EXPECT_EQ(op.Corner, (TSize{806, 244}));  // [200 x 8.07] div 2, [60 x 8.15] div 2
    }
  }
}

TEST(LayoutBevel, RaisedIsLightTopLeftAndLoweredTheReverse) {
  struct Case {
    TBevelStyle style;
    TColor topLeft, bottomRight;
  };
  for (const Case& c : {Case{TBevelStyle::Raised, clWhite, clBlack}, Case{TBevelStyle::Lowered, clBlack, clWhite}}) {
    PrinterPage page;
    TPrintForm form;
    TPrintBevel* bevel = form.Add<TPrintBevel>("Line");
    bevel->Style = c.style;
    bevel->Shape = TBevelShape::BottomLine;  // prints as a flat frame all the same
    bevel->Left = 10, bevel->Top = 100, bevel->Width = 300, bevel->Height = 2;
    page.Canvas.Pen.Width = 5;
    page.Layout.RenderForm(form, 595, 836);
    const auto lines = page.Canvas.OpsOf(TCanvasOpKind::Polyline);
    ASSERT_EQ(lines.size(), 4u);
    const TPoint x1y1{81, 815}, x2y1{2501, 815}, x2y2{2501, 831}, x1y2{81, 831};
    const std::vector<std::vector<TPoint>> path = {{x1y2, x1y1}, {x1y1, x2y1}, {x2y1, x2y2}, {x2y2, x1y2}};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].Points[0], path[i]) << i;
      EXPECT_EQ(lines[i].Pen.Color, i < 2 ? c.topLeft : c.bottomRight) << i;
      EXPECT_EQ(lines[i].Pen.Width, 1);
    }
  }
}

TEST(LayoutHelpers, TextOutCmAndFillAreaDrawInPixels) {
  TRecordingCanvas canvas(254, 254);
  TLayout layout;
  layout.Bind(&canvas, 2000, 3000, 254, 254);  // 100 pixels a cm
  canvas.Brush.Style = TBrushStyle::Clear;
  layout.FillArea(1, 2, 30, 40, clSilver);  // a clear brush becomes solid
  layout.SetFont("Times New Roman", 10, fsItalic);
  layout.TextOutCm("x", 1.125, 2.5);
  ASSERT_EQ(canvas.Ops.size(), 2u);
  EXPECT_EQ(canvas.Ops[0].Rect, (TRect{1, 2, 30, 40}));
  EXPECT_EQ(canvas.Ops[0].Brush, (TBrushSpec{clSilver, TBrushStyle::Solid}));
  EXPECT_EQ((TPoint{canvas.Ops[1].Rect.Left, canvas.Ops[1].Rect.Top}), (TPoint{112, 250}));  // 112.5 to even
  EXPECT_EQ(canvas.Ops[1].Font.Height, -35);  // [10 x 254 / 72]
  EXPECT_EQ(canvas.Ops[1].Font.Name, "Times New Roman");
  EXPECT_TRUE(canvas.Ops[1].Font.Italic);
  EXPECT_EQ(canvas.Ops[1].BkColor, clSilver);
}

// A layout of 100 pixels a cm on a 20 cm wide page, with a 10-point font:
// 35 pixels high, each character 17.5 pixels (0.175 cm) wide.
struct LinePage {
  TRecordingCanvas Canvas{254, 254};
  std::unique_ptr<TLayout2> Layout = TLayout2::New();
  LinePage() {
    Layout->Bind(&Canvas, 2000, 3000, 254, 254);
    Layout->SetFont("Arial", 10, 0);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const TCanvasOp& op : Canvas.Texts()) out.push_back(op.Text);
    return out;
  }
};

TEST(Layout2, PrintLnAdvancesByFactorTimesLineHeightAndSetYMovesWithoutDrawing) {
  LinePage page;
  EXPECT_EQ(page.Layout->LineFactor, 1.0f);
  EXPECT_FLOAT_EQ(page.Layout->LineHeight, 0.35f);
  page.Layout->SetY(2.0);
  page.Layout->LineFactor = 2.0;
  page.Layout->PrintLn("one", 1.0);
  EXPECT_FLOAT_EQ(page.Layout->CurY, 2.7f);
  page.Layout->LineFactor = 1.2;
  page.Layout->PrintLn("two", 1.0);
  EXPECT_FLOAT_EQ(page.Layout->CurY, 3.12f);
  page.Layout->SetYPx(1250);
  EXPECT_FLOAT_EQ(page.Layout->CurY, 12.5f);
  const auto texts = page.Canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ((TPoint{texts[0].Rect.Left, texts[0].Rect.Top}), (TPoint{100, 200}));
  EXPECT_EQ(texts[1].Rect.Top, 270);
  EXPECT_NEAR(page.Layout->TextWidthCm("abcd"), 0.70, 1e-6);
}

TEST(Layout2, WrapTextBreaksIntoLinesNarrowerThanThePageLessTheReserve) {
  struct Case {
    const char* name;
    std::string text;
    double width;  // cm available
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"an empty text prints nothing", "", 1.0, {}},
      {"a text that fits prints whole", "alpha beta", 2.0, {"alpha beta"}},
      {"two words: the first with its space, then the second", "alpha beta", 1.5, {"alpha ", "beta"}},
      {"lines are filled up to the width", "aa bb cc dd", 1.1, {"aa bb ", "cc dd"}},
      {"one word wider than the line prints whole", "abcdefghij", 1.0, {"abcdefghij"}},
      {"a leading long word takes a line of its own", "abcdefghij xy", 1.0, {"abcdefghij ", "xy"}},
      {"a carriage return ends a line", "ab\rcd ef", 1.2, {"ab\r", "cd ef"}},
      {"a long word after a carriage return", "ab\rabcdefghij", 1.0, {"ab\r", "abcdefghij"}},
      {"a long word after a cut line", "ab abcdefghij", 1.0, {"ab ", "abcdefghij"}},
  };
  for (const Case& c : cases) {
    LinePage page;
    page.Layout->SetY(1.0);
    page.Layout->WrapText(c.text, 2.0, 20.0 - c.width);
    EXPECT_EQ(page.Lines(), c.lines) << c.name;
    const auto texts = page.Canvas.Texts();
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].Rect.Left, 200) << c.name;
      EXPECT_EQ(texts[i].Rect.Top, static_cast<int32_t>(100 + 35 * i)) << c.name << " line " << i;
    }
  }
}

}  // namespace

namespace {

TEST(PrintCaption, RaisedExponentsTwoAndThreeBecomeTheFontsSuperscripts) {
  struct Case {
    const char* caption;
    const char* printed;
  };
  const Case cases[] = {
      {"m^3^/s (total)", "m\u00b3/s (total)"},
      {"24 dm^3", "24 dm\u00b3"},
      {"133 m^2", "133 m\u00b2"},
      {"4.2 m^3^/h", "4.2 m\u00b3/h"},
      {"x^4^ y", "x^4^ y"},    // another exponent keeps its raised form
      {"m^3 x", "m^3 x"},      // not an exponent: the "^" is not closed
      {"no exponent", "no exponent"},
      {"^", "^"},
  };
  for (const Case& c : cases) EXPECT_EQ(SuperscriptCaption(c.caption), c.printed) << c.caption;
}

}  // namespace

// Air-throw pattern on a recording canvas: the isotropic 1 cm mapping, the
// pens of the grid, the unit and the three levels, the legend and the input
// values, and a pattern that draws alike every time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "HK_1.h"
#include "HeittoKuvioFixture.h"
#include "PTypes.h"
#include "PUnits.h"
#include "RecordingCanvas.h"
#include "platform/Locale.h"

namespace {

class HK1Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDecimalSeparator('.');
    SetTextLookup([](int32_t n) {
      static const std::map<int32_t, std::string> texts = {
          {12651, "Width"},  {12652, "Height"},  {12653, "Ceiling"},
          {12654, "Angle"},  {12655, "Air in"},  {12656, "Air out"},
          {FirstUnitText + static_cast<int32_t>(TUnit::MetrePerSecond), "m/s"},
          {FirstUnitText + static_cast<int32_t>(TUnit::Metre), "m"},
          {FirstUnitText + static_cast<int32_t>(TUnit::Celsius), "°C"},
          {FirstUnitText + static_cast<int32_t>(TUnit::Degree), "°"}};
      auto it = texts.find(n);
      return it == texts.end() ? "str(" + std::to_string(n) + ") not found" : it->second;
    });
    k_.Compute(params_, separation_, throwLength_);
    E_ = k_.WidthExtent;
    D_ = k_.DepthExtent;
    half_ = static_cast<int32_t>(std::nearbyint(E_ / 2.0));
  }
  void TearDown() override { SetTextLookup(TextLookup()); }

  // The recorded lines by pen colour and device width.
  static std::map<std::pair<TColor, int32_t>, int32_t> LinesByPen(const TRecordingCanvas& c) {
    std::map<std::pair<TColor, int32_t>, int32_t> lines;
    for (const TCanvasOp& op : c.OpsOf(TCanvasOpKind::Polyline)) ++lines[{op.Pen.Color, op.Pen.Width}];
    return lines;
  }
  static const TCanvasOp* TextOp(const TRecordingCanvas& c, const std::string& text) {
    for (const TCanvasOp& op : c.Ops)
      if (op.Kind == TCanvasOpKind::Text && op.Text == text) return &op;
    return nullptr;
  }

  THeittoKuvioParams params_ = UnitCooler();
  THeittoKuvio k_;
  float separation_ = 0, throwLength_ = 0;
  int32_t E_ = 0, D_ = 0, half_ = 0;
};

TEST_F(HK1Draw, OneCentimetreMapsIsotropicallyFromTheLeftEdgeOfThePattern) {
  ASSERT_GT(E_, 0);
  const int32_t depth = D_ + THeittoKuvio::kLegendBand;
  // Targets limited by their width, by their height, and at other scales:
  // the smaller scale holds on both axes.
  struct Case {
    int32_t width, height;
    double scale;
  };
  const Case cases[] = {{E_, 3 * depth, 1.0},
                        {5 * E_, depth, 1.0},
                        {2 * E_, 2 * depth, 2.0},
                        {4 * E_, depth / 2, (depth / 2) / static_cast<double>(depth)}};
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    k_.Draw(canvas, params_, c.width, c.height);
    const auto X = [&](int32_t lx) { return static_cast<int32_t>(std::nearbyint((lx + half_) * c.scale)); };
    const auto Y = [&](int32_t ly) { return static_cast<int32_t>(std::nearbyint(ly * c.scale)); };
    const auto lines = canvas.OpsOf(TCanvasOpKind::Polyline);
    // The floor line across the whole width at the room height, 10 wide.
    bool floor = false;
    for (const TCanvasOp& op : lines)
      floor = floor || (op.Points[0] == std::vector<TPoint>{{X(-half_), Y(400)}, {X(half_), Y(400)}} &&
                        op.Pen.Width == static_cast<int32_t>(std::nearbyint(10 * c.scale)));
    EXPECT_TRUE(floor) << c.width << " x " << c.height;
    // The unit's top edge, 1.415 m wide, 1 cm below the ceiling.
    bool top = false;
    for (const TCanvasOp& op : lines)
      top = top || op.Points[0] == std::vector<TPoint>{{X(71), Y(1)}, {X(-71), Y(1)}};
    EXPECT_TRUE(top) << c.width << " x " << c.height;
    // The canvas's own mapping comes back.
    EXPECT_EQ(canvas.MapMode(), TMapMode::Text);
  }
}

TEST_F(HK1Draw, EachPartHasItsPenAndEveryLevelItsSegments) {
  TRecordingCanvas canvas;
  const int32_t depth = D_ + THeittoKuvio::kLegendBand;
  k_.Draw(canvas, params_, E_, depth);  // 1 cm to a pixel
  // The grid: vertical lines at 0, ±100, ... inside the width (the line at
  // 0 from both halves), horizontal ones every metre above the lower edge.
  const int32_t vertical = 2 * ((half_ + 99) / 100);
  const int32_t horizontal = (D_ - 1) / 100;
  const std::map<std::pair<TColor, int32_t>, int32_t> expected = {
      {{clGray, 1}, vertical + horizontal + k_.Counts[hl02] + 1},  // grid, 0.2 m/s and its legend line
      {{clBlack, 1}, 8},                                          // the unit's outline
      {{clBlack, 5}, k_.Counts[hl05] + 1},                        // 0.5 m/s and legend
      {{clBlack, 10}, k_.Counts[hl10] + 1 + 3 + 1},               // 1.0 m/s, legend, scale bar, floor
  };
  EXPECT_EQ(LinesByPen(canvas), expected);

  // The jet segments in list order after the grid, the scale bar and the
  // unit, each end point the list's rounded to centimetres.
  const auto lines = canvas.OpsOf(TCanvasOpKind::Polyline);
  const TCoordList& jet = *k_.JetList();
  const size_t firstJet = static_cast<size_t>(vertical + horizontal + 3 + 8);
  const auto cm = [](double m) { return static_cast<int32_t>(std::nearbyint(100 * m)); };
  int32_t index = 0;
  for (size_t i = firstJet; index < jet.Count(); ++i) {
    // Each level's legend line follows its segments.
    if (index == k_.Counts[hl02] || index == k_.Counts[hl02] + k_.Counts[hl05]) ++i;
    const TCoordRec& s = jet.Items(index++);
    ASSERT_EQ(lines[i].Points[0], (std::vector<TPoint>{{cm(s.x1) + half_, cm(s.y1)}, {cm(s.x2) + half_, cm(s.y2)}}))
        << "segment " << index - 1;
  }
  // The scale bar: 1 m with end ticks, left of the right grid edge.
  const int32_t A = static_cast<int32_t>(std::nearbyint(E_ / 200.0)) * 100 + half_;
  const int32_t C = static_cast<int32_t>(std::nearbyint(D_ / 100.0)) * 100;
  const size_t bar = static_cast<size_t>(vertical + horizontal);
  EXPECT_EQ(lines[bar].Points[0], (std::vector<TPoint>{{A - 200, C - 100}, {A - 100, C - 100}}));
  EXPECT_EQ(lines[bar + 1].Points[0], (std::vector<TPoint>{{A - 200, C - 125}, {A - 200, C - 75}}));
  EXPECT_EQ(lines[bar + 2].Points[0], (std::vector<TPoint>{{A - 100, C - 125}, {A - 100, C - 75}}));
}

TEST_F(HK1Draw, TheLegendAndTheInputValuesStandInTheBandBelowThePattern) {
  TRecordingCanvas canvas;  // 50 % wide characters, no leading
  const int32_t depth = D_ + THeittoKuvio::kLegendBand;
  k_.Draw(canvas, params_, E_, depth);
  struct Case {
    std::string text;
    int32_t x, y;  // device, 1 cm to a pixel, the left edge at 0
  };
  // Widths: 50 per character at height 100. "Height: 4.0 m" is the wider
  // first-column text (13 characters), so the second column starts at 750.
  const int32_t A = static_cast<int32_t>(std::nearbyint(E_ / 200.0)) * 100 + half_;
  const int32_t C = static_cast<int32_t>(std::nearbyint(D_ / 100.0)) * 100;
  const Case cases[] = {
      {"0.2 m/s", 300, depth - 500},
      {"0.5 m/s", 300, depth - 400},
      {"1.0 m/s", 300, depth - 300},
      {"1 m", A - 150 - 75, C - 225},  // above the bar, clear of the legend
      {"UC 12-K", 0, depth - 600},
      {"Width: 8.0 m", 0, depth - 200},
      {"Height: 4.0 m", 0, depth - 100},
      {"Ceiling: 0.0 m", 750, depth - 200},  // a = 0 is drawn as 0.01 m, one decimal
      {"Angle: 30°", 750, depth - 100},
      {"Air in: 2.0 °C", 750, depth - 400},
      {"Air out: -3.0 °C", 750, depth - 300},
      {"Arktel", half_ - 300, 400 + 50},  // Arial 200, centred on 0 under the floor
  };
  for (const Case& c : cases) {
    const TCanvasOp* op = TextOp(canvas, c.text);
    ASSERT_NE(op, nullptr) << c.text;
    EXPECT_EQ(op->Rect.Left, c.x) << c.text;
    EXPECT_EQ(op->Rect.Top, c.y) << c.text;
    EXPECT_EQ(op->Font.Name, c.text == "Arktel" ? "Arial" : "Times New Roman") << c.text;
    EXPECT_EQ(op->Font.Height, c.text == "Arktel" ? 200 : 100) << c.text;
    EXPECT_EQ(op->BkMode, TBkMode::Opaque) << c.text;
    EXPECT_EQ(op->BkColor, clWhite) << c.text;
  }
  // Each legend line ends 100 before its text, 50 below its top.
  const auto lines = canvas.OpsOf(TCanvasOpKind::Polyline);
  for (int32_t y : {depth - 450, depth - 350, depth - 250}) {
    bool found = false;
    for (const TCanvasOp& op : lines) found = found || op.Points[0] == std::vector<TPoint>{{0, y}, {200, y}};
    EXPECT_TRUE(found) << y;
  }
}

TEST_F(HK1Draw, APatternDrawsAlikeEveryTime) {
  // The window's picture, a resize of it and a print after it draw the one
  // computed pattern.
  TRecordingCanvas first, again, printed(600, 600);
  const int32_t depth = D_ + THeittoKuvio::kLegendBand;
  k_.Draw(first, params_, 580, 400);
  k_.Draw(again, params_, 580, 400);
  EXPECT_EQ(k_.DepthExtent, D_);
  EXPECT_EQ(k_.JetList()->Count(), k_.Counts[0] + k_.Counts[1] + k_.Counts[2]);
  ASSERT_EQ(first.Ops.size(), again.Ops.size());
  for (size_t i = 0; i < first.Ops.size(); ++i) {
    EXPECT_EQ(first.Ops[i].Points, again.Ops[i].Points) << i;
    EXPECT_EQ(first.Ops[i].Pen, again.Ops[i].Pen) << i;
    EXPECT_EQ(first.Ops[i].Text, again.Ops[i].Text) << i;
  }
  k_.Draw(printed, params_, 2 * E_, 2 * depth);
  EXPECT_EQ(printed.Ops.size(), first.Ops.size());
  // Freed lists cannot be drawn; nor can a pattern never computed.
  k_.FreeLists();
  TRecordingCanvas none;
  EXPECT_THROW(k_.Draw(none, params_, 580, 400), EInternalError);
  THeittoKuvio fresh;
  EXPECT_THROW(fresh.Draw(none, params_, 580, 400), EInternalError);
  EXPECT_TRUE(none.Ops.empty());
}

}  // namespace

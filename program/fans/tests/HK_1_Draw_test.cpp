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
      {{clBlack, 10}, k_.Counts[hl10] + 2 + 1 + 3},               // 1.0 m/s, ceiling and floor, legend, scale bar
  };
  EXPECT_EQ(LinesByPen(canvas), expected);

  // The jet segments in list order after the grid and the unit, each end
  // point the list's rounded to centimetres.
  const auto lines = canvas.OpsOf(TCanvasOpKind::Polyline);
  const TCoordList& jet = *k_.JetList();
  const size_t firstJet = static_cast<size_t>(vertical + horizontal + 8);
  const auto cm = [](double m) { return static_cast<int32_t>(std::nearbyint(100 * m)); };
  for (int32_t index = 0; index < jet.Count(); ++index) {
    const TCoordRec& s = jet.Items(index);
    ASSERT_EQ(lines[firstJet + static_cast<size_t>(index)].Points[0],
              (std::vector<TPoint>{{cm(s.x1) + half_, cm(s.y1)}, {cm(s.x2) + half_, cm(s.y2)}}))
        << "segment " << index;
  }
  // The room after them: the ceiling and the floor across the width.
  const size_t room = firstJet + static_cast<size_t>(jet.Count());
  EXPECT_EQ(lines[room].Points[0], (std::vector<TPoint>{{0, 0}, {2 * half_, 0}}));
  EXPECT_EQ(lines[room + 1].Points[0], (std::vector<TPoint>{{0, 400}, {2 * half_, 400}}));
}

// No outline crosses the scale bar: it stands in the legend band, below
// every segment of the pattern.
TEST_F(HK1Draw, TheScaleBarStandsClearOfThePattern) {
  const THeittoKuvioParams wide[] = {params_, [&] {
                                       THeittoKuvioParams p = params_;
                                       p.Beta = 0.0f;  // a jet that falls to the floor
                                       return p;
                                     }()};
  for (const THeittoKuvioParams& p : wide) {
    THeittoKuvio k;
    float xs = 0, length = 0;
    k.Compute(p, xs, length);
    TRecordingCanvas canvas;
    const int32_t depth = k.DepthExtent + THeittoKuvio::kLegendBand;
    k.Draw(canvas, p, k.WidthExtent, depth);
    const auto lines = canvas.OpsOf(TCanvasOpKind::Polyline);
    const TCanvasOp* bar = nullptr;
    for (const TCanvasOp& op : lines)
      if (op.Pen.Width == 10 && op.Points[0].size() == 2 && op.Points[0][0].Y == op.Points[0][1].Y &&
          op.Points[0][1].X - op.Points[0][0].X == 100)
        bar = &op;
    ASSERT_NE(bar, nullptr) << "a bar of 1 m";
    int32_t lowest = 0;
    for (int32_t i = 0; i < k.JetList()->Count(); ++i)
      lowest = std::max(lowest, static_cast<int32_t>(std::nearbyint(100 * k.JetList()->Items(i).y2)));
    EXPECT_GT(bar->Points[0][0].Y - 25, lowest) << "its ticks below the lowest outline";
    const TCanvasOp* label = TextOp(canvas, "1 m");
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->Rect.Left, bar->Points[0][1].X + 5) << "its text beside it";
    EXPECT_GT(label->Rect.Top, lowest);
  }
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
  const Case cases[] = {
      {"0.2 m/s", 300, depth - 500},
      {"0.5 m/s", 300, depth - 400},
      {"1.0 m/s", 300, depth - 300},
      {"1 m", 750 + 150, depth - 500},  // the scale bar's, in the second column's free row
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
  // The scale bar of 1 m with its end ticks, in line with the 0.2 m/s line.
  for (const std::vector<TPoint>& bar : {std::vector<TPoint>{{750, depth - 450}, {850, depth - 450}},
                                         std::vector<TPoint>{{750, depth - 475}, {750, depth - 425}},
                                         std::vector<TPoint>{{850, depth - 475}, {850, depth - 425}}}) {
    bool found = false;
    for (const TCanvasOp& op : lines) found = found || (op.Points[0] == bar && op.Pen.Width == 10);
    EXPECT_TRUE(found) << bar[0].X << ", " << bar[0].Y;
  }
}

// Wordings too long for the pattern's width: the legend's texts, the
// velocities among them, shrink to one font together, and none runs into
// another or past the pattern's right edge.
TEST_F(HK1Draw, LongWordingsShrinkTheLegendToOneFontWithoutCollisions) {
  SetTextLookup([](int32_t n) -> std::string {
    switch (n) {
      case 12651: return "Width of the room available to the jet";
      case 12652: return "Height of the room";
      case 12653: return "Distance of the unit's top from the ceiling";
      case 12654: return "Angle of the deflector";
      case 12655: return "Temperature of the air entering";
      case 12656: return "Temperature of the air leaving";
      default: return "m";
    }
  });
  TRecordingCanvas canvas;  // 50 % wide characters, no leading
  const int32_t depth = D_ + THeittoKuvio::kLegendBand;
  k_.Draw(canvas, params_, E_, depth);  // 1 cm to a pixel, the pattern from 0 to E
  std::vector<TCanvasOp> legend;
  for (const TCanvasOp& op : canvas.OpsOf(TCanvasOpKind::Text))
    if (op.Rect.Top >= depth - 500 && op.Text != params_.Designation) legend.push_back(op);
  ASSERT_EQ(legend.size(), 3u + 1u + 2u + 4u) << "velocities, scale, two columns";
  // "Width ... jet: 8.0 m" is 45 characters: at height 100 it is 2250 wide,
  // with the second column's 50 characters far wider than the pattern.
  ASSERT_GT(2250 + 100 + 2500, E_);
  for (const TCanvasOp& op : legend) {
    EXPECT_EQ(op.Font.Height, legend[0].Font.Height) << op.Text;
    EXPECT_LT(op.Font.Height, 100) << op.Text;
    EXPECT_LE(op.Rect.Right, E_) << op.Text;
  }
  for (size_t i = 0; i < legend.size(); ++i)
    for (size_t j = i + 1; j < legend.size(); ++j) {
      const TRect& a = legend[i].Rect;
      const TRect& b = legend[j].Rect;
      EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
          << legend[i].Text << " / " << legend[j].Text;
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

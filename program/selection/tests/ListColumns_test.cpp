// The columns of the lists of alternatives: a heading or unit wider than
// its figures widens its column, a top line stands right-justified over its
// column and reaches left only over room no other top line takes, and the
// lines keep every figure whole in its column.
#include <gtest/gtest.h>

#include "../../foundation/tests/TableTextSource.h"
#include "ListColumns.h"
#include "PUnits.h"
#include "PEvSelF1Rules.h"
#include "PLCSelF1Rules.h"
#include "PProc.h"
#include "PUIGlob.h"

namespace {

struct TCellAt {
  int32_t Row, Column;
  std::string Text;
  int32_t Start, Width;
};

// The heading cell of a row and column; Width -1 when there is none.
TCellAt CellOf(const listcol::TListColumns& columns, int32_t row, int32_t column) {
  for (const listcol::THeadingCell& c : listcol::HeadingCells(columns))
    if (c.Row == row && c.Column == column) return {c.Row, c.Column, c.Text, c.Start, c.Width};
  return {row, column, "", 0, -1};
}

int32_t UnitNumber(TUnit unit) { return FirstUnitText + static_cast<int32_t>(unit); }

class ListColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTableTextSource& t = *texts_.Source;
    t.Add(12480, "Unit type");
    t.Add(12860, "Capacity");
    t.Add(12861, "T2");
    t.Add(12862, "qV");
    t.Add(12863, "dp");
    t.Add(12864, "Lp");
    t.Add(UnitNumber(TUnit::kW), "kW");
    t.Add(UnitNumber(TUnit::Celsius), "\xb0" "C");
    t.Add(UnitNumber(TUnit::LitrePerSecond), "l/s");
    t.Add(UnitNumber(TUnit::kPa), "kPa");
    t.Add(UnitNumber(TUnit::DecibelA), "dB(A)");
    t.Add(UnitNumber(TUnit::CircuitsTimesKW), "n*kW");
    t.Add(12481, "Circuits");
    t.Add(50000, "Price");
    t.Add(50002, "Energy cost PV");
    t.Add(50003, "(total)");
    kind_ = ListTexts2[0];
    ListTexts2[0] = "Total capacity";
  }
  void TearDown() override { ListTexts2[0] = kind_; }

  TTextBindingScope texts_;
  std::string kind_;
};

TEST_F(ListColumnsTest, HeadingsWidenTheirColumnsAndTopLinesStandOverTheirColumns) {
  TInputRec in;
  // By hand: designation 26 + 1; capacity widened to "Capacity" (8) + 1 at
  // 27; T2 6 + 2 at 36; qV widened to "[l/s]" (5) + 2 at 44; dp to "[kPa]"
  // (5) + 2 at 51; Lp to "[dB(A)]" (7) + 1 at 58; the price widened to its
  // top line "Energy cost PV" (14) at 66.
  const listcol::TListColumns c = lcsel::ListColumns(in, 2, "[EUR]");
  ASSERT_EQ(c.Columns.size(), 7u);
  const int32_t starts[] = {0, 27, 36, 44, 51, 58, 66};
  const int32_t widths[] = {26, 8, 6, 5, 5, 7, 14};
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(listcol::ColumnStart(c, i), starts[i]) << i;
    EXPECT_EQ(c.Columns[static_cast<size_t>(i)].Width, widths[i]) << i;
  }
  EXPECT_EQ(listcol::LineWidth(c), 80);
  // The capacity kind ends where its column ends (27 + 8 - 14 = 21); the
  // price's first line fills its column and never stands over the sound
  // column before it; names and units fill their columns.
  const TCellAt kind = CellOf(c, 0, c.Capacity);
  EXPECT_EQ(kind.Text, "Total capacity");
  EXPECT_EQ(kind.Start, 21);
  EXPECT_EQ(kind.Width, 14);
  const TCellAt top = CellOf(c, 0, c.Price);
  EXPECT_EQ(top.Text, "Energy cost PV");
  EXPECT_EQ(top.Start, 66);
  EXPECT_EQ(CellOf(c, 1, c.Price).Text, "(total)");
  EXPECT_EQ(CellOf(c, 2, c.Price).Text, "[EUR]");
  EXPECT_EQ(CellOf(c, 2, c.Price).Start, 66);
  EXPECT_EQ(CellOf(c, 2, c.Price).Width, 14);
  EXPECT_EQ(CellOf(c, 2, 3).Text, "[l/s]");
  EXPECT_EQ(CellOf(c, 1, 0).Text, "Unit type");
  EXPECT_EQ(CellOf(c, 2, 0).Width, -1) << "the designation has no unit";

  // A longer top line widens the price column as far: it starts where its
  // column starts.
  texts_.Source->Add(50002, std::string(45, 'E'));
  const listcol::TListColumns wide = lcsel::ListColumns(in, 2, "[EUR]");
  EXPECT_EQ(wide.Columns[static_cast<size_t>(wide.Price)].Width, 45);
  EXPECT_EQ(CellOf(wide, 0, wide.Price).Start, 66);
  EXPECT_EQ(CellOf(wide, 2, wide.Price).Start, 66);
}

TEST_F(ListColumnsTest, LinesPutEveryFigureUnderItsHeadingAndCutNone) {
  TInputRec in;
  TDefRec def;
  def.Optiot.Or_hn = 1;
  TValintaRec rec;
  rec.TyyppiStr = "WCAE-WCA 2-4R-2-W914-L1010";
  rec.Ptot = 48800;
  rec.T2_p = 273.15 + 35;
  rec.QV_p = 0.00235;
  rec.Dp_p = 23500;
  rec.Lp_a = 47;
  rec.Hinta = 12345.6;
  const listcol::TListColumns c = lcsel::ListColumns(in, 0, "[EUR]");
  const std::string line = lcsel::ListLine(0, in, def, rec, 0);
  ASSERT_EQ(static_cast<int32_t>(line.size()), listcol::LineWidth(c));
  // Each figure ends where its unit's cell ends.
  const char* figures[] = {"48.8", "35.0", "2.35", "23.5", "47", "12346"};
  for (int32_t i = 1; i < 7; ++i) {
    const TCellAt unit = CellOf(c, 2, i);
    ASSERT_GE(unit.Width, 0) << i;
    const std::string figure = figures[i - 1];
    EXPECT_EQ(line.substr(static_cast<size_t>(unit.Start + unit.Width) - figure.size(), figure.size()), figure) << i;
  }
  EXPECT_EQ(line.substr(0, 27), "WCAE-WCA 2-4R-2-W914-L1010 ");

  // A cell wider than its column is kept whole.
  listcol::TListColumns narrow;
  narrow.Columns = {{"", "", "", 3, 1, false}, {"", "", "", 2, 0, true}};
  EXPECT_EQ(listcol::JoinCells(narrow, {"12345", "a"}), "12345 a ");
}

TEST_F(ListColumnsTest, TheTwoPhaseCapacityShowsThreeDigitsInEveryLanguage) {
  // Three significant digits (KDFloatToStr1), whatever the width of the
  // heading: a four-character one as in English and Finnish, a five as in
  // Russian. The column is five wide, as a capacity below 1 kW needs. By
  // hand: designation 26 + 1, the capacity 5 + 2 at 27, the routes 9 + 2 at
  // 34, the sound widened to "[dB(A)]" (7) + 3 at 45, the price 8 at 55: 63
  // characters, the price 488.1 right-justified in 55 to 62.
  // The text source holds the Russian wording in its code page, 1251.
  for (const char* heading : {"Cap.", "\xCC\xEE\xF9\xED."}) {
    SCOPED_TRACE(heading);
    texts_.Source->Add(12860, heading);
    TInputRec in;
    TDefRec def;
    def.Optiot.Or_hn = 1;
    const listcol::TListColumns c = evsel::ListColumns(1, 0, "[EUR]");
    const int32_t start = 27;
    const int32_t width = 5;
    ASSERT_EQ(c.Columns[static_cast<size_t>(c.Capacity)].Width, width);
    struct Case {
      double capacity;  // W
      const char* shown;
    };
    const Case cases[] = {
        {48800, " 48.8"}, {-205, "0.205"}, {-200, "0.200"}, {5000, " 5.00"}, {1234567, " 1235"}};
    for (const Case& k : cases) {
      TValintaRec rec;
      rec.TyyppiStr = "NZG-2-4R-7-2-Z254-L55";
      rec.Ptot = k.capacity;
      rec.Lp_a = 0;
      rec.Hinta = 488.1;
      const std::string line = evsel::ListLine(1, in, def, rec, 0);
      ASSERT_EQ(CharCount(line), 63u) << k.shown;
      EXPECT_EQ(line.substr(58), "488.1") << k.shown << ": the price keeps its place";
      EXPECT_EQ(line.substr(static_cast<size_t>(start), static_cast<size_t>(width)), k.shown);
    }
  }
}

TEST_F(ListColumnsTest, TheTwoPhaseListNamesTheRoutesOfCondensersOnly) {
  const listcol::TListColumns condensers = evsel::ListColumns(0, 0, "[EUR]");
  EXPECT_EQ(CellOf(condensers, 1, condensers.Routes).Text, "Circuits");
  EXPECT_EQ(CellOf(condensers, 2, condensers.Routes).Text, "[n*kW]");
  const listcol::TListColumns evaporators = evsel::ListColumns(1, 0, "[EUR]");
  EXPECT_EQ(CellOf(evaporators, 1, evaporators.Routes).Width, -1);
  // The column keeps its place: the price starts where it does for
  // condensers.
  EXPECT_EQ(listcol::ColumnStart(evaporators, evaporators.Price), listcol::ColumnStart(condensers, condensers.Price));
  EXPECT_EQ(CellOf(evaporators, 2, evaporators.Capacity).Text, "[kW]");
  EXPECT_EQ(CellOf(evaporators, 1, 0).Text, "Unit type");
}

}  // namespace

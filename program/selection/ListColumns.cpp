/*
 * Turns column descriptions into the character positions of a fixed-pitch list and its headings. A
 * caller builds the columns with the factories here, runs FitHeadings once they stand in their
 * final order, and then takes rows from JoinCells and headings from HeadingCells. Both read the
 * same Width and Gap values, which keeps figures and headings aligned. Positions are not stored
 * but summed from the left, so a change to one column moves those after it.
 */
#include "ListColumns.h"

#include <algorithm>

#include "PProc.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUnits.h"

namespace listcol {

namespace {

// Narrowed to int32_t so that std::max can compare the count with a Width; it needs operands of
// one type.
int32_t Chars(const std::string& text) { return static_cast<int32_t>(CharCount(text)); }

// The language texts of the column names.
constexpr int32_t TextCapacity = 12860, TextSound = 12864;

}  // namespace

std::string Bracketed(const std::string& unit) { return "[" + unit + "]"; }

// Six characters and two brackets make at most 8, the least width PriceColumn gives its column.
std::string CurrencyLabel(const TOptionsRec& options) { return Bracketed(FirstChars(options.Or_val, 6)); }

// Goes from left to right because widening a column shifts the start of those after it. With start
// 0, Width 4 and a top line of 8 characters, topStart is -4; topEnd is still -1, so the column
// grows by 4 to 8 and the top line begins at 0.
void FitHeadings(TListColumns& columns) {
  int32_t start = 0, topEnd = -1;
  for (TListColumn& c : columns.Columns) {
    c.Width = std::max({c.Width, Chars(c.Name), Chars(c.Unit)});
    if (!c.Top.empty()) {
      // The top line ends where the column ends and keeps a blank after
      // the top line before it.
      const int32_t topStart = start + c.Width - std::max(c.Width, Chars(c.Top));
      // topEnd is one past the last character of the previous top line, so equality means the two
      // would touch. The widening moves this start to topEnd + 1.
      if (topStart <= topEnd) c.Width += topEnd + 1 - topStart;
      topEnd = start + c.Width;
    }
    start += c.Width + c.Gap;
  }
}

// An index past the end yields the sum over the whole list, blanks after the last column included;
// LineWidth relies on this.
int32_t ColumnStart(const TListColumns& columns, int32_t column) {
  int32_t start = 0;
  for (int32_t i = 0; i < column && i < static_cast<int32_t>(columns.Columns.size()); ++i) {
    start += columns.Columns[static_cast<size_t>(i)].Width + columns.Columns[static_cast<size_t>(i)].Gap;
  }
  return start;
}

int32_t LineWidth(const TListColumns& columns) {
  return ColumnStart(columns, static_cast<int32_t>(columns.Columns.size()));
}

std::string JoinCells(const TListColumns& columns, const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < columns.Columns.size(); ++i) {
    const TListColumn& c = columns.Columns[i];
    const std::string cell = i < cells.size() ? cells[i] : std::string();
    // A cell that is too long widens its own line only, and the cells after it shift right from
    // their headings.
    const int32_t width = std::max(c.Width, Chars(cell));
    line += c.Left ? PadRight(cell, width) : PadLeft(cell, width);
    // Gap must not be negative: the cast would turn it into a huge count.
    line += std::string(static_cast<size_t>(c.Gap), ' ');
  }
  return line;
}

std::vector<THeadingCell> HeadingCells(const TListColumns& columns) {
  std::vector<THeadingCell> cells;
  for (size_t i = 0; i < columns.Columns.size(); ++i) {
    const TListColumn& c = columns.Columns[i];
    const int32_t start = ColumnStart(columns, static_cast<int32_t>(i));
    const int32_t column = static_cast<int32_t>(i);
    if (!c.Top.empty()) {
      const int32_t width = std::max(c.Width, Chars(c.Top));
      // Shares the column's right edge and is right-justified even over a left-justified column.
      // With start 20, Width 5 and 8 characters of text, the cell runs from 17 to 25.
      cells.push_back({0, column, c.Top, start + c.Width - width, width, false});
    }
    if (!c.Name.empty()) cells.push_back({1, column, c.Name, start, c.Width, c.Left});
    if (!c.Unit.empty()) cells.push_back({2, column, c.Unit, start, c.Width, c.Left});
  }
  return cells;
}

TListColumn DesignationColumn() {
  TListColumn c;
  c.Name = LangText(TextDesignation);
  c.Width = DesignationWidth;
  c.Gap = 1;
  c.Left = true;
  return c;
}

namespace {
// A right-aligned column headed by a text and its unit in brackets.
TListColumn ValueColumn(int32_t text, ::TUnit unit, int32_t width, int32_t gap) {
  TListColumn c;
  c.Name = LangText(text);
  c.Unit = Bracketed(UnitSymbol(unit));
  c.Width = width;
  c.Gap = gap;
  return c;
}
}  // namespace

TListColumn CapacityColumn(int32_t width, int32_t gap) { return ValueColumn(TextCapacity, ::TUnit::kW, width, gap); }

TListColumn SoundColumn(int32_t width, int32_t gap) { return ValueColumn(TextSound, ::TUnit::DecibelA, width, gap); }

TListColumn PriceColumn(int32_t priceKind, const std::string& currencyLabel) {
  TListColumn c;
  switch (priceKind) {
    case 1:
      c.Top = LangText(50001);
      c.Name = LangText(50003);
      break;
    case 2:
      c.Top = LangText(50002);
      c.Name = LangText(50003);
      break;
    // Other kinds get the plain price heading here, while PriceText raises an error for them.
    default: c.Name = LangText(50000); break;
  }
  c.Unit = currencyLabel;
  // Wide enough for its top line too, which would otherwise start over the
  // sound column before it.
  c.Width = std::max<int32_t>(8, Chars(c.Top));
  return c;
}

std::string PriceText(int32_t priceKind, const TDefRec& def, const TValintaRec& rec) {
  switch (priceKind) {
    case 0: return def.Optiot.Or_hn && rec.Hinta > 0 ? FloatToStrDecimals(1, 5, rec.Hinta) : "--";
    case 1: return FloatToStrDecimals(1, 5, rec.LCC.TotalCost);
    case 2: return FloatToStrDecimals(1, 5, rec.LCC.EnergyCostPV);
    default: throw EInternalError("KD - Internal error 101 in PLCSelF1.");
  }
}

}  // namespace listcol

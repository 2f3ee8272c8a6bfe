#pragma once
// The columns of the list of alternatives that both selection windows show:
// one description per column (its heading lines, the width of its figures
// in characters, the blanks after it, its justification) from which the
// list's lines and the headings over them are both built, so that every
// heading stands over its column in every language and with every price
// column.
//
// The list is a fixed-pitch text list: a column is a run of characters of
// every line. Its heading has three lines: a top line (only the capacity
// kind and the first price heading use it), the name of the column ("Cap.",
// "T2") and its unit in brackets ("[kW]", "[°C]", the currency). A column
// is widened to its name and its unit; a top line stands right-justified
// over its column and may reach to the left over columns whose top line is
// empty (the column is widened where it would not). The designation column
// holds the longest designation a record stores (26 characters) and one
// blank after it.
#include <cstdint>
#include <string>
#include <vector>

#include "PLCGlob.h"

namespace listcol {

struct TListColumn {
  std::string Top, Name, Unit;  // the heading lines
  int32_t Width = 0;            // of the figures, in characters
  int32_t Gap = 0;              // blanks after the column
  bool Left = false;            // left-justified (else right-justified)
};

// Columns placed after FitHeadings.
struct TListColumns {
  std::vector<TListColumn> Columns;
  // Index of the price column (its heading lines are the price headings
  // and the currency), of the capacity column (its top line the capacity
  // kind in the one-phase window) and of the routes column (-1: none).
  int32_t Price = -1, Capacity = -1, Routes = -1;
};

// One heading line of one column as it stands over the list: the row (0
// top, 1 name, 2 unit), the column, the text, its first character and its
// width in characters (the text justified inside it like the column).
struct THeadingCell {
  int32_t Row = 0, Column = 0;
  std::string Text;
  int32_t Start = 0, Width = 0;
  bool Left = false;
};

constexpr int32_t HeadingRows = 3;
// The longest designation a record stores.
constexpr int32_t DesignationWidth = 26;

// Widens the columns to their names and units and to the top lines that
// would not fit in the free room to their left.
void FitHeadings(TListColumns& columns);
// The first character of each column.
int32_t ColumnStart(const TListColumns& columns, int32_t column);
// The characters of a whole line.
int32_t LineWidth(const TListColumns& columns);
// A line of the cells, one per column, each justified in its column's width
// and followed by its blanks. A cell is never cut.
std::string JoinCells(const TListColumns& columns, const std::vector<std::string>& cells);
// The heading lines of every column that has them.
std::vector<THeadingCell> HeadingCells(const TListColumns& columns);

// The designation column's heading.
inline constexpr int32_t TextDesignation = 12480;

// Columns both windows have. The unit texts come from the language
// database.
TListColumn DesignationColumn();
TListColumn CapacityColumn(int32_t width, int32_t gap);
TListColumn SoundColumn(int32_t width, int32_t gap);
// The price column of a price-column kind (0 price, 1 life-cycle cost, 2
// present value of the energy cost) with the currency label shown under it,
// 8 characters wide or as wide as its top line where that is wider.
TListColumn PriceColumn(int32_t priceKind, const std::string& currencyLabel);
// "[" + unit + "]".
std::string Bracketed(const std::string& unit);
// "[" + the options' currency (up to 6 characters) + "]".
std::string CurrencyLabel(const TOptionsRec& options);
// The price cell of a record: kind 0 the price when prices are shown on
// screen and it is above 0, else "--"; kind 1 the life-cycle total cost,
// kind 2 the present value of the energy cost. Any other kind raises
// EInternalError.
std::string PriceText(int32_t priceKind, const TDefRec& def, const TValintaRec& rec);


}  // namespace listcol

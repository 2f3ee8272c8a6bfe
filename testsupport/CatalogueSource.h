#pragma once
// The text sources of the sample catalogue (data/products in the source
// tree), read directly: the tests of the readers and engines take the
// values they expect from the tables the build compiled, not from figures
// written into the test. A table is its rows, each a map from the column's
// attribute number ("1200", "1601" ...) to the text of the cell.
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KdTestEnv.h"

namespace kdtest {

using TSourceRow = std::map<std::string, std::string>;

// The rows of a table: kind "series" or "refr", the series number and the
// class ("LO", "P1", "H1" ...), in the table's order.
inline std::vector<TSourceRow> SourceTable(const std::string& kind, int series, const std::string& cls) {
  char folder[16];
  std::snprintf(folder, sizeof folder, "Sarj%02d", series);
  const std::string path = SourceDir() + "/data/products/" + kind + "/" + folder + "/" + cls + ".tsv";
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<TSourceRow> rows;
  std::vector<std::string> columns;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    std::string cell;
    while (std::getline(cellsIn, cell, '\t')) cells.push_back(cell);
    if (columns.empty()) {
      columns = cells;
      continue;
    }
    TSourceRow row;
    for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) row[columns[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// The rows whose attribute has the value.
inline std::vector<TSourceRow> SourceRowsWhere(const std::vector<TSourceRow>& rows, const std::string& attribute,
                                               const std::string& value) {
  std::vector<TSourceRow> out;
  for (const TSourceRow& r : rows) {
    auto it = r.find(attribute);
    if (it != r.end() && it->second == value) out.push_back(r);
  }
  return out;
}

inline double SourceNumber(const TSourceRow& row, const std::string& attribute) {
  auto it = row.find(attribute);
  EXPECT_TRUE(it != row.end()) << attribute;
  double value = 0;
  // A decimal point in every locale, as the data files hold them.
  if (it != row.end()) std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  return value;
}

}  // namespace kdtest

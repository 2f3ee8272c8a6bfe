// The data builder: reading the sources and writing dictionary and data.
#include "DataBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <set>
#include <sstream>

#include "Datatype.h"
#include "Dictionary.h"
#include "Orbis.h"
#include "platform/CodePage.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"

namespace databuilder {

namespace {

namespace fs = std::filesystem;

// Throws and never returns, which lets PageOf and ColumnOf end in a Fail call with no return value
// after it.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw SourceError{where + ": " + message};
}

// Splits at runs of white space, so no word is ever empty and a blank line gives no words at all.
// ReadDescription relies on this when it looks at the first character of the first word.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Keeps empty parts, unlike Words: "a;;b" gives three parts and an empty text gives one empty
// part. Table rows depend on it, since a cell belongs to its column by position.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Strips blanks, tabs and carriage returns at both ends; a text of nothing else becomes empty.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Reads a whole number between lo and hi, both included. Base 0 lets the source choose the
// notation: "0x1F" is 31, and a leading 0 means octal, so "010" is 8.
long long Integer(const std::string& where, const std::string& text, long long lo, long long hi) {
  const std::string t = Trim(text);
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left from an
  // earlier call would look like a failure here.
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 0);
  // The empty test is needed because strtoll stops at once on an empty text, where *end is already
  // 0, and would pass it as the number 0.
  if (t.empty() || *end != 0 || errno != 0 || v < lo || v > hi) Fail(where, "not an integer in range: \"" + text + "\"");
  return v;
}

// Infinity and NaN are refused even where the parser accepts them, so they cannot reach a record
// through this path.
double Real(const std::string& where, const std::string& text) {
  double v = 0;
  if (!platform::TextToNumber(Trim(text), v) || !std::isfinite(v)) Fail(where, "not a number: \"" + text + "\"");
  return v;
}

// Also called with its result dropped, by ColumnOf, ReadTable and ReadDescription, so that a bad
// code page is reported at the line that names it and not at the first text using it.
platform::CodePage PageOf(const std::string& where, int cp) {
  if (cp == 1252) return platform::CodePage::Cp1252;
  if (cp == 1251) return platform::CodePage::Cp1251;
  Fail(where, "code page must be 1252 or 1251");
}

// A character the code page lacks would be stored as "?": it stops the build.
std::string Encode(const std::string& where, const std::string& utf8, int cp) {
  const std::string bytes = platform::FromUtf8(utf8, PageOf(where, cp));
  // Comparing the counts lets question marks of the source through: "Why?" has one before and one
  // after. A Cyrillic letter under 1252 adds one to the bytes only, and the counts differ.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
    Fail(where, "\"" + utf8 + "\" holds a character that code page " + std::to_string(cp) +
                    " does not have (it would be stored as \"?\")");
  return bytes;
}

// Copies the value as it lies in memory, so numbers land in the byte order of the machine running
// the build.
template <typename T>
void Append(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof v);
  out.insert(out.end(), b, b + sizeof v);
}

// Appends one value of a built-in datatype.
void AppendScalar(const std::string& where, int32_t type, const std::string& text, int fixedSize, int cp,
                  std::vector<uint8_t>& out) {
  switch (type) {
    case orbis::kTypeByte: out.push_back(static_cast<uint8_t>(Integer(where, text, 0, 255))); return;
    case orbis::kTypeInt16: Append(out, static_cast<int16_t>(Integer(where, text, -32768, 32767))); return;
    case orbis::kTypeInt32:
      // The range joins signed and unsigned 32-bit values, so a source may write either form.
      // 4294967295 is stored with the same 32 bits as -1.
      Append(out, static_cast<int32_t>(Integer(where, text, INT32_MIN, UINT32_MAX)));
      return;
    case orbis::kTypeFloat: Append(out, static_cast<float>(Real(where, text))); return;
    case orbis::kTypeDouble: Append(out, Real(where, text)); return;
    case orbis::kTypeDate: {
      const auto parts = Split(Trim(text), '-');
      if (parts.size() != 3) Fail(where, "a date is written YYYY-MM-DD: \"" + text + "\"");
      // The stored order is the reverse of the written one: 2024-12-25 becomes the byte 25, the
      // byte 12, then 2024 as a 16-bit integer, four bytes in all.
      out.push_back(static_cast<uint8_t>(Integer(where, parts[2], 1, 31)));
      out.push_back(static_cast<uint8_t>(Integer(where, parts[1], 1, 12)));
      Append(out, static_cast<int16_t>(Integer(where, parts[0], 0, 32767)));
      return;
    }
    case orbis::kTypePoint: {
      const auto parts = Words(text);
      if (parts.size() != 3) Fail(where, "a point is written \"x y z\": \"" + text + "\"");
      for (const auto& p : parts) Append(out, static_cast<float>(Real(where, p)));
      return;
    }
    case orbis::kTypeFixedText: {
      std::string bytes = Encode(where, text, cp);
      // The length is measured after encoding, so an accented letter that takes two bytes in UTF-8
      // counts as one here. Shorter texts are filled with zero bytes: "AB" in a member of size 4
      // gives A, B, 0, 0.
      if (static_cast<int>(bytes.size()) > fixedSize) Fail(where, "text longer than its member: \"" + text + "\"");
      bytes.resize(static_cast<size_t>(fixedSize), '\0');
      out.insert(out.end(), bytes.begin(), bytes.end());
      return;
    }
    default: Fail(where, "no value syntax for datatype " + std::to_string(type));
  }
}

// Returns null for an attribute that is not declared. The pointer leads into d.attributes, so
// adding an attribute can make it invalid.
const AttributeSpec* Find(const Description& d, int16_t number) {
  for (const auto& a : d.attributes)
    if (a.number == number) return &a;
  return nullptr;
}

// Recognises a cell that gives raw bytes, such as "0x0102" for the bytes 1 and 2, kept in the
// order written. On false the caller reads the cell in its ordinary syntax instead and must ignore
// what out holds, since a bad digit late in the text leaves the earlier bytes there.
bool HexBytes(const std::string& text, std::vector<uint8_t>* out) {
  const std::string t = Trim(text);
  // An odd length means a digit without its partner, so "0x123" is not taken as bytes. A bare "0x"
  // passes and gives no bytes.
  if (t.size() < 2 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X') || t.size() % 2 != 0) return false;
  for (size_t i = 2; i < t.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = t.substr(i, 2);
    long v = std::strtol(pair.c_str(), &end, 16);
    if (*end != 0) return false;
    out->push_back(static_cast<uint8_t>(v));
  }
  return true;
}

// Turns one cell into stored bytes by one of three routes, and count means something different in
// each: the number of bytes for a text, 1 for a structure, and the number of items for other
// datatypes. Column.codePage must already be the final one, because texts are encoded here.
Value CellValue(const Description& d, const std::string& where, const Column& column, const std::string& cell) {
  Value v;
  v.attribute = column.attribute;
  const int32_t type = orbis::DatatypeOfNumber(column.attribute, nullptr);
  if (type == orbis::kTypeText) {
    const std::string bytes = Encode(where, cell, column.codePage);
    // WriteDataFile narrows the count to 16 bits, whose largest value is 32767; this limit keeps a
    // text's byte count below that.
    if (bytes.size() > 32000) Fail(where, "text too long");
    v.bytes.assign(bytes.begin(), bytes.end());
    v.count = static_cast<int32_t>(bytes.size());
    return v;
  }
  if (orbis::IsStructuredAttribute(column.attribute)) {
    const AttributeSpec* spec = Find(d, column.attribute);
    if (!spec) Fail(where, "structured attribute " + std::to_string(column.attribute) + " is not in the dictionary");
    std::vector<uint8_t> raw;
    if (HexBytes(cell, &raw)) {
      v.bytes = raw;
    } else {
      const auto parts = Split(cell, ';');
      if (parts.size() != spec->members.size())
        Fail(where, "a structure takes one value per member, separated by \";\"");
      // Parts and members are paired by position, and the bytes are joined with no padding between
      // them. Since the cell is split at every ";", a text member cannot contain one in this
      // syntax.
      for (size_t i = 0; i < parts.size(); ++i)
        AppendScalar(where, spec->members[i].type, parts[i], spec->members[i].size, column.codePage, v.bytes);
      // A fixed structure takes its declared size: with a size of 8 and members that fill 6 bytes,
      // two zero bytes follow. Cells given as hex bytes do not pass here.
      if (spec->fixed) v.bytes.resize(static_cast<size_t>(spec->size), 0);
    }
    v.count = 1;
    return v;
  }
  const int16_t size = orbis::BuiltinDatatypeSize(type);
  // Besides reporting the fault, this keeps a zero size out of the remainder and the division
  // below.
  if (size == 0) Fail(where, "attribute " + std::to_string(column.attribute) + " has no datatype");
  std::vector<uint8_t> raw;
  if (HexBytes(cell, &raw)) {
    if (raw.size() % static_cast<size_t>(size) != 0) Fail(where, "hex bytes are not whole items");
    v.bytes = raw;
  } else {
    // Each part is one item: "1;2;3" for a 16-bit attribute gives six bytes, and the count below
    // comes to 3.
    for (const auto& part : Split(cell, ';')) AppendScalar(where, type, part, 0, column.codePage, v.bytes);
  }
  v.count = static_cast<int32_t>(v.bytes.size() / static_cast<size_t>(size));
  return v;
}

// Resolves a header such as "name:1251". The code page suffix is cut off first, then the rest is
// tried as "id", as an attribute number if it starts with a digit, and last as a symbol of the
// description. An attribute with the symbol "id" can therefore be reached only by its number.
Column ColumnOf(const Description& d, const std::string& where, const std::string& header) {
  Column c;
  c.codePage = d.codePage;
  std::string name = Trim(header);
  const size_t colon = name.find(':');
  if (colon != std::string::npos) {
    c.codePage = static_cast<int>(Integer(where, name.substr(colon + 1), 0, 99999));
    PageOf(where, c.codePage);
    name = name.substr(0, colon);
  }
  if (name == "id") {
    c.isId = true;
    return c;
  }
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
    // A number is not looked up among the declared attributes here. CellValue does look up
    // structured ones, because it needs their members.
    c.attribute = static_cast<int16_t>(Integer(where, name, 1000, 32767));
    return c;
  }
  for (const auto& a : d.attributes)
    if (a.symbol == name) {
      c.attribute = a.number;
      return c;
    }
  Fail(where, "unknown column \"" + name + "\"");
}

std::vector<uint8_t> ObjectIdOf(const Description& d, const std::string& where, const std::string& cell, int cp) {
  std::vector<uint8_t> id;
  if (d.numericIds) {
    // A numeric ID is stored as four binary bytes, matching the objectLength of 4 that
    // ReadDescription sets. The highest 32-bit value, 0xFFFFFFFF, is not accepted.
    Append(id, static_cast<uint32_t>(Integer(where, cell, 0, 0xFFFFFFFEll)));
    return id;
  }
  const std::string bytes = Encode(where, Trim(cell), cp);
  // The limit applies to the encoded bytes, which are what the key holds, and not to the UTF-8
  // length of the cell.
  if (bytes.size() > static_cast<size_t>(d.objectLength)) Fail(where, "object ID longer than " + std::to_string(d.objectLength));
  for (unsigned char ch : bytes)
    if (ch < 32) Fail(where, "object IDs hold no control characters");
  id.assign(bytes.begin(), bytes.end());
  return id;
}

// Gives -1 for a column that is not a wording, which ResolveWordings uses to pass over it.
int WordingIndex(const Description& d, int16_t attribute) {
  for (size_t i = 0; i < d.wordings.size(); ++i)
    if (d.wordings[i].attribute == attribute) return static_cast<int>(i);
  return -1;
}

std::string WordingColumns(const Description& d) {
  std::string names;
  for (const auto& w : d.wordings) names += (names.empty() ? "" : ", ") + w.language;
  return names;
}

// The format placeholders of a text in order ("%s", "%5.2f", "%ld", ...);
// "%%" is none.
std::string Placeholders(const std::string& text) {
  // Joins what it finds with blanks so that two texts can be compared as strings: "%5.2f m, %s"
  // gives "%5.2f %s". Flags, width and precision are part of the result, so "%d" and "%5d" count
  // as different.
  std::string found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::strchr("-+#0", text[j])) ++j;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
    while (j < text.size() && (text[j] == 'l' || text[j] == 'h')) ++j;
    // Only a known conversion letter completes a placeholder. Otherwise i stays on the percent
    // sign and the scan goes on right behind it, so "5 % of %s" still finds the "%s".
    if (j < text.size() && std::strchr("diouxXeEfgGsc", text[j])) {
      found += (found.empty() ? "" : " ") + text.substr(i, j + 1 - i);
      i = j;
    }
  }
  return found;
}

// A row of a description with wordings: a wording cell "=" takes the first
// wording's text; a wording left out or empty stops the build.
void ResolveWordings(const Description& d, const std::string& where, const std::vector<Column>& columns,
                     std::vector<std::string>& cells) {
  if (d.wordings.empty()) return;
  std::string number = "?";
  // Maps each wording to the index of its cell in this row; -1 means the row has no such cell,
  // either because no column carries it or because the line ends too early.
  std::vector<int> cellOf(d.wordings.size(), -1);
  for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    if (columns[i].isId) number = Trim(cells[i]);
    const int w = columns[i].isId ? -1 : WordingIndex(d, columns[i].attribute);
    if (w >= 0) cellOf[static_cast<size_t>(w)] = static_cast<int>(i);
  }
  const std::string text = "text " + number;
  const int first = cellOf[0];
  if (first >= 0 && cells[static_cast<size_t>(first)] == kSameWording)
    Fail(where, text + ": \"" + kSameWording + "\" stands for the " + d.wordings[0].language +
                    " text in the other languages; the " + d.wordings[0].language + " cell itself needs the text");
  // The copying comes before the search for empty cells. If the first wording is empty its copies
  // are empty too, and the loop below then names the first language, where the text has to be
  // added.
  for (size_t w = 1; w < d.wordings.size(); ++w) {
    const int at = cellOf[w];
    if (at >= 0 && first >= 0 && cells[static_cast<size_t>(at)] == kSameWording)
      cells[static_cast<size_t>(at)] = cells[static_cast<size_t>(first)];
  }
  for (size_t w = 0; w < d.wordings.size(); ++w) {
    const int at = cellOf[w];
    if (at >= 0 && !cells[static_cast<size_t>(at)].empty()) continue;
    Fail(where, text + " has no " + d.wordings[w].language + " wording" +
                    (at >= 0 ? " (cell " + std::to_string(at + 1) + " is empty)"
                             : " (the line has no cell for it)") +
                    ". Every text needs all its languages, cells separated by tabs: number, " + WordingColumns(d) +
                    ". Write the " + d.wordings[w].language + " wording, or \"" + kSameWording +
                    "\" in each other language where the text is the same in all of them (codes, units).");
  }
  // The loop above has stopped the build for any wording without a cell, so from here on the
  // entries of cellOf are valid indexes.
  const std::string expected = Placeholders(cells[static_cast<size_t>(first)]);
  for (size_t w = 1; w < d.wordings.size(); ++w) {
    const std::string got = Placeholders(cells[static_cast<size_t>(cellOf[w])]);
    if (got != expected)
      Fail(where, text + ": the " + d.wordings[w].language + " wording has the format placeholders \"" + got +
                      "\" where the " + d.wordings[0].language + " text has \"" + expected +
                      "\"; the program fills them in order, so keep the same ones in the same order.");
  }
}

// Appends the rows of one file. Columns come from the first matching table rule, from "@columns",
// or else from the first line that is neither blank, comment nor directive, which is then taken as
// the header. Directives act on the lines below them until changed again, so one file can hold
// several classes.
void ReadTable(const Description& d, const fs::path& file, std::vector<Row>& rows) {
  std::ifstream in(file);
  if (!in) Fail(file.string(), "cannot be read");
  std::string classId;
  int codePage = d.codePage;
  std::vector<Column> columns;
  bool haveColumns = false;
  const std::string fileName = file.filename().string();
  for (const auto& rule : d.tables)
    if (fnmatch(rule.pattern.c_str(), fileName.c_str(), 0) == 0) {
      classId = rule.classId;
      for (const auto& c : rule.columns) columns.push_back(ColumnOf(d, file.string() + ": table " + rule.pattern, c));
      haveColumns = true;
      break;
    }
  // Without a rule the file name supplies the class: AB.tsv gives "AB". Its length is checked only
  // when a row uses it, so a longer file name does no harm if "@class" comes first.
  if (classId.empty()) classId = file.stem().string();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with Windows line ends leave a carriage return here, which would otherwise become part
    // of the last cell's text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = file.string() + ":" + std::to_string(number);
    // Only a "#" in the very first position makes a comment, and skipped lines still count in the
    // reported line number. A data row cannot begin with "#" or "@".
    if (Trim(line).empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      const auto w = Words(line.substr(1));
      if (w.size() >= 2 && w[0] == "class") {
        classId = w[1];
      } else if (w.size() == 2 && w[0] == "codepage") {
        codePage = static_cast<int>(Integer(where, w[1], 0, 99999));
        PageOf(where, codePage);
      } else if (w.size() >= 2 && w[0] == "columns") {
        columns.clear();
        for (size_t i = 1; i < w.size(); ++i) columns.push_back(ColumnOf(d, where, w[i]));
        haveColumns = true;
      } else {
        Fail(where, "unknown directive");
      }
      continue;
    }
    auto cells = Split(line, '\t');
    if (!haveColumns) {
      for (const auto& c : cells) columns.push_back(ColumnOf(d, where, c));
      haveColumns = true;
      continue;
    }
    // Fewer cells than columns are allowed; the columns left over get no value in this row.
    if (cells.size() > columns.size()) Fail(where, "more cells than columns");
    // Must run before the cells are turned into values: a copied wording is then encoded in the
    // code page of its own column, not in that of the first language.
    ResolveWordings(d, where, columns, cells);
    if (classId.size() > static_cast<size_t>(d.classLength)) Fail(where, "class ID longer than the class-ID length");
    Row row;
    row.where = where;
    row.classId = classId;
    bool haveId = false;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (columns[i].isId) {
        row.objectId = ObjectIdOf(d, where, cells[i], codePage);
        haveId = true;
      } else if (!cells[i].empty()) {
        Column c = columns[i];
        // "@codepage" replaces the page of columns that still have the description's. With 1252
        // there and "@codepage 1251", a plain column changes to 1251, while a column with a
        // differing page of its own keeps it.
        if (c.codePage == d.codePage) c.codePage = codePage;
        row.values.push_back(CellValue(d, where, c, cells[i]));
      }
    }
    if (!haveId) Fail(where, "a row needs its id");
    rows.push_back(std::move(row));
  }
}

// Collects the engine's messages: any message while building is a fault.
class EngineMessages {
 public:
  // The sink holds a pointer to this object, so the object must stay where it was built while the
  // sink is installed. Text() is empty as long as no message has come.
  EngineMessages()
      : previous_(platform::SetMessageSink([this](const platform::Message& m) {
          texts_.push_back(m.text);
          return platform::MessageResult::Ok;
        })) {}
  // Puts back the sink found at construction. Objects whose lifetimes overlap must therefore end
  // in the reverse order of their creation.
  ~EngineMessages() { platform::SetMessageSink(previous_); }
  std::string Text() const {
    std::string all;
    for (const auto& t : texts_) all += (all.empty() ? "" : "; ") + t;
    return all;
  }

 private:
  // Has to stay declared before previous_: members are initialised in this order, and setting up
  // previous_ installs the sink that writes to this list.
  std::vector<std::string> texts_;
  platform::MessageSink previous_;
};

// Only negative results are failures; zero and positive ones pass, which suits the calls that
// return a handle.
void Check(const std::string& where, int16_t result, const char* what, const EngineMessages& messages) {
  if (result < 0) Fail(where, std::string(what) + " failed with " + std::to_string(result) + " " + messages.Text());
}

// Fills the unused rest of the field with zeros. The text is checked against max alone, so max
// must not exceed the field size N; a text of exactly N characters would have no closing zero.
template <size_t N>
void CopyField(const std::string& where, char (&field)[N], const std::string& text, size_t max) {
  if (text.size() > max) Fail(where, "\"" + text + "\" is longer than " + std::to_string(max) + " characters");
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

}  // namespace

// Lines act in the order they stand: a member joins the attribute above it, and a class ID is
// measured against the class length read so far. Column names in table rules are kept as text and
// resolved by ReadTable, so a rule may stand before its attributes.
Description ReadDescription(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot be read");
  Description d;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    const auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& key = w[0];
    auto need = [&](size_t n) {
      // n counts the keyword itself, so need(2) asks for one value.
      if (w.size() < n) Fail(where, "\"" + key + "\" needs " + std::to_string(n - 1) + " values");
    };
    if (key == "name") {
      need(2);
      if (w[1].size() > 13) Fail(where, "a dictionary name has at most 13 characters");
      d.name = w[1];
    } else if (key == "idkind") {
      need(2);
      if (w[1] != "numeric" && w[1] != "text") Fail(where, "idkind is numeric or text");
      d.numericIds = w[1] == "numeric";
    } else if (key == "keykind") {
      need(2);
      d.keyKind = static_cast<int16_t>(Integer(where, w[1], 1, 2));
    } else if (key == "classlength") {
      need(2);
      d.classLength = static_cast<int16_t>(Integer(where, w[1], 0, 4));
    } else if (key == "objectlength") {
      need(2);
      d.objectLength = static_cast<int16_t>(Integer(where, w[1], 1, 50));
    } else if (key == "blocksize") {
      need(2);
      d.blockSize = static_cast<int16_t>(Integer(where, w[1], 64, 32767));
    } else if (key == "userversion") {
      need(2);
      d.userVersion = static_cast<int32_t>(Integer(where, w[1], INT32_MIN, INT32_MAX));
    } else if (key == "codepage") {
      need(2);
      d.codePage = static_cast<int>(Integer(where, w[1], 0, 99999));
      PageOf(where, d.codePage);
    } else if (key == "password") {
      need(2);
      d.password = w[1];
    } else if (key == "attribute" || key == "member") {
      need(3);
      const bool member = key == "member";
      if (member && (d.attributes.empty() || !orbis::IsStructuredAttribute(d.attributes.back().number)))
        Fail(where, "a member follows a structured attribute");
      const int16_t n = static_cast<int16_t>(Integer(where, w[1], member ? 200 : 1000, member ? 998 : 32767));
      if (w[2].size() > 21) Fail(where, "a symbol has at most 21 characters");
      int size = 0;
      bool fixed = false;
      for (size_t i = 3; i < w.size(); ++i) {
        // A "size" with nothing after it does not match here and ends up as an unknown word.
        if (w[i] == "size" && i + 1 < w.size()) {
          size = static_cast<int>(Integer(where, w[++i], 0, 255));
        } else if (w[i] == "fixed") {
          fixed = true;
        } else {
          Fail(where, "unknown word \"" + w[i] + "\"");
        }
      }
      if (member) {
        // Fixed text is the one member type that must state its size, since AppendScalar pads and
        // limits the text by it.
        if (n == orbis::kTypeFixedText && size == 0) Fail(where, "a member 201 needs its size");
        if (n != orbis::kTypeFixedText && orbis::BuiltinDatatypeSize(n) == 0) Fail(where, "unknown member datatype");
        d.attributes.back().members.push_back({n, w[2], size});
      } else {
        bool unknown = false;
        orbis::DatatypeOfNumber(n, &unknown);
        if (unknown) Fail(where, "attribute number " + w[1] + " has no datatype");
        if (Find(d, n)) Fail(where, "attribute " + w[1] + " given twice");
        if (fixed && !orbis::IsStructuredAttribute(n)) Fail(where, "only a structure has a fixed size");
        d.attributes.push_back({n, w[2], size, fixed, {}});
      }
    } else if (key == "class") {
      need(3);
      if (w[1].size() > static_cast<size_t>(d.classLength)) Fail(where, "class ID longer than the class-ID length");
      d.classes.push_back({w[1], w[2]});
    } else if (key == "method") {
      need(5);
      d.methods.push_back({w[1], w[2], w[3], w[4]});
    } else if (key == "wordings") {
      // The keyword plus pairs makes an odd number of words: 3 for one language, 5 for two. The
      // first pair is the one "=" refers to.
      if (w.size() < 3 || w.size() % 2 == 0) Fail(where, "wordings <attribute> <language> [<attribute> <language>]...");
      for (size_t i = 1; i + 1 < w.size(); i += 2)
        d.wordings.push_back({static_cast<int16_t>(Integer(where, w[i], 1000, 32767)), w[i + 1]});
    } else if (key == "table") {
      if (w.size() < 6 || w[2] != "class" || w[4] != "columns") Fail(where, "table <pattern> class <id> columns ...");
      d.tables.push_back({w[1], w[3], {w.begin() + 5, w.end()}});
    } else {
      Fail(where, "unknown keyword \"" + key + "\"");
    }
  }
  if (d.name.empty()) Fail(path, "the dictionary needs a name");
  // Overrides any keykind and objectlength lines, wherever they stand, because ObjectIdOf writes
  // numeric IDs as exactly four bytes.
  if (d.numericIds) {
    d.keyKind = 2;
    d.objectLength = 4;
  }
  if (d.classLength + d.objectLength > 50) Fail(path, "class and object IDs exceed 50 bytes");
  return d;
}

std::vector<Row> ReadTables(const Description& description, const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
  if (ec) Fail(folder, "cannot be listed");
  // Directory order is unspecified; sorting makes the row order, and which of two equal keys is
  // reported, the same on each run.
  std::sort(files.begin(), files.end());
  std::vector<Row> rows;
  for (const auto& f : files) ReadTable(description, f, rows);
  return rows;
}

// Creates the dictionary in the engine, fills its lists directly, then saves and releases it. The
// handle is released on the failure path too, before the error travels on.
void WriteDictionary(const Description& d, const std::string& path) {
  EngineMessages messages;
  // For text IDs this is the length of the whole key: with a class length of 2 and an object
  // length of 8, key kind 1 gives 10 and key kind 2, where the class is no part of the key, gives
  // 8.
  const int16_t idKind = d.numericIds ? -4 : static_cast<int16_t>(d.keyKind == 1 ? d.classLength + d.objectLength : d.objectLength);
  const int16_t h = ddx_createdatabase(d.name.c_str(), d.blockSize, idKind, d.keyKind, d.classLength, d.objectLength,
                                       d.userVersion);
  Check(path, h, "ddx_createdatabase", messages);
  auto* dict = static_cast<orbis::TDictionary*>(ddx_getdbptr(h));
  try {
    for (const auto& a : d.attributes) {
      orbis::TAttEntry entry;
      entry.number = a.number;
      CopyField(path, entry.symbol, a.symbol, 21);
      entry.size = static_cast<uint8_t>(a.size);
      entry.sizeFlag = a.fixed ? 1 : 0;
      dict->attributes.push_back(entry);
      // Members go into the same flat list directly behind their structure, so position alone ties
      // them to it. A structure with two members takes three entries.
      for (const auto& m : a.members) {
        orbis::TAttEntry member;
        member.number = m.type;
        CopyField(path, member.symbol, m.symbol, 21);
        member.size = static_cast<uint8_t>(m.size);
        dict->attributes.push_back(member);
      }
    }
    for (const auto& c : d.classes) {
      orbis::TClassEntry entry;
      // Class IDs are filled up with blanks, not zeros. The copy fits because ReadDescription
      // holds them to the class length, which is at most 4.
      std::memset(entry.id, ' ', 4);
      std::memcpy(entry.id, c.id.data(), c.id.size());
      CopyField(path, entry.symbol, c.symbol, 21);
      dict->classes.push_back(entry);
    }
    for (const auto& m : d.methods) {
      orbis::TMethodEntry entry;
      CopyField(path, entry.name, m.name, 9);
      CopyField(path, entry.text1, m.text1, 13);
      CopyField(path, entry.text2, m.text2, 13);
      std::memset(entry.classId, ' ', 4);
      // ReadDescription does not limit this ID, so it has to be checked before the copy into the
      // four-byte field.
      if (m.classId.size() > 4) Fail(path, "a method's class ID has at most 4 characters");
      std::memcpy(entry.classId, m.classId.data(), m.classId.size());
      dict->methods.push_back(entry);
    }
    if (!d.password.empty()) Check(path, ddx_setpassword(h, d.password.c_str()), "ddx_setpassword", messages);
    dict->editing = 1;
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    Check(path, ddx_savedatabase(h, path.c_str()), "ddx_savedatabase", messages);
  } catch (...) {
    ddx_releasedatabase(h);
    throw;
  }
  ddx_releasedatabase(h);
}

void WriteDataFile(const std::string& dictionaryPath, const std::vector<Row>& rows, const std::string& path) {
  EngineMessages messages;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  // Removes the result of an earlier build, so that its records are not mixed with the new ones. A
  // file that does not exist is no error here.
  fs::remove(path, ec);
  const int16_t db = oxopendatabase(dictionaryPath.c_str(), path.c_str(), 1);
  Check(path, db, "oxopendatabase", messages);
  // Closes the context on every way out, including a Fail in the row loop. It is declared after
  // messages and so destroyed first, which means messages during closing still reach the
  // collector.
  struct Release {
    int16_t db;
    ~Release() { oxclosedatabase(db); }
  } release{db};
  Check(path, oxbeginquickupdate(db), "oxbeginquickupdate", messages);
  std::set<std::pair<std::string, std::vector<uint8_t>>> keys;
  int16_t keyKind = 1;
  ddx_getIDinfo(oxgetddx(db), nullptr, &keyKind, nullptr, nullptr);
  for (const Row& row : rows) {
    std::vector<uint8_t> object = row.objectId;
    // The engine gets a bare pointer without a length, so the ID is padded with zeros to 50 bytes,
    // the most that ReadDescription allows for class and object ID together.
    object.resize(std::max<size_t>(object.size(), 50), 0);
    // The class counts towards uniqueness only for key kind 1. Otherwise the same object ID under
    // two classes is a repeated key.
    std::string key = keyKind == 1 ? row.classId : "";
    if (!keys.insert({key, row.objectId}).second) Fail(row.where, "this key is given twice");
    uint8_t* record = oxcreaterec(db, row.classId.c_str(), reinterpret_cast<const char*>(object.data()));
    if (!record) Fail(row.where, "oxcreaterec failed " + messages.Text());
    for (const Value& v : row.values) {
      // The record pointer is passed by address so that the call can replace it; no copy of the
      // old pointer may be kept across this line.
      const int16_t r = oxinsertatt(db, &record, v.attribute, v.bytes.data(), static_cast<int16_t>(v.count));
      if (r < 0) {
        oxreleaserec(record);
        Fail(row.where, "attribute " + std::to_string(v.attribute) + ": oxinsertatt failed with " + std::to_string(r) +
                            " " + messages.Text());
      }
    }
    const int16_t saved = oxsaverec(db, record);
    // Released before the result is checked, because Check may throw and the record would then
    // stay allocated.
    oxreleaserec(record);
    Check(row.where, saved, "oxsaverec", messages);
  }
  Check(path, oxendquick(db), "oxendquick", messages);
  // A message fails the build even when every call returned success.
  if (!messages.Text().empty()) Fail(path, "the engine reported: " + messages.Text());
}

}  // namespace databuilder

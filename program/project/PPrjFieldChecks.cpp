/*
 * Decides whether a project file's stored records, or the input and definition structures in
 * memory, hold values the program can work with. For a file, ProjectFileSound walks the records,
 * and each one passes through RecordShapeOf, which steps over its bytes attribute by attribute and
 * hands the values to ItemValuesSound. What is allowed comes from tables keyed by class id, built
 * on first use and only read afterwards. The structures in memory take a separate path:
 * UnsoundInputField and UnsoundDefinitionField compare members with fixed limits and return the
 * name of the first one that fails, or an empty string.
 */
#include "PPrjFieldChecks.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "Orbis.h"
#include "PLCGlob.h"
#include "PPrjRecIO.h"

namespace {

// ---------------------------------------------------------------------------
// Shapes.

TAttShape One(int16_t n) { return {n, 1, 1, true}; }
// Absence is accepted, but when the attribute is present it must still hold exactly one value.
TAttShape Optional(int16_t n) { return {n, 1, 1, false}; }
// The minimum count is 1, so an empty text passes only by leaving the attribute out; a stored
// count of 0 is refused.
TAttShape Text(int16_t n) { return {n, 1, 30000, false}; }
// As with a text, an empty list is expressed by a missing attribute, since a count of 0 falls
// below the minimum.
TAttShape List(int16_t n, int16_t max) { return {n, 1, max, false}; }
TAttShape Exactly(int16_t n, int16_t count) { return {n, count, count, true}; }

// Both ends belong to the range: {1326, 1337} adds twelve required single values.
void Range(std::vector<TAttShape>& shape, int16_t first, int16_t last) {
  for (int16_t n = first; n <= last; ++n) shape.push_back(One(n));
}

// Ranges are only shorthand for runs of One. An attribute that is optional or holds several values
// has to be named in the first list and kept out of the ranges, because RecordShapeOf takes the
// last entry it finds for a number.
std::vector<TAttShape> Shape(std::initializer_list<TAttShape> atts,
                             std::initializer_list<std::pair<int16_t, int16_t>> ranges = {}) {
  std::vector<TAttShape> shape(atts);
  for (const auto& [first, last] : ranges) Range(shape, first, last);
  return shape;
}

// The map is built once and never changed, so pointers into it, such as those ProjectClassShape
// returns, stay valid while the program runs. A class that stores a new attribute needs it added
// here, since RecordShapeOf refuses numbers it does not find.
const std::map<std::string, std::vector<TAttShape>>& Shapes() {
  static const std::map<std::string, std::vector<TAttShape>> shapes = [] {
    std::map<std::string, std::vector<TAttShape>> s;
    s["GE0"] = Shape({One(1631), One(2307), One(1175)});
    s["I01"] = Shape({Text(1500), Optional(1600), One(1601), One(1602), One(1603), One(1604), One(1605),
                      List(1110, 154), One(1227), One(1450)},
                     {{1100, 1109}, {1200, 1208}, {1300, 1315}});
    s["I02"] = s["I03"] = Shape({One(1200), One(1622), One(1127), One(1126)}, {{1326, 1337}});
    s["I04"] = Shape({One(1200), One(1209), One(1210)}, {{1128, 1133}, {1338, 1340}});
    s["I05"] = Shape({One(1200), One(1341), One(1342), Optional(1623), Optional(1624)}, {{1134, 1137}});
    s["I06"] = Shape({One(1200), One(1166)}, {{1138, 1147}, {1343, 1345}});
    s["I07"] = Shape({One(1200), One(1148), One(1401), One(1346), One(1347)});
    s["I08"] = Shape({One(1149)}, {{1348, 1356}});
    // The list limits match the member ranges in ListRanges: members must rise strictly, so values
    // 0 to 15 allow at most 16 of them and 0 to 61 at most 62.
    s["D01"] = Shape({One(1200), One(1111), List(1112, 16), List(1113, 16), List(1114, 62), List(1115, 62),
                      Exactly(1122, 3), Exactly(1123, 3), One(1124), One(1125), One(2301), One(1629)},
                     {{1116, 1121}, {1167, 1170}, {1319, 1325}});
    s["R01"] = Shape({One(1200), One(1614), One(1630), One(1615), One(1616), One(1617), One(1619), One(1620)},
                     {{1370, 1391}});
    s["C01"] = s["C02"] = Shape({One(1200), One(1357), One(1358)}, {{1211, 1220}, {1150, 1161}});
    s["C03"] = s["C04"] = Shape({One(1200), One(1162)}, {{1359, 1366}, {1625, 1628}});
    s["C13"] = s["C14"] = Shape({One(1200), One(1219), One(1221), One(1222), One(1150), One(1162), One(1163),
                                 One(1359), One(1369), One(1367), One(1368), One(1628)});
    s["C07"] = s["C08"] = Shape({One(1200), One(1163), One(2306), One(1371)}, {{1171, 1174}, {2302, 2305}});
    s["C05"] = s["C06"] = Shape({One(1200), One(1176), One(2308), One(2309)}, {{1632, 1635}});
    s["C09"] = s["C10"] = s["C11"] = s["C12"] =
        Shape({One(1200), One(1164), One(1165), Text(1501)}, {{1223, 1226}, {1392, 1399}});
    return s;
  }();
  return shapes;
}

// The item size of an attribute by its number (the number modulo 1000
// gives the datatype); structured attributes take their size from the
// dictionary. 0 for a number of no known type.
int16_t ItemSize(int16_t db, int16_t number) {
  // For example, 1326 gives 326 and so a 4-byte single, 1401 gives 401 and an 8-byte double, and
  // 1450 gives 450 and a 12-byte point of three singles.
  const int32_t m = number % 1000;
  if (m >= 100 && m < 200) return 2;
  if (m >= 200 && m < 250) return 4;
  if (m >= 300 && m < 400) return 4;
  if (m >= 400 && m < 450) return 8;
  if (m >= 450 && m < 500) return 12;
  if (m >= 500 && m < 600) return 1;
  if (m >= 600 && m < 900) return ddx_attitemsize(oxgetddx(db), number);
  return 0;
}

bool IsText(int16_t number) {
  const int32_t m = number % 1000;
  return m >= 500 && m < 600;
}

// Attributes follow each other without padding, so a value can start at an odd address; copying
// the bytes avoids an unaligned read.
int16_t GetI16(const uint8_t* at) {
  int16_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The ranges of the stored integers that name codes, counts and flags.
struct TIntRange {
  // Both limits are themselves allowed values.
  int32_t Lo, Hi;
};
constexpr TIntRange kFlag{0, 1};
constexpr TIntRange kByte{0, 255};
constexpr TIntRange kUnit{0, 2};
constexpr TIntRange kStoredSubstance{0, 39};
constexpr TIntRange kAnyVersion{1, INT32_MAX};

// An integer attribute without an entry here is accepted with whatever value it has, so a new code
// or flag is limited only once it is listed.
const std::map<std::string, std::map<int16_t, TIntRange>>& IntRanges() {
  static const std::map<std::string, std::map<int16_t, TIntRange>> ranges = [] {
    std::map<std::string, std::map<int16_t, TIntRange>> r;
    r["I01"] = {{1100, {0, 7}},   {1101, {0, 12}},   {1102, {0, 2}},    {1103, kFlag},  {1104, kFlag},
                {1105, kFlag},    {1106, kFlag},     {1107, kFlag},     {1108, kFlag},  {1109, {0, 1000}},
                {1200, kAnyVersion}, {1201, kUnit},  {1202, kUnit},     {1203, kUnit},  {1204, kUnit},
                {1205, kUnit},    {1206, kUnit},     {1207, kFlag},     {1208, {0, 1000000}}, {1227, kUnit}};
    r["I02"] = r["I03"] = {{1200, {1, 6}}, {1127, kStoredSubstance}, {1126, {0, 3}}};
    r["I04"] = {{1200, {1, 3}}, {1209, {0, 10000000}}, {1210, {0, 1000}}, {1128, kFlag}, {1129, kFlag},
                {1130, kFlag},  {1131, kFlag},         {1132, kUnit},     {1133, {0, 7}}};
    r["I05"] = {{1200, {1, 1}}, {1134, kFlag}, {1135, kByte}, {1136, kByte}, {1137, kByte}};
    r["I06"] = {{1200, {1, 3}}, {1166, kByte}};
    // This has to follow the assignment above, which replaces the whole inner map and would drop
    // entries added earlier.
    for (int16_t n = 1138; n <= 1147; ++n) r["I06"][n] = kByte;
    r["I07"] = {{1200, {1, 2}}, {1148, kByte}};
    r["I08"] = {{1149, {0, 2}}};
    // The upper limit of 1123 follows SortKindCount, as do the Laj_tapa checks in
    // UnsoundDefinitionField, so a new sort kind widens both together.
    r["D01"] = {{1200, {1, 6}}, {1111, kFlag}, {1116, {0, 150}}, {1117, kFlag}, {1118, kFlag}, {1119, kFlag},
                {1120, kFlag},  {1121, kFlag}, {1124, kFlag},    {1125, kFlag}, {1167, kFlag}, {1168, kFlag},
                {1169, kFlag},  {1170, kFlag}, {1122, {-9, 9}}, {1123, {0, SortKindCount - 1}}};
    r["C01"] = r["C02"] = {{1200, {1, 7}}, {1153, kFlag}, {1154, kFlag}, {1155, kFlag}, {1156, kFlag},
                           {1157, kFlag},  {1158, kFlag}, {1159, {0, 22}}};
    r["C13"] = r["C14"] = {{1163, kStoredSubstance}};
    r["C07"] = r["C08"] = {{1163, kStoredSubstance}, {1171, kStoredSubstance}};
    r["C09"] = r["C10"] = r["C11"] = r["C12"] = {{1165, kStoredSubstance}};
    return r;
  }();
  return ranges;
}

// The member lists and the ranges of their members.
const std::map<std::string, std::map<int16_t, TIntRange>>& ListRanges() {
  static const std::map<std::string, std::map<int16_t, TIntRange>> ranges = {
      {"I01", {{1110, {0, 159}}}},
      {"D01", {{1112, {0, 15}}, {1113, {0, 15}}, {1114, {0, 61}}, {1115, {0, 61}}}},
  };
  return ranges;
}

// Classes whose numbers are read back: every single, double and point of
// them is a finite number. (The result record is never read back; the
// condenser connections keep their values bit for bit.)
bool ReadsNumbers(const std::string& classId) {
  return classId != "R01" && classId != "C09" && classId != "C10" && classId != "C11" && classId != "C12";
}

// The values of one item: integers in their ranges, members ascending in
// theirs, reals finite.
bool ItemValuesSound(const std::string& classId, int16_t number, const uint8_t* values, int16_t count) {
  // The same split of number modulo 1000 as in ItemSize; the two must agree, because the offsets
  // used below assume the sizes given there.
  const int32_t m = number % 1000;
  if (m >= 300 && m < 500) {
    if (!ReadsNumbers(classId)) return true;
    const int16_t width = m < 400 ? 4 : (m < 450 ? 8 : 12);
    // A point counts as one item but holds three singles, so two points mean six numbers to test.
    const int16_t reals = static_cast<int16_t>(count * (width == 12 ? 3 : 1));
    for (int16_t i = 0; i < reals; ++i) {
      double v;
      if (width == 8) {
        std::memcpy(&v, values + 8 * i, 8);
      } else {
        float f;
        std::memcpy(&f, values + 4 * i, 4);
        // Widening a single to double keeps NaN and infinity as they are, so one test serves both
        // widths.
        v = f;
      }
      if (!std::isfinite(v)) return false;
    }
    return true;
  }
  // Texts and structured items have no value check here; for them RecordShapeOf tests only the
  // count and that the bytes fit in the record.
  if (m < 100 || m >= 250) return true;
  std::vector<int32_t> ints;
  for (int16_t i = 0; i < count; ++i) {
    if (m < 200) {
      ints.push_back(GetI16(values + 2 * i));
    } else {
      int32_t v;
      std::memcpy(&v, values + 4 * i, 4);
      ints.push_back(v);
    }
  }
  // Member lists are looked up first and decided there, since they need the ascending order as
  // well as the range. Other integers go on to IntRanges.
  if (const auto c = ListRanges().find(classId); c != ListRanges().end()) {
    if (const auto a = c->second.find(number); a != c->second.end()) {
      // Nothing is lost in the narrowing: the listed attributes, 1110 and 1112 to 1115, are stored
      // as 2-byte integers.
      std::vector<int16_t> members(ints.begin(), ints.end());
      return MembersSound(members, a->second.Lo, a->second.Hi);
    }
  }
  if (const auto c = IntRanges().find(classId); c != IntRanges().end()) {
    if (const auto a = c->second.find(number); a != c->second.end()) {
      // In an array each value has to lie in the range, so one bad entry among the three of 1122
      // fails the attribute.
      for (int32_t v : ints)
        if (v < a->second.Lo || v > a->second.Hi) return false;
    }
  }
  return true;
}

// Takes max in characters but compares bytes: a limit of 30 lets up to 90 bytes through. Control
// characters, including tab and line breaks, are refused, and an empty text is sound.
bool SoundText(const std::string& text, size_t max) {
  if (text.size() > max * 3) return false;  // UTF-8: at most three bytes a stored character
  // The bytes must be read as unsigned: where char is signed, the bytes of a multi-byte UTF-8
  // character would be negative and fail the test below.
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

// Limits are inclusive, and NaN or infinity fails whatever the limits are.
bool In(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }
// A temperature a window leaves at 0 when it does not ask for it.
bool TemperatureOrZero(double v, double lo, double hi) { return v == 0 || In(v, lo, hi); }

// Stored singles: limits given in °C or to a few decimals are met within
// the single's precision.
constexpr double kSlack = 0.01;
constexpr double kKelvin = 273.15;

// The result is already computed when the entry is built, so every check in a list runs, even
// after one has failed. A check therefore must not rely on an earlier one having passed.
struct TFieldCheck {
  const char* Name;
  bool Sound;
};

// List order decides which name is reported when several fields are unsound.
std::string FirstUnsound(std::initializer_list<TFieldCheck> checks) {
  for (const TFieldCheck& c : checks)
    if (!c.Sound) return c.Name;
  return "";
}

// The side goes in front of the name, giving for example "Ilma.M_T", so the same member can be
// told apart in the two media of the input. A Paine of exactly 0 is accepted although the range
// starts at 1000.
std::string UnsoundMedium(const char* side, const TValiaineRec& m) {
  const TMuuAineRec& u = m.MuuAine;
  const std::string field = FirstUnsound({
      {"Aine", m.Aine <= 39},
      {"Paine", m.Paine == 0 || In(m.Paine, 1000, 1e8)},
      {"Konsentraatio", In(m.Konsentraatio, 0, 100)},
      {"M_Nimi", SoundText(u.M_Nimi, 31)},
      {"M_OloMuoto", u.M_OloMuoto <= 3},
      {"M_T", In(u.M_T, 0, 1000)},
      {"M_p", In(u.M_p, 0, 1e9)},
      {"M_Rho", In(u.M_Rho, 0, 1e5)},
      {"M_cp", In(u.M_cp, 0, 1e6)},
      {"M_Lambda", In(u.M_Lambda, 0, 1e3)},
      {"M_Nyy", In(u.M_Nyy, 0, 1)},
      {"M_T_JP", In(u.M_T_JP, 0, 1000)},
      {"M_Entalpia", In(u.M_Entalpia, -1e9, 1e9)},
      {"M_T_c", In(u.M_T_c, 0, 2000)},
      {"M_p_c", In(u.M_p_c, 0, 1e10)},
  });
  return field.empty() ? "" : std::string(side) + "." + field;
}

}  // namespace

// Returns nullptr for a class that is not in the table, which ProjectFileSound treats as an
// unsound file. The caller does not own the result.
const std::vector<TAttShape>* ProjectClassShape(const std::string& classId) {
  const auto it = Shapes().find(classId);
  return it == Shapes().end() ? nullptr : &it->second;
}

// Each member must be greater than the one before, so duplicates fail along with wrong order: {1,
// 3, 3} is refused. An empty list is sound.
bool MembersSound(const std::vector<int16_t>& members, int32_t lo, int32_t hi) {
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i] < lo || members[i] > hi) return false;
    if (i > 0 && members[i] <= members[i - 1]) return false;
  }
  return true;
}

namespace {

// Walks a record laid out as a 2-byte total length, the class and object ids, then the attributes:
// a 2-byte number, a 2-byte count for texts and arrays, and the values. Every read is preceded by
// a check against the length, and that order has to stay, because the length and counts come from
// the file itself. Any mismatch ends the walk with false.
bool RecordShapeOf(int16_t db, const uint8_t* rec, const std::string& classId, const std::vector<TAttShape>& shape) {
  int16_t idKind = 0, keyKind = 0, classLength = 0, objectLength = 0;
  if (ddx_getIDinfo(oxgetddx(db), &idKind, &keyKind, &classLength, &objectLength) < 0) return false;
  const int32_t length = GetI16(rec);
  // The stored length counts its own two bytes and the ids, so the smallest acceptable record ends
  // exactly here, without attributes.
  int32_t at = 2 + classLength + objectLength;
  if (length < at || length > 32000) return false;
  std::set<int16_t> seen;
  while (at < length) {
    if (at + 2 > length) return false;
    const int16_t stored = GetI16(rec + at);
    // INT16_MIN has no positive counterpart in 16 bits, so it must be ruled out before the sign is
    // removed below.
    if (stored == 0 || stored == INT16_MIN) return false;
    const int16_t number = static_cast<int16_t>(stored < 0 ? -stored : stored);
    const TAttShape* att = nullptr;
    for (const TAttShape& a : shape)
      if (a.Number == number) att = &a;
    // An attribute foreign to the class and one that appears a second time are both refused; the
    // set also serves the check for required attributes at the end.
    if (!att || !seen.insert(number).second) return false;
    const bool text = IsText(number);
    // The writer negates the number of an array of more than one value;
    // a text always has its count.
    if (text && stored < 0) return false;
    const bool hasCount = text || stored < 0;
    int16_t count = 1;
    int32_t header = 2;
    if (hasCount) {
      if (at + 4 > length) return false;
      count = GetI16(rec + at + 2);
      header = 4;
      // A single value is stored under the plain number without a count, so a negated number with
      // a count of 1, 0 or less is malformed.
      if (!text && count < 2) return false;
    }
    // This also stops a text with a zero or negative count, since the minimum is 1, and so keeps
    // the byte total below from going negative.
    if (count < att->MinCount || count > att->MaxCount) return false;
    const int16_t size = ItemSize(db, number);
    if (size <= 0) return false;
    // Computed in 32 bits because count times size can exceed 16. Three values of 1122, for
    // example, take 4 bytes of header and 6 of data, moving the position on by 10.
    const int32_t bytes = static_cast<int32_t>(count) * size;
    if (at + header + bytes > length) return false;
    if (!ItemValuesSound(classId, number, rec + at + header, count)) return false;
    at += header + bytes;
  }
  if (at != length) return false;
  // Only now is it known which attributes were present; optional ones may be missing.
  for (const TAttShape& a : shape)
    if (a.Required && !seen.count(a.Number)) return false;
  return true;
}

// Trailing blanks and zero bytes are cut off so that the id compares equal to the plain keys of
// the tables.
std::string ClassOf(int16_t db, const uint8_t* rec) {
  char cls[8] = {};
  char obj[64] = {};
  oxgetID(db, rec, cls, obj);
  std::string id(cls, 3);
  while (!id.empty() && (id.back() == ' ' || id.back() == '\0')) id.pop_back();
  return id;
}

// With project key "n", "n-10" is accepted, while "n-" and "n-1a" are not: at least one digit and
// nothing but digits must follow the dash.
bool ItemKeySound(const std::string& key, const std::string& projectKey) {
  const std::string prefix = projectKey + "-";
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < key.size(); ++i)
    if (key[i] < '0' || key[i] > '9') return false;
  return true;
}

}  // namespace

// The caller supplies the shape, but the value ranges still come from the class id in the record.
// A null record is unsound.
bool RecordShapeSound(int16_t db, const uint8_t* record, const std::vector<TAttShape>& shape) {
  return record && RecordShapeOf(db, record, ClassOf(db, record), shape);
}

// The key is taken from the first I01 record, the one class that must be present, and every other
// record is measured against it. The key is left empty without an I01, but is set even when the
// file then proves unsound, so callers must go by the result.
bool ProjectFileSound(int16_t db, std::string* key) {
  key->clear();
  uint8_t* input = oxfirstmember(db, "I01");
  if (!input) return false;
  *key = PrjRecordKey(db, input);
  oxreleaserec(input);
  std::set<std::string> classes;
  int32_t walked = 0;
  bool sound = true;
  for (uint8_t* rec = oxfirstrec(db); rec && sound;) {
    ++walked;
    const std::string cls = ClassOf(db, rec);
    const std::string recordKey = PrjRecordKey(db, rec);
    const std::vector<TAttShape>* shape = ProjectClassShape(cls);
    // Distributor items are the only classes that may occur more than once, each record with its
    // own numbered key; any other class may appear once, under the project key itself.
    const bool item = cls == "C05" || cls == "C06";
    if (!shape) {
      sound = false;
    } else if (item ? !ItemKeySound(recordKey, *key) : (recordKey != *key || !classes.insert(cls).second)) {
      sound = false;
    } else {
      sound = RecordShapeOf(db, rec, cls, *shape);
    }
    // The reader finds its records by their keys: the index must lead to
    // each one the walk meets.
    if (sound) {
      char obj[64] = {};
      oxgetID(db, rec, nullptr, obj);
      sound = oxexistrec(db, cls.c_str(), obj) == 1;
    }
    // The next record is fetched while the current one is still held, because the walk continues
    // from it. After a failure the walk ends here, but the current record is still released below.
    uint8_t* next = sound ? oxnextrec(db, rec) : nullptr;
    oxreleaserec(rec);
    rec = next;
  }
  // A walk cut short looks the same as one that reached the end, so the error state and the number
  // of records visited are compared as well.
  return sound && oxgetlasterror(db) == 0 && walked == oxgetnrecs(db);
}

// Fields are checked in a fixed order: single members first, then the two noise arrays, then the
// Ilma and Neste media. Some fields accept a special value outside their range, such as -1 for
// Ptot_haluttu and Peff_haluttu or 0 for several temperatures.
std::string UnsoundInputField(const TInputRec& r) {
  // Temperatures are compared in kelvin, so -60 to 80 °C becomes 213.14 to 353.16. Without the
  // slack an entry of exactly -60 °C could fail, since 213.15 as a single is slightly below that
  // value.
  const double t1Lo = -60 + kKelvin - kSlack, t1Hi = 80 + kKelvin + kSlack;
  const double tpLo = -60 + kKelvin - kSlack, tpHi = 150 + kKelvin + kSlack;
  const std::string field = FirstUnsound({
      {"SaveName", SoundText(r.SaveName.Str(), 30)},
      {"TuoteKoodi", SoundText(r.TuoteKoodi.Str(), 7)},
      {"TilausNro", SoundText(r.TilausNro.Str(), 10)},
      {"TilausRiviNro", SoundText(r.TilausRiviNro.Str(), 5)},
      {"Prosessi", r.Prosessi <= 7},
      {"KDModule", r.KDModule <= 12},
      {"HoyrKayttoTapa", r.HoyrKayttoTapa <= 2},
      {"VertTeho", r.VertTeho <= 1},
      {"PaineYksikko_i", r.PaineYksikko_i <= 2},
      {"KosteusYks1_i", r.KosteusYks1_i <= 2},
      {"KosteusYks2_i", r.KosteusYks2_i <= 2},
      {"PaineYksikko_p", r.PaineYksikko_p <= 2},
      {"VirtausYks_p", r.VirtausYks_p <= 2},
      {"LpYksikko", r.LpYksikko <= 2},
      {"DpYksikko_p", r.DpYksikko_p <= 2},
      {"HVMalli", r.HVMalli == 0 || r.HVMalli == 1},
      {"Version", r.Version >= 0 && r.Version <= 1000000},
      {"Ptot_haluttu", r.Ptot_haluttu == -1 || In(r.Ptot_haluttu, 0, 1e9)},
      {"Peff_haluttu", r.Peff_haluttu == -1 || In(r.Peff_haluttu, 0, 1e9)},
      {"T1_i", TemperatureOrZero(r.T1_i, t1Lo, t1Hi)},
      {"RH1_i", In(r.RH1_i, 0, r.KosteusYks1_i == 1 ? 100 + kSlack : 1e7)},
      {"T2_i_haluttu", TemperatureOrZero(r.T2_i_haluttu, 150, 600)},
      {"RH2_i_haluttu", In(r.RH2_i_haluttu, 0, 1e7)},
      {"T1_p", TemperatureOrZero(r.T1_p, tpLo, tpHi)},
      {"T2_p_haluttu", TemperatureOrZero(r.T2_p_haluttu, tpLo, tpHi)},
      {"T_refr", TemperatureOrZero(r.T_refr, tpLo, tpHi)},
      {"DT_tulistus", In(r.DT_tulistus, 0, 200)},
      {"DT_alijaahdytys", In(r.DT_alijaahdytys, 0, 200)},
      {"T_Paisari", TemperatureOrZero(r.T_Paisari, 150, 600)},
      {"Kiertoluku", In(r.Kiertoluku, 0, 1000)},
      {"Virtaama_p", In(r.Virtaama_p, 0, 1e9)},
      {"Max_dp_p", In(r.Max_dp_p, 0, 1e10)},
      {"Max_Lp", In(r.Max_Lp, 0, 150)},
      {"Lp_HavaintoPisteX", In(r.Lp_HavaintoPisteX, -1e4, 1e4)},
      {"Lp_HavaintoPisteY", In(r.Lp_HavaintoPisteY, -1e4, 1e4)},
      {"Lp_HavaintoPisteZ", In(r.Lp_HavaintoPisteZ, -1e4, 1e4)},
      {"PuhRec.Puh_id", r.PuhRec.Puh_id >= 0 && r.PuhRec.Puh_id <= 10000000},
      {"PuhRec.PuhLkm", r.PuhRec.PuhLkm >= 0 && r.PuhRec.PuhLkm <= 1000},
      {"PuhRec.Puhallin", r.PuhRec.Puhallin <= 1},
      {"PuhRec.UlosPuh", r.PuhRec.UlosPuh <= 1},
      {"PuhRec.UseFanESP", r.PuhRec.UseFanESP <= 1},
      {"PuhRec.UseFanRes", r.PuhRec.UseFanRes <= 1},
      {"PuhRec.VirtausYksikko", r.PuhRec.VirtausYksikko <= 2},
      {"PuhRec.Sahkoverkko", r.PuhRec.Sahkoverkko <= 7},
      {"PuhRec.ESP", In(r.PuhRec.ESP, 0, 1e5)},
      {"PuhRec.VastusK", In(r.PuhRec.VastusK, 0, 1e4)},
      {"PuhRec.Virtaama", In(r.PuhRec.Virtaama, 0, 1e6)},
      {"LpAAddSources", In(r.LpAAddSources, -200, 200)},
      {"LpAAttenuations", In(r.LpAAttenuations, -200, 200)},
      {"Rakenne.K1", In(r.Rakenne.K1, -1e9, 1e9)},
      {"Rakenne.K2", In(r.Rakenne.K2, -1e9, 1e9)},
      {"Rakenne.M_tot", In(r.Rakenne.M_tot, -1e9, 1e9)},
      {"Korjaus.Ks", r.Korjaus.Ks == 0 || In(r.Korjaus.Ks, 1e-3, 1e3)},
      {"Korjaus.Const", In(r.Korjaus.Const, 0, 1e6)},
      {"Korjaus.R_lisa_U", In(r.Korjaus.R_lisa_U, 0, 10)},
      {"Energia.Investment", In(r.Energia.Investment, 0, 1e12)},
      {"Energia.ControllerPrice", In(r.Energia.ControllerPrice, 0, 1e12)},
      {"Energia.EnergyPrice", In(r.Energia.EnergyPrice, 0, 1e6)},
      {"Energia.Inflation", In(r.Energia.Inflation, -1, 10)},
      {"Energia.Escalation", In(r.Energia.Escalation, -1, 10)},
      {"Energia.Interest", In(r.Energia.Interest, -1, 10)},
      {"Energia.UtilizationDegree", In(r.Energia.UtilizationDegree, 0, 1)},
      {"Energia.TotOperYears", In(r.Energia.TotOperYears, 0, 200)},
      {"Energia.PowerInput", In(r.Energia.PowerInput, 0, 1e9)},
      {"Energia.Controller", r.Energia.Controller <= 2},
  });
  if (!field.empty()) return field;
  // The name is returned without the index, so the caller learns which array is unsound but not
  // which of its eight entries.
  for (int i = 0; i < 8; ++i) {
    if (r.LpAddSources[i] < -200 || r.LpAddSources[i] > 200) return "LpAddSources";
    if (r.LpAttenuations[i] < -200 || r.LpAttenuations[i] > 200) return "LpAttenuations";
  }
  if (const std::string air = UnsoundMedium("Ilma", r.Ilma); !air.empty()) return air;
  return UnsoundMedium("Neste", r.Neste);
}

// Works like UnsoundInputField, with an empty string meaning that all fields are sound. The sort
// columns Laj_kmn1 to Laj_kmn3 may be negative, from -9 to 9.
std::string UnsoundDefinitionField(const TDefRec& d) {
  return FirstUnsound({
      {"LaskTapa", d.LaskTapa <= 1},
      {"DT2_p_ylos", In(d.DT2_p_ylos, 0, 100)},
      {"DT2_p_alas", In(d.DT2_p_alas, 0, 100)},
      {"DTeho_ylos", In(d.DTeho_ylos, 0, 100)},
      {"DTeho_alas", In(d.DTeho_alas, 0, 100)},
      {"DMax_Lp", d.DMax_Lp >= 0 && d.DMax_Lp <= 150},
      {"Min_w_p", In(d.Min_w_p, 0, 100)},
      {"Max_w_p", In(d.Max_w_p, 0, 100)},
      {"Min_Re_p", In(d.Min_Re_p, 0, 1e7)},
      {"Laj_tapa1", d.Laj_tapa1 < SortKindCount},
      {"Laj_tapa2", d.Laj_tapa2 < SortKindCount},
      {"Laj_tapa3", d.Laj_tapa3 < SortKindCount},
      {"Laj_kmn1", d.Laj_kmn1 >= -9 && d.Laj_kmn1 <= 9},
      {"Laj_kmn2", d.Laj_kmn2 >= -9 && d.Laj_kmn2 <= 9},
      {"Laj_kmn3", d.Laj_kmn3 >= -9 && d.Laj_kmn3 <= 9},
      {"Optiot.Or_VHin", d.Optiot.Or_VHin <= 1},
      {"Optiot.Or_hn", d.Optiot.Or_hn <= 1},
      {"Optiot.Or_ht", d.Optiot.Or_ht <= 1},
      {"Optiot.Or_LCCt", d.Optiot.Or_LCCt <= 1},
      {"Optiot.Or_k", In(d.Optiot.Or_k, 0, 1e6)},
      {"Optiot.Or_val", SoundText(d.Optiot.Or_val, 5)},
  });
}

#include "POrbisDB.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "Orbis.h"
#include "POrbisRec.h"
#include "POptions.h"
#include "PSettings.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

// ---------------------------------------------------------------------------
// Series file codes: "Sarj" and the series number in two digits. Series 0
// and 13 are placeholders without a data file.

const char* const SeriesFileCodes[SeriesCount] = {
    "Sarj00", "Sarj01", "Sarj02", "Sarj03", "Sarj04", "Sarj05", "Sarj06", "Sarj07", "Sarj08",
    "Sarj09", "Sarj10", "Sarj11", "Sarj12", "Sarj13", "Sarj14", "Sarj15", "Sarj16", "Sarj17",
    "Sarj18", "Sarj19", "Sarj20", "Sarj21", "Sarj22", "Sarj23", "Sarj24", "Sarj25", "Sarj26",
    "Sarj27", "Sarj28", "Sarj29", "Sarj30", "Sarj31", "Sarj32", "Sarj33", "Sarj34", "Sarj35",
    "Sarj36", "Sarj37", "Sarj38", "Sarj39", "Sarj40", "Sarj41", "Sarj42", "Sarj43", "Sarj44",
    "Sarj45", "Sarj46", "Sarj47", "Sarj48", "Sarj49", "Sarj50", "Sarj51", "Sarj52", "Sarj53",
    "Sarj54", "Sarj55", "Sarj56", "Sarj57", "Sarj58", "Sarj59", "Sarj60", "Sarj61",
};

std::string SeriesFileCode(int32_t series) {
  if (series < 0 || series >= SeriesCount) return {};
  return SeriesFileCodes[series];
}

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string ProductDBFolder() {
  std::string folder = FolderOverride();
  if (folder.empty()) folder = KDProgramFolder();
  if (folder.empty()) return platform::ProgramFolder();
  if (folder.back() != '/') folder += '/';
  return folder;
}

void SetProductDBFolder(const std::string& folder) { FolderOverride() = folder; }

std::string ProductDictionaryPath() { return ProductDBFolder() + "AkDatab.DDX"; }
std::string RefrDictionaryPath() { return ProductDBFolder() + "AkHT2.ddx"; }
std::string SeriesDataPath(int32_t series) {
  return ProductDBFolder() + "DevDB/Ak" + SeriesFileCode(series) + ".db";
}
std::string SeriesRefrPath(int32_t series) {
  return ProductDBFolder() + "DevDB/Ak" + SeriesFileCode(series) + "Ref.db";
}

// ---------------------------------------------------------------------------
// Medium numbers.

const int32_t MediumNumbers[MediumNumberCount] = {
    0,  1,  2,  3,  4,  5,  6,  29, 30, 31, 32, 33, 7,  8,  9,  10, 11, 12, 34, 13,
    37, 14, 15, 16, 17, 18, 19, 35, 20, 38, 21, 22, 23, 24, 25, 26, 36, 27, 39, 28,
};

int32_t MediumNumber(int32_t substanceCode) {
  if (substanceCode < 0 || substanceCode >= MediumNumberCount) return -1;
  return MediumNumbers[substanceCode];
}

int32_t SubstanceOfMediumNumber(int32_t mediumNumber) {
  for (int32_t code = 0; code < MediumNumberCount; ++code)
    if (MediumNumbers[code] == mediumNumber) return code;
  return -1;
}

// ---------------------------------------------------------------------------
// Price lists.

namespace {
TPriceListSource& PriceSource() {
  static TPriceListSource source;
  return source;
}
}  // namespace

TPriceList PriceListInForce() {
  if (PriceSource()) return PriceSource()();
  return ProgramOptions().Or_VHin ? TPriceList::Export : TPriceList::Domestic;
}

void SetPriceListSource(TPriceListSource source) { PriceSource() = std::move(source); }

double PriceInForce(float domestic, float exportPrice, float third) {
  switch (PriceListInForce()) {
    case TPriceList::Domestic: return domestic;
    case TPriceList::Third: return third;
    default: return exportPrice;
  }
}

// ---------------------------------------------------------------------------
// Reading attribute values out of a record buffer.

using namespace orbisrec;

namespace {

TLOValues ReadLO(int16_t db, const uint8_t* r) {
  TLOValues v;
  v.A1200 = I32(db, r, 1200);
  v.A1201 = I32(db, r, 1201);
  v.A1102 = I16(db, r, 1102);
  v.A1103 = I16(db, r, 1103);
  v.A1104 = I16(db, r, 1104);
  v.A1105 = I16(db, r, 1105);
  v.A1106 = I16(db, r, 1106);
  v.A1107 = I16(db, r, 1107);
  v.A1108 = I16(db, r, 1108);
  v.A1301 = F32(db, r, 1301);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  v.A1601 = Text(db, r, 1601);
  v.A1602 = Text(db, r, 1602);
  v.A1603 = Text(db, r, 1603);
  return v;
}

TP1Values ReadP1(int16_t db, const uint8_t* r) {
  TP1Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1109 = I16(db, r, 1109);
  v.A1110 = I16(db, r, 1110);
  v.A1111 = I16(db, r, 1111);
  v.A1112 = I16(db, r, 1112);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  v.A1603 = Text(db, r, 1603);
  v.A1604 = Text(db, r, 1604);
  v.A1605 = Text(db, r, 1605);
  return v;
}

TP2Values ReadP2(int16_t db, const uint8_t* r) {
  TP2Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1109 = I16(db, r, 1109);
  v.A1110 = I16(db, r, 1110);
  v.A1111 = I16(db, r, 1111);
  v.A1128 = I16(db, r, 1128);
  v.A1129 = I16(db, r, 1129);
  v.A1603 = Text(db, r, 1603);
  v.A1627 = Text(db, r, 1627, 10);
  v.A1628 = Text(db, r, 1628);
  v.A1629 = Text(db, r, 1629);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  return v;
}

TPUValues ReadPU(int16_t db, const uint8_t* r) {
  TPUValues v;
  v.A1200 = I32(db, r, 1200);
  v.A1113 = I16(db, r, 1113);
  v.A1114 = I16(db, r, 1114);
  v.A1115 = I16(db, r, 1115);
  v.A1116 = I16(db, r, 1116);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  v.A1603 = Text(db, r, 1603);
  v.A1606 = Text(db, r, 1606);
  v.A1607 = Text(db, r, 1607);
  v.A1608 = Text(db, r, 1608);
  return v;
}

TIVValues ReadIV(int16_t db, const uint8_t* r) {
  TIVValues v;
  v.A1200 = I32(db, r, 1200);
  v.A1113 = I16(db, r, 1113);
  v.A1114 = I16(db, r, 1114);
  v.A1117 = I16(db, r, 1117);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  v.A1305 = F32(db, r, 1305);
  v.A1306 = F32(db, r, 1306);
  v.A1603 = Text(db, r, 1603);
  v.A1609 = Text(db, r, 1609);
  v.A1610 = Text(db, r, 1610);
  return v;
}

TH1Values ReadH1(int16_t db, const uint8_t* r) {
  TH1Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1204 = I32(db, r, 1204);
  v.A1113 = I16(db, r, 1113);
  v.A1114 = I16(db, r, 1114);
  v.A1117 = I16(db, r, 1117);
  v.A1130 = I16(db, r, 1130);
  v.A1131 = I16(db, r, 1131);
  v.A1627 = Text(db, r, 1627, 10);
  v.A1603 = Text(db, r, 1603, 2);
  v.A1312 = F32(db, r, 1312);
  return v;
}

TPKValues ReadPK(int16_t db, const uint8_t* r) {
  TPKValues v;
  v.A1201 = I32(db, r, 1201);
  v.A1120 = I16(db, r, 1120);
  v.A1307 = F32(db, r, 1307);
  v.A1308 = F32(db, r, 1308);
  v.A1309 = F32(db, r, 1309);
  return v;
}

TM1Values ReadM1(int16_t db, const uint8_t* r) {
  TM1Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1611 = Text(db, r, 1611);
  v.A1620 = Text(db, r, 1620);
  v.A1621 = Text(db, r, 1621);
  v.A1622 = Text(db, r, 1622);
  v.A1623 = Text(db, r, 1623);
  return v;
}

TM2Values ReadM2(int16_t db, const uint8_t* r) {
  TM2Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1117 = I16(db, r, 1117);
  v.A1611 = Text(db, r, 1611);
  v.A1620 = Text(db, r, 1620);
  v.A1621 = Text(db, r, 1621);
  v.A1623 = Text(db, r, 1623);
  return v;
}

TV4Values ReadV4(int16_t db, const uint8_t* r) {
  TV4Values v;
  v.A1200 = I32(db, r, 1200);
  v.A1119 = I16(db, r, 1119);
  v.A1118 = I16(db, r, 1118);
  v.A1302 = F32(db, r, 1302);
  v.A1303 = F32(db, r, 1303);
  v.A1304 = F32(db, r, 1304);
  v.A1611 = Text(db, r, 1611);
  v.A1603 = Text(db, r, 1603);
  v.A1612 = Text(db, r, 1612);
  v.A1613 = Text(db, r, 1613);
  v.A1614 = Text(db, r, 1614);
  v.A1615 = Text(db, r, 1615);
  v.A1616 = Text(db, r, 1616);
  return v;
}

// The program-wide state of the loaded series: the values of every record
// of the classes kept in memory, the collected H1 records and the open
// database, all held by one reader.
struct TSeriesState {
  const TOrbisDB2* Owner = nullptr;
  int16_t Handle = -1;
  int32_t Series = -1;
  std::vector<TLOValues> LO;
  std::vector<TP1Values> P1;
  std::vector<TP2Values> P2;
  std::vector<TPUValues> PU;
  std::vector<TIVValues> IV;
  std::vector<TM1Values> M1;
  std::vector<TM2Values> M2;
  std::vector<TPKValues> PK;
  std::vector<TH1Values> H1;
  std::array<size_t, TOrbisDB2::ClassCount + 1> Pos{};  // walk positions, H1 last
};

TSeriesState& State() {
  static TSeriesState state;
  return state;
}

// The refrigerant table and its open database, held by one T2fOrbisDB2.
struct TRefrState {
  const T2fOrbisDB2* Owner = nullptr;
  int16_t Handle = -1;
  std::vector<TRefrRow> Rows;  // row n is Rows[n - 1]
};

TRefrState& RefrState() {
  static TRefrState state;
  return state;
}

void CloseDatabase(int16_t db) {
  oxendquick(db);
  oxclosedatabase(db);
}

// Opens a data file with its dictionary in quick read: the handle, or -1305
// when the file cannot be opened or read (a damaged file).
int16_t OpenQuickRead(const std::string& dictionary, const std::string& data) {
  int16_t db = oxopendatabase(dictionary.c_str(), data.c_str(), 0);
  if (db < 0) return ProductDBOpenFailed;
  if (oxbeginquickread(db) < 0) {
    oxclosedatabase(db);
    return ProductDBOpenFailed;
  }
  return db;
}

// A series file that opens is read only when it is whole (DataFileWhole):
// a file cut short or with damaged records gives -1306 and is closed,
// where its walks would end early or read damaged values.
int16_t OpenWholeQuickRead(const std::string& dictionary, const std::string& data) {
  const int16_t db = OpenQuickRead(dictionary, data);
  if (db < 0) return db;
  if (!DataFileWhole(db, KnownAttributes(dictionary))) {
    CloseDatabase(db);
    return ProductDBDamaged;
  }
  return db;
}

[[noreturn]] void RaiseInUse() { throw EKDGeneralError(ProductDBInUseError); }

}  // namespace

// ---------------------------------------------------------------------------
// TOrbisDB2

TOrbisDB2::~TOrbisDB2() { ReleaseAll(); }

bool TOrbisDB2::IsLoaded() const { return State().Owner == this; }

int16_t TOrbisDB2::OpenHandle() { return State().Handle; }
int32_t TOrbisDB2::OpenSeries() { return State().Handle >= 0 ? State().Series : -1; }

int16_t TOrbisDB2::Load(int32_t series, int32_t /*productGroup*/) {
  TSeriesState& s = State();
  if (s.Owner && s.Owner != this) RaiseInUse();
  ReleaseAll();

  FSeries = static_cast<uint8_t>(series);
  FFileCode = SeriesFileCode(series);
  FCounts.fill(0);
  FEstimate = 0;
  std::string dataPath = SeriesDataPath(series);
  if (FFileCode.empty() || !platform::FileExists(dataPath)) return ProductDBFileMissing;
  int16_t db = OpenWholeQuickRead(ProductDictionaryPath(), dataPath);
  if (db < 0) return db;

  s.Owner = this;
  s.Handle = db;
  s.Series = series;
  ForEachMember(db, "LO", [&](const uint8_t* r) { s.LO.push_back(LO = ReadLO(db, r)); });
  ForEachMember(db, "P1", [&](const uint8_t* r) { s.P1.push_back(P1 = ReadP1(db, r)); });
  ForEachMember(db, "P2", [&](const uint8_t* r) { s.P2.push_back(P2 = ReadP2(db, r)); });
  ForEachMember(db, "PU", [&](const uint8_t* r) { s.PU.push_back(PU = ReadPU(db, r)); });
  ForEachMember(db, "IV", [&](const uint8_t* r) { s.IV.push_back(IV = ReadIV(db, r)); });
  ForEachMember(db, "M1", [&](const uint8_t* r) { s.M1.push_back(M1 = ReadM1(db, r)); });
  ForEachMember(db, "M2", [&](const uint8_t* r) { s.M2.push_back(M2 = ReadM2(db, r)); });
  ForEachMember(db, "PK", [&](const uint8_t* r) { s.PK.push_back(PK = ReadPK(db, r)); });
  FCounts = {static_cast<int32_t>(s.LO.size()), static_cast<int32_t>(s.P1.size()),
             static_cast<int32_t>(s.P2.size()), static_cast<int32_t>(s.PU.size()),
             static_cast<int32_t>(s.IV.size()), static_cast<int32_t>(s.M1.size()),
             static_cast<int32_t>(s.M2.size()), static_cast<int32_t>(s.PK.size())};

  // LO x round(P1 / LO x IV / LO); a series without products has none.
  if (FCounts[cLO] > 0) {
    double lo = FCounts[cLO];
    FEstimate = FCounts[cLO] *
                static_cast<int32_t>(std::nearbyint(FCounts[cP1] / lo * FCounts[cIV] / lo));
  }
  return 0;
}

void TOrbisDB2::ReleaseAll() {
  ReleaseV4();
  FRefrRow = 0;
  TSeriesState& s = State();
  if (s.Owner != this) return;
  if (s.Handle >= 0) CloseDatabase(s.Handle);
  s = TSeriesState{};
  FCounts.fill(0);
  FEstimate = 0;
}

template <typename Match>
bool TOrbisDB2::Walk(TClass c, bool first, Match match) {
  if (!IsLoaded()) return false;
  size_t& pos = State().Pos[c];
  if (first) pos = 0;
  return match(pos);
}

namespace {
// Scans records from pos for the first that matches; a taken record becomes
// current and the walk goes on after it.
template <typename V, typename Pred>
bool Scan(const std::vector<V>& records, size_t& pos, V& current, Pred pred) {
  for (; pos < records.size(); ++pos) {
    if (pred(records[pos])) {
      current = records[pos++];
      return true;
    }
  }
  return false;
}
}  // namespace

bool TOrbisDB2::FirstLO() {
  return Walk(cLO, true, [&](size_t& p) { return Scan(State().LO, p, LO, [](auto&) { return true; }); });
}
bool TOrbisDB2::NextLO() {
  return Walk(cLO, false, [&](size_t& p) { return Scan(State().LO, p, LO, [](auto&) { return true; }); });
}

#define KD_JOIN_WALK(NAME, CLS, VEC, CUR, PRED)                                         \
  bool TOrbisDB2::First##NAME() {                                                        \
    return Walk(CLS, true, [&](size_t& p) { return Scan(State().VEC, p, CUR, PRED); });  \
  }                                                                                      \
  bool TOrbisDB2::Next##NAME() {                                                         \
    return Walk(CLS, false, [&](size_t& p) { return Scan(State().VEC, p, CUR, PRED); }); \
  }

KD_JOIN_WALK(P1, cP1, P1, P1, [this](const TP1Values& r) { return r.A1200 == LO.A1200; })
KD_JOIN_WALK(P2, cP2, P2, P2, [this](const TP2Values& r) { return r.A1200 == LO.A1200; })
KD_JOIN_WALK(PU, cPU, PU, PU, [this](const TPUValues& r) { return r.A1200 == LO.A1200; })
KD_JOIN_WALK(IV, cIV, IV, IV, [this](const TIVValues& r) {
  return r.A1200 == LO.A1200 && r.A1113 == PU.A1113 && r.A1114 == PU.A1114;
})
KD_JOIN_WALK(PK, cPK, PK, PK, [](const TPKValues&) { return true; })
#undef KD_JOIN_WALK

bool TOrbisDB2::FirstM1(int32_t product) {
  return Walk(cM1, true, [&](size_t& p) {
    return Scan(State().M1, p, M1, [product](const TM1Values& r) { return r.A1200 == product; });
  });
}
bool TOrbisDB2::NextM1(int32_t product) {
  return Walk(cM1, false, [&](size_t& p) {
    return Scan(State().M1, p, M1, [product](const TM1Values& r) { return r.A1200 == product; });
  });
}
bool TOrbisDB2::FirstM2(int32_t product, uint8_t qualifier) {
  return Walk(cM2, true, [&](size_t& p) {
    return Scan(State().M2, p, M2, [=](const TM2Values& r) {
      return r.A1200 == product && r.A1117 == qualifier;
    });
  });
}
bool TOrbisDB2::NextM2(int32_t product, uint8_t qualifier) {
  return Walk(cM2, false, [&](size_t& p) {
    return Scan(State().M2, p, M2, [=](const TM2Values& r) {
      return r.A1200 == product && r.A1117 == qualifier;
    });
  });
}

bool TOrbisDB2::FindH1(int32_t value, double x) {
  if (!IsLoaded()) return false;
  size_t pos = 0;
  return Scan(State().H1, pos, H1, [&](const TH1Values& r) {
    return r.A1200 == LO.A1200 && r.A1113 == PU.A1113 && r.A1114 == PU.A1114 &&
           r.A1117 == IV.A1117 && static_cast<double>(r.A1130) == x && r.A1131 == value;
  });
}

// --- V4: the engine's member walk over the open series ---------------------

void TOrbisDB2::ReleaseV4() { FV4Rec = oxreleaserec(FV4Rec); }

bool TOrbisDB2::HasV4() {
  int16_t db = State().Handle;
  if (!IsLoaded() || db < 0) return false;
  uint8_t* rec = oxfirstmember(db, "V4");
  bool found = rec != nullptr;
  oxreleaserec(rec);
  return found;
}

namespace {
bool V4Matches(int16_t db, const uint8_t* rec, int32_t product, int32_t variant) {
  return I32(db, rec, 1200) == product && (variant == -1 || I16(db, rec, 1118) == variant);
}
}  // namespace

bool TOrbisDB2::FirstV4(int32_t product, int32_t variant) {
  ReleaseV4();
  int16_t db = State().Handle;
  if (!IsLoaded() || db < 0) return false;
  FV4Rec = oxfirstmember(db, "V4");
  while (FV4Rec && !V4Matches(db, FV4Rec, product, variant)) {
    uint8_t* next = oxnextmember(db, FV4Rec);
    oxreleaserec(FV4Rec);
    FV4Rec = next;
  }
  if (!FV4Rec) return false;
  V4 = ReadV4(db, FV4Rec);
  return true;
}

bool TOrbisDB2::NextV4(int32_t product, int32_t variant) {
  int16_t db = State().Handle;
  if (!FV4Rec || !IsLoaded() || db < 0) return false;
  do {
    uint8_t* next = oxnextmember(db, FV4Rec);
    oxreleaserec(FV4Rec);
    FV4Rec = next;
  } while (FV4Rec && !V4Matches(db, FV4Rec, product, variant));
  if (!FV4Rec) return false;
  V4 = ReadV4(db, FV4Rec);
  return true;
}

// --- the refrigerant table --------------------------------------------------

int32_t RefrTableCount() { return static_cast<int32_t>(RefrState().Rows.size()); }

const TRefrRow& RefrTableRow(int32_t row) { return RefrState().Rows.at(static_cast<size_t>(row - 1)); }

bool TOrbisDB2::RefrRowMatches(int32_t row) const {
  const TRefrRow& r = RefrTableRow(row);
  return r.A1200 == LO.A1200 && r.A1113 == PU.A1113 && r.A1114 == PU.A1114 && r.A1117 == IV.A1117;
}

void TOrbisDB2::TakeRefrRow(int32_t row) {
  const TRefrRow& r = RefrTableRow(row);
  FRefrRow = row;
  H1.A1200 = r.A1200;
  H1.A1113 = r.A1113;
  H1.A1114 = r.A1114;
  H1.A1117 = r.A1117;
  H1.A1130 = r.A1130;
  H1.A1131 = r.A1131;
  H1.A1312 = r.A1312;
  H1.A1627 = r.A1627;
  H1.A1603 = r.A1603;
}

bool TOrbisDB2::FirstRefr() {
  for (int32_t row = 1; row <= RefrTableCount(); ++row)
    if (RefrRowMatches(row)) {
      TakeRefrRow(row);
      return true;
    }
  return false;
}

bool TOrbisDB2::NextRefr() {
  for (int32_t row = FRefrRow + 1; row <= RefrTableCount(); ++row)
    if (RefrRowMatches(row)) {
      TakeRefrRow(row);
      return true;
    }
  return false;
}

bool TOrbisDB2::PrevRefr() {
  if (FRefrRow <= 1) return false;
  for (int32_t row = std::min(FRefrRow - 1, RefrTableCount()); row >= 1; --row)
    if (RefrRowMatches(row)) {
      TakeRefrRow(row);
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------
// T2fOrbisDB2

T2fOrbisDB2::T2fOrbisDB2() : FReader(std::make_unique<TOrbisDB2>()) {}

T2fOrbisDB2::~T2fOrbisDB2() {
  Release();
  CloseRefrTable();
}

int32_t T2fOrbisDB2::H1Count() const {
  return FReader->IsLoaded() ? static_cast<int32_t>(State().H1.size()) : 0;
}

int16_t T2fOrbisDB2::Open(int32_t series, int32_t refrigerantGroup) {
  if (State().Owner && State().Owner != FReader.get()) RaiseInUse();
  FReader->ReleaseAll();
  std::string dataPath = SeriesDataPath(series);
  if (SeriesFileCode(series).empty() || !platform::FileExists(dataPath)) return ProductDBFileMissing;
  int16_t db = OpenWholeQuickRead(ProductDictionaryPath(), dataPath);
  if (db < 0) return db;
  int32_t medium = MediumNumber(refrigerantGroup);
  oxsetfilter(db, 1204, "=", &medium, sizeof medium);
  std::vector<TH1Values> collected;
  ForEachMember(db, "H1", [&](const uint8_t* r) {
    collected.push_back(ReadH1(db, r));
    FReader->H1 = collected.back();
  });
  oxresetfilter(db);
  CloseDatabase(db);

  int16_t result = FReader->Load(series, refrigerantGroup);
  if (result == 0) State().H1 = std::move(collected);
  return result;
}

void T2fOrbisDB2::Release() { FReader->ReleaseAll(); }

bool T2fOrbisDB2::FindP2(int32_t product, const std::string& name, TP2Rec& out) const {
  std::string wanted = Upper(Trim(name));
  if (FReader->IsLoaded()) {
    for (const TP2Values& r : State().P2) {
      if (r.A1200 != product || Upper(Trim(r.A1627)) != wanted) continue;
      out.Product = r.A1200;
      out.Name = Cut(r.A1627, 4);
      out.A1109 = r.A1109;
      out.A1110 = r.A1110;
      out.A1111 = static_cast<uint8_t>(r.A1111);
      out.A1603 = Cut(r.A1603, 2);
      out.A1302 = r.A1302;
      out.A1303 = r.A1303;
      out.A1628 = Cut(r.A1628, 10);
      out.A1629 = Cut(r.A1629, 10);
      out.A1128 = r.A1128;
      out.A1129 = r.A1129;
      return true;
    }
  }
  out = TP2Rec{};
  out.Product = product;
  out.Name = "err";
  out.A1109 = 1;
  out.A1110 = 2;
  out.A1111 = 0;
  out.A1603 = "C1";
  out.A1628 = out.A1629 = "err";
  return false;
}

int32_t T2fOrbisDB2::LoadRefrTable(int32_t series, int32_t refrigerantGroup) {
  TRefrState& s = RefrState();
  if (s.Owner && s.Owner != this) RaiseInUse();
  CloseRefrTable();
  std::string dataPath = SeriesRefrPath(series);
  if (SeriesFileCode(series).empty() || !platform::FileExists(dataPath)) return ProductDBFileMissing;
  int16_t db = OpenWholeQuickRead(RefrDictionaryPath(), dataPath);
  if (db < 0) return db;
  int32_t medium = MediumNumber(refrigerantGroup);
  oxsetfilter(db, 1204, "=", &medium, sizeof medium);
  s.Owner = this;
  s.Handle = db;
  ForEachMember(db, "H1", [&](const uint8_t* r) {
    TRefrRow row;
    row.A1200 = I32(db, r, 1200);
    row.A1113 = I16(db, r, 1113);
    row.A1114 = I16(db, r, 1114);
    row.A1117 = I16(db, r, 1117);
    row.A1130 = I16(db, r, 1130);
    row.A1131 = I16(db, r, 1131);
    row.A1603 = Text(db, r, 1603, 2);
    row.A1627 = Text(db, r, 1627, 10);
    row.A1312 = F32(db, r, 1312);
    s.Rows.push_back(std::move(row));
  });
  return static_cast<int32_t>(s.Rows.size());
}

void T2fOrbisDB2::CloseRefrTable() {
  TRefrState& s = RefrState();
  if (s.Owner != this) return;
  if (s.Handle >= 0) {
    oxresetfilter(s.Handle);
    CloseDatabase(s.Handle);
  }
  s = TRefrState{};
}

// ---------------------------------------------------------------------------
// GetV3Price

double GetV3Price(int32_t series, int32_t product, int32_t fanId, int32_t productKind,
                  int32_t network) {
  // The open series is read in place; any other series is opened for this
  // look-up alone, so that it never reads another series' prices.
  int16_t db = TOrbisDB2::OpenSeries() == series ? TOrbisDB2::OpenHandle() : -1;
  bool own = db < 0;
  if (own) {
    std::string dataPath = SeriesDataPath(series);
    if (SeriesFileCode(series).empty() || !platform::FileExists(dataPath)) return 0;
    db = OpenQuickRead(ProductDictionaryPath(), dataPath);
    if (db < 0) return 0;
  }
  const char* side = (productKind < 2 || productKind == 6) ? "l" : "r";
  double price = 0;
  bool found = false;
  ForEachMember(db, "V3", [&](const uint8_t* r) {
    if (found) return;
    if (I32(db, r, 1200) == product && I16(db, r, 1115) == fanId && I16(db, r, 1114) == network &&
        I16(db, r, 1119) == 1010 && Text(db, r, 1611) == side) {
      found = true;
      price = PriceListInForce() == TPriceList::Export ? F32(db, r, 1303) : F32(db, r, 1302);
    }
  });
  if (own) CloseDatabase(db);
  return price;
}

// ---------------------------------------------------------------------------
// Fan-coordinate points

TOrbisDBFanCoordMemTable::TOrbisDBFanCoordMemTable(TOrbisDB2& reader) {
  for (bool more = reader.FirstPK(); more; more = reader.NextPK()) {
    if (FLists.empty() || FLists.back().FanNumber != reader.PK.A1201) {
      FLists.emplace_back();
      FLists.back().FanNumber = reader.PK.A1201;
    }
    FLists.back().Points.push_back({reader.PK.A1307, reader.PK.A1308, reader.PK.A1309});
  }
}

int32_t TOrbisDBFanCoordMemTable::PointCount(int32_t fan) const {
  if (fan < 1 || fan > Count()) return 0;
  return static_cast<int32_t>(FLists[static_cast<size_t>(fan - 1)].Points.size());
}

bool TOrbisDBFanCoordMemTable::GetPoint(int32_t fan, int32_t point, double& x, double& y,
                                        double& z) const {
  x = y = z = 0;
  if (point < 1 || point > PointCount(fan)) return false;
  const TOrbisDBFanCoordList::TPoint& p =
      FLists[static_cast<size_t>(fan - 1)].Points[static_cast<size_t>(point - 1)];
  x = p.X;
  y = p.Y;
  z = p.Z;
  return true;
}

// ---------------------------------------------------------------------------
// TOrbisDBLisaVar4List

TOrbisDBLisaVar4List::TOrbisDBLisaVar4List(uint8_t productKind, uint8_t productGroup,
                                           uint8_t series, char letter)
    : FProductKind(productKind),
      FLetter(static_cast<uint8_t>(letter)),
      FSeries(series),
      FProductGroup(productGroup) {
  if (letter == 'A') {
    FAllowed.set('b');
    FAllowed.set((productKind < 2 || productKind == 6) ? 'l' : 'r');
  } else {
    FAllowed.set(static_cast<uint8_t>(letter));
  }
}

void TOrbisDBLisaVar4List::Clear() {
  FSumAll = FSumChosen = 0;
  Index1 = Index200 = Index210 = Index300 = Index310 = -1;
  FSelectable.clear();
  FChosen.clear();
  FAll.clear();
}

void TOrbisDBLisaVar4List::ClearAndSet(uint8_t series, int32_t product) {
  Clear();
  FSeries = series;
  FProduct = product;
}

void TOrbisDBLisaVar4List::RecomputeChosen() {
  FChosen.clear();
  FSumChosen = 0;
  for (auto& item : FAll)
    if (item->Chosen) {
      FChosen.push_back(item.get());
      FSumChosen += item->Price;
    }
}

namespace {
// The variant rule of the selectable accessories: without a variant
// character (or for an item of no variant) the item whose code has "0" as
// its second character; with one, the item whose variant digit equals it.
bool ChosenByVariant(const TVa4Item& item, char variantChar) {
  if ((variantChar == 0 || item.Variant == -1) && item.Code.size() >= 2 && item.Code[1] == '0')
    return true;
  return variantChar != 0 && item.Variant >= 0 && item.Variant <= 6 &&
         static_cast<char>('0' + item.Variant) == variantChar;
}

uint8_t DefrostGroup(int32_t type) {
  static const uint8_t groups[7] = {1, 2, 3, 5, 4, 6, 7};  // types 31..37
  return groups[type - 31];
}
}  // namespace

bool TOrbisDBLisaVar4List::Pass(TOrbisDB2& reader, int32_t variant, const TVa4Choices& choices,
                                char variantChar) {
  bool added = false;
  for (bool more = reader.FirstV4(FProduct, variant); more;
       more = reader.NextV4(FProduct, variant)) {
    const TV4Values& v = reader.V4;
    uint8_t letter = v.A1611.empty() ? 0 : static_cast<uint8_t>(v.A1611[0]);
    if (!FAllowed.test(letter)) continue;
    auto item = std::make_unique<TVa4Item>();
    item->Product = v.A1200;
    item->Type = v.A1119;
    item->Variant = v.A1118;
    item->Letter = letter;
    item->Code = Cut(v.A1603, 2);
    item->Text1 = Cut(v.A1612, 18);
    item->Text2 = Cut(v.A1613, 20);
    item->Text3 = Cut(v.A1614, 10);
    item->Text4 = Cut(v.A1615, 10);
    item->Text5 = Cut(v.A1616, 10);
    item->Price1 = v.A1302;
    item->Price2 = v.A1303;
    item->Price3 = v.A1304;
    int32_t index = AllCount();
    bool selectable = false;
    switch (item->Type) {
      case 1:
        Index1 = index;
        item->Chosen = choices.Type1 != 0;
        break;
      case 31: case 32: case 33: case 34: case 35: case 36: case 37:
        item->Group = DefrostGroup(item->Type);
        selectable = true;
        item->Chosen = choices.Group == item->Group && ChosenByVariant(*item, variantChar);
        break;
      case 61:
        selectable = true;
        item->Chosen = choices.Type61 == 1 && ChosenByVariant(*item, variantChar);
        break;
      case 80:
        selectable = true;
        item->Chosen = choices.Type80 == 1 && ChosenByVariant(*item, variantChar);
        break;
      case 200:
        Index200 = index;
        item->Chosen = choices.Sel200 == 1;
        break;
      case 210:
        Index210 = index;
        item->Chosen = choices.Sel200 == 2;
        break;
      case 300:
        Index300 = index;
        item->Chosen = choices.Sel300 == 1;
        break;
      case 310:
        Index310 = index;
        item->Chosen = choices.Sel300 == 2;
        break;
      case 500: case 510: case 520: case 530: {
        int bit = (item->Type - 500) / 10 + 1;
        item->Chosen = (choices.Bits >> bit) & 1;
        break;
      }
      default:
        throw EInternalError("KD: Internal error 1 in TDBLisaVar4List.ReadAllData() in PDBVa4");
    }
    item->Price = PriceInForce(v.A1302, v.A1303, v.A1304);
    FSumAll += item->Price;
    if (selectable) FSelectable.push_back(item.get());
    FAll.push_back(std::move(item));
    added = true;
  }
  return added;
}

bool TOrbisDBLisaVar4List::ReadAllData(TOrbisDB2* reader, uint8_t /*series*/, int32_t product,
                                       int32_t variant, const TVa4Choices& choices,
                                       char variantChar) {
  FProduct = product;
  Clear();
  std::unique_ptr<TOrbisDB2> own;
  if (!reader) {
    own = std::make_unique<TOrbisDB2>();
    if (own->Load(FSeries, FProductGroup) < 0)
      throw EVa4TableNotExist("The accessories of series " + std::to_string(FSeries) +
                              " cannot be read");
    reader = own.get();
  }
  bool added = Pass(*reader, variant, choices, variantChar);
  // A variant with no accessories of its own takes those of every variant.
  if (!added && variant != -1) added = Pass(*reader, -1, choices, variantChar);
  RecomputeChosen();
  return added;
}

std::unique_ptr<TOrbisDBLisaVar4List> TOrbisDBLisaVar4List::Copy() const {
  auto copy = std::make_unique<TOrbisDBLisaVar4List>(FProductKind, FProductGroup, FSeries,
                                                     static_cast<char>(FLetter));
  copy->FAllowed = FAllowed;
  copy->FSumAll = FSumAll;
  copy->FProduct = FProduct;
  copy->Index1 = Index1;
  copy->Index200 = Index200;
  copy->Index210 = Index210;
  copy->Index300 = Index300;
  copy->Index310 = Index310;
  for (const auto& item : FAll) {
    copy->FAll.push_back(std::make_unique<TVa4Item>(*item));
    if (std::find(FSelectable.begin(), FSelectable.end(), item.get()) != FSelectable.end())
      copy->FSelectable.push_back(copy->FAll.back().get());
  }
  copy->RecomputeChosen();
  return copy;
}

std::string TOrbisDBLisaVar4List::MarkedText1() const {
  return Index1 >= 0 ? FAll[static_cast<size_t>(Index1)]->Text3 : std::string();
}

std::string TOrbisDBLisaVar4List::MarkedText2() const {
  return Index1 >= 0 ? FAll[static_cast<size_t>(Index1)]->Text4 : std::string();
}

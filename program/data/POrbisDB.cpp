#include "POrbisDB.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <unordered_map>

#include "Orbis.h"
#include "POrbisRec.h"
#include "POptions.h"
#include "PSettings.h"
#include "platform/Messages.h"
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
std::string SeriesFolderPath() { return ProductDBFolder() + "DevDB"; }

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

TLOValues ReadLO(const TRecordValues& r) {
  TLOValues v;
  v.A1200 = r.I32(1200);
  v.A1201 = r.I32(1201);
  v.A1102 = r.I16(1102);
  v.A1103 = r.I16(1103);
  v.A1104 = r.I16(1104);
  v.A1105 = r.I16(1105);
  v.A1106 = r.I16(1106);
  v.A1107 = r.I16(1107);
  v.A1108 = r.I16(1108);
  v.A1301 = r.F32(1301);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  v.A1601 = r.Text(1601);
  v.A1602 = r.Text(1602);
  v.A1603 = r.Text(1603);
  return v;
}

TP1Values ReadP1(const TRecordValues& r) {
  TP1Values v;
  v.A1200 = r.I32(1200);
  v.A1109 = r.I16(1109);
  v.A1110 = r.I16(1110);
  v.A1111 = r.I16(1111);
  v.A1112 = r.I16(1112);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  v.A1603 = r.Text(1603);
  v.A1604 = r.Text(1604);
  v.A1605 = r.Text(1605);
  return v;
}

TP2Values ReadP2(const TRecordValues& r) {
  TP2Values v;
  v.A1200 = r.I32(1200);
  v.A1109 = r.I16(1109);
  v.A1110 = r.I16(1110);
  v.A1111 = r.I16(1111);
  v.A1128 = r.I16(1128);
  v.A1129 = r.I16(1129);
  v.A1603 = r.Text(1603);
  v.A1627 = r.Text(1627, 10);
  v.A1628 = r.Text(1628);
  v.A1629 = r.Text(1629);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  return v;
}

TPUValues ReadPU(const TRecordValues& r) {
  TPUValues v;
  v.A1200 = r.I32(1200);
  v.A1113 = r.I16(1113);
  v.A1114 = r.I16(1114);
  v.A1115 = r.I16(1115);
  v.A1116 = r.I16(1116);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  v.A1603 = r.Text(1603);
  v.A1606 = r.Text(1606);
  v.A1607 = r.Text(1607);
  v.A1608 = r.Text(1608);
  return v;
}

TIVValues ReadIV(const TRecordValues& r) {
  TIVValues v;
  v.A1200 = r.I32(1200);
  v.A1113 = r.I16(1113);
  v.A1114 = r.I16(1114);
  v.A1117 = r.I16(1117);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  v.A1305 = r.F32(1305);
  v.A1306 = r.F32(1306);
  v.A1603 = r.Text(1603);
  v.A1609 = r.Text(1609);
  v.A1610 = r.Text(1610);
  return v;
}

TH1Values ReadH1(const TRecordValues& r) {
  TH1Values v;
  v.A1200 = r.I32(1200);
  v.A1204 = r.I32(1204);
  v.A1113 = r.I16(1113);
  v.A1114 = r.I16(1114);
  v.A1117 = r.I16(1117);
  v.A1130 = r.I16(1130);
  v.A1131 = r.I16(1131);
  v.A1627 = r.Text(1627, 10);
  v.A1603 = r.Text(1603, 2);
  v.A1312 = r.F32(1312);
  return v;
}

TPKValues ReadPK(const TRecordValues& r) {
  TPKValues v;
  v.A1201 = r.I32(1201);
  v.A1120 = r.I16(1120);
  v.A1307 = r.F32(1307);
  v.A1308 = r.F32(1308);
  v.A1309 = r.F32(1309);
  return v;
}

TM1Values ReadM1(const TRecordValues& r) {
  TM1Values v;
  v.A1200 = r.I32(1200);
  v.A1611 = r.Text(1611);
  v.A1620 = r.Text(1620);
  v.A1621 = r.Text(1621);
  v.A1622 = r.Text(1622);
  v.A1623 = r.Text(1623);
  return v;
}

TM2Values ReadM2(const TRecordValues& r) {
  TM2Values v;
  v.A1200 = r.I32(1200);
  v.A1117 = r.I16(1117);
  v.A1611 = r.Text(1611);
  v.A1620 = r.Text(1620);
  v.A1621 = r.Text(1621);
  v.A1623 = r.Text(1623);
  return v;
}

TV4Values ReadV4(const TRecordValues& r) {
  TV4Values v;
  v.A1200 = r.I32(1200);
  v.A1119 = r.I16(1119);
  v.A1118 = r.I16(1118);
  v.A1302 = r.F32(1302);
  v.A1303 = r.F32(1303);
  v.A1304 = r.F32(1304);
  v.A1611 = r.Text(1611);
  v.A1603 = r.Text(1603);
  v.A1612 = r.Text(1612);
  v.A1613 = r.Text(1613);
  v.A1614 = r.Text(1614);
  v.A1615 = r.Text(1615);
  v.A1616 = r.Text(1616);
  return v;
}

// The key a joined walk matches its records by: the product number (1200)
// and up to three more attributes, those a class does not join by 0.
struct TJoinKey {
  int32_t Product = 0;
  int16_t A = 0, B = 0, C = 0;
  bool operator==(const TJoinKey&) const = default;
};

struct TJoinKeyHash {
  size_t operator()(const TJoinKey& k) const noexcept {
    const uint64_t rest = static_cast<uint64_t>(static_cast<uint16_t>(k.A)) << 32 |
                          static_cast<uint64_t>(static_cast<uint16_t>(k.B)) << 16 | static_cast<uint16_t>(k.C);
    uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(k.Product)) << 16 ^ rest) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ h >> 29);
  }
};

// The positions of a class's records grouped by join key, each group in
// record order, built in one pass over the records.
class TJoinIndex {
 public:
  static constexpr size_t None = static_cast<size_t>(-1);

  template <typename V, typename KeyOf>
  void Build(const std::vector<V>& records, KeyOf keyOf) {
    FGroups.clear();
    FGroups.reserve(records.size());
    std::vector<uint32_t> groupOf(records.size());
    std::vector<uint32_t> sizes;
    for (size_t i = 0; i < records.size(); ++i) {
      const auto [it, added] = FGroups.try_emplace(keyOf(records[i]), static_cast<uint32_t>(sizes.size()));
      if (added) sizes.push_back(0);
      groupOf[i] = it->second;
      ++sizes[it->second];
    }
    FStarts.assign(sizes.size() + 1, 0);
    for (size_t g = 0; g < sizes.size(); ++g) FStarts[g + 1] = FStarts[g] + sizes[g];
    FPositions.assign(records.size(), 0);
    std::vector<uint32_t> next(FStarts.begin(), FStarts.end() - 1);
    for (size_t i = 0; i < records.size(); ++i) FPositions[next[groupOf[i]]++] = static_cast<uint32_t>(i);
  }

  // The positions of the records with the key, rising.
  std::span<const uint32_t> Of(const TJoinKey& key) const {
    const auto it = FGroups.find(key);
    if (it == FGroups.end()) return {};
    return std::span<const uint32_t>(FPositions).subspan(FStarts[it->second],
                                                          FStarts[it->second + 1] - FStarts[it->second]);
  }
  // The first position at or after from of a record with the key; None
  // when there is none.
  size_t NextOf(const TJoinKey& key, size_t from) const {
    const std::span<const uint32_t> group = Of(key);
    const auto it = std::lower_bound(group.begin(), group.end(), from);
    return it == group.end() ? None : *it;
  }
  // The last position before `before` of a record with the key; None when
  // there is none.
  size_t PrevOf(const TJoinKey& key, size_t before) const {
    const std::span<const uint32_t> group = Of(key);
    const auto it = std::lower_bound(group.begin(), group.end(), before);
    return it == group.begin() ? None : *(it - 1);
  }

 private:
  std::unordered_map<TJoinKey, uint32_t, TJoinKeyHash> FGroups;  // key -> group number
  std::vector<uint32_t> FStarts;     // group g holds FPositions[FStarts[g] .. FStarts[g + 1])
  std::vector<uint32_t> FPositions;  // the positions, group by group
};

TJoinKey ProductKey(int32_t product) { return {product}; }
TJoinKey FinKey(int32_t product, int16_t speed, int16_t network) { return {product, speed, network}; }
TJoinKey CapacityKey(int32_t product, int16_t speed, int16_t network, int16_t fin) {
  return {product, speed, network, fin};
}

// The program-wide state of the loaded series: the values of every record
// of the classes kept in memory with the indexes of the joined walks, the
// collected H1 records and the open database, all held by one reader. The
// V4 records are read when they are first walked.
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
  std::vector<TV4Values> V4;
  const TKnownAttributes* Known = nullptr;  // the attributes of the series' dictionary
  int32_t IdArea = 0;
  bool DimensionsRead = false;  // M1 and M2
  bool V4Read = false;
  TJoinIndex P1Index, P2Index, PUIndex, IVIndex, M1Index, M2Index, H1Index, V4Index;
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
  TJoinIndex Index;            // by product, fan row and fin variant
};

TRefrState& RefrState() {
  static TRefrState state;
  return state;
}

void CloseDatabase(int16_t db) {
  oxendquick(db);
  oxclosedatabase(db);
}

// Whether the engine refused a data file it could open for what the file
// holds: too short for its header, not a data file of this engine or of
// this dictionary, or an unreadable root.
bool RefusedForContent(int16_t code) {
  return code == -1 || code == -3 || code == -4 || code == -12 || code == -14 || code == -20;
}

// Opens a data file with its dictionary in quick read: the handle, -1306
// when the file is there but is no sound data file (an empty file, say),
// or -1305 when it cannot be opened (held by another process).
int16_t OpenQuickRead(const std::string& dictionary, const std::string& data) {
  int16_t db = oxopendatabase(dictionary.c_str(), data.c_str(), 0);
  if (db < 0) return ProductDBOpenFailed;
  if (const int16_t opened = oxbeginquickread(db); opened < 0) {
    oxclosedatabase(db);
    return RefusedForContent(opened) ? ProductDBDamaged : ProductDBOpenFailed;
  }
  return db;
}

[[noreturn]] void RaiseInUse() { throw EKDGeneralError(ProductDBInUseError); }

// Whether the engine reads the dictionary. What the engine would show about
// one it refuses is held back: the caller reports the file itself.
bool DictionaryReadable(const std::string& path) {
  const platform::MessageSinkScope quiet([](const platform::Message&) { return platform::MessageResult::Ok; });
  const int16_t dictionary = ddx_opendatabase(path.c_str(), 0);
  if (dictionary < 0) return false;
  ddx_releasedatabase(dictionary);
  return true;
}

void CheckDictionary(const std::string& path) {
  if (!platform::FileExists(path)) throw EKDGeneralError(ErrDictionaryMissing, path);
  if (!DictionaryReadable(path)) throw EKDGeneralError(ErrDictionaryDamaged, path);
}

}  // namespace

void CheckProductDatabase(bool refrigerantTables) {
  const std::string folder = SeriesFolderPath();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw EKDGeneralError(ErrProductFolderMissing, folder);
  CheckDictionary(ProductDictionaryPath());
  if (refrigerantTables) CheckDictionary(RefrDictionaryPath());
}

// ---------------------------------------------------------------------------
// TOrbisDB2

TOrbisDB2::~TOrbisDB2() { ReleaseAll(); }

bool TOrbisDB2::IsLoaded() const { return State().Owner == this; }

int16_t TOrbisDB2::OpenHandle() { return State().Handle; }
int32_t TOrbisDB2::OpenSeries() { return State().Handle >= 0 ? State().Series : -1; }

int16_t TOrbisDB2::Load(int32_t series, int32_t /*productGroup*/) { return LoadSeries(series, nullptr); }

namespace {
// Whether a record is of the class: its class ID, padded with blanks.
bool OfClass(const uint8_t* rec, const char* padded, size_t length) {
  return std::memcmp(rec + 2, padded, length) == 0;
}

// A class ID padded with blanks to the file's class ID length.
std::string PaddedClassId(const char* id, size_t length) {
  return (std::string(id) + std::string(8, ' ')).substr(0, length);
}

// The records of a class read by the engine's member walk.
template <typename V, typename Read>
void ReadMembers(const TSeriesState& s, const char* classId, std::vector<V>& records, Read read) {
  ForEachMember(s.Handle, classId,
                [&](const uint8_t* r) { records.push_back(read(TRecordValues(r, s.IdArea, *s.Known))); });
}
}  // namespace

int16_t TOrbisDB2::LoadSeries(int32_t series, const TH1Collection* collect) {
  TSeriesState& s = State();
  if (s.Owner && s.Owner != this) RaiseInUse();
  ReleaseAll();

  FSeries = static_cast<uint8_t>(series);
  FFileCode = SeriesFileCode(series);
  FCounts.fill(0);
  FEstimate = 0;
  std::string dataPath = SeriesDataPath(series);
  if (FFileCode.empty() || !platform::FileExists(dataPath)) return ProductDBFileMissing;
  const std::string dictionary = ProductDictionaryPath();
  int16_t db = OpenQuickRead(dictionary, dataPath);
  if (db < 0) return db;
  int16_t idKind = 0, keyKind = 0, classLength = 0, objectLength = 0;
  ddx_getIDinfo(oxgetddx(db), &idKind, &keyKind, &classLength, &objectLength);

  s.Owner = this;
  s.Handle = db;
  s.Series = series;
  s.Known = &KnownAttributes(dictionary);
  s.IdArea = 2 + classLength + objectLength;
  // One walk over the file checks every record (a file that is not whole
  // gives -1306, where its walks would end early or read damaged values)
  // and reads the classes the walks use; the records of a class follow
  // each other in key order, as their member walk gives them.
  const size_t n = static_cast<size_t>(std::clamp<int16_t>(classLength, 1, 8));
  auto padded = [n](const char* id) { return PaddedClassId(id, n); };
  const std::string lo = padded("LO"), p1 = padded("P1"), p2 = padded("P2"), pu = padded("PU"),
                    iv = padded("IV"), pk = padded("PK"), h1 = padded("H1");
  std::vector<TH1Values> collected;
  const bool whole = WalkWholeFile(db, *s.Known, [&](const uint8_t* r, const TRecordValues& v) {
    if (OfClass(r, lo.data(), n)) {
      s.LO.push_back(LO = ReadLO(v));
    } else if (OfClass(r, p1.data(), n)) {
      s.P1.push_back(P1 = ReadP1(v));
    } else if (OfClass(r, p2.data(), n)) {
      s.P2.push_back(P2 = ReadP2(v));
    } else if (OfClass(r, pu.data(), n)) {
      s.PU.push_back(PU = ReadPU(v));
    } else if (OfClass(r, iv.data(), n)) {
      s.IV.push_back(IV = ReadIV(v));
    } else if (OfClass(r, pk.data(), n)) {
      s.PK.push_back(PK = ReadPK(v));
    } else if (collect && OfClass(r, h1.data(), n) && v.AnyI32Equals(1204, collect->Medium)) {
      collected.push_back(H1 = ReadH1(v));
    }
  });
  if (!whole) {
    CloseDatabase(db);
    s = TSeriesState{};
    return ProductDBDamaged;
  }
  s.P1Index.Build(s.P1, [](const TP1Values& r) { return ProductKey(r.A1200); });
  s.P2Index.Build(s.P2, [](const TP2Values& r) { return ProductKey(r.A1200); });
  s.PUIndex.Build(s.PU, [](const TPUValues& r) { return ProductKey(r.A1200); });
  s.IVIndex.Build(s.IV, [](const TIVValues& r) { return FinKey(r.A1200, r.A1113, r.A1114); });
  if (collect) {
    s.H1 = std::move(collected);
    s.H1Index.Build(s.H1, [](const TH1Values& r) { return CapacityKey(r.A1200, r.A1113, r.A1114, r.A1117); });
  }
  FCounts = {static_cast<int32_t>(s.LO.size()), static_cast<int32_t>(s.P1.size()),
             static_cast<int32_t>(s.P2.size()), static_cast<int32_t>(s.PU.size()),
             static_cast<int32_t>(s.IV.size()), 0, 0, static_cast<int32_t>(s.PK.size())};

  // LO x round(P1 / LO x IV / LO); a series without products has none.
  if (FCounts[cLO] > 0) {
    double lo = FCounts[cLO];
    FEstimate = FCounts[cLO] *
                static_cast<int32_t>(std::nearbyint(FCounts[cP1] / lo * FCounts[cIV] / lo));
  }
  return 0;
}

// The dimension records are read the first time they are walked or
// counted; the selection walks never ask for them.
void TOrbisDB2::ReadDimensions() const {
  TSeriesState& s = State();
  if (s.Owner != this || s.Handle < 0 || s.DimensionsRead) return;
  ReadMembers(s, "M1", s.M1, ReadM1);
  ReadMembers(s, "M2", s.M2, ReadM2);
  s.M1Index.Build(s.M1, [](const TM1Values& r) { return ProductKey(r.A1200); });
  s.M2Index.Build(s.M2, [](const TM2Values& r) { return TJoinKey{r.A1200, r.A1117}; });
  s.DimensionsRead = true;
}

int32_t TOrbisDB2::Count(TClass c) const {
  if (c == cM1 || c == cM2) {
    if (!IsLoaded()) return 0;
    ReadDimensions();
    return static_cast<int32_t>(c == cM1 ? State().M1.size() : State().M2.size());
  }
  return FCounts[c];
}

void TOrbisDB2::ReleaseAll() {
  FV4Pos = NoV4Walk;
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
// The walk of a class without a join: the record at pos becomes current
// and the walk goes on after it.
template <typename V>
bool Step(const std::vector<V>& records, size_t& pos, V& current) {
  if (pos >= records.size()) return false;
  current = records[pos++];
  return true;
}

// A step of a joined walk: the first record at or after pos whose join key
// is key becomes current and the walk goes on after it; without one the
// walk stands at the end of the class.
template <typename V>
bool Seek(const std::vector<V>& records, const TJoinIndex& index, const TJoinKey& key, size_t& pos, V& current) {
  const size_t at = pos < records.size() ? index.NextOf(key, pos) : TJoinIndex::None;
  if (at == TJoinIndex::None) {
    pos = records.size();
    return false;
  }
  current = records[at];
  pos = at + 1;
  return true;
}
}  // namespace

bool TOrbisDB2::FirstLO() {
  return Walk(cLO, true, [&](size_t& p) { return Step(State().LO, p, LO); });
}
bool TOrbisDB2::NextLO() {
  return Walk(cLO, false, [&](size_t& p) { return Step(State().LO, p, LO); });
}
bool TOrbisDB2::FirstPK() {
  return Walk(cPK, true, [&](size_t& p) { return Step(State().PK, p, PK); });
}
bool TOrbisDB2::NextPK() {
  return Walk(cPK, false, [&](size_t& p) { return Step(State().PK, p, PK); });
}

#define KD_JOIN_WALK(NAME, CLS, VEC, INDEX, CUR, KEY)                                                       \
  bool TOrbisDB2::First##NAME() {                                                                          \
    return Walk(CLS, true, [&](size_t& p) { return Seek(State().VEC, State().INDEX, KEY, p, CUR); });     \
  }                                                                                                        \
  bool TOrbisDB2::Next##NAME() {                                                                           \
    return Walk(CLS, false, [&](size_t& p) { return Seek(State().VEC, State().INDEX, KEY, p, CUR); });    \
  }

KD_JOIN_WALK(P1, cP1, P1, P1Index, P1, ProductKey(LO.A1200))
KD_JOIN_WALK(P2, cP2, P2, P2Index, P2, ProductKey(LO.A1200))
KD_JOIN_WALK(PU, cPU, PU, PUIndex, PU, ProductKey(LO.A1200))
KD_JOIN_WALK(IV, cIV, IV, IVIndex, IV, FinKey(LO.A1200, PU.A1113, PU.A1114))
#undef KD_JOIN_WALK

bool TOrbisDB2::FirstM1(int32_t product) {
  ReadDimensions();
  return Walk(cM1, true, [&](size_t& p) { return Seek(State().M1, State().M1Index, ProductKey(product), p, M1); });
}
bool TOrbisDB2::NextM1(int32_t product) {
  ReadDimensions();
  return Walk(cM1, false, [&](size_t& p) { return Seek(State().M1, State().M1Index, ProductKey(product), p, M1); });
}
bool TOrbisDB2::FirstM2(int32_t product, uint8_t qualifier) {
  ReadDimensions();
  return Walk(cM2, true, [&](size_t& p) {
    return Seek(State().M2, State().M2Index, TJoinKey{product, qualifier}, p, M2);
  });
}
bool TOrbisDB2::NextM2(int32_t product, uint8_t qualifier) {
  ReadDimensions();
  return Walk(cM2, false, [&](size_t& p) {
    return Seek(State().M2, State().M2Index, TJoinKey{product, qualifier}, p, M2);
  });
}

bool TOrbisDB2::FindH1(int32_t value, double x) {
  if (!IsLoaded()) return false;
  const TSeriesState& s = State();
  for (const uint32_t at : s.H1Index.Of(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117))) {
    const TH1Values& r = s.H1[at];
    if (static_cast<double>(r.A1130) == x && r.A1131 == value) {
      H1 = r;
      return true;
    }
  }
  return false;
}

// --- V4: read by the engine's member walk over the open series ---------------

bool TOrbisDB2::HasV4() {
  int16_t db = State().Handle;
  if (!IsLoaded() || db < 0) return false;
  uint8_t* rec = oxfirstmember(db, "V4");
  bool found = rec != nullptr;
  oxreleaserec(rec);
  return found;
}

bool TOrbisDB2::WalkV4(int32_t product, int32_t variant, size_t from) {
  FV4Pos = NoV4Walk;
  TSeriesState& s = State();
  if (!IsLoaded() || s.Handle < 0) return false;
  if (!s.V4Read) {
    ReadMembers(s, "V4", s.V4, ReadV4);
    s.V4Index.Build(s.V4, [](const TV4Values& r) { return ProductKey(r.A1200); });
    s.V4Read = true;
  }
  const std::span<const uint32_t> group = s.V4Index.Of(ProductKey(product));
  for (auto it = std::lower_bound(group.begin(), group.end(), from); it != group.end(); ++it) {
    const TV4Values& r = s.V4[*it];
    if (variant == -1 || r.A1118 == variant) {
      V4 = r;
      FV4Pos = *it + 1;
      return true;
    }
  }
  return false;
}

bool TOrbisDB2::FirstV4(int32_t product, int32_t variant) { return WalkV4(product, variant, 0); }

bool TOrbisDB2::NextV4(int32_t product, int32_t variant) {
  return FV4Pos != NoV4Walk && WalkV4(product, variant, FV4Pos);
}

// --- the refrigerant table --------------------------------------------------

int32_t RefrTableCount() { return static_cast<int32_t>(RefrState().Rows.size()); }

const TRefrRow& RefrTableRow(int32_t row) { return RefrState().Rows.at(static_cast<size_t>(row - 1)); }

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

// Row n of the table stands at position n - 1 of the index.
bool TOrbisDB2::FirstRefr() {
  const size_t at = RefrState().Index.NextOf(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117), 0);
  if (at == TJoinIndex::None) return false;
  TakeRefrRow(static_cast<int32_t>(at) + 1);
  return true;
}

bool TOrbisDB2::NextRefr() {
  const size_t at = RefrState().Index.NextOf(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117),
                                             static_cast<size_t>(FRefrRow));
  if (at == TJoinIndex::None) return false;
  TakeRefrRow(static_cast<int32_t>(at) + 1);
  return true;
}

bool TOrbisDB2::PrevRefr() {
  if (FRefrRow <= 1) return false;
  const int32_t below = std::min(FRefrRow - 1, RefrTableCount());  // the highest row tested
  const size_t at = RefrState().Index.PrevOf(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117),
                                             static_cast<size_t>(below));
  if (at == TJoinIndex::None) return false;
  TakeRefrRow(static_cast<int32_t>(at) + 1);
  return true;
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

// The series is read once: the walk that loads it also collects the H1
// records of the refrigerant group, as a member walk filtered on 1204
// "=" its medium number gives them.
int16_t T2fOrbisDB2::Open(int32_t series, int32_t refrigerantGroup) {
  const TOrbisDB2::TH1Collection collect{MediumNumber(refrigerantGroup)};
  return FReader->LoadSeries(series, &collect);
}

void T2fOrbisDB2::Release() { FReader->ReleaseAll(); }

bool T2fOrbisDB2::FindP2(int32_t product, const std::string& name, TP2Rec& out) const {
  std::string wanted = Upper(Trim(name));
  if (FReader->IsLoaded()) {
    for (const uint32_t at : State().P2Index.Of(ProductKey(product))) {
      const TP2Values& r = State().P2[at];
      if (Upper(Trim(r.A1627)) != wanted) continue;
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
  const std::string dictionary = RefrDictionaryPath();
  const int16_t db = OpenQuickRead(dictionary, dataPath);
  if (db < 0) return db;
  const TKnownAttributes& known = KnownAttributes(dictionary);
  const int32_t medium = MediumNumber(refrigerantGroup);
  int16_t idKind = 0, keyKind = 0, classLength = 0, objectLength = 0;
  ddx_getIDinfo(oxgetddx(db), &idKind, &keyKind, &classLength, &objectLength);
  const size_t n = static_cast<size_t>(std::clamp<int16_t>(classLength, 1, 8));
  const std::string h1 = PaddedClassId("H1", n);
  // One walk checks the file whole (-1306 when it is not) and takes the H1
  // rows of the refrigerant group, as a member walk filtered on 1204 "="
  // its medium number gives them.
  std::vector<TRefrRow> rows;
  const bool whole = WalkWholeFile(db, known, [&](const uint8_t* r, const TRecordValues& v) {
    if (OfClass(r, h1.data(), n) && v.AnyI32Equals(1204, medium)) rows.push_back(ReadH1(v));
  });
  if (!whole) {
    CloseDatabase(db);
    return ProductDBDamaged;
  }
  s.Owner = this;
  s.Handle = db;
  s.Rows = std::move(rows);
  s.Index.Build(s.Rows, [](const TRefrRow& r) { return CapacityKey(r.A1200, r.A1113, r.A1114, r.A1117); });
  return static_cast<int32_t>(s.Rows.size());
}

void T2fOrbisDB2::CloseRefrTable() {
  TRefrState& s = RefrState();
  if (s.Owner != this) return;
  if (s.Handle >= 0) CloseDatabase(s.Handle);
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

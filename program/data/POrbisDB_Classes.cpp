// Loading the product database: the values of a record of each class, a
// series read whole into memory with the indexes of its joined walks, and
// the refrigerant table of a T2fOrbisDB2.
#include "POrbisDB.h"

#include <algorithm>
#include <cmath>

#include "Orbis.h"
#include "POrbisDB_State.h"
#include "POrbisRec.h"
#include "platform/ShareModeFile.h"

using namespace orbisrec;

namespace orbisdb {

// ---------------------------------------------------------------------------
// Reading attribute values out of a record buffer.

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

TSeriesState& State() {
  static TSeriesState state;
  return state;
}

TRefrState& RefrState() {
  static TRefrState state;
  return state;
}

}  // namespace orbisdb

using namespace orbisdb;

// ---------------------------------------------------------------------------
// TOrbisDB2

TOrbisDB2::~TOrbisDB2() { ReleaseAll(); }

bool TOrbisDB2::IsLoaded() const { return State().Owner == this; }

int16_t TOrbisDB2::OpenHandle() { return State().Handle; }
int32_t TOrbisDB2::OpenSeries() { return State().Handle >= 0 ? State().Series : -1; }

int16_t TOrbisDB2::Load(int32_t series, int32_t /*productGroup*/) { return LoadSeries(series, nullptr); }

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


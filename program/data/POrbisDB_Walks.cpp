// The walks over the loaded series: each class in record order, the joined
// walks of a product, fan row and fin variant through their indexes, the
// capacity rows, the accessories and the refrigerant table's rows.
#include "POrbisDB.h"

#include <algorithm>
#include <span>

#include "Orbis.h"
#include "POrbisDB_State.h"
#include "POrbisRec.h"

using namespace orbisrec;
using namespace orbisdb;

// ---------------------------------------------------------------------------
// The walks of TOrbisDB2 over the loaded series.

template <typename Match>
bool TOrbisDB2::Walk(TClass c, bool first, Match match) {
  // Without a loaded series the stored position is left as it is. First and Next differ only in
  // the reset to 0: both hand match a reference into State().Pos, so the step match makes is what
  // the following Next starts from.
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
  // At the end of the class current keeps the last record and pos stays put, so repeated calls go
  // on returning false.
  current = records[pos++];
  return true;
}

// A step of a joined walk: the first record at or after pos whose join key
// is key becomes current and the walk goes on after it; without one the
// walk stands at the end of the class.
template <typename V>
bool Seek(const std::vector<V>& records, const TJoinIndex& index, const TJoinKey& key, size_t& pos, V& current) {
  // pos counts records of the class, not members of the group. With a group at positions 4, 7 and
  // 9 and pos 5, the search gives 7 and pos becomes 8; the next call gives 9. If the key changes
  // between calls, the search still covers only records from pos on.
  const size_t at = pos < records.size() ? index.NextOf(key, pos) : TJoinIndex::None;
  if (at == TJoinIndex::None) {
    // Standing at the end makes later Next calls fail even under another key, until a First call
    // resets the position.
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

// Each key is built anew on every call from the records current at that moment. LO must therefore
// be set before P1, P2 or PU is walked, and PU as well before IV; moving LO or PU in the middle of
// a walk changes what Next looks for.
KD_JOIN_WALK(P1, cP1, P1, P1Index, P1, ProductKey(LO.A1200))
KD_JOIN_WALK(P2, cP2, P2, P2Index, P2, ProductKey(LO.A1200))
KD_JOIN_WALK(PU, cPU, PU, PUIndex, PU, ProductKey(LO.A1200))
KD_JOIN_WALK(IV, cIV, IV, IVIndex, IV, FinKey(LO.A1200, PU.A1113, PU.A1114))
#undef KD_JOIN_WALK

bool TOrbisDB2::FirstM1(int32_t product) {
  // This comes ahead of the walk because the lambda searches M1 and M1Index as they stand when it
  // runs.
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
    // The qualifier takes the A slot of the key and B and C stay 0, so M2Index has to be built
    // with the same layout. Neither argument is remembered: NextM2 needs the same two values
    // again.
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
    // The comparison is exact, with no tolerance, so x has to be the stored value itself. Of
    // several matches the first in record order wins, and without a match H1 keeps its earlier
    // contents.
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
  // Only the first member is fetched and released again; neither the V4 vector nor FV4Pos is
  // touched, so a running V4 walk keeps its place.
  uint8_t* rec = oxfirstmember(db, "V4");
  bool found = rec != nullptr;
  oxreleaserec(rec);
  return found;
}

bool TOrbisDB2::WalkV4(int32_t product, int32_t variant, size_t from) {
  // The walk is ended before anything can fail, so that after every false return NextV4 refuses to
  // go on.
  FV4Pos = NoV4Walk;
  TSeriesState& s = State();
  if (!IsLoaded() || s.Handle < 0) return false;
  if (!s.V4Read) {
    ReadMembers(s, "V4", s.V4, ReadV4);
    // The index stores positions in the vector, so it is built only once all V4 records have been
    // read.
    s.V4Index.Build(s.V4, [](const TV4Values& r) { return ProductKey(r.A1200); });
    s.V4Read = true;
  }
  const std::span<const uint32_t> group = s.V4Index.Of(ProductKey(product));
  for (auto it = std::lower_bound(group.begin(), group.end(), from); it != group.end(); ++it) {
    const TV4Values& r = s.V4[*it];
    // The index groups by product alone, so the variant is tested here; -1 accepts every variant.
    if (variant == -1 || r.A1118 == variant) {
      V4 = r;
      // The place kept is one past the hit: with a group at 3, 8 and 12 and a hit at 8, the next
      // search starts from 9 and finds 12.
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

// Rows count from 1. Row 0 becomes a huge index after the cast, so at() throws std::out_of_range
// for it as for a row past the end.
const TRefrRow& RefrTableRow(int32_t row) { return RefrState().Rows.at(static_cast<size_t>(row - 1)); }

// The row goes into the same H1 that FindH1 fills, so each overwrites the other's result. Fields
// not assigned here keep their former values. The look-up comes first, so a row out of range
// throws before FRefrRow or H1 changes.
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
  // A row number equals the position just after that row: row 5 stands at position 4, so searching
  // from 5 skips it. When nothing follows, FRefrRow and H1 stay on the last row found.
  const size_t at = RefrState().Index.NextOf(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117),
                                             static_cast<size_t>(FRefrRow));
  if (at == TJoinIndex::None) return false;
  TakeRefrRow(static_cast<int32_t>(at) + 1);
  return true;
}

bool TOrbisDB2::PrevRefr() {
  if (FRefrRow <= 1) return false;
  // PrevOf looks strictly before its argument. From row 5 below is 4, which covers positions 0 to
  // 3, that is rows 1 to 4. If FRefrRow lies beyond the table, the limit falls to the row count
  // and the last row is tested too.
  const int32_t below = std::min(FRefrRow - 1, RefrTableCount());  // the highest row tested
  const size_t at = RefrState().Index.PrevOf(CapacityKey(LO.A1200, PU.A1113, PU.A1114, IV.A1117),
                                             static_cast<size_t>(below));
  if (at == TJoinIndex::None) return false;
  TakeRefrRow(static_cast<int32_t>(at) + 1);
  return true;
}

// ---------------------------------------------------------------------------
// T2fOrbisDB2's circuit look-up.

bool T2fOrbisDB2::FindP2(int32_t product, const std::string& name, TP2Rec& out) const {
  std::string wanted = Upper(Trim(name));
  if (FReader->IsLoaded()) {
    for (const uint32_t at : State().P2Index.Of(ProductKey(product))) {
      const TP2Values& r = State().P2[at];
      if (Upper(Trim(r.A1627)) != wanted) continue;
      out.Product = r.A1200;
      // The match above uses the whole trimmed name without regard to case, while the copy handed
      // out is cut to four characters.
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
  // With no series loaded or no match, out is still filled completely with placeholder values, so
  // only the return value tells a found circuit from this one.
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


// The element's tube-side connections, deep copies and stored records.
#include "PElem.h"
#include "PLiqDist.h"
#include "PYhde1.h"
#include "PYhde2.h"

#include <cmath>

TElementti::TElementti() = default;

// Destroys the connection objects in the order: header, evaporator
// connection, condenser connections, joined element, distributors.
TElementti::~TElementti() {
  // Members left to themselves would go in reverse order of declaration, so the explicit resets
  // are what fixes this order. Keep them if the fields are rearranged.
  Tukki.reset();
  HoyrystinYhde.reset();
  LauhdutinYhteet.reset();
  Joined.reset();
  Jakajat.reset();
}

namespace {

// A missing side counts as 0, so a gas side with N = 2 and no liquid side gives 2.
int32_t CondenserCount(const TLauhdutinYhteet& pair) {
  return (pair.Gas ? pair.Gas->N : 0) + (pair.Liquid ? pair.Liquid->N : 0);
}

// Character 34 is the double quote, which lets the size texts read R1/2" without escape sequences.
const std::string kInch(1, char(34));

}  // namespace

// Adds on top of TotalWeight, so the tube and fin weights must already be in it, and a second call
// would count the connections twice. One kind of connection is counted, in the order header,
// evaporator, condenser. The first two are weights per connection and are multiplied by k, while
// the condenser figure is added as it stands.
void TElementti::AddConnectionWeights(int32_t k) {
  if (Tukki) {
    TotalWeight += k * Tukki->W;
  } else if (HoyrystinYhde) {
    TotalWeight += k * HoyrystinYhde->Weight;
  } else if (LauhdutinYhteet) {
    TotalWeight += LauhdutinYhteet->TotalWeight;
  } else {
    // An element without connections also loses its count here, so a weight calculation can change
    // state.
    ConnectionTotal1 = 0;
  }
  // Stands outside the chain above: the joined element's condenser pair is added whatever this
  // element carries. Its header or evaporator connection is not counted.
  if (Joined && Joined->LauhdutinYhteet) TotalWeight += Joined->LauhdutinYhteet->TotalWeight;
}

// Follows the same precedence as AddConnectionWeights. With k = 2 and a header V of 0.003 the
// result is 0.006. The joined element is left out. The method cannot be const, because it clears
// ConnectionTotal1 when nothing is connected.
double TElementti::ConnectionVolume(int32_t k) {
  if (Tukki) return k * Tukki->V;
  if (HoyrystinYhde) return k * HoyrystinYhde->Volume;
  if (LauhdutinYhteet) return LauhdutinYhteet->TotalVolume;
  ConnectionTotal1 = 0;
  return 0.0;
}

double TElementti::CondenserConnectionVolume() const {
  return LauhdutinYhteet ? LauhdutinYhteet->TotalVolume : 0.0;
}

// Works down the chain of joined elements and strips each of them, but keeps the elements
// themselves. The connection texts and DistributorLoad also stay as they were.
void TElementti::FreeConnections() {
  ConnectionTotal1 = 0;
  ConnectionTotal2 = 0;
  Tukki.reset();
  HoyrystinYhde.reset();
  Jakajat.reset();
  LauhdutinYhteet.reset();
  if (Joined) Joined->FreeConnections();
}

void TElementti::SetConnectionTotal(int32_t n) {
  ConnectionTotal1 = n;
  ConnectionTotal2 = n;
  // FreeConnections zeroes both totals again, so SetConnectionTotal(-1) leaves 0 in them and not
  // -1.
  if (n <= 0) FreeConnections();
}

// Old connections go before anything new is chosen. When this returns false the element therefore
// has no connection and both totals are 0; the previous header is not restored. The element's own
// distributors are kept, whereas those of the joined element are freed.
bool TElementti::SelectHeaders(const TElementHeaderParams& params) {
  LauhdutinYhteet.reset();
  HoyrystinYhde.reset();
  Tukki.reset();
  ConnectionTotal1 = 0;
  ConnectionTotal2 = 0;
  if (Joined) Joined->FreeConnections();

  if (Circuits >= 2) {
    // An even count shares the flow between half as many headers: Count = 6 gives h = 3, so q =
    // 0.9 becomes 0.3 for each. An odd count keeps the whole q. Count = 0 gives h = 0, which the
    // next line replaces with 1 to avoid dividing by zero.
    const int32_t h = params.Count % 2 == 1 ? 1 : params.Count / 2;
    const double qPair = params.q / (h > 0 ? h : 1);
    TYhdeValinta selection;
    TYhdeValintaParams p;
    p.Material = params.Material;
    p.L = params.L;
    p.q = qPair;
    p.nu = params.nu;
    p.rho = params.rho;
    p.DpLimit = params.DpLimit;
    p.VLimit = params.VLimit;
    if (!selection.Reset(p)) return false;
    // Both rows are references handed out by the local selection object, so they must be read
    // before it goes out of scope.
    const THeaderPipeRow& headerRow = selection.HeaderRow();
    const THeaderPipeRow& connectionRow = selection.ConnectionRow();
    TTukkiJaYhdeData data;
    data.Material = selection.Material;
    data.HeaderItem = headerRow.HeaderItem;
    data.SecondItem = headerRow.SecondItem;
    data.ConnectionItem = connectionRow.ConnectionItem;
    data.SizeText = connectionRow.SizeText;
    data.L = params.L;
    data.D_h = headerRow.d_o;
    data.d_h = headerRow.d_i;
    data.D_c = connectionRow.d_o;
    data.d_c = connectionRow.d_i;
    data.q = qPair;
    data.nu = params.nu;
    data.rho = params.rho;
    auto header = std::make_unique<TTukkiJaYhde>();
    // The header is built in a local pointer and handed to Tukki only after SetData accepts it, so
    // a half-filled header never becomes part of the element.
    if (!header->SetData(data)) return false;
    Tukki = std::move(header);
    ConnectionTotal1 = params.Count;
    ConnectionTotal2 = params.Count;
    return true;
  }

  // One circuit: a fixed tube connection.
  std::string size, item;
  // Types without a case end in false with the element already stripped. Type 3 has a size but
  // leaves the item text empty.
  switch (ElemTyyppi) {
    case 0: size = "R1/2" + kInch; item = "6114"; break;
    case 3: size = "3/8" + kInch; break;
    case 11: size = "R3/8" + kInch + " m"; item = "11551"; break;
    case 13: case 15: case 17: case 22: size = "R1/2" + kInch; item = "x"; break;
    default: return false;
  }
  auto header = std::make_unique<TTukkiJaYhde>();
  header->SizeText = size;
  header->ConnectionItem = item;
  header->Material = params.Material;
  Tukki = std::move(header);
  // The fixed connection always counts as 2, whatever params.Count says.
  ConnectionTotal1 = 2;
  ConnectionTotal2 = 2;
  return true;
}

// An existing evaporator connection is reused and reset with the new parameters, while header and
// condenser connections are dropped. With fewer than two circuits no object is kept, and
// SelectS1Connection leaves just two size texts. The distributors are not touched in either case.
void TElementti::SelectEvaporatorConnection(const TElementEvaporatorParams& params) {
  Tukki.reset();
  LauhdutinYhteet.reset();
  if (Joined) Joined->FreeConnections();
  if (Circuits >= 2) {
    if (!HoyrystinYhde) HoyrystinYhde = std::make_unique<THoyrystinYhde>();
    THoyrystinYhdeParams p;
    p.Circuits = Circuits;
    p.Direction = static_cast<uint8_t>(params.Direction);
    p.L = params.L;
    p.d_i = d_i;
    p.Material = params.Material;
    p.Refrigerant = params.Refrigerant;
    p.T = params.T;
    p.Q = params.Q;
    HoyrystinYhde->Reset(p);
    ConnectionTotal1 = params.Count;
    ConnectionTotal2 = params.Count;
    return;
  }
  ConnectionTotal1 = 0;
  ConnectionTotal2 = 0;
  HoyrystinYhde.reset();
  // This can throw for a high element type, and by then the old connections are gone and the
  // totals are 0.
  SelectS1Connection();
}

void TElementti::SelectCondenserConnections(TLauhdutinYhdeValinta& gasInput,
                                            TLauhdutinYhdeValinta& liquidInput) {
  Tukki.reset();
  HoyrystinYhde.reset();
  if (Joined) Joined->FreeConnections();
  if (Circuits >= 2) {
    if (!LauhdutinYhteet) LauhdutinYhteet = std::make_unique<TLauhdutinYhteet>();
    // The element type is written into the caller's own objects, so both inputs come back changed.
    gasInput.ElementType = ElemTyyppi;
    liquidInput.ElementType = ElemTyyppi;
    LauhdutinYhteet->Select(gasInput, liquidInput);
    // The totals come from what the selection produced, so they can be read only after Select.
    const int32_t sum = CondenserCount(*LauhdutinYhteet);
    ConnectionTotal1 = sum;
    ConnectionTotal2 = sum;
    return;
  }
  ConnectionTotal1 = 0;
  ConnectionTotal2 = 0;
  LauhdutinYhteet.reset();
  SelectS1Connection();
}

// Takes the connections as given, without looking at Circuits and without freeing those of the
// joined element. Mind the argument order: the gas count precedes the liquid count, but the liquid
// text precedes the gas text, and swapped texts would still compile.
void TElementti::SetCondenserConnections(int32_t gasCount, int32_t liquidCount, const std::string& liquidText,
                                         const std::string& gasText, float headerLength) {
  Tukki.reset();
  HoyrystinYhde.reset();
  if (!LauhdutinYhteet) LauhdutinYhteet = std::make_unique<TLauhdutinYhteet>();
  TLauhdutinYhteetForce force;
  force.GasCount = gasCount;
  force.LiquidCount = liquidCount;
  force.GasText = gasText;
  force.LiquidText = liquidText;
  force.HeaderLength = headerLength;
  LauhdutinYhteet->Force(force);
  ConnectionTotal1 = gasCount + liquidCount;
  ConnectionTotal2 = gasCount + liquidCount;
}

// Gives the joined element a condenser pair whose two sides are both copies of this element's
// liquid side. Does nothing when there is no pair, no joined element or no liquid side.
void TElementti::CopyConnectionsToJoined() {
  if (!LauhdutinYhteet || !Joined || !LauhdutinYhteet->Liquid) return;
  auto pair = std::make_unique<TLauhdutinYhteet>();
  pair->Gas->CopyFrom(*LauhdutinYhteet->Liquid);
  pair->Liquid->CopyFrom(*LauhdutinYhteet->Liquid);
  pair->CalcTotals();
  const int32_t sum = CondenserCount(*pair);
  Joined->LauhdutinYhteet = std::move(pair);
  Joined->ConnectionTotal1 = sum;
  // Covers both elements: a liquid side with N = 2 gives a sum of 4, and with 3 connections of its
  // own this element's ConnectionTotal2 becomes 7. ConnectionTotal1 still counts this element
  // alone.
  ConnectionTotal2 = sum + ConnectionTotal1;
}

// The texts are cleared first, so a throw leaves them empty and not with the previous size. The
// tests form a ladder in which each branch relies on the ones before it: type 2 stops at the
// second, type 3 falls to the third.
void TElementti::SelectS1Connection() {
  ConnectionText1.clear();
  ConnectionText2.clear();
  std::string size;
  if (ElemTyyppi == 0) {
    size = "17x1 mm";
  } else if (ElemTyyppi <= 2) {
    size = "17.2 mm";
  } else if (ElemTyyppi <= 18) {
    size = "12x1 mm";
  } else if (ElemTyyppi <= 21) {
    size = "21.3x2 mm";
  } else {
    throw EInternalError("KD - Internal error 1 in TElementti.SelectS1Connection() in module PElem.");
  }
  ConnectionText1 = size;
  ConnectionText2 = size;
}

void TElementti::SetDistributorLoad(float x) {
  if (x < 0.001f) {
    // A load under 0.001, zero and negative included, means that the height decides. H = 0.7004
    // rounds to 700 and gives 0.5, while H = 0.701 gives 1.0.
    DistributorLoad = std::nearbyint(H * 1000.0) > 700 ? 1.0f : 0.5f;
  } else {
    DistributorLoad = x;
  }
  // The distributors work with the same effective load the element keeps.
  if (Jakajat) Jakajat->SetLoad(DistributorLoad);
}

// Creates a new element of the same type and repeats the geometry and circuiting steps, so derived
// values are recalculated and not copied. Joined elements are copied by recursion, which shares
// nothing with the source.
std::unique_ptr<TElementti> CopyElementti(const TElementti& source) {
  auto copy = CreateElementti(source.ElemTyyppi, source.CorrectionSet, source.R_f);
  copy->FPutkitusTapa = source.FPutkitusTapa;
  copy->FPutkitusSuunta = source.FPutkitusSuunta;
  copy->StoredFlag1 = source.StoredFlag1;
  copy->StoredFlag2 = source.StoredFlag2;
  // The flag decides the active area that SetGeometry computes.
  copy->InactiveReservedTubes = source.InactiveReservedTubes;
  copy->SetGeometry(source.TubesPerRow, source.Rows, source.L, source.RowsInUse, source.ReservedPerUsedRow,
                    source.OtherReserved, source.FinCode, false);
  // An element that was never circuited has zeros here, and the step is skipped for it.
  if (source.Circuits > 0 && source.TubesPerCircuit > 0) {
    copy->SetCircuiting(source.Circuits, source.TubesPerCircuit);
  }
  CopyConnections(source, *copy);
  if (source.Joined) copy->Joined = CopyElementti(*source.Joined);
  // Comes last, once the copied connections and the joined element are in place to be weighed.
  copy->CalcWeights(-1);
  return copy;
}

// Replaces everything the target had: a connection absent in the source becomes null in the
// target. Joined is not handled here; CopyElementti does that itself.
void CopyConnections(const TElementti& source, TElementti& target) {
  target.Tukki = source.Tukki ? CopyTukkiJaYhde(*source.Tukki) : nullptr;
  target.HoyrystinYhde = source.HoyrystinYhde ? CopyHoyrystinYhde(*source.HoyrystinYhde) : nullptr;
  target.Jakajat = source.Jakajat ? CopyLiquidDistributorList(*source.Jakajat) : nullptr;
  target.LauhdutinYhteet = source.LauhdutinYhteet ? CopyLauhdutinYhteet(*source.LauhdutinYhteet) : nullptr;
  target.ConnectionTotal1 = source.ConnectionTotal1;
  target.ConnectionTotal2 = source.ConnectionTotal2;
  target.DistributorLoad = source.DistributorLoad;
  target.ConnectionText1 = source.ConnectionText1;
  target.ConnectionText2 = source.ConnectionText2;
}

// All five pointers must be valid, because each record is reset even when the element lacks that
// part. The Has flags tell a reader which records carry data.
void ElementtiToRecs(const TElementti& e, TElementtiRec* rec, TTukkiJaYhdeRec* header,
                     TLiquidDistributorRec* distributors, TLauhdutinYhteetRec* condenser,
                     THoyrystinYhdeRec* evaporator) {
  *rec = TElementtiRec{};
  rec->PutkitusTapa = e.FPutkitusTapa;
  rec->PutkitusSuunta = e.FPutkitusSuunta;
  rec->Flag1 = e.StoredFlag1;
  rec->Flag2 = e.StoredFlag2;
  rec->HasHeader = e.Tukki ? 1 : 0;
  rec->HasEvaporatorConnection = e.HoyrystinYhde ? 1 : 0;
  rec->HasDistributors = e.Jakajat ? 1 : 0;
  rec->HasCondenserConnections = e.LauhdutinYhteet ? 1 : 0;
  rec->DistributorLoad = e.DistributorLoad;
  rec->ConnectionTotal1 = e.ConnectionTotal1;
  rec->ConnectionTotal2 = e.ConnectionTotal2;
  rec->InactiveReservedTubes = e.InactiveReservedTubes;
  // Only a flag: the joined element's own data is not written by this call.
  rec->HasJoined = e.Joined ? 1 : 0;
  rec->ElemTyyppi = e.ElemTyyppi;
  rec->CorrectionSet = e.CorrectionSet;
  rec->FoulingResistance = 0.0;
  rec->L = e.L;
  rec->TubesPerRow = e.TubesPerRow;
  rec->Rows = e.Rows;
  rec->RowsInUse = e.RowsInUse;
  rec->ReservedPerUsedRow = e.ReservedPerUsedRow;
  rec->OtherReserved = e.OtherReserved;
  rec->FinCode = e.FinCode;
  rec->Circuits = e.Circuits;
  rec->TubesPerCircuit = e.TubesPerCircuit;

  *header = TTukkiJaYhdeRec{};
  if (e.Tukki) TukkiJaYhdeToRec(*e.Tukki, header);
  *distributors = TLiquidDistributorRec{};
  if (e.Jakajat) LiquidDistributorListToRec(*e.Jakajat, distributors);
  *condenser = TLauhdutinYhteetRec{};
  if (e.LauhdutinYhteet) LauhdutinYhteetToRec(*e.LauhdutinYhteet, condenser);
  *evaporator = THoyrystinYhdeRec{};
  if (e.HoyrystinYhde) HoyrystinYhdeToRec(*e.HoyrystinYhde, evaporator);
}

namespace {

// A stored element comes from a file that may be damaged: its counts must be
// ones a coil can have before any tube arithmetic is done with them.
bool StoredGeometryInRange(const TElementtiRec& rec) {
  constexpr int32_t kMaxTubesPerRow = 1000;
  if (rec.TubesPerRow < 1 || rec.TubesPerRow > kMaxTubesPerRow) return false;
  // The finite test is needed for NaN, which would pass both comparisons because each of them is
  // false for it.
  if (!std::isfinite(rec.L) || rec.L <= 0 || rec.L > 100) return false;
  if (rec.ReservedPerUsedRow < 0 || rec.ReservedPerUsedRow > rec.TubesPerRow) return false;
  // The ceiling for tube counts is 24 per tube in a row: TubesPerRow = 40 allows at most 960
  // reserved tubes, circuits or tubes per circuit.
  const int64_t total = static_cast<int64_t>(rec.TubesPerRow) * 24;
  if (rec.OtherReserved < 0 || rec.OtherReserved > total) return false;
  if (rec.Circuits < 0 || rec.Circuits > total || rec.TubesPerCircuit < 0 || rec.TubesPerCircuit > total)
    return false;
  return true;
}

}  // namespace

// Checks the ranges before creating anything, then rebuilds the element in dependent steps: type,
// geometry, circuiting, connections. A connection record is read only if its flag is set.
// HasJoined is not acted on, so no joined element is attached here.
std::unique_ptr<TElementti> ElementtiFromRecs(const TElementtiRec& rec, const TTukkiJaYhdeRec& header,
                                              const THoyrystinYhdeRec& evaporator,
                                              const TLiquidDistributorRec& distributors,
                                              const TLauhdutinYhteetRec& condenser) {
  if (!StoredGeometryInRange(rec)) throw EElemException(208);
  auto e = CreateElementti(rec.ElemTyyppi, rec.CorrectionSet, rec.FoulingResistance);
  // Restored before the geometry so the active area is the one that was rated.
  e->InactiveReservedTubes = rec.InactiveReservedTubes;
  e->SetGeometry(rec.TubesPerRow, rec.Rows, rec.L, rec.RowsInUse, rec.ReservedPerUsedRow, rec.OtherReserved,
                 rec.FinCode, false);
  if (rec.Circuits > 0 && rec.TubesPerCircuit > 0) e->SetCircuiting(rec.Circuits, rec.TubesPerCircuit);
  e->FPutkitusTapa = rec.PutkitusTapa;
  e->FPutkitusSuunta = rec.PutkitusSuunta;
  e->StoredFlag1 = rec.Flag1;
  e->StoredFlag2 = rec.Flag2;
  e->ConnectionTotal1 = rec.ConnectionTotal1;
  e->ConnectionTotal2 = rec.ConnectionTotal2;
  if (rec.HasHeader) {
    e->Tukki = std::make_unique<TTukkiJaYhde>();
    e->Tukki->FromRec(header);
  }
  if (rec.HasEvaporatorConnection) {
    e->HoyrystinYhde = std::make_unique<THoyrystinYhde>();
    e->HoyrystinYhde->FromRec(evaporator);
  }
  if (rec.HasCondenserConnections) {
    e->LauhdutinYhteet = std::make_unique<TLauhdutinYhteet>();
    e->LauhdutinYhteet->FromRec(condenser);
  }
  // Assigned directly and not through SetDistributorLoad, so the stored value returns unchanged
  // and no height rule is applied.
  e->DistributorLoad = rec.DistributorLoad;
  if (rec.HasDistributors) {
    e->Jakajat = std::make_unique<TLiquidDistributorList>();
    e->Jakajat->FromRec(distributors);
  }
  return e;
}

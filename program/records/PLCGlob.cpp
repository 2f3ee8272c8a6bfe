/*
 * Keeps calculated selection records in a sortable list, deep-copies result records and fills
 * input and definition records with the defaults of modes 0 to 2. A record refers to its attached
 * objects through plain pointers, while a TValintaRecObjects beside it owns them and lends them
 * out, so a record is usable only as long as that owner holds the objects. The list sorts on three
 * levels of integer keys: SetSortLevels stores the kinds and digits, GetVal turns a field into a
 * key through RoundedKey, and Sort orders ties of one level on the next. The last function picks a
 * controller number from series, fan and network.
 */
#include "PLCGlob.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "PElem.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PPuhGlob.h"
#include "PUIGlob_Records.h"

// ---------------------------------------------------------------------------
// Records.

bool AccessoriesRequested(const TRakenneRec& r) {
  return r.VesiSuuttimet != 0 || r.LohkoSulatus != 0 || r.AllasSulatus != 0 || r.KiinnitysTapa != 0 ||
         r.LiitosTapa != 0 || r.LisaVaruste1 != 0 || r.LisaVaruste2 != 0;
}

TValintaRecObjects::TValintaRecObjects() = default;
TValintaRecObjects::~TValintaRecObjects() { Free(); }
// Moving passes the objects on at their old addresses, so pointers already lent to a record stay
// valid under the new owner.
TValintaRecObjects::TValintaRecObjects(TValintaRecObjects&&) noexcept = default;
TValintaRecObjects& TValintaRecObjects::operator=(TValintaRecObjects&& other) noexcept {
  // Without this test a self-move would free the objects before taking them over.
  if (this != &other) {
    Free();
    Virheet = std::move(other.Virheet);
    Elementti = std::move(other.Elementti);
    LisaVarusteet = std::move(other.LisaVarusteet);
    Mitat1 = std::move(other.Mitat1);
    Mitat2 = std::move(other.Mitat2);
  }
  return *this;
}

// Records that were lent these objects are not told: their pointers must be lent anew or no longer
// used.
void TValintaRecObjects::Free() {
  Virheet.reset();
  Elementti.reset();
  Mitat1.reset();
  Mitat2.reset();
  LisaVarusteet.reset();
}

// Overwrites all five pointers, with null where nothing is held. Ownership stays here.
void TValintaRecObjects::Lend(TValintaRec& rec) const {
  rec.Virheet = Virheet.get();
  rec.Elementti = Elementti.get();
  rec.LisaVarusteet = LisaVarusteet.get();
  rec.Mitat1 = Mitat1.get();
  rec.Mitat2 = Mitat2.get();
}

void CopyResultRec1(const TResultRec1& source, TResultRec1& dest) {
  dest.InputRec = source.InputRec;
  dest.DefRec = source.DefRec;
  dest.TyyppiNimi1 = source.TyyppiNimi1;
  dest.TyyppiNimi2 = source.TyyppiNimi2;
  // The source may borrow the destination's own objects: copy before the
  // destination lets its old ones go.
  TValintaRecObjects copies;
  TValintaRec rec;
  CopyValintaRec(source.ValintaRec, rec, copies);
  dest.Owned = std::move(copies);
  // The pointers in rec refer to the copies that dest.Owned has just taken over, so dest now
  // borrows from itself and no longer depends on source.
  dest.ValintaRec = rec;
  dest.HiddenNotes = source.HiddenNotes;
}

// ---------------------------------------------------------------------------
// Per-mode defaults.

namespace {

// The defaults index three-element arrays with the mode, so this check must come before the first
// lookup. The routine name goes into the error text.
void CheckMode(int32_t mode, const char* routine) {
  if (mode < 0 || mode > 2) {
    throw EInternalError(std::string("KD - Internal error in ") + routine + " in module PLCGlob");
  }
}

TValiaineRec MediumRec(TAineKoodi substance, double concentration) {
  TValiaineRec rec;
  rec.Aine = substance;
  rec.Paine = 101325.0;
  rec.Konsentraatio = concentration;
  return rec;
}

}  // namespace

// A bad mode throws before rec is touched. Otherwise rec is rebuilt from scratch, so fields not
// set below get the defaults of their type and nothing of the earlier contents survives.
void SetDefaultInputRec(int32_t mode, TInputRec& rec) {
  CheckMode(mode, "SetDefaultInputRec()");
  const size_t m = static_cast<size_t>(mode);
  rec = TInputRec{};
  rec.Prosessi = std::array<uint8_t, 3>{0, 1, 6}[m];
  rec.KDModule = std::array<uint8_t, 3>{0, 1, 1}[m];
  rec.Ptot_haluttu = std::array<double, 3>{50000, 4000, 2000}[m];
  rec.Peff_haluttu = rec.Ptot_haluttu;
  rec.Ilma = MediumRec(1, 0);
  rec.T1_i = std::array<double, 3>{300.15, 275.15, 281.15}[m];
  rec.RH1_i = std::array<double, 3>{60, 85, 60}[m];
  rec.KosteusYks1_i = 1;
  // The wanted outlet follows from the inlet set above: 300.15 + 5 = 305.15 K in mode 0, 275.15 -
  // 2 = 273.15 K in mode 1 and 281.15 - 2 = 279.15 K in mode 2.
  rec.T2_i_haluttu = rec.T1_i + std::array<double, 3>{5, -2, -2}[m];
  rec.RH2_i_haluttu = 100;
  rec.KosteusYks2_i = rec.KosteusYks1_i;
  rec.Neste = MediumRec(3, 40);
  rec.T1_p = std::array<double, 3>{315.15, 267.15, 271.15}[m];
  rec.T2_p_haluttu = std::array<double, 3>{309.15, 271.15, 275.15}[m];
  rec.Virtaama_p = 1.0;
  rec.VirtausYks_p = 1;
  rec.Max_dp_p = std::array<double, 3>{100000, 60000, 60000}[m];
  rec.AaniTarkastelu = true;
  rec.Max_Lp = std::array<double, 3>{80, 90, 90}[m];
  rec.Lp_NimellisPiste = true;
  rec.Lp_HavaintoPisteX = 10;
  if (mode == 0) {
    rec.LJakoSet = TLJakoSet{7, 8, 10, 16};
  } else {
    rec.LJakoSet = TLJakoSet{30, 35, 45, 65, 85, 105, 135, LJakoAll};
  }
  rec.Korjaus = TLSKorjausRec{};
  rec.Korjaus.Version = 2;
  rec.Korjaus.Ku = mode == 0 ? 2 : 1;
  rec.Korjaus.R_lisa_U = 0;
  rec.Korjaus.Ks = mode == 0 ? 1.1 : 1.0;
  rec.Korjaus.Const = 0;
  rec.Energia = mode == 0 ? DefEnergyLowUse : DefEnergyHighUse;
}

// The stored definition is taken only if its allowed series equal those of the mode's defaults;
// with none stored, or one for other series, the defaults are used. Either way def keeps the
// options it came with, which is why they are saved before the assignment.
void TakeDefinitionOfOpenedCase(const TDefRec& modeDefaults, const std::optional<TDefRec>& stored, TDefRec& def) {
  const TOptionsRec options = def.Optiot;
  const bool ofMode = stored && stored->SallitutSarjatSet == modeDefaults.SallitutSarjatSet;
  def = ofMode ? *stored : modeDefaults;
  def.Optiot = options;
}

void SetDefaultDefRec(int32_t mode, TDefRec& rec) {
  CheckMode(mode, "SetDefaultDefRec()");
  const size_t m = static_cast<size_t>(mode);
  rec = TDefRec{};
  rec.LaskTapa = mode == 0 ? 0 : 1;
  switch (mode) {
    case 0:
      rec.SallitutTuoteTyypitSet = TTuoteTyyppiSet{6, 8};
      rec.SallitutSarjatSet = TSarjaSet{22, 23, 24, 25, 39, 53, 57};
      rec.SarjaSet = TSarjaSet{22, 53, 57};
      break;
    case 1:
      rec.SallitutTuoteTyypitSet = TTuoteTyyppiSet{2, 4};
      rec.SallitutSarjatSet = TSarjaSet{14, 15, 16, 17, 27, 32, 34, 37, 45, 49, 51};
      rec.SarjaSet = TSarjaSet{14, 15, 16, 17, 27, 49};
      break;
    default:
      rec.SallitutTuoteTyypitSet = TTuoteTyyppiSet{15};
      rec.SallitutSarjatSet = TSarjaSet{59};
      rec.SarjaSet = TSarjaSet{59};
      break;
  }
  // Every allowed product type starts selected, unlike the series, where modes 0 and 1 preselect
  // only a part of the allowed set.
  rec.TuoteTyyppiSet = rec.SallitutTuoteTyypitSet;
  rec.DT2_p_ylos = 1.5;
  rec.DT2_p_alas = 1.5;
  rec.DTeho_ylos = std::array<double, 3>{1.1, 1.1, 1.4}[m];
  rec.DTeho_alas = std::array<double, 3>{0.93, 0.93, 0.7}[m];
  rec.DMax_Lp = 3;
  rec.OptimointiPaalla = true;
  rec.KarsintaPaalla = true;
  rec.Min_w_p = std::array<double, 3>{0.3, 0.15, 0.15}[m];
  rec.Max_w_p = 1.9;
  rec.Min_Re_p = std::array<double, 3>{2400, 150, 150}[m];
  rec.ShareCPU = true;
  rec.Laj_tapa1 = 0;
  rec.Laj_tapa2 = 5;
  rec.Laj_tapa3 = 7;
  // The digits are looked up by the sort kinds just set, so the kinds must be assigned first. With
  // the table's initial values, kinds 0, 5 and 7 give -2, -1 and 3.
  rec.Laj_kmn1 = SortDefaultDigits[rec.Laj_tapa1];
  rec.Laj_kmn2 = SortDefaultDigits[rec.Laj_tapa2];
  rec.Laj_kmn3 = SortDefaultDigits[rec.Laj_tapa3];
  rec.Optiot = ProgramOptions();
  rec.ObligatoryDefrost = mode != 0;
}

// ---------------------------------------------------------------------------
// Sort keys.

std::array<int8_t, SortKindCount> SortDefaultDigits = {-2, -2, -2, 3, 3, -1, 0, 3};

namespace {

// 10^n exactly for 0 <= n <= 22 (every such power is a double).
double ExactPow10(int32_t n) {
  double p = 1.0;
  for (int32_t i = 0; i < n; ++i) p *= 10.0;
  return p;
}

// x · 10^e, multiplying or dividing by an exact power.
double ScalePow10(double x, int32_t e) { return e >= 0 ? x * ExactPow10(e) : x / ExactPow10(-e); }

// The nearest integer (half to even), held to the 64-bit range.
int64_t RoundToInt64(double v) {
  const double r = std::nearbyint(v);
  constexpr double limit = 9.2e18;
  // The negated comparison also catches NaN, which becomes 0. The limit lies just below 2^63,
  // about 9.223e18, so the cast at the end cannot overflow.
  if (!(r < limit)) return r != r ? 0 : std::numeric_limits<int64_t>::max();
  if (!(r > -limit)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

}  // namespace

// Zero digits round to an integer and negative digits keep that many decimals: 12.34 with -2 gives
// 1234. Positive digits keep significant figures: 12345 with 3 has b = 4, mantissa 123 and factor
// 10000, so the key is 1230000. That is 100 times the rounded value, a scale shared by keys of the
// same d, so they compare correctly with each other but not with keys of another d.
int64_t RoundedKey(double x, int32_t d) {
  if (d == 0) return RoundToInt64(x);
  if (d < 0) return RoundToInt64(ScalePow10(x, -d));
  // Zero has no logarithm and is given b = 0. Truncation goes towards zero, so 0.5 also gets b = 0
  // and, with 3 digits, the key 50.
  const int32_t b = x == 0 ? 0 : static_cast<int32_t>(std::trunc(std::log10(std::fabs(x))));
  if (b < 0) return 0;  // round(10^b) is 0 for every value below 0.1
  const int64_t mantissa = RoundToInt64(ScalePow10(x, d - 1 - b));
  const int64_t factor = RoundToInt64(ExactPow10(b));
  // Dividing the limits by the factor tests for overflow without causing it; a product out of
  // range is held at the limit of its sign.
  if (factor != 0 && (mantissa > std::numeric_limits<int64_t>::max() / factor ||
                      mantissa < std::numeric_limits<int64_t>::min() / factor)) {
    return mantissa > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return mantissa * factor;
}

// ---------------------------------------------------------------------------
// The list.

TValintaList::TValintaList() = default;
TValintaList::~TValintaList() { Clear(); }

void TValintaList::SetSortLevels(uint8_t kind1, int8_t digits1, uint8_t kind2, int8_t digits2, uint8_t kind3,
                                 int8_t digits3) {
  FKinds = {kind1, kind2, kind3};
  FDigits = {digits1, digits2, digits3};
}

void TValintaList::SetSortLevels(const TDefRec& def) {
  SetSortLevels(def.Laj_tapa1, def.Laj_kmn1, def.Laj_tapa2, def.Laj_kmn2, def.Laj_tapa3, def.Laj_kmn3);
}

void TValintaList::Add(const TValintaRec& rec) {
  auto item = std::make_unique<TItem>();
  CopyValintaRec(rec, item->Rec, item->Objects);
  // Items are held by pointer, so growth of the list and Exchange leave each record and its
  // objects where they are.
  FItems.push_back(std::move(item));
  ItemIndex = -1;
}

void TValintaList::Clear() {
  ItemIndex = -1;
  for (auto& item : FItems) {
    item->Objects.Free();
    item.reset();
  }
  FItems.clear();
}

const TValintaList::TItem& TValintaList::Item(int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw EInternalError("KD - Internal error in TValintaList.Get() in module PLCGlob");
  }
  return *FItems[static_cast<size_t>(index)];
}

// The copy borrows the item's objects. Its pointers hold until Put replaces those objects or the
// list is cleared.
void TValintaList::Get(int32_t index, TValintaRec& rec) const { rec = Item(index).Rec; }

// Suits a record fetched with Get, edited and put back: a pointer that still equals the item's own
// is left alone, a foreign one is deep-copied, and null drops the item's object.
void TValintaList::Put(int32_t index, const TValintaRec& rec) {
  TItem& item = const_cast<TItem&>(Item(index));
  TValintaRecObjects& own = item.Objects;
  // Objects that are the list's own stay; others are copied in.
  if (rec.Virheet != own.Virheet.get()) {
    std::unique_ptr<TErrorList> copy;
    if (rec.Virheet) {
      copy = std::make_unique<TErrorList>();
      copy->Assign(*rec.Virheet);
    }
    own.Virheet = std::move(copy);
  }
  if (rec.Elementti != own.Elementti.get()) {
    own.Elementti = rec.Elementti ? CopyElementti(*rec.Elementti) : nullptr;
  }
  if (rec.Mitat1 != own.Mitat1.get()) own.Mitat1 = rec.Mitat1 ? rec.Mitat1->Copy() : nullptr;
  if (rec.Mitat2 != own.Mitat2.get()) own.Mitat2 = rec.Mitat2 ? rec.Mitat2->Copy() : nullptr;
  if (rec.LisaVarusteet != own.LisaVarusteet.get()) {
    own.LisaVarusteet = rec.LisaVarusteet ? rec.LisaVarusteet->Copy() : nullptr;
  }
  item.Rec = rec;
  // The assignment also copied the caller's pointers; this turns them back to the item's own
  // objects.
  own.Lend(item.Rec);
}

void TValintaList::Exchange(int32_t i, int32_t j) {
  // Called only for the range check, so a bad index throws before anything is swapped.
  Item(i);
  Item(j);
  std::swap(FItems[static_cast<size_t>(i)], FItems[static_cast<size_t>(j)]);
}

int64_t TValintaList::GetVal(int32_t index, int32_t level) const {
  const char* failure = "KD - Internal error in TValintaList.GetVal() in module PLCGlob";
  if (level < 1 || level > 3) throw EInternalError(failure);
  const TValintaRec& rec = Item(index).Rec;  // read in place: the sort asks for keys at every comparison
  const size_t l = static_cast<size_t>(level - 1);
  double x = 0;
  switch (FKinds[l]) {
    case 0: x = rec.Hinta; break;
    case 1: x = static_cast<double>(rec.LCC.TotalCost); break;
    case 2: x = static_cast<double>(rec.LCC.EnergyCostPV); break;
    case 3: x = rec.Ptot; break;
    case 4: x = rec.Peff; break;
    case 5: x = rec.T2_p; break;
    case 6: x = rec.Lp_a; break;
    case 7: x = rec.Dp_p; break;
    default: throw EInternalError(failure);
  }
  return RoundedKey(x, FDigits[l]);
}

// Needs lo <= hi. The pivot is held as a key, not a position, so exchanges cannot disturb it. Both
// scans stop at keys equal to the pivot, which keeps them inside the range, and swapping on i == j
// moves both indices on so that the loop ends. Records with equal keys may change their order.
void TValintaList::QuickSort(int32_t lo, int32_t hi, int32_t level) {
  const int64_t pivot = GetVal((lo + hi) / 2, level);
  int32_t i = lo;
  int32_t j = hi;
  do {
    while (GetVal(i, level) < pivot) ++i;
    while (GetVal(j, level) > pivot) --j;
    if (i <= j) {
      Exchange(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSort(lo, j, level);
  if (i < hi) QuickSort(i, hi, level);
}

void TValintaList::Sort() {
  ItemIndex = -1;
  const int32_t n = Count();
  if (n < 2) return;
  QuickSort(0, n - 1, 1);
  // Each run of equal level-1 keys on level 2, and inside it each run of
  // equal level-2 keys on level 3.
  int32_t i = 0;
  // Ties are ties of rounded keys: prices 100.001 and 100.004 at two decimals both give 10000 and
  // go on to level 2. Sorting inside a run cannot upset the level before it, as its keys are equal
  // there. For level-1 keys 5, 5, 7 the run is 0 to 1, and the last record stands alone.
  while (i < n - 1) {
    const int32_t start = i;
    while (i < n - 1 && GetVal(i, 1) == GetVal(i + 1, 1)) ++i;
    if (i > start) {
      const int32_t end = i;
      QuickSort(start, end, 2);
      int32_t k = start;
      while (k < end) {
        const int32_t start2 = k;
        while (k < end && GetVal(k, 2) == GetVal(k + 1, 2)) ++k;
        if (k > start2) QuickSort(start2, k, 3);
        ++k;
      }
    }
    ++i;
  }
}

// ---------------------------------------------------------------------------

uint8_t DefaultController(int32_t series, int32_t fanId, int32_t network) {
  const bool group1 = series == 40 || series == 56;
  const bool group2 = series == 41 || series == 57;
  if (!group1 && !group2) return 0;
  // Network 0 asks for the fan's own default from the fan table. A fan not found leaves it at 0,
  // which ends in controller 0 for both groups.
  if (network == 0) {
    const int32_t ndx = EtsiPuhArrNdx(fanId);
    network = ndx < 0 ? 0 : PuhArr[ndx].DefaultNetwork;
  }
  const bool threePhase50 = network == 1 || network == 3;
  if (group2) return threePhase50 ? 1 : 0;
  if (threePhase50) {
    const std::string text = std::to_string(fanId);
    // The second digit of the fan number decides: 2550 gives 1, 2350 gives 0. Numbers shorter than
    // four characters give 0, and the length test also guards the index.
    return text.size() >= 4 && text[1] != '3' ? 1 : 0;
  }
  return network == 2 ? 2 : 0;
}

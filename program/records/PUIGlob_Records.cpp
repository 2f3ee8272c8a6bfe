/*
 * Serves the selection windows with operations on one selection record: copying it with its
 * objects, loading its dimension lists, deriving the allowed fin-pitch codes, and turning
 * catalogue texts and accessories into numbers and display text. The records hold plain pointers,
 * so the copy and the list loading also take a TValintaRecObjects, which owns what those pointers
 * refer to and has to live as long as the record is used. BuildCaseOfAlternative owns nothing and
 * borrows from the list, while FillUnitEnergy only reads the record and fills the cost block.
 */
#include "PUIGlob_Records.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "NumEditRules.h"
#include "PAir.h"
#include "PElem.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PUnits.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "platform/Locale.h"

// ---------------------------------------------------------------------------
// Deep copy.

void CopyValintaRec(const TValintaRec& source, TValintaRec& dest, TValintaRecObjects& owner) {
  if (!source.Virheet || !source.Elementti) {
    throw EInternalError("KD - Internal error in CopyValintaRec() in module PUIGlob");
  }
  // Copies first: the source may borrow what owner holds now.
  TValintaRecObjects copies;
  copies.Virheet = std::make_unique<TErrorList>();
  copies.Virheet->Assign(*source.Virheet);
  copies.Elementti = CopyElementti(*source.Elementti);
  if (source.Mitat1) copies.Mitat1 = source.Mitat1->Copy();
  if (source.Mitat2) copies.Mitat2 = source.Mitat2->Copy();
  if (source.LisaVarusteet) copies.LisaVarusteet = source.LisaVarusteet->Copy();
  // This order has to stay. The assignment brings in the source's pointers, the move frees owner's
  // previous objects, and Lend then points dest at the new copies. With Lend ahead of the
  // assignment, dest would point back at the source's objects, which may be the ones just freed
  // when dest is the source.
  dest = source;
  owner = std::move(copies);
  owner.Lend(dest);
}

void EnsureDimensionLists(TValintaRec& rec, TValintaRecObjects& owner, QObject* ownerObject) {
  // A list already present is kept, even if the record's block has changed since. The new one is
  // loaded while only the local pointer holds it, so a Load that raises leaves no half-read list
  // in rec or owner.
  if (!rec.Mitat1) {
    auto m = std::make_unique<TOrbisDBMitat1>(ownerObject);
    m->Load(nullptr, rec.DBLohkoNdx, rec.TuoteSarja);
    owner.Mitat1 = std::move(m);
    rec.Mitat1 = owner.Mitat1.get();
  }
  if (!rec.Mitat2) {
    auto m = std::make_unique<TOrbisDBMitat2>(ownerObject);
    m->Load(nullptr, rec.DBLohkoNdx, rec.TuoteSarja, rec.DBLJako);
    owner.Mitat2 = std::move(m);
    rec.Mitat2 = owner.Mitat2.get();
  }
}

// ---------------------------------------------------------------------------
// Fin pitches from the state.

namespace {

struct TCodeRange {
  int32_t Lowest;
  int32_t Highest;
};

constexpr TCodeRange WarmRange{25, 65};
constexpr TCodeRange MildRange{25, 85};
constexpr TCodeRange FrostRange{55, 149};
constexpr int32_t HighestFinCode = 149;

// Processes 0 and 2 have no medium temperature here and raise, as does process 5 when the air is
// not warmer than T1_p.
double MediumTemperature(const TInputRec& in) {
  switch (in.Prosessi) {
    case 1:
      return in.T1_p;
    case 3: case 4: case 6: case 7:
      return in.T_refr;
    case 0: case 2:
      throw EInternalError("KD - Internal error 1 in PUIGlob.AutoLJ1()");
    case 5:
      if (in.T1_i > in.T1_p) return in.T1_p;
      throw EInternalError("KD - Internal error 2 in PUIGlob.AutoLJ1()");
    default:
      throw EInternalError("KD- internal error 1 in AutoLJ1() in module PUIGlob");
  }
}

// RH1_i is a relative humidity only with unit 1; with unit 2 it passes through X_from_H first,
// because RH_from_X starts from that quantity.
double InletRelativeHumidity(const TInputRec& in) {
  const double p = in.Ilma.Paine;
  switch (in.KosteusYks1_i) {
    case 0:
      return RH_from_X(in.T1_i, in.RH1_i, p);
    case 1:
      return in.RH1_i;
    case 2:
      return RH_from_X(in.T1_i, X_from_H(in.T1_i, in.RH1_i), p);
    default:
      throw EInternalError("KD- internal error 2 in AutoLJ1() in module PUIGlob");
  }
}

}  // namespace

TAutoLJResult AutoLJ1(const TInputRec& in) {
  const double t = MediumTemperature(in);
  TCodeRange range{};
  // The limits are kelvin: 0 and -10 °C. Between them the air decides: a medium at 268.15 K gives
  // 25 to 85 with air at 275.15 K, but with air at 270.15 K it gives 55 to 149 from 75 % relative
  // humidity up. An unknown humidity unit therefore raises only in this last case.
  if (t >= 273.15) {
    range = WarmRange;
  } else if (t < 263.15) {
    range = FrostRange;
  } else if (in.T1_i > 273.15) {
    range = MildRange;
  } else {
    range = InletRelativeHumidity(in) >= 75 ? FrostRange : MildRange;
  }
  TAutoLJResult result;
  result.Lowest = range.Lowest;
  result.Highest = std::min(range.Highest, HighestFinCode);
  result.Set.IncludeRange(result.Lowest, result.Highest);
  result.Set.Include(LJakoAutomatic);
  return result;
}

// ---------------------------------------------------------------------------
// Fan operating point from a catalogue text.

namespace {

std::string WithSeparator(std::string s) {
  std::replace(s.begin(), s.end(), '.', platform::DecimalSeparator());
  return s;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The rest has
// to be read to its end: "1400x" gives no value, nor does a number beyond 32 bits.
std::optional<int32_t> WholeNumber(const std::string& part) {
  const size_t b = part.find_first_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  const size_t e = part.find_last_not_of(" \t") + 1;
  const char* first = part.data() + b;
  const char* last = part.data() + e;
  if (*first == '+') ++first;
  int32_t v = 0;
  const auto res = std::from_chars(first, last, v);
  if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
  return v;
}

std::optional<double> DecimalNumber(const std::string& part) {
  try {
    return ReadNumEditValue(part, TNumEditLimits{});
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

void ParseBarFields(TValintaRec& rec, const std::string& text) {
  if (text.empty()) return;
  const std::string s = WithSeparator(text);
  // The parts closed by a "|", and what follows the third.
  std::vector<std::string> closed;
  size_t start = 0;
  // At most three bars are split off: "500|1400|0.78|1.8" gives three closed parts and leaves
  // start at "1.8". In "500|1400" only the 500 is closed and the speed stays unread.
  while (closed.size() < 3) {
    const size_t bar = s.find('|', start);
    if (bar == std::string::npos) break;
    closed.push_back(s.substr(start, bar - start));
    start = bar + 1;
  }
  if (closed.size() >= 1) {
    const auto d = WholeNumber(closed[0]);
    if (!d) return;
    rec.PuhTP_D = *d;
  }
  if (closed.size() >= 2) {
    const auto rpm = WholeNumber(closed[1]);
    if (!rpm) return;
    rec.PuhTP_RPM = *rpm;
  }
  if (closed.size() >= 3) {
    const auto kw = DecimalNumber(closed[2]);
    if (!kw) return;
    // The catalogue gives kW and the record holds W: 0.78 becomes 780. An empty rest after the
    // third bar leaves PuhTP_I_max as it was.
    rec.PuhTP_P_nim = static_cast<float>(*kw * 1000.0);
    if (start < s.size()) {
      const auto current = DecimalNumber(s.substr(start));
      if (!current) return;
      rec.PuhTP_I_max = static_cast<float>(*current);
    }
  }
}

// ---------------------------------------------------------------------------
// Accessory line.

namespace {

constexpr int32_t FanOpeningHeaterType = 80;
constexpr size_t FanOpeningHeaterTextMax = 14;
// The drip-tray defrost of a free-convection cooler, an item of kind 0:
// the window names it as the data sheet does, "SS" with its power (the
// third value text).
constexpr int32_t TrayDefrostType = 61;

// The powers are the catalogue's value texts, stored with a decimal point;
// they are shown with the program's separator as every other number.
std::string ItemText(const TVa4Item& item) {
  const std::string code =
      item.Group < AccessoryKindCodes.size() ? AccessoryKindCodes[item.Group] : std::string();
  switch (item.Group) {
    case 0:
      if (item.Type == TrayDefrostType) return AccessoryKindCodes[1] + ": " + WithSeparator(item.Text5) + UnitSuffix(TUnit::kW);
      if (item.Type != FanOpeningHeaterType) return "";
      return "SP: " + WithSeparator(item.Text3.substr(0, FanOpeningHeaterTextMax)) + UnitSuffix(TUnit::kW);
    case 1: case 2:
      return code + ": " + WithSeparator(item.Text5) + UnitSuffix(TUnit::kW);
    case 3:
      return code + ": " + WithSeparator(item.Text3) + UnitSuffix(TUnit::kW);
    case 4: case 7:
      return code + ": " + WithSeparator(item.Text4) + UnitSuffix(TUnit::kW);
    default:
      return "";
  }
}

}  // namespace

std::string AccessoryListText(const TOrbisDBLisaVar4List* list) {
  std::string line;
  if (!list) return line;
  for (int32_t i = 0; i < list->AllCount(); ++i) {
    const TVa4Item& item = list->GetAll(i);
    if (item.Chosen == 0) continue;
    const std::string text = ItemText(item);
    // Skipped before the comma is added, so a kind without a text leaves no empty place in the
    // line.
    if (text.empty()) continue;
    if (!line.empty()) line += ", ";
    line += text;
  }
  return line;
}

// ---------------------------------------------------------------------------
// The chosen alternative.

void BuildCaseOfAlternative(const TInputRec& input, const TDefRec& def, const TValintaList& list, int32_t index,
                            const TIntegerList* hiddenNotes, TResultRec1& rec) {
  rec.InputRec = input;
  rec.DefRec = def;
  // Has to come first, as both designations are built from this entry. Its objects remain the
  // list's, so the case is valid only while the list keeps them.
  list.Get(index, rec.ValintaRec);
  rec.TyyppiNimi1 = FullTypeCode(input, rec.ValintaRec);
  rec.TyyppiNimi2 = AltFullTypeCode(input, rec.ValintaRec);
  rec.Viite.clear();
  rec.HiddenNotes = hiddenNotes;
}

void FillUnitEnergy(const TValintaRec& rec, uint8_t prosessi, TLCCParams& energy) {
  energy.Investment = static_cast<float>(rec.Hinta);
  // The power of all fans together: 4 fans at 780 W give 3120 W.
  energy.PowerInput = static_cast<float>(rec.PuhRec.PuhLkm * rec.PuhTP_P_otto);
  const double controller =
      GetV3Price(rec.TuoteSarja, rec.DBLohkoNdx, rec.PuhRec.Puh_id, prosessi, rec.PuhRec.Sahkoverkko);
  energy.ControllerPrice = static_cast<float>(controller);
  // The kind follows the price: a controller priced at 0 or less is entered as kind 0, whatever
  // DefaultController would choose.
  energy.Controller = controller > 0 ? DefaultController(rec.TuoteSarja, rec.PuhRec.Puh_id, rec.PuhRec.Sahkoverkko) : 0;
  if (rec.PuhTP_P_otto < 1) throw EKDGeneralError(2109);
}

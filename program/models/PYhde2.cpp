/*
 * Sizes the gas and liquid connections of a condenser and sums their volume and weight. Select
 * sets up the pipe table, gets a refrigerant state through CondenserStateOf, searches the table in
 * Valitse2At with the density and viscosity that SetPhase picks for the side, and ends with
 * CalcVolumeWeight. Force1 skips the search and takes the size from a text. The results hang on
 * row numbers into the current table, where 0 means no pipe. A record holds just inputs and forced
 * texts, so FromRec works the sizes out again.
 */
#include "PYhde2.h"

#include <algorithm>
#include <cmath>

#include "PProc.h"
#include "PRefrP.h"
#include "PTypes.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kConnectionLength = 0.1;  // m per connection

// The outer diameter in mm in fixed notation; one decimal uses the
// program's decimal separator.
std::string DiameterText(double d_o, int decimals) {
  std::string text = platform::FixedNumberText(d_o * 1000.0, decimals);
  if (decimals > 0) {
    const auto dot = text.find('.');
    if (dot != std::string::npos) text[dot] = platform::DecimalSeparator();
  }
  return text;
}

}  // namespace

// ------------------------------------------------------ one connection

void TLauhdutinYhde_0::Clear() {
  // Table, RowCount and Roughness survive as well. With both row numbers at 0, CalcVolumeWeight
  // still gives zero against a table left from an earlier selection.
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  N = 0;
  Input = TLauhdutinYhdeValinta{};
  Volume = 0.0f;
  Weight = 0.0f;
  DpPerM = 0.0f;
  DtPerM = 0.0f;
  Velocity = 0.0f;
  Rho = 0.0;
  Nu = 0.0;
  SizeText.clear();
}

void TLauhdutinYhde_0::AsetaMateriaali() {
  // Row numbers have meaning only within one table, so they are dropped before the table changes.
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  switch (Input.Material) {
    case 0:
      Table = &CopperRefrTable();
      // Counts the real rows only. Table->Size would include the guard rows, whose negative
      // diameters must not enter the search.
      RowCount = 9;
      Roughness = 1.5e-6;
      break;
    case 1:
    case 2:
    case 3:
      Table = &SteelRefrTable();
      RowCount = 12;
      Roughness = 3e-5;
      break;
    default:
      throw EInternalError(
          "KD- Internal error 1 in TLauhdutinYhde_0.AsetaMateriaali() in module PYhde2");
  }
}

void TLauhdutinYhde_0::Select(const TLauhdutinYhdeValinta& input) {
  Clear();
  Forced = 0;
  ForcedText.clear();
  Input = input;
  AsetaMateriaali();
  // A negative count leaves the number open. Zero goes to Valitse2, which finds no size for it.
  if (Input.Count < 0) {
    Valitse();
  } else {
    Valitse2(Input.Count);
  }
  CalcVolumeWeight();
}

void TLauhdutinYhde_0::Valitse() {
  // The fewest connections that give a size win. Each further connection lowers the flow and so
  // the velocity in every pipe, which can bring a pipe under v_max or the pressure limit.
  for (int32_t n = 1; n <= 4; ++n) {
    Valitse2(n);
    if (N != 0) return;
  }
}

void TLauhdutinYhde_0::Valitse2(int32_t n) {
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  N = 0;
  // No connections, or no refrigerant named: no size.
  if (n <= 0) return;
  TCondenserState state;
  double allowed = 0.0;
  if (!CondenserStateOf(Input, &state, &allowed)) return;
  Valitse2At(n, state, allowed);
}

void TLauhdutinYhde_0::Valitse2At(int32_t n, const TCondenserState& state, double allowed) {
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  N = 0;
  SetPhase(state);
  int32_t lastRow;
  switch (Input.HeaderVariant) {
    // Variant 0 stops one row early so that the header, one row up, is still a real pipe: with 9
    // copper rows the last connection tried is row 8 and its header is row 9.
    case 0:
      lastRow = RowCount - 1;
      break;
    case 1:
      lastRow = RowCount;
      break;
    default:
      throw EInternalError(
          "KD- Internal error 1 in TLauhdutinYhde_0.Valitse2() in module PYhde2");
  }
  if (n <= 0 || !Table) return;
  // Heat given off per kilogram is superheat plus latent heat. For example 100000 W at 200000 J/kg
  // over 2 connections gives 0.25 kg/s each.
  const double mdot = Input.Q / ((state.dh_sh + state.r) * n);
  for (int32_t i = 1; i <= lastRow; ++i) {
    const double d = Table->Row(i).d_i;
    const double v = mdot / (Rho * kPi / 4.0 * d * d);
    if (v > Input.v_max) continue;
    // Rows run from small to large, so velocity falls from row to row. Once it is below v_min
    // every later pipe would be slower still, and the search ends without a size.
    if (v < Input.v_min) return;
    const double f = FrictionFactor(v * d / Nu, d, Roughness);
    const double dpPerM = Rho * v * v * f / (2.0 * d);
    // Too much friction moves on to a wider pipe, which may then fall below v_min and end the
    // search.
    if (dpPerM > allowed) continue;

    N = n;
    // Clausius-Clapeyron turns the pressure drop into a saturation temperature drop. With
    // densities 50 and 1000, 100 Pa/m, 313 K and 160000 J/kg it is 0.019 * 100 * 313 / 160000,
    // about 0.0037 K/m.
    DtPerM = static_cast<float>((1.0 / state.rho_v - 1.0 / state.rho_l) * dpPerM * state.T_v /
                                state.r);
    Velocity = static_cast<float>(v);
    DpPerM = static_cast<float>(dpPerM);
    ConnectionRowNo = i;
    // The floor of 3 matters only for row 1, whose header becomes row 3 instead of row 2.
    HeaderRowNo = Input.HeaderVariant == 1 ? i : std::max(i + 1, 3);
    SizeText = DiameterText(Table->Row(i).d_o, 1);
    return;
  }
}

void TLauhdutinYhde_0::CalcVolumeWeight() {
  Volume = 0.0f;
  Weight = 0.0f;
  if (!Table) return;
  const double L = Input.HeaderLength;
  const double density = WallDensity(Input.Material);
  double volume = 0.0, weight = 0.0;
  if (HeaderRowNo != 0) {
    const TRefrPipeRow& h = Table->Row(HeaderRowNo);
    volume = kPi / 4.0 * h.d_i * h.d_i * L;
    weight = kPi / 4.0 * (h.d_o * h.d_o - h.d_i * h.d_i) * L * density;
  }
  if (ConnectionRowNo != 0) {
    const TRefrPipeRow& c = Table->Row(ConnectionRowNo);
    // The header counts once over its length, the connection piece N times. Two pieces of 0.02 m
    // bore add about 6.3e-5 m³.
    volume += kPi / 4.0 * c.d_i * c.d_i * N * kConnectionLength;
    weight += kPi / 4.0 * (c.d_o * c.d_o - c.d_i * c.d_i) * N * kConnectionLength * density;
  }
  Volume = static_cast<float>(volume);
  Weight = static_cast<float>(weight);
}

void TLauhdutinYhde_0::Force1(int32_t count, const std::string& text, float headerLength) {
  Clear();
  Input.HeaderLength = headerLength;
  Input.Count = count;
  N = count;
  ForcedText = text;
  Forced = 1;
  if (text.empty()) return;
  // A plain text is only a label: no row is set, so volume and weight stay zero.
  if (text[0] != '*') {
    SizeText = text;
    CalcVolumeWeight();
    return;
  }
  if (text.size() < 4) {
    CalcVolumeWeight();
    return;
  }
  uint8_t variant, material;
  switch (text[1]) {
    case 'M':
      variant = 1;
      break;
    case 'N':
      variant = 0;
      break;
    default:
      // Clear also drops the count and header length taken above, but ForcedText keeps the text as
      // given.
      Clear();
      SizeText = "err";
      return;
  }
  switch (text[2]) {
    case 'C':
      material = 0;
      break;
    case 'F':
      material = 1;
      break;
    default:
      Clear();
      SizeText = "err";
      return;
  }
  Input.HeaderVariant = variant;
  Input.Material = material;
  // Must come before the loop, which reads Table and RowCount. The letters yield only codes 0 and
  // 1, so this call cannot throw.
  AsetaMateriaali();
  const std::string item = text.substr(3, 7);
  for (int32_t i = 1; i <= RowCount; ++i) {
    if (item == Table->Row(i).Item) {
      ConnectionRowNo = i;
      HeaderRowNo = variant == 0 ? i + 1 : i;
      SizeText = DiameterText(Table->Row(i).d_o, 0);
      CalcVolumeWeight();
      return;
    }
  }
  // An item that is not in the table leaves the size text empty, unlike an unknown letter, which
  // gives "err".
  Clear();
}

void TLauhdutinYhde_0::CopyFrom(const TLauhdutinYhde_0& s) {
  Input = s.Input;
  N = s.N;
  SizeText = s.SizeText;
  Volume = s.Volume;
  Weight = s.Weight;
  DpPerM = s.DpPerM;
  DtPerM = s.DtPerM;
  Velocity = s.Velocity;
  ConnectionRowNo = s.ConnectionRowNo;
  HeaderRowNo = s.HeaderRowNo;
  Table = s.Table;
  RowCount = s.RowCount;
  Forced = s.Forced;
  ForcedText = s.ForcedText;
  Rho = s.Rho;
  Nu = s.Nu;
}

void TKaasuYhde::SetPhase(const TCondenserState& state) {
  Rho = state.rho_v;
  Nu = state.nu_v;
}

std::unique_ptr<TLauhdutinYhde_0> TKaasuYhde::Clone() const {
  auto copy = std::make_unique<TKaasuYhde>();
  copy->CopyFrom(*this);
  return copy;
}

void TNesteYhde::SetPhase(const TCondenserState& state) {
  Rho = state.rho_l;
  Nu = state.nu_l;
}

std::unique_ptr<TLauhdutinYhde_0> TNesteYhde::Clone() const {
  auto copy = std::make_unique<TNesteYhde>();
  copy->CopyFrom(*this);
  return copy;
}

// ----------------------------------------------------------------- pair

TLauhdutinYhteet::TLauhdutinYhteet()
    : Gas(std::make_unique<TKaasuYhde>()), Liquid(std::make_unique<TNesteYhde>()) {}

void TLauhdutinYhteet::Select(const TLauhdutinYhdeValinta& gasInput,
                              const TLauhdutinYhdeValinta& liquidInput) {
  Gas->Select(gasInput);
  Liquid->Select(liquidInput);
  CalcTotals();
}

void TLauhdutinYhteet::Force(const TLauhdutinYhteetForce& p) {
  Gas->Force1(p.GasCount, p.GasText, p.HeaderLength);
  Liquid->Force1(p.LiquidCount, p.LiquidText, p.HeaderLength);
  CalcTotals();
}

// The totals are a snapshot of both sides, so call this again after changing a side directly.
void TLauhdutinYhteet::CalcTotals() {
  TotalVolume = 0.0f;
  TotalWeight = 0.0f;
  if (Gas) {
    TotalVolume += Gas->Volume;
    TotalWeight += Gas->Weight;
  }
  if (Liquid) {
    TotalVolume += Liquid->Volume;
    TotalWeight += Liquid->Weight;
  }
}

namespace {
// One side from its stored input and forced text. A stored input whose
// material or header variant is unknown (a damaged record) leaves the side
// without a size but keeps the input.
void SideFromRec(TLauhdutinYhde_0& side, const TLauhdutinYhdeValinta& input,
                 const std::string& forcedText) {
  // A forced text wins over the stored input, of which only the count and header length are then
  // used.
  if (!forcedText.empty()) {
    side.Force1(input.Count, forcedText, input.HeaderLength);
  } else if (input.Material > 3 || input.HeaderVariant > 1) {
    // Checked beforehand because Select would throw on such codes. Clear wipes Input and leaves
    // the forced fields, so these are reset by hand and the input is put back last.
    side.Clear();
    side.Forced = 0;
    side.ForcedText.clear();
    side.Input = input;
  } else {
    side.Select(input);
  }
}
}  // namespace

void TLauhdutinYhteet::FromRec(const TLauhdutinYhteetRec& rec) {
  if (!Gas) Gas = std::make_unique<TKaasuYhde>();
  if (!Liquid) Liquid = std::make_unique<TNesteYhde>();
  SideFromRec(*Gas, rec.Gas, rec.GasForcedText);
  SideFromRec(*Liquid, rec.Liquid, rec.LiquidForcedText);
  CalcTotals();
}

std::unique_ptr<TLauhdutinYhteet> CopyLauhdutinYhteet(const TLauhdutinYhteet& source) {
  auto copy = std::make_unique<TLauhdutinYhteet>();
  // The constructor has already made both sides, so a side absent from the source is a fresh,
  // unsized one in the copy.
  if (source.Gas) copy->Gas->CopyFrom(*source.Gas);
  if (source.Liquid) copy->Liquid->CopyFrom(*source.Liquid);
  copy->TotalVolume = source.TotalVolume;
  copy->TotalWeight = source.TotalWeight;
  return copy;
}

void LauhdutinYhteetToRec(const TLauhdutinYhteet& pair, TLauhdutinYhteetRec* rec) {
  rec->Version = 1;
  rec->Gas = pair.Gas ? pair.Gas->Input : TLauhdutinYhdeValinta{};
  rec->Liquid = pair.Liquid ? pair.Liquid->Input : TLauhdutinYhdeValinta{};
  rec->Gas.Tag = 2;
  rec->Liquid.Tag = 2;
  rec->GasForcedText = pair.Gas ? pair.Gas->ForcedText : std::string();
  rec->LiquidForcedText = pair.Liquid ? pair.Liquid->ForcedText : std::string();
}

// ------------------------------------------------- refrigerant state

bool CondenserStateOf(const TLauhdutinYhdeValinta& input, TCondenserState* state,
                      double* allowedDpPerM) {
  // A state made from a medium record that names only the refrigerant,
  // recomputing everything on each call.
  TValiaineRec rec;
  rec.Aine = input.Refrigerant;
  std::unique_ptr<TRefrigerant_2f> refr = CreateRefr_2f(rec);
  if (!refr) return false;
  refr->Threshold_T_l = 0.0;
  refr->Threshold_T_v = 0.0;
  refr->Threshold_dT_sh = 0.0;
  // Zero counts as a given temperature drop; only a negative value switches to dp_per_m. The
  // offset is per metre, so the pressure difference it causes serves directly as the limit per
  // metre.
  if (input.dT_per_m >= 0.0f) {
    refr->SetState(false, input.T_v, input.dT_per_m, input.dT_sh);
    *allowedDpPerM = std::fabs(refr->Vapour->p - refr->Liquid->p);
  } else {
    refr->SetState(true, input.T_v, 0.0, input.dT_sh);
    *allowedDpPerM = input.dp_per_m;
  }
  // The values are copied out because the refrigerant object is destroyed on return.
  state->T_v = refr->T_v;
  state->p_v = refr->Vapour->p;
  state->p_l = refr->Liquid->p;
  state->rho_v = refr->Vapour->GetRho();
  state->nu_v = refr->Vapour->GetNyy();
  state->rho_l = refr->Liquid->GetRho();
  state->nu_l = refr->Liquid->GetNyy();
  state->dh_sh = refr->dh_sh;
  state->r = refr->r;
  return true;
}

/*
 * Turns a two-phase selection result into the texts and row visibility of the evaporator and
 * condenser windows. Small formatters work out single rows from the input and selection records.
 * The two fills at the end start from a finished one-phase fill, remove the rows that do not apply
 * and then overwrite or add the refrigerant rows. The formatters change nothing in the records, so
 * they can be called in any order, while the steps inside a fill build on the base fill made
 * first.
 */
#include "TwoPhaseResults.h"

#include <cmath>

#include "PElem.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "PYhde2.h"

namespace {

const char* const kNoValue = "--";

std::string SigText(int32_t digits, double x) { return KDFloatToStr1(digits, x); }
std::string KwText(double watts) { return WithUnit(SigText(3, watts / 1000), TUnit::kW); }

// The pair and both its sides may be null, so callers test this before they dereference any of
// them.
bool HasCondenserConnections(const TElementti* e) {
  return e && e->LauhdutinYhteet && e->LauhdutinYhteet->Gas && e->LauhdutinYhteet->Liquid;
}

}  // namespace

// ---------------------------------------------------------------------------
// Refrigerant.

std::string RefrigerantWindowText(const TValiaineRec& fluid) {
  const int32_t code = fluid.Aine;
  // A code outside the table gives an empty name instead of reading past its end.
  std::string text = code >= 0 && code < static_cast<int32_t>(SubstanceNames2.size()) ? SubstanceNames2[code] : "";
  if (code >= 3 && code <= 8) {
    text += FloatToStrFixed(fluid.Konsentraatio, 0) + UnitSymbol(TUnit::Percent);
  } else if (code == 0) {
    text += " \"" + fluid.MuuAine.M_Nimi + "\"";
  }
  return text;
}

TSheetRefrigerant SheetRefrigerant(const TValiaineRec& fluid) {
  TSheetRefrigerant r;
  const int32_t code = fluid.Aine;
  if (code != 0) {
    r.Name = code > 0 && code < static_cast<int32_t>(SubstanceNames.size()) ? SubstanceNames[code] : "";
    return r;
  }
  // The text table starts at text 12001, so text 12020 is found at index 19.
  r.Name = UnitTexts[12020 - 12001] + " \"" + fluid.MuuAine.M_Nimi + "\"";
  r.RatioShown = true;
  r.Ratio = SigText(3, fluid.MuuAine.M_p_c);
  return r;
}

// ---------------------------------------------------------------------------
// Refrigerant temperatures.

std::string RefrigerantTemperatureText(const TInputRec& in) { return WithUnit(onephase::TemperatureText(in.T_refr), TUnit::Celsius); }

// Assumes that capacity grows in proportion to the difference between the refrigerant and the
// entering air, and moves the refrigerant temperature along that line until the capacity fits.
std::optional<float> MatchingRefrigerantTemperature(const TInputRec& in, const TValintaRec& v, bool condenser) {
  const bool sensible = in.VertTeho == 1;
  const double required = sensible ? in.Peff_haluttu : in.Ptot_haluttu;
  const double achieved = sensible ? v.Peff : v.Ptot;
  // Without this test a unit that gives no capacity would divide by zero; callers get an empty
  // optional and must handle it.
  if (achieved == 0) return std::nullopt;
  const double ratio = required / achieved;
  // Evaporator example: air at 20, refrigerant at 5, 12 kW required and 10 achieved give a ratio
  // of 1.2 and 20 - 1.2 * 15 = 2. Condenser example: air at 25, refrigerant at 45 and a ratio of
  // 0.9 give 25 + 0.9 * 20 = 43. Both branches describe the same line, written so that the
  // difference is positive in the usual case.
  const double t = condenser ? in.T1_i + ratio * (in.T_refr - in.T1_i) : in.T1_i - ratio * (in.T1_i - in.T_refr);
  return static_cast<float>(t);
}

std::string EvaporatorConnectionText(const std::string& catalogueText) {
  return onephase::LocalNumberText(catalogueText);
}

std::string MatchingRefrigerantTemperatureText(const TInputRec& in, const TValintaRec& v, bool condenser) {
  const std::optional<float> t = MatchingRefrigerantTemperature(in, v, condenser);
  return t ? WithUnit(onephase::TemperatureText(*t), TUnit::Celsius) : std::string(kNoValue);
}

// ---------------------------------------------------------------------------
// Condenser rows.

TSubcoolingRows SubcoolingRows(const TValintaRec& v) {
  TSubcoolingRows r;
  r.Subcooled = v.Alijaahdytys;
  if (!r.Subcooled) {
    r.Capacity = KwText(v.Ptot);
    return r;
  }
  // Ptot includes the subcooling section, so its share is taken out here. With Ptot 50000 and
  // P_sub 8000 the rows say 42 kW for condensing, 50 kW in total and 8 kW for the section.
  r.Capacity = KwText(v.Ptot - v.P_sub);
  r.Total = KwText(v.Ptot);
  r.Subcooling = WithUnit(FloatToStrFixed(v.DT_sub, 1), TUnit::Kelvin) + ", " + KwText(std::fabs(v.P_sub));
  return r;
}

// With 12 circuits, a variant series and 60 kW this gives "2*6*" and then 5 kW: the count is
// halved for display, but the capacity is still divided by the full 12. A missing element counts
// as 0 circuits and gives "0*--", or "2*0*--" for a variant series.
std::string CircuitsText(const TValintaRec& v) {
  const int32_t c = v.Elementti ? v.Elementti->Circuits : 0;
  std::string text = v.SarjaVariantti ? "2*" + std::to_string(c / 2) : std::to_string(c);
  text += "*";
  text += c > 0 ? WithUnit(SigText(2, v.Ptot / 1000 / c), TUnit::kW) : std::string(kNoValue);
  return text;
}

TCondenserConnections CondenserConnections(const TValintaRec& v) {
  TCondenserConnections r;
  const TElementti* e = v.Elementti;
  if (!HasCondenserConnections(e)) return r;
  const TLauhdutinYhteet& pair = *e->LauhdutinYhteet;
  // Starts from the unit's own liquid side. With one gas and one liquid connection and a joined
  // section that has one of each, the outlet count becomes 3 and the total 4, while the size shown
  // stays that of the unit's own liquid side.
  int32_t outCount = pair.Liquid->N;
  if (e->Joined && HasCondenserConnections(e->Joined.get())) {
    outCount += e->Joined->LauhdutinYhteet->Gas->N + e->Joined->LauhdutinYhteet->Liquid->N;
  }
  r.Present = true;
  // The two escaped bytes are the diameter sign in UTF-8.
  r.In = std::to_string(pair.Gas->N) + "x\xC3\x98" + pair.Gas->SizeText;
  r.Out = std::to_string(outCount) + "x\xC3\x98" + pair.Liquid->SizeText;
  r.Total = pair.Gas->N + outCount;
  return r;
}

bool EvSheetLogoSeries(int32_t series) {
  return series == 9 || series == 10 || series == 11 || series == 12 || series == 48;
}

bool CondSheetLogoSeries(int32_t series) {
  return series == 1 || series == 3 || series == 4 || series == 18 || series == 52 || series == 56;
}

bool TwoPhaseFreeConvection(const TResultRec1& rec) { return rec.InputRec.Prosessi == 7; }

// ---------------------------------------------------------------------------
// The window fills.

namespace {

// The one-phase fluid rows, which the two-phase windows do not have.
void DropFluidRows(TResultFill& f) {
  for (const char* name : {"LT1Haluttu_p", "LT2Haluttu_p", "LMax_dp_p", "LT1_p", "LT2_p", "LqV_p", "LqVCaption_p", "Ldp_p"})
    f.Remove(name);
}

void FillRefrigerantRows(const TResultRec1& rec, bool condenser, TResultFill& f) {
  const TInputRec& in = rec.InputRec;
  f.SetPlainText("LValiaine_p", RefrigerantWindowText(in.Neste));
  f.SetText("LHaluttu_T_refr", RefrigerantTemperatureText(in));
  f.SetText("LT_refr", RefrigerantTemperatureText(in));
  f.SetText("LT_refr_mit", MatchingRefrigerantTemperatureText(in, rec.ValintaRec, condenser));
  // Replaces the text for leaving air with the temperature alone, without a humidity.
  f.SetText("LT_and_RH_2i", onephase::TemperatureText(rec.ValintaRec.T2_i) + UnitSymbol(TUnit::Celsius));
}

}  // namespace

TResultFill FillEvResult(const TResultRec1& rec) {
  const TInputRec& in = rec.InputRec;
  const TValintaRec& v = rec.ValintaRec;
  // The air-cooler fill has to come first: the later calls remove, hide or replace rows in it.
  TResultFill f = FillACResult(rec);
  DropFluidRows(f);
  // The inlet and suction connections take the single connection row's
  // place.
  f.Remove("LYhde");
  const bool free = TwoPhaseFreeConvection(rec);
  f.Show("Image_YK", free);
  // With free convection the fan and leaving-air rows give way to the picture shown above.
  if (free) {
    for (const char* name : {"LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i", "GroupBoxPuhallintiedot"})
      f.Show(name, false);
  }
  FillRefrigerantRows(rec, false, f);
  f.SetText("LT_and_RH_1i", onephase::TemperatureText(in.T1_i) + UnitSymbol(TUnit::Celsius));
  f.SetText("LSHR_i", "~" + FloatToStrFixed(v.SHR_i, 2));
  f.SetText("LYhde_in", EvaporatorConnectionText(v.Yhde_in.Str()));
  f.SetText("LYhde_out", EvaporatorConnectionText(v.Yhde_out.Str()));
  return f;
}

TResultFill FillCondResult(const TResultRec1& rec) {
  const TInputRec& in = rec.InputRec;
  const TValintaRec& v = rec.ValintaRec;
  // Builds on the liquid-cooler fill, so rows not touched below keep what that fill gave them.
  TResultFill f = FillLJResult(rec);
  DropFluidRows(f);
  // The capacity rows are the condensing-capacity row, and there is no
  // single connection row.
  for (const char* name : {"LHaluttuTeho", "LTeho", "LYhde"}) f.Remove(name);
  f.SetText("LTyyppi", rec.TyyppiNimi1);
  f.SetHint("LTyyppi", rec.TyyppiNimi2 + " == " + rec.TyyppiNimi1);
  f.SetText("LHaluttuPtot", KwText(in.Ptot_haluttu));
  FillRefrigerantRows(rec, true, f);

  const TSubcoolingRows sub = SubcoolingRows(v);
  f.SetText("LPtot", sub.Capacity);
  // The subcooling rows and the circuits rows exclude each other. Both groups are switched on
  // every fill, and texts are then set just for the visible group.
  for (const char* name : {"PCoResF1_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) f.Show(name, sub.Subcooled);
  for (const char* name : {"LPJakoOsat1", "LPJakoOsat"}) f.Show(name, !sub.Subcooled);
  if (sub.Subcooled) {
    f.SetText("LPtot2", sub.Total);
    f.SetText("LPsub_2", sub.Subcooling);
  } else {
    f.SetText("LPJakoOsat", CircuitsText(v));
  }

  const TCondenserConnections yhteet = CondenserConnections(v);
  // Without a complete connection pair the strings are empty, so the two rows are left as the base
  // fill has them.
  if (yhteet.Present) {
    f.SetText("LYhde_in", yhteet.In);
    f.SetText("LYhde_out", yhteet.Out);
  }
  return f;
}

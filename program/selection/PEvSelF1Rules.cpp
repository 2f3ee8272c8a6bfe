/*
 * Holds the rules behind the two-phase selection window: default inputs, field limits and units,
 * the series a refrigerant allows, the checks before a run, the result list and the kind of a
 * saved case. A mode runs through most of it: 0 condensers, 1 evaporators, 2 free-convection DX
 * coolers. SetDefaults fills the caller's input and definition records, StoreField and FieldValue
 * convert between them and the window, and CheckInputs either throws or returns the series to run.
 * ListLine then turns each stored record into cells that must match ListColumns. Inputs are kept
 * in W and K but shown in kW and °C. The only state held here is the flag behind RetryAllowed.
 */
#include "PEvSelF1Rules.h"

#include <array>
#include <cmath>

#include "NumEditRules.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "POptions.h"
#include "POrbisDBMitat.h"
#include "PProc.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUnits.h"

namespace evsel {

namespace {

constexpr double Kelvin = 273.15;

// Callers index three-value arrays with the mode, so this check has to run before any such
// look-up.
void CheckMode(int32_t mode, const char* routine) {
  if (mode < 0 || mode > 2) {
    throw EInternalError("KD - Internal error: illegal mode " + std::to_string(mode) + " in TForm2fValinta1." +
                         routine + " in module PEvSelF1.");
  }
}

// The blank record wipes user-medium data left from an earlier case, so values such as M_p_c have
// to be set after this call. The pressure is one standard atmosphere in Pa.
void SetMedium(TValiaineRec& medium, TAineKoodi substance) {
  medium = TValiaineRec{};
  medium.Aine = substance;
  medium.Paine = 101325;
}

// The refrigerant codes each series can be built for.
TByteSet<5> SeriesRefrigerants(int32_t series) {
  // A series that is not listed gets an empty set, so it is dropped from the run whatever the
  // refrigerant. Code 0 belongs to every listed set.
  switch (series) {
    case 1: case 3: case 4: return {0, 13, 14, 15, 16, 17};
    case 9: case 10: case 11: case 12: case 26: case 42: case 48: case 58: return {0, 13, 14, 15, 18};
    case 18: case 38: case 40: case 46: case 56: case 60: return {0, 13, 14, 15, 16, 17, 18};
    case 19: case 20: case 21: return {0, 13, 14, 15, 16, 17, 18, 19};
    case 28: case 30: case 36: case 44: case 50: case 54: return {0, 19};
    case 52: return {0, 13, 14, 15, 17, 18};
    default: return {};
  }
}

// "Min(DT1) = 5.0K" and the like.
std::string LimitText(const char* name, double limit) { return std::string(name) + " = " + FloatToStrFixed(limit, 1) + "K"; }

}  // namespace

// ---------------------------------------------------------------------------
// Defaults.

void SetDefaults(int32_t mode, TInputRec& in, TDefRec& def) {
  CheckMode(mode, "SetDefaults()");
  const size_t m = static_cast<size_t>(mode);
  in.SaveName = TShortString<30>{};
  SetMedium(in.Ilma, 1);
  SetMedium(in.Neste, 13);
  in.Neste.MuuAine.M_p_c = 1.0;  // capacity ratio to R22
  switch (mode) {
    case 0: in.Energia = DefEnergyLowUse; break;
    case 1: in.Energia = DefEnergyHighUse; break;
    default: in.Energia = TLCCParams{}; break;
  }
  // These numbers are the ones ModeOfOpenedCase maps back to a mode: 2 to condensers, 3 to
  // evaporators, 7 to free-convection coolers. Keep them in step with SetSaveKind.
  in.Prosessi = std::array<uint8_t, 3>{2, 3, 7}[m];
  in.KDModule = std::array<uint8_t, 3>{6, 5, 5}[m];
  if (mode != 0) in.VertTeho = 0;
  // Both capacities start equal, in W, so the default duty is the same whichever one VertTeho
  // selects.
  in.Ptot_haluttu = in.Peff_haluttu = std::array<double, 3>{30000, 10000, 2000}[m];
  in.T1_i = std::array<double, 3>{298.15, 273.15, 275.15}[m];
  in.RH1_i = std::array<double, 3>{60, 85, 80}[m];
  in.KosteusYks1_i = in.KosteusYks2_i = 1;
  // A condenser warms its air and an evaporator cools it: 298.15 K becomes 302.15 K in mode 0, and
  // 273.15 K becomes 271.15 K in mode 1.
  in.T2_i_haluttu = in.T1_i + (mode == 0 ? 4 : -2);
  in.RH2_i_haluttu = mode == 0 ? 50 : 100;
  in.T1_p = mode == 0 ? 315.15 : 267.15;
  in.T2_p_haluttu = mode == 0 ? 309.15 : 271.15;
  // Together with T1_i these defaults pass CheckInputs: the differences are 15 K for condensers (8
  // to 20 allowed), 8 K for evaporators (5 to 20) and 8 K for free-convection coolers (6 to 15).
  in.T_refr = std::array<double, 3>{313.15, 265.15, 267.15}[m];
  in.AutoTulistus = mode != 0;
  in.DT_tulistus = mode == 0 ? 25 : 3;
  in.T_Paisari = 303.15;
  in.Kiertoluku = 4;
  in.Virtaama_p = 1.0;
  in.VirtausYks_p = 0;
  in.Max_dp_p = 30000;
  in.DpYksikko_p = 0;
  in.AaniTarkastelu = mode != 2;
  in.Max_Lp = std::array<double, 3>{80, 90, 67}[m];
  in.LpYksikko = 0;
  in.Lp_NimellisPiste = true;
  in.Lp_HavaintoPisteX = 10;
  in.Lp_HavaintoPisteY = in.Lp_HavaintoPisteZ = 0;
  switch (mode) {
    case 0: in.LJakoSet = TLJakoSet{7, 8, 10, 16}; break;
    case 1: in.LJakoSet = TLJakoSet{30, 35, 45, 65, 85, 105, 135, LJakoAll}; break;
    default: in.LJakoSet = TLJakoSet{65, LJakoAll}; break;
  }
  in.PuhRec = TPuhallinRec{};
  in.Rakenne = TRakenneRec{};
  in.Korjaus = TLSKorjausRec{};
  in.Korjaus.Version = 2;
  in.Korjaus.Ku = 1;
  in.Korjaus.R_lisa_U = 0;
  in.Korjaus.Ks = 1.0;
  in.Korjaus.Const = 0;
  in.UseAddData = false;
  in.LpAddSources = {};
  in.LpAttenuations = {};
  in.LpAAddSources = in.LpAAttenuations = 0;
  in.AlfaCorrType = in.BetaCorrType = in.DistCorrType = 0;
  in.MoniJakoSallittu = false;
  in.Lohko_class = nullptr;
  in.MultiCoil = nullptr;
  in.HVMalli = 0;

  def.LaskTapa = 0;
  // SarjaSet is the preselection and must stay within SallitutSarjatSet, the wider set from which
  // RunSeriesForRefrigerant draws replacements.
  switch (mode) {
    case 0:
      def.SallitutTuoteTyypitSet = TTuoteTyyppiSet{5, 7};
      def.TuoteTyyppiSet = TTuoteTyyppiSet{5};
      def.SallitutSarjatSet = TSarjaSet{18, 19, 20, 21, 38, 52, 56};
      def.SarjaSet = TSarjaSet{18, 52, 56};
      break;
    case 1:
      def.SallitutTuoteTyypitSet = def.TuoteTyyppiSet = TTuoteTyyppiSet{1, 3};
      def.SallitutSarjatSet = TSarjaSet{9, 10, 11, 12, 26, 28, 30, 36, 44, 48, 50, 54};
      def.SarjaSet = TSarjaSet{9, 10, 11, 12, 26, 48};
      break;
    default:
      def.SallitutTuoteTyypitSet = def.TuoteTyyppiSet = TTuoteTyyppiSet{14};
      def.SallitutSarjatSet = def.SarjaSet = TSarjaSet{58};
      break;
  }
  def.DT2_p_ylos = def.DT2_p_alas = 1.5;
  def.DTeho_ylos = mode == 2 ? 1.7 : 1.2;
  def.DTeho_alas = mode == 2 ? 0.5 : 0.93;
  def.DMax_Lp = 3;
  def.OptimointiPaalla = def.KarsintaPaalla = true;
  def.Min_w_p = mode == 0 ? 0.3 : 0.15;
  def.Max_w_p = 1.9;
  def.Min_Re_p = mode == 0 ? 2400 : 150;
  def.NimIV_aina = def.NimIV_Esikarsinnassa = false;
  def.ShareCPU = true;
  // Each digit count is looked up with the sort kind set just before it, so changing a kind means
  // changing its index too.
  def.Laj_tapa1 = 0;
  def.Laj_kmn1 = SortDefaultDigits[0];
  def.Laj_tapa2 = 3;
  def.Laj_kmn2 = SortDefaultDigits[3];
  def.Laj_tapa3 = 6;
  def.Laj_kmn3 = SortDefaultDigits[6];
  def.BTuotteetOK = false;
  def.Optiot = ProgramOptions();
  if (mode != 0) def.ObligatoryDefrost = true;
}

// ---------------------------------------------------------------------------
// Fields.

TFieldLimits FieldLimits(int32_t mode, int32_t tag) {
  CheckMode(mode, "ShowInputs()");
  const size_t m = static_cast<size_t>(mode);
  // Limits are in the units of the window, kW and °C, and apply to a value before StoreField
  // converts it. An unknown tag gets the default limits.
  switch (tag) {
    case TagCapacity: return {0.1, 2000, 1};
    case TagT1_i: return {std::array<double, 3>{7, -45, -5}[m], std::array<double, 3>{52, 30, 25}[m], 1};
    case TagRH1_i: return {0, 100, 0};
    case TagT_refr: return {std::array<double, 3>{20, -50, -15}[m], std::array<double, 3>{70, 10, 10}[m], 1};
    case TagMax_Lp: return {30, 120, 0};
    default: return {};
  }
}

// VertTeho has to be settled before the capacity is stored, since it picks the field. An entry of
// 12.5 with VertTeho clear gives Ptot_haluttu 12500 W and sets Peff_haluttu to -1, so only one of
// the two carries a duty.
void StoreField(int32_t tag, double value, TInputRec& in) {
  switch (tag) {
    case TagCapacity:
      if (in.VertTeho) {
        in.Peff_haluttu = value * 1000;
        in.Ptot_haluttu = -1.0;
      } else {
        in.Ptot_haluttu = value * 1000;
        in.Peff_haluttu = -1.0;
      }
      break;
    case TagT1_i: in.T1_i = value + Kelvin; break;
    case TagRH1_i: in.RH1_i = RoundToInt32(value); break;
    case TagT_refr: in.T_refr = value + Kelvin; break;
    case TagMax_Lp: in.Max_Lp = RoundToInt32(value); break;
    default: break;
  }
}

// The inverse of StoreField: 265.15 K reads as -8 °C. Humidity and sound limit are rounded here as
// well, so a fractional value from elsewhere shows as a whole number.
double FieldValue(int32_t tag, const TInputRec& in) {
  switch (tag) {
    case TagCapacity: return (in.VertTeho ? in.Peff_haluttu : in.Ptot_haluttu) / 1000;
    case TagT1_i: return in.T1_i - Kelvin;
    case TagRH1_i: return RoundToInt32(in.RH1_i);
    case TagT_refr: return in.T_refr - Kelvin;
    case TagMax_Lp: return RoundToInt32(in.Max_Lp);
    default: return 0;
  }
}

// The error carries its limits as a float pair or an integer pair, and FloatEdit tells which one
// is valid. The field's name is text 11455 plus its tag, so renumbering the tags would name the
// wrong field.
std::string RangeMessage(const EMinMaxError& error) {
  const double min = error.FloatEdit ? error.MinF : error.Min;
  const double max = error.FloatEdit ? error.MaxF : error.Max;
  return FormatText(LangText(12005),
                    {LangText(11455 + error.Tag), FloatToStrFixed(min, 1), FloatToStrFixed(max, 1)});
}

// ---------------------------------------------------------------------------
// Refrigerants.

std::vector<int32_t> RefrigerantCodes(int32_t mode) {
  CheckMode(mode, "FormShow()");
  // Only refrigerants whose properties the program holds: 16 and 18 stand
  // for none, and 21 is the test medium of the property tables.
  const TByteSet<5> set = mode == 0 ? TByteSet<5>{0, 13, 14, 15, 17, 19}
                                    : TByteSet<5>{0, 13, 14, 15, 19};
  std::vector<int32_t> codes;
  // The loop starts at 13 and so never meets code 0, which is added afterwards to stand last.
  // Condensers get 13, 14, 15, 17, 19, 0; the other modes get the same without 17.
  for (int32_t c = 13; c <= 21; ++c) {
    if (set.Has(c)) codes.push_back(c);
  }
  codes.push_back(0);
  return codes;
}

bool SeriesTakesRefrigerant(int32_t series, int32_t code) { return SeriesRefrigerants(series).Has(code); }

// Works on a copy, so the user's own series choice in def survives. With code 19 and the default
// evaporator series, all six are removed and 28, 30, 36, 44, 50 and 54 take their place, with both
// notes set. The result is empty if no permitted series takes the code.
TSarjaSet RunSeriesForRefrigerant(const TDefRec& def, int32_t code, TCheckNotes& notes) {
  TSarjaSet run = def.SarjaSet;
  for (int32_t s = 0; s <= 61; ++s) {
    if (run.Has(s) && !SeriesTakesRefrigerant(s, code)) {
      notes.SeriesRemoved = true;
      run.Exclude(s);
    }
  }
  bool empty = true;
  // The bound 61 has to cover the highest series number in use, here as in the loops above and
  // below.
  for (int32_t s = 0; s <= 61 && empty; ++s) empty = !run.Has(s);
  if (!empty) return run;
  notes.SeriesReplaced = true;
  for (int32_t s = 0; s <= 61; ++s) {
    if (def.SallitutSarjatSet.Has(s) && SeriesTakesRefrigerant(s, code)) run.Include(s);
  }
  return run;
}

// ---------------------------------------------------------------------------
// Checks.

TCheckNotes CheckInputs(int32_t mode, const TInputRec& in, const TDefRec& def, int32_t& focusTag) {
  CheckMode(mode, "TarkistaLahtotiedot()");
  focusTag = 0;
  // Single precision drops the tiny rounding errors of the double values, so 273.45 K less 268.45
  // K gives exactly 5 and passes the 5 K minimum.
  const float dt1 = std::fabs(static_cast<float>(in.T1_i) - static_cast<float>(in.T_refr));
  TCheckNotes notes;
  if (mode == 0) {
    // Thrown while focusTag is still 0, so this error points to no field.
    if (in.Neste.Aine == 0 && in.DT_alijaahdytys > 0.1) throw EKDGeneralError(19);
    focusTag = TagT_refr;
    // The direction is tested before the size because dt1 has lost its sign: air at 40 °C with
    // refrigerant at 25 °C would give 15 K and pass both limits.
    if (in.T_refr <= in.T1_i) throw EKDGeneralError(5);
    if (dt1 < 8) throw EKDGeneralError(8, LimitText("Min(DT1)", 8));
    if (dt1 > 20) throw EKDGeneralError(9, LimitText("Max(DT1)", 20));
    // Condensing temperature, less 1 K and the subcooling, must stay above the inlet air. At 40 °C
    // and 25 °C this leaves room for less than 14 K of subcooling.
    if (in.T_refr - 1 - in.DT_alijaahdytys <= in.T1_i) throw EKDGeneralError(16);
  } else {
    const double minDT = mode == 1 ? 5 : 6;
    const double maxDT = mode == 1 ? 20 : 15;
    focusTag = TagT_refr;
    if (in.T1_i <= in.T_refr) throw EKDGeneralError(4);
    if (dt1 < minDT) throw EKDGeneralError(6, LimitText("Min(DT1)", minDT));
    if (dt1 > maxDT) throw EKDGeneralError(7, LimitText("Max(DT1)", maxDT));
    // Only a note for the caller; the run is not refused.
    notes.LowTempSeries9 = def.SarjaSet.Has(9) && in.T_refr - Kelvin < -30;
  }
  focusTag = 0;
  notes.RunSeries = RunSeriesForRefrigerant(def, in.Neste.Aine, notes);
  return notes;
}

// The limit is -3 °C. The answer is true only while LohkoSulatus and AllasSulatus are both 0, so
// choosing either one ends it.
bool AccessoryDialogFirst(int32_t mode, const TInputRec& in) {
  return (mode == 1 || mode == 2) && in.T_refr < 270.15 && in.Rakenne.LohkoSulatus == 0 &&
         in.Rakenne.AllasSulatus == 0;
}

// Uses the same 0.1 K threshold as CheckInputs and the condenser engine's Prepare; the three have
// to change together.
bool HasSubcooling(const TInputRec& in) { return in.DT_alijaahdytys > 0.1; }

// ---------------------------------------------------------------------------
// The list of alternatives.

listcol::TListColumns ListColumns(int32_t mode, int32_t priceKind, const std::string& currencyLabel) {
  // The order of the columns is a contract with ListLine, which passes its cells by position.
  // Capacity, Routes and Price are each noted just before their column is added, so they hold its
  // zero-based index.
  listcol::TListColumns columns;
  auto& c = columns.Columns;
  c.push_back(listcol::DesignationColumn());
  columns.Capacity = static_cast<int32_t>(c.size());
  // Three significant digits in every language: 5 characters hold them
  // below 1 kW ("0.205") as well as above.
  c.push_back(listcol::CapacityColumn(5, 2));
  // The routes of a condenser; blank in the other modes, where the column
  // keeps its place.
  columns.Routes = static_cast<int32_t>(c.size());
  c.push_back({"", "", "", 9, 2, false});
  if (mode == 0) {
    c.back().Name = LangText(12481);
    c.back().Unit = listcol::Bracketed(UnitSymbol(TUnit::CircuitsTimesKW));
  }
  c.push_back(listcol::SoundColumn(3, 3));
  columns.Price = static_cast<int32_t>(c.size());
  c.push_back(listcol::PriceColumn(priceKind, currencyLabel));
  // Runs last, when every column and the condenser heading are in place.
  listcol::FitHeadings(columns);
  return columns;
}

std::string ListLine(int32_t mode, const TInputRec& in, const TDefRec& def, const TValintaRec& rec,
                     int32_t priceKind) {
  double capacity = 0;
  if (rec.Alijaahdytys) {
    // With subcooling, the list shows the total less the section's share, whatever VertTeho says.
    // The absolute value lets a capacity of either sign show as positive.
    capacity = std::fabs(rec.Ptot - rec.P_sub);
  } else {
    capacity = std::fabs(in.VertTeho ? rec.Peff : rec.Ptot);
  }
  std::string routes = " ";
  if (mode == 0) {
    if (rec.Alijaahdytys) {
      routes = "--";
    } else {
      const int32_t circuits = rec.Elementti ? rec.Elementti->Circuits : 0;
      const int32_t shown = rec.SarjaVariantti ? circuits / 2 : circuits;
      // The capacity is divided by all circuits, also when the text shows them as two halves: 60
      // kW on 12 circuits with SarjaVariantti set gives 2*6* followed by 5 kW per circuit. A
      // record without an element counts 0 circuits and skips the division.
      const double perCircuit = circuits > 0 ? rec.Ptot / 1000 / circuits : 0;
      routes = std::string(rec.SarjaVariantti ? "2*" : "") + std::to_string(shown) + "*" +
               KDFloatToStr1(2, perCircuit);
    }
  }
  // A unit without fans has no sound level (0): "--", as for a price not
  // shown.
  const std::string sound = rec.Lp_a > 0 ? KDFloatToStr1(2, rec.Lp_a) : "--";
  const listcol::TListColumns columns = ListColumns(mode, priceKind, listcol::CurrencyLabel(def.Optiot));
  return listcol::JoinCells(columns,
                            {rec.TyyppiStr.Str(), KDFloatToStr1(3, capacity / 1000), routes,
                             sound, listcol::PriceText(priceKind, def, rec)});
}

// ---------------------------------------------------------------------------
// Projects.

int32_t ModeOfOpenedCase(int32_t windowMode, const TInputRec& in) {
  // Prosessi 5 does not settle the mode by itself: the temperatures are tried first, then the
  // window that opens the case. An unknown value keeps the window's mode.
  switch (in.Prosessi) {
    case 0:
    case 2: return 0;
    case 1:
    case 3:
    case 4: return 1;
    case 5:
      if (in.T1_i >= in.T1_p && in.T1_i >= in.T2_p_haluttu) return 0;
      return windowMode == 1 ? 1 : 2;
    case 6:
    case 7: return 2;
    default: return windowMode;
  }
}

void SetSaveKind(int32_t mode, TInputRec& in) {
  CheckMode(mode, "Save1Click()");
  if (mode == 0) {
    in.KDModule = 6;
    in.Prosessi = 2;
  } else {
    in.KDModule = 5;
    // A nonzero HoyrKayttoTapa takes precedence over the mode, so 7 and 3 are written only when it
    // is 0.
    in.Prosessi = in.HoyrKayttoTapa != 0 ? 4 : (mode == 2 ? 7 : 3);
  }
}

bool RatingOffered(int32_t mode, const TValintaRec& first) { return mode == 0 && !first.Alijaahdytys; }

bool ThrowPatternSeries(int32_t series) { return series == 12 || series == 17; }

bool ThrowPatternOffered(const TValintaRec& rec) {
  // The null test must stay ahead of Count1, since a record may carry no Mitat1.
  return ThrowPatternSeries(rec.TuoteSarja) && rec.Mitat1 != nullptr && rec.Mitat1->Count1() > 0;
}

// Returns a reference to one flag shared by all callers for the life of the program. It starts
// true, and a caller changes it by assigning to the result.
bool& RetryAllowed() {
  static bool allowed = true;
  return allowed;
}

}  // namespace evsel

/*
 * Turns a result record into lists of control settings, and runs the print steps in order with
 * their cleanup. The fill functions read the record's input and selection parts, format values
 * through small text helpers and collect them by control name in a TResultFill, which merges
 * repeated settings of one control into one entry. The liquid-cooler and air-cooler fills set
 * their own labels and leave the shared ones to FillCommon; the dimension fills share
 * FillDimensionsCommon in the same way. The dimension fills and ThrowUnit take the dimension lists
 * as they find them, so EnsureDimensions has to run first if those values are wanted.
 */
#include "OnePhaseResults.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PElem.h"
#include "PProc.h"
#include "PPuhGlob.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"
#include "PUnits.h"
#include "PYhde1.h"
#include "RunCost.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

// ---------------------------------------------------------------------------
// The fill list.

TControlFill& TResultFill::At(const std::string& name) {
  // Names are matched exactly by a linear search, so a second setting of a control changes its
  // existing entry and the list holds no duplicates.
  for (TControlFill& c : controls_) {
    if (c.Name == name) return c;
  }
  // Adding may move the vector's storage, so a reference from At or a pointer from Find must not
  // be kept across a later call that adds an entry.
  controls_.push_back(TControlFill{name, std::nullopt, std::nullopt, std::nullopt});
  return controls_.back();
}

void TResultFill::Remove(const std::string& name) {
  std::erase_if(controls_, [&name](const TControlFill& c) { return c.Name == name; });
}

// The pointer leads into the list itself and holds only until an entry is added or removed.
const TControlFill* TResultFill::Find(const std::string& name) const {
  for (const TControlFill& c : controls_) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

// An entry that carries only a hint or a visibility gives the same empty string as a control that
// is not in the fill.
std::string TResultFill::Text(const std::string& name) const {
  const TControlFill* c = Find(name);
  return c && c->Text ? *c->Text : std::string();
}

// ---------------------------------------------------------------------------
// Formats.

using onephase::AirText;
using onephase::FluidText;
using onephase::InnerVolumeText;
using onephase::LocalNumberText;
using onephase::NetworkName;
using onephase::ObservationPointText;
using onephase::OctaveText;
using onephase::TemperatureText;

namespace {

// The digit count comes first here, while Fixed takes the value first; swapped arguments would
// still compile, because the numbers convert silently.
std::string Sig(int32_t digits, double x) { return KDFloatToStr1(digits, x); }
std::string Fixed(double x, int32_t decimals) { return FloatToStrFixed(x, decimals); }
std::string Kw(double watts) { return WithUnit(Sig(3, watts / 1000), TUnit::kW); }
std::string Celsius(const std::string& t) { return WithUnit(t, TUnit::Celsius); }

const char* const kNoValue = "--";

bool PricesShown(const TResultRec1& rec) { return rec.DefRec.Optiot.Or_hn != 0; }

// A dimension text as a number; 0 for a text that is no number.
double DimensionNumber(const std::string& text) {
  // The comma becomes a point before parsing, so "1,5" reads as 1.5. For an empty or blank text
  // find_first_not_of gives npos; the min brings it down to the text's length, because substr
  // would throw on a start beyond the end.
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', '.');
  const size_t first = std::min(s.find_first_not_of(" \t\r\n"), s.size());
  double v = 0;
  return platform::ReadNumber(std::string_view(s).substr(first), v) > 0 ? v : 0.0;
}

int32_t FanCount(const TValintaRec& v) { return v.PuhRec.PuhLkm; }

// With 6 fans in 2 rows the second part is 6 / 2 = 3; the integer division drops any remainder.
// The test for more than 0 rows also guards that division, and a record without list 1 falls back
// to the plain count.
std::string FanCountText(const TValintaRec& v) {
  const int32_t rows = v.Mitat1 ? v.Mitat1->PValue() : 0;
  if (rows > 0) return v.Mitat1->TextP() + " x " + std::to_string(FanCount(v) / rows);
  return std::to_string(FanCount(v)) + UnitTexts[0];
}

std::string ConnectionName(const TElementti* e) {
  return e && e->Tukki ? e->Tukki->SizeText : std::string(kNoValue);
}

// What both windows fill alike.
void FillCommon(const TResultRec1& rec, TResultFill& f) {
  // Both creation fills call this last. Text, hint and visibility are separate optionals, so
  // setting a text here does not undo a visibility the caller has already put on the same control.
  const TInputRec& in = rec.InputRec;
  const TValintaRec& v = rec.ValintaRec;
  const TElementti* e = v.Elementti;

  f.SetText("LTyyppi", rec.TyyppiNimi1);
  f.SetHint("LTyyppi", rec.TyyppiNimi2);
  f.SetText("LValiaine_p", FluidText(in.Neste));
  f.SetText("LT1Haluttu_p", Celsius(TemperatureText(in.T1_p)));
  f.SetText("LT2Haluttu_p", Celsius(TemperatureText(in.T2_p_haluttu)));
  // The limit is divided by 1000 to give kPa: 50000 becomes 50, shown after "< ".
  f.SetText("LMax_dp_p", "< " + WithUnit(Sig(3, in.Max_dp_p / 1000), TUnit::kPa));
  f.SetText("LT_and_RH_1i", AirText(in.T1_i, in.RH1_i, in.KosteusYks1_i));
  if (e) {
    f.SetText("LSisaTilavuus", WithUnit(InnerVolumeText(v.Elementti->InnerVolume(-1) * 1000), TUnit::CubicDecimetre));
    f.SetText("LPintaAla", WithUnit(Sig(3, e->A_o), TUnit::SquareMetre));
    // A fin code past the end of the table gives an empty number text instead of an access outside
    // the array.
    const std::string fin = e->FinCode < FinPitchTextsShort.size() ? FinPitchTextsShort[e->FinCode] : "";
    f.SetText("LLamelliJako", WithUnit(LocalNumberText(fin), TUnit::mm));
  }
  // Read back from the fill, so the line that sets LT1Haluttu_p must stay above this one;
  // otherwise Text would return an empty string.
  f.SetText("LT1_p", f.Text("LT1Haluttu_p"));
  f.SetText("LT2_p", Celsius(TemperatureText(v.T2_p)));
  // The factor 1000 turns cubic metres per second into litres per second: 0.0125 becomes 12.5.
  f.SetText("LqV_p", WithUnit(Sig(3, v.QV_p * 1000), TUnit::LitrePerSecond));
  // One hint serves both the flow value and its caption, so the tool tip is the same over either
  // control.
  const std::string flowHint = "qm = " + WithUnit(Sig(3, v.Qm_p), TUnit::KgPerSecond) + ", w = " +
                               WithUnit(Fixed(v.W_p, 2), TUnit::MetrePerSecond) + ", Re = " + Fixed(v.Re_p, 0);
  f.SetHint("LqV_p", flowHint);
  f.SetHint("LqVCaption_p", flowHint);
  f.Show("LqVCaption_p", true);
  f.SetText("Ldp_p", WithUnit(Fixed(v.Dp_p / 1000, 0), TUnit::kPa));
  f.SetText("LT_and_RH_2i", AirText(v.T2_i, v.RH2_i, in.KosteusYks2_i));
  f.SetText("LAanitaso", in.AaniTarkastelu ? WithUnit(Fixed(v.Lp_a, 0), TUnit::DecibelA) : kNoValue);

  if (PricesShown(rec)) {
    const std::string currency = RunCostCurrency();
    // Without a price there is no meaningful total, so only the energy cost is written. With a
    // price the second label reads energy cost, "/", total cost, then the currency.
    if (v.Hinta == 0) {
      f.SetText("LHinta", LangText(73100));
      f.SetText("LKayttoKust2",
                LangText(73101) + " " + std::to_string(v.LCC.EnergyCostPV) + " " + currency);
    } else {
      f.SetText("LHinta", ValueWithUnit(rec.DefRec.Optiot.Or_val, v.Hinta));
      f.SetText("LKayttoKust2", std::to_string(v.LCC.EnergyCostPV) + "/" + std::to_string(v.LCC.TotalCost) +
                                    " " + currency);
    }
  } else {
    f.SetText("LHinta", "-");
    f.SetText("LKayttoKust2", "-");
  }

  // Despite its name this is a multiplier for the air flow. With a non-zero Puh_id and 4 fans, a
  // PuhTP_qV_tot of 2.5 is shown as 10; with Puh_id 0 the stored value is shown unmultiplied.
  const int32_t perFan = v.PuhRec.Puh_id == 0 ? 1 : FanCount(v);
  f.SetText("LIlmavirta", WithUnit(Sig(3, v.PuhTP_qV_tot * perFan), TUnit::CubicMetrePerSecond));
  f.SetText("LPuhLkm", FanCountText(v));
  f.SetText("LPuhVerkko", NetworkName(v.PuhTP_Verkko));
  f.SetText("LPuhD", "Ø" + WithUnit(std::to_string(v.PuhTP_D), TUnit::mm));
  f.SetText("LPuhRpm", WithUnit(std::to_string(v.PuhTP_RPM), TUnit::Rpm));
  f.SetText("LPuhNimellisTeho", ::onephase::FanNominalInputText(v));
  f.SetText("LPuhMaxVirta", ::onephase::FanMaxCurrentText(v));
  // With Puh_id 0 the label gets no entry at all, so the window leaves whatever it already shows.
  if (v.PuhRec.Puh_id != 0) f.SetText("LPuhKayttoTilanne", ::onephase::FanOperatingInputText(v));

  // A missing list counts as no notes. The three controls are then hidden explicitly, and the
  // count text is set only when there is something to count.
  const int32_t notes = v.Virheet ? v.Virheet->Count() : 0;
  f.Show("LVaroituksia1", notes > 0);
  f.Show("LVaroituksia2", notes > 0);
  f.Show("BtnNaytaVirheet", notes > 0);
  if (notes > 0) f.SetText("LVaroituksia2", std::to_string(notes));
}

// Each list is tested on its own: a null list 1 leaves out the size and volume labels, a null list
// 2 only the weight.
void FillDimensionsCommon(const TResultRec1& rec, TResultFill& f) {
  const TValintaRec& v = rec.ValintaRec;
  if (v.Mitat1) {
    f.SetText("LPituus", "~" + v.Mitat1->TextA());
    f.SetText("LLeveysH", v.Mitat1->TextD());
    f.SetText("LKorkeusH", v.Mitat1->TextE());
    f.SetText("LPakkausTilavuus", WithUnit(LocalNumberText(v.Mitat1->TextV()), TUnit::CubicMetre));
  }
  // Set again although FillCommon has set it: once list 1 is present, the text can change from a
  // plain count to rows times fans per row.
  f.SetText("LPuhLkm", FanCountText(v));
  if (v.Mitat2) f.SetText("LPaino", WithUnit(v.Mitat2->TextM(), TUnit::Kg));
}

}  // namespace

namespace onephase {

// Takes an absolute temperature: 293.15 gives 20.0. A temperature difference must not be passed,
// as the offset would be taken off it too.
std::string TemperatureText(double kelvin) { return Fixed(kelvin - 273.15, 1); }

// Units 0 and 1 are printed as stored, so a relative humidity has to arrive in percent, not as a
// fraction. Unit 2 arrives in J/kg and is scaled: 45300 becomes 45.3 kJ/kg.
std::string HumidityText(double value, uint8_t unit) {
  switch (unit) {
    case 0:
      return WithUnit(Fixed(value, 4), TUnit::KgPerKg);
    case 1:
      return WithUnit(Fixed(value, 0), TUnit::Percent);
    case 2:
      return WithUnit(Fixed(value * 0.001, 1), TUnit::KJPerKg);
    default:
      return "**ERR**";
  }
}

std::string AirText(double kelvin, double humidity, uint8_t unit) {
  return TemperatureText(kelvin) + UnitSymbol(TUnit::Celsius) + " / " + HumidityText(humidity, unit);
}

// A code outside the name table starts from an empty name instead of indexing out of range.
// Trailing blanks of the table's name are stripped first, so exactly one blank separates it from
// what follows.
std::string FluidText(const TValiaineRec& fluid) {
  const int32_t code = fluid.Aine;
  std::string text = code >= 0 && code < static_cast<int32_t>(SubstanceNames2.size()) ? SubstanceNames2[code] : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Codes 3 to 8 carry a concentration: 8 is a density in g/cm³ with three decimals, the others
  // whole percent. Code 0 adds the user medium's name in quotes; the remaining codes show the bare
  // name.
  if (code >= 3 && code <= 8) {
    text += " " + WithUnit(Fixed(fluid.Konsentraatio, code == 8 ? 3 : 0), code == 8 ? TUnit::GramPerCubicCm : TUnit::Percent);
  } else if (code == 0) {
    text += " \"" + fluid.MuuAine.M_Nimi + "\"";
  }
  return text;
}

std::string NetworkName(int32_t network) { return SupplyNetworkText(network); }

std::string FanNominalInputText(const TValintaRec& v) {
  // Dividing by 1000.0 rather than 1000 keeps the fraction even if the field is an integer: 1500 W
  // gives 1.5 kW.
  return Sig(2, v.PuhTP_P_nim / 1000.0) + UnitSuffix(TUnit::kW) + UnitTexts[1] + " (+20" +
         UnitSymbol(TUnit::Celsius) + ")";
}

std::string FanMaxCurrentText(const TValintaRec& v) {
  return Sig(2, v.PuhTP_I_max) + UnitSuffix(TUnit::Ampere) + UnitTexts[1] + " (-30" + UnitSymbol(TUnit::Celsius) +
         ")";
}

std::string FanOperatingInputText(const TValintaRec& v) {
  return Sig(2, v.PuhTP_P_otto / 1000.0) + UnitSuffix(TUnit::kW) + UnitTexts[1] + " " + UnitTexts[13];
}

std::string ObservationPointText(double x, double y, double z) {
  const auto c = [](double a) { return a == 0 ? std::string("0") : Sig(2, a); };
  return WithUnit("(" + c(x) + ", " + c(y) + ", " + c(z) + ")", TUnit::Metre);
}

// Every point is replaced, so the text should be a plain number or a value with its unit, not a
// sentence.
std::string LocalNumberText(std::string text) {
  std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
  return text;
}

std::string CountedConnectionText(const TElementti* e) {
  const std::string name = ConnectionName(e);
  return e && e->ConnectionTotal2 >= 3 ? std::to_string(e->ConnectionTotal2) + " x " + name : name;
}

// The number is localised first, then the end of the text is tested against the four unit words.
// "0.26kW" matches kW because the character before it is the digit 6; "5kV" ends in V but has a k
// before it, so it keeps its unit.
std::string LocalItemText(std::string text) {
  text = LocalNumberText(std::move(text));
  struct TSymbol {
    const char* English;
    TUnit Unit;
  };
  for (const TSymbol& s : {TSymbol{"kW", TUnit::kW}, TSymbol{"A", TUnit::Ampere}, TSymbol{"V", TUnit::Volt},
                           TSymbol{"Hz", TUnit::Hertz}}) {
    const size_t n = std::strlen(s.English);
    // Requiring more characters than the unit has also makes the access to the character before it
    // valid.
    if (text.size() <= n || text.compare(text.size() - n, n, s.English) != 0) continue;
    const char before = text[text.size() - n - 1];
    if (before < '0' || before > '9') continue;  // a word that ends so, not a unit
    // The English word is passed along as the fallback; if that comes back, the text is returned
    // without a blank added before the unit.
    const std::string symbol = TextByNumberOr(FirstUnitText + static_cast<int32_t>(s.Unit), s.English);
    if (symbol == s.English) return text;
    return text.substr(0, text.size() - n) + " " + symbol;
  }
  return text;
}

std::string InnerVolumeText(double cubicDecimetres) {
  return cubicDecimetres < 0.5 ? FloatToStrGeneral(cubicDecimetres, 2) : Fixed(cubicDecimetres, 0);
}

std::string OctaveText(const std::array<float, 8>& bands, int32_t decimals) {
  std::string text;
  // Starts at index 1, leaving out the lowest stored band: eight stored values give seven texts
  // and seven tabs, the last tab at the end of the string.
  for (size_t i = 1; i < bands.size(); ++i) text += Fixed(bands[i], decimals) + "\t";
  return text;
}

}  // namespace onephase

bool OctavesOnScreen(const TResultRec1& rec) { return rec.DefRec.Optiot.Or_SoundOnScreen != 0; }

bool FreeConvection(const TResultRec1& rec) { return rec.InputRec.Prosessi == 6; }

bool ThrowSeries(int32_t series) {
  switch (series) {
    case 11: case 12: case 16: case 17: case 28: case 32: case 44: case 45:
      return true;
    default:
      return false;
  }
}

TResultFill FillLJResult(const TResultRec1& rec) {
  const TInputRec& in = rec.InputRec;
  const TValintaRec& v = rec.ValintaRec;
  TResultFill f;
  f.Show("LVesis_kaytossa", in.Rakenne.VesiSuuttimet != 0);
  f.SetText("LHaluttuTeho", Kw(in.Ptot_haluttu));
  f.SetText("LHavaintopiste", in.AaniTarkastelu ? ObservationPointText(in.Lp_HavaintoPisteX, in.Lp_HavaintoPisteY,
                                                                       in.Lp_HavaintoPisteZ)
                                                : kNoValue);
  f.SetText("LVesiSuutin", WaterSprayTexts[in.Rakenne.VesiSuuttimet != 0 ? 1 : 0]);
  const TElementti* e = v.Elementti;
  f.SetText("LYhde", ::onephase::CountedConnectionText(e));
  f.SetText("LTeho", Kw(v.Ptot));
  // Without a sound calculation the edits are given empty texts, which clears them, instead of
  // being left out of the fill.
  f.SetText("EdLp_okt", in.AaniTarkastelu ? OctaveText(v.Lp_okt, 1) : "");
  f.SetText("EdLw_okt", in.AaniTarkastelu ? OctaveText(v.Lw_okt, 0) : "");
  // There is no matching Show with false: when the option is off the fill does not touch the
  // edits' visibility, and the window's own setting stands.
  if (OctavesOnScreen(rec)) {
    f.Show("EdLp_okt", true);
    f.Show("EdLw_okt", true);
  }
  FillCommon(rec, f);
  return f;
}

TResultFill FillACResult(const TResultRec1& rec) {
  const TInputRec& in = rec.InputRec;
  const TValintaRec& v = rec.ValintaRec;
  TResultFill f;
  const bool free = FreeConvection(rec);
  f.Show("Image_YK", free);
  if (free) {
    // FillCommon later sets texts on LKayttoKust2 and LT_and_RH_2i, but they stay hidden because a
    // text does not change the visibility stored here.
    for (const char* name : {"LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i", "GroupBoxPuhallintiedot"})
      f.Show(name, false);
  }
  f.Show("SBtnHeittokuvio", ThrowSeries(v.TuoteSarja));
  // Decides which requested capacity is shown. The other label is hidden and gets no text, so the
  // two are not visible together.
  const bool sensible = in.VertTeho != 0;
  f.Show("LHaluttuPeff", sensible);
  f.Show("LHaluttuPtot", !sensible);
  if (sensible) {
    f.SetText("LHaluttuPeff", Kw(in.Peff_haluttu));
  } else {
    f.SetText("LHaluttuPtot", Kw(in.Ptot_haluttu));
  }
  f.SetText("LPtot", Kw(v.Ptot));
  f.SetText("LPeff", Kw(v.Peff));
  f.SetText("LSHR_i", Fixed(v.SHR_i, 2));
  f.SetText("LYhde", ConnectionName(v.Elementti));
  const std::string accessories = AccessoryListText(v.LisaVarusteet);
  f.SetText("LDefrost2", accessories);
  // Caption and list appear and disappear together, so no caption stands beside an empty accessory
  // text.
  f.Show("LDefrost1", !accessories.empty());
  f.Show("LDefrost2", !accessories.empty());
  FillCommon(rec, f);
  return f;
}

TResultFill FillLJDimensions(const TResultRec1& rec) {
  const TValintaRec& v = rec.ValintaRec;
  TResultFill f;
  FillDimensionsCommon(rec, f);
  if (v.Mitat1) {
    f.SetText("LLeveysV", v.Mitat1->TextB());
    f.SetText("LKorkeusV", v.Mitat1->TextC());
  }
  // Needs both the spray option and an accessory list, since the values are read from that list.
  // The loop below hides the captions along with the values when either is missing.
  const bool spray = v.LisaVarusteet && rec.InputRec.Rakenne.VesiSuuttimet != 0;
  if (spray) {
    f.SetText("LVesisuutin_qV", WithUnit(v.LisaVarusteet->MarkedText2(), TUnit::CubicMetrePerHour));
    f.SetText("LVesisuutinYhde", v.LisaVarusteet->MarkedText1());
  }
  for (const char* name : {"LVesisuutin_qV", "LVesisuutinYhde", "LVesisuutinQVCaption", "LVesisuutinYhdeCaption"})
    f.Show(name, spray);
  return f;
}

TResultFill FillACDimensions(const TResultRec1& rec) {
  TResultFill f;
  FillDimensionsCommon(rec, f);
  return f;
}

void EnsureDimensions(TResultRec1& rec, QObject* owner) { EnsureDimensionLists(rec.ValintaRec, rec.Owned, owner); }

// Dimension texts are divided by 1000 to get metres: "1250" gives 1.25. Without an element or list
// 1 the fields concerned keep the defaults of THeittoKuvioUnit. The inlet air temperature fills
// both T1 and Tr.
THeittoKuvioUnit ThrowUnit(const TResultRec1& rec) {
  const TValintaRec& v = rec.ValintaRec;
  THeittoKuvioUnit u;
  if (v.Elementti) {
    u.L = static_cast<float>(v.Elementti->L);
    u.b0 = static_cast<float>(v.Elementti->H / 2);
  }
  if (v.Mitat1) {
    u.Lu = static_cast<float>(DimensionNumber(v.Mitat1->TextA()) / 1000);
    u.Hu = static_cast<float>(DimensionNumber(v.Mitat1->TextE()) / 1000);
    u.Wu = static_cast<float>(DimensionNumber(v.Mitat1->TextD()) / 1000);
  }
  u.T1 = static_cast<float>(rec.InputRec.T1_i);
  u.T2 = static_cast<float>(v.T2_i);
  u.Tr = static_cast<float>(rec.InputRec.T1_i);
  u.u0 = static_cast<float>(v.PuhTP_dp_kenno);
  // The throw pattern names the unit by its full designation with "-K".
  u.Designation = FirstChars(rec.TyyppiNimi1 + "-K", 255);
  return u;
}

// ---------------------------------------------------------------------------
// The print command.

bool RunResultPrint(TResultPrintSteps& steps) {
  TPrintChoices choices;
  // A cancelled dialog returns before the window is made busy, so there is nothing to restore on
  // this path.
  if (!steps.BeforePrint(choices)) return false;
  steps.SetBusy(true);
  // Records whether OpenProgress succeeded; if it throws, the handler restores the window without
  // closing a progress window that never opened.
  bool progressOpen = false;
  try {
    steps.OpenProgress();
    progressOpen = true;
    if (choices.DataSheet || choices.Remarks) {
      // Stands outside the inner try, so a form that failed to open is not closed. Both sheets
      // share one opened form, and the data sheet goes first.
      steps.OpenPrintForm();
      try {
        if (choices.DataSheet) steps.PrintDataSheet();
        if (choices.Remarks) steps.PrintRemarksSheet();
      } catch (...) {
        // The form closes before the rethrow reaches the outer handler, so cleanup runs in reverse
        // order of opening: form, progress window, busy state.
        steps.ClosePrintForm();
        throw;
      }
      steps.ClosePrintForm();
    }
    if (choices.Drawing) steps.PrintDrawingSheet();
  } catch (...) {
    if (progressOpen) steps.CloseProgress();
    steps.SetBusy(false);
    throw;
  }
  // The normal cleanup comes after the try block, so an error raised in it does not enter the
  // handler and close the progress window twice. True is returned even if no page was chosen,
  // since it reports the dialog's answer and not what was printed.
  steps.CloseProgress();
  steps.SetBusy(false);
  return true;
}

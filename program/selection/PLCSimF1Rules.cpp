/*
 * Rates a unit that has already been chosen at newly entered conditions and writes the outcome
 * back into a private copy of its case. The constructors copy the case, detach a coil from it and
 * preset the fluid flow; StoreField then turns shown values into record values, with temperatures
 * in K. Rate reads that input record, builds a fresh process, gives it the coil's shape and inlet
 * states, calculates, and only then lets Store fill the selection record. The steps depend on this
 * order, because Store reads the calculated process and its later steps read fields that its
 * earlier ones wrote.
 */
#include "PLCSimF1Rules.h"

#include <algorithm>
#include <cmath>

#include "NumEditRules.h"
#include "PAineOm.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PHTGlob.h"
#include "PHTSt1.h"
#include "PLCCalc1.h"
#include "PLCCalc1_Engines.h"
#include "POptions.h"
#include "PProc.h"
#include "PRefrP.h"
#include "PTypeCode.h"
#include "PUIGlob.h"

// ---------------------------------------------------------------------------
// What both rating dialogs share.

TRatingCase::TRatingCase(const TResultRec1& source) {
  CopyResultRec1(source, Case);
  if (!Case.ValintaRec.Elementti) {
    throw EInternalError("KD - Internal error: a rating case without its coil element in module PLCSimF1");
  }
  // Element is a separate copy because Store replaces the record's coil with the rated one. The
  // next rating therefore still starts from the chosen unit's geometry and circuiting.
  Element = CopyElementti(*Case.ValintaRec.Elementti);
  Case.InputRec.Lohko_class = Element.get();
  Case.InputRec.PuhRec = Case.ValintaRec.PuhRec;
  Energy = std::make_unique<TLCC_Energy>(Case.InputRec.Energia);
}

// Defaulted here and not in the header, which only forward-declares the types held by unique_ptr;
// their deletion needs the complete types.
TRatingCase::~TRatingCase() = default;

TLSProsessiSetup TRatingCase::ProcessSetup() const {
  const TInputRec& in = Case.InputRec;
  TLSProsessiSetup setup;
  setup.ElemTyyppi = Element->ElemTyyppi;
  setup.PutkitusTapa = Element->FPutkitusTapa;
  setup.Puhallin = in.PuhRec;
  setup.Ilma = in.Ilma;
  setup.Fluid = in.Neste;
  setup.Korjaus = in.Korjaus;
  return setup;
}

void TRatingCase::InletAir(double& T, double& RH) const {
  const TInputRec& in = Case.InputRec;
  T = in.T1_i;
  RH = in.RH1_i;
  // The sprayed state goes to the outputs only. The record keeps the entered values, so a second
  // rating does not apply the spray twice.
  if (in.Rakenne.VesiSuuttimet) LaskeVesisuutinKostutus1(in.Ilma.Paine, in.T1_i, in.RH1_i, T, RH);
}

void TRatingCase::AddSoundNote(TErrorList& notes) const {
  const TInputRec& in = Case.InputRec;
  // The level is rounded before the comparison: with a limit of 45, a level of 45.4 adds no note
  // and 45.6 does.
  if (in.AaniTarkastelu && std::nearbyint(Case.ValintaRec.Lp_a) > in.Max_Lp) notes.Add(NoteSoundAboveLimit);
}

void TRatingCase::GiveGeometry(TElementti& target) const {
  const TElementti& e = *Element;
  target.SetGeometry(e.TubesPerRow, e.Rows, e.L, e.RowsInUse, e.ReservedPerUsedRow, e.OtherReserved, e.FinCode,
                     false);
}

// Call after the fan point has been stored or cleared, since the power input per fan is read from
// the record. Without a fan that power is 0.
void TRatingCase::StoreRunningCost(int32_t fanCount) {
  TValintaRec& r = Case.ValintaRec;
  Energy->SetParams(0, LifeCycleInvestment(r.Hinta, Case.DefRec.Optiot), static_cast<float>(fanCount * static_cast<double>(r.PuhTP_P_otto)),
                    0);
  r.LCC = Energy->Result;
}

void TRatingCase::StoreNotes(const TErrorList& notes) {
  // The process owns the original list and ends with Rate, so the record must point to a clone
  // that the case owns.
  Case.Owned.Virheet.reset(notes.Clone());
  Case.ValintaRec.Virheet = Case.Owned.Virheet.get();
}

void ClearFanPoint(TValintaRec& rec) {
  rec.PuhTP_D = 0;
  rec.PuhTP_RPM = 0;
  rec.PuhTP_P_mot = 0;
  rec.PuhTP_BarText = 0;
  rec.PuhTP_qV_tot = 0;
  rec.PuhTP_qm_tot = 0;
  rec.PuhTP_Nimellis_dp = 0;
  rec.PuhTP_dp = 0;
  rec.PuhTP_p_dyn = 0;
  rec.PuhTP_w0 = 0;
  rec.PuhTP_dp_kenno = 0;
  rec.PuhTP_Suht_dp = 0;
  rec.PuhTP_Verkko = 0;
  rec.PuhTP_I_max = 0;
  rec.PuhTP_P_nim = 0;
  rec.PuhTP_P_otto = 0;
}

bool StoreFanPointOrAirFlow(TValintaRec& rec, TLSProsessi& p) {
  if (p.HasFan && p.Fan()) {
    StoreFanPoint(rec, p);
    return true;
  }
  // Clearing has to come first: it also zeroes the total volume and mass flows, which
  // StoreAirFlows then fills.
  ClearFanPoint(rec);
  StoreAirFlows(rec, p);
  return false;
}

// An empty result lets the caller go on to its own tags, where a plain 0 would look like a real
// value. A stored 268.15 K gives -5.
std::optional<double> InletAirFieldValue(int32_t tag, const TInputRec& in) {
  switch (tag) {
    case TagAirTemperature:
      return in.T1_i - ZeroCelsius;
    case TagAirHumidity:
      return in.RH1_i;
    default:
      return std::nullopt;
  }
}

double RangeMin(const EMinMaxError& e) { return e.FloatEdit ? e.MinF : e.Min; }
double RangeMax(const EMinMaxError& e) { return e.FloatEdit ? e.MaxF : e.Max; }

// ---------------------------------------------------------------------------
// The one-phase rating.

namespace simf1 {

// Each row holds tag, lowest and highest value, and decimals. Rows stand at index tag - 1;
// FlowFieldDecimals relies on the flow being at index 3.
const std::array<TRatingField, 4> Fields = {{
    {TagT1_i, -40, 80, 1},
    {TagRH1_i, 0, 100, 0},
    {TagT1_p, -40, 80, 1},
    {TagFlow, 0.01, 1000, 2},
}};

namespace {

// The fluid flow in l/s, whatever its stored unit.
double FlowInLitres(const TInputRec& in) {
  switch (in.VirtausYks_p) {
    case 0: {
      std::unique_ptr<TValiaine> fluid = CreateValiaine(in.Neste);
      fluid->SetLampotila(in.T1_p);
      // Mass flow divided by density gives m³/s, hence the factor 1000: 2 kg/s at 1000 kg/m³ is 2
      // l/s.
      return in.Virtaama_p / fluid->GetRho() * 1000;
    }
    case 2:
      return in.Virtaama_p * 1000;
    default:
      return in.Virtaama_p;
  }
}

}  // namespace

double FieldValue(int32_t tag, const TInputRec& in) {
  if (std::optional<double> air = InletAirFieldValue(tag, in)) return *air;
  switch (tag) {
    case TagT1_p:
      return in.T1_p - ZeroCelsius;
    case TagFlow:
      return FlowInLitres(in);
    default:
      return 0;
  }
}

int32_t FlowFieldDecimals(double litresPerSecond) {
  // The negated test also catches NaN. Zero, negative and infinite flows have no usable logarithm
  // and get the field's own two decimals.
  if (!(litresPerSecond > 0) || !std::isfinite(litresPerSecond)) return Fields[3].Decimals;
  // The floor of the logarithm is the place of the leading digit. For 250 l/s it is 2, which gives
  // 1 decimal, raised to 2; for 0.0001 l/s it is -4, which gives 7, cut to 6.
  const int32_t digits = 3 - static_cast<int32_t>(std::floor(std::log10(litresPerSecond)));
  return std::clamp(digits, Fields[3].Decimals, 6);
}

void StoreField(int32_t tag, double value, TInputRec& in) {
  switch (tag) {
    case TagT1_i:
      in.T1_i = value + ZeroCelsius;
      // Rate throws for any other humidity unit than 1, the relative humidity it hands to the
      // process.
      in.KosteusYks1_i = 1;
      break;
    case TagRH1_i:
      in.RH1_i = value;
      break;
    case TagT1_p:
      in.T1_p = value + ZeroCelsius;
      break;
    case TagFlow:
      in.Virtaama_p = value;
      // The unit must change together with the value, or Rate would read the entered l/s as kg/s
      // or m³/s.
      in.VirtausYks_p = 1;
      break;
    default:
      break;
  }
}

std::string RangeMessage(const EMinMaxError& e) {
  return FormatText(LangText(12007),
                    {LangText(12300 + e.Tag), FloatToStrGeneral(RangeMin(e)), FloatToStrGeneral(RangeMax(e))});
}

// Equal temperatures are refused in both modes, and so is NaN, because each test negates the
// wanted order.
void CheckTemperatureOrder(const TInputRec& in, bool airCooler) {
  if (airCooler) {
    if (!(in.T1_i > in.T1_p)) throw EKDGeneralError(11);
  } else if (!(in.T1_i < in.T1_p)) {
    throw EKDGeneralError(10);
  }
}

TLSKorjausRec LiquidCoolerKorjaus(const TLSKorjausRec& block) {
  TLSKorjausRec copy = block;
  if (copy.Ku == 1 || copy.Ku == 2) copy.Ku = 2;
  copy.Const = 1.1;
  return copy;
}

TRatingCase1f::TRatingCase1f(const TResultRec1& source, bool airCooler) : TRatingCase(source), AirCooler(airCooler) {
  // The dialog opens at the fluid flow the unit was selected with.
  const TValintaRec& r = Case.ValintaRec;
  // The selected flow is held in m³/s, so 0.0025 becomes 2.5 l/s. When it is not positive, the
  // input record keeps its own flow and unit.
  if (r.QV_p > 0) {
    Case.InputRec.Virtaama_p = r.QV_p * 1000;
    Case.InputRec.VirtausYks_p = 1;
  }
}

std::unique_ptr<T1FaasiProsessi> TRatingCase1f::CreateProcess() {
  TInputRec& in = Case.InputRec;
  TLSProsessiSetup setup = ProcessSetup();
  if (AirCooler) {
    switch (in.Prosessi) {
      case 1:
        return std::make_unique<TIlmanJaahdytys1f>(setup);
      case 6:
        return TFreeConv_1ph_AirCooling::Create(setup);
      default:
        throw EInternalError("KD - Internal error 1 in BtnLaskeClick() PLCSimF1");
    }
  }
  // This changes the case's input record itself, whereas the adjusted heat-transfer block below
  // goes only into the local setup.
  in.Prosessi = 0;
  setup.Korjaus = LiquidCoolerKorjaus(in.Korjaus);
  return std::make_unique<TIlmanLammitys1f>(setup);
}

void TRatingCase1f::Rate() {
  TInputRec& in = Case.InputRec;
  CheckTemperatureOrder(in, AirCooler);
  const std::unique_ptr<T1FaasiProsessi> process = CreateProcess();
  T1FaasiProsessi& p = *process;
  p.ShareCPU1 = p.ShareCPU2 = Case.DefRec.ShareCPU ? 1 : 0;

  GiveGeometry(*p.FMyCoil);
  p.FMyCoil->SetCircuiting(Element->Circuits, Element->TubesPerCircuit);
  // The process is not to choose connections of its own; KeepRatedConnections supplies those of
  // Element after the calculation.
  p.SelectConnectionsOn = 0;

  double T = 0, RH = 0;
  InletAir(T, RH);
  if (in.KosteusYks1_i != 1) {
    throw EInternalError(
        "KD - Internal error: Illegal \"KosteusYks1_i\" in TDlg1f_Simulointi.BtnLaskeClick() in PLCSimF1");
  }
  p.SetIlma_i_RH(TKelvin{T}, TRelHumidity{RH});

  switch (in.VirtausYks_p) {
    case 0:
      p.SetFluid_qm(TKelvin{in.T1_p}, TMassFlow{in.Virtaama_p});
      break;
    case 1:
      p.SetFluid_qV(TKelvin{in.T1_p}, TVolumeFlow{in.Virtaama_p * 0.001});
      break;
    case 2:
      p.SetFluid_qV(TKelvin{in.T1_p}, TVolumeFlow{in.Virtaama_p});
      break;
    default:
      break;
  }

  p.Laske(kNoStartCapacity, kNoStartFlow);
  const TValintaRec& r = Case.ValintaRec;
  // Needs the calculated flow, so it follows Laske, and it must precede Store, which copies the
  // process's coil into the case.
  KeepRatedConnections(p, *Element, r.DBYhdeKoodi.Str());
  p.FinishChecks();
  // Comes last so that an error thrown by any step above leaves the selection record untouched.
  Store(p);
}

void TRatingCase1f::Store(T1FaasiProsessi& p) {
  const TInputRec& in = Case.InputRec;
  TValintaRec& r = Case.ValintaRec;

  TTypeCodeRec code;
  code.Series = r.TuoteSarja;
  code.BTuote = r.BTuote;
  code.BlockText = r.LohkoStr.View();
  code.AltBlockText = r.LohkoStr2.View();
  code.FanCount = r.PuhRec.PuhLkm;
  code.VariantText = r.VarianttiKoodi.View();
  code.AltVariantText = r.VarianttiKoodi2.View();
  const uint8_t fin = p.FMyCoil->FinCode;
  // The bound keeps the index inside the text table; a fin code beyond it gives an empty text.
  code.FinText = fin < FinPitchCodeCount ? FinPitchTextsShort[fin] : std::string();
  code.FanCode = r.PuhKoodi.View();
  code.AltFanCode = r.PuhKoodi2.View();
  r.TyyppiStr = ShortTypeCode(code);
  r.TyyppiStr2 = AltShortTypeCode(code);

  StorePerformance(r, p, in.KosteusYks2_i, true);
  // The sound note has to join the list before StoreNotes clones it, or the case would not show
  // it.
  AddSoundNote(p.Notes);
  StoreNotes(p.Notes);
  // Assigning the new coil destroys the one owned before, so the record's plain pointer is renewed
  // straight after.
  Case.Owned.Elementti = CopyElementti(*p.FMyCoil);
  r.Elementti = Case.Owned.Elementti.get();

  StoreFanPointOrAirFlow(r, p);
  StoreRunningCost(p.FanCount);
  Case.TyyppiNimi1 = FullTypeCode(in, r);
}

}  // namespace simf1

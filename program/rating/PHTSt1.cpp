// Free-convection coolers: the shared relations, the brine-cooled cooler's
// rating and the direct-expansion holder (see PHTSt1.h).
#include "PHTSt1.h"

#include <algorithm>
#include <cmath>

#include "PAineOm.h"
#include "PProc.h"

namespace {

// Rates a finned block without a fan by repeated substitution. The fluid outlet of one pass sets
// the mean temperature, the sensible heat ratio and the tube coefficient of the next, which yield
// a new capacity and outlet. Fluid_o and Q_ilma carry the state between passes, and the inlet
// states and the fluid flow must be set beforehand. The direct-expansion class shares only the
// element check and the zero air flow.
constexpr int32_t kMaxIterations = 100;
constexpr double kConvergence = 0.003;

// Error 18 unless the element type is the free-convection block's.
void RequireFreeConvElement(uint8_t elementType) {
  if (elementType != etYK) {
    throw EKDGeneralError(ErrHTWrongSeries, TextByNumber(TextHTSeriesPrefix) + kFreeConvSeries);
  }
}

// The operating point of a coil without a fan: no counted search, no air
// flow, the air-flow object at mass flow 0 without notes.
void ZeroAirFlow(TLSProsessi& p) {
  p.FanDownSteps = 0;
  p.FanUpSteps = 0;
  p.FanPasses = 0;
  p.qv_ilma = 0;
  p.qm_ilma = 0;
  p.qm_ilma_eff = 0;
  p.w_ilma = 0;
  p.p_puh = 0;
  p.FIlmaMaara->Set_qm(0);
  // Cleared after Set_qm(0), so that notes left by that call go too.
  p.FIlmaMaara->FVirheet.Clear();
}

}  // namespace

double SensibleHeatRatio(TValiaine& air, double T_1, double T_2) {
  auto* moist = dynamic_cast<TIlma*>(&air);
  if (!moist) {
    throw EInternalError("KD Internal error: the air is not moist air in SensibleHeatRatio() in module PHTSt1");
  }
  // Fluid at 268.15 and 270.15 K gives 268.15 + 0.5 + 1.3 = 269.95 K.
  const double T_surf = T_1 + 0.25 * std::fabs(T_2 - T_1) + 1.3;
  TIlma surface(moist->p);
  surface.SetRH_T(T_surf, 100);
  const double cp_s = surface.GetCp();
  const double h_s = surface.GetH();
  const double h_air = moist->GetH();
  // Keeps the divisor below positive; written as a negation, it also returns 1 when an enthalpy is
  // not a number.
  if (!(h_air > h_s)) return 1;
  const double shr = (moist->T - T_surf) * cp_s / (h_air - h_s);
  return std::clamp(shr, 0.6, 1.0);
}

// A ratio of 0.8 gives about 1.24. The lowest ratio SensibleHeatRatio returns, 0.6, gives about
// 1.63, just inside the upper limit.
double WetCoilFactor(double SHR) { return std::clamp(Power(SHR, -0.9524), 1.0, 1.65); }

// ---------------------------------------------------------------------------
// TFreeConv_1ph_AirCooling

TFreeConv_1ph_AirCooling::TFreeConv_1ph_AirCooling(const TLSProsessiSetup& setup) : T1FaasiProsessi(setup) {}

std::unique_ptr<TFreeConv_1ph_AirCooling> TFreeConv_1ph_AirCooling::Create(const TLSProsessiSetup& setup) {
  RequireFreeConvElement(setup.ElemTyyppi);
  // The constructor is protected, so make_unique cannot reach it. The pointer owns the object
  // before the mode check, which frees it if that check throws.
  std::unique_ptr<TFreeConv_1ph_AirCooling> p(new TFreeConv_1ph_AirCooling(setup));
  p->VaihdaPutkitusTapa(setup.PutkitusTapa);
  return p;
}

void TFreeConv_1ph_AirCooling::VaihdaPutkitusTapa(uint8_t mode) {
  T1FaasiProsessi::VaihdaPutkitusTapa(mode);
  if (FMyCoil->FPutkitusTapa != 0) {
    throw EInternalError("KD Internal error 1 in TFreeConv_1ph_AirCooling.VaihdaPutkitusTapa() in module PHTSt1");
  }
}

void TFreeConv_1ph_AirCooling::FanOperatingPoint(TVolumeFlow) { ZeroAirFlow(*this); }

double TFreeConv_1ph_AirCooling::LengthFactor(double dT, double L) {
  // With dT = 8 K and L = 2 m the sum is 1.07, inside the limits.
  const double f = 1.24 - 0.225 * L + 0.04 * L * L - 0.035 * dT + 0.0375 * L * dT - 0.00625 * L * L * dT;
  return std::clamp(f, 1.0, 1.15);
}

double TFreeConv_1ph_AirCooling::Calc_U(double dT, double alfa_s) const {
  const double fourthRoot = std::sqrt(std::sqrt(std::max(dT, 0.0)));
  // With alfa_s = 1000 and dT = 8 K, u is 0.205 + 5.108 - 2.807 = 2.51; a length of 2 m raises it
  // to about 2.68.
  const double u = 0.00081537581 * Power(alfa_s, 0.8) + 3.0373831 * fourthRoot - 2.8068477;
  return u > 0 ? LengthFactor(dT, FMyCoil->L) * u : 0;
}

void TFreeConv_1ph_AirCooling::Laske(TCapacity, TVolumeFlow qv_start) {
  Alustukset();
  FMyCoil->FreeConnections();
  Notes.Clear();
  FanOperatingPoint(qv_start);

  const double T_ai = Ilma_i->T;
  const double T_fi = Fluid_i->T;
  const double A_o = FMyCoil->A_o;
  for (int32_t i = 1;; ++i) {
    if (i > kMaxIterations) throw EIterNoConvergence();
    // The mean temperature comes first, because CalcTubeFlow and AlfaS_Plain read the properties
    // of Fluid_m.
    Fluid_m->SetLampotila((T_fi + Fluid_o->T) / 2);
    SHR = SensibleHeatRatio(*Ilma_i, T_fi, Fluid_o->T);
    CalcTubeFlow();
    AlfaS_Plain();
    U = Calc_U(T_ai - Fluid_m->T, AlfaS) * WetCoilFactor(SHR);
    const double previous = Q_ilma;
    // Negative when the air is warmer than the fluid, so the subtraction below warms the outlet:
    // -1000 W at cp 4000 and 0.05 kg/s adds 5 K.
    Q_ilma = U * (Fluid_m->T - T_ai) * A_o;
    // A pass without heat leaves the outlet at the inlet, whatever the flow.
    Fluid_o->SetLampotila(Q_ilma != 0 ? T_fi - Q_ilma / (Fluid_m->GetCp() * qm_p) : T_fi);
    if (ShareCPU1) DoProcessMessages();
    // 0 only when both passes carried no heat; infinite when the capacity
    // fell to zero from a non-zero one.
    if (RelativeChange(previous, Q_ilma) < kConvergence) break;
  }

  Q_ilma_sens = SHR * Q_ilma;
  Q_p = Fluid_m->GetCp() * qm_p * (T_fi - Fluid_o->T);
  Q = (Q_p + Q_ilma) / 2;
  Q_sens = SHR * Q;
  // Uses the flow state of the last pass. It precedes FinishChecks, which reads the connections
  // that may be selected here.
  dp_p = Calc_dp_p();
  dp_ilma = 0;
  FinishChecks();
  CollectNotes();
}

// ---------------------------------------------------------------------------
// TFreeConv_Dx_AirCooling

TFreeConv_Dx_AirCooling::TFreeConv_Dx_AirCooling(const TLSProsessiSetup& setup) : TSuorahoyrystys(setup) {}

std::unique_ptr<TFreeConv_Dx_AirCooling> TFreeConv_Dx_AirCooling::Create(const TLSProsessiSetup& setup) {
  RequireFreeConvElement(setup.ElemTyyppi);
  std::unique_ptr<TFreeConv_Dx_AirCooling> p(new TFreeConv_Dx_AirCooling(setup));
  p->VaihdaPutkitusTapa(setup.PutkitusTapa);
  return p;
}

void TFreeConv_Dx_AirCooling::Laske(TCapacity, TVolumeFlow) {
  // Overrides the inherited rating, so that a direct call fails instead of rating this block as a
  // forced-air coil.
  throw EInternalError("KD Internal error: TFreeConv_Dx_AirCooling.Laske() is not implemented in module PHTSt1");
}

void TFreeConv_Dx_AirCooling::FanOperatingPoint(TVolumeFlow) { ZeroAirFlow(*this); }

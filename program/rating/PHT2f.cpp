/*
 * Rates coils in which refrigerant evaporates in the tubes and cools the air outside them. Free
 * functions give pressure drops, boiling coefficients and section shares; T2FaasiProsessi holds
 * the common steps, TIlmanJaahdytys2f runs the iteration, and its two subclasses supply the
 * refrigerant states and the connections. Laske takes start values from StartRating, then repeats
 * a pass over superheat section, pressure drop, boiling coefficient and wet air side, correcting
 * the mass flow until both sides' two-phase capacities agree. The steps hand their results on
 * through member fields, so their order matters, and a rating that cannot be completed ends in an
 * exception.
 */
#include "PHT2f.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Integral.h"
#include "PHTGlob.h"
#include "PLiqDist.h"
#include "PProc.h"
#include "PRefrP.h"

// ---------------------------------------------------------------------------
// Readings of unclear rules, kept together:
// - The enhanced-tube pressure-drop factor of element types 11 to 18,
//   0.95 (0.023043 T_v - 4.38), is clipped to 1.2 ... 1.82 as a whole.
// - The superheat section's minimum share: "at least 0.1" holds in the branch
//   for fewer than 4 circuits (whether or not the computed share was below
//   the base minimum), and 0.07 is added once when the refrigerant is R404A
//   or code 17 or 18, or when the tubes are enhanced.
// - The two-phase tube type of an element is its inner-grooved flag: 0 plain,
//   1 enhanced tubes.
// - The element's blowing direction (PuhallusSuunta) is its first stored
//   flag byte.
// - Capacities inside the iterations keep their own signs (an evaporator
//   removes heat with positive Q_p, Q_tp_ilma ...); the process turns them to
//   the program's convention (heat given to the air positive) once, where its
//   results are set.
// - The blend of the boiling coefficient towards dry-out uses the
//   coefficient at x = 0.9 itself, evaluated when the blend needs it.
// ---------------------------------------------------------------------------

double KPhi(double G_r, double myy_l, double myy_v, double rho_l, double rho_v) {
  return std::sqrt(G_r) * (myy_l / myy_v) /
         (62.0 * 1.463114006608 * std::pow(myy_l, 1.0 / 6.0) * std::cbrt(rho_l) *
          std::pow(rho_l / rho_v, 0.1));
}

namespace {
// The parts of the two-phase multiplier that depend on the quality alone,
// x^0.737 and the root of 1 - x (not below 0), and the multiplier made of
// them by the pressure drop numbered Drop.
struct TMultiplierParts {
  double px = 0, root = 0;
  uint64_t Drop = 0;  // no pressure drop is numbered 0
  double phi = 0;
};

TMultiplierParts MultiplierPartsOf(double x) {
  // The clamp keeps a quality that rounding puts just above 1 from giving a NaN root. Drop keeps
  // its default 0, so the multiplier of a new node counts as not yet made.
  return {std::pow(x, 0.7368421052631579), std::sqrt(std::max(0.0, 1.0 - x))};
}

double MultiplierOfParts(const TMultiplierParts& n, double K_phi) {
  // The outer power turns the px factor into x^1.75, as 0.7368421 * 2.375 = 1.75. The multiplier
  // is 0 at x = 0 and 1 at x = 1, where the root vanishes and K_phi has no effect.
  return std::pow(n.px * (1.0 + K_phi * n.root), 2.375);
}
}  // namespace

double TwoPhaseMultiplier(double x, double K_phi) { return MultiplierOfParts(MultiplierPartsOf(x), K_phi); }

// Clausius-Clapeyron relation, linear in dp, with T_v in kelvin. For dp = 10000, T_v = 273,
// densities 20 and 1200 and r = 200000 the shift is about 0.67 K.
double SaturationShift(double dp, double T_v, double rho_v, double rho_l, double r) {
  return dp * T_v * (1.0 / rho_v - 1.0 / rho_l) / r;
}

TPressureDrop TwoPhasePressureDrop(const TTwoPhaseDpInput& in, bool checkIntegrals) {
  // Blasius friction factor with the whole flow taken as vapour; the multiplier then corrects it
  // for the liquid share.
  const double f_vo = 0.3164 / std::pow(in.G_r * in.d_i / in.myy_v, 0.25);
  // Dividing by x_out - x_in turns the integral of the multiplier into its mean over the section,
  // so the two qualities must differ.
  const double F = in.G_r * in.G_r * in.L / (in.rho_v * 2.0 * in.d_i * (in.x_out - in.x_in));
  // The passes of a rating integrate over the same qualities with another
  // K_phi: the quality's own powers are kept per node. The tight integral
  // asks again for the nodes of the loose one, so each node keeps its
  // multiplier for this pressure drop too.
  thread_local TNodeParts<TMultiplierParts> nodes;
  // Numbers the calls within a thread. A node kept from an earlier call can have the same x but a
  // multiplier made with another K_phi, and the number tells the two apart.
  thread_local uint64_t drops = 0;
  const uint64_t drop = ++drops;
  auto phi = [&](double x) {
    TMultiplierParts& n = nodes.At(x, MultiplierPartsOf);
    // At() may return parts from an earlier call or fresh ones with Drop 0; in both cases the
    // number differs and the multiplier is made anew.
    if (n.Drop != drop) {
      n.phi = MultiplierOfParts(n, in.K_phi);
      n.Drop = drop;
    }
    return n.phi;
  };
  nodes.Restart();
  TAdaptiveGaussResult I = AdaptiveGauss(50, phi, 0.05, in.x_in, in.x_out);
  if (I.Status != agsOk) throw EHTException(ErrHTPressureDropIntegral);
  if (checkIntegrals) {
    nodes.Restart();
    const TAdaptiveGaussResult tight = AdaptiveGauss(50, phi, 1e-5, in.x_in, in.x_out);
    // The loose value may differ from the tight one by 3 %: 1.00 against 1.04 is 0.038 and throws,
    // 1.00 against 1.02 is 0.0196 and passes.
    if (tight.Status != agsOk || std::fabs(I.Value - tight.Value) / tight.Value > 0.03) {
      throw EHTException(ErrHTPressureDropIntegral);
    }
    I = tight;
  }
  TPressureDrop result;
  result.dp = f_vo * F * I.Value;
  // Momentum gain from liquid to vapour density. It is positive while the vapour is the lighter
  // phase; a negative term is not subtracted from the drop.
  const double acceleration = in.G_r * in.G_r * (1.0 / in.rho_v - 1.0 / in.rho_l);
  if (acceleration > 0) result.dp += acceleration;
  result.dT = SaturationShift(result.dp, in.T_v, in.rho_v, in.rho_l, in.r);
  return result;
}

// The Prandtl exponent 0.4 is the one for a fluid that is being heated, as the evaporating
// refrigerant is.
double DittusBoelter(double Re, double Pr, double lambda, double d) {
  return 0.023 * std::pow(Re, 0.8) * std::pow(Pr, 0.4) * lambda / d;
}

// Needs 0 < p_r < 1, because the negated logarithm is raised to a fractional power, and q must not
// be negative. A q of 0 gives a coefficient of 0.
double CooperPoolBoiling(double p_r, double q, double molarMass) {
  return 55.0 * std::pow(p_r, 0.12) * std::pow(q, 2.0 / 3.0) * std::pow(-std::log10(p_r), -0.55) *
         std::pow(molarMass, -0.5);
}

// For G_r = 200, rho_l = 1200 and d_i = 0.01 the velocity is 0.167 and the result about 0.28,
// above the 0.05 below which the boiling correlation corrects for stratified flow.
double LiquidFroude(double G_r, double rho_l, double d_i) {
  const double w = G_r / rho_l;
  return w * w / (9.81 * d_i);
}

namespace {
// Depends on x, Pr_l and RhoRatio alone, which is why kept nodes stay valid while the last two are
// unchanged. Another input used here would also have to be part of the test that clears the nodes.
// At x = 0 both values are 1.
TEnhancement EnhancementOf(double x, const TBoilingInput& in) {
  const double F = std::pow(1.0 + x * in.Pr_l * (in.RhoRatio - 1.0), 0.35);
  return {F, std::pow(F, 0.1)};
}

// What holds over a whole integral: Re_l^0.16 and, below a liquid Froude
// number of 0.05, the stratification factors Fr_l^(0.1 - 2 Fr_l) and the
// root of Fr_l.
struct TBoilingConstants {
  double Re016 = 0, FrF = 0, FrS = 0;
};

TBoilingConstants BoilingConstantsOf(const TBoilingInput& in) {
  TBoilingConstants c;
  c.Re016 = std::pow(in.Re_l, 0.16);
  // LiuWinterton repeats this limit before it uses the two factors, which stay 0 above it, so both
  // places must change together. At Fr_l = 0.02, FrF is 0.02^0.06 = 0.79 and FrS is 0.14.
  if (in.Fr_l < 0.05) {
    c.FrF = std::pow(in.Fr_l, 0.1 - 2.0 * in.Fr_l);
    c.FrS = std::sqrt(in.Fr_l);
  }
  return c;
}

// Liu-Winterton below dry-out.
double LiuWinterton(const TEnhancement& e, const TBoilingConstants& c, const TBoilingInput& in) {
  double F = e.F;
  // S weakens pool boiling as the flow gets more turbulent, while F strengthens the convective
  // part.
  double S = 1.0 / (1.0 + 0.055 * e.F01 * c.Re016);
  if (in.Fr_l < 0.05) {
    F *= c.FrF;
    S *= c.FrS;
  }
  const double a = F * in.Alfa_l;
  const double b = S * in.Alfa_pool;
  // The root of the squares lets the larger part dominate: 3000 and 4000 give 5000, not 7000.
  return std::sqrt(a * a + b * b);
}

// The blend towards dry-out from x = 0.9, of the coefficient there.
double DryOutBlend(double x, double at09, const TBoilingInput& in) {
  // At x = 0.9 theta is pi/2 and the result is at09; at x = 1 it is 0 and the result is Alfa_v; at
  // 0.95 each counts half. The coefficient thus has no jump at 0.9.
  const double theta = (1.0 - (x - 0.9) / 0.1) * M_PI / 2.0;
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  return s * s * at09 + c * c * in.Alfa_v;
}
}  // namespace

double BoilingCoefficient(double x, const TBoilingInput& in) {
  const TBoilingConstants c = BoilingConstantsOf(in);
  if (x < 0.9) return LiuWinterton(EnhancementOf(x, in), c, in);
  return DryOutBlend(x, LiuWinterton(EnhancementOf(0.9, in), c, in), in);
}

double MeanBoilingCoefficient(const TBoilingInput& in, double x_in, double x_out,
                              bool checkIntegrals) {
  // Callers without a node store share one per thread; the check on Pr_l and the density ratio
  // empties it when the refrigerant state has changed.
  thread_local TBoilingNodes nodes;
  return MeanBoilingCoefficient(in, x_in, x_out, checkIntegrals, nodes);
}

double MeanBoilingCoefficient(const TBoilingInput& in, double x_in, double x_out, bool checkIntegrals,
                              TBoilingNodes& kept) {
  // The passes of a rating integrate over the same qualities, mostly at one
  // Prandtl number and density ratio: the enhancement of each node is kept
  // while those two stay, and what holds over the whole integral (the
  // Reynolds and Froude factors, the coefficient at x = 0.9) is made once.
  // The 10- and the 50-interval rule keep their nodes apart.
  if (!kept.Holds(in)) {
    kept.Nodes10.Clear();
    kept.Nodes50.Clear();
    kept.Pr_l = in.Pr_l;
    kept.RhoRatio = in.RhoRatio;
  }
  TNodeParts<TEnhancement>& nodes10 = kept.Nodes10;
  TNodeParts<TEnhancement>& nodes50 = kept.Nodes50;
  const TBoilingConstants c = BoilingConstantsOf(in);
  double at09 = 0;
  bool at09Made = false;
  // The lambda reads the store through this pointer, so one integrand serves both rules. The
  // pointer must be switched before the 50-interval integration starts, or that would overwrite
  // the 10-interval nodes.
  TNodeParts<TEnhancement>* nodes = &nodes10;
  auto enhancement = [&](double x) { return EnhancementOf(x, in); };
  auto alfa = [&](double x) {
    if (x < 0.9) return LiuWinterton(nodes->At(x, enhancement), c, in);
    // Sections that stay below 0.9 never pay for this value. It holds for both rules, since the
    // input does not change during the call.
    if (!at09Made) {
      at09 = LiuWinterton(EnhancementOf(0.9, in), c, in);
      at09Made = true;
    }
    return DryOutBlend(x, at09, in);
  };
  bool error = false;
  nodes10.Restart();
  double I = Trapetsi(10, alfa, x_in, x_out, error);
  if (error) throw EHTException(ErrHTCoefficientIntegral);
  if (checkIntegrals) {
    nodes = &nodes50;
    nodes50.Restart();
    const double I50 = Trapetsi(50, alfa, x_in, x_out, error);
    if (error || std::fabs(I - I50) / I50 > 0.05) throw EHTException(ErrHTCoefficientIntegral);
    I = I50;
  }
  // The integral over the range becomes a mean, so x_out must differ from x_in.
  return I / (x_out - x_in);
}

namespace {
// Being noreturn, it can close the default branch of a switch in a function that returns a value.
[[noreturn]] void UnknownRefrigerant(const char* routine, int32_t code) {
  throw EInternalError(std::string("KD- Internal error: Illegal refrigerant ") + std::to_string(code) +
                       " in " + routine + " in module PHT2f.");
}
}  // namespace

double EvaporatorBoilingFactor(int32_t refrigerant, double T_v) {
  switch (refrigerant) {
    case AineR404A:
    case 18:
      // Falls with temperature between the two limits: 250 K gives 1.333, 273 K would give 1.283
      // and is held at 1.3, 235 K would give 1.366 and is held at 1.35.
      return std::clamp(1.8764 - 0.0021739 * T_v, 1.3, 1.35);
    case AineR134a: return 1.0;
    case AineR22: return 1.0;
    case AineR407C: return 0.8;
    case AineR717: return 1.0;
    case AineR744: return 1.0;
    case AineRxxx: return 1.0;
    default: UnknownRefrigerant("TIlmanJaahdytys2f.CalcAlfaS", refrigerant);
  }
}

double EvaporatorVapourFactor(int32_t refrigerant, double T_v) {
  switch (refrigerant) {
    case AineR404A:
    case 16:
    case AineR407C:
    case 18:
      // At 250 K the line gives 0.426; at 270 K it would give 0.392 and is held at 0.4.
      return std::clamp(0.86113 - 0.0017391 * T_v, 0.4, 0.44);
    case AineR134a: return 0.9;
    case AineR22: return 0.9;
    case AineR717: return 0.9;
    case AineR744: return 0.9;
    case AineRxxx: return 0.9;
    default: UnknownRefrigerant("TIlmanJaahdytys2f.LaskeTulistusOsa", refrigerant);
  }
}

// Enhanced tubes have a factor for element types 4 to 9 and 11 to 18 only; other types, and tube
// types other than 0 and 1, throw. Alustukset calls it just for that check.
double EnhancedBoilingFactor(uint8_t tubeType, uint8_t elemType) {
  if (tubeType == 0) return 1.0;
  if (tubeType == 1) {
    if (elemType >= 4 && elemType <= 9) return 3.7;
    if (elemType >= 11 && elemType <= 18) return 2.9;
  }
  throw EKDGeneralError(ErrHTEnhancedTube);
}

TEnhancedDpFactors EvaporatorEnhancedDpFactors(uint8_t tubeType, uint8_t elemType, double T_v) {
  TEnhancedDpFactors f;
  if (tubeType == 0) return f;
  if (tubeType == 1) {
    if (elemType >= 4 && elemType <= 9) {
      // At 260 K this is 1.072; at 270 K it would be 1.107 and is held at 1.1. Superheat keeps its
      // default for these element types.
      f.TwoPhase = std::clamp(0.0035294 * T_v + 0.15418, 1.03, 1.1);
      return f;
    }
    if (elemType >= 11 && elemType <= 18) {
      // One factor serves both sections: 260 K gives 1.53, 240 K would give 1.09 and is held at
      // 1.2, 280 K would give 1.97 and is held at 1.82.
      f.TwoPhase = f.Superheat = std::clamp(0.95 * (0.023043 * T_v - 4.38), 1.2, 1.82);
      return f;
    }
  }
  throw EKDGeneralError(ErrHTEnhancedTube);
}

double SuperheatMinimumShare(const TSuperheatShareInput& in) {
  double c_e;
  if (in.ElemType <= 2 || (in.ElemType >= 19 && in.ElemType <= 21)) {
    c_e = 0.03;
  } else if (in.ElemType >= 3 && in.ElemType <= 17) {
    c_e = 0.0;
  } else {
    throw EInternalError(
        "KD- Internal error: Illegal \"FMyCoil.ElemTyyppi\" in TIlmanJaahdytys2f.LaskeTulistusOsa in module "
        "PHT2f.");
  }
  // A superheat of 5 K at an inlet difference of 10 K is a share of 0.5 and gives 0.1334, or
  // 0.1634 with the 0.03 added.
  double t = 0.2668 * in.SuperheatShare + c_e;
  if (in.Refrigerant == AineR404A || in.Refrigerant == 17 || in.Refrigerant == 18 || in.Enhanced) t += 0.07;
  if (in.Circuits < 4) {
    // With few circuits only part of the raise to the minimum is made: none for 1 circuit, a third
    // for 2, two thirds for 3, so that 4 circuits join on without a step. A computed 0.04 against
    // 0.1334 gives 0.102 with 3 circuits.
    if (in.ComputedShare < t) t = in.ComputedShare + (t - in.ComputedShare) / 3.0 * (in.Circuits - 1);
    t = std::max(t, 0.1);
  }
  return t;
}

double StaticHeadPressure(double rho_l, double n, double H) {
  return 0.25 * rho_l * 9.81 * (1.0 - 1.0 / n) * H;
}

// ---------------------------------------------------------------------------
// T2FaasiProsessi

namespace {
constexpr double kLowCapacity = 100.0;  // W, two-phase capacity of error 405
}  // namespace

T2FaasiProsessi::T2FaasiProsessi(const TLSProsessiSetup& setup) : TLSProsessi(setup) {
  SetRefrigerant(setup.Fluid);
  CheckIntegrals = 1;
  InnerTolerance = 0.003;
  OuterTolerance = 0.2 * 0.015;
}

void T2FaasiProsessi::SetRefrigerant(const TValiaineRec& rec) {
  RefrRec = rec;
  Refr = CreateRefr_2f(rec);
  if (!Refr) {
    throw EInternalError("KD- Internal error: No refrigerant in T2FaasiProsessi.SetRefrigerant() in module PHT2f.");
  }
  const int32_t code = Refr->GetAine();
  // For these refrigerants the state is set with temperature glide, and ResetState or Reset1_p
  // works out the glide of the section. The value of the previous refrigerant is cleared here.
  GlideFlag = (code == AineR404A || (code >= 16 && code <= 18)) ? 1 : 0;
  GlideSection = 0;
}

// Runs at the end of a completed rating. One that throws during the iteration does not get here,
// which is why the throwing places add their own note first.
void T2FaasiProsessi::CollectNotes() {
  TLSProsessi::CollectNotes();
  Notes.AddList(Refr->GetErrorList());
}

uint8_t T2FaasiProsessi::TwoPhaseTubeType() const { return FMyCoil->InnerGrooved; }

void T2FaasiProsessi::YieldIf(uint8_t flag) const {
  if (flag) DoProcessMessages();
}

// G_r is the mass flux in one tube. It must follow every change of qm_r, because the velocities,
// Reynolds numbers, K_phi and the drop are built on it.
void T2FaasiProsessi::CircuitFlow() {
  qm_circuit = qm_r / FMyCoil->Circuits;
  G_r = qm_circuit / FMyCoil->InnerCrossSection;
}

void T2FaasiProsessi::GeometryValues() {
  const TElementti& e = *FMyCoil;
  dT_0 = std::fabs(T_v - Ilma_i->T);
  SuperheatShare = dT_0 > 0 ? Superheat / dT_0 : 0;
  L_c = e.TubesPerCircuit * e.L;
  Bends = e.TubesPerCircuit - 1;
  A_i = e.Circuits * L_c * M_PI * e.d_i;
  A_o_tp = e.A_o;
  // The whole coil counts as two-phase at first: the first heat flux is needed before the
  // superheat section has been sized.
  A_i_tp = A_i;
}

void T2FaasiProsessi::Calc_r_side() {
  // The flux comes first because ResetState computes K_phi from G_r.
  CircuitFlow();
  ResetState();
  // Liquid entering below saturation gives a quality of zero or less, whose fractional power in
  // the multiplier would be NaN. The 0.0001 set by TMarkahoyrystys passes unchanged.
  if (x_in < 1e-5) x_in = 0.001;
  dh = h_out - h_in + Refr->dh_sh;
  // The superheat's part of the enthalpy rise divides the capacity: 150000 for evaporation and
  // 10000 for superheat give 0.0625, so 8000 W splits into 500 W and 7500 W.
  SuperheatCapacityShare = dh != 0 ? Refr->dh_sh / dh : 0;
  Q_p = dh * qm_r;
  Q_sh = SuperheatCapacityShare * Q_p;
  Q_tp = Q_p - Q_sh;
  const double d_i = FMyCoil->d_i;
  w_l = G_r / Refr->Liquid->GetRho();
  Re_l = w_l * d_i / Refr->Liquid->GetNyy();
  w_v = G_r / Refr->Vapour->GetRho();
  Re_v = w_v * d_i / Refr->Vapour->GetNyy();
}

// Rates a second process object of the same geometry with a constant inside coefficient, and takes
// its capacity, air flows and outlet temperature as start values. This object's coil is only read.
void T2FaasiProsessi::StartEstimate(double alfaConst, double T1, double T2) {
  const TElementti& e = *FMyCoil;
  TLSProsessiSetup s;
  s.ElemTyyppi = e.ElemTyyppi;
  s.PutkitusTapa = e.FPutkitusTapa;
  s.Puhallin = FPuhallinRec;
  s.Ilma = IlmaRec;
  s.Fluid = IlmaRec;  // not used by the constant-coefficient process
  s.Korjaus.Ku = Ku;
  s.Korjaus.R_lisa_U = R_lisa_U;
  s.Korjaus.Ks = Ks;
  s.Korjaus.Const = alfaConst;
  TLSProsessiVakioAlfaS estimate(s);
  TElementti& c = *estimate.FMyCoil;
  // The geometry and circuiting only: a condenser whose reserved tubes
  // carry a subcooling section estimates with the coil's plain face.
  c.SetGeometry(e.TubesPerRow, e.Rows, e.L, e.RowsInUse, e.ReservedPerUsedRow, e.OtherReserved, e.FinCode,
                false);
  c.SetCircuiting(e.Circuits, e.TubesPerCircuit);
  estimate.ShareCPU1 = ShareCPU1;
  estimate.ShareCPU2 = ShareCPU2;
  estimate.SelectConnectionsOn = 0;
  estimate.SetIlma_i(TKelvin{Ilma_i->T}, THumidityRatio{XOf(*Ilma_i)});
  estimate.SetTubeTemperatures(TKelvin{T1}, TKelvin{T2});
  try {
    estimate.Laske(kNoStartCapacity, kNoStartFlow);
  } catch (const EKDGeneralError& err) {
    // A start value may be rough, so an estimate that did not converge is still used; other errors
    // go on to the caller.
    if (err.ErrNum != ErrHTConstIteration) throw;
  }
  // The iterations here work with positive capacities, whatever sign the estimate reports.
  Q = std::fabs(estimate.Q);
  qv_ilma = estimate.qv_ilma;
  qm_ilma = estimate.qm_ilma;
  qm_ilma_eff = estimate.qm_ilma_eff;
  Ilma_o->SetLampotila(estimate.Ilma_o->T);
}

// Reads the equivalent length, qualities and K_phi of the current pass, so it is valid only after
// Calc_r_side and after the section lengths are set.
TPressureDrop T2FaasiProsessi::TwoPhaseSectionDrop() {
  TTwoPhaseDpInput in;
  in.G_r = G_r;
  in.d_i = FMyCoil->d_i;
  in.L = L_eq_tp;
  in.x_in = x_in;
  in.x_out = x_out;
  in.myy_v = Refr->Vapour->GetMyy();
  in.rho_v = Refr->Vapour->GetRho();
  in.rho_l = Refr->Liquid->GetRho();
  in.T_v = T_v;
  in.r = Refr->r;
  in.K_phi = K_phi;
  return TwoPhasePressureDrop(in, CheckIntegrals != 0);
}

void T2FaasiProsessi::SuperheatSectionDrop(double dpFactor) {
  const TElementti& e = *FMyCoil;
  // The tube length is shared out by outer area. Without a superheat area the length, bends and
  // drop all come to 0.
  L_sh = L_c * A_o_sh / e.A_o;
  Bends_sh = static_cast<int32_t>(std::nearbyint(L_sh / e.L));
  const double f = FrictionFactor(Re_v, e.d_i, e.Roughness);
  // Written as a length, the bend term cancels f and d_i in the drop below, so each bend costs 1.3
  // velocity heads.
  L_eq_sh = L_sh + 1.3 * Bends_sh * e.d_i / f;
  const double rho_v = Refr->Vapour->GetRho();
  dp_sh = dpFactor * f * L_eq_sh / e.d_i * rho_v * w_v * w_v / 2.0;
  dT_sh = SaturationShift(dp_sh, T_v, rho_v, Refr->Liquid->GetRho(), Refr->r);
}

void T2FaasiProsessi::UpdateMassFlow(TFlowSearch& s, int32_t i) {
  const double change = std::fabs(s.q_prev - qm_r);
  // Plain substitution goes on until it has taken 15 passes or the flow changes by less than 0.05
  // %. From then on the flow moves in steps, the first being half the last change.
  if (!s.Damping && (i > 15 || (s.q_prev != 0 && change / s.q_prev < 0.0005))) {
    s.Damping = true;
    s.Step = 0.5 * change;
  }
  // Kept before the flow moves, since DampAfterOvershoot returns to it and Laske compares with it
  // to see whether the flow is falling.
  s.q_prev = qm_r;
  const double dh_tp = h_out - h_in;
  if (!s.Damping) {
    qm_r = Q_tp_ilma / dh_tp;
  } else if (Q_tp_ilma > Q_tp) {
    qm_r += s.Step;
    s.LastUp = true;
  } else {
    // The step is halved only when the direction turns from up to down. From 0.100 with step
    // 0.004: up to 0.104, down to 0.102, down to 0.100, up to 0.102, then down by 0.001 to 0.101.
    if (s.LastUp) s.Step /= 2.0;
    s.LastUp = false;
    // The flow stays positive: a step that would reach zero is halved.
    while (s.Step > 0 && qm_r - s.Step <= 0) s.Step /= 2.0;
    qm_r -= s.Step;
  }
}

void T2FaasiProsessi::StartRating(TCapacity Q_start, TFlowSearch& search) {
  FMyCoil->FreeConnections();
  Notes.Clear();
  if (FMyCoil->TubesPerCircuit == 1) VaihdaPutkitusTapa(2);
  Alustukset(Q_start);
  // A tenth of the start flow makes the first change look large, so damping does not begin at
  // once, and the first pass does not count as a falling flow in the low-capacity test.
  search.q_prev = 0.1 * qm_r;
  FanOperatingPoint(TVolumeFlow{qv_ilma});
}

// A start capacity of zero or more is taken as given, and -1 stands for the air flow; a negative
// one asks for the estimate, which sets both.
void T2FaasiProsessi::StartCapacity(TCapacity Q_start, double alfaConst, double T1, double T2) {
  if (Q_start.W >= 0) {
    Q = Q_start.W;
    qv_ilma = -1;
  } else {
    StartEstimate(alfaConst, T1, T2);
  }
  GeometryValues();
}

// Calc_r_side runs twice on purpose. The first call gives Q_sh and Re_v, which the superheat
// section needs; the second repeats the heat flux and pool boiling with the two-phase area that
// section leaves.
void T2FaasiProsessi::PassAtOperatingPoint(const std::function<void()>& superheatSection) {
  Calc_r_side();
  YieldIf(ShareCPU1);
  AirFlowFollowsOutlet();
  FanOperatingPoint(kNoStartFlow);
  YieldIf(ShareCPU1);
  superheatSection();
  A_o_tp = FMyCoil->A_o - A_o_sh;
  A_i_tp = A_i - A_i_sh;
  Calc_r_side();
  YieldIf(ShareCPU2);
  L_tp = L_c - L_sh;
  Bends_tp = Bends - Bends_sh;
  // Each bend counts as 0.9 of tube length: 9 with 7 bends gives 15.3.
  L_eq_tp = L_tp + 0.9 * Bends_tp;
  Calc_dp_p();
}

// A pressure drop that shifts the saturation temperature by more than the whole inlet difference
// leaves nothing to drive heat. The flow goes back to the previous one and the step search starts
// with 30 % of it. Since this sets Damping, it happens at most once a rating.
void T2FaasiProsessi::DampAfterOvershoot(TFlowSearch& s) {
  if (dT_p > dT_0 && !s.Damping) {
    s.Damping = true;
    qm_r = s.q_prev;
    s.Step = 0.3 * s.q_prev;
    dT_p = 1.0;
    dT_tp = 1.0;
    dT_sh = 0;
  }
}

void T2FaasiProsessi::SuperheatCoefficients(TValiaine& sectionAir, double vapourFactor) {
  const TElementti& e = *FMyCoil;
  int32_t status = 0;
  Alfa_o_sh = FMyCoil->AirSideU(status, w_ilma, sectionAir.Pr, sectionAir.GetLambda(), sectionAir.GetNyy());
  const TRefrigerant_1f& vapour = *Refr->Vapour;
  const double Nu_v = T1FaasiProsessi::NusseltPlain(Re_v, vapour.Pr, e.d_i / e.L);
  Alfa_v = vapourFactor * Ks * TubeFactor * Nu_v * vapour.Lambda / e.d_i;
  // Cleared each pass, so that without a superheat section the whole coil stays two-phase.
  A_o_sh = 0;
  A_i_sh = 0;
}

void T2FaasiProsessi::ShiftsOfDrops() {
  const double rho_v = Refr->Vapour->GetRho();
  const double rho_l = Refr->Liquid->GetRho();
  dT_tp = SaturationShift(dp_tp, T_v, rho_v, rho_l, Refr->r);
  dT_sh = SaturationShift(dp_sh, T_v, rho_v, rho_l, Refr->r);
}

// Assigns both sums anew, so the static head has to be added after it. The relative shift made
// here is the one the inner iteration limits to 0.5.
void T2FaasiProsessi::AddUpDrops() {
  dp_r = dp_tp + dp_sh;
  dT_p = dT_tp + dT_sh;
  dT_p_rel = dT_0 > 0 ? dT_p / dT_0 : 0;
}

void T2FaasiProsessi::FinishSections() {
  // The inside coefficient is weighted by tube length and the outside one by area: 9 of 10 lengths
  // at 3000 and one at 500 give 2750.
  AlfaS = (L_tp * Alfa_tp + L_sh * Alfa_v) / L_c;
  AlfaU = (A_o_sh * Alfa_o_sh + A_o_tp * Alfa_o_tp) / FMyCoil->A_o;
  Q_ilma = Q_sh + Q_tp_ilma;
  dp_p = dp_r;
  dp_ilma = FMyCoil->dp_ilma(w_ilma, Ilma_m->GetRho(), Ilma_m->GetNyy());
}

void T2FaasiProsessi::ReportAsCooling() {
  Q = -Q;
  Q_sens = -Q_sens;
  Q_ilma = -Q_ilma;
  Q_ilma_sens = -Q_ilma_sens;
  Q_p = -Q_p;
}

// Returns 0 when an end has no positive difference; the negated tests catch NaN too, and the
// caller must treat 0 as no solution. Equal ends are returned directly to avoid 0/0. Ends of 10
// and 5 give 7.21.
double T2FaasiProsessi::Lmtd(double dT_a, double dT_b) {
  if (!(dT_a > 0) || !(dT_b > 0)) return 0;
  if (dT_a == dT_b) return dT_a;
  return (dT_a - dT_b) / std::log(dT_a / dT_b);
}

// ---------------------------------------------------------------------------
// TIlmanJaahdytys2f

TIlmanJaahdytys2f::TIlmanJaahdytys2f(const TLSProsessiSetup& setup) : T2FaasiProsessi(setup) {
  if (setup.Ilma.Aine != AineIlma) {
    throw EInternalError(
        "KD- I-error: Illegal type of \"Valiaine_i\" in TIlmanJaahdytys2f.Create() in module PHT2f");
  }
  // The section media must exist before the inlet state is copied into them.
  CreateSectionMedia(IlmaRec);
  CopyInletToSections(*Ilma_i);
  CheckBoiling = 1;
  // No rating has left a sensible heat ratio yet: the first rating starts
  // from an outlet air at the inlet temperature.
  SHR = 0;
}

void TSectionAir::CreateSectionMedia(const TValiaineRec& air) {
  Ilma_sh = CreateValiaine(air);
  Ilma_between = CreateValiaine(air);
  Ilma_tp = CreateValiaine(air);
}

void TSectionAir::CopyInletToSections(const TValiaine& inlet) {
  Ilma_sh->CopyFrom(inlet);
  Ilma_between->CopyFrom(inlet);
  Ilma_tp->CopyFrom(inlet);
}

void TIlmanJaahdytys2f::SetValiaine(const TValiaineRec& rec) {
  TLSProsessi::SetValiaine(rec);
  // The new media do not get the inlet state here; SetIlma_i copies it into them.
  CreateSectionMedia(IlmaRec);
}

void TIlmanJaahdytys2f::SetIlma_i(TKelvin T, THumidityRatio x) {
  TLSProsessi::SetIlma_i(T, x);
  CopyInletToSections(*Ilma_i);
}

void TIlmanJaahdytys2f::Alustukset(TCapacity Q_start) {
  TubeFactor = 1;
  const uint8_t tubeType = TwoPhaseTubeType();
  // Checks the element for enhanced tubes (error 410) before any rating.
  EnhancedBoilingFactor(tubeType, FMyCoil->ElemTyyppi);
  if (tubeType == 1) TubeFactor = 2;

  StartCapacity(Q_start, 1000.0, T_v, T_v + 0.15 * dT_0);
  // A first guess for the shift, replaced by Calc_dp_p: an eighth of the inlet difference but at
  // most 1 K, so 6 K gives 0.75 and 10 K gives 1.
  dT_p = std::min(0.125 * dT_0, 1.0);
  ResetState();
  // Needs the enthalpies of the ResetState call above: 7500 W over 150000 gives a flow of 0.05.
  qm_r = Q / (h_out - h_in);
  CircuitFlow();
}

void TIlmanJaahdytys2f::Calc_r_side() {
  T2FaasiProsessi::Calc_r_side();
  const TRefrigerant_1f& liquid = *Refr->Liquid;
  // The flux is taken on the inner two-phase surface; without such a surface it is 0 and pool
  // boiling drops out.
  q = A_i_tp > 0 ? Q_tp / A_i_tp : 0;
  Pr_l = Refr->Liquid->Pr;
  Alfa_l = DittusBoelter(Re_l, Pr_l, liquid.Lambda, FMyCoil->d_i);
  Alfa_pool = CooperPoolBoiling(Refr->p_pcrit_mean, q, RefrMolarMass(Refr->GetAine()));
  Fr_l = LiquidFroude(G_r, Refr->Liquid->GetRho(), FMyCoil->d_i);
}

// Alfa_v comes from the superheat section and the rest from Calc_r_side, so both must have run in
// this pass.
TBoilingInput TIlmanJaahdytys2f::BoilingInput() const {
  TBoilingInput in;
  in.Pr_l = Pr_l;
  in.RhoRatio = Refr->RhoRatio;
  in.Re_l = Re_l;
  in.Fr_l = Fr_l;
  in.Alfa_l = Alfa_l;
  in.Alfa_pool = Alfa_pool;
  in.Alfa_v = Alfa_v;
  return in;
}

double TIlmanJaahdytys2f::MeanTwoPhaseCoefficient(bool firstPass) {
  const TBoilingInput boiling = BoilingInput();
  if (firstPass) PassNodes.Forget();
  // The first pass has a store of its own, which later passes use only if their Pr_l and density
  // ratio match. Others go to PassNodes, so the first-pass nodes survive for a next rating that
  // starts from the same state.
  TBoilingNodes& nodes = firstPass || FirstPassNodes.Holds(boiling) ? FirstPassNodes : PassNodes;
  const double mean = MeanBoilingCoefficient(boiling, x_in, x_out, CheckBoiling != 0, nodes);
  return EvaporatorBoilingFactor(Refr->GetAine(), T_v) * Ks * mean *
         EnhancedBoilingFactor(TwoPhaseTubeType(), FMyCoil->ElemTyyppi);
}

double TIlmanJaahdytys2f::Calc_dp_p() {
  const TPressureDrop tp = TwoPhaseSectionDrop();
  dp_tp = tp.dp;
  dT_tp = tp.dT;
  const uint8_t tubeType = TwoPhaseTubeType();
  if (tubeType != 0) {
    const TEnhancedDpFactors f = EvaporatorEnhancedDpFactors(tubeType, FMyCoil->ElemTyyppi, T_v);
    dp_tp *= f.TwoPhase;
    // The superheat drop was made with factor 1.0 in LaskeTulistusOsa and gets its tube factor
    // here. It is recomputed in each pass, so the factor does not build up.
    dp_sh *= f.Superheat;
    ShiftsOfDrops();
  }
  // The relative shift is that of the friction drops; the static head of a
  // flooded evaporator is added after it.
  AddUpDrops();
  AddStaticHead();
  return dp_r;
}

void TIlmanJaahdytys2f::LaskeTulistusOsa() {
  const TElementti& e = *FMyCoil;
  const double A_o = e.A_o;
  SuperheatCoefficients(*Ilma_sh, EvaporatorVapourFactor(Refr->GetAine(), T_v));
  // Up to 0.2 K of superheat gets no section of its own: the areas stay 0 and the drop below comes
  // to 0.
  if (Superheat > 0.2) {
    const double T_in = Ilma_i->T;
    const double T_between = T_in - Q_sh / (Ilma_sh->GetCp() * qm_ilma_eff);
    Ilma_between->SetLampotila(T_between);
    // Referred to the outer area, so the inside resistance is scaled by the area ratio:
    // coefficients 50 and 500 at a ratio of 15 give 1 / (0.02 + 0.03) = 20.
    const double U_sh = 1.0 / (1.0 / Alfa_o_sh + (A_o / A_i) / Alfa_v);
    // Counter-flow ends: the superheated vapour meets the entering air, and the saturated vapour
    // meets the air leaving this section.
    const double lmtd = Lmtd(std::fabs(Refr->T_sh - T_in), std::fabs(T_v - T_between));
    // A section without a temperature difference at one end would need an
    // infinite area.
    if (!(lmtd > 0)) {
      Notes.Add(ErrHTTooLowCapacity);
      throw EHTTooLowCapacity();
    }
    A_o_sh = Q_sh / (U_sh * lmtd);

    TSuperheatShareInput share;
    share.ElemType = e.ElemTyyppi;
    share.Refrigerant = Refr->GetAine();
    share.Enhanced = TwoPhaseTubeType() == 1;
    share.Circuits = e.Circuits;
    share.SuperheatShare = SuperheatShare;
    share.ComputedShare = A_o_sh / A_o;
    A_o_sh = std::max(A_o_sh, SuperheatMinimumShare(share) * A_o);
    // The superheat section would take the whole coil: no two-phase area
    // is left for the capacity asked.
    if (!(A_o_sh < A_o)) {
      Notes.Add(ErrHTTooLowCapacity);
      throw EHTTooLowCapacity();
    }
    A_i_sh = A_i * A_o_sh / A_o;
  }
  SuperheatSectionDrop(1.0);
}

void TIlmanJaahdytys2f::SelectEvaporatorConnections(int32_t count, double headerLength) {
  TElementEvaporatorParams params;
  params.Count = count;
  params.Direction = FMyCoil->FPutkitusSuunta;
  params.Q = Q;
  params.T = T_v;
  params.Refrigerant = static_cast<uint8_t>(Refr->GetAine());
  params.Material = FMyCoil->TubeMaterial;
  params.L = headerLength;
  FMyCoil->SelectEvaporatorConnection(params);
}

// Only adds a note; the result stands. It runs after convergence, so passing values of the
// iteration do not raise it.
void TIlmanJaahdytys2f::CorrelationRangeCheck() {
  const double d_i = FMyCoil->d_i;
  const double p_r = Refr->p_pcrit_mean;
  auto outside = [](double v, double lo, double hi) { return v < lo || v > hi; };
  if (outside(G_r, 12, 8180) || outside(q, 345, 2620000) || outside(d_i, 0.00295, 0.032) ||
      outside(Fr_l, 0.000266, 2240) || outside(p_r, 0.0023, 0.895) || outside(Re_l, 560, 875000) ||
      outside(Pr_l, 0.83, 9.1)) {
    Notes.Add(NoteHTCorrelationRange);
  }
}

void TIlmanJaahdytys2f::Laske(TCapacity Q_start, TVolumeFlow /*qv_start*/) {
  TFlowSearch search;
  StartRating(Q_start, search);

  TIlma& in = *AsIlma(Ilma_i.get());
  TIlma& out = *AsIlma(Ilma_o.get());
  const double T_in = in.T;
  const double p = in.p;
  // SHR still holds the ratio of the previous rating here and serves as a guess; the line below
  // sets it to a dry start for this one.
  out.SetLampotila(T_in - SHR * Q / (Ilma_m->GetCp() * qm_ilma_eff));
  SHR = 1;

  for (int32_t i = 1;; ++i) {
    // 1. Air temperatures of the sections.
    Ilma_m->SetLampotila((T_in + out.T) / 2);
    const double cp_mean = Ilma_m->GetCp();
    double T_between = T_in - Q_sh / (cp_mean * qm_ilma_eff);
    Ilma_between->SetLampotila(T_between);
    Ilma_sh->SetLampotila((T_in + T_between) / 2);
    Ilma_tp->SetLampotila((T_between + out.T) / 2);

    // 2. Refrigerant side, operating point, superheat section, drops.
    PassAtOperatingPoint([this] { LaskeTulistusOsa(); });
    Alfa_tp = MeanTwoPhaseCoefficient(i == 1);

    // 3.-4. The wet two-phase section by the bypass factor.
    if (i == 1) Q_tp_ilma = Q_p;
    // The air side of the section, its bypass factor and the air between
    // the sections stay over the inner iteration (only the outlet air
    // moves): they are made once before it.
    T_between = Ilma_between->T;
    const double A_o = FMyCoil->A_o;
    TAlfaTerms terms;
    Alfa_a_tp = FMyCoil->AlfaU_tod(terms, w_ilma, Ilma_tp->Pr, Ilma_tp->GetLambda(), Ilma_tp->GetNyy());
    const double R_a = terms.InvAlfa;
    const double R_f = terms.R_f;
    const double R_o = terms.R_sum;
    Alfa_o_tp = 1.0 / (R_o + R_a + R_f);
    const double cp = Ilma_tp->GetCp();
    const double C_air = cp * qm_ilma_eff;
    // The share of the air that passes as if untouched by the surface: an area of 100, C_air =
    // 2000 and resistances summing to 0.02 give exp(-2.5) = 0.082.
    const double BF = std::exp(-A_o / (C_air * (R_a + R_f)));
    const double h_between = AsIlma(Ilma_between.get())->GetH();
    for (int32_t j = 1;; ++j) {
      YieldIf(ShareCPU1);
      if (j > 50) {
        Notes.Add(NoteHTInnerIteration);
        break;
      }
      const double h_out_air = h_between - Q_tp_ilma / qm_ilma_eff;
      // Solves the mixing rule, outlet = BF * inlet + (1 - BF) * surface, for the surface
      // enthalpy. With 50000 in, 45000 out and BF = 0.082 it is about 44553. The same rule gives
      // the outlet temperature below.
      const double h_s = (h_out_air - BF * h_between) / (1.0 - BF);
      T_s = T_Sat_from_H(h_s, p);
      out.SetH_T(T_s + BF * (T_between - T_s), h_out_air);
      SHR = cp * (T_between - out.T) / (h_between - h_out_air);
      // A ratio outside 0 to 1, or NaN, is treated as a dry surface.
      if (!(SHR >= 0 && SHR <= 1)) SHR = 1;
      // Condensing water carries extra heat past the air film, so its resistance counts only by
      // the sensible share, and the air's capacity rate grows by 1/SHR: 2000 at 0.8 becomes 2500.
      U = 1.0 / ((A_o / A_i) / Alfa_tp + R_o + R_f + SHR * R_a);
      const double C_eff = C_air / SHR;
      NTU = U * A_o_tp / C_eff;
      Eps = 1.0 - std::exp(-NTU);
      // Mean refrigerant temperature, with T_v at the outlet. The pressure drop makes the inlet
      // warmer and glide makes it colder: a drop shift of 1 K alone gives T_v + 0.5, and with 4 K
      // of glide T_v - 1.5.
      const double T_r = GlideFlag ? T_v - (GlideSection - dT_p) / 2 : T_v + dT_p / 2;
      const double dT = std::fabs(T_r - T_between);
      const double previous = Q_tp_ilma;
      Q_tp_ilma = C_eff * Eps * dT;
      // The air side asks for more flow, but the drop already uses up half the temperature
      // difference, and more flow would raise it further.
      if (Q_tp_ilma > Q_p && dT_p_rel >= 0.5) {
        Notes.Add(ErrHTMaxRelativeDT);
        throw EHTMaxRelativeDT();
      }
      // The latent part cancels out: C_eff * SHR is C_air, so the sensible cooling is just Eps *
      // dT.
      out.SetLampotila(T_between - Eps * dT);
      if (j >= 2 && RelativeChange(previous, Q_tp_ilma) < InnerTolerance) break;
    }

    // 5.-10. The refrigerant mass flow.
    if (Q_tp_ilma < kLowCapacity && qm_r < search.q_prev) {
      Notes.Add(ErrHTTooLowCapacity);
      throw EHTTooLowCapacity();
    }
    DampAfterOvershoot(search);
    if (RelativeChange(Q_tp_ilma, Q_tp) <= OuterTolerance) break;
    if (i > 100) {
      Notes.Add(ErrHT2fNoConvergence);
      throw EHTException(ErrHT2fNoConvergence);
    }
    UpdateMassFlow(search, i);
  }

  CorrelationRangeCheck();
  // A practically dry coil removes no water, so the outlet takes the inlet's humidity ratio
  // exactly.
  if (SHR > 0.999) out.SetX_T(out.T, in.x);
  FinishSections();
  // The superheat section is wholly sensible: 500 + 0.8 * 7500 = 6500 of 8000 W gives 0.8125 for
  // the whole coil, which also becomes the next rating's first guess.
  Q_ilma_sens = Q_sh + SHR * Q_tp_ilma;
  SHR = std::min(1.0, Q_ilma_sens / Q_ilma);
  // The two sides still differ within the tolerance, so their mean is reported.
  Q = (Q_ilma + Q_p) / 2;
  Q_sens = SHR * Q;
  if (SelectConnectionsOn) SelectConnections_2f(FMyCoil->DistributorLoad, FMyCoil->H - 0.05);
  // Comes after the connection selection, which reads Q with the iteration's sign.
  ReportAsCooling();
  FinishChecks();
  CollectNotes();
}

// ---------------------------------------------------------------------------
// TSuorahoyrystys

TSuorahoyrystys::TSuorahoyrystys(const TLSProsessiSetup& setup) : TIlmanJaahdytys2f(setup) {
  // The base constructor stored the circuiting mode through the base
  // operation; this class's own operation refuses every mode but
  // counter-flow, so a direct-expansion coil is not made with another.
  VaihdaPutkitusTapa(setup.PutkitusTapa);
}

void TSuorahoyrystys::VaihdaPutkitusTapa(uint8_t mode) {
  if (mode != 0) throw EHTException(ErrHTCircuitingMode);
  TLSProsessi::VaihdaPutkitusTapa(0);
}

void TSuorahoyrystys::Reset1_p(double T_v_, double T_liquid_, double dT_superheat) {
  T_v = T_v_;
  Superheat = dT_superheat;
  T_liquid = T_liquid_;
  Refr->SetState(false, T_v, T_liquid - T_v, Superheat);
  // Expansion keeps the enthalpy, so the liquid's value is also the evaporator's inlet value. It
  // is saved because ResetState sets Refr to another state.
  h_liquid = Refr->h_l;
  h_in = h_liquid;
}

void TSuorahoyrystys::ResetState() {
  Refr->SetState(GlideFlag != 0, T_v, dT_p, Superheat);
  x_out = 0.9999;
  // Flash vapour from the enthalpy balance: 240000 against h_l = 200000 and r = 200000 gives 0.2.
  // Only the remaining 0.8 of the evaporation then takes part in the glide.
  x_in = (h_liquid - Refr->h_l) / Refr->r;
  if (GlideFlag) GlideSection = (1.0 - x_in) * Refr->Glide;
  K_phi = KPhi(G_r, Refr->Liquid->GetMyy(), Refr->Vapour->GetMyy(), Refr->Liquid->GetRho(),
               Refr->Vapour->GetRho());
  h_out = (1.0 - x_out) * Refr->h_l + x_out * Refr->h_v;
}

void TSuorahoyrystys::SelectConnections_2f(double x, double headerLength) {
  SelectEvaporatorConnections(1, headerLength);
  // The list is made at the first selection and reset with the new operating point at later ones.
  if (!FMyCoil->Jakajat) FMyCoil->Jakajat = std::make_unique<TLiquidDistributorList>();
  FMyCoil->Jakajat->Reset(static_cast<uint8_t>(Refr->GetAine()), FMyCoil->Circuits, T_liquid, Q, T_v, x, -1, -1);
}

// ---------------------------------------------------------------------------
// TMarkahoyrystys

TMarkahoyrystys::TMarkahoyrystys(const TLSProsessiSetup& setup) : TIlmanJaahdytys2f(setup) {}

// The second argument is n here, not the liquid temperature as in TSuorahoyrystys. The outlet
// quality is its reciprocal: 4 gives 0.25, and 1 or less is held at 0.9999.
void TMarkahoyrystys::Reset1_p(double T_v_, double n_, double /*unused*/) {
  T_v = T_v_;
  Superheat = 0;
  n = n_;
  x_in = 0.0001;
  x_out = 1.0 / n;
  if (x_out >= 1) x_out = 0.9999;
  Refr->SetState(GlideFlag != 0, T_v, 0, 0);
  if (GlideFlag) {
    if (Refr->GetAine() != AineR404A) {
      throw EInternalError("KD: internal error 1 in TMarkahoyrystys.Reset1_p() in PHT2f");
    }
    GlideSection = x_out * Refr->Glide;
  } else {
    GlideSection = 0;
  }
  h_in = Refr->h_l;
  h_out = x_out * Refr->r + h_in;
}

void TMarkahoyrystys::ResetState() {
  Refr->SetState(GlideFlag != 0, T_v, dT_p, Superheat);
  K_phi = KPhi(G_r, Refr->Liquid->GetMyy(), Refr->Vapour->GetMyy(), Refr->Liquid->GetRho(),
               Refr->Vapour->GetRho());
  // h_in stays as Reset1_p left it; only the latent heat follows the present pressure drop.
  h_out = x_out * Refr->r + h_in;
}

void TMarkahoyrystys::Alustukset(TCapacity Q_start) {
  // The base start values come first; the static height set below is first used when a pass
  // calculates its drops.
  TIlmanJaahdytys2f::Alustukset(Q_start);
  TElementti& e = *FMyCoil;
  int32_t b = 1;
  H_static = 0;
  switch (e.FPutkitusSuunta) {
    case 0:
      throw EInternalError(
          "KD- Internal error: Undefined \"FMyCoil.FPutkitusSuunta\" in TMarkahoyrystys.Alustukset in module "
          "PHT2f.");
    case 1:
      throw EInternalError(
          "KD- Internal error: Illegal \"FMyCoil.FPutkitusSuunta (PSSeka)\" in TMarkahoyrystys.Alustukset in "
          "module PHT2f.");
    case 2:
    case 3: {
      const bool blowingDirection = e.StoredFlag1 != 0;  // the element's PuhallusSuunta
      if (blowingDirection) {
        H_static = e.Depth;
        b = e.RowsInUse;
      } else {
        H_static = e.H;
        b = e.TubesPerRow - e.ReservedPerUsedRow;
      }
      // Direction 2 keeps the tube count b but has no static height; direction 3 has both.
      if (e.FPutkitusSuunta == 2) H_static = 0;
      break;
    }
    default:
      b = 1;
      break;
  }
  const int32_t tpc = std::max(1, e.TubesPerCircuit);
  // Rounds up, so that a remainder gets a connection too: b = 20 with 6 tubes per circuit gives 25
  // / 6 = 4. The floor of 1 on tpc avoids a division by zero.
  e.SetConnectionTotal((b + tpc - 1) / tpc);
}

// Must follow AddUpDrops, whose sums it extends. dT_p_rel is left alone, so the head does not
// count towards the limit on the relative shift.
void TMarkahoyrystys::AddStaticHead() {
  const double rho_l = Refr->Liquid->GetRho();
  dp_static = StaticHeadPressure(rho_l, n, H_static);
  dT_static = (1.0 / Refr->Vapour->GetRho() - 1.0 / rho_l) * dp_static * Refr->T_mean / Refr->r;
  dp_r += dp_static;
  dT_p += dT_static;
}

void TMarkahoyrystys::SelectConnections_2f(double /*x*/, double headerLength) {
  SelectEvaporatorConnections(2, headerLength);
}

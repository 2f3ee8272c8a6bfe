#include "PHT2f.h"

#include <algorithm>
#include <cmath>

#include "Integral.h"
#include "PHTGlob.h"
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

double TwoPhaseMultiplier(double x, double K_phi) {
  const double base = std::pow(x, 0.7368421052631579) * (1.0 + K_phi * std::sqrt(std::max(0.0, 1.0 - x)));
  return std::pow(base, 2.375);
}

double SaturationShift(double dp, double T_v, double rho_v, double rho_l, double r) {
  return dp * T_v * (1.0 / rho_v - 1.0 / rho_l) / r;
}

TPressureDrop TwoPhasePressureDrop(const TTwoPhaseDpInput& in, bool checkIntegrals) {
  const double f_vo = 0.3164 / std::pow(in.G_r * in.d_i / in.myy_v, 0.25);
  const double F = in.G_r * in.G_r * in.L / (in.rho_v * 2.0 * in.d_i * (in.x_out - in.x_in));
  auto phi = [&](double x) { return TwoPhaseMultiplier(x, in.K_phi); };
  TAdaptiveGaussResult I = AdaptiveGauss(50, phi, 0.05, in.x_in, in.x_out);
  if (I.Status != agsOk) throw EHTException(ErrHTPressureDropIntegral);
  if (checkIntegrals) {
    const TAdaptiveGaussResult tight = AdaptiveGauss(50, phi, 1e-5, in.x_in, in.x_out);
    if (tight.Status != agsOk || std::fabs(I.Value - tight.Value) / tight.Value > 0.03) {
      throw EHTException(ErrHTPressureDropIntegral);
    }
    I = tight;
  }
  TPressureDrop result;
  result.dp = f_vo * F * I.Value;
  const double acceleration = in.G_r * in.G_r * (1.0 / in.rho_v - 1.0 / in.rho_l);
  if (acceleration > 0) result.dp += acceleration;
  result.dT = SaturationShift(result.dp, in.T_v, in.rho_v, in.rho_l, in.r);
  return result;
}

double DittusBoelter(double Re, double Pr, double lambda, double d) {
  return 0.023 * std::pow(Re, 0.8) * std::pow(Pr, 0.4) * lambda / d;
}

double CooperPoolBoiling(double p_r, double q, double molarMass) {
  return 55.0 * std::pow(p_r, 0.12) * std::pow(q, 2.0 / 3.0) * std::pow(-std::log10(p_r), -0.55) *
         std::pow(molarMass, -0.5);
}

double LiquidFroude(double G_r, double rho_l, double d_i) {
  const double w = G_r / rho_l;
  return w * w / (9.81 * d_i);
}

namespace {
// Liu-Winterton below dry-out.
double LiuWinterton(double x, const TBoilingInput& in) {
  double F = std::pow(1.0 + x * in.Pr_l * (in.RhoRatio - 1.0), 0.35);
  double S = 1.0 / (1.0 + 0.055 * std::pow(F, 0.1) * std::pow(in.Re_l, 0.16));
  if (in.Fr_l < 0.05) {
    F *= std::pow(in.Fr_l, 0.1 - 2.0 * in.Fr_l);
    S *= std::sqrt(in.Fr_l);
  }
  const double a = F * in.Alfa_l;
  const double b = S * in.Alfa_pool;
  return std::sqrt(a * a + b * b);
}
}  // namespace

double BoilingCoefficient(double x, const TBoilingInput& in) {
  if (x < 0.9) return LiuWinterton(x, in);
  const double theta = (1.0 - (x - 0.9) / 0.1) * M_PI / 2.0;
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  return s * s * LiuWinterton(0.9, in) + c * c * in.Alfa_v;
}

double MeanBoilingCoefficient(const TBoilingInput& in, double x_in, double x_out,
                              bool checkIntegrals) {
  auto alfa = [&](double x) { return BoilingCoefficient(x, in); };
  bool error = false;
  double I = Trapetsi(10, alfa, x_in, x_out, error);
  if (error) throw EHTException(ErrHTCoefficientIntegral);
  if (checkIntegrals) {
    const double I50 = Trapetsi(50, alfa, x_in, x_out, error);
    if (error || std::fabs(I - I50) / I50 > 0.05) throw EHTException(ErrHTCoefficientIntegral);
    I = I50;
  }
  return I / (x_out - x_in);
}

namespace {
[[noreturn]] void UnknownRefrigerant(const char* routine, int32_t code) {
  throw EInternalError(std::string("KD- Internal error: Illegal refrigerant ") + std::to_string(code) +
                       " in " + routine + " in module PHT2f.");
}
}  // namespace

double EvaporatorBoilingFactor(int32_t refrigerant, double T_v) {
  switch (refrigerant) {
    case AineR404A:
    case 18:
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
      return std::clamp(0.86113 - 0.0017391 * T_v, 0.4, 0.44);
    case AineR134a: return 0.9;
    case AineR22: return 0.9;
    case AineR717: return 0.9;
    case AineR744: return 0.9;
    case AineRxxx: return 0.9;
    default: UnknownRefrigerant("TIlmanJaahdytys2f.LaskeTulistusOsa", refrigerant);
  }
}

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
      f.TwoPhase = std::clamp(0.0035294 * T_v + 0.15418, 1.03, 1.1);
      return f;
    }
    if (elemType >= 11 && elemType <= 18) {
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
  double t = 0.2668 * in.SuperheatShare + c_e;
  if (in.Refrigerant == AineR404A || in.Refrigerant == 17 || in.Refrigerant == 18 || in.Enhanced) t += 0.07;
  if (in.Circuits < 4) {
    if (in.ComputedShare < t) t = in.ComputedShare + (t - in.ComputedShare) / 3.0 * (in.Circuits - 1);
    t = std::max(t, 0.1);
  }
  return t;
}

double StaticHeadPressure(double rho_l, double n, double H) {
  return 0.25 * rho_l * 9.81 * (1.0 - 1.0 / n) * H;
}

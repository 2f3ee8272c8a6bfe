// Moist-air functions.
#include "PAir.h"

#include <cmath>

namespace {

// Pass limits of the searches. Each converges in far fewer passes for any
// physical state; reaching the limit means the state has none.
constexpr int kDewPointPasses = 20000;
constexpr int kSatFromHPasses = 2000;
constexpr int kWetBulbPasses = 20000;

// Sets the out code by the accurate range and raises outside the hard range.
void CheckAirRange(double T, double accurateMax, double accurateMin, double hardMax,
                   double hardMin, int32_t& outCode) {
  // The code is written before the throws, so between the two ranges the caller gets both a value
  // and a warning: Cp_Air at 630 K returns with 53, while at 660 K it raises.
  outCode = 0;
  if (T > accurateMax) outCode = kErrAboveRange;
  if (T < accurateMin) outCode = kErrBelowRange;
  if (T < hardMin) throw EAineOmFatalErr(kErrBelowRange);
  if (!(T <= hardMax)) throw EAineOmFatalErr(kErrAboveRange);  // also not a number
}

}  // namespace

double Rho_DryAir(double T_K, double p_Pa) { return 1.285 * (273.15 / T_K) * (p_Pa / 101325); }

double Rho_MoistAir(double T_K, double pw_Pa, double p_Pa) {
  return Rho_DryAir(T_K, p_Pa - pw_Pa) + pw_Pa * 0.018 / (8.314 * T_K);
}

double Cp_Air(double T_K, double /*p_Pa*/, int32_t& outCode) {
  CheckAirRange(T_K, 610, 225, 650, 200, outCode);
  const long double T = T_K;
  // The two fits nearly meet at 260 K, 1005.8 from the line and about 1005.6 J/(kg K) from the
  // cubic, so a changed coefficient on one side widens the step there.
  if (T < 260) return static_cast<double>(1024 - 0.07L * T);
  return static_cast<double>(-2.7034e-7L * T * T * T + 7.07909e-4L * T * T - 0.315967L * T +
                             1044.66L);
}

double Lambda_Air(double T_K, double /*p_Pa*/, int32_t& outCode) {
  // The accurate and the hard maximum are equal here, so a call that returns can only carry 0 or
  // 54.
  CheckAirRange(T_K, 1000, 225, 1000, 200, outCode);
  const long double T = T_K;
  const long double T2 = T * T, T3 = T2 * T;
  long double den;
  if (T < 300) {
    den = 91144 / T + 385.859L - 2686670 / T2 + 5.52604e7L / T3;
  } else if (T < 600) {
    den = 167320 / T + 328.052L - 30295370 / T2 + 3.05862e9L / T3;
  } else {
    den = 539.544L - 332903 / T + 3.59756e8L / T2 - 9.67202e10L / T3;
  }
  return static_cast<double>(std::sqrt(T) / den);
}

double Myy_Air(double T_K, double /*p_Pa*/, int32_t& outCode) {
  CheckAirRange(T_K, 610, 225, 650, 200, outCode);
  const long double T = T_K;
  const long double den = 85.22974L / T + 0.671629L - 2111.475L / (T * T) + 106417 / (T * T * T);
  return static_cast<double>(1e-6L * std::sqrt(T) / den);
}

double Ps_Water(double T_K) {
  const long double T = T_K;
  // The exponent is zero at 372.79 K, giving 100000 Pa, and its denominator vanishes at 43.15 K,
  // so T must stay well above that.
  return static_cast<double>(100000 * std::exp(11.78L * (T - 372.79L) / (T - 43.15L)));
}

double X_from_Pw(double pw_Pa, double p_Pa) { return 0.622 * pw_Pa / (p_Pa - pw_Pa); }

double X_from_RH(double T_K, double RH_pct, double p_Pa) {
  return X_from_Pw(Ps_Water(T_K) * RH_pct / 100, p_Pa);
}

double X_from_H(double T_K, double h_Jkg) {
  const double t = T_K - 273.15;
  return (h_Jkg - 1006 * t) / (1850 * t + 2501000);
}

double X_Sat(double T_K, double p_Pa) {
  const double ps = Ps_Water(T_K);
  return 0.622 * ps / (p_Pa - ps);
}

double Pw_from_X(double x, double p_Pa) { return p_Pa * x / (x + 0.622); }

double RH_from_X(double T_K, double x, double p_Pa) {
  return 100 * x * p_Pa / (Ps_Water(T_K) * (x + 0.622));
}

double H_from_X(double T_K, double x) {
  const double t = T_K - 273.15;
  return 1006 * t + (1850 * t + 2501000) * x;
}

double T_Dew_Point(double T_start_K, double x, double p_Pa) {
  double T = T_start_K - 10;
  double step = 4;
  bool lastUp = true;
  for (int pass = 0; pass < kDewPointPasses; ++pass) {
    const double d = X_Sat(T, p_Pa) - x;
    // The tolerance is in humidity ratio and shrinks with T, because saturated air gains less
    // water per kelvin when cold and a fixed one would stop the search too early.
    double tol;
    if (T > 288.15) {
      tol = 1e-4;
    } else if (T > 273.15) {
      tol = 5e-5;
    } else if (T > 258.15) {
      tol = 2.5e-5;
    } else {
      tol = 5e-6;
    }
    if (std::fabs(d) < tol) return T;
    if (d >= 0) {  // too warm
      // The step halves only when the direction turns. As lastUp starts true, a first move down
      // already uses 2 K: from a start of 293.15 K the probes are 283.15, then 281.15 or 287.15 K.
      if (lastUp) step /= 2;
      T -= step;
      lastUp = false;
    } else {  // too cold
      if (!lastUp) step /= 2;
      T += step;
      lastUp = true;
    }
  }
  throw EAineOmFatalErr(kErrDewPointSearch);
}

double T_Sat_from_H(double h_Jkg, double p_Pa) {
  const long double c = 0.001L * h_Jkg;
  long double e, f, g, k, m;
  // NaN fails every comparison below, so without this test it would take the last range and run
  // through all passes to the same error.
  if (std::isnan(c)) {
    throw EAineOmFatalErr(kErrSatFromHSearch);
  } else if (c < 0) {
    e = -5.75L; f = 0.67181L; g = -0.0060976L; k = -3.9194e-5L; m = 0;
  } else if (c < 100) {
    e = -5.75L; f = 0.65386L; g = -0.004358L; k = 1.39394e-5L; m = 0;
  } else if (c < 260) {
    e = 3.901L; f = 0.34451L; g = -0.0009464L; k = 1.1021e-6L; m = 0;
  } else {
    e = 30.443L; f = 0.088141L; g = -6.338e-5L; k = 2.182045e-8L; m = -2.78891e-12L;
  }
  double t = static_cast<double>(e + f * c + g * c * c + k * c * c * c + m * c * c * c * c);
  double s = 2000;
  bool prevNegative = false;
  for (int pass = 0; pass < kSatFromHPasses; ++pass) {
    const double xs = X_Sat(t + 273.15, p_Pa);
    const double err = 1006 * t + (1850 * t + 2501000) * xs - h_Jkg;
    // Once within 100 J/kg, t is solved from h with xs held fixed, which takes out the remaining
    // error; for xs above 0 that correction is under 0.1 K.
    if (std::fabs(err) < 100) return (h_Jkg - 2501000 * xs) / (1850 * xs + 1006) + 273.15;
    const bool negative = err < 0;
    // Each sign change of the error doubles the divisor and so damps the swing; a first error
    // below zero counts as one, which makes s 4000 at once.
    if (negative != prevNegative) s *= 2;
    prevNegative = negative;
    t -= err / s;
  }
  throw EAineOmFatalErr(kErrSatFromHSearch);
}

namespace {

// Saturation pressure of the wet-bulb routine in Pa at u in degC.
double PsWaterWB(double u) {
  const long double U = u + 273.15L;
  return static_cast<double>(std::exp(77.345L + 0.005709L * U - 7235 / U) / std::pow(U, 8.2L));
}
double PsIceWB(double u) {
  const long double U = u + 273.15L;
  return static_cast<double>(100 * std::pow(10.0L, 10.5380997L - 2663.91L / U));
}

}  // namespace

// Finds the temperature at which saturated air has the enthalpy of the given air, working in
// kJ/kg, unlike H_from_X.
double T_Wet_Bulb(double t_C, double RH_pct, double p_kPa) {
  const char* kError = "KD - Internal error in T_Wet_Bulb() in module PAir";
  // NaN passes this test but never meets the tolerance, so it ends in the same error after the
  // last pass.
  if (t_C > 100 || RH_pct > 100) throw EInternalError(kError);
  const double ps = t_C >= 0 ? PsWaterWB(t_C) : PsIceWB(t_C);
  const double pv = ps * RH_pct / 100;
  const double x = 0.62198 * pv / (1000 * p_kPa - pv);
  const double h = (1.008 + 1.85 * x) * t_C + 2501 * x;
  if (RH_pct == 100) return t_C;
  double u = t_C;
  double step = 1;
  for (int pass = 0; pass < kWetBulbPasses; ++pass) {
    const double psu = u > 0 ? PsWaterWB(u) : PsIceWB(u);
    const double xs = 0.62198 * psu / (1000 * p_kPa - psu);
    const double hs = (1.008 + 1.85 * xs) * u + 2501 * xs;
    if (std::fabs(h - hs) < 0.01) return u;
    if (hs > h) {
      u -= step;
    } else {
      // Only moves up halve the step. A move down right after one returns to a point known to be
      // too cold, so the search closes in from below.
      step /= 2;
      u += step;
    }
  }
  throw EInternalError(kError);
}

double T_Marka2(double T_K, double p_Pa, double RH_pct, int32_t& outCode) {
  outCode = 0;
  return T_Wet_Bulb(T_K - 273.15, RH_pct, 0.001 * p_Pa) + 273.15;
}

// Refrigerant properties and the medium factories. T is in K, t = T - 273.15
// in degC; the correlations are written as they were fitted.
//
// SetState compares every input with the state last computed (the phases'
// temperatures and the superheat as the superheat computation stored it),
// not with the last request. A superheat request within the threshold is
// stored without a new computation, one at or below 0 as 0 (as the
// computation stores it), so equal requests always give equal states.
#include "PRefrP.h"

#include <cmath>
#include <typeinfo>

namespace {

using LD = long double;

// Critical data and molar mass by two-phase code 13..21.
struct TCritRow {
  // T_crit is in K, p_crit in Pa and molarMass in g/mol.
  float T_crit, p_crit, molarMass;
};
// The row index is the code minus 13, so rows must keep their order and the zero rows must stay as
// placeholders; dropping one would shift every refrigerant behind it. The last row repeats the
// R404A values.
constexpr TCritRow kCritTable[9] = {
    {345.22f, 3731500.0f, 97.6f},    // 13 R404A
    {374.15f, 4055000.0f, 102.03f},  // 14 R134a
    {369.16f, 4977000.0f, 86.476f},  // 15 R22
    {0, 0, 0},                       // 16 reserved
    {359.2f, 4652000.0f, 86.2f},     // 17 R407C
    {0, 0, 0},                       // 18 reserved
    {405.4f, 11304000.0f, 17.031f},  // 19 R717
    {304.21f, 7382500.0f, 44.009f},  // 20 R744
    {345.22f, 3731500.0f, 97.6f},    // 21 test medium
};

// Codes 13 to 21 map to rows 0 to 8, so 19 gives row 6, R717. Codes 16 and 18 lie inside the range
// and return their zero row instead of throwing.
const TCritRow& CritRow(int32_t code2f) {
  if (code2f < 13 || code2f > 21) throw EInternalError("KD - Internal error in module PRefrP: invalid refrigerant code");
  return kCritTable[code2f - 13];
}

LD Cube(LD x) { return x * x * x; }
// Cube root of the distance to the critical point: 0 at T = Tc and growing as T falls, e.g. about
// 0.646 for 273.15 K with Tc = 374.15 K. std::cbrt also accepts a negative argument, so a T above
// Tc gives a negative tau and not a NaN.
LD Tau(LD T, LD Tc) { return std::cbrt(1 - T / Tc); }

}  // namespace

// Changing a table value does not change the correlations below: they carry their critical
// temperatures, and for R744 the critical pressure, as literals of their own.
float RefrT_crit(int32_t code2f) { return CritRow(code2f).T_crit; }
float RefrP_crit(int32_t code2f) { return CritRow(code2f).p_crit; }
float RefrMolarMass(int32_t code2f) { return CritRow(code2f).molarMass; }

// ----------------------------------------------------------- TRefrigerant_1f

TRefrigerant_1f::TRefrigerant_1f(TAineKoodi aine, uint8_t phase, TAineKoodi aine2f, double tLow, double tHigh,
                                 double shownLow, double shownHigh)
    : TValiaine(aine, phase, 0, 0),
      Aine2f(aine2f),
      tLow_(tLow),
      tHigh_(tHigh),
      shownLow_(shownLow),
      shownHigh_(shownHigh) {
  // Runs in the constructor body, when the initialisers have already set the four limits.
  Calc_T_min();
}

// The pressure of a refrigerant phase follows from its temperature: the two-phase classes set it
// through SetPhasePressure in Calc_p_sat, so setting it from outside is refused.
void TRefrigerant_1f::SetPaine(double) {
  throw EInternalError("KD - Internal error: Illegal call to TRefrigerant_1f.SetPaine() in module PRefrP.");
}

// The static_cast does not check the type, so source has to be a TRefrigerant_1f;
// TRefrigerant_2f::CopyFrom ensures this by comparing the classes first. The temperature limits
// are not copied here, they belong to the class of the target.
void TRefrigerant_1f::CopyFrom(const TValiaine& source) {
  TValiaine::CopyFrom(source);
  Aine2f = static_cast<const TRefrigerant_1f&>(source).Aine2f;
}

// Tests T against tLow_ and tHigh_ before the properties are computed, but reports shownLow_ and
// shownHigh_, which may differ. A negative tHigh_ switches the test off, as the test medium does
// with -1. A T equal to a limit is accepted.
void TRefrigerant_1f::CalcAll() {
  if (tHigh_ >= 0) {
    if (T > tHigh_) RangeError(kErrAboveRange, shownLow_, shownHigh_, -1, -1);
    if (T < tLow_) RangeError(kErrBelowRange, shownLow_, shownHigh_, -1, -1);
  }
  CalcBase();
}

// ---------------------------------------------------------------------- R22

TR22_liquid::TR22_liquid() : TRefrigerant_1f(AineR22_liquid, PhaseLiquid, AineR22, 210, 350, 210, 350) {}
// Large terms of opposite sign cancel here: at 273.15 K they reach about 20057 while the sum is
// about 1281 kg/m3. The coefficients therefore need all their digits, and the sum is formed in
// long double and rounded once at the end.
void TR22_liquid::Calc_Rho() {
  const LD T1 = T;
  Rho = static_cast<double>(43.130788L * T1 - 896.286L - 0.26882568L * T1 * T1 + 7.0660501e-4L * Cube(T1) -
                            7.0901035e-7L * T1 * Cube(T1));
}
// The fit gives kJ/(kg K); the factor 1000 turns it into J/(kg K).
void TR22_liquid::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (0.05105752L * T1 - 3.08537L - 2.1165e-4L * T1 * T1 + 2.9908816e-7L * Cube(T1)));
}
void TR22_liquid::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(0.001L * (0.407783L * T1 + 175.1362L - 0.00500169L * T1 * T1 +
                                         1.2187965e-5L * Cube(T1) - 1.1055038e-8L * T1 * Cube(T1)));
}
// Nyy is Myy divided by Rho, so Calc_Rho must already have run for the same T; this holds for
// every Calc_Visc in this module. At 273.15 K the exponent is about 5.35, which gives Myy of about
// 2.1e-4 Pa s.
void TR22_liquid::Calc_Visc() {
  const LD T1 = T;
  Myy = static_cast<double>(1e-6L * std::exp(2626.3L / T1 - 0.9402L - 248220 / (T1 * T1)));
  Nyy = Myy / Rho;
}

TR22_vapour::TR22_vapour() : TRefrigerant_1f(AineR22_vapour, PhaseVapour, AineR22, 210, 350, 210, 350) {}
// T is the sole input: SetState hands in the dew temperature, and the superheat does not enter the
// density. The cancellation is stronger than for the liquid: at 273.15 K terms of about 80000
// leave some 21 kg/m3, and shortening 0.0039994251 to 0.0039994 alone would take off about 0.5.
void TR22_vapour::Calc_Rho() {
  const LD T1 = T;
  Rho = static_cast<double>(132.33513L * T1 - 6776.2L - 1.0300641L * T1 * T1 + 0.0039994251L * Cube(T1) -
                            7.7677414e-6L * T1 * Cube(T1) + 6.0750107e-9L * T1 * T1 * Cube(T1));
}
void TR22_vapour::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (0.08911708L * T1 - 6.86048L - 3.6138e-4L * T1 * T1 + 5.0013711e-7L * Cube(T1)));
}
void TR22_vapour::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(0.001L * (155.1549L - 2.5093229L * T1 + 0.0150563L * T1 * T1 -
                                         3.8723872e-5L * Cube(T1) + 3.6936189e-8L * T1 * Cube(T1)));
}
void TR22_vapour::Calc_Visc() {
  const LD T1 = T;
  Myy = static_cast<double>(1e-6L * (0.67333031L * T1 - 42.6198L - 0.00338453L * T1 * T1 +
                                     7.7336936e-6L * Cube(T1) - 6.1831491e-9L * T1 * Cube(T1)));
  Nyy = Myy / Rho;
}

// -------------------------------------------------------------------- R404A

TR404A_liquid::TR404A_liquid() : TRefrigerant_1f(AineR404A_liquid, PhaseLiquid, AineR404A, 213, 334, 213, 334) {}
// Written in tau so that the density bends steeply near the critical point, as a polynomial in T
// would not. At T = 345.22 K tau is 0 and about 484.6 kg/m3 remains.
void TR404A_liquid::Calc_Rho() {
  const LD tau = Tau(T, 345.22L);
  Rho = static_cast<double>(484.5L * (1.0002L + 0.193L * tau + 9.0829L * tau * tau - 13.781L * Cube(tau) +
                                      7.6142L * tau * Cube(tau)));
}
void TR404A_liquid::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (1.864e-7L * Cube(T1) - 1.2656e-4L * T1 * T1 + 0.036718L * T1 - 2.97L));
}
// This fit and the viscosity below use t in degC, not T; the coefficients belong to that unit. At
// 0 degC the constant is all that is left, 0.0767 W/(m K).
void TR404A_liquid::Calc_Lambda() {
  const LD t1 = t;
  Lambda = static_cast<double>(0.001L * (76.7L - 0.333L * t1 + 1.38e-4L * t1 * t1 - 1.06e-5L * Cube(t1)));
}
void TR404A_liquid::Calc_Visc() {
  const LD t1 = t;
  Myy = static_cast<double>(1e-6L * (180.7L - 2.46L * t1 + 0.0202L * t1 * t1 - 1.377e-4L * Cube(t1)));
  Nyy = Myy / Rho;
}

// The test limit, 338 K, lies above the shown one, 334 K: at 336 K the phase is computed without a
// range error, while at 339 K the error reports 213 to 334. The two-phase class stops at 334 K in
// Calc_h_v and Calc_dh_sh.
TR404A_vapour::TR404A_vapour() : TRefrigerant_1f(AineR404A_vapour, PhaseVapour, AineR404A, 213, 338, 213, 334) {}
void TR404A_vapour::Calc_Rho() {
  const LD tau = Tau(T, 345.22L);
  // Two fits share the range, and exactly 253.15 K belongs to the first. There they give about
  // 15.3 and 15.5 kg/m3, so moving the border also shifts results close to it.
  if (T <= 253.15) {
    Rho = static_cast<double>(1213.9148L - 4314.9678L * tau + 5100.7778L * tau * tau - 2004.4447L * Cube(tau));
  } else {
    Rho = static_cast<double>(441.04626L - 648.21821L * tau - 734.44122L * tau * tau + 1109.8301L * Cube(tau));
  }
}
void TR404A_vapour::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (4.495e-10L * T1 * T1 * Cube(T1) - 5.7866e-7L * T1 * Cube(T1) +
                                   2.9705e-4L * Cube(T1) - 0.07598L * T1 * T1 + 9.6842L * T1 - 491.48L));
}
void TR404A_vapour::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(4.8583e-9L * Cube(T1) - 3.0529e-6L * T1 * T1 + 6.6701e-4L * T1 - 0.040917L);
}
void TR404A_vapour::Calc_Visc() {
  const LD T1 = T;
  Myy = static_cast<double>(0.001L * (3.9639e-9L * Cube(T1) - 2.3275e-6L * T1 * T1 + 4.3951e-4L * T1 - 0.015742L));
  Nyy = Myy / Rho;
}

// -------------------------------------------------------------------- R134a

TR134a_liquid::TR134a_liquid() : TRefrigerant_1f(AineR134a_liquid, PhaseLiquid, AineR134a, 220, 373, 220, 373) {}
void TR134a_liquid::Calc_Rho() {
  const LD tau = Tau(T, 374.15L);
  Rho = static_cast<double>(1000 * (0.50915L + 0.902402L * tau + 0.637097L * tau * tau - 0.50431L * Cube(tau) +
                                    0.415766L * tau * Cube(tau)));
}
void TR134a_liquid::Calc_cp() {
  const LD T1 = T;
  // A separate cubic covers the steep rise of cp towards the critical point; 343 K itself still
  // uses the lower fit.
  if (T <= 343) {
    Cp = static_cast<double>(59.855549L * T1 - 4018.3435L - 0.23057367L * T1 * T1 + 3.0501166e-4L * Cube(T1));
  } else {
    Cp = static_cast<double>(31895.654L * T1 - 3307527.9L - 101.0984L * T1 * T1 + 0.10564537L * Cube(T1));
  }
}
void TR134a_liquid::Calc_Lambda() {
  const LD tau = Tau(T, 374.15L);
  Lambda = static_cast<double>(0.046016L + 0.053395L * tau - 0.12047L * tau * tau + 0.242431L * Cube(tau));
}
void TR134a_liquid::Calc_Visc() {
  const LD T1 = T;
  // The whole-number coefficients are divided by long double powers of T, so no integer division
  // takes place. The exponent is dimensionless and the result in mPa s, hence the factor 0.001.
  Myy = static_cast<double>(0.001L *
                            std::exp(2329.766L / T1 - 6.78686L - 294565 / (T1 * T1) + 19252702 / Cube(T1)));
  Nyy = Myy / Rho;
}

TR134a_vapour::TR134a_vapour() : TRefrigerant_1f(AineR134a_vapour, PhaseVapour, AineR134a, 220, 373, 220, 373) {}
void TR134a_vapour::Calc_Rho() {
  const LD tau = Tau(T, 374.15L);
  // The border temperature 323.15 K belongs to the first fit. Both fits are quartics in tau, but
  // their coefficients cannot be mixed.
  if (T <= 323.15) {
    Rho = static_cast<double>(9.534756L + 2604.34L * tau - 9769.83L * tau * tau + 12161.45L * Cube(tau) -
                              5046.71L * tau * Cube(tau));
  } else {
    Rho = static_cast<double>(509.157L - 945.334L * tau - 365.778L * tau * tau + 1162.618L * Cube(tau) -
                              261.113L * tau * Cube(tau));
  }
}
void TR134a_vapour::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (0.143897L + 0.003005L * T1 - 2.866246e-6L * T1 * T1 + 1.7812019e-9L * Cube(T1)));
}
void TR134a_vapour::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(-0.012605L + 1.09279e-4L * T1 - 1.604876e-7L * T1 * T1 + 3.036155e-10L * Cube(T1));
}
void TR134a_vapour::Calc_Visc() {
  const LD T1 = T;
  Myy = static_cast<double>(0.001L * (-0.0498811323L + 6.239809e-4L * T1 - 2.21507e-6L * T1 * T1 +
                                      2.82253899e-9L * Cube(T1)));
  Nyy = Myy / Rho;
}

// -------------------------------------------------------------------- R407C

namespace {
LD R407CLiquidTPrime(LD T) { return 1.164302L * std::pow(T, 0.974896L); }
}  // namespace

TR407C_liquid::TR407C_liquid() : TRefrigerant_1f(AineR407C_liquid, PhaseLiquid, AineR407C, 221, 336, 221, 336) {}
void TR407C_liquid::Calc_Rho() {
  const LD tau = Tau(T, 359.2L);
  Rho = static_cast<double>(-650.452L + 7861.656L * tau - 15312.36L * tau * tau + 15705.71L * Cube(tau) -
                            5734.191L * tau * Cube(tau));
}
void TR407C_liquid::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (2.73924e-8L * T1 * Cube(T1) - 2.884418e-5L * Cube(T1) + 0.01138589L * T1 * T1 -
                                   1.991185L * T1 + 131.1455L));
}
void TR407C_liquid::Calc_Lambda() {
  const LD Tp = R407CLiquidTPrime(T);
  Lambda = static_cast<double>(0.11898L - 6.71955e-7L * Tp * Tp + 9.039943L / Tp);
}
void TR407C_liquid::Calc_Visc() {
  const LD Tp = R407CLiquidTPrime(T);
  Myy = static_cast<double>(0.001L * std::exp(15.66442L - 1283.053L / Tp - 0.061504L * Tp + 5.81907e-5L * Tp * Tp));
  Nyy = Myy / Rho;
}

// The vapour's range, 229 to 340 K, lies higher than the liquid's 221 to 336 K. Both pairs are
// repeated as literals in the range tests of TR407C_2f and must be changed together.
TR407C_vapour::TR407C_vapour() : TRefrigerant_1f(AineR407C_vapour, PhaseVapour, AineR407C, 229, 340, 229, 340) {}
void TR407C_vapour::Calc_Rho() {
  const LD tau = Tau(T, 359.2L);
  Rho = static_cast<double>(315.4088L + 343.5035L * tau - 3883.4765L * tau * tau + 5587.518L * Cube(tau) -
                            2353.113L * tau * Cube(tau));
}
void TR407C_vapour::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (2.874983e-10L * T1 * T1 * Cube(T1) - 3.859096e-7L * T1 * Cube(T1) +
                                   2.066852e-4L * Cube(T1) - 0.0551806L * T1 * T1 + 7.343101L * T1 - 388.9878L));
}
void TR407C_vapour::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(0.42538L - 0.00156445L * T1 + 2.08498e-6L * T1 * T1 - 38.54645L / T1);
}
void TR407C_vapour::Calc_Visc() {
  const LD T1 = T;
  Myy = static_cast<double>(0.001L * (0.375554L - 0.00136789L * T1 + 1.77845e-6L * T1 * T1 - 33.3749L / T1));
  Nyy = Myy / Rho;
}

// --------------------------------------------------------------------- R717

TR717_liquid::TR717_liquid() : TRefrigerant_1f(AineR717_liquid, PhaseLiquid, AineR717, 223, 350, 223, 350) {}
void TR717_liquid::Calc_Rho() {
  const LD T1 = T;
  Rho = static_cast<double>(-1.68459247e-8L * T1 * Cube(T1) + 4.2530746e-6L * Cube(T1) + 0.00163229L * T1 * T1 -
                            1.82641L * T1 + 1022.821L);
}
void TR717_liquid::Calc_cp() {
  const LD T1 = T;
  Cp = static_cast<double>(1000 * (0.094845L * T1 - 3.78049L - 3.73119e-4L * T1 * T1 + 5.0603e-7L * Cube(T1)));
}
void TR717_liquid::Calc_Lambda() { Lambda = static_cast<double>(1.1713L - 0.002315L * T); }
void TR717_liquid::Calc_Visc() {
  const LD t1 = t;
  Myy = static_cast<double>(0.001L * (0.18955L - 0.0021004L * t1 + 1.1119e-5L * t1 * t1 - 2.4073e-8L * Cube(t1)));
  // The class accepts up to 350 K, but above 318 K the viscosity carries a note. The value is
  // still computed and stored, so at 330 K the caller gets both a result and a note.
  if (T > 318) AddNote(kErrAboveRange);
  Nyy = Myy / Rho;
}

TR717_vapour::TR717_vapour() : TRefrigerant_1f(AineR717_vapour, PhaseVapour, AineR717, 228, 323, 228, 323) {}
void TR717_vapour::Calc_Rho() {
  const LD T1 = T;
  Rho = static_cast<double>(4.978587e-8L * T1 * Cube(T1) - 4.1852e-5L * Cube(T1) + 0.0137233157L * T1 * T1 -
                            2.06584239L * T1 + 119.6182L);
}
// Fitted in degC like the conductivity and viscosity below, whereas the density above is fitted in
// K.
void TR717_vapour::Calc_cp() {
  const LD t1 = t;
  Cp = static_cast<double>(1000 * (2.6531L + 0.016199L * t1 + 1.2457e-4L * t1 * t1 + 3.6974e-7L * Cube(t1)));
}
void TR717_vapour::Calc_Lambda() {
  const LD t1 = t;
  Lambda = static_cast<double>(0.02228L + 1.443e-4L * t1 + 1.211e-6L * t1 * t1 + 1.5e-8L * Cube(t1));
}
void TR717_vapour::Calc_Visc() {
  const LD t1 = t;
  Myy = static_cast<double>(0.001L * (0.010429L + 3.6199e-5L * t1 + 1.9294e-8L * t1 * t1 + 1.0003e-9L * Cube(t1)));
  Nyy = Myy / Rho;
}

// --------------------------------------------------------------------- R744

TR744_liquid::TR744_liquid()
    : TRefrigerant_1f(AineR744_liquid, PhaseLiquid, AineR744, 220.15, 295.15, 220.15, 295.15) {}
// The R744 properties are fitted in the reduced temperature Tr = T / 304.21 K. At 273.15 K Tr is
// about 0.898 and the density about 928 kg/m3.
void TR744_liquid::Calc_Rho() {
  const LD Tr = T / 304.21L;
  Rho = static_cast<double>(8067.4L - 24852 * Tr + 30889 * Tr * Tr - 13439 * Cube(Tr));
}
// The cubic gives the base-10 logarithm of cp in kJ/(kg K), so the result is positive for every T.
// The same form serves the vapour's cp and both viscosities.
void TR744_liquid::Calc_cp() {
  const LD Tr = T / 304.21L;
  Cp = static_cast<double>(1000 * std::pow(10.0L, 73.581L * Tr - 18.8L - 94.712L * Tr * Tr + 40.743L * Cube(Tr)));
}
void TR744_liquid::Calc_Lambda() {
  const LD Tr = T / 304.21L;
  Lambda = static_cast<double>(0.1L * (9.2075L - 20.537L * Tr + 19.703L * Tr * Tr - 7.6619L * Cube(Tr)));
}
void TR744_liquid::Calc_Visc() {
  const LD Tr = T / 304.21L;
  Myy = static_cast<double>(1e-6L * std::pow(10.0L, 12.22L - 33.965L * Tr + 40.501L * Tr * Tr - 17.064L * Cube(Tr)));
  Nyy = Myy / Rho;
}

TR744_vapour::TR744_vapour()
    : TRefrigerant_1f(AineR744_vapour, PhaseVapour, AineR744, 220.15, 295.15, 220.15, 295.15) {}
void TR744_vapour::Calc_Rho() {
  const LD Tr = T / 304.21L;
  // The density rises much faster near the critical point, so a second quartic with far larger
  // coefficients takes over above 268.15 K; that temperature itself still uses the first.
  if (T <= 268.15) {
    Rho = static_cast<double>(15651 * Tr * Cube(Tr) - 44986 * Cube(Tr) + 49520 * Tr * Tr - 24529 * Tr + 4589.7L);
  } else {
    Rho = static_cast<double>(1088969 * Tr * Cube(Tr) - 3954352 * Cube(Tr) + 5389740 * Tr * Tr - 3266909 * Tr +
                              742878);
  }
}
void TR744_vapour::Calc_cp() {
  const LD Tr = T / 304.21L;
  Cp = static_cast<double>(1000 * std::pow(10.0L, 112.62L * Tr - 29.865L - 142.63L * Tr * Tr + 60.78L * Cube(Tr)));
}
void TR744_vapour::Calc_Lambda() {
  const LD Tr = T / 304.21L;
  Lambda = static_cast<double>(
      0.01L * (736.31L - 3680.8L * Tr + 6896.8L * Tr * Tr - 5736.4L * Cube(Tr) + 1789.1L * Tr * Cube(Tr)));
}
void TR744_vapour::Calc_Visc() {
  const LD Tr = T / 304.21L;
  Myy = static_cast<double>(1e-6L * std::pow(10.0L, 19.533L * Tr - 4.3793L - 23.973L * Tr * Tr + 10.117L * Cube(Tr)));
  Nyy = Myy / Rho;
}

// -------------------------------------------------------------- test medium

namespace {
// The 3 K limit is inclusive: a temperature exactly 3 K away still counts as being at the
// reference.
bool Near(double T, double ref) { return std::fabs(T - ref) <= 3; }
}  // namespace

// The limits of -1 turn off the range test of TRefrigerant_1f::CalcAll, so a temperature away from
// the references leads to a note and not to a range error.
TRxxx_liquid::TRxxx_liquid() : TRefrigerant_1f(AineRxxx_liquid, PhaseLiquid, AineRxxx, -1, -1, -1, -1) {}
void TRxxx_liquid::CalcAll() {
  TRefrigerant_1f::CalcAll();
  // The liquid has two reference temperatures and the vapour one; being near either is enough
  // here. The note comes after the computation and leaves the values in place.
  if (!Near(T, T_ref1) && !Near(T, T_ref2)) AddNote(kNoteTestMediumReference);
}
void TRxxx_liquid::Calc_Visc() {
  // The dynamic viscosity is a constant whatever T is; the kinematic one still follows Rho.
  Myy = 6.5e-5;
  Nyy = Myy / Rho;
}

TRxxx_vapour::TRxxx_vapour() : TRefrigerant_1f(AineRxxx_vapour, PhaseVapour, AineRxxx, -1, -1, -1, -1) {}
void TRxxx_vapour::CalcAll() {
  TRefrigerant_1f::CalcAll();
  if (!Near(T, T_ref1)) AddNote(kNoteTestMediumReference);
}
void TRxxx_vapour::Calc_Visc() {
  Myy = 1.07e-5;
  Nyy = Myy / Rho;
}

// ----------------------------------------------------------- TRefrigerant_2f

void TRefrigerant_2f::Init(std::unique_ptr<TRefrigerant_1f> liquid, std::unique_ptr<TRefrigerant_1f> vapour) {
  Liquid = std::move(liquid);
  Vapour = std::move(vapour);
  // The code is read through the member because the parameter liquid is empty after the move.
  const TCritRow& row = CritRow(Liquid->Aine2f);
  T_crit = row.T_crit;
  p_crit = row.p_crit;
  Threshold_T_l = 0.3;
  Threshold_T_v = 0.1;
  Threshold_dT_sh = 0.2;
}

// The phases keep notes of their own, so Notes alone may lack them until they are merged here.
void TRefrigerant_2f::CollectNotes() {
  Notes.AddList(Liquid->Notes);
  Notes.AddList(Vapour->Notes);
}

TErrorList& TRefrigerant_2f::GetErrorList() {
  CollectNotes();
  return Notes;
}

// Both objects must be of exactly the same class, since the phases are copied member by member
// into the existing ones and are not exchanged. Each object so keeps its own phases and later
// changes to one do not reach the other.
void TRefrigerant_2f::CopyFrom(const TRefrigerant_2f& source) {
  if (typeid(source) != typeid(*this)) {
    throw EInternalError(
        "KD- Internal error: Invalid \"X.ClassType\" in TRefrigerant_2f.CopyFrom() in module PRefrP.");
  }
  Liquid->CopyFrom(*source.Liquid);
  Vapour->CopyFrom(*source.Vapour);
  T_crit = source.T_crit;
  p_crit = source.p_crit;
  T_l = source.T_l;
  T_v = source.T_v;
  Glide = source.Glide;
  T_mean = source.T_mean;
  dT_sh = source.dT_sh;
  T_sh = source.T_sh;
  dh_sh = source.dh_sh;
  h_l = source.h_l;
  h_v = source.h_v;
  h_sh = source.h_sh;
  r = source.r;
  MyyRatio = source.MyyRatio;
  RhoRatio = source.RhoRatio;
  pl_pcrit = source.pl_pcrit;
  pv_pcrit = source.pv_pcrit;
  p_pcrit_mean = source.p_pcrit_mean;
  Notes.Assign(source.Notes);
  Threshold_T_l = source.Threshold_T_l;
  Threshold_T_v = source.Threshold_T_v;
  Threshold_dT_sh = source.Threshold_dT_sh;
  // With these flags the copy takes over what the source has already computed: its next SetState
  // compares with the same state and computes nothing that is still within the thresholds.
  needFull_ = source.needFull_;
  superheatComputed_ = source.superheatComputed_;
  dT_sh_computed_ = source.dT_sh_computed_;
}

// -1 marks a value as not computed; the glide returns to 0. needFull_ makes the next SetState
// compute both phases whatever the thresholds say, and superheatComputed_ does the same for the
// superheat, so dT_sh_computed_ needs no reset.
void TRefrigerant_2f::Reset() {
  T_l = T_v = T_mean = dT_sh = T_sh = dh_sh = h_l = h_v = h_sh = r = -1;
  MyyRatio = RhoRatio = -1;
  pl_pcrit = pv_pcrit = p_pcrit_mean = -1;
  Glide = 0;
  needFull_ = true;
  superheatComputed_ = false;
}

// Default way: h_l and h_v come from their own fits and r is the difference, so both fits need the
// same zero point. R134a and R407C override it, as they have a fit for r and derive h_v from it.
void TRefrigerant_2f::Calc_r() {
  Calc_h_l();
  Calc_h_v();
  r = h_v - h_l;
}

// Both limits belong to the range. Out of range is fatal here; SetState catches the exception,
// resets the state and passes it on.
void TRefrigerant_2f::TestRange(double T, double lo, double hi) {
  if (T > hi) throw EAineOmFatalErr(kErrAboveRange);
  if (T < lo) throw EAineOmFatalErr(kErrBelowRange);
}

// Shared start of the Calc_dh_sh methods. It tests the dew temperature even without superheat,
// then returns false with dT_sh and dh_sh at 0 if there is none; true means the caller still has
// to compute dh_sh. With R22's limits 45 and 50, a superheat of 47 K is computed with a note and
// 52 K throws.
bool TRefrigerant_2f::SuperheatFrame(double lo, double hi, double noteLimit, double fatalLimit) {
  TestRange(Vapour->T, lo, hi);
  if (dT_sh <= 0) {
    dT_sh = 0;
    dh_sh = 0;
    return false;
  }
  if (dT_sh > noteLimit) Vapour->AddNote(kErrSuperheat);
  if (dT_sh > fatalLimit) throw EAineOmFatalErr(kErrSuperheat);
  return true;
}

// Computes the state from the dew temperature, the liquid's offset dT_l to it and the superheat.
// The vapour comes first because the glide, and with it the bubble temperature, depends on it;
// pressures, glide, enthalpies and superheat follow in an order where each step uses the ones
// before.
void TRefrigerant_2f::SetState(bool useGlide, double dewT, double dT_l, double dT_superheat) {
  try {
    // Each part is compared with the state it was last computed at, so a
    // chain of small steps cannot drift away from the computed properties.
    bool changed = needFull_;
    // With the threshold at 0.1 K and a state computed at 273.15 K, a request of 273.23 K keeps
    // the properties, and a following 273.31 K is 0.16 K away and computes anew. Written as a
    // negated comparison, a NaN difference counts as a change.
    if (needFull_ || !(std::fabs(Vapour->T - dewT) <= Threshold_T_v)) {
      Vapour->SetLampotila(dewT);
      changed = true;
    }
    // T_v takes the requested value even when the vapour was not computed again, so it can differ
    // from Vapour->T by up to the threshold.
    T_v = dewT;
    double g = 0;
    if (useGlide) {
      Calc_Glide();  // from the pressures of the previous state
      g = Glide;
    }
    // With useGlide the liquid lies lower by the glide: for R407C at a dew temperature of 273.15 K
    // the glide is about 6.4 K, so dT_l = 0 gives a bubble temperature of about 266.7 K.
    const double bubbleT = dewT + dT_l - g;
    if (needFull_ || !(std::fabs(Liquid->T - bubbleT) <= Threshold_T_l)) {
      Liquid->SetLampotila(bubbleT);
      changed = true;
    }
    T_l = bubbleT;
    // A change in either phase renews every value that combines the two.
    if (changed) {
      MyyRatio = Liquid->GetMyy() / Vapour->GetMyy();
      RhoRatio = Liquid->GetRho() / Vapour->GetRho();
      Calc_p_sat();
      // Runs after Calc_p_sat because the R404A glide is a function of the vapour pressure; the
      // stored Glide thus belongs to the pressures just set.
      Calc_Glide();
      pl_pcrit = Liquid->p / p_crit;
      pv_pcrit = Vapour->p / p_crit;
      p_pcrit_mean = (pl_pcrit + pv_pcrit) / 2;
    }
    T_mean = (T_l + T_v) / 2;
    // The superheat is compared with the one the state was last computed
    // at, after that computation's clamping (no superheat at or below 0).
    // A request within the threshold is stored without a new computation;
    // a request at or below 0 is stored as 0 then too, as the computation
    // would store it, so that equal requests always give equal states.
    if (!superheatComputed_ || !(std::fabs(dT_sh_computed_ - dT_superheat) <= Threshold_dT_sh)) {
      // Has to be set before Calc_dh_sh, which takes the superheat from this member and may set it
      // to 0.
      dT_sh = dT_superheat;
      Calc_dh_sh();
      superheatComputed_ = true;
      // Taken after the computation, so it holds the clamped value: a request of -3 is remembered
      // as 0, and a following request of 0.1 is within the 0.2 K threshold.
      dT_sh_computed_ = dT_sh;
    } else {
      // A state computed at 5 K and asked for 5.15 K stores 5.15 and keeps the dh_sh of 5 K.
      dT_sh = dT_superheat > 0 ? dT_superheat : 0;
    }
    T_sh = T_v + dT_sh;
    // Must come before h_sh, since Calc_r also sets h_v.
    if (changed) Calc_r();
    h_sh = h_v + dh_sh;
    needFull_ = false;
  } catch (...) {
    // Without the reset a failure halfway would leave new temperatures beside old enthalpies, and
    // the next request could take them for a computed state.
    Reset();
    throw;
  }
}

// ---------------------------------------------------------------------- R22

TR22_2f::TR22_2f() { Init(std::make_unique<TR22_liquid>(), std::make_unique<TR22_vapour>()); }

namespace {
// The fit is in kPa and the result in Pa; at 273.15 K it gives about 498 kPa.
LD R22Psat(LD T) {
  return 1000 * (63.484499L * T - 4216.92L - 0.33805882L * T * T + 7.7835626e-4L * Cube(T) -
                 1.127079e-6L * T * Cube(T) + 1.978349e-9L * T * T * Cube(T));
}
}  // namespace

// One curve serves both phases, so their pressures differ just as far as their temperatures do.
// Liquid->p is the saturation pressure at the liquid's temperature.
void TR22_2f::Calc_p_sat() {
  TestRange(Liquid->T, 210, 350);
  TestRange(Vapour->T, 210, 350);
  SetPhasePressure(*Liquid, static_cast<double>(R22Psat(Liquid->T)));
  SetPhasePressure(*Vapour, static_cast<double>(R22Psat(Vapour->T)));
}

void TR22_2f::Calc_h_l() {
  TestRange(Liquid->T, 210, 350);
  const LD T = Liquid->T;
  h_l = static_cast<double>(1000 * (0.67997468L * T - 97.6799L + 0.005137965L * T * T - 2.2027592e-5L * Cube(T) +
                                    3.189248e-8L * T * Cube(T)));
}

// At 273.15 K this gives about 404.5 kJ/kg and Calc_h_l about 200.0, so r is about 204.5 kJ/kg.
void TR22_2f::Calc_h_v() {
  TestRange(Vapour->T, 210, 350);
  const LD T = Vapour->T;
  h_v = static_cast<double>(1000 * (7.6809525L * T - 181.445L - 0.04274938L * T * T + 1.1429251e-4L * Cube(T) -
                                    1.1708143e-7L * T * Cube(T)));
}

// The superheat enthalpy is a cp, fitted at the dew temperature, times the superheat: at 273.15 K
// cp is about 0.714 kJ/(kg K), so 7 K gives about 5000 J/kg.
void TR22_2f::Calc_dh_sh() {
  if (!SuperheatFrame(210, 350, 45, 50)) return;
  const LD T = Vapour->T;
  const LD cp = 0.0874138L * T - 6.76923L - 3.52504e-4L * T * T + 4.86108e-7L * Cube(T);
  dh_sh = static_cast<double>(1000 * cp * dT_sh);
}

// -------------------------------------------------------------------- R404A

TR404A_2f::TR404A_2f() { Init(std::make_unique<TR404A_liquid>(), std::make_unique<TR404A_vapour>()); }

// Being a blend, R404A has separate curves for bubble and dew pressure. The liquid's temperature
// is not tested here; Calc_h_l does that later in the same computation.
void TR404A_2f::Calc_p_sat() {
  const LD Tl = Liquid->T;
  SetPhasePressure(*Liquid, static_cast<double>(1000 * std::exp(55.6487L - 3623.85L / Tl - 6.58061L * std::log(Tl) +
                                                                1.27711e-5L * Tl * Tl)));
  TestRange(Vapour->T, 173, 345.22);
  const LD Tv = Vapour->T;
  SetPhasePressure(*Vapour, static_cast<double>(1000 * std::exp(68.9227L - 4061.71L / Tv - 8.71773L * std::log(Tv) +
                                                                1.68264e-5L * Tv * Tv)));
}

void TR404A_2f::Calc_Glide() {
  // Needs the pressure from Calc_p_sat, converted to bar for the fit: 6 bar gives about 0.55 K. At
  // 27 bar the cubic reaches about 0.23 K, the constant used from there on, so the two parts join.
  if (Vapour->p < 2700000) {
    const LD P = Vapour->p / 100000.0L;  // bar
    Glide = static_cast<double>(-6.0482e-5L * Cube(P) + 0.00327L * P * P - 0.067078L * P + 0.84813L);
  } else {
    Glide = 0.23;
  }
}

void TR404A_2f::Calc_h_l() {
  TestRange(Liquid->T, 213, 334);
  const LD T = Liquid->T;
  h_l = static_cast<double>(1000 * (0.004771L * T * T - 1.1675L * T + 12.639L));
}

void TR404A_2f::Calc_h_v() {
  TestRange(Vapour->T, 213, 334);
  const LD T = Vapour->T;
  h_v = static_cast<double>(1000 * (-2.9949e-5L * Cube(T) + 0.021676L * T * T - 4.5821L * T + 464.13L));
}

void TR404A_2f::Calc_dh_sh() {
  // The limits depend on the dew temperature: 30 K of superheat is accepted without a note at 300
  // K, but throws at 280 K, where the fatal limit is 25 K.
  const bool warm = Vapour->T >= 293;
  if (!SuperheatFrame(213, 334, warm ? 40 : 20, warm ? 60 : 25)) return;
  const LD T = Vapour->T;  // the dew temperature
  const LD cp = 0.99L * (1.4351e-10L * T * T * Cube(T) - 1.899e-7L * T * Cube(T) + 1.0019e-4L * Cube(T) -
                         0.02632L * T * T + 3.4434L * T - 178.84L);
  dh_sh = static_cast<double>(1000 * cp * dT_sh);
}

// -------------------------------------------------------------------- R134a

TR134a_2f::TR134a_2f() { Init(std::make_unique<TR134a_liquid>(), std::make_unique<TR134a_vapour>()); }

namespace {
LD R134aPsat(LD T) { return 100000 * std::exp(137.1371L - 6068.74L / T + 0.035196L * T - 22.0068L * std::log(T)); }
const char* kIllegalCalcHv = "KD - Internal error in module PRefrP: Illegal call to \"Calc_h_v()\"";
}  // namespace

void TR134a_2f::Calc_p_sat() {
  TestRange(Liquid->T, 220, 373);
  TestRange(Vapour->T, 220, 373);
  SetPhasePressure(*Liquid, static_cast<double>(R134aPsat(Liquid->T)));
  SetPhasePressure(*Vapour, static_cast<double>(R134aPsat(Vapour->T)));
}

void TR134a_2f::Calc_h_l() {
  TestRange(Liquid->T, 220, 373);
  const LD tau = Tau(Liquid->T, 374.15L);
  h_l = static_cast<double>(1000 * (289.7306L - 120.93L * tau + 58.16228L * tau * tau - 610.827L * Cube(tau) +
                                    166.6583L * tau * Cube(tau)));
}

// R134a has no fit for h_v. Its own Calc_r replaces the default one, which would end in this
// exception.
void TR134a_2f::Calc_h_v() { throw EInternalError(kIllegalCalcHv); }

// Calc_h_l has to run first, as h_v is built as h_l + r. Both are taken at the liquid's
// temperature. The polynomial has no constant term, so r vanishes at the critical temperature,
// where tau is 0.
void TR134a_2f::Calc_r() {
  Calc_h_l();
  TestRange(Liquid->T, 220, 373);
  const LD tau = Tau(Liquid->T, 374.15L);
  r = static_cast<double>(1000 * (225.0084L * tau + 194.5607L * tau * tau - 142.985L * Cube(tau) +
                                  57.58785L * tau * Cube(tau)));
  h_v = h_l + r;
}

void TR134a_2f::Calc_dh_sh() {
  // The vapour's range here is -50 to 75 degC.
  if (!SuperheatFrame(223.15, 348.15, 35, 45)) return;
  // This cp fit is in degC, unlike those of the other refrigerants that multiply a cp by the
  // superheat.
  const LD tv = Vapour->t;
  const LD cp = 0.88892769L + 0.0034096488L * tv + 2.2420696e-5L * tv * tv + 3.5598879e-7L * Cube(tv);
  dh_sh = static_cast<double>(1000 * cp * dT_sh);
}

// -------------------------------------------------------------------- R407C

TR407C_2f::TR407C_2f() { Init(std::make_unique<TR407C_liquid>(), std::make_unique<TR407C_vapour>()); }

void TR407C_2f::Calc_p_sat() {
  TestRange(Vapour->T, 229, 340);
  const LD Tv = Vapour->T;
  SetPhasePressure(*Vapour, static_cast<double>(100000 * (2.275783e-10L * Tv * Tv * Cube(Tv) -
                                                          2.748769e-7L * Tv * Cube(Tv) + 1.432909e-4L * Cube(Tv) -
                                                          0.03860521L * Tv * Tv + 5.250875L * Tv - 285.4289L)));
  TestRange(Liquid->T, 221, 336);
  const LD Tl = Liquid->T;
  SetPhasePressure(*Liquid, static_cast<double>(100000 * (-5.627667e-11L * Tl * Tl * Cube(Tl) +
                                                          9.691279e-8L * Tl * Cube(Tl) - 5.16302e-5L * Cube(Tl) +
                                                          0.01265907L * Tl * Tl - 1.508446L * Tl + 71.53658L)));
}

void TR407C_2f::Calc_Glide() {
  // Taken from the vapour temperature and not from its pressure as for R404A, so SetState already
  // gets the glide of the new dew temperature in its first call.
  const LD T = Vapour->T;
  Glide = static_cast<double>(-1.661168e-8L * T * Cube(T) + 1.631003e-5L * Cube(T) - 0.006020246L * T * T +
                              0.9708996L * T - 49.5065L);
}

void TR407C_2f::Calc_h_l() {
  TestRange(Liquid->T, 221, 336);
  const LD tau = Tau(Liquid->T, 359.2L);
  h_l = static_cast<double>(1000 * (131.7716L + 1224.77L * tau - 4212.446L * tau * tau + 5045.1332L * Cube(tau) -
                                    2528.57L * tau * Cube(tau)));
}

void TR407C_2f::Calc_h_v() { throw EInternalError(kIllegalCalcHv); }

void TR407C_2f::Calc_r() {
  Calc_h_l();
  TestRange(Liquid->T, 221, 336);
  // Here tau is formed from the converted temperature, while Calc_h_l uses the plain one; the
  // coefficients of each fit hold for its own tau.
  const LD tau = Tau(R407CLiquidTPrime(Liquid->T), 359.2L);
  r = static_cast<double>(1000 * (218.8494L - 1683.2244L * tau + 6325.3877L * tau * tau - 8231.939L * Cube(tau) +
                                  3884.46L * tau * Cube(tau)));
  h_v = h_l + r;
}

void TR407C_2f::Calc_dh_sh() {
  // The same border selects the superheat limits and the cp fit below.
  const bool warm = Vapour->T >= 290.5;
  if (!SuperheatFrame(229, 340, warm ? 50 : 20, warm ? 55 : 25)) return;
  const LD T = Vapour->T;  // the dew temperature
  LD cp;
  if (warm) {
    cp = 2.422148e-8L * T * Cube(T) - 2.884765e-5L * Cube(T) + 0.01292182L * T * T - 2.575898L * T + 193.4494L;
  } else {
    cp = 3.980398e-8L * T * Cube(T) - 4.118608e-5L * Cube(T) + 0.01597089L * T * T - 2.748121L * T + 177.6752L;
  }
  dh_sh = static_cast<double>(1000 * cp * dT_sh);
  // Keeps h_sh from falling below h_v where the fitted cp turns negative.
  if (dh_sh < 0) dh_sh = 0;
}

// --------------------------------------------------------------------- R717

TR717_2f::TR717_2f() { Init(std::make_unique<TR717_liquid>(), std::make_unique<TR717_vapour>()); }

namespace {
// The fit is in bar, the result in Pa.
LD R717Psat(LD T) {
  return 100000 * (3.514534e-8L * T * Cube(T) - 2.2966e-5L * Cube(T) + 0.005424L * T * T - 0.5274398L * T + 16.0598L);
}
}  // namespace

void TR717_2f::Calc_p_sat() {
  TestRange(Liquid->T, 218, 405.4);
  TestRange(Vapour->T, 218, 405.4);
  SetPhasePressure(*Liquid, static_cast<double>(R717Psat(Liquid->T)));
  SetPhasePressure(*Vapour, static_cast<double>(R717Psat(Vapour->T)));
}

// The zero point differs from that of R22: at 273.15 K h_l is about -763 kJ/kg here and about 200
// for R22. Enthalpies should be compared within one refrigerant; the h_v fit below shares this
// zero point.
void TR717_2f::Calc_h_l() {
  TestRange(Liquid->T, 198, 373);
  const LD T = Liquid->T;
  h_l = static_cast<double>(1000 * (5.19742626e-8L * T * Cube(T) - 4.6858e-5L * Cube(T) + 0.01838925L * T * T +
                                    0.83249L * T - 1696.54873L));
}

void TR717_2f::Calc_h_v() {
  TestRange(Vapour->T, 198, 373);
  const LD T = Vapour->T;
  h_v = static_cast<double>(1000 * (-1.4256987e-7L * T * Cube(T) + 1.255537e-4L * Cube(T) - 0.046735819L * T * T +
                                    10.1198797L * T - 543.1848L));
}

void TR717_2f::Calc_dh_sh() {
  if (!SuperheatFrame(202, 373, 45, 50)) return;
  const LD dT = dT_sh;
  // The fits do not pass through 0: at 273.15 K the lower one would give about 0.41 kJ/kg without
  // superheat. Below 0.05 K the enthalpy is therefore set to 0, while dT_sh keeps its value.
  if (dT < 0.05L) {
    dh_sh = 0;
    return;
  }
  const LD Tv = Vapour->T;
  const LD tv = Vapour->t;
  LD v;
  // From 294 K on the fit uses tv in degC, below it Tv in K.
  if (Tv >= 294) {
    v = (0.00027374228L * tv * tv + 0.01447069L * tv + 5.3394637L) *
            (-0.0015921707L * dT * dT + 0.54600573L * dT + 1.5291075L) -
        9.9148951L;
  } else {
    // At 273.15 K and 5 K of superheat the first factor is about -188.0 and the second about
    // -0.0631, so v is about 12.97 kJ/kg.
    v = (1.0036154L - 2.1884046L * Tv + 0.011907673L * Tv * Tv - 2.3538785e-5L * Cube(Tv)) *
            (0.00365351L - 0.013359181L * dT) +
        1.0975126L;
  }
  dh_sh = static_cast<double>(1000 * v);
  // Needed near 294 K, where the upper fit tends to about -1.1 kJ/kg as the superheat goes to 0.
  if (dh_sh < 0) dh_sh = 0;
}

// --------------------------------------------------------------------- R744

TR744_2f::TR744_2f() { Init(std::make_unique<TR744_liquid>(), std::make_unique<TR744_vapour>()); }

namespace {
// Both th and 1 - Tr are 0 at 304.21 K, so the result there is the critical pressure itself. T
// must not exceed that value, as a negative base with the power 1.935 gives NaN; Calc_p_sat tests
// the range first.
LD R744Psat(LD T) {
  const LD Tr = T / 304.21L;
  const LD th = 1 / Tr - 1;
  return 7382500 * std::exp(11.377371L * std::pow(1 - Tr, 1.935L) - 6.8849249L * th - 9.5924263L * th * th +
                            13.67955L * Cube(th) - 8.6056439L * th * Cube(th));
}
}  // namespace

void TR744_2f::Calc_p_sat() {
  TestRange(Liquid->T, 218, 304.21);
  TestRange(Vapour->T, 218, 304.21);
  SetPhasePressure(*Liquid, static_cast<double>(R744Psat(Liquid->T)));
  SetPhasePressure(*Vapour, static_cast<double>(R744Psat(Vapour->T)));
}

// Neither enthalpy method tests its range; SetState calls them after Calc_p_sat, which has tested
// both temperatures.
void TR744_2f::Calc_h_l() {
  const LD Tr = Liquid->T / 304.21L;
  h_l = static_cast<double>(1000 * (6067.7L * Tr - 1750.4L - 7096 * Tr * Tr + 3071.2L * Cube(Tr)));
}

void TR744_2f::Calc_h_v() {
  const LD Tr = Vapour->T / 304.21L;
  h_v = static_cast<double>(1000 * (2014.2L - 6471.4L * Tr + 8735.2L * Tr * Tr - 3888 * Cube(Tr)));
}

void TR744_2f::Calc_dh_sh() {
  if (!SuperheatFrame(220.15, 295.15, 45, 50)) return;
  const LD Tr = Vapour->T / 304.21L;
  // Evaluates a cubic in Tr by Horner's scheme; the coefficients are given from the highest power
  // down.
  auto cubic = [Tr](LD a3, LD a2, LD a1, LD a0) { return ((a3 * Tr + a2) * Tr + a1) * Tr + a0; };
  LD A, B, C;
  if (Vapour->T > 261.15) {
    A = cubic(1.092163L, -2.857303L, 2.492919L, -0.7252427L);
    B = cubic(-116.6227L, 307.7289L, -270.8025L, 79.46253L);
    C = cubic(3114.69L, -8242.037L, 7277.462L, -2142.46L);
  } else {
    A = cubic(0.02095635L, -0.04596109L, 0.03370177L, -0.008238418L);
    B = cubic(-2.40855L, 5.326066L, -3.945187L, 0.9760668L);
    C = cubic(86.31721L, -188.0117L, 138.5123L, -33.51668L);
  }
  const LD dT = dT_sh;
  // The common factor dT makes the enthalpy 0 without superheat. C acts as the cp for a small
  // superheat, about 1.79 kJ/(kg K) at 273.15 K, and A and B correct it as the superheat grows.
  dh_sh = static_cast<double>(1000 * dT * (A * dT * dT + B * dT + C));
}

// -------------------------------------------------------------- test medium

TRxxx_2f::TRxxx_2f() { Init(std::make_unique<TRxxx_liquid>(), std::make_unique<TRxxx_vapour>()); }

// The pressure is fixed for both phases at any temperature. Here both are compared with T_ref1
// alone, so a liquid near T_ref2 brings a note although Calc_h_l accepts it.
void TRxxx_2f::Calc_p_sat() {
  SetPhasePressure(*Liquid, 2159100);
  SetPhasePressure(*Vapour, 2159100);
  if (!Near(Liquid->T, T_ref1) || !Near(Vapour->T, T_ref1)) Notes.Add(kNoteTestMediumReference);
}

void TRxxx_2f::Calc_h_l() {
  if (Near(Liquid->T, T_ref1) || Near(Liquid->T, T_ref2)) {
    h_l = 694280;
  } else {
    Notes.Add(kNoteTestMediumReference);
  }
}

void TRxxx_2f::Calc_h_v() {
  h_v = 951780;
  if (!Near(Vapour->T, T_ref1)) Notes.Add(kNoteTestMediumReference);
}

void TRxxx_2f::Calc_dh_sh() {
  // One fixed enthalpy stands for every superheat above 0, without the range and superheat limits
  // of SuperheatFrame. The clamping to 0 is still needed, because SetState remembers dT_sh
  // afterwards.
  if (dT_sh > 0) {
    dh_sh = 41220;
  } else {
    dT_sh = 0;
    dh_sh = 0;
  }
}

// ---------------------------------------------------------------- factories

std::unique_ptr<TValiaine> CreateValiaine(const TValiaineRec& rec) {
  // Makes single-phase media. The two-phase refrigerant codes and the phases of the test medium
  // have no case here and end in the exception.
  switch (rec.Aine) {
    case AineMuuAine: return TMuuAine::Create1(rec.MuuAine, rec.Paine, rec.Konsentraatio);
    case AineIlma: return std::make_unique<TIlma>(rec.Paine);
    case AineVesi: return std::make_unique<TVesi>();
    // The mixtures from here to Tyfoxit are made at 101325 Pa with the record's concentration; the
    // pressure in the record is not used for them.
    case AineEtyleeniGlykoli: return std::make_unique<TEtyleeniGlykoli>(101325, rec.Konsentraatio);
    case AinePropyleeniGlykoli: return std::make_unique<TPropyleeniGlykoli>(101325, rec.Konsentraatio);
    case AineFreezium: return std::make_unique<TFreezium>(101325, rec.Konsentraatio);
    case AinePekasol50: return std::make_unique<TPekasol50>(101325, rec.Konsentraatio);
    case AineEthylAlcohol: return std::make_unique<TEthylAlcohol>(101325, rec.Konsentraatio);
    case AineTyfoxit: return std::make_unique<TTyfoxit>(101325, rec.Konsentraatio);
    case AineTemper20: return std::make_unique<TTemper_20>();
    case AineTemper40: return std::make_unique<TTemper_40>();
    case AineTemper60: return std::make_unique<TTemper_60>();
    case AineRimula: return std::make_unique<TRimula>();
    case AineR404A_liquid: return std::make_unique<TR404A_liquid>();
    case AineR134a_liquid: return std::make_unique<TR134a_liquid>();
    case AineR22_liquid: return std::make_unique<TR22_liquid>();
    case AineR407C_liquid: return std::make_unique<TR407C_liquid>();
    case AineR717_liquid: return std::make_unique<TR717_liquid>();
    case AineR744_liquid: return std::make_unique<TR744_liquid>();
    case AineR404A_vapour: return std::make_unique<TR404A_vapour>();
    case AineR134a_vapour: return std::make_unique<TR134a_vapour>();
    case AineR22_vapour: return std::make_unique<TR22_vapour>();
    case AineR407C_vapour: return std::make_unique<TR407C_vapour>();
    case AineR717_vapour: return std::make_unique<TR717_vapour>();
    case AineR744_vapour: return std::make_unique<TR744_vapour>();
    default: break;
  }
  throw EInternalError("KD- Internal error: Invalid \"Aine\" in CreateValiaine() in module PRefrP");
}

std::unique_ptr<TRefrigerant_2f> CreateRefr_2f(const TValiaineRec& rec) {
  switch (rec.Aine) {
    // A user-defined medium has no two-phase form and gives a null pointer, not an exception, so
    // the caller has to test the result before using it.
    case AineMuuAine: return nullptr;
    case AineR404A: return std::make_unique<TR404A_2f>();
    case AineR134a: return std::make_unique<TR134a_2f>();
    case AineR22: return std::make_unique<TR22_2f>();
    case AineR407C: return std::make_unique<TR407C_2f>();
    case AineR717: return std::make_unique<TR717_2f>();
    case AineR744: return std::make_unique<TR744_2f>();
    case AineRxxx: return std::make_unique<TRxxx_2f>();
    default: break;
  }
  throw EInternalError("KD- Internal error: Invalid \"Aine\" in CreateRefr_2f() in module PRefrP.");
}

#pragma once
// Tube-side correlations of the two-phase processes, as plain functions of
// the state they need: the two-phase pressure-drop multiplier and its
// integral over the vapour quality, the boiling coefficient (Liu-Winterton
// with Cooper pool boiling, blended to the vapour coefficient towards
// dry-out), the condensing coefficient (Shah) and the enhanced-tube
// regressions, and the refrigerant and tube factors of evaporators and
// condensers. The processes of PHT2f and PHTCond evaluate them at their
// present refrigerant state.
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Two-phase pressure drop.

// Parameter of the multiplier: sqrt(G) (myy_l/myy_v) /
// (62 * 1.463114006608 * myy_l^(1/6) * rho_l^(1/3) * (rho_l/rho_v)^0.1).
double KPhi(double G_r, double myy_l, double myy_v, double rho_l, double rho_v);
// Multiplier integrand [x^(14/19) (1 + K_phi sqrt(1 - x))]^2.375.
double TwoPhaseMultiplier(double x, double K_phi);

struct TTwoPhaseDpInput {
  double G_r = 0;    // mass flux, kg/(m² s)
  double d_i = 0;    // inner diameter, m
  double L = 0;      // equivalent length of the section, m
  double x_in = 0, x_out = 0;
  double myy_v = 0;  // vapour dynamic viscosity, Pa s
  double rho_v = 0, rho_l = 0;
  double T_v = 0;    // dew temperature, K
  double r = 0;      // latent heat, J/kg
  double K_phi = 0;
};
struct TPressureDrop {
  double dp = 0;  // Pa
  double dT = 0;  // saturation-temperature shift, K
};
// Friction of the vapour-only flow times the multiplier averaged by the
// adaptive Gauss rule (50 splits, tolerance 0.05; with checkIntegrals
// again at 1e-5, which is used), plus the acceleration term
// G²(1/rho_v - 1/rho_l) when positive; dT by Clausius-Clapeyron. A failed
// integral or two integrals more than 3 % apart raise EHTException 402.
TPressureDrop TwoPhasePressureDrop(const TTwoPhaseDpInput& in, bool checkIntegrals);
// Saturation-temperature shift dp T_v (1/rho_v - 1/rho_l) / r.
double SaturationShift(double dp, double T_v, double rho_v, double rho_l, double r);

// ---------------------------------------------------------------------------
// Boiling.

// 0.023 Re^0.8 Pr^0.4 lambda / d.
double DittusBoelter(double Re, double Pr, double lambda, double d);
// Cooper pool boiling: 55 p_r^0.12 q^(2/3) (-log10 p_r)^-0.55 M^-0.5, M in g/mol.
double CooperPoolBoiling(double p_r, double q, double molarMass);
// Liquid Froude number (G/rho_l)² / (9.81 d_i).
double LiquidFroude(double G_r, double rho_l, double d_i);

struct TBoilingInput {
  double Pr_l = 0;
  double RhoRatio = 0;    // rho_l / rho_v
  double Re_l = 0;        // liquid-only Reynolds number
  double Fr_l = 0;        // liquid Froude number
  double Alfa_l = 0;      // liquid-only coefficient
  double Alfa_pool = 0;   // pool-boiling coefficient
  double Alfa_v = 0;      // vapour coefficient of the superheat section
};
// Local boiling coefficient at quality x (Liu-Winterton below 0.9; from 0.9
// to 1 the sin²/cos² blend of the value at 0.9 and the vapour coefficient).
double BoilingCoefficient(double x, const TBoilingInput& in);
// Mean of the local coefficient over [x_in, x_out] by the trapezoidal rule
// (10 intervals; with checkIntegrals 50, which are used, EHTException 403
// when they differ by more than 5 %).
double MeanBoilingCoefficient(const TBoilingInput& in, double x_in, double x_out,
                              bool checkIntegrals);

// Refrigerant factor of the boiling coefficient (C_b) and of the vapour
// coefficient of evaporators (C_v) at dew temperature T_v.
double EvaporatorBoilingFactor(int32_t refrigerant, double T_v);
double EvaporatorVapourFactor(int32_t refrigerant, double T_v);
// Factor of enhanced tubes on the mean boiling coefficient: 1 for plain
// tubes (tube type 0), 3.7 for element types 4 to 9 and 2.9 for 11 to 18
// with enhanced tubes (tube type 1); EKDGeneralError 410 otherwise.
double EnhancedBoilingFactor(uint8_t tubeType, uint8_t elemType);
// Factors of enhanced tubes on the evaporator's pressure drops.
struct TEnhancedDpFactors {
  double TwoPhase = 1;
  double Superheat = 1;
};
TEnhancedDpFactors EvaporatorEnhancedDpFactors(uint8_t tubeType, uint8_t elemType, double T_v);

// Smallest share of the outer area that the superheat section of an
// evaporator takes.
struct TSuperheatShareInput {
  uint8_t ElemType = 0;
  int32_t Refrigerant = 0;
  bool Enhanced = false;
  int32_t Circuits = 0;
  double SuperheatShare = 0;  // dT_sh / dT_0
  double ComputedShare = 0;   // A_o,sh / A_o of the sized section
};
double SuperheatMinimumShare(const TSuperheatShareInput& in);

// Static head of a flooded evaporator: 0.25 rho_l 9.81 (1 - 1/n) H.
double StaticHeadPressure(double rho_l, double n, double H);

// Numbers of the two-phase errors (texts 100000 + n) and notes (25000 + n).
constexpr int32_t ErrHTPressureDropIntegral = 402;
constexpr int32_t ErrHTCoefficientIntegral = 403;
constexpr int32_t ErrHTMaxRelativeDT = 404;
constexpr int32_t ErrHTTooLowCapacity = 405;
constexpr int32_t ErrHT2fNoConvergence = 406;
constexpr int32_t NoteHTCorrelationRange = 407;
constexpr int32_t ErrHTCircuitingMode = 408;
constexpr int32_t NoteHTInnerIteration = 409;
constexpr int32_t ErrHTEnhancedTube = 410;

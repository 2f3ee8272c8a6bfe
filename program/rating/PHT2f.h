#pragma once
// Two-phase processes: evaporators (this unit) and condensers (PHTCond).
//
// Each refrigerant circuit is split into a two-phase section and a
// superheat section whose lengths follow from the capacity the superheat
// takes. T2FaasiProsessi holds the refrigerant state and the section
// geometry; TIlmanJaahdytys2f rates air cooling by boiling refrigerant with
// condensation on the fins, the air passing the superheat section first;
// TSuorahoyrystys is direct expansion (isenthalpic expansion into the coil,
// superheated vapour out), TMarkahoyrystys flooded evaporation with a
// circulation ratio n.
//
// A rating (Laske) runs an outer iteration on the refrigerant mass flow:
//   - the refrigerant side (Calc_r_side): circuit mass flux, section
//     capacities from the enthalpies, liquid and vapour Reynolds numbers;
//   - the fan's operating point at the mean air;
//   - the superheat section (LaskeTulistusOsa): its area from the LMTD and
//     a minimum share, its length, bends and pressure drop;
//   - the two-phase pressure drop and its saturation-temperature shift dT_p
//     (which moves the refrigerant state), the mean boiling coefficient;
//   - an inner iteration of the wet two-phase section by the bypass-factor
//     method gives its air-side capacity Q_tp_ilma;
//   - the mass flow follows Q_tp_ilma / (h_out - h_in) until the two-phase
//     capacities of air and refrigerant agree within 0.3 %, switching to a
//     damped step search when the flow stalls, oscillates or the shift
//     exceeds the driving temperature difference.
// Inside the iteration capacities are magnitudes; the results Q, Q_sens,
// Q_ilma, Q_ilma_sens and Q_p of an evaporator are then made negative
// (heat given to the air counts positive). The section fields Q_sh, Q_tp
// and Q_tp_ilma stay magnitudes.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "Integral.h"
#include "PHTGlob.h"
#include "PRefrP.h"

// Tube-side correlations of the two-phase processes, as plain functions of
// the state they need: the two-phase pressure-drop multiplier and its
// integral over the vapour quality, the boiling coefficient (Liu-Winterton
// with Cooper pool boiling, blended to the vapour coefficient towards
// dry-out), the condensing coefficient (Shah) and the enhanced-tube
// regressions, and the refrigerant and tube factors of evaporators and
// condensers. The processes of PHT2f and PHTCond evaluate them at their
// present refrigerant state.
#include <cstdint>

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

// What the Liu-Winterton coefficient takes from the quality and the liquid:
// the enhancement F = (1 + x Pr_l (rho_l/rho_v - 1))^0.35 and F^0.1.
struct TEnhancement {
  double F = 0, F01 = 0;
};
// The enhancements of the nodes of the mean coefficient's two rules, made
// at one Prandtl number and density ratio (the nodes are forgotten when
// another pair asks for them).
struct TBoilingNodes {
  double Pr_l = std::numeric_limits<double>::quiet_NaN();
  double RhoRatio = std::numeric_limits<double>::quiet_NaN();
  TNodeParts<TEnhancement> Nodes10, Nodes50;

  bool Holds(const TBoilingInput& in) const { return in.Pr_l == Pr_l && in.RhoRatio == RhoRatio; }
  // Forgets the nodes: no input pair matches until the next use.
  void Forget() { Pr_l = RhoRatio = std::numeric_limits<double>::quiet_NaN(); }
};
// Mean of the local coefficient over [x_in, x_out] by the trapezoidal rule
// (10 intervals; with checkIntegrals 50, which are used, EHTException 403
// when they differ by more than 5 %). The nodes' enhancements are kept in
// nodes while the Prandtl number and density ratio stay; the overload
// without them keeps one set of its own.
double MeanBoilingCoefficient(const TBoilingInput& in, double x_in, double x_out, bool checkIntegrals,
                              TBoilingNodes& nodes);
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

// The evaporator's error exceptions.
class EHTMaxRelativeDT : public EHTException {
 public:
  EHTMaxRelativeDT() : EHTException(ErrHTMaxRelativeDT) {}
};
class EHTTooLowCapacity : public EHTException {
 public:
  EHTTooLowCapacity() : EHTException(ErrHTTooLowCapacity) {}
};

// ---------------------------------------------------------------------------
// The two-phase process base. The setup's Fluid record is the refrigerant.

class T2FaasiProsessi : public TLSProsessi {
 public:
  explicit T2FaasiProsessi(const TLSProsessiSetup& setup);

  void CollectNotes() override;
  void Alustukset() override { Alustukset(kNoStartCapacity); }
  virtual void Alustukset(TCapacity Q_start) = 0;

  virtual void ResetState() = 0;                                          // 10
  virtual void Calc_r_side();                                             // 11
  virtual void SelectConnections_2f(double x, double headerLength) = 0;   // 12
  virtual void SetRefrigerant(const TValiaineRec& rec);                   // 13
  // Sets the refrigerant operating point; the meaning of the three values
  // is the subclass's.
  virtual void Reset1_p(double a, double b, double c) = 0;                // 14

  // Two-phase tube type of the element: 0 plain, 1 enhanced (inner-grooved).
  uint8_t TwoPhaseTubeType() const;

  std::unique_ptr<TRefrigerant_2f> Refr;
  TValiaineRec RefrRec;
  double T_v = 0;       // dew temperature of the operating point, K
  double Superheat = 0;  // superheat of the operating point, K
  double K_phi = 0;
  double dT_0 = 0;
  double SuperheatShare = 0;
  double x_in = 0, x_out = 0;
  double h_in = 0, h_out = 0;
  double dh = 0;
  double qm_r = 0;
  double qm_circuit = 0, G_r = 0;
  double w_l = 0, w_v = 0;
  double Re_l = 0, Re_v = 0;
  double Q_tp = 0, Q_sh = 0;
  double SuperheatCapacityShare = 0;
  double Q_tp_ilma = 0;
  double Alfa_o_sh = 0, Alfa_o_tp = 0;
  double Alfa_v = 0, Alfa_tp = 0, Alfa_l = 0, Alfa_pool = 0;
  double TubeFactor = 1;
  double dp_r = 0;
  double dT_p = 0;
  double dp_tp = 0, dT_tp = 0, dp_sh = 0, dT_sh = 0;
  double dT_p_rel = 0;
  uint8_t GlideFlag = 0;
  double GlideSection = 0;
  double L_c = 0, L_sh = 0, L_tp = 0;
  double L_eq_sh = 0, L_eq_tp = 0;
  int32_t Bends = 0, Bends_sh = 0, Bends_tp = 0;
  double A_i = 0, A_i_sh = 0, A_i_tp = 0;
  double A_o_sh = 0, A_o_tp = 0;
  uint8_t CheckIntegrals = 1;
  double InnerTolerance = 0.003;
  double OuterTolerance = 0.2 * 0.015;
  double T_s = 0;

 protected:
  // Circuit flow and mass flux from qm_r.
  void CircuitFlow();
  // dT_0, L_c, bends, A_i and the starting section areas.
  void GeometryValues();
  // The start estimate of a constant-coefficient process at tube
  // temperatures T1, T2: Q (magnitude), the air flows and the outlet air.
  void StartEstimate(double alfaConst, double T1, double T2);
  // The two-phase pressure drop over L_eq_tp from x_in to x_out.
  TPressureDrop TwoPhaseSectionDrop();
  // Length, bends, friction and pressure drop of a superheat or
  // desuperheating section of area A_o_sh; dpFactor scales the drop.
  void SuperheatSectionDrop(double dpFactor);
  // One damped or undamped update of the refrigerant mass flow (the outer
  // steps shared by evaporators and condensers). Returns nothing; raises
  // nothing.
  struct TFlowSearch {
    bool Damping = false;
    bool LastUp = false;
    double Step = 0;
    double q_prev = 0;
  };
  void UpdateMassFlow(TFlowSearch& s, int32_t i);
  // The start of a rating: the connections of the last one freed, the
  // notes cleared, a coil of one tube per circuit switched to circuiting
  // mode 2, the subclass's start values, the flow search from a tenth of
  // the first mass flow and the fan at the air flow the start gave.
  void StartRating(TCapacity Q_start, TFlowSearch& search);
  // Q and the air flow a rating starts from: Q_start with the air flow
  // left to the fan when it is given (>= 0), otherwise the estimate of a
  // constant-coefficient process of coefficient alfaConst at the tube
  // temperatures T1, T2; then the geometry values.
  void StartCapacity(TCapacity Q_start, double alfaConst, double T1, double T2);
  // Step 2 of an outer pass: the refrigerant side, the fan's operating
  // point at the air flow that follows the outlet air, the superheat or
  // desuperheating section sized by `superheatSection`, the two-phase
  // section's areas, length and bends, and the pressure drops.
  void PassAtOperatingPoint(const std::function<void()>& superheatSection);
  // A refrigerant temperature drop beyond dT_0 takes the search back to
  // the last mass flow, from where it goes on in damped steps of 0.3 of
  // that flow, with the drops started again at 1 K; once in a rating.
  void DampAfterOvershoot(TFlowSearch& s);
  // The coefficients of the superheat or desuperheating section: the air
  // side at the section's mean air, the vapour side from the plain tube's
  // Nusselt number scaled by vapourFactor, Ks and the tube factor; the
  // section's areas start at zero.
  void SuperheatCoefficients(TValiaine& sectionAir, double vapourFactor);
  // The saturation-temperature shifts of the two sections' drops.
  void ShiftsOfDrops();
  // The refrigerant side's drop and its temperature shift, absolute and
  // relative to dT_0.
  void AddUpDrops();
  // After the passes: the mean coefficients over the two sections, the
  // air's capacity and the pressure drops of both sides.
  void FinishSections();
  // Turns the rating's capacities into the program's sign convention.
  void ReportAsCooling();
  // The LMTD of two end differences; 0 when either is not positive.
  static double Lmtd(double dT_a, double dT_b);
  void YieldIf(uint8_t flag) const;
};

// The air media of a coil rated in two sections (superheat or desuperheating
// section, two-phase section): the mean air of each section and the air
// between them.
struct TSectionAir {
  std::unique_ptr<TValiaine> Ilma_sh;       // mean of the superheat section
  std::unique_ptr<TValiaine> Ilma_between;  // between the sections
  std::unique_ptr<TValiaine> Ilma_tp;       // mean of the two-phase section

  void CreateSectionMedia(const TValiaineRec& air);
  void CopyInletToSections(const TValiaine& inlet);
};

// ---------------------------------------------------------------------------
// Air cooling by an evaporating refrigerant.

class TIlmanJaahdytys2f : public T2FaasiProsessi, public TSectionAir {
 public:
  explicit TIlmanJaahdytys2f(const TLSProsessiSetup& setup);

  using T2FaasiProsessi::Alustukset;
  void Alustukset(TCapacity Q_start) override;
  void Calc_r_side() override;
  double Calc_dp_p() override;
  void SetValiaine(const TValiaineRec& rec) override;
  void SetIlma_i(TKelvin T, THumidityRatio x) override;
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;
  virtual void LaskeTulistusOsa();  // 15

  // Mean two-phase coefficient at the present state (C_b, Ks and the
  // enhanced-tube factor included). The first pass of a rating starts
  // from the duty's refrigerant state, the same for every coil rated at
  // it: its nodes are kept apart from those of the later passes, which
  // belong to this rating alone.
  double MeanTwoPhaseCoefficient(bool firstPass = false);

  double Alfa_a_tp = 0;   // element's air coefficient of the two-phase section
  double NTU = 0;
  double Eps = 0;
  uint8_t CheckBoiling = 1;
  double q = 0;           // heat flux of the two-phase section, W/m²
  double Fr_l = 0;
  double Pr_l = 0;

 protected:
  // The Liu-Winterton inputs at the present state.
  TBoilingInput BoilingInput() const;
  // The boiling nodes of the first pass and of the later passes.
  TBoilingNodes FirstPassNodes, PassNodes;
  // Note 407 when the boiling correlation is outside its range.
  void CorrelationRangeCheck();
  virtual void AddStaticHead() {}
  // Chooses the coil's evaporator connections for the present capacity
  // and evaporating temperature: `count` connections (1 direct expansion,
  // 2 flooded) on a header of this length.
  void SelectEvaporatorConnections(int32_t count, double headerLength);
};

// Direct expansion: liquid at T_liquid expands into the coil and leaves as
// vapour superheated by dT_sh.
class TSuorahoyrystys : public TIlmanJaahdytys2f {
 public:
  explicit TSuorahoyrystys(const TLSProsessiSetup& setup);

  void VaihdaPutkitusTapa(uint8_t mode) override;
  void ResetState() override;
  void SelectConnections_2f(double x, double headerLength) override;
  // (T_v, T_liquid, dT_sh)
  void Reset1_p(double T_v_, double T_liquid, double dT_superheat) override;

  double T_liquid = 0;
  double h_liquid = 0;  // saturated-liquid enthalpy at T_liquid
};

// Flooded evaporation with circulation ratio n.
class TMarkahoyrystys : public TIlmanJaahdytys2f {
 public:
  explicit TMarkahoyrystys(const TLSProsessiSetup& setup);

  using TIlmanJaahdytys2f::Alustukset;
  void Alustukset(TCapacity Q_start) override;
  void ResetState() override;
  void SelectConnections_2f(double x, double headerLength) override;
  // (T_v, n, unused)
  void Reset1_p(double T_v_, double n_, double unused) override;

  double n = 1;
  double H_static = 0;
  double dp_static = 0;
  double dT_static = 0;

 protected:
  void AddStaticHead() override;
};

#pragma once
// Condensation in an air-cooled condenser coil (TLauhdutus).
//
// Superheated gas enters each circuit, is desuperheated in a first section
// and condensed over the rest; the air passes the condensing section first
// and the desuperheating section last. The outer iteration works on the
// refrigerant mass flow as the evaporator's does (PHT2f): refrigerant side,
// operating point, desuperheating section (no minimum share), two-phase
// pressure drop scaled by the refrigerant's factor, condensing coefficient
// (the Shah integral for plain tubes, regressions for enhanced tubes), the
// dry condensing section by its effectiveness, until the two-phase
// capacities of air and refrigerant agree within 10 W and 0.3 %. Heat goes
// to the air, so every capacity is positive.
#include <cstdint>
#include <string>

#include "PHT2f.h"
#include "PYhde2.h"

// ---------------------------------------------------------------------------
// Condensation.

// Refrigerant factors of condensers by two-phase code.
struct TCondenserFactors {
  float C_c = 1;   // condensing coefficient
  float C_v = 1;   // vapour coefficient
  float C_dp = 1;  // pressure drop
};
// Codes without a row raise EInternalError (unknown refrigerant).
TCondenserFactors CondenserFactors(int32_t refrigerant);
// Name of a refrigerant code in texts ("R404A", ...; "code N" for others).
std::string RefrigerantName(int32_t refrigerant);
// The internal error of a refrigerant whose condensing model is missing.
[[noreturn]] void RaiseCondensingNotImplemented(int32_t refrigerant);

// Local Shah coefficient: alpha_l (1 - x)^0.8 (1 + 3.8 / Z^0.95) with
// Z = (1/x - 1)^0.8 p_r^0.4.
double ShahCoefficient(double x, double alfa_l, double p_r04);
// Integral of the local Shah coefficient over [x_in, x_out] by the
// adaptive Gauss rule (500 splits, tolerance 10; with checkIntegrals again
// at 1e-6, which is used, EHTException 403 when they differ by more than
// 2 %); a failed integral raises 403.
double ShahIntegral(double alfa_l, double p_r04, double x_in, double x_out, bool checkIntegrals);
// Condensing coefficient of enhanced tubes for R22, R404A (and code 18)
// and R134a: CcKs08 * a q^b + c G^d + e L^f + g, with CcKs08 = C_c Ks 0.8.
// Other refrigerants raise the "NOT IMPLEMENTED!" internal error.
double EnhancedCondensingCoefficient(int32_t refrigerant, double CcKs08, double q, double G_r,
                                     double L_tp);

// The four selection limits of the gas and the liquid connection.
struct TConnectionLimits {
  float v[4];
};
TConnectionLimits CondenserGasLimits(int32_t refrigerant);
TConnectionLimits CondenserLiquidLimits(int32_t refrigerant);

// ---------------------------------------------------------------------------

class TLauhdutus : public T2FaasiProsessi, public TSectionAir {
 public:
  explicit TLauhdutus(const TLSProsessiSetup& setup);

  using T2FaasiProsessi::Alustukset;
  void Alustukset(TCapacity Q_start) override;
  void Calc_r_side() override;
  double Calc_dp_p() override;
  void SetValiaine(const TValiaineRec& rec) override;
  void SetIlma_i(TKelvin T, THumidityRatio x) override;
  void SetRefrigerant(const TValiaineRec& rec) override;
  void VaihdaPutkitusTapa(uint8_t mode) override;
  void ResetState() override;
  void SelectConnections_2f(double x, double headerLength) override;
  // (T_condensing, gas superheat, unused)
  void Reset1_p(double T_v_, double dT_superheat, double unused) override;
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;

  // The desuperheating section: its area from the LMTD, length, bends and
  // pressure drop.
  void LaskeTulistusOsa();
  // The condensing coefficient at the present state.
  double CondensingCoefficient();
  // Header length of the connection selection.
  double HeaderLength() const;

  double Alfa_a_tp = 0;
  double NTU = 0;
  double Eps = 0;
  double q = 0;  // heat flux of the condensing section, W/m²
  double Q2 = 0;
  int32_t Field1 = 0, Field2 = 0;
  TLauhdutinYhdeValinta GasSelection;
  TLauhdutinYhdeValinta LiquidSelection;
  uint8_t GasHeaderVariant = 0;
  uint8_t LiquidHeaderVariant = 0;
  double p_r04 = 0;  // (mean reduced pressure)^0.4
  TCondenserFactors Factors;

 protected:
  void FillSelectionLimits();
};

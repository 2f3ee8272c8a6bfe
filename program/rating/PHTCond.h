#pragma once
// Condensation in an air-cooled condenser coil (TLauhdutus).
#include <cstdint>
#include <string>

#include "PHT2f.h"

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


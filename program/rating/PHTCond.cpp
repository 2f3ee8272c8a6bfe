#include "PHTCond.h"

#include <cmath>

#include "Integral.h"
#include "PHTGlob.h"
#include "PRefrP.h"

// ---------------------------------------------------------------------------
// Refrigerant tables of the condenser, by two-phase code.

namespace {
struct TCondenserRow {
  int32_t Code;
  TCondenserFactors Factors;
};
// C_c, C_v, C_dp. Code 16 has no row.
constexpr TCondenserRow kCondenserFactors[] = {
    {13, {1.0F, 0.85F, 1.08F}},  // R404A
    {14, {1.0F, 0.8F, 1.0F}},    // R134a
    {15, {1.0F, 0.85F, 1.0F}},   // R22
    {17, {0.95F, 0.85F, 1.0F}},  // R407C
    {18, {1.0F, 0.85F, 1.08F}},
    {19, {1.0F, 0.8F, 1.0F}},    // R717
    {20, {1.0F, 0.8F, 1.0F}},    // R744
    {21, {1.0F, 0.85F, 1.0F}},   // test medium
};
}  // namespace

std::string RefrigerantName(int32_t refrigerant) {
  switch (refrigerant) {
    case AineR404A: return "R404A";
    case AineR134a: return "R134a";
    case AineR22: return "R22";
    case AineR407C: return "R407C";
    case AineR717: return "R717";
    case AineR744: return "R744";
    case AineRxxx: return "Rxxx";
    default: return "code " + std::to_string(refrigerant);
  }
}

void RaiseCondensingNotImplemented(int32_t refrigerant) {
  throw EInternalError("TLauhdutus.CalcAlfaS() for refrigerant " + RefrigerantName(refrigerant) +
                       " NOT IMPLEMENTED!");
}

TCondenserFactors CondenserFactors(int32_t refrigerant) {
  for (const TCondenserRow& row : kCondenserFactors) {
    if (row.Code == refrigerant) return row.Factors;
  }
  RaiseCondensingNotImplemented(refrigerant);
}

TConnectionLimits CondenserGasLimits(int32_t refrigerant) {
  if (refrigerant == AineR717) return {{0.012F, -1.0F, 0.0F, 12.0F}};
  return {{0.025F, -1.0F, 0.0F, 15.0F}};
}

TConnectionLimits CondenserLiquidLimits(int32_t refrigerant) {
  if (refrigerant == AineR717) return {{0.005F, -1.0F, 0.0F, 0.6F}};
  return {{0.015F, -1.0F, 0.0F, 1.5F}};
}

// ---------------------------------------------------------------------------
// Condensing coefficients.

double ShahCoefficient(double x, double alfa_l, double p_r04) {
  const double Z = std::pow(1.0 / x - 1.0, 0.8) * p_r04;
  return alfa_l * std::pow(1.0 - x, 0.8) * (1.0 + 3.8 / std::pow(Z, 0.95));
}

double ShahIntegral(double alfa_l, double p_r04, double x_in, double x_out, bool checkIntegrals) {
  auto alfa = [&](double x) { return ShahCoefficient(x, alfa_l, p_r04); };
  TAdaptiveGaussResult I = AdaptiveGauss(500, alfa, 10.0, x_in, x_out);
  if (I.Status != agsOk) throw EHTException(ErrHTCoefficientIntegral);
  if (checkIntegrals) {
    const TAdaptiveGaussResult tight = AdaptiveGauss(500, alfa, 1e-6, x_in, x_out);
    if (tight.Status != agsOk || std::fabs(I.Value - tight.Value) / tight.Value > 0.02) {
      throw EHTException(ErrHTCoefficientIntegral);
    }
    I = tight;
  }
  return I.Value;
}

double EnhancedCondensingCoefficient(int32_t refrigerant, double CcKs08, double q, double G_r,
                                     double L_tp) {
  switch (refrigerant) {
    case AineR22:
      return CcKs08 * 190.52688 * std::pow(q, 0.37823191) + 3.3374412 * std::pow(G_r, 1.2054812) +
             0.001143295 * std::pow(L_tp, 4.6526494) + 0.98790002;
    case AineR404A:
    case 18:
      return CcKs08 * 302.18463 * std::pow(q, 0.29795274) + 5.3367996 * std::pow(G_r, 1.1750076) +
             1.1657647 * std::pow(L_tp, 2.1898382) + 1.0029581;
    case AineR134a:
      return CcKs08 * 12.905148 * std::pow(q, 0.70640421) + 7.8168211 * std::pow(G_r, -0.40539911) +
             8.1687622 * std::pow(L_tp, 2.2456529) + 1.1002779;
    default:
      RaiseCondensingNotImplemented(refrigerant);
  }
}

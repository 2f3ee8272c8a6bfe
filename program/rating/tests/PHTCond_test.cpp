#include "PHTCond.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PHTGlob.h"
#include "PRefrP.h"

namespace {

TEST(Condensing, ShahLocalAndIntegral) {
  const double p04 = std::pow(0.3, 0.4);
  EXPECT_NEAR(ShahCoefficient(0.5, 1000, p04), 4023.034139442198, 1e-8);
  // Towards x = 0 the coefficient approaches the liquid-only one.
  EXPECT_NEAR(ShahCoefficient(1e-6, 1000, p04), 1000, 1.0);
  EXPECT_NEAR(ShahIntegral(1000, p04, 0.0001, 0.9999, true), 3783.8927765705444, 1e-3);
  // Tolerance 10 accepts the first split; the tight integral differs by less than 2 %.
  EXPECT_NEAR(ShahIntegral(1000, p04, 0.0001, 0.9999, false), 3783.89, 0.02 * 3783.89);
}

TEST(Condensing, EnhancedTubeRegressions) {
  struct Case {
    int32_t code;
    double expected;
  };
  // q = 5000 W/m², G = 100 kg/(m² s), L = 10 m, C_c Ks 0.8 = 0.8.
  const Case cases[] = {{AineR22, 4732.578974868634},
                        {AineR404A, 4434.597372499239},
                        {18, 4434.597372499239},
                        {AineR134a, 5675.158722398165}};
  for (const Case& c : cases) {
    EXPECT_NEAR(EnhancedCondensingCoefficient(c.code, 0.8, 5000, 100, 10), c.expected, 1e-8) << c.code;
  }
  // The factor multiplies the first term only.
  const double a = EnhancedCondensingCoefficient(AineR22, 0.8, 5000, 100, 10);
  const double b = EnhancedCondensingCoefficient(AineR22, 1.6, 5000, 100, 10);
  EXPECT_NEAR(b - a, 0.8 * 190.52688 * std::pow(5000, 0.37823191), 1e-8);

  for (int32_t code : {int32_t(AineR407C), int32_t(AineR717)}) {
    try {
      EnhancedCondensingCoefficient(code, 0.8, 5000, 100, 10);
      ADD_FAILURE() << code;
    } catch (const EInternalError& e) {
      EXPECT_EQ(e.Message,
                "TLauhdutus.CalcAlfaS() for refrigerant " + RefrigerantName(code) + " NOT IMPLEMENTED!");
    }
  }
  EXPECT_EQ(RefrigerantName(AineR407C), "R407C");
}

TEST(Condensing, FactorTablesAndSelectionLimits) {
  struct Case {
    int32_t code;
    float C_c, C_v, C_dp;
  };
  const Case cases[] = {{13, 1.0F, 0.85F, 1.08F}, {14, 1.0F, 0.8F, 1.0F},  {15, 1.0F, 0.85F, 1.0F},
                        {17, 0.95F, 0.85F, 1.0F}, {18, 1.0F, 0.85F, 1.08F}, {19, 1.0F, 0.8F, 1.0F},
                        {20, 1.0F, 0.8F, 1.0F},   {21, 1.0F, 0.85F, 1.0F}};
  for (const Case& c : cases) {
    const TCondenserFactors f = CondenserFactors(c.code);
    EXPECT_EQ(f.C_c, c.C_c) << c.code;
    EXPECT_EQ(f.C_v, c.C_v) << c.code;
    EXPECT_EQ(f.C_dp, c.C_dp) << c.code;
  }
  // Code 16 has no row: an unknown refrigerant, not a read past the table.
  EXPECT_THROW(CondenserFactors(16), EInternalError);
  EXPECT_THROW(CondenserFactors(22), EInternalError);

  const TConnectionLimits gas = CondenserGasLimits(AineR22);
  const TConnectionLimits liq = CondenserLiquidLimits(AineR22);
  const TConnectionLimits gas717 = CondenserGasLimits(AineR717);
  const TConnectionLimits liq717 = CondenserLiquidLimits(AineR717);
  const float want[4][4] = {{0.025F, -1, 0, 15}, {0.015F, -1, 0, 1.5F}, {0.012F, -1, 0, 12}, {0.005F, -1, 0, 0.6F}};
  const TConnectionLimits* got[4] = {&gas, &liq, &gas717, &liq717};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got[i]->v[k], want[i][k]) << i << " " << k;
  }
}

}  // namespace

#include "PHT2f.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PHTGlob.h"
#include "PRefrP.h"

namespace {

// ---------------------------------------------------------------------------
// Correlations at given states; expected values from the formulas by hand.

TEST(TwoPhaseDp, MultiplierAndItsParameter) {
  const double K = KPhi(200, 2e-4, 1e-5, 1200, 20);
  EXPECT_NEAR(K, 0.8056775514754058, 1e-12);
  EXPECT_NEAR(TwoPhaseMultiplier(0.5, K), 0.8674852726394564, 1e-12);
  // At x = 1 the liquid term vanishes and the multiplier is 1.
  EXPECT_DOUBLE_EQ(TwoPhaseMultiplier(1.0, K), 1.0);
}

TEST(TwoPhaseDp, FrictionWithAccelerationAndShift) {
  TTwoPhaseDpInput in;
  in.G_r = 200;
  in.d_i = 0.00933;
  in.L = 12.0;
  in.x_in = 0.2;
  in.x_out = 0.9999;
  in.myy_v = 1e-5;
  in.rho_v = 20;
  in.rho_l = 1200;
  in.T_v = 263.15;
  in.r = 200000;
  in.K_phi = KPhi(200, 2e-4, 1e-5, 1200, 20);
  for (bool check : {false, true}) {
    const TPressureDrop d = TwoPhasePressureDrop(in, check);
    EXPECT_NEAR(d.dp, 21187.127089188154, check ? 0.05 : 21.0) << check;
    EXPECT_NEAR(d.dT, d.dp * 263.15 * (1 / 20.0 - 1 / 1200.0) / 200000, 1e-12);
  }
  EXPECT_NEAR(SaturationShift(21187.127089188154, 263.15, 20, 1200, 200000), 1.3706173213236328, 1e-9);
}

TEST(Boiling, LiuWintertonWithDryOutBlend) {
  TBoilingInput in;
  in.Pr_l = 3.0;
  in.RhoRatio = 60.0;
  in.Re_l = 5000.0;
  in.Fr_l = 0.2;
  in.Alfa_l = 800.0;
  in.Alfa_pool = 1500.0;
  in.Alfa_v = 150.0;
  EXPECT_NEAR(BoilingCoefficient(0.5, in), 4038.756636934265, 1e-8);
  // The blend starts at the coefficient of x = 0.9, falls to the vapour's at 1.
  EXPECT_NEAR(BoilingCoefficient(0.9, in), 4877.815523650842, 1e-8);
  EXPECT_NEAR(BoilingCoefficient(0.95, in), 2513.907761825426, 1e-8);
  EXPECT_NEAR(BoilingCoefficient(1.0, in), 150.0, 1e-9);
  // The blend is the same whatever was evaluated before it.
  const double first = BoilingCoefficient(0.97, in);
  BoilingCoefficient(0.1, in);
  EXPECT_DOUBLE_EQ(BoilingCoefficient(0.97, in), first);
  // Stratified flow (Fr_l < 0.05) lowers both terms.
  TBoilingInput low = in;
  low.Fr_l = 0.01;
  EXPECT_NEAR(BoilingCoefficient(0.5, low), 2670.9500405705417, 1e-8);

  EXPECT_NEAR(MeanBoilingCoefficient(in, 0.25, 0.9999, true), 3953.2989240650336, 1e-7);
  EXPECT_NEAR(MeanBoilingCoefficient(in, 0.25, 0.9999, false), 3960.1478324649906, 1e-7);
}

TEST(Boiling, LiquidPoolAndFroude) {
  EXPECT_NEAR(DittusBoelter(5000, 3.0, 0.09, 0.00933), 313.4102580934711, 1e-9);
  EXPECT_NEAR(CooperPoolBoiling(0.1, 20000, 97.6), 3111.6526488889467, 1e-8);
  EXPECT_NEAR(LiquidFroude(300, 1200, 0.00933), 0.6828563718147481, 1e-12);
}

TEST(EvaporatorFactors, RefrigerantTables) {
  struct Case {
    int32_t code;
    double T_v, C_b, C_v;
  };
  const Case cases[] = {
      {AineR404A, 263.15, 1.8764 - 0.0021739 * 263.15, 0.86113 - 0.0017391 * 263.15},
      {AineR404A, 233.15, 1.35, 0.44},
      {AineR404A, 300.0, 1.3, 0.4},
      {AineR134a, 263.15, 1.0, 0.9},
      {AineR22, 263.15, 1.0, 0.9},
      {AineR407C, 263.15, 0.8, 0.86113 - 0.0017391 * 263.15},
      {AineR717, 263.15, 1.0, 0.9},
      {AineR744, 263.15, 1.0, 0.9},
      {AineRxxx, 263.15, 1.0, 0.9},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EvaporatorBoilingFactor(c.code, c.T_v), c.C_b, 1e-12) << c.code << " " << c.T_v;
    EXPECT_NEAR(EvaporatorVapourFactor(c.code, c.T_v), c.C_v, 1e-12) << c.code << " " << c.T_v;
  }
  EXPECT_NEAR(EvaporatorBoilingFactor(AineR404A, 263.15), 1.3043, 5e-5);
  EXPECT_NEAR(EvaporatorVapourFactor(AineR404A, 263.15), 0.4035, 5e-5);
  EXPECT_THROW(EvaporatorBoilingFactor(16, 263.15), EInternalError);
  EXPECT_THROW(EvaporatorVapourFactor(1, 263.15), EInternalError);
}

TEST(EvaporatorFactors, EnhancedTubes) {
  EXPECT_EQ(EnhancedBoilingFactor(0, etY1_CA), 1.0);
  EXPECT_EQ(EnhancedBoilingFactor(1, etY3_CA_XH), 3.7);
  EXPECT_EQ(EnhancedBoilingFactor(1, etY5_CA_XH), 2.9);
  for (auto bad : {std::pair<int, int>{1, etY1_CA}, {1, etY4_CA}, {1, etU1_ZZ}, {2, etY3_CA_XH}}) {
    try {
      EnhancedBoilingFactor(bad.first, bad.second);
      ADD_FAILURE() << bad.first << " " << bad.second;
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, 410);
    }
  }
  // Y3: two-phase drop only, 0.0035294 T_v + 0.15418 within 1.03 ... 1.1.
  TEnhancedDpFactors f = EvaporatorEnhancedDpFactors(1, etY3_CA_XH, 263.15);
  EXPECT_NEAR(f.TwoPhase, 1.0829, 1e-4);  // 0.928762 + 0.15418
  EXPECT_EQ(f.Superheat, 1.0);
  EXPECT_NEAR(EvaporatorEnhancedDpFactors(1, etY3_CA_XH, 233.15).TwoPhase, 1.03, 1e-12);
  // Y5: both drops, 0.95 (0.023043 T_v - 4.38) clipped to 1.2 ... 1.82 as a product.
  f = EvaporatorEnhancedDpFactors(1, etY5_CA_XH, 263.15);
  EXPECT_NEAR(f.TwoPhase, 0.95 * (0.023043 * 263.15 - 4.38), 1e-12);  // 1.59958
  EXPECT_EQ(f.Superheat, f.TwoPhase);
  EXPECT_NEAR(EvaporatorEnhancedDpFactors(1, etY5_CA_XH, 253.15).TwoPhase, 1.38067, 1e-5);
  EXPECT_NEAR(EvaporatorEnhancedDpFactors(1, etY5_CA_XH, 283.15).TwoPhase, 1.82, 1e-12);
  EXPECT_NEAR(EvaporatorEnhancedDpFactors(1, etY5_CA_XH, 240.0).TwoPhase, 1.2, 1e-12);
  EXPECT_EQ(EvaporatorEnhancedDpFactors(0, etY5_CA, 263.15).TwoPhase, 1.0);
  EXPECT_THROW(EvaporatorEnhancedDpFactors(1, etU2_ZZ, 263.15), EKDGeneralError);
}

TEST(EvaporatorFactors, SuperheatMinimumShare) {
  struct Case {
    uint8_t elem;
    int32_t refr;
    bool enhanced;
    int32_t circuits;
    double share, computed, expected;
  };
  const Case cases[] = {
      {etY3_CA, AineR22, false, 6, 0.2, 0.05, 0.2668 * 0.2},
      {etY1_CA, AineR404A, false, 6, 0.2, 0.05, 0.2668 * 0.2 + 0.03 + 0.07},
      {etY5_CA_XH, AineR22, true, 8, 0.5, 0.05, 0.1334 + 0.07},
      {etU1_ZZ, AineR407C, false, 4, 0.5, 0.05, 0.1334 + 0.03 + 0.07},
      // One circuit keeps the computed share, but at least 0.1.
      {etY3_CA, AineR22, false, 1, 0.5, 0.05, 0.1},
      {etY3_CA, AineR22, false, 1, 0.5, 0.08, 0.1},
      {etY3_CA, AineR22, false, 1, 0.5, 0.3, 0.1334},  // above the base minimum: base minimum
      {etY3_CA, AineR22, false, 1, 0.2, 0.02, 0.1},    // base minimum below 0.1
      // Two and three circuits move a third, two thirds of the way.
      {etY1_CA, AineR404A, false, 2, 0.5, 0.05, 0.05 + 0.1834 / 3},
      {etY1_CA, AineR404A, false, 3, 0.5, 0.05, 0.05 + 0.1834 / 3 * 2},
      {etY3_CA, AineR22, false, 2, 0.5, 0.04, 0.1},
  };
  for (const Case& c : cases) {
    TSuperheatShareInput in;
    in.ElemType = c.elem;
    in.Refrigerant = c.refr;
    in.Enhanced = c.enhanced;
    in.Circuits = c.circuits;
    in.SuperheatShare = c.share;
    in.ComputedShare = c.computed;
    EXPECT_NEAR(SuperheatMinimumShare(in), c.expected, 1e-12)
        << int(c.elem) << " " << c.circuits << " " << c.computed;
  }
  TSuperheatShareInput bad;
  bad.ElemType = etY5_CAT_XH;
  EXPECT_THROW(SuperheatMinimumShare(bad), EInternalError);
}

TEST(EvaporatorFactors, StaticHead) {
  EXPECT_NEAR(StaticHeadPressure(1300, 4, 0.8), 0.25 * 1300 * 9.81 * 0.75 * 0.8, 1e-9);
  EXPECT_EQ(StaticHeadPressure(1300, 1, 0.8), 0.0);
}

}  // namespace

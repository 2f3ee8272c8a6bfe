#include "PHT2f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Integral.h"
#include "PHTGlob.h"
#include "PRefrP.h"
#include "RatingChecks.h"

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

// The drop keeps the multiplier's powers of the quality per node from one
// call to the next; whatever came before, its multiplier integral is that
// of the plain multiplier to the last bit: repeated, with another K_phi,
// other limits (other nodes), loose, and back.
TEST(TwoPhaseDp, IntegralIsThatOfThePlainMultiplierWhateverCameBefore) {
  struct Case {
    double G_r, x_in, x_out;
    bool check;
  };
  for (const Case& c : {Case{200, 0.2, 0.9999, true}, Case{200, 0.2, 0.9999, true}, Case{260, 0.2, 0.9999, true},
                        Case{260, 0.05, 0.8, true}, Case{140, 0.2, 0.9999, false}, Case{200, 0.2, 0.9999, true}}) {
    SCOPED_TRACE(std::to_string(c.G_r) + " " + std::to_string(c.x_in) + " " + std::to_string(c.check));
    TTwoPhaseDpInput in;
    in.G_r = c.G_r;
    in.d_i = 0.00933;
    in.L = 12.0;
    in.x_in = c.x_in;
    in.x_out = c.x_out;
    in.myy_v = 1e-5;
    in.rho_v = 20;
    in.rho_l = 1200;
    in.T_v = 263.15;
    in.r = 200000;
    in.K_phi = KPhi(c.G_r, 2e-4, 1e-5, 1200, 20);
    auto phi = [&](double x) { return TwoPhaseMultiplier(x, in.K_phi); };
    const double loose = AdaptiveGauss(50, phi, 0.05, c.x_in, c.x_out).Value;
    const double I = c.check ? AdaptiveGauss(50, phi, 1e-5, c.x_in, c.x_out).Value : loose;
    const double f_vo = 0.3164 / std::pow(in.G_r * in.d_i / in.myy_v, 0.25);
    const double F = in.G_r * in.G_r * in.L / (in.rho_v * 2.0 * in.d_i * (in.x_out - in.x_in));
    const double acceleration = in.G_r * in.G_r * (1.0 / in.rho_v - 1.0 / in.rho_l);
    EXPECT_EQ(TwoPhasePressureDrop(in, c.check).dp, f_vo * F * I + acceleration);
  }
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

// ---------------------------------------------------------------------------
// Ratings of a real Y5 coil (24 tubes per row, 4 rows, 1.5 m, 12 circuits of
// 8 tubes) with the catalogue fan 56AC/4/6/20 against 30 Pa.

template <class TProcess>
std::unique_ptr<TProcess> MakeEvaporator(TAineKoodi refrigerant, uint8_t elem = etY5_CA) {
  auto p = Y5Coil<TProcess>(RefrigerantCoilSetup(refrigerant, elem));
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  return p;
}

// What every converged evaporator rating satisfies besides the laws of
// CheckRatingLaws: the sections add up and the two-phase capacities agree.
void ExpectConsistentSections(const TIlmanJaahdytys2f& p) {
  const TElementti& e = *p.FMyCoil;
  EXPECT_LT(p.Q, 0);  // an evaporator takes heat from the air
  EXPECT_NEAR(p.Q_tp_ilma / p.Q_tp, 1.0, p.OuterTolerance + 1e-12);
  EXPECT_NEAR(p.Q_sh + p.Q_tp, -p.Q_p, 1e-6 * std::fabs(p.Q_p));
  EXPECT_NEAR(p.A_o_sh + p.A_o_tp, e.A_o, 1e-9);
  EXPECT_NEAR(p.A_i_sh + p.A_i_tp, p.A_i, 1e-9);
  EXPECT_NEAR(p.A_i, e.Circuits * e.TubesPerCircuit * e.L * M_PI * e.d_i, 1e-9);
  EXPECT_NEAR(p.L_sh, p.L_c * p.A_o_sh / e.A_o, 1e-9);
  EXPECT_NEAR(p.L_sh + p.L_tp, p.L_c, 1e-9);
  EXPECT_EQ(p.Bends_sh + p.Bends_tp, e.TubesPerCircuit - 1);
  EXPECT_NEAR(p.dp_r, p.dp_tp + p.dp_sh + (dynamic_cast<const TMarkahoyrystys*>(&p)
                                               ? dynamic_cast<const TMarkahoyrystys*>(&p)->dp_static
                                               : 0.0),
              1e-6);
  EXPECT_GT(p.dp_r, 0);
  EXPECT_NEAR(p.AlfaS, (p.L_tp * p.Alfa_tp + p.L_sh * p.Alfa_v) / p.L_c, 1e-9);
  // The refrigerant flow carries the two-phase capacity.
  EXPECT_NEAR(p.qm_r * (p.h_out - p.h_in), p.Q_tp, 1e-6 * p.Q_tp);
}

TEST(DirectExpansion, RatingsOfARealCoil) {
  // h_liquid: the saturated liquid's enthalpy at 35 °C by the refrigerant's
  // liquid enthalpy, worked by hand at 308.15 K: R22 1000 (0.67997468 T -
  // 97.6799 + 0.005137965 T² - 2.2027592e-5 T³ + 3.189248e-8 T⁴) = 242757.3
  // J/kg; R404A 1000 (0.004771 T² - 1.1675 T + 12.639) = 105911.0 J/kg;
  // R134a with τ = (1 - T / 374.15)^(1/3) = 0.560832: 1000 (289.7306 - 120.93
  // τ + 58.16228 τ² - 610.827 τ³ + 166.6583 τ⁴) = 148941.0 J/kg.
  struct Case {
    const char* what;
    TAineKoodi refrigerant;
    uint8_t elem;
    double superheat;
    double h_liquid;
  };
  for (const Case& c : {Case{"R22", AineR22, etY5_CA, 5.0, 242757.3},
                        Case{"R404A with glide", AineR404A, etY5_CA, 5.0, 105911.0},
                        Case{"R134a, inner-grooved tubes", AineR134a, etY5_CA_XH, 5.0, 148941.0},
                        Case{"R22 without superheat", AineR22, etY5_CA, 0.2, 242757.3}}) {
    SCOPED_TRACE(c.what);
    auto p = MakeEvaporator<TSuorahoyrystys>(c.refrigerant, c.elem);
    p->Reset1_p(263.15, 308.15, c.superheat);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{263.15, false, 0}));
    ExpectConsistentSections(*p);
    EXPECT_LT(p->SHR, 1);  // 85 % air on a coil at -10 °C condenses
    EXPECT_GT(-p->Q, 10000);
    // The expansion valve keeps the enthalpy: the mix entering the coil at
    // its inlet state carries the enthalpy of the liquid at 35 °C.
    EXPECT_NEAR(p->h_liquid, c.h_liquid, 0.1);
    EXPECT_NEAR(p->Refr->h_l + p->x_in * p->Refr->r, c.h_liquid, 0.1);
    EXPECT_GT(p->x_in, 0.15);
    EXPECT_EQ(p->x_out, 0.9999);
    if (c.superheat <= 0.2) {
      EXPECT_EQ(p->A_o_sh, 0);
      EXPECT_EQ(p->L_sh, 0);
      EXPECT_EQ(p->Bends_sh, 0);
      EXPECT_EQ(p->dp_sh, 0);
      EXPECT_EQ(p->Bends_tp, 7);
    } else {
      // The superheat section takes at least its minimum share.
      TSuperheatShareInput share;
      share.ElemType = c.elem;
      share.Refrigerant = c.refrigerant;
      share.Enhanced = c.elem == etY5_CA_XH;
      share.Circuits = 12;
      share.SuperheatShare = c.superheat / p->dT_0;
      EXPECT_GE(p->A_o_sh, SuperheatMinimumShare(share) * p->FMyCoil->A_o - 1e-9);
      EXPECT_GT(p->Q_sh, 0);
    }
    if (c.elem == etY5_CA_XH) {
      EXPECT_EQ(p->TubeFactor, 2);
    }
    // The evaporator connection and the distributors are selected.
    EXPECT_TRUE(p->FMyCoil->HoyrystinYhde);
    EXPECT_TRUE(p->FMyCoil->Jakajat);
  }
}

TEST(DirectExpansion, GivenStartCapacityRatesTheSameCoil) {
  auto p = MakeEvaporator<TSuorahoyrystys>(AineR22);
  p->Reset1_p(263.15, 308.15, 5.0);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  const double Q = p->Q;
  p->Laske(TCapacity{-Q}, kNoStartFlow);
  EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{263.15, false, 0}));
  EXPECT_NEAR(p->Q, Q, 0.01 * std::fabs(Q));
}

TEST(FloodedEvaporation, RatingsWithTheStaticHead) {
  // The static head 0.25 ρ_l g (1 - 1/n) H over the coil height of 24 tubes
  // at 35 mm, H = 0.84 m, with the liquid at -10 °C by the liquid density
  // formulas: ammonia 651.955 kg/m³ (652.3 in the R-717 table of the ASHRAE
  // Handbook of Fundamentals), n = 3: 0.25 x 651.955 x 9.81 x 2/3 x 0.84 =
  // 895.40 Pa; R22 1314.236 kg/m³, n = 0.8: 0.25 x 1314.236 x 9.81 x
  // (1 - 1.25) x 0.84 = -676.86 Pa. The liquid sits at the evaporating
  // temperature raised by the coil's pressure-drop shift of a few tenths of a
  // kelvin, where it is lighter by less than 0.1 %.
  struct Case {
    TAineKoodi refrigerant;
    double n;
    double x_out;
    double dp_static;
  };
  for (const Case& c : {Case{AineR717, 3.0, 1.0 / 3.0, 895.40}, Case{AineR22, 0.8, 0.9999, -676.86}}) {
    SCOPED_TRACE(c.n);
    auto p = MakeEvaporator<TMarkahoyrystys>(c.refrigerant);
    p->FMyCoil->FPutkitusSuunta = 3;
    p->Reset1_p(263.15, c.n, 0);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{263.15, false, 0}));
    ExpectConsistentSections(*p);
    EXPECT_NEAR(p->x_out, c.x_out, 1e-12);
    EXPECT_EQ(p->x_in, 0.0001);
    EXPECT_EQ(p->A_o_sh, 0);  // flooded: no superheat
    // Static head over the coil height (direction 3, no blowing direction).
    EXPECT_NEAR(p->H_static, 0.84, 1e-9);
    EXPECT_NEAR(p->dp_static, c.dp_static, 1e-3 * std::fabs(c.dp_static));
    EXPECT_EQ(p->FMyCoil->ConnectionTotal1, 2);  // flooded connection count
    // The relative shift is the friction drops' alone, without the static head.
    EXPECT_NE(p->dT_static, 0);
    EXPECT_NEAR(p->dT_p_rel, (p->dT_p - p->dT_static) / p->dT_0, 1e-12);
  }
}

TEST(FloodedEvaporation, CircuitingDirectionAndGlide) {
  for (int32_t direction : {0, 1}) {
    auto p = MakeEvaporator<TMarkahoyrystys>(AineR22);
    p->FMyCoil->FPutkitusSuunta = direction;
    p->Reset1_p(263.15, 3, 0);
    EXPECT_THROW(p->Laske(kNoStartCapacity, kNoStartFlow), EInternalError) << direction;
  }
  // Direction 2 has no static height.
  auto p = MakeEvaporator<TMarkahoyrystys>(AineR22);
  p->FMyCoil->FPutkitusSuunta = 2;
  p->Reset1_p(263.15, 3, 0);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  EXPECT_EQ(p->dp_static, 0);
  // Of the refrigerants with a glide only R404A is flooded.
  auto glide = MakeEvaporator<TMarkahoyrystys>(AineR407C);
  EXPECT_THROW(glide->Reset1_p(263.15, 3, 0), EInternalError);
  auto r404a = MakeEvaporator<TMarkahoyrystys>(AineR404A);
  r404a->Reset1_p(263.15, 4, 0);
  // R404A dew pressure at -10 °C: 1000 exp(68.9227 - 4061.71 / 263.15 -
  // 8.71773 ln 263.15 + 1.68264e-5 x 263.15²) = 433298.6 Pa, P = 4.332986
  // bar; glide -6.0482e-5 P³ + 0.00327 P² - 0.067078 P + 0.84813 = 0.613955
  // K, of which the section up to x = 1/4 takes a quarter: 0.153489 K.
  EXPECT_NEAR(r404a->GlideSection, 0.153489, 1e-6);
}

TEST(EvaporatorErrors, CircuitingAndEnhancedTubes) {
  auto expectError = [](TLSProsessi& p, int32_t number) {
    try {
      p.Laske(kNoStartCapacity, kNoStartFlow);
      ADD_FAILURE() << "no error " << number;
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, number);
    }
  };
  // One tube per circuit asks for cross-flow, which direct expansion refuses.
  auto one = MakeEvaporator<TSuorahoyrystys>(AineR22);
  one->FMyCoil->SetCircuits(96);
  one->Reset1_p(263.15, 308.15, 5);
  expectError(*one, 408);
  EXPECT_THROW(one->VaihdaPutkitusTapa(1), EHTException);
  // Inner-grooved tubes on an element family without an enhanced-tube model.
  auto y1 = MakeEvaporator<TSuorahoyrystys>(AineR22, etY1_CA);
  y1->FMyCoil->InnerGrooved = 1;
  y1->Reset1_p(263.15, 308.15, 5);
  expectError(*y1, 410);
}

TEST(EvaporatorErrors, SuperheatSectionWithoutRoomRaisesLowCapacity) {
  auto p = MakeEvaporator<TSuorahoyrystys>(AineR22);
  p->Reset1_p(263.15, 308.15, 5);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  // A superheat capacity that cools the air between the sections to the
  // evaporating temperature leaves no temperature difference at that end.
  p->Q_sh = (p->Ilma_i->T - p->T_v) * p->Ilma_sh->GetCp() * p->qm_ilma_eff;
  try {
    p->LaskeTulistusOsa();
    ADD_FAILURE() << "no error";
  } catch (const EHTTooLowCapacity& e) {
    EXPECT_EQ(e.ErrNum, 405);
  }
  EXPECT_TRUE(p->Notes.Contains(405));
  // A section larger than the coil.
  p->Q_sh = 0.9 * (p->Ilma_i->T - p->T_v) * p->Ilma_sh->GetCp() * p->qm_ilma_eff;
  EXPECT_THROW(p->LaskeTulistusOsa(), EHTTooLowCapacity);
}

// The air states the first outer iteration starts from.
class TStartProbe : public TSuorahoyrystys {
 public:
  using TSuorahoyrystys::TSuorahoyrystys;
  void LaskeTulistusOsa() override {
    if (Calls++ == 0) {
      MeanAir = Ilma_m->T;
      OutletAir = Ilma_o->T;
    }
    TSuorahoyrystys::LaskeTulistusOsa();
  }
  int Calls = 0;
  double MeanAir = 0;
  double OutletAir = 0;
};

TEST(DirectExpansion, FirstRatingStartsFromTheInletAir) {
  auto p = MakeEvaporator<TStartProbe>(AineR22);
  p->Reset1_p(263.15, 308.15, 5.0);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  // No earlier rating has left a sensible heat ratio: the start outlet air is
  // the inlet air, T_in - 0 * Q / (cp qm).
  EXPECT_EQ(p->OutletAir, 275.15);
  EXPECT_EQ(p->MeanAir, 275.15);
}

// The damped search of the refrigerant flow.
class TFlowSearchProbe : public TSuorahoyrystys {
 public:
  using TSuorahoyrystys::TFlowSearch;
  using TSuorahoyrystys::TSuorahoyrystys;
  using TSuorahoyrystys::UpdateMassFlow;
};

TEST(EvaporatorFlow, DampedStepsHalveAtReversalsAndKeepTheFlowPositive) {
  auto p = MakeEvaporator<TFlowSearchProbe>(AineR22);
  p->h_in = 250000;
  p->h_out = 400000;
  TFlowSearchProbe::TFlowSearch s;
  // Undamped: the flow carries the air-side capacity.
  p->qm_r = 0.1;
  s.q_prev = 0.05;
  p->Q_tp_ilma = 30000;
  p->Q_tp = 20000;
  p->UpdateMassFlow(s, 2);
  EXPECT_FALSE(s.Damping);
  EXPECT_DOUBLE_EQ(p->qm_r, 0.2);
  EXPECT_DOUBLE_EQ(s.q_prev, 0.1);
  // Iteration 16 switches damping on with half the last change.
  p->UpdateMassFlow(s, 16);
  EXPECT_TRUE(s.Damping);
  EXPECT_DOUBLE_EQ(s.Step, 0.05);
  EXPECT_DOUBLE_EQ(p->qm_r, 0.25);  // air side above: up
  EXPECT_TRUE(s.LastUp);
  // Reversal: the step halves, then the flow goes down.
  p->Q_tp_ilma = 10000;
  p->UpdateMassFlow(s, 17);
  EXPECT_DOUBLE_EQ(s.Step, 0.025);
  EXPECT_DOUBLE_EQ(p->qm_r, 0.225);
  // A step that would take the flow to zero or below is halved instead.
  p->qm_r = 0.01;
  s.Step = 0.05;
  s.LastUp = false;
  p->UpdateMassFlow(s, 18);
  EXPECT_GT(p->qm_r, 0);
  EXPECT_DOUBLE_EQ(s.Step, 0.00625);
  EXPECT_DOUBLE_EQ(p->qm_r, 0.00375);
}

}  // namespace

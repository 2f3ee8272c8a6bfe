#include "PHTCond.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Integral.h"
#include "PHT2f.h"
#include "PHTGlob.h"
#include "PRefrP.h"
#include "RatingChecks.h"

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

// The integral keeps the quality powers and brackets of its nodes from
// one call to the next; whatever came before, every call gives the
// integral of the plain coefficient to the last bit: repeated, with another
// liquid coefficient, another reduced pressure, other limits (other nodes),
// loose, and back.
TEST(Condensing, ShahIntegralIsThatOfThePlainCoefficientWhateverCameBefore) {
  struct Case {
    double alfa_l, p, x_in, x_out;
    bool check;
  };
  auto plain = [](const Case& c) {
    const double p04 = std::pow(c.p, 0.4);
    auto alfa = [&](double x) { return ShahCoefficient(x, c.alfa_l, p04); };
    const TAdaptiveGaussResult loose = AdaptiveGauss(500, alfa, 10.0, c.x_in, c.x_out);
    return c.check ? AdaptiveGauss(500, alfa, 1e-6, c.x_in, c.x_out).Value : loose.Value;
  };
  for (const Case& c : {Case{1000, 0.3, 0.0001, 0.9999, true}, Case{1000, 0.3, 0.0001, 0.9999, true},
                        Case{1250, 0.3, 0.0001, 0.9999, true}, Case{1250, 0.45, 0.0001, 0.9999, true},
                        Case{1250, 0.45, 0.05, 0.95, true}, Case{800, 0.45, 0.0001, 0.9999, false},
                        Case{1000, 0.3, 0.0001, 0.9999, true}, Case{1000, 0.3, 0.2, 0.7, false}}) {
    SCOPED_TRACE(std::to_string(c.alfa_l) + " " + std::to_string(c.p) + " " + std::to_string(c.x_in));
    EXPECT_EQ(ShahIntegral(c.alfa_l, std::pow(c.p, 0.4), c.x_in, c.x_out, c.check), plain(c));
  }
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

// ---------------------------------------------------------------------------
// Ratings of a real Y5 coil (24 tubes per row, 4 rows, 1.5 m, 12 circuits of
// 8 tubes) with the catalogue fan 56AC/4/6/20 against 30 Pa, air at 25 °C.

std::unique_ptr<TLauhdutus> MakeCondenser(TAineKoodi refrigerant, uint8_t elem = etY5_CA) {
  auto p = Y5Coil<TLauhdutus>(RefrigerantCoilSetup(refrigerant, elem), std::nullopt);
  p->SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
  return p;
}

TEST(Condenser, RatingsOfARealCoil) {
  struct Case {
    const char* what;
    TAineKoodi refrigerant;
    double T_c, superheat;
  };
  for (const Case& c : {Case{"R22", AineR22, 318.15, 25}, Case{"R404A with glide", AineR404A, 318.15, 20},
                        Case{"R134a", AineR134a, 318.15, 20}, Case{"R717", AineR717, 313.15, 20},
                        Case{"R22 without superheat", AineR22, 318.15, 0.1}}) {
    SCOPED_TRACE(c.what);
    auto p = MakeCondenser(c.refrigerant);
    p->Reset1_p(c.T_c, c.superheat, 0);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{c.T_c, false, 0}));
    const TElementti& e = *p->FMyCoil;
    EXPECT_GT(p->Q, 10000);
    EXPECT_EQ(p->SHR, 1);
    EXPECT_EQ(p->Q2, p->Q);
    // Both convergence tests hold at the end.
    EXPECT_LE(std::fabs(p->Q_tp_ilma - p->Q_tp), 10.0);
    EXPECT_LE(std::fabs(p->Q_tp_ilma / p->Q_tp - 1), 0.003);
    EXPECT_NEAR(p->Q_sh + p->Q_tp, p->Q_p, 1e-6 * p->Q_p);
    EXPECT_NEAR(p->qm_r * (p->h_out - p->h_in + p->Refr->dh_sh), p->Q_p, 1e-6 * p->Q_p);
    EXPECT_NEAR(p->A_o_sh + p->A_o_tp, e.A_o, 1e-9);
    EXPECT_NEAR(p->L_sh + p->L_tp, p->L_c, 1e-9);
    EXPECT_NEAR(p->dp_r, p->dp_tp + p->dp_sh, 1e-9);
    EXPECT_NEAR(p->dT_p, p->dT_tp + p->dT_sh, 1e-12);
    EXPECT_GT(p->dp_r, 0);
    EXPECT_NEAR(p->AlfaS, (p->L_tp * p->Alfa_tp + p->L_sh * p->Alfa_v) / p->L_c, 1e-9);
    EXPECT_EQ(p->x_in, 0.0001);
    EXPECT_EQ(p->x_out, 0.9999);
    if (c.superheat <= 0.2) {
      // No desuperheating area, and the pressure drop of a zero length.
      EXPECT_EQ(p->A_o_sh, 0);
      EXPECT_EQ(p->L_sh, 0);
      EXPECT_EQ(p->dp_sh, 0);
    } else {
      EXPECT_GT(p->A_o_sh, 0);
      EXPECT_GT(p->dp_sh, 0);
    }
    // The condenser connections were selected with the refrigerant's limits.
    const float v_gas = c.refrigerant == AineR717 ? 12.0F : 15.0F;
    const float v_liquid = c.refrigerant == AineR717 ? 0.6F : 1.5F;
    EXPECT_EQ(p->GasSelection.v_max, v_gas);
    EXPECT_EQ(p->LiquidSelection.v_max, v_liquid);
    EXPECT_EQ(p->GasSelection.Refrigerant, c.refrigerant);
    EXPECT_FLOAT_EQ(p->GasSelection.Q, static_cast<float>(p->Q));
    EXPECT_FLOAT_EQ(p->GasSelection.HeaderLength, static_cast<float>(e.H - 0.05));
    EXPECT_TRUE(e.LauhdutinYhteet);
    // Note 407 marks laminar liquid-only flow.
    EXPECT_EQ(p->Notes.Contains(407), p->Re_l < 2400);
  }
}

// The start estimate is a constant-coefficient rating of the coil's
// geometry and circuiting with the condenser's fan and air, at 3000 W/(m² K)
// between the condensing temperature and 1 K below it. A subcooling
// section's inactive reserved tubes are not part of what it copies.
TEST(Condenser, StartEstimateTakesTheGeometryNotTheInactiveReservedTubes) {
  auto p = MakeCondenser(AineR22);
  p->FMyCoil->SetGeometry(24, 4, 1.5, 4, 1, 0, p->FMyCoil->FinCode, false);
  p->FMyCoil->SetCircuits(12);
  p->FMyCoil->InactiveReservedTubes = 1;
  p->Reset1_p(318.15, 25, 0);
  p->Alustukset(kNoStartCapacity);

  TLSProsessiSetup s;
  s.ElemTyyppi = etY5_CA;
  s.Puhallin = p->FPuhallinRec;
  s.Ilma = AirRecord();
  s.Fluid = AirRecord();
  s.Korjaus.Const = 3000;
  TLSProsessiVakioAlfaS estimate(s);
  TElementti& e = *estimate.FMyCoil;
  e.SetGeometry(24, 4, 1.5, 4, 1, 0, p->FMyCoil->FinCode, false);
  e.SetCircuiting(p->FMyCoil->Circuits, p->FMyCoil->TubesPerCircuit);
  estimate.ShareCPU1 = estimate.ShareCPU2 = 0;
  estimate.SelectConnectionsOn = 0;
  estimate.SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
  estimate.SetTubeTemperatures(TKelvin{318.15}, TKelvin{317.15});
  estimate.Laske(kNoStartCapacity, kNoStartFlow);
  ASSERT_EQ(estimate.FaceShare(), 1) << "one reserved tube per row leaves the whole face";

  EXPECT_DOUBLE_EQ(p->Q, std::fabs(estimate.Q));
  EXPECT_DOUBLE_EQ(p->qm_ilma, estimate.qm_ilma);
  EXPECT_DOUBLE_EQ(p->qm_ilma_eff, estimate.qm_ilma_eff);
  EXPECT_DOUBLE_EQ(p->Ilma_o->T, estimate.Ilma_o->T);
  EXPECT_EQ(p->FMyCoil->InactiveReservedTubes, 1) << "the condenser's own coil keeps its flag";
}

// The Shah coefficient over the whole quality range has a closed mean: with
// α(x) = α_l ((1 - x)^0.8 + 3.8 x^0.76 (1 - x)^0.04 / p_r^0.38) it is α_l
// (1/1.8 + 3.8 B(1.76, 1.04) / p_r^0.38), where B(1.76, 1.04) = Γ(1.76)
// Γ(1.04) / Γ(2.8) = 0.5377354. The qualities 0.0001 ... 0.9999 of the
// condenser leave out less than 0.05 % of it.
double ShahMean(double alfa_l, double p_r) { return alfa_l * (1 / 1.8 + 3.8 * 0.5377354 / std::pow(p_r, 0.38)); }

// R22 condensing at 45 °C without a pressure-drop shift, 0.12 kg/s in 12
// circuits, worked by hand: by the R22 correlations at 318.15 K p_sat =
// 1729.144 kPa, p_r = 1729144 / 4977000 = 0.3474269, p_r^0.4 = 0.6551570;
// the liquid has μ = 1.293362e-4 Pa s, cp = 1367.013 J/(kg K), λ =
// 0.0778298 W/(m K), Pr = 2.271679. G = 0.12 / 12 / (π/4 0.01272²) =
// 78.69296 kg/(m² s), Re_l = G d / μ = 7739.32; Dittus-Boelter: α_l =
// 0.023 x 7739.32^0.8 x 2.271679^0.4 x 0.0778298 / 0.01272 = 0.023 x
// 1291.107 x 1.388477 x 6.118695 = 252.283 W/(m² K). With p_r^0.38 =
// 0.6691571 the Shah mean is 252.283 x (0.555556 + 2.043394 / 0.6691571) =
// 910.55 W/(m² K).
TEST(Condenser, LiquidAndCondensingCoefficientsAtAStateWorkedByHand) {
  auto p = MakeCondenser(AineR22);
  p->Reset1_p(318.15, 25, 0);
  p->Alustukset(kNoStartCapacity);
  p->dT_p = 0;
  p->qm_r = 0.12;
  p->Calc_r_side();
  EXPECT_NEAR(p->Refr->p_pcrit_mean, 0.3474269, 1e-7);
  EXPECT_NEAR(p->p_r04, 0.6551570, 1e-7);
  EXPECT_NEAR(p->G_r, 78.69296, 1e-5);
  EXPECT_NEAR(p->Re_l, 7739.32, 0.01);
  EXPECT_NEAR(p->Alfa_l, 252.283, 0.001);
  EXPECT_NEAR(p->CondensingCoefficient(), 910.55, 0.5);
}

// A whole rating ends with the two-phase coefficient of its own last state:
// the Shah mean of its liquid-only coefficient at its reduced pressure.
TEST(Condenser, RatingTakesTheShahMeanOfItsLastState) {
  auto p = MakeCondenser(AineR22);
  p->Reset1_p(318.15, 25, 0);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  const double mean = ShahMean(p->Alfa_l, p->Refr->p_pcrit_mean);
  EXPECT_NEAR(p->Alfa_tp, mean, 5e-4 * mean);
}

TEST(Condenser, HeaderLengthIsAtLeastATenth) {
  auto p = MakeCondenser(AineR22);
  EXPECT_NEAR(p->HeaderLength(), p->FMyCoil->H - 0.05, 1e-12);
  p->FMyCoil->SetGeometry(2, 4, 1.5, 4, 0, 0, p->FMyCoil->FinCode, false);
  ASSERT_LT(p->FMyCoil->H - 0.05, 0.1);
  EXPECT_EQ(p->HeaderLength(), 0.1);
}

TEST(CondenserErrors, CircuitingEnhancedTubesAndRefrigerants) {
  // One tube per circuit asks for cross-flow: error 408.
  auto one = MakeCondenser(AineR22);
  one->FMyCoil->SetCircuits(96);
  one->Reset1_p(318.15, 25, 0);
  try {
    one->Laske(kNoStartCapacity, kNoStartFlow);
    ADD_FAILURE() << "no error";
  } catch (const EHTException& e) {
    EXPECT_EQ(e.ErrNum, 408);
  }
  // Enhanced tubes: R407C has no model.
  auto r407c = MakeCondenser(AineR407C, etY3_CA_XH);
  ASSERT_EQ(r407c->FMyCoil->InnerGrooved, 1);
  r407c->Reset1_p(318.15, 20, 0);
  try {
    r407c->Laske(kNoStartCapacity, kNoStartFlow);
    ADD_FAILURE() << "no error";
  } catch (const EInternalError& e) {
    EXPECT_EQ(e.Message, "TLauhdutus.CalcAlfaS() for refrigerant R407C NOT IMPLEMENTED!");
  }
  // Enhanced tubes only on the Y3 elements.
  auto y5 = MakeCondenser(AineR22, etY5_CA_XH);
  y5->Reset1_p(318.15, 20, 0);
  try {
    y5->Laske(kNoStartCapacity, kNoStartFlow);
    ADD_FAILURE() << "no error";
  } catch (const EInternalError& e) {
    EXPECT_EQ(e.Message, "KD- Internal error 1 in TLauhdutus.CalcAlfaS() in module PHT2f");
  }
}

TEST(ProcessCreation, CircuitingModeReachesTheClassesOwnOperation) {
  // The constructors store the circuiting mode of the setup through the
  // operation of the class being made: direct expansion and condensing
  // refuse every mode but counter-flow at creation, the others keep it.
  using TMake = std::function<std::unique_ptr<TLSProsessi>(const TLSProsessiSetup&)>;
  const TMake dx = [](const TLSProsessiSetup& s) { return std::make_unique<TSuorahoyrystys>(s); };
  const TMake flooded = [](const TLSProsessiSetup& s) { return std::make_unique<TMarkahoyrystys>(s); };
  const TMake condenser = [](const TLSProsessiSetup& s) { return std::make_unique<TLauhdutus>(s); };
  const TMake dryCoil = [](const TLSProsessiSetup& s) {
    TLSProsessiSetup liquid = s;
    liquid.Fluid = LiquidRecord(AineVesi, 0);
    return std::make_unique<TIlmanLammitys1f>(liquid);
  };
  struct Case {
    const char* name;
    const TMake* make;
    uint8_t mode;
    int32_t error;  // 0: made, with the mode stored
  } cases[] = {
      {"direct expansion", &dx, 0, 0},        {"direct expansion", &dx, 1, 408},
      {"direct expansion", &dx, 2, 408},      {"condenser", &condenser, 0, 0},
      {"condenser", &condenser, 1, 408},      {"condenser", &condenser, 2, 408},
      {"flooded evaporator", &flooded, 1, 0}, {"dry coil", &dryCoil, 2, 0},
  };
  for (const Case& c : cases) {
    TLSProsessiSetup s;
    s.ElemTyyppi = etY5_CA;
    s.PutkitusTapa = c.mode;
    s.Puhallin.Puh_id = 2550;
    s.Puhallin.PuhLkm = 1;
    s.Ilma = AirRecord();
    s.Fluid.Aine = AineR22;
    const std::string what = std::string(c.name) + " mode " + std::to_string(c.mode);
    try {
      std::unique_ptr<TLSProsessi> p = (*c.make)(s);
      EXPECT_EQ(c.error, 0) << what;
      EXPECT_EQ(p->FMyCoil->FPutkitusTapa, c.mode) << what;
    } catch (const EHTException& e) {
      EXPECT_EQ(e.ErrNum, c.error) << what;
    }
  }
}

TEST(CondenserErrors, DesuperheatingWithoutRoomRaisesLowCapacity) {
  auto p = MakeCondenser(AineR22);
  p->Reset1_p(318.15, 25, 0);
  p->Laske(kNoStartCapacity, kNoStartFlow);
  // Air between the sections at the condensing temperature: no difference
  // at that end, the section would need an infinite area.
  p->Ilma_between->SetLampotila(p->T_v);
  EXPECT_THROW(p->LaskeTulistusOsa(), EHTTooLowCapacity);
  // A desuperheating capacity larger than the whole coil can take at a
  // small temperature difference.
  p->Ilma_between->SetLampotila(p->T_v - 0.01);
  p->Q_sh = 1.5 * p->Q;
  try {
    p->LaskeTulistusOsa();
    ADD_FAILURE() << "no error";
  } catch (const EHTTooLowCapacity& e) {
    EXPECT_EQ(e.ErrNum, 405);
  }
}

}  // namespace

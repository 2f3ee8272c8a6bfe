// The one-phase tube side: flow, Nusselt regimes, turbulators, pressure
// drop with headers, and the tube-side notes.
#include <gtest/gtest.h>

#include <cmath>

#include "PHTGlob.h"
#include "PProc.h"
#include "PYhde1.h"
#include "RatingChecks.h"

namespace {

TLSProsessiSetup WaterCoil(uint8_t elementType, double ks) {
  TLSProsessiSetup s;
  s.ElemTyyppi = elementType;
  s.Puhallin.Puh_id = 0;
  s.Puhallin.Virtaama = 2.0;
  s.Puhallin.VirtausYksikko = 2;
  s.Ilma = AirRecord();
  s.Fluid = LiquidRecord(AineVesi, 0);
  s.Korjaus.Ks = ks;
  return s;
}

// 24 tubes per row, 4 rows, 1.5 m, 12 circuits of 8 tubes.
std::unique_ptr<TIlmanLammitys1f> Coil(uint8_t elementType = etY5_CA, double ks = 1.0, int32_t circuits = 12) {
  auto p = Y5Coil<TIlmanLammitys1f>(WaterCoil(elementType, ks), 10, circuits);
  p->SetIlma_i_RH(TKelvin{293.15}, TRelHumidity{50});
  return p;
}

}  // namespace

TEST(TubeSide, PlainNusseltNumberByRegime) {
  // d_i / L of a Y5 tube of 1.5 m; values worked from the laminar,
  // blended and turbulent formulas.
  const double dL = 0.01272 / 1.5;
  struct Case {
    double Re, Pr, Nu;
  };
  for (const Case& c : {Case{500, 7, 5.569926891102765}, Case{1999, 7, 8.162756698991622},
                        Case{2000, 7, 8.163994906864962}, Case{2200, 7, 12.332408443697204},
                        Case{2400, 7, 16.500821980529444}, Case{2401, 7, 16.51107290811436},
                        Case{10000, 5, 69.84278476017758}, Case{50000, 3, 226.01007150539448}}) {
    EXPECT_NEAR(T1FaasiProsessi::NusseltPlain(c.Re, c.Pr, dL), c.Nu, 1e-9 * c.Nu) << c.Re;
  }
}

TEST(TubeSide, TurbulatorFactorsByReynoldsNumber) {
  struct Case {
    double Re, factor;
  };
  for (const Case& c : {Case{6999, 1}, Case{7000, 1.0094600940186509}, Case{20000, 2.4391613842957094},
                        Case{65000, 2.6766195518665823}, Case{65001, 2.67}}) {
    EXPECT_NEAR(T1FaasiProsessi::EnhancedNusseltFactor(c.Re), c.factor, 1e-12) << c.Re;
  }
  for (const Case& c : {Case{5999, 1}, Case{6000, 0.9374534007124509}, Case{20000, 1.6499732581319588}}) {
    EXPECT_NEAR(T1FaasiProsessi::EnhancedFrictionFactor(c.Re), c.factor, 1e-12) << c.Re;
  }
}

// Water at 50 °C by the water correlations: ρ = 988.0411 kg/m³, cp =
// 4169.07 J/(kg K), λ = 0.642868 W/(m K), μ = 0.001 exp(0.030185 - 2191.6 /
// 323.15 + 638605 / 323.15²) = 5.29185e-4 Pa s, so ν = 5.355901e-7 m²/s
// and Pr = μ cp / λ = 3.431819. 1.2 kg/s in 12 tubes of 12.72 mm (12 π/4
// 0.01272² = 1.524914e-3 m²): q_v = 1.214525e-3 m³/s, w = 0.796454 m/s,
// Re = w d / ν = 18915.40. Smooth pipe (Blasius): f = 0.3164 / Re^0.25 =
// 0.0269794. Turbulent Nusselt number: ξ = 1 / (0.790416 ln Re - 1.64)²,
// Nu = (Re - 1000)(ξ/8) Pr / (1 + 12.7 √(ξ/8) (Pr^0.6667 - 1)) = 105.3839;
// α = Ks λ Nu / d = 5326.10 W/(m² K) for Ks = 1 and 5858.71 for Ks = 1.1.
TEST(TubeSide, FlowVelocityReynoldsAndCoefficient) {
  struct TCase {
    double Ks, AlfaS;
  };
  for (const TCase& c : {TCase{1.0, 5326.10}, TCase{1.1, 5858.71}}) {
    SCOPED_TRACE(c.Ks);
    auto p = Coil(etY5_CA, c.Ks);
    p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
    EXPECT_NEAR(p->qv_p_m, 1.214525e-3, 1e-9);
    EXPECT_NEAR(p->w_p, 0.796454, 1e-6);
    EXPECT_NEAR(p->Re_p, 18915.40, 0.01);
    EXPECT_NEAR(p->Kitkakerroin, 0.0269794, 1e-7);

    p->Alustukset();
    p->TubeCoefficient();
    EXPECT_NEAR(p->Nu, 105.3839, 1e-4);
    EXPECT_NEAR(p->AlfaS, c.AlfaS, 0.01);
  }

  // A volume flow is taken at the inlet: 1 l/s of water at 50 °C is
  // 0.9880411 kg/s.
  auto p = Coil();
  p->SetFluid_qV(TKelvin{323.15}, TVolumeFlow{0.001});
  EXPECT_NEAR(p->qm_p, 0.9880411, 1e-7);
}

TEST(TubeSide, PlainPressureDropWithAndWithoutHeaders) {
  auto p = Coil();
  p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
  p->Alustukset();
  // The water of the flow test: 8 tubes per circuit, L_c = 8 (1.5 + 0.1) +
  // 7 x 0.052 = 13.164 m, ζ = 1 + 0.4 + 0.7 x 7 = 6.3; dp = ρ (f L_c / d +
  // ζ) / 2 w² = 988.0411 x 34.22115 / 2 x 0.796454² = 10724.11 Pa.
  const double dp = 10724.11;
  p->SelectConnectionsOn = 0;
  EXPECT_NEAR(p->Calc_dp_p(), dp, 0.01);
  EXPECT_FALSE(p->FMyCoil->Tukki);

  // With the selection on, the headers of the first connection count that
  // fits add their pressure drop once per pair.
  p->SelectConnectionsOn = 1;
  const double withHeaders = p->Calc_dp_p();
  ASSERT_TRUE(p->FMyCoil->Tukki);
  const int32_t pairs = p->FMyCoil->ConnectionTotal1 / 2;
  EXPECT_GE(pairs, 1);
  EXPECT_NEAR(withHeaders, dp + p->FMyCoil->Tukki->dp * pairs, 0.01);
  EXPECT_LE(std::max(p->FMyCoil->Tukki->v_h, p->FMyCoil->Tukki->v_c), MaxVelocity_T(323.15) + 1e-12);
}

TEST(TubeSide, TurbulatorTubesUseTheEnhancedRoutines) {
  auto plain = Coil(etY5_CA_Wev);
  auto turb = Coil(etY5_CAT);
  for (auto* p : {plain.get(), turb.get()}) {
    p->FMyCoil->SetLJ(10);
    p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
    p->SelectConnectionsOn = 0;
    p->Alustukset();
    p->TubeCoefficient();
  }
  EXPECT_EQ(TubeTypeOf(*plain->FMyCoil), 0);
  EXPECT_EQ(TubeTypeOf(*turb->FMyCoil), 1);
  // Both carry the water of the plain test at Re = 18915.40, where the
  // turbulators raise the coefficient by (Re (0.31211 - 1.4635e-6 Re) -
  // 1390.145) / (Re (0.085421 - 2.2046e-7 Re) + 128.9943) = 2.395066 and the
  // friction factor by (Re (1.397e-9 Re + 1.054e-5) - 0.0909) / (Re (7.5e-10
  // Re + 8.157e-6) - 0.0518) = 1.640354. The pressure drop goes with f L_c /
  // d + ζ, where 8 tubes of 1.5 m and 7 bends of 52 mm give L_c = 8 x 1.6 +
  // 7 x 0.052 = 13.164 m and ζ = 1 + 0.4 + 0.7 x 7 = 6.3: plain 0.0269794 x
  // 13.164 / 0.01272 + 6.3 = 34.2212, with turbulators 52.1006, a ratio of
  // 1.522467.
  ASSERT_NEAR(turb->Re_p, 18915.40, 0.01);
  ASSERT_NEAR(plain->Re_p, 18915.40, 0.01);
  EXPECT_NEAR(turb->AlfaS / plain->AlfaS, 2.395066, 1e-6);
  EXPECT_NEAR(turb->Calc_dp_p() / plain->Calc_dp_p(), 1.522467, 1e-6);

  turb->FinishChecks();
  EXPECT_TRUE(turb->Notes.Contains(313));
  plain->FinishChecks();
  EXPECT_FALSE(plain->Notes.Contains(313));
}

TEST(TubeSide, FinishChecksNoteTheTubeFlowAndConnections) {
  struct Case {
    const char* what;
    int32_t circuits;
    double qm;
    std::vector<int32_t> present;
    std::vector<int32_t> absent;
  };
  const std::vector<Case> cases = {
      {"ordinary flow", 12, 1.2, {}, {308, 309, 315, 2104}},
      {"slow laminar flow", 12, 0.05, {308, 315}, {309}},
      {"fast flow", 4, 4.0, {309}, {308, 315}},
      {"odd tubes per circuit", 32, 1.2, {2104}, {}},  // 96 / 32 = 3 tubes
  };
  for (const Case& c : cases) {
    auto p = Coil(etY5_CA, 1.0, c.circuits);
    p->SetFluid_qm(TKelvin{323.15}, TMassFlow{c.qm});
    p->SelectConnectionsOn = 0;
    p->Q_ilma = p->Q_p = 1000;
    p->FinishChecks();
    for (int32_t n : c.present) EXPECT_TRUE(p->Notes.Contains(n)) << c.what << ": " << n;
    for (int32_t n : c.absent) EXPECT_FALSE(p->Notes.Contains(n)) << c.what << ": " << n;
  }

  // Connections: 6 connections (3 pairs) on 10 circuits do not divide, and
  // more than 2 connections is noted; the balance note follows the sides.
  auto p = Coil(etY5_CA, 1.0, 10);
  p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
  p->FMyCoil->SetConnectionTotal(6);
  p->Q_ilma = 1000;
  p->Q_p = 1020;
  p->FinishChecks();
  EXPECT_TRUE(p->Notes.Contains(2103));
  EXPECT_TRUE(p->Notes.Contains(2105));
  EXPECT_TRUE(p->Notes.Contains(305));
  p->Notes.Clear();
  p->FMyCoil->SetConnectionTotal(2);
  p->Q_p = 1010;
  p->FinishChecks();
  EXPECT_FALSE(p->Notes.Contains(2103));
  EXPECT_FALSE(p->Notes.Contains(2105));
  EXPECT_FALSE(p->Notes.Contains(305));
}

TEST(TubeSide, NoHeadersForAFlowTooLargeForEveryPipe) {
  auto p = Coil();
  p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
  p->Alustukset();
  p->w_yhde_max = 0.001F;  // no pipe keeps this velocity
  EXPECT_FALSE(p->SelectConnections(1.0));
  EXPECT_TRUE(p->Notes.Contains(2102));
}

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
  auto p = std::make_unique<TIlmanLammitys1f>(WaterCoil(elementType, ks));
  p->FMyCoil->SetGeometry(24, 4, 1.5, 4, 0, 0, 10, false);
  p->FMyCoil->SetCircuits(circuits);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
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

TEST(TubeSide, FlowVelocityReynoldsAndCoefficient) {
  for (double ks : {1.0, 1.1}) {
    auto p = Coil(etY5_CA, ks);
    p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
    const double rho = p->Fluid_m->GetRho();
    const double d = 0.01272;
    EXPECT_DOUBLE_EQ(p->qv_p_m, 1.2 / rho);
    EXPECT_NEAR(p->w_p, 1.2 / rho / (12 * M_PI / 4 * d * d), 1e-12);
    EXPECT_NEAR(p->Re_p, p->w_p * d / p->Fluid_m->GetNyy(), 1e-9);
    EXPECT_DOUBLE_EQ(p->Kitkakerroin, FrictionFactor(p->Re_p, d, 0));

    p->Alustukset();
    p->TubeCoefficient();
    const double nu = T1FaasiProsessi::NusseltPlain(p->Re_p, p->Fluid_m->Pr, d / 1.5);
    EXPECT_DOUBLE_EQ(p->Nu, nu);
    EXPECT_NEAR(p->AlfaS, p->Fluid_m->GetLambda() * ks * nu / d, 1e-9);
  }

  // A volume flow is the inlet's mass flow.
  auto p = Coil();
  p->SetFluid_qV(TKelvin{323.15}, TVolumeFlow{0.001});
  EXPECT_DOUBLE_EQ(p->qm_p, p->Fluid_i->GetRho() * 0.001);
}

TEST(TubeSide, PlainPressureDropWithAndWithoutHeaders) {
  auto p = Coil();
  p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.2});
  p->Alustukset();
  const TElementti& e = *p->FMyCoil;
  // 8 tubes per circuit: L_c = 8 (1.5 + 0.1) + 7 bends, ζ = 1 + 0.4 + 0.7 · 7.
  const double Lc = 8 * 1.6 + 7 * e.BendLength;
  const double zeta = 1 + 0.4 + 0.7 * 7;
  const double dp = p->Fluid_m->GetRho() * (p->Kitkakerroin * Lc / 0.01272 + zeta) / 2 * p->w_p * p->w_p;
  p->SelectConnectionsOn = 0;
  EXPECT_NEAR(p->Calc_dp_p(), dp, 1e-9 * dp);
  EXPECT_FALSE(p->FMyCoil->Tukki);

  // With the selection on, the headers of the first connection count that
  // fits add their pressure drop once per pair.
  p->SelectConnectionsOn = 1;
  const double withHeaders = p->Calc_dp_p();
  ASSERT_TRUE(p->FMyCoil->Tukki);
  const int32_t pairs = p->FMyCoil->ConnectionTotal1 / 2;
  EXPECT_GE(pairs, 1);
  EXPECT_NEAR(withHeaders, dp + p->FMyCoil->Tukki->dp * pairs, 1e-9 * dp);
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
  ASSERT_GT(turb->Re_p, 7000);
  EXPECT_NEAR(turb->AlfaS / plain->AlfaS, T1FaasiProsessi::EnhancedNusseltFactor(turb->Re_p), 1e-9);
  EXPECT_NEAR(turb->Calc_dp_p() / plain->Calc_dp_p(),
              (turb->Kitkakerroin * T1FaasiProsessi::EnhancedFrictionFactor(turb->Re_p) * turb->FMyCoil->CircuitTubeLength /
                   0.01272 +
               turb->FMyCoil->BendLossSum) /
                  (plain->Kitkakerroin * plain->FMyCoil->CircuitTubeLength / 0.01272 + plain->FMyCoil->BendLossSum),
              1e-9);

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

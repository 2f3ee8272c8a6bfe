/*
 * Checks fans whose static pressure comes from one fitted curve, by setting a volume flow and
 * comparing pressure, input power and sound with worked-out numbers. CreateFan() turns a catalogue
 * id into a fan that already stands at its start flow; Set_qv() then moves it, and the fields read
 * afterwards belong to that flow. Curve values hold at 1.2 kg/m3, so static pressures at the fan's
 * own air are scaled by kRho20 / 1.2. The last test ties the table of curves to the catalogue
 * rows.
 */
#include "PPuhGl2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Density of the fresh air state (293.15 K, 50 % RH, 101325 Pa).
constexpr double kRho20 = 1.192134503026554;

}  // namespace

TEST(SingleCurveFans, CurveShapesAtChosenFlows) {
  struct Case {
    int32_t id;
    double q;
    double ps_ref;
    const char* shape;
  } cases[] = {
      {1310, 0.6, 67.6232, "quadratic"},
      {1512, 1.1, 100.06125, "quadratic, falling"},
      {1410, 1.2, 111.437436, "quadratic scaled by 0.93"},
      {1460, 1.3, 117.3194, "quadratic, steep"},
      {3250, 0.2, 24.76824, "cubic"},
      {3540, 0.5, 92.4470875, "cubic"},
      {1316, 0.415573, 0, "negative at q_v,max, clamped at zero"},
      {1410, 1.6, -1, "above q_v,max inside the band"},
      {1410, 0.97, -1, "below q_v,min inside the band"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TPuhallin> fan = CreateFan(c.id);
    // Fan 1410 has its curve from 0.97785 to 1.59138 m3/s, and Set_qv() accepts 2 % more on both
    // sides, about 0.958 to 1.623. Flows 0.97 and 1.6 are therefore taken without an error but
    // give -1, which marks a point off the curve.
    fan->Set_qv(c.q);
    EXPECT_NEAR(fan->Fps_ref, c.ps_ref, 1e-6) << c.id << " " << c.shape;
    // The density factor applies to the -1 marker too: off the curve Fps is about -0.993, so code
    // that looks for exactly -1 must read Fps_ref.
    EXPECT_NEAR(fan->Fps, c.ps_ref * kRho20 / 1.2, 1e-6) << c.id;
  }
}

TEST(SingleCurveFans, InputPowerFitOrRatedPower) {
  struct Case {
    int32_t id;
    double q;
    float watts;
  } cases[] = {
      {1410, 1.2, 438.192567f},   // fit in p_s,ref = 111.437436 Pa
      {1460, 1.3, 576.335441f},   // fit in p_s,ref = 117.3194 Pa
      {1412, 1.2, 258.295809f},   // rated 260 W x rho / 1.2
      {3550, 2.5, 0.0f},          // no rated power
      {3555, 1.5, 0.0f},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TPuhallin> fan = CreateFan(c.id);
    fan->Set_qv(c.q);
    EXPECT_NEAR(fan->InputWatts(), c.watts, 2e-3) << c.id;
  }
  // The rated power stays 340 W although the fit gives 438 W at 1.2 m3/s, so the two values are
  // not interchangeable.
  EXPECT_EQ(CreateFan(1410)->RatedWatts(), 340.0f);
}

TEST(SingleCurveFans, ConstructorSetsConstantsStartFlowAndSpectrum) {
  std::unique_ptr<TPuhallin> fan = CreateFan(1410);
  ASSERT_NE(dynamic_cast<TPuhFB045_1400_VDK_4C_6P*>(fan.get()), nullptr);
  EXPECT_STREQ(fan->ClassName(), "TPuhFB045_1400_VDK_4C_6P");
  EXPECT_EQ(fan->FName, "FB045-VD_.4C.6P (1400)");
  EXPECT_EQ(fan->FCode, "178913");
  EXPECT_EQ(fan->FKind, 1410);
  EXPECT_EQ(fan->FD, 0.45);
  EXPECT_EQ(fan->Diameter_mm(), 450);
  EXPECT_EQ(fan->FBladeAngle, 30);
  EXPECT_EQ(fan->FRpm, 1370);
  EXPECT_EQ(fan->FSpeed, 1370.0);
  EXPECT_EQ(fan->Fqv_min, 0.97785);
  EXPECT_EQ(fan->Fqv_max, 1.59138);
  EXPECT_EQ(fan->FT_max, 318.15f);
  EXPECT_EQ(fan->FT_min, 233.15f);
  EXPECT_EQ(fan->FD04, 0.18f);
  EXPECT_EQ(fan->FNetwork, 1);
  EXPECT_EQ(fan->FMaxCurrent, 0.0f);
  EXPECT_NEAR(fan->FLW, 83.2989297, 1e-6);
  // The start flow lies 70 % of the way up the range: 0.97785 + 0.7 x (1.59138 - 0.97785) =
  // 1.407321.
  EXPECT_NEAR(fan->FStartFlow, 1.407321, 1e-12);
  EXPECT_EQ(fan->Fqv, fan->FStartFlow);  // SetUp left it at the start flow
  // Curve pressure at q_v,min and 0.8 of it.
  const double pMin = (-325.47 * 0.97785 * 0.97785 + 602.36 * 0.97785 - 134.33) * 0.93;
  EXPECT_NEAR(fan->FpCurveMin, pMin, 1e-9);
  EXPECT_NEAR(fan->FpCurveMin80, 0.8 * pMin, 1e-9);
  EXPECT_NEAR(fan->MaxPressure(), pMin * kRho20 / 1.2, 1e-9);

  struct StartCase {
    int32_t id;
    double start;
  } starts[] = {{2830, 7.054425}, {2624, 2.1786319}, {1310, 0.4839 + 0.7 * (0.854291 - 0.4839)}};
  for (const StartCase& s : starts) EXPECT_NEAR(CreateFan(s.id)->FStartFlow, s.start, 1e-9) << s.id;

  struct SpectrumCase {
    int32_t id;
    double total;
  } spectra[] = {
      {1462, 10.0308998699},  // all bands 1 dB: no sound data
      {2510, 9.0308998699},   // all bands 0 dB
      {2624, 10 * std::log10(std::pow(10.0, 7.47) + std::pow(10.0, 7.89) + std::pow(10.0, 7.84) +
                             std::pow(10.0, 7.5) + std::pow(10.0, 7.11) + std::pow(10.0, 6.69) +
                             std::pow(10.0, 6.21) + std::pow(10.0, 5.99))},
  };
  // Bands add as energies, so eight equal bands lie 10 log10(8) = 9.03 dB above one of them; at 1
  // dB each the total is 10.03.
  for (const SpectrumCase& s : spectra) EXPECT_NEAR(CreateFan(s.id)->FLW, s.total, 1e-4) << s.id;
}

TEST(SingleCurveFans, NetworkFollowsTheCatalogueRow) {
  std::unique_ptr<TPuhallin> norja = CreateFan(1530);
  EXPECT_EQ(norja->FNetwork, 3);
  EXPECT_THROW(norja->SetVerkko(1), EInternalError);
  std::unique_ptr<TPuhallin> zentra = CreateFan(3252);
  EXPECT_EQ(zentra->FNetwork, 2);
  EXPECT_EQ(zentra->FUlosPuh, 0);
}

TEST(SingleCurveFans, EveryClassHasItsCatalogueRow) {
  for (const TSingleCurveFanData& d : SingleCurveFans) {
    const int32_t index = EtsiPuhArrNdx(d.Puh_id);
    EXPECT_STREQ(PuhArr[index].ClassName, d.ClassName);
    std::unique_ptr<TPuhallin> fan = CreateFan(d.Puh_id);
    EXPECT_STREQ(fan->ClassName(), d.ClassName);
    EXPECT_NE(dynamic_cast<TPuhSingleCurveFan*>(fan.get()), nullptr) << d.ClassName;
    // Every curve is on the curve between its limits.
    for (double f : {0.0, 0.5, 1.0}) {
      const double q = d.qv_min + f * (d.qv_max - d.qv_min);
      // A negative result would be the off-curve marker, so both end flows must count as on the
      // curve.
      EXPECT_GE(fan->CurvePressure(q), 0) << d.ClassName << " at " << q;
    }
  }
}

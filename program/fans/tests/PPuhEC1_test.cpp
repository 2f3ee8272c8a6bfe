/*
 * Checks the EC fans that CreateFan builds from a numeric id, on the supply networks they can be
 * switched to. A switch loads the network's name, flow range, speed and curve and moves the fan to
 * a start flow; setting a flow then yields pressure and input power. The order matters, because a
 * flow set before a successful switch is replaced by the start flow. Expected values are literals
 * for one air density, and messages are compared through a stand-alone text lookup that the
 * fixture installs around each test.
 */
#include "PPuhEC1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Density of the fresh air state (293.15 K, 50 % RH, 101325 Pa).
constexpr double kRho20 = 1.192134503026554;

// Replaces the text lookup for the length of one test, so the assertions on messages depend on
// text numbers and not on a language.
class ECFans : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text number 11801 becomes "T11801", so a failed comparison shows which text the code asked
    // for.
    SetTextLookup([](int32_t n) { return "T" + std::to_string(n); });
  }
  // The lookup outlives the fixture object; without this reset later tests in the same program
  // would still get the "T" texts.
  void TearDown() override { SetTextLookup(nullptr); }
};

// Runs the action and returns the message of the EInternalError it throws, or "no error" when it
// returns normally, so one EXPECT_EQ covers both that it threw and what it said. An exception of
// another type passes through and fails the test.
std::string InternalErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInternalError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

// One row per class and network: the fan switched to the network, then set
// to a flow inside its range. Pressures and powers from the class's curves
// at 1.192134503 kg/m3; networks without a power fit take the nominal
// input power x rho / 1.2.
TEST_F(ECFans, EveryClassOnEveryNetwork) {
  struct Case {
    int32_t id;
    // In these rows 1 is 3/400V/50Hz, 2 is 1/230V/50Hz, 3 is 3/230V/50Hz and 4 is 3/440V/60Hz,
    // which must agree with the suffix of the name.
    uint8_t network;
    const char* name;
    double qmin, qmax;
    int32_t nref;
    // Nominal input power and maximum current; the rows for network 3 expect a current of 0.
    float ratedW, maxCurrent;
    // The start flow lies 70 % up the range: 0.484166 + 0.7 · (0.763878 - 0.484166) = 0.6799644 in
    // the first row. The test flow q lies about 40 % up, so it differs from the start flow and a
    // Set_qv without effect would show.
    double start, q, ps_ref, watts;
  } cases[] = {
      {4350, 1, "Akt-EC-350-1400 [3/400V/50Hz]", 0.484166, 0.763878, 1330, 150, 0.484333336353302, 0.6799644, 0.5961, 60.4100216926, 147.51747766702738},
      {4350, 2, "Akt-EC-350-1400 [1/230V/50Hz]", 0.484166, 0.763878, 1280, 150, 0.8399999737739563, 0.6799644, 0.5961, 68.63222014160002, 149.53480409145786},
      {4350, 3, "Akt-EC-350-1400 [3/230V/50Hz]", 0.484166, 0.763878, 1340, 160, 0.0, 0.6799644, 0.5961, 60.4100216926, 157.45193185891532},
      {4352, 3, "Akt-EC-350-1150 [3/230V/50Hz]", 0.36, 0.651268, 1115, 105, 0.0, 0.5638876, 0.4765, 49.316466280000014, 104.65670769786766},
      {4550, 1, "Akt-EC-500-1400 [3/400V/50Hz]", 1.333, 2.2688519, 1350, 595, 1.5740833282470703, 1.98809633, 1.7073, 92.13841013141004, 593.3194690422573},
      {4550, 2, "Akt-EC-500-1400 [1/230V/50Hz]", 1.333, 2.2688519, 1350, 590, 3.6000001430511475, 1.98809633, 1.7073, 92.13841013141004, 588.3194690422573},
      {4550, 3, "Akt-EC-500-1400 [3/230V/50Hz]", 1.06, 1.77492, 1070, 430, 0.0, 1.560444, 1.346, 62.12690664799999, 428.5088260534907},
      {4552, 1, "Akt-EC-500-1150 [3/400V/50Hz]", 1.10029, 1.8512, 1080, 395, 0.8200001120567322, 1.625927, 1.4007, 54.86795174914003, 387.47156452758946},
      {4552, 3, "Akt-EC-500-1150 [3/230V/50Hz]", 0.68, 1.1365, 660, 205, 0.0, 0.99955, 0.8626, 21.462177849599996, 202.2168394683532},
      {4554, 1, "Akt-EC-500-900 [3/400V/50Hz]", 0.782782, 1.4722, 870, 240, 0.6200000047683716, 1.2653746, 1.0585, 50.25390052475001, 243.42011632110214},
      {4554, 3, "Akt-EC-500-900 [3/230V/50Hz]", 0.59, 1.08619, 660, 140, 0.0, 0.937333, 0.7885, 30.00212345749999, 139.0823586864313},
      {4556, 1, "Akt-EC-500-700 [3/400V/50Hz]", 0.47391, 1.222495, 650, 150, 0.37999993562698364, 0.9979195, 0.7733, 31.155636030540002, 153.1959726130598},
      {4556, 3, "Akt-EC-500-700 [3/230V/50Hz]", 0.4, 0.694886, 390, 55, 0.0, 0.6064202, 0.518, 10.483489439999985, 54.639498055383726},
      {4650, 1, "Akt-EC-630-1400 [3/400V/50Hz]", 1.86105, 3.481098, 1320, 900, 2.299999713897705, 2.9950836, 2.5091, 109.81026049425995, 932.145940180365},
      {4650, 3, "Akt-EC-630-1400 [3/230V/50Hz]", 1.43, 2.7557, 1060, 640, 0.0, 2.35799, 1.9603, 76.72278648392998, 653.8269216624825},
      {4652, 1, "Akt-EC-630-1150 [3/400V/50Hz]", 1.69629, 2.942223, 1025, 620, 1.3500005006790161, 2.5684431, 2.1947, 58.46520321144999, 615.037599121382},
      {4652, 3, "Akt-EC-630-1150 [3/230V/50Hz]", 1.07, 1.873894, 680, 310, 0.0, 1.6327258, 1.3916, 26.459346237279988, 307.4752878572435},
      {4654, 1, "Akt-EC-630-900 [3/400V/50Hz]", 1.39863, 2.64079, 770, 440, 1.2000000476837158, 2.268142, 1.8955, 52.80839710850002, 441.51787952879334},
      {4654, 2, "Akt-EC-630-900 [1/230V/50Hz]", 1.39863, 2.64079, 770, 460, 2.4000000953674316, 2.268142, 1.8955, 52.80839710850002, 461.58687385213943},
      {4654, 3, "Akt-EC-630-900 [3/230V/50Hz]", 0.99, 1.82878, 570, 240, 0.0, 1.577146, 1.3255, 29.570344487500023, 238.4269006053108},
      {4656, 1, "Akt-EC-630-700 [3/400V/50Hz]", 0.8752, 1.99807, 530, 250, 0.5700000524520874, 1.661209, 1.3243, 28.23428899303, 249.88467801577025},
      {4656, 3, "Akt-EC-630-700 [3/230V/50Hz]", 0.55, 1.19256, 340, 96, 0.0, 0.999792, 0.807, 10.396277541999996, 95.37076024212432},
      {4420, 4, "AFK 400-30/4-4T(4D) [3/440V/60Hz]", 0.74, 1.174951, 1600, 200, 0.5799999833106995, 1.0444657, 0.914, 76.17522603999996, 198.689083837759},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // A new fan for each row keeps the state of one network from reaching the next row.
    std::unique_ptr<TPuhallin> fan = CreateFan(c.id);
    // A null result here ends the whole test, so the fan is not dereferenced below and the
    // remaining rows do not run.
    ASSERT_NE(dynamic_cast<TPuhEC_BaseClass*>(fan.get()), nullptr);
    fan->SetVerkko(c.network);
    EXPECT_EQ(fan->FNetwork, c.network);
    EXPECT_EQ(fan->FName, c.name);
    EXPECT_EQ(fan->Fqv_min, c.qmin);
    EXPECT_EQ(fan->Fqv_max, c.qmax);
    EXPECT_EQ(fan->FRpm, c.nref);
    EXPECT_EQ(fan->FSpeed, c.nref);
    EXPECT_EQ(fan->RatedWatts(), c.ratedW);
    EXPECT_FLOAT_EQ(fan->FMaxCurrent, c.maxCurrent);
    EXPECT_EQ(fan->FT_min, 243.15f);
    EXPECT_FLOAT_EQ(fan->FD04, static_cast<float>(0.4 * fan->FD));
    EXPECT_NEAR(fan->FStartFlow, c.start, 1e-12);
    EXPECT_NEAR(fan->Fqv, c.start, 1e-12);  // the switch set the fan to the new start flow
    fan->Set_qv(c.q);
    EXPECT_NEAR(fan->Fps_ref, c.ps_ref, 1e-9);
    // The curve pressure holds at 1.2 kg/m3 and scales with density: 76.1752 in the last row
    // becomes 76.1752 · 1.192134503 / 1.2 = 75.676.
    EXPECT_NEAR(fan->Fps, c.ps_ref * kRho20 / 1.2, 1e-6);
    // The last row has no power fit: 200 · 1.192134503 / 1.2 = 198.689 W.
    EXPECT_NEAR(fan->InputWatts(), c.watts, 1e-3);
  }
}

TEST_F(ECFans, ClassConstantsAndDefaultNetwork) {
  struct Case {
    int32_t id;
    const char* className;
    const char* code;
    double D;
    float T_max;
    double blade;
    uint8_t network;
  } cases[] = {
      {4350, "TPuhAktEC_350_1400", "207480", 0.35, 313.15f, 30, 1},
      {4352, "TPuhAktEC_350_1150_Norja", "xxx", 0.35, 313.15f, 30, 3},  // keeps the catalogue's item
      {4550, "TPuhAktEC_500_1400", "222058", 0.5, 323.15f, 30, 1},
      {4552, "TPuhAktEC_500_1150", "222058", 0.5, 323.15f, 30, 1},
      {4554, "TPuhAktEC_500_900", "222059", 0.5, 333.15f, 30, 1},
      {4556, "TPuhAktEC_500_700", "222059", 0.5, 333.15f, 30, 1},
      {4650, "TPuhAktEC_630_1400", "222039", 0.63, 323.15f, 25, 1},
      {4652, "TPuhAktEC_630_1150", "222039", 0.63, 323.15f, 25, 1},
      {4654, "TPuhAktEC_630_900", "222040", 0.63, 323.15f, 30, 1},
      {4656, "TPuhAktEC_630_700", "222040", 0.63, 323.15f, 30, 1},
      {4420, "TPuhAFK_400_30_4_4T_4D", "-", 0.4, 323.15f, 30, 4},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TPuhallin> fan = CreateFan(c.id);
    EXPECT_STREQ(fan->ClassName(), c.className);
    EXPECT_EQ(fan->FCode, c.code) << c.className;
    EXPECT_EQ(fan->FD, c.D) << c.className;
    EXPECT_EQ(fan->FT_max, c.T_max) << c.className;
    EXPECT_EQ(fan->FBladeAngle, c.blade) << c.className;
    EXPECT_EQ(fan->FNetwork, c.network) << c.className;
    // Network 0 keeps the current network and raises no error.
    fan->SetVerkko(0);
    EXPECT_EQ(fan->FNetwork, c.network) << c.className;
  }
  std::unique_ptr<TPuhallin> fan = CreateFan(4550);
  EXPECT_EQ(fan->FName, "Akt-EC-500-1400 [3/400V/50Hz]");
  EXPECT_NEAR(fan->FStartFlow, 1.333 + 0.7 * 0.9358519, 1e-12);
  EXPECT_NEAR(fan->FMaxCurrent, 1.574, 5e-4);
}

TEST_F(ECFans, CurveRangeAndItsTolerance) {
  std::unique_ptr<TPuhallin> fan = CreateFan(4350);
  fan->Set_qv(0.5);
  EXPECT_NEAR(fan->Fps_ref, 82.283, 1e-9);
  // 0.99 · 0.484166 = 0.479324 is accepted as a flow, but the curve is not extrapolated: -1 marks
  // that there is no pressure.
  fan->Set_qv(0.99 * 0.484166);  // below the range, inside the band: off the curve
  EXPECT_EQ(fan->Fps_ref, -1);
  fan->Set_qv(1.01 * 0.763878);
  EXPECT_EQ(fan->Fps_ref, -1);
  // Asking the curve directly gives -1 even at 0.4, about 17 % below the range, where Set_qv would
  // throw.
  EXPECT_EQ(fan->CurvePressure(0.4), -1);
  try {
    // 2.1 % outside the range is refused, so the band ends between 1 % and 2.1 %. The error number
    // tells the sides apart: 102 below, 103 above.
    fan->Set_qv(0.979 * 0.484166);
    FAIL();
  } catch (const EPuhException& e) {
    EXPECT_EQ(e.ErrNum, 102);
  }
  try {
    fan->Set_qv(1.021 * 0.763878);
    FAIL();
  } catch (const EPuhException& e) {
    EXPECT_EQ(e.ErrNum, 103);
  }
  // The network-2 curve of the 350-1400 is its own.
  fan->SetVerkko(2);
  // This gives 87.755 against 82.283 on network 1 at the same flow, so a curve left over from
  // before the switch would fail.
  EXPECT_NEAR(fan->CurvePressure(0.5), 144.02 - 40.01 * 0.5 - 145.04 * 0.25, 1e-9);
}

TEST_F(ECFans, RefusedNetworkLeavesTheFanAsItWas) {
  // Not in the catalogue's allowed set: the network error of the fan base.
  std::unique_ptr<TPuhallin> norja = CreateFan(4352);
  EXPECT_EQ(InternalErrorText([&] { norja->SetVerkko(1); }), "T119000 Module: PPuhGlob, TPuhallin.SetVerkko()");
  EXPECT_EQ(norja->FNetwork, 3);
  EXPECT_EQ(norja->FName, "Akt-EC-350-1150 [3/230V/50Hz]");

  // Allowed but without data for the class: nothing changes either.
  std::unique_ptr<TPuhallin> fan = CreateFan(4350);
  // 0.6 is not the start flow 0.6799644, so a refused switch that had already reset the flow would
  // be noticed.
  fan->Set_qv(0.6);
  // Adding the bit lets network 5 pass the allowed-set check, so the refusal has to come from the
  // class's own lack of data.
  fan->FAllowedNetworks |= NetworkBit(5);
  // The message names the refused network, while the fan must keep its old name.
  EXPECT_EQ(InternalErrorText([&] { fan->SetVerkko(5); }), "T119000 [Akt-EC-350-1400 [3/230V/60Hz]]");
  EXPECT_EQ(fan->FNetwork, 1);
  EXPECT_EQ(fan->FName, "Akt-EC-350-1400 [3/400V/50Hz]");
  EXPECT_EQ(fan->FCode, "207480");
  EXPECT_EQ(fan->FRpm, 1330);
  EXPECT_EQ(fan->Fqv, 0.6);
  // 82.283 is the network 1 value, so the curve as well as the visible fields survived the
  // refusal.
  EXPECT_NEAR(fan->CurvePressure(0.5), 82.283, 1e-9);
}

TEST_F(ECFans, LossCoefficientOfTheAFKFanOnly) {
  std::unique_ptr<TPuhallin> afk = CreateFan(4420);
  EXPECT_EQ(afk->LossCoefficient(), 0.5);
  std::string text;
  afk->LossCoefficientText(text);
  EXPECT_EQ(text, "T11801");
  std::unique_ptr<TPuhallin> ec = CreateFan(4650);
  EXPECT_EQ(ec->LossCoefficient(), 0);
  // The string still holds "T11801" from the AFK fan, so the check below proves that it is cleared
  // and not just left alone.
  ec->LossCoefficientText(text);
  EXPECT_EQ(text, "");
}

TEST_F(ECFans, SpectrumIsThatOfTheNetworkWhateverTheFlow) {
  std::unique_ptr<TPuhallin> fan = CreateFan(4550);
  fan->SetVerkko(3);
  // 1.2 lies inside the network 3 range of 1.06 to 1.77492 and away from its start flow 1.560444,
  // yet the expected bands are the network's own.
  fan->Set_qv(1.2);
  float spectrum[8];
  fan->GetSoundSpectrum(spectrum);
  const float expected[8] = {63.1f, 74, 76.1f, 73.7f, 74.2f, 69.4f, 64.3f, 55.8f};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(spectrum[i], expected[i]);
  // The stored total must match the bands just returned, so a change to the table has to reach
  // both.
  EXPECT_NEAR(fan->FSpectrumTotal, SpectrumTotal(expected), 1e-12);
}

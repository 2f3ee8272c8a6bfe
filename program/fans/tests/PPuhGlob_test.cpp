/*
 * Checks the base layer under the fans: the supply network table, the air state with its flows,
 * the operating point shared by fans, and the catalogue that turns an id into a fan object. A
 * small fan with a straight-line curve stands in for the real classes, so the expected pressures
 * can be worked out by hand. Data runs from temperature and humidity to density, and from there
 * with the volume flow to mass flow, pressures and input power. The catalogue tests go from id to
 * row index to class name to object, and skip classes that are not registered.
 */
#include "PPuhGlob.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A fan with a straight curve p = 300 - 100 q over 0.5 to 1.5 m3/s, on the
// catalogue row of fan 3150 (default network 2, allowed networks {2}).
class TTestFan : public TPuhallin {
 public:
  // The base constructor runs before these fields have values, so what depends on them is worked
  // out by SetUp() at the end. Called from here, SetUp() also reaches this class's
  // CurvePressure(), which a virtual call inside the base constructor would not.
  TTestFan() : TPuhallin(3150, EtsiPuhArrNdx(3150)) {
    FD = 0.5;
    Fqv_min = 0.5;
    Fqv_max = 1.5;
    FRpm = 1400;
    FRatedWatts = 200;
    SetVerkko(FDefaultNetwork);
    FT_max = 318.15f;
    FT_min = 233.15f;
    FD04 = static_cast<float>(0.4 * FD);
    const float spectrum[8] = {0, 74, 79, 77, 76, 72, 65, 54};
    for (int i = 0; i < 8; ++i) FRatedSpectrum[i] = spectrum[i];
    // Must be set before SetUp(), which leaves the fan at this flow: 0.5 + 0.7 x 1.0 = 1.2 m3/s.
    FStartFlow = Fqv_min + 0.7 * (Fqv_max - Fqv_min);
    SetUp();
  }
  double CurvePressure(double q) override {
    // Both limits belong to the curve: 0.5 gives 250 Pa and 1.5 gives 150 Pa. Beyond them -1 means
    // there is no pressure, not a negative one.
    if (q < Fqv_min || q > Fqv_max) return -1;
    return 300 - 100 * q;
  }
};

class FanTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text 119000 gets fixed words because the network tests compare the whole error message;
    // other numbers give a text that shows which one was asked for.
    SetTextLookup([](int32_t n) { return n == 119000 ? std::string("Network not allowed") : "str(" + std::to_string(n) + ")"; });
  }
  // Takes the lookup away after each test, so that these texts do not carry over into tests that
  // do not use the fixture.
  void TearDown() override { SetTextLookup(nullptr); }
};

// Runs the action and returns the message of an EInternalError, or "no error" when it ends
// normally. Other exceptions pass through and fail the calling test.
std::string InternalErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInternalError& e) {
    return e.what();
  }
  return "no error";
}

// Returns 0 when nothing is thrown, so a table of cases can write 0 for a flow that must be
// accepted.
int32_t PuhErrorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const EPuhException& e) {
    return e.ErrNum;
  }
  return 0;
}

// Characters of a UTF-8 text (the catalogue's limits count characters).
size_t CharCount(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Ø178" counts as 4
  // characters although it takes 5 bytes.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

TEST(SupplyNetworks, TableHoldsTheFixedNetworksAndTheirNames) {
  EXPECT_EQ(SupplyNetworks[0].Hz, 0);
  EXPECT_EQ(SupplyNetworks[0].PhaseFactor, 0);
  EXPECT_EQ(SupplyNetworks[2].V, 230);
  EXPECT_EQ(SupplyNetworks[2].PhaseFactor, 1);
  EXPECT_EQ(SupplyNetworks[4].Hz, 60);
  EXPECT_EQ(SupplyNetworks[4].V, 440);
  EXPECT_FLOAT_EQ(SupplyNetworks[1].PhaseFactor, 1.7320510f);
  EXPECT_STREQ(SupplyNetworkNames[0], "Default");
  EXPECT_STREQ(SupplyNetworkNames[5], "3/230V/60Hz");
  EXPECT_STREQ(SupplyNetworkNames[6], "-");
  EXPECT_STREQ(SupplyNetworkShortNames[3], "3/230/50");
  EXPECT_STREQ(SupplyNetworkShortNames[6], "*");
}

TEST(TIlmaMaara, FreshAirFlowStartsAtTwentyDegreesAndHalfSaturated) {
  TIlmaMaara air(0);
  EXPECT_EQ(air.FCode, "--");
  EXPECT_EQ(air.FName, "--");
  EXPECT_EQ(air.FT, 293.15);
  EXPECT_EQ(air.FP, 101325);
  EXPECT_NEAR(air.FX, 0.0072836723, 1e-9);
  EXPECT_NEAR(air.FRho, 1.1921345030, 1e-9);
  EXPECT_EQ(air.Fqv_min, 1e-4);
  EXPECT_EQ(air.Fqv_max, 400);
  EXPECT_EQ(air.FVirheet.Count(), 0);
  TIlmaMaara kindOne(1);
  EXPECT_EQ(kindOne.Fqv_min, 1e-6);
}

TEST(TIlmaMaara, SetTTakesDensityFromEarlierHumidityThenResetsHumidity) {
  TIlmaMaara air(0);
  air.Set_qv(2.0);
  // SetT() works in two steps whose order shows in the result. The density still uses the old
  // humidity, so it just falls with temperature: 1.19213 x 293.15 / 303.15 = 1.15281. Then the
  // humidity goes to 50 % RH at the new temperature.
  air.SetT(303.15);
  EXPECT_NEAR(air.FRho, 1.1528095978, 1e-9);     // x of 20 degrees still in the density
  EXPECT_NEAR(air.FX, 0.0133653062, 1e-9);       // 50 % RH at 30 degrees
  EXPECT_EQ(air.Fqv, 2.0);                       // volume flow is the given one
  EXPECT_NEAR(air.Fqm, 2.0 * 1.1528095978, 1e-9);
  // The flow that was set last is the one held when the air changes; the other is worked out again
  // from the new density.
  air.Set_qm(3.0);
  air.SetX(0.001f);
  EXPECT_EQ(air.Fqm, 3.0);                       // now the mass flow is held
  EXPECT_NEAR(air.Fqv, 3.0 / air.FRho, 1e-12);
  air.SetP(90000);
  EXPECT_EQ(air.Fqm, 3.0);
  EXPECT_NEAR(air.Fqv, 3.0 / air.FRho, 1e-12);
}

TEST(TIlmaMaara, FlowLimitsHaveATwoPercentBand) {
  TIlmaMaara air(0);
  air.Fqv_min = 1.0;
  air.Fqv_max = 2.0;
  struct Case {
    double q;
    int32_t error;
  } cases[] = {{0.98, 0}, {0.979, 102}, {2.04, 0}, {2.042, 103}};
  for (const Case& c : cases) {
    // Puts a known flow back before each case, so that a refused flow can be seen to leave 1.5
    // untouched.
    air.Set_qv(1.5);
    EXPECT_EQ(PuhErrorNumber([&] { air.Set_qv(c.q); }), c.error) << c.q;
    EXPECT_EQ(air.Fqv, c.error ? 1.5 : c.q) << "previous flow stays after an error";
  }
}

TEST_F(FanTexts, FanOperatingPointAtTwoDensities) {
  TTestFan fan;
  EXPECT_EQ(fan.FName, "Ø178 16W Zentra Junior (1500)");
  EXPECT_EQ(fan.FCode, "1776@18");
  EXPECT_EQ(fan.FUlosPuh, 0);
  EXPECT_EQ(fan.FKind, 3150);
  EXPECT_EQ(fan.FSpeed, 1400.0);
  EXPECT_DOUBLE_EQ(fan.FStartFlow, 1.2);
  EXPECT_DOUBLE_EQ(fan.FpCurveMin, 250);
  EXPECT_DOUBLE_EQ(fan.FpCurveMin80, 200);
  EXPECT_NEAR(fan.Fpt_start, fan.Fpt, 1e-12);  // SetUp left the fan at the start flow
  EXPECT_DOUBLE_EQ(fan.Fqv, 1.2);
  // Made and not yet given an air state, the fan already knows its maximum
  // pressure, so its pressure ratio is finite: (300 - 120) / 250.
  EXPECT_NEAR(fan.Fps_max, 248.36135479719877, 1e-9);
  // Static and maximum pressure carry the same density factor, so it cancels and the ratio follows
  // from the reference curve alone: 180 / 250 = 0.72.
  EXPECT_NEAR(fan.PressureRatio(), 180.0 / 250.0, 1e-12);

  struct Case {
    double T;
    float x;
    double rho, ps, pd, pt, maxp;
  } cases[] = {
      {293.15, 0.0072836723f, 1.192134503026554, 198.689083837759, 15.460925300162632, 214.15000913792164,
       248.36135479719877},
      {263.15, 0.001f, 1.3330285806655948, 222.1714301109325, 17.288196303629263, 239.45962641456177,
       277.7142876386656},
  };
  for (const Case& c : cases) {
    // The order matters: SetT() resets the humidity, so SetX() must follow it, and Set_qv() comes
    // last so that the pressures are taken at the final density.
    fan.SetT(c.T);
    fan.SetX(c.x);
    fan.Set_qv(1.0);
    EXPECT_NEAR(fan.FRho, c.rho, 1e-8);
    EXPECT_DOUBLE_EQ(fan.Fps_ref, 200);
    // For the first case 200 x 1.19213 / 1.2 = 198.69 Pa static. The speed is 1.0 / (pi / 4 x
    // 0.5^2) = 5.093 m/s, which gives 15.46 Pa dynamic and 214.15 Pa in total.
    EXPECT_NEAR(fan.Fps, c.ps, 1e-6);
    EXPECT_NEAR(fan.Fv, 5.092958178940651, 1e-12);
    EXPECT_NEAR(fan.Fpd, c.pd, 1e-6);
    EXPECT_NEAR(fan.Fpt, c.pt, 1e-6);
    EXPECT_NEAR(fan.Fqm, c.rho, 1e-8);
    EXPECT_NEAR(fan.Fps_max, c.maxp, 1e-6);
    EXPECT_NEAR(fan.PressureAt(1.0), c.ps, 1e-6);
    EXPECT_NEAR(fan.InputWatts(), c.rho / 1.2 * 200, 1e-3);
    EXPECT_NEAR(fan.PressureRatio(), c.ps / c.maxp, 1e-9);
  }
  // Inside the band but off the curve the static pressure is -1.
  fan.Set_qv(0.495);
  // 0.495 is below the lower limit 0.5 but above 0.98 x 0.5 = 0.49, so the flow is accepted and
  // the curve then answers -1.
  EXPECT_EQ(fan.Fps_ref, -1);
  EXPECT_EQ(fan.RatedWatts(), 200);
  EXPECT_EQ(fan.Diameter_mm(), 500);
  EXPECT_EQ(fan.ExtraPressure(), 0);
  EXPECT_EQ(fan.LossCoefficient(), 0);
  std::string text = "old";
  // The old text must be cleared, not left in place, when a fan has nothing to report.
  fan.ExtraPressureText(text);
  EXPECT_EQ(text, "");
  text = "old";
  fan.LossCoefficientText(text);
  EXPECT_EQ(text, "");
}

TEST_F(FanTexts, MassFlowCannotBeSetOnAFan) {
  // A plain air flow accepts Set_qm(), but a fan refuses it, so code that handles fans has to give
  // the flow as a volume flow.
  TTestFan fan;
  EXPECT_EQ(InternalErrorText([&] { fan.Set_qm(1.0); }),
            "KD: Internal error: Call to invalid function TPuhallin.Set_qm() in module PPuhGlob");
}

TEST_F(FanTexts, SetVerkkoTakesTheDefaultForZeroAndRefusesOthers) {
  TTestFan fan;
  fan.SetVerkko(0);
  EXPECT_EQ(fan.FNetwork, 2);
  const std::string refused = "Network not allowed Module: PPuhGlob, TPuhallin.SetVerkko()";
  // 1 and 3 are real networks missing from this fan's set, 6 and 7 lie above the last network, and
  // 8 and 255 lie beyond the eight bits tried below. A refusal must leave the earlier network in
  // place.
  for (uint8_t n : {1, 3, 6, 7, 8, 255}) {
    EXPECT_EQ(InternalErrorText([&] { fan.SetVerkko(n); }), refused) << int(n);
    EXPECT_EQ(fan.FNetwork, 2);
  }
  // Above network 5 even a set bit does not admit a network.
  fan.FAllowedNetworks = 0xFF;
  EXPECT_EQ(InternalErrorText([&] { fan.SetVerkko(6); }), refused);
  fan.SetVerkko(5);
  EXPECT_EQ(fan.FNetwork, 5);
}

TEST_F(FanTexts, CheckLimitsNotesAirAtOrBeyondTheTemperatureLimits) {
  struct Case {
    double T;
    int32_t note;
  } cases[] = {{233.15, 306}, {220.0, 306}, {233.2, 0}, {300.0, 0}, {318.1, 0}, {318.15, 307}, {330.0, 307}};
  for (const Case& c : cases) {
    // A new fan for each case keeps notes of an earlier case out of the count.
    TTestFan fan;
    fan.SetT(c.T);
    fan.CheckLimits();
    if (c.note == 0) {
      EXPECT_EQ(fan.FVirheet.Count(), 0) << c.T;
    } else {
      ASSERT_EQ(fan.FVirheet.Count(), 1) << c.T;
      EXPECT_EQ(fan.FVirheet.GetItem(0), c.note) << c.T;
    }
  }
  TTestFan fan;
  fan.SetT(233.15);
  fan.CheckLimits();
  fan.Set_qv(1.0);  // a new operating point clears the notes
  EXPECT_EQ(fan.FVirheet.Count(), 0);
}

TEST_F(FanTexts, SpectrumTotalAndLazySpectrum) {
  const float spectrum[8] = {0, 74, 79, 77, 76, 72, 65, 54};
  EXPECT_NEAR(SpectrumTotal(spectrum), 83.2989297, 1e-6);
  const float ones[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // An energy sum: 1 + 10 log10(8) = 10.0309 dB for eight bands of 1 dB.
  EXPECT_NEAR(SpectrumTotal(ones), 10.0308998699, 1e-9);

  TTestFan fan;
  EXPECT_NEAR(fan.FLW, 83.2989297, 1e-6);
  EXPECT_EQ(fan.FSpectrumValid, 0);  // SetUp's Set_qv marked it stale
  float got[8];
  // The spectrum is worked out on request and then marked valid; the next Set_qv() makes it stale
  // again. This fan has no speed correction, so the result equals the rated spectrum.
  fan.GetSoundSpectrum(got);
  EXPECT_EQ(fan.FSpectrumValid, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], spectrum[i]);
  EXPECT_EQ(fan.FSpectrumTotal, fan.FLW);
  fan.Set_qv(1.0);
  EXPECT_EQ(fan.FSpectrumValid, 0);
}

TEST(FanCatalogue, IndexFindsEveryRowAndRefusesUnknownNumbers) {
  // Ids 0 and 1 mean no fan and give -1 without an error, while other unknown ids throw. Callers
  // must therefore test for -1 before they use the result as an index.
  EXPECT_EQ(EtsiPuhArrNdx(0), -1);
  EXPECT_EQ(EtsiPuhArrNdx(1), -1);
  EXPECT_STREQ(PuhArr[EtsiPuhArrNdx(7012)].Name, "Wevra/Axt 1240-5-32° (600)");
  EXPECT_EQ(EtsiPuhArrNdx(1310), 0);
  EXPECT_EQ(EtsiPuhArrNdx(3555), 112);
  // Finding each row at its own index also proves that no id appears twice, since a duplicate
  // would be found at the other row.
  for (int32_t i = 0; i < PuhArrCount; ++i) EXPECT_EQ(EtsiPuhArrNdx(PuhArr[i].Puh_id), i) << PuhArr[i].Puh_id;
  for (int32_t missing : {2, 1000, 1311, 9999, -5}) {
    EXPECT_EQ(InternalErrorText([&] { EtsiPuhArrNdx(missing); }),
              "KD - Internal error: UNKNOWN \"Puh_id\" in EtsiPuhArrNdx() in module PPuhGlob")
        << missing;
  }
  for (int32_t none : {0, 1}) {
    EXPECT_EQ(InternalErrorText([&] { CreateFan(none); }), "KD: Internal error 1 in CreateFan() in PPuhGlob");
  }
}

TEST(FanCatalogue, RowsAreDistinctAndWithinTheirLimits) {
  std::set<int32_t> ids;
  for (const TPuhArrRec& row : PuhArr) {
    ids.insert(row.Puh_id);
    EXPECT_LE(CharCount(row.Name), 36u) << row.Puh_id;
    EXPECT_LE(CharCount(row.Code), 7u) << row.Puh_id;
    EXPECT_LE(row.UlosPuh, 1) << row.Puh_id;
    EXPECT_GE(row.DefaultNetwork, 1) << row.Puh_id;
    EXPECT_LE(row.DefaultNetwork, MaxSupplyNetwork) << row.Puh_id;
    // Without this bit a fan could not be put on its own default network.
    EXPECT_NE(row.AllowedNetworks & NetworkBit(row.DefaultNetwork), 0) << row.Puh_id << " default not allowed";
    const int family = row.Puh_id / 1000;
    EXPECT_TRUE(family == 1 || family == 2 || family == 3 || family == 4 || family == 7) << row.Puh_id;
  }
  EXPECT_EQ(ids.size(), 113u);
}

TEST(FanCatalogue, UnregisteredClassIsAnInternalError) {
  // Every row names a class; one whose unit is not linked cannot be made.
  bool sawUnregistered = false;
  for (const TPuhArrRec& row : PuhArr) {
    if (FanClassRegistered(row.ClassName)) continue;
    sawUnregistered = true;
    EXPECT_EQ(InternalErrorText([&] { CreateFan(row.Puh_id); }),
              std::string("KD: Internal error 2 in CreateFan() in PPuhGlob: fan class ") + row.ClassName +
                  " is not available");
    // One unregistered class is enough to check the message.
    break;
  }
  if (!sawUnregistered) GTEST_SKIP() << "every fan class is registered";
}

TEST(FanCatalogue, EveryRowCreatesItsClass) {
  std::string missing;
  int32_t skipped = 0;
  for (const TPuhArrRec& row : PuhArr) {
    SCOPED_TRACE(std::to_string(row.Puh_id));
    if (!FanClassRegistered(row.ClassName)) {
      ++skipped;
      missing += std::string(" ") + row.ClassName + " (" + std::to_string(row.Puh_id) + ")";
      continue;
    }
    std::unique_ptr<TPuhallin> fan = CreateFan(row.Puh_id);
    ASSERT_NE(fan, nullptr);
    EXPECT_STREQ(fan->ClassName(), row.ClassName);
    EXPECT_EQ(fan->FKind, row.Puh_id);
    EXPECT_EQ(fan->FUlosPuh, row.UlosPuh);
    EXPECT_EQ(fan->FDefaultNetwork, row.DefaultNetwork);
    const int family = row.Puh_id / 1000;
    if (family == 4) {
      // EC fans name themselves after the network they run on.
      const std::string suffix = std::string("[") + SupplyNetworkNames[row.DefaultNetwork] + "]";
      // Just the end of the name is compared, since the part before the network varies from fan to
      // fan.
      EXPECT_EQ(fan->FName.substr(fan->FName.size() - suffix.size()), suffix);
    } else {
      EXPECT_EQ(fan->FName, row.Name);
      EXPECT_EQ(fan->FCode, row.Code);
    }
    if (family != 7) {
      // Impeller fans take their networks from their motors.
      EXPECT_EQ(fan->FNetwork, row.DefaultNetwork);
      EXPECT_EQ(fan->FAllowedNetworks, row.AllowedNetworks);
    }
  }
  if (skipped > 0) {
    // Reached after the registered rows have been checked, so the skip names what was left out
    // without hiding failures found before it.
    GTEST_SKIP() << skipped << " catalogue rows not checked, their fan classes are not registered yet:" << missing;
  }
}

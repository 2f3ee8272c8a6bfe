/*
 * Checks the humid-air formulas against values worked by hand: first the closed forms, then the
 * property functions that report a range code, then the iterating searches. Temperatures are in
 * kelvin and pressures in pascal, except in T_Wet_Bulb, which takes degrees Celsius and
 * kilopascal. Refused input shows up either as a numbered EAineOmFatalErr, which FatalNumber turns
 * into its number, or as the EInternalError that the wet-bulb test catches itself.
 */
#include "PAir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives 0 when f throws nothing, so a missing error fails the comparison with the expected number.
// An exception of another type passes through and fails the test.
int32_t FatalNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAineOmFatalErr& e) {
    return e.ErrNum;
  }
  return 0;
}

}  // namespace

TEST(PAirProperties, ClosedFormsAtHandComputedPoints) {
  EXPECT_DOUBLE_EQ(Rho_DryAir(273.15, 101325), 1.285);
  // 20 degC, vapour 1000 Pa: 1.285 (273.15/293.15) (100325/101325) + 1000 0.018 / (8.314 293.15)
  EXPECT_NEAR(Rho_MoistAir(293.15, 1000, 101325), 1.19290020260, 1e-10);
  EXPECT_NEAR(Ps_Water(373.15), 101293.3837, 1e-3);
  EXPECT_NEAR(Ps_Water(273.15), 607.66552, 1e-4);
  EXPECT_NEAR(X_from_RH(293.15, 50, 101325), 0.00728367234, 1e-11);
  EXPECT_NEAR(RH_from_X(293.15, 0.007, 101325), 48.0743545203, 1e-9);
  EXPECT_NEAR(H_from_X(293.15, 0.007), 37886.0, 1e-8);
  EXPECT_NEAR(X_from_H(293.15, 40000), 0.00783293932, 1e-11);
  // 0.007 * 101325 / (0.622 + 0.007) = 709.275 / 0.629 = 1127.623; the next check takes the same
  // pair backwards.
  EXPECT_NEAR(Pw_from_X(0.007, 101325), 1127.62321145, 1e-7);
  EXPECT_NEAR(X_from_Pw(1127.62321145, 101325), 0.007, 1e-12);
  EXPECT_NEAR(X_Sat(273.15, 101325), 0.622 * 607.66552 / (101325 - 607.66552), 1e-9);
}

TEST(PAirProperties, AirPropertiesWithRangeCodes) {
  struct Case {
    double (*f)(double, double, int32_t&);
    double T;
    double expected;
    int32_t code;
  } cases[] = {
      {Cp_Air, 259.99, 1005.8007, 0},  // linear below 260
      {Cp_Air, 260, 1005.61173256, 0},
      {Cp_Air, 300, 1006.28253, 0},
      {Cp_Air, 620, 1056.45108808, 53},
      {Cp_Air, 210, 1024 - 0.07 * 210, 54},
      {Lambda_Air, 250, 0.0222387103956, 0},
      {Lambda_Air, 300, 0.0261460443328, 0},
      {Lambda_Air, 700, 0.0512562594956, 0},
      {Lambda_Air, 1000, 0.0673288027037, 0},
      {Myy_Air, 300, 1.8500691805e-5, 0},
      {Myy_Air, 620, 3.0967976462e-5, 53},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the function itself stores the 0 of a value within range.
    int32_t code = -1;
    EXPECT_NEAR(c.f(c.T, 101325, code), c.expected, std::fabs(c.expected) * 1e-10) << c.T;
    EXPECT_EQ(code, c.code) << c.T;
  }
  int32_t code = 0;
  // Beyond the range there is first a margin where a value still comes back with a code, then a
  // fatal error with the same number: Cp_Air gives 53 at 620 K and throws 53 at 660 K; at 210 K
  // and 199 K the number is 54.
  EXPECT_EQ(FatalNumber([&] { Cp_Air(660, 0, code); }), 53);
  EXPECT_EQ(FatalNumber([&] { Cp_Air(199, 0, code); }), 54);
  EXPECT_EQ(FatalNumber([&] { Lambda_Air(1000.5, 0, code); }), 53);
  EXPECT_EQ(FatalNumber([&] { Lambda_Air(199, 0, code); }), 54);
  EXPECT_EQ(FatalNumber([&] { Myy_Air(651, 0, code); }), 53);
  EXPECT_EQ(FatalNumber([&] { Myy_Air(std::nan(""), 0, code); }), 53);
}

TEST(PAirSearches, DewPointAndSaturationTemperature) {
  // 20 degC with x = 0.007: the search walks 283.15, 281.15, 282.15, 281.65, 281.9.
  EXPECT_NEAR(T_Dew_Point(293.15, 0.007, 101325), 281.9, 1e-9);
  // Already saturated: returns the start temperature.
  EXPECT_NEAR(T_Dew_Point(293.15, X_Sat(293.15, 101325), 101325), 293.15, 1e-9);
  // No dew point for a negative humidity ratio: the pass limit ends the search.
  EXPECT_EQ(FatalNumber([] { T_Dew_Point(293.15, -0.01, 101325); }), kErrDewPointSearch);

  struct Case {
    double h, T;
  } cases[] = {{0, 267.199311443},        {20000, 278.898352806}, {50000, 290.864394343},
               {150000, 310.987484967},   {300000, 324.889147522}, {-10000, 259.906220427}};
  for (const Case& c : cases) EXPECT_NEAR(T_Sat_from_H(c.h, 101325), c.T, 1e-6) << c.h;
  EXPECT_EQ(FatalNumber([] { T_Sat_from_H(std::nan(""), 101325); }), kErrSatFromHSearch);
}

TEST(PAirSearches, WetBulb) {
  struct Case {
    double t, RH, expected;
  } cases[] = {{20, 50, 13.734375}, {-5, 60, -6.640625}, {30, 20, 15.578125}, {20, 100, 20},
               {20, 99.999, 20}};
  // The expected values are whole 64ths of a degree, such as 13.734375 = 879/64: the points where
  // the search ends, not the exact wet bulb.
  for (const Case& c : cases) EXPECT_NEAR(T_Wet_Bulb(c.t, c.RH, 101.325), c.expected, 1e-9) << c.t;
  int32_t code = -1;
  EXPECT_NEAR(T_Marka2(293.15, 101325, 50, code), 13.734375 + 273.15, 1e-9);
  EXPECT_EQ(code, 0);
  const char* text = "KD - Internal error in T_Wet_Bulb() in module PAir";
  for (auto [t, RH] : {std::pair{101.0, 50.0}, std::pair{20.0, 101.0}, std::pair{20.0, std::nan("")}}) {
    try {
      T_Wet_Bulb(t, RH, 101.325);
      // Unlike FAIL(), this lets the loop go on to the remaining pairs.
      ADD_FAILURE() << t << " " << RH;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

/*
 * Checks the numeric, text and waiting helpers against hand-worked results. Refused arguments
 * raise an EInternalError whose text names the function, and InternalErrorText brings that text
 * back for comparison. Number texts depend on the program's decimal separator and waits call a
 * yield hook; both are shared by the whole process, so the separator is restored by SeparatorScope
 * and the hook is cleared at the end of its test.
 */
#include "PProc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PAir.h"
#include "PTypes.h"
#include "platform/Clock.h"
#include "platform/Locale.h"

namespace {

// The \"no error\" text matches no expected message, so a call that fails to throw shows up as a
// plain mismatch.
std::string InternalErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EInternalError& e) {
    return e.what();
  }
  return "no error";
}

// Formatting tests run with '.' unless they set the separator themselves.
class SeparatorScope {
 public:
  // old_ is initialised before the body runs, so it holds the separator from before the change,
  // which the destructor puts back even when a test returns early.
  explicit SeparatorScope(char sep) : old_(platform::DecimalSeparator()) { platform::SetDecimalSeparator(sep); }
  ~SeparatorScope() { platform::SetDecimalSeparator(old_); }

 private:
  char old_;
};

}  // namespace

TEST(PProcNumeric, PowerAndLog10RefuseNonPositiveArguments) {
  EXPECT_NEAR(Power(2, 0.5), 1.41421356237, 1e-10);
  EXPECT_NEAR(Power(10, -2), 0.01, 1e-15);
  // Zero is refused even with a positive exponent, where the result would be defined; NaN is
  // refused too, not passed on.
  EXPECT_EQ(InternalErrorText([] { Power(0, 2); }), "KD - Internal error in Power() in module PProc");
  EXPECT_EQ(InternalErrorText([] { Power(-2, 2); }), "KD - Internal error in Power() in module PProc");
  EXPECT_EQ(InternalErrorText([] { Power(std::nan(""), 1); }), "KD - Internal error in Power() in module PProc");
  EXPECT_NEAR(Log10(1000), 3, 1e-14);
  EXPECT_EQ(InternalErrorText([] { Log10(0); }), "KD - Internal error in Log10() in module PProc");
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(7.5, 0), 1);
  EXPECT_DOUBLE_EQ(MulDivF(3, 5, 2), 7.5);
  EXPECT_EQ(FMin(-1, 2), -1);
  EXPECT_EQ(FMax(-1, 2), 2);
}

TEST(PProcNumeric, FrictionFactorRegimes) {
  // D = 0.01, k = 1e-5: r = k / (3.7 D) = 2.7027e-4.
  struct Case {
    double re, d, k, expected;
  } cases[] = {
      {1000, 0.01, 1e-5, 0.064},                 // laminar, any pipe
      {1000, 1.0, 0.0, 0.064},
      {2200, 0.01, 1e-5, 0.0290909090909},        // start of the rough blend
      {3000, 0.01, 1e-5, 0.0344799071694},        // 64/2200 + (f4000 - 64/2200) * 800/1800
      {3000, 0.01, 0.0, 0.0341991006021},         // smooth: 5.32e-4 Re^0.52
      {3000, 0.01, 0.9e-9, 0.0341991006021},      // below 1e-9 counts smooth
      {5000, 0.01, 0.0, 0.0376265131187},         // Blasius 0.3164 / Re^0.25
      {5000, 0.01, 1e-5, 0.0386200785731},        // 1 / (3.24 (log10(r^1.11 + 6.9/Re))^2)
  };
  // The cases lie on both sides of Re 2200 and 4000, where the formula changes, with rough and
  // smooth pipes. Laminar flow gives 64 / Re = 64 / 1000 = 0.064 whatever the roughness.
  for (const Case& c : cases) {
    EXPECT_NEAR(FrictionFactor(c.re, c.d, c.k), c.expected, 1e-11) << c.re << " " << c.k;
  }
}

TEST(PProcNumeric, WaterSprayMovesAirSixtyPercentToWetBulb) {
  // 30 degC, 30 %, 101325 Pa: wet bulb 17.859375 degC by the wet-bulb search.
  double T_out = 0, RH_out = 0;
  LaskeVesisuutinKostutus1(101325, 303.15, 30, T_out, RH_out);
  // The wet bulb is 17.859375 + 273.15 = 291.009375 K, so the air cools by 0.6 * 12.140625 =
  // 7.284375 K to 295.865625 K.
  EXPECT_NEAR(T_out, 303.15 - 0.6 * (303.15 - 291.009375), 1e-9);
  EXPECT_NEAR(RH_out, 62.9102071631, 1e-7);
  EXPECT_THROW(LaskeVesisuutinKostutus1(101325, 303.15, 101, T_out, RH_out), EInternalError);
}

// The decimals are the digits asked for less the integer digits: 12.34 has two, which leaves one
// decimal, \"12.3\". Integer digits are not dropped, so 1234.4 gives \"1234\". The value is first
// taken to 15 significant digits, which makes 2.675 a tie and gives \"2.68\", although its binary
// value lies just below.
TEST(PProcFormat, SignificantDigits) {
  SeparatorScope sep('.');
  struct Case {
    int digits;
    double x;
    const char* text;
  } cases[] = {
      {3, 5, "5.00"},
      {3, 12.34, "12.3"},
      {3, 123.4, "123"},
      {3, 1234.4, "1234"},
      {3, 0.01234, "0.012"},
      {3, -5, "-5.00"},          // the signed value is compared
      {3, -123.4, "-123.40"},
      {3, 0.5, "0.500"},
      {3, 999.9, "1000"},
      {3, 99.9999999, "100"},    // counts as three integer digits
      {2, 1.25, "1.3"},          // exact ties go away from zero
      {2, -1.25, "-1.3"},
      {2, 1234.5, "1235"},
      {3, 0.0125, "0.013"},      // a tie at 15 significant digits
      {3, 2.675, "2.68"},
      {3, 0.0001234, "0.000"},
      {3, -0.0001, "0.000"},     // no sign on a zero text
      {3, 0, "0.000"},
      {3, 123456789012345.0, "123456789012345"},
      {3, 1e20, "1.00000000000000E+20"},
      {6, 1.0 / 3.0, "0.333333"},
      {1, 7, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(KDFloatToStr1(c.digits, c.x), c.text) << c.digits << " " << c.x;
  // The limit of 2 decimals wins over the budget of 10. In the next check a budget of 3 is used up
  // by two integer digits and the separator, so 12.5 is rounded to \"13\".
  EXPECT_EQ(FloatToStrDecimals(2, 10, 3.14159), "3.14");
  EXPECT_EQ(FloatToStrDecimals(15, 3, 12.5), "13");
}

TEST(PProcFormat, DigitsAndNonFiniteValues) {
  EXPECT_EQ(InternalErrorText([] { KDFloatToStr1(0, 1.0); }),
            "KD - Internal error in KDFloatToStr1() in module PProc");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(KDFloatToStr1(3, std::nan("")), "NAN");
  EXPECT_EQ(KDFloatToStr1(3, inf), "INF");
  EXPECT_EQ(KDFloatToStr1(3, -inf), "-INF");
  EXPECT_EQ(FloatToStrDecimals(15, 5, std::nan("")), "NAN");
  EXPECT_EQ(FloatToStrDecimals(15, 5, -inf), "-INF");
}

TEST(PProcFormat, UsesProgramDecimalSeparator) {
  SeparatorScope sep(',');
  EXPECT_EQ(KDFloatToStr1(3, 12.34), "12,3");
  EXPECT_EQ(KDFloatToStr1(3, -0.5), "-0,500");
  EXPECT_EQ(KDFloatToStr1(3, 1e20), "1,00000000000000E+20");
}

TEST(PProcFormat, ColumnHelpers) {
  EXPECT_EQ(PadRight("abc", 2), "ab");
  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  EXPECT_EQ(PadLeft("7", 3), "  7");
  // Too long a text loses its end here as well, not its beginning, although the padding goes in
  // front.
  EXPECT_EQ(PadLeft("12345", 3), "123");
  // Three spaces are left over; the odd one goes to the left.
  EXPECT_EQ(CenterText("(12)", 7), "  (12) ");
  EXPECT_EQ(CenterText("123456789", 7), "1234567");
  EXPECT_EQ(CenterText("abc", 3), "abc");
  EXPECT_EQ(PadRight("x", 0), "");
  // Widths count characters of UTF-8 texts.
  EXPECT_EQ(PadRight("\xC2\xB0" "C", 4), "\xC2\xB0" "C  ");
  EXPECT_EQ(PadLeft("5\xC2\xB0" "C", 2), "5\xC2\xB0");
}

TEST(PProcYield, HookAndWait) {
  int calls = 0;
  SetYieldHook(nullptr);
  EXPECT_FALSE(YieldHookSet());
  DoProcessMessages();  // nothing set: does nothing
  SetYieldHook([&] { ++calls; });
  EXPECT_TRUE(YieldHookSet());
  DoProcessMessages();
  EXPECT_EQ(calls, 1);

  // The waits below add up to more than 70 seconds, which the fake clock spares the test run.
  platform::FakeClockScope clock;
  calls = 0;
  WaitMs(0, true);
  EXPECT_EQ(calls, 1);  // one pass
  calls = 0;
  const uint32_t before = platform::TickCount();
  WaitMs(50, true);
  EXPECT_GE(platform::TickCount() - before, 50u);
  EXPECT_GE(calls, 2);
  calls = 0;
  WaitMs(20, false);
  EXPECT_EQ(calls, 0);
  // A wait past the 16-bit range still ends.
  const uint32_t start = platform::TickCount();
  // A 16-bit count would turn 70000 into 70000 - 65536 = 4464 and end the wait too early.
  WaitMs(70000, false);
  EXPECT_GE(platform::TickCount() - start, 70000u);
  // The hook holds a reference to the local variable calls and must not outlive this test.
  SetYieldHook(nullptr);
}

#include "Integral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Integral, Gauss16IsExactForPolynomialsUpToDegree31) {
  struct Case {
    int degree;
    double a, b;
  };
  const Case cases[] = {{0, -1.0, 2.0}, {1, 0.5, 4.0}, {5, -1.0, 2.0}, {17, 0.0, 1.0}, {31, 0.0, 1.0}};
  for (const Case& c : cases) {
    auto f = [&](double x) { return std::pow(x, c.degree); };
    const double exact =
        (std::pow(c.b, c.degree + 1) - std::pow(c.a, c.degree + 1)) / (c.degree + 1);
    EXPECT_NEAR(Gauss16(c.a, c.b, f), exact, 1e-13 * std::max(1.0, std::fabs(exact)))
        << "degree " << c.degree;
  }
  // Degree 32 is the first the rule misses.
  auto f32 = [](double x) { return std::pow(x, 32); };
  EXPECT_GT(std::fabs(Gauss16(-1.0, 1.0, f32) - 2.0 / 33.0), 1e-12);
}

TEST(Integral, TrapetsiSumsEndPointsByHalves) {
  bool error = true;
  // Linear: exact with any n.
  EXPECT_DOUBLE_EQ(Trapetsi(3, [](double x) { return 2 * x + 1; }, 0.0, 3.0, error), 12.0);
  EXPECT_FALSE(error);
  // x^2 on [0, 1] with two intervals: 0.5 * (0/2 + 0.25 + 1/2) = 0.375.
  EXPECT_DOUBLE_EQ(Trapetsi(2, [](double x) { return x * x; }, 0.0, 1.0, error), 0.375);
  EXPECT_FALSE(error);
  // n <= 0 sets the error flag and never calls the integrand.
  int calls = 0;
  auto counted = [&](double) { ++calls; return 1.0; };
  EXPECT_EQ(Trapetsi(0, counted, 0.0, 1.0, error), 0.0);
  EXPECT_TRUE(error);
  Trapetsi(-2, counted, 0.0, 1.0, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(calls, 0);
}

TEST(Integral, AdaptiveGaussStatusesAndSplitCounts) {
  // |x| on [-1, 3]: Gauss16 is exact on every interval without the kink at 0.
  // Split 1 ([-1,3]) fails and continues right with [1,3]; split 2 accepts 4;
  // split 3 ([-1,1]) fails and continues with [0,1]; splits 4 and 5 accept
  // 0.5 and 0.5.
  auto kink = [](double x) { return std::fabs(x); };
  struct Case {
    int32_t maxSplits;
    double tolerance;
    double value;
    int32_t splits;
    int32_t status;
  };
  const Case cases[] = {
      {50, 1e-9, 5.0, 5, agsOk},
      {3, 1e-9, 5.0, 3, agsMaxSplitsReached},  // split 3 accepted at the limit: 4 + 1
      {2, 1e-9, 4.0, 2, agsMaxSplitsReached},  // stops with the right part only
      {1, 1e-9, Gauss16(-1, 1, kink) + 4.0, 1, agsMaxSplitsReached},
      {0, 1e-9, Gauss16(-1, 1, kink) + 4.0, 1, agsMaxSplitsReached},
      {50, 10.0, Gauss16(-1, 1, kink) + 4.0, 1, agsOk},  // loose tolerance accepts at once
      {50, -0.1, 0.0, 0, agsNegativeTolerance},
      {-1, 0.1, 0.0, 0, agsNegativeMaxSplits},
  };
  for (const Case& c : cases) {
    const TAdaptiveGaussResult r = AdaptiveGauss(c.maxSplits, kink, c.tolerance, -1.0, 3.0);
    EXPECT_NEAR(r.Value, c.value, 1e-12) << "max " << c.maxSplits << " tol " << c.tolerance;
    EXPECT_EQ(r.Splits, c.splits) << "max " << c.maxSplits << " tol " << c.tolerance;
    EXPECT_EQ(r.Status, c.status) << "max " << c.maxSplits << " tol " << c.tolerance;
  }
}

TEST(Integral, AdaptiveGaussConvergesOnASharpPeak) {
  // 1/(1 + 100 x^2) on [-1, 1] is atan(10)/5; one Gauss16 rule alone misses it.
  auto peak = [](double x) { return 1.0 / (1.0 + 100.0 * x * x); };
  const double exact = std::atan(10.0) / 5.0;
  EXPECT_GT(std::fabs(Gauss16(-1.0, 1.0, peak) - exact), 1e-6);
  const TAdaptiveGaussResult r = AdaptiveGauss(500, peak, 1e-10, -1.0, 1.0);
  EXPECT_EQ(r.Status, agsOk);
  EXPECT_GT(r.Splits, 2);
  EXPECT_NEAR(r.Value, exact, 1e-11);
}

}  // namespace

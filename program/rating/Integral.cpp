/*
 * Integrates a function of one variable with a fixed trapezoidal rule, a fixed 16-point
 * Gauss-Legendre rule and an adaptive rule that applies the Gauss rule to ever smaller intervals.
 * The adaptive rule compares an interval's value with the sum over its two halves and keeps
 * postponed left halves on a stack. Nothing outlives a call, and bad arguments come back as a flag
 * or a status, not as an exception.
 */
#include "Integral.h"

#include <cmath>
#include <vector>

double Trapetsi(int32_t n, const TIntegrand& f, double a, double b, bool& error) {
  error = n <= 0;
  if (error) return 0.0;
  const double h = (b - a) / n;
  double sum = (f(a) + f(b)) / 2.0;
  for (int32_t i = 1; i < n; ++i) sum += f(a + i * h);
  return h * sum;
}

namespace {
// Positive nodes of the 16-point Gauss-Legendre rule and their weights; the
// rule uses each at +x and -x.
constexpr double kNodes[8] = {
    0.0950125098376374, 0.2816035507792589, 0.4580167776572274, 0.6178762444026438,
    0.7554044083550030, 0.8656312023878318, 0.9445750230732326, 0.9894009349916499};
constexpr double kWeights[8] = {
    0.1894506104550685, 0.1826034150449236, 0.1691565193950025, 0.1495959888165767,
    0.1246289712555339, 0.0951585116824928, 0.0622535239386479, 0.0271524594117541};
}  // namespace

double Gauss16(double a, double b, const TIntegrand& f) {
  const double half = (b - a) / 2.0;
  const double mid = (a + b) / 2.0;
  double sum = 0.0;
  for (int k = 0; k < 8; ++k) {
    sum += kWeights[k] * (f(mid - half * kNodes[k]) + f(mid + half * kNodes[k]));
  }
  return half * sum;
}

TAdaptiveGaussResult AdaptiveGauss(int32_t maxSplits, const TIntegrand& f, double tolerance,
                                   double a, double b) {
  TAdaptiveGaussResult result;
  if (tolerance < 0.0) {
    result.Status = agsNegativeTolerance;
    return result;
  }
  if (maxSplits < 0) {
    result.Status = agsNegativeMaxSplits;
    return result;
  }
  struct Interval {
    double a, b, value;
  };
  std::vector<Interval> stack;
  Interval current{a, b, Gauss16(a, b, f)};
  for (;;) {
    ++result.Splits;
    const double m = (current.a + current.b) / 2.0;
    const double left = Gauss16(current.a, m, f);
    const double right = Gauss16(m, current.b, f);
    const double sum = left + right;
    const bool atLimit = result.Splits >= maxSplits;
    // The tolerance is relative to the halves' sum: at 0.05, halves of 1.0 and 1.2 accept a whole
    // of 2.1, since 0.1 is not above 0.11.
    if (std::fabs(current.value - sum) > std::fabs(sum * tolerance) && !atLimit) {
      stack.push_back({current.a, m, left});
      current = {m, current.b, right};
      continue;
    }
    result.Value += sum;
    // Intervals still on the stack are left out here, so Value then covers just the part of the
    // range accepted so far.
    if (atLimit) {
      result.Status = agsMaxSplitsReached;
      return result;
    }
    if (stack.empty()) return result;
    current = stack.back();
    stack.pop_back();
  }
}

#pragma once
// Numerical integration of a function of one variable over [a, b]: the
// trapezoidal rule on n equal intervals, the 16-point Gauss-Legendre rule,
// and an adaptive Gauss rule that halves intervals until the two halves
// agree with their whole within a relative tolerance. The two-phase
// processes average their boiling and condensing coefficients and the
// two-phase pressure-drop multiplier over the vapour quality with these.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The integrand is any callable taking and returning a double (a lambda
// whose closure holds the calculation object it belongs to); the rules are
// templates so that the integrand's calls are direct.

// Trapezoidal rule with n intervals: h = (b - a)/n,
// h*(f(a)/2 + f(a+h) + ... + f(b-h) + f(b)/2). n <= 0 sets error and
// returns 0 without evaluating f.
template <class F>
double Trapetsi(int32_t n, const F& f, double a, double b, bool& error) {
  error = n <= 0;
  if (error) return 0.0;
  const double h = (b - a) / n;
  double sum = (f(a) + f(b)) / 2.0;
  for (int32_t i = 1; i < n; ++i) sum += f(a + i * h);
  return h * sum;
}

namespace integral_detail {
// Positive nodes of the 16-point Gauss-Legendre rule and their weights; the
// rule uses each at +x and -x.
inline constexpr double kNodes[8] = {
    0.0950125098376374, 0.2816035507792589, 0.4580167776572274, 0.6178762444026438,
    0.7554044083550030, 0.8656312023878318, 0.9445750230732326, 0.9894009349916499};
inline constexpr double kWeights[8] = {
    0.1894506104550685, 0.1826034150449236, 0.1691565193950025, 0.1495959888165767,
    0.1246289712555339, 0.0951585116824928, 0.0622535239386479, 0.0271524594117541};
}  // namespace integral_detail

// ((b - a)/2) * sum of w_k f((b - a)/2 x_k + (a + b)/2) over the 16
// Gauss-Legendre nodes x_k and weights w_k; exact for polynomials up to
// degree 31.
template <class F>
double Gauss16(double a, double b, const F& f) {
  using integral_detail::kNodes;
  using integral_detail::kWeights;
  const double half = (b - a) / 2.0;
  const double mid = (a + b) / 2.0;
  double sum = 0.0;
  for (int k = 0; k < 8; ++k) {
    sum += kWeights[k] * (f(mid - half * kNodes[k]) + f(mid + half * kNodes[k]));
  }
  return half * sum;
}

// Outcome of AdaptiveGauss.
enum TAdaptiveGaussStatus : int32_t {
  agsOk = 0,                // every interval met the tolerance
  agsNegativeTolerance = 1,  // tolerance < 0: nothing computed
  agsNegativeMaxSplits = 2,  // max splits < 0: nothing computed
  agsMaxSplitsReached = 3,   // stopped at the split limit; the value is the sum so far
};

struct TAdaptiveGaussResult {
  double Value = 0.0;
  int32_t Splits = 0;
  int32_t Status = agsOk;
};

// Adaptive Gauss integration with an explicit stack of intervals. Each
// split halves the current interval; when the halves' sum differs from the
// interval's own value by more than |sum * tolerance| the left half waits on
// the stack and the right half is split next, otherwise the sum is accepted
// and the next interval comes off the stack. The split that reaches
// maxSplits is accepted whatever its error and ends the integration with
// status agsMaxSplitsReached (maxSplits 0 therefore allows one split).
template <class F>
TAdaptiveGaussResult AdaptiveGauss(int32_t maxSplits, const F& f, double tolerance, double a, double b) {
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
  // The intervals waiting; most integrations need a few, so the first
  // ones take no allocation.
  Interval fixed[16];
  std::vector<Interval> more;
  size_t waiting = 0;
  Interval current{a, b, Gauss16(a, b, f)};
  for (;;) {
    ++result.Splits;
    const double m = (current.a + current.b) / 2.0;
    const double left = Gauss16(current.a, m, f);
    const double right = Gauss16(m, current.b, f);
    const double sum = left + right;
    const bool atLimit = result.Splits >= maxSplits;
    if (std::fabs(current.value - sum) > std::fabs(sum * tolerance) && !atLimit) {
      const Interval wait{current.a, m, left};
      if (waiting < 16) {
        fixed[waiting] = wait;
      } else {
        more.push_back(wait);
      }
      ++waiting;
      current = {m, current.b, right};
      continue;
    }
    result.Value += sum;
    if (atLimit) {
      result.Status = agsMaxSplitsReached;
      return result;
    }
    if (waiting == 0) return result;
    --waiting;
    if (waiting < 16) {
      current = fixed[waiting];
    } else {
      current = more.back();
      more.pop_back();
    }
  }
}

// The parts of an integrand that depend on the integration variable alone,
// kept for each node in the order an integration asks for its nodes. An
// iteration that integrates over the same limits pass after pass with other
// parameters asks for the same nodes in the same order, so a node asked for
// at the same place with the same value takes its parts from here; any
// other has them made (make(x)) and stored in its place. Restart() before
// each integration. TParts is default-constructible; make returns one.
template <class TParts>
class TNodeParts {
 public:
  void Restart() { FNext = 0; }
  // Forgets every node (the parameters the parts depend on changed).
  void Clear() {
    FNodes.clear();
    FNext = 0;
  }
  template <class Make>
  TParts& At(double x, Make make) {
    if (FNext == FNodes.size()) FNodes.emplace_back();
    TNode& n = FNodes[FNext++];
    if (n.X != x) n = {x, make(x)};
    return n.Parts;
  }

 private:
  struct TNode {
    double X = std::numeric_limits<double>::quiet_NaN();  // no value matches an unset node
    TParts Parts{};
  };
  std::vector<TNode> FNodes;
  size_t FNext = 0;
};

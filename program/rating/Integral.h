#pragma once
// Numerical integration of a function of one variable over [a, b]: the
// trapezoidal rule on n equal intervals, the 16-point Gauss-Legendre rule,
// and an adaptive Gauss rule that halves intervals until the two halves
// agree with their whole within a relative tolerance. The two-phase
// processes average their boiling and condensing coefficients and the
// two-phase pressure-drop multiplier over the vapour quality with these.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The integrand; the calculation object it belongs to travels in the
// closure.
using TIntegrand = std::function<double(double)>;

// Trapezoidal rule with n intervals: h = (b - a)/n,
// h*(f(a)/2 + f(a+h) + ... + f(b-h) + f(b)/2). n <= 0 sets error and
// returns 0 without evaluating f.
double Trapetsi(int32_t n, const TIntegrand& f, double a, double b, bool& error);

// ((b - a)/2) * sum of w_k f((b - a)/2 x_k + (a + b)/2) over the 16
// Gauss-Legendre nodes x_k and weights w_k; exact for polynomials up to
// degree 31.
double Gauss16(double a, double b, const TIntegrand& f);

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
TAdaptiveGaussResult AdaptiveGauss(int32_t maxSplits, const TIntegrand& f, double tolerance,
                                   double a, double b);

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

/*
 * Evaluates each function with one of two polynomials in Horner form, a series near zero or a form
 * for large arguments with the exponential and the square root taken out. K0 and K1 call I0 and I1
 * in their lower range, where x is at most 2 and those functions take their own lower branch.
 */
#include "Bessel.h"

#include <cmath>

// I0 and I1 break at |x| = 3.75 (9.8.1 to 9.8.4); K0 and K1 at x = 2
// (9.8.5 to 9.8.8), below which they use ln(x/2) and I0 or I1.

double BesselI0(double x) {
  // Working on |x| makes the result the same for x and -x.
  const double ax = std::fabs(x);
  if (ax <= 3.75) {
    const double t = (x / 3.75) * (x / 3.75);
    return 1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 +
           t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
  }
  const double t = 3.75 / ax;
  return std::exp(ax) / std::sqrt(ax) *
         (0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 +
          t * (0.00916281 + t * (-0.02057706 + t * (0.02635537 +
          t * (-0.01647633 + t * 0.00392377))))))));
}

double BesselI1(double x) {
  const double ax = std::fabs(x);
  if (ax <= 3.75) {
    const double t = (x / 3.75) * (x / 3.75);
    // The factor x carries the sign here; the upper branch works on |x| and has to put it back at
    // the end.
    return x * (0.5 + t * (0.87890594 + t * (0.51498869 + t * (0.15084934 +
           t * (0.02658733 + t * (0.00301532 + t * 0.00032411))))));
  }
  const double t = 3.75 / ax;
  const double value = std::exp(ax) / std::sqrt(ax) *
         (0.39894228 + t * (-0.03988024 + t * (-0.00362018 + t * (0.00163801 +
          t * (-0.01031555 + t * (0.02282967 + t * (-0.02895312 +
          t * (0.01787654 - t * 0.00420059))))))));
  return x < 0.0 ? -value : value;
}

double BesselK0(double x) {
  if (x <= 2.0) {
    const double t = (x / 2.0) * (x / 2.0);
    // At x = 2 the logarithm is zero and t is 1, so the coefficients alone add up to K0(2), about
    // 0.11389.
    return -std::log(x / 2.0) * BesselI0(x) +
           (-0.57721566 + t * (0.42278420 + t * (0.23069756 + t * (0.03488590 +
            t * (0.00262698 + t * (0.00010750 + t * 0.0000074))))));
  }
  const double t = 2.0 / x;
  return std::exp(-x) / std::sqrt(x) *
         (1.25331414 + t * (-0.07832358 + t * (0.02189568 + t * (-0.01062446 +
          t * (0.00587872 + t * (-0.00251540 + t * 0.00053208))))));
}

double BesselK1(double x) {
  if (x <= 2.0) {
    const double t = (x / 2.0) * (x / 2.0);
    // The 1/x term dominates for small x, so K1 grows much faster towards zero than K0 does.
    return std::log(x / 2.0) * BesselI1(x) +
           (1.0 / x) * (1.0 + t * (0.15443144 + t * (-0.67278579 + t * (-0.18156897 +
            t * (-0.01919402 + t * (-0.00110404 - t * 0.00004686))))));
  }
  const double t = 2.0 / x;
  return std::exp(-x) / std::sqrt(x) *
         (1.25331414 + t * (0.23498619 + t * (-0.03655620 + t * (0.01504268 +
          t * (-0.00780353 + t * (0.00325614 - t * 0.00068245))))));
}

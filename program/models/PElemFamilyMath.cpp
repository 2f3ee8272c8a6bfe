/*
 * Turns air velocity into a heat transfer coefficient in two steps: RegressionE forms e with Re on
 * the element's own D_h, even when RegressionDiameter supplies another diameter, and AlfaFromE
 * converts that e.
 */
#include "PElemFamilyMath.h"

#include <cmath>

double RegressionDiameter(const TElementti& e, int reference) {
  if (reference == 0) return e.D_h;
  return HydraulicDiameter(FinPitch(reference) - e.t, e.FreeWidth, e.s1, e.s2, e.d_c, e.FinSurfaceFactor);
}

double AlfaFromE(const TElementti& e, double eValue, double Pr, double lambda) {
  return e.ElementFactor() * e.FinFactor() * eValue / (std::pow(0.7116, 0.33) * 0.026376) *
         std::pow(Pr, 0.33) * lambda / e.D_h;
}

double RegressionE(const TElementti& e, const TAlfaRegression& r, double w, double nu) {
  const double re = e.InvFreeFlowRatio * w * e.D_h / nu;
  return r.C * std::pow(re, r.n) * RegressionDiameter(e, r.reference);
}

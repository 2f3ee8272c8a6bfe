// The U2 family and the U3 test element.
#include "PElemU2.h"

#include <cmath>

#include "PElemFamilyMath.h"

namespace {
constexpr double mm = 1e-3;
}  // namespace

// Lengths are held in metres, hence the mm factor on every dimension. InitElement comes after all
// the constants are set.
TElementtiU2::TElementtiU2() {
  ElemTyyppi = etU2_ZZ;
  TubeMaterial = 1;
  Coating = 2;
  Staggered = false;
  s1 = 80 * mm;
  s2 = 80 * mm;
  ThinFin = 0.41 * mm;
  ThickFin = 0.41 * mm;
  ThickFinFromCode = 0;
  FinSurfaceFactor = 1.0;
  MaxCollar = 1 * mm;
  d_o0 = 25 * mm;
  d_i0 = 23 * mm;
  d_o = 25.2 * mm;
  BendLength = 127 * mm;
  LambdaFin = 60;
  LambdaTube = 60;
  FinDensity = 7850;
  TubeMassPerMetre = TubeMass(7850);
  FinItem = "13383";
  TubeItem = "xx";
  AllowedFinCodes = {16, 30, 45, 65, 85, 105, 135, 146};
  InitElement();
}

void TElementtiU2::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  TElementti::SetLJ(code);
  // As in the U1 family, the contact between tube and fin adds no resistance.
  R_c = 0;
  const double p = FinPitch(code) * 1000.0;
  // C is positive only for pitches above about 2.85 mm, where the logarithm crosses zero. For p =
  // 6, C is about 6.41 and n about 1.66.
  C = 4.777759 / std::log(0.351208 * p);
  n = 0.174222 * std::log(1.080815 * p) + 1.337145;
}

double TElementtiU2::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  TAlfaRegression r{};
  // Each allowed code has its own pair with reference 0, so the element's own D_h is used
  // throughout. A new allowed code needs a row here as well, or the calculation throws.
  switch (FinCode) {
    case 16: r = {0.708153, 0.130827, 0}; break;
    case 30: r = {0.779322, 0.07743, 0}; break;
    case 45: r = {0.819795, 0.054963, 0}; break;
    case 65: r = {0.830829, 0.047131, 0}; break;
    case 85: r = {0.836897, 0.041519, 0}; break;
    case 105: r = {0.827371, 0.041537, 0}; break;
    case 135: r = {0.810028, 0.043902, 0}; break;
    case 146: r = {0.789609, 0.047926, 0}; break;
    default: throw EInternalError("KD - Internal error: FS, module PElemU2");
  }
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

TElementtiU3::TElementtiU3() {
  ElemTyyppi = etTesti;
  TubeMaterial = 0;
  Coating = 2;
  Staggered = true;
  s1 = 57.74 * mm;
  s2 = 50 * mm;
  ThinFin = 0.40 * mm;
  ThickFin = 0.40 * mm;
  ThickFinFromCode = 0;
  FinSurfaceFactor = 1.02;
  MaxCollar = 8 * mm;
  d_o0 = 20 * mm;
  d_i0 = 18.6 * mm;
  // The 1.4 mm equals d_o0 - d_i0, two walls of 0.7 mm, added to the inner diameter given for the
  // type.
  d_o = InnerDiameterOfType(etTesti) + 1.4 * mm;
  BendLength = 84 * mm;
  LambdaFin = 218;
  LambdaTube = 390;
  FinDensity = 2700;
  TubeMassPerMetre = TubeMass(8950);
  FinItem = "kdU1CAf";
  TubeItem = "kdU1CAt";
  AllowedFinCodes = {16, 30, 45, 65, 85, 105, 135, 146};
  InitElement();
}

// This class derives directly from TElementti, so it gets no zinc weight and has to repeat the U
// corrections itself.
double TElementtiU3::ElementFactor() const { return UElementCorrection(CorrectionSet, ElemTyyppi); }
double TElementtiU3::FinFactor() const { return UFinCorrection(CorrectionSet, FinCode); }

void TElementtiU3::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  double hc = 0;
  // The conductance is looked up before the base call, so that a code without a value throws while
  // the element is still unchanged.
  switch (code) {
    case 16: hc = 5000; break;
    case 30: hc = 3000; break;
    case 45: hc = 2800; break;
    case 65: case 85: case 105: case 135: case 146: hc = 1800; break;
    default: throw EInternalError("KD - Internal error 1 in TElementtiU3.SetLJ in ElemU2");
  }
  TElementti::SetLJ(code);
  // Must follow the base SetLJ, so that the area ratio belongs to the new fin code. A ratio of 15
  // with hc = 3000 gives R_c = 0.005.
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / hc;
  const double p = FinPitch(code) * 1000.0;
  // The U1 formula raised by 15 %: p = 5 gives about 8.42 where U1 has 7.32. The exponent n is the
  // same as in U1.
  C = 1.15 * 11.779 / std::log(p);
  n = -0.026 * std::log(p) + 1.839;
}

double TElementtiU3::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  TAlfaRegression r{};
  if (!U1Regression(FinCode, r)) throw EInternalError("KD - Internal error 1 in TElementtiU3.AlfaU_tod in ElemU2");
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

void RegisterU2Family() {
  RegisterElementClass(etU2_ZZ, [] { return std::make_unique<TElementtiU2>(); });
  RegisterElementClass(etTesti, [] { return std::make_unique<TElementtiU3>(); });
}

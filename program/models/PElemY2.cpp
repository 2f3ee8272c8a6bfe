// The Y2 element family.
#include "PElemY2.h"

#include <cmath>

#include "PElemFamilyMath.h"

namespace {
constexpr double mm = 1e-3;
const char* const kY2Error = "KD - I-error: FS, module PElemY2";
}  // namespace

TElementtiY2::TElementtiY2() {
  ElemTyyppi = etY2_CA;
  TubeMaterial = 0;
  Staggered = true;
  s1 = 28.87 * mm;
  s2 = 25 * mm;
  ThinFin = 0.18 * mm;
  ThickFin = 0.18 * mm;
  ThickFinFromCode = 0;
  FinSurfaceFactor = 1.02;
  // Collar limit less the fin thickness, 4.82 mm, so ThinFin must be set first.
  MaxCollar = 5 * mm - ThinFin;
  d_o0 = 9.52 * mm;
  d_i0 = 8.8 * mm;
  d_o = 9.98 * mm;
  BendLength = 42 * mm;
  LambdaFin = 218;
  LambdaTube = 390;
  FinDensity = 2700;
  TubeMassPerMetre = TubeMass(8950);
  FinItem = "356";
  TubeItem = "117";
  AllowedFinCodes = {2, 4, 10, 15, 25, 35};
  InitElement();
}

void TElementtiY2::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  double hc = 0;
  // Chosen before the base call, so a code without a conductance throws with the element
  // unchanged.
  switch (code) {
    case 2: hc = 8000; break;
    case 4: hc = 7600; break;
    case 10: case 15: hc = 6500; break;
    case 25: hc = 3400; break;
    case 35: hc = 3200; break;
    default: throw EInternalError(kY2Error);
  }
  TElementti::SetLJ(code);
  // Uses the areas left by the base SetLJ for the new code.
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / hc;
  const double p = FinPitch(code) * 1000.0;
  // Takes the pitch in millimetres: p = 3 gives C of about 9.32 and n of about 1.80.
  C = 10.24323 / std::log(p);
  n = 0.017623 * std::log(p) + 1.7786;
}

double TElementtiY2::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  TAlfaRegression r{};
  // Three fits serve six codes. Codes 4, 15 and 25 take the pair of 2, 10 and 35 together with the
  // regression diameter at that code's fin spacing, while Re keeps the element's own D_h.
  switch (FinCode) {
    case 2: r = {0.804759, 0.528288, 0}; break;
    case 4: r = {0.804759, 0.528288, 2}; break;
    case 10: r = {0.771132, 0.492881, 0}; break;
    case 15: r = {0.771132, 0.492881, 10}; break;
    case 25: r = {0.812882, 0.206814, 35}; break;
    case 35: r = {0.812882, 0.206814, 0}; break;
    default: throw EInternalError(kY2Error);
  }
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

void RegisterY2Family() {
  RegisterElementClass(etY2_CA, [] { return std::make_unique<TElementtiY2>(); });
}

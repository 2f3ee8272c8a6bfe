// The Y1 element family.
#include "PElemY1.h"

#include <cmath>

#include "PElemFamilyMath.h"

namespace {

constexpr double mm = 1e-3;

// Conductance falls as the fin code rises. Codes without a value throw, so SetLJ depends on this
// list covering every entry of AllowedFinCodes.
double Y1ContactConductance(uint8_t code) {
  switch (code) {
    case 2: return 8000;
    case 4: return 7600;
    case 10: return 6500;
    case 15: return 5900;
    case 25: return 3200;
    case 35: return 3000;
    case 45: return 2800;
    case 55: return 2300;
    case 65: case 105: return 1800;
    default: throw ELaitonLJako();
  }
}

// Codes that share a pair also share a reference spacing: 25 and 45 use the constants of 35 and
// its regression diameter. Their results still differ, because Re and the final division use each
// code's own D_h.
bool Y1Regression(uint8_t code, TAlfaRegression& r) {
  switch (code) {
    case 2: r = {0.846519, 0.316223, 0}; return true;
    case 4: r = {0.846519, 0.316223, 2}; return true;
    case 10: r = {0.804142, 0.303528, 0}; return true;
    case 15: r = {0.804142, 0.303528, 10}; return true;
    case 25: case 45: r = {0.808464, 0.172939, 35}; return true;
    case 35: r = {0.808464, 0.172939, 0}; return true;
    case 55: r = {0.810705, 0.120838, 65}; return true;
    case 65: r = {0.810705, 0.120838, 0}; return true;
    case 85: r = {0.806272, 0.093722, 105}; return true;
    case 105: r = {0.806272, 0.093722, 0}; return true;
    default: return false;
  }
}

}  // namespace

TElementtiY1::TElementtiY1() {
  ElemTyyppi = etY1_CA;
  TubeMaterial = 0;
  Staggered = true;
  s1 = 64 * mm;
  s2 = 32 * mm;
  ThinFin = 0.18 * mm;
  ThickFin = 0.27 * mm;
  ThickFinFromCode = 25;
  FinSurfaceFactor = 1.02;
  // Depends on ThickFin being set above; gives 7.73 mm.
  MaxCollar = 8 * mm - ThickFin;
  d_o0 = 17 * mm;
  d_i0 = 16 * mm;
  d_o = 17.72 * mm;
  BendLength = 75 * mm;
  LambdaFin = 218;
  LambdaTube = 390;
  FinDensity = 2700;
  TubeMassPerMetre = TubeMass(8950);
  FinItem = "86215";
  TubeItem = "125";
  AllowedFinCodes = {2, 4, 10, 15, 25, 35, 45, 55, 65, 105};
  InitElement();
}

// Neutral value for copper tubes; the steel classes override it.
double TElementtiY1::ContactFactor(uint8_t) const { return 1.0; }

void TElementtiY1::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  // Both lookups run before the base call, so an unknown code throws before the element has
  // changed.
  const double hc = Y1ContactConductance(code);
  const double factor = ContactFactor(code);
  TElementti::SetLJ(code);
  // Needs the areas of the new code, hence its place after the base call. With an area ratio of
  // 15, code 35 (hc = 3000) and both correction factors at 1, copper gets 0.005, and etY1_ZA with
  // its factor of 1.95 gets 0.00975.
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / hc / (ElementFactor() * FinFactor()) * factor;
  const double p = FinPitch(code) * 1000.0;
  C = 11.4132 / std::log(p);
  n = 0.01667 * std::log(p) + 1.6547;
  // Thin fins are used below code 25 and thick ones from 25 up, so code 15 gets 86215 and code 35
  // gets 106146.
  FinItem = code < ThickFinFromCode ? "86215" : "106146";
}

double TElementtiY1::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  TAlfaRegression r;
  if (!Y1Regression(FinCode, r)) throw ELaitonLJako();
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

// The base constructor has already filled in the copper data, so only the differences are set.
// TubeMass is repeated because the wall and density changed. InitElement is repeated because
// virtual calls made during the base constructor do not reach the overrides of this class.
TElementtiY1_FeSS_Al::TElementtiY1_FeSS_Al() {
  ElemTyyppi = etY1_ZA;
  TubeMaterial = 3;
  d_i0 = 15 * mm;
  d_o = 17.75 * mm;
  LambdaTube = 60;
  TubeMassPerMetre = TubeMass(7850);
  TubeItem = "38695";
  InitElement();
}

// Reached through the virtual call in SetLJ. The factor peaks at 2.0 for code 45 and falls on both
// sides, so values for other codes cannot be read off a simple trend.
double TElementtiY1_FeSS_Al::ContactFactor(uint8_t code) const {
  switch (code) {
    case 2: case 4: case 10: case 15: return 1.5;
    case 25: return 1.8;
    case 35: return 1.95;
    case 45: return 2.0;
    case 55: return 1.92;
    case 65: return 1.85;
    case 105: return 1.8;
    default: throw ELaitonLJako();
  }
}

TElementtiY1_RSt_Al::TElementtiY1_RSt_Al() {
  ElemTyyppi = etY1_SA;
  TubeMaterial = 2;
  d_i0 = 15.6 * mm;
  d_o = 17.68 * mm;
  LambdaTube = 22;
  TubeMassPerMetre = TubeMass(7850);
  TubeItem = "220533";
  // Repeated for the same reason as in the other steel class: the first run saw the copper tube.
  InitElement();
}

double TElementtiY1_RSt_Al::ContactFactor(uint8_t code) const {
  switch (code) {
    case 2: case 4: case 15: return 1.35;
    case 10: return 1.4;
    case 25: return 1.75;
    case 35: return 1.9;
    case 45: return 1.95;
    case 55: return 1.88;
    case 65: return 1.82;
    case 105: return 1.8;
    default: throw ELaitonLJako();
  }
}

void RegisterY1Family() {
  RegisterElementClass(etY1_CA, [] { return std::make_unique<TElementtiY1>(); });
  RegisterElementClass(etY1_ZA, [] { return std::make_unique<TElementtiY1_FeSS_Al>(); });
  RegisterElementClass(etY1_SA, [] { return std::make_unique<TElementtiY1_RSt_Al>(); });
}

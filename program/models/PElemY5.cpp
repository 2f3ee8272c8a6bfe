// The Y5 element family.
#include "PElemY5.h"

#include <cmath>

#include "PElemFamilyMath.h"

namespace {

constexpr double mm = 1e-3;

using Regression = TAlfaRegression;

// Y5, Y5_CA_XH and Y5_014 regressions by fin-pitch code.
bool Y5Regression(uint8_t code, Regression& r) {
  switch (code) {
    case 1: case 4: r = {0.879396, 0.285697, 2}; return true;
    case 2: r = {0.879396, 0.285697, 0}; return true;
    case 7: case 8: case 12: case 13: case 15: r = {0.8472, 0.260397, 10}; return true;
    case 10: r = {0.8472, 0.260397, 0}; return true;
    case 25: case 27: case 30: case 45: case 50: r = {0.863233, 0.130104, 35}; return true;
    case 35: r = {0.863233, 0.130104, 0}; return true;
    case 55: case 60: case 63: r = {0.846386, 0.102523, 65}; return true;
    case 65: r = {0.846386, 0.102523, 0}; return true;
    case 85: r = {0.844336, 0.078813, 105}; return true;
    case 105: r = {0.844336, 0.078813, 0}; return true;
    default: return false;
  }
}

}  // namespace

// Derived constructors run after this one has already called InitElement with the plain Y5 data.
// They therefore overwrite what differs and call InitElement again.
TElementtiY5::TElementtiY5() {
  ElemTyyppi = etY5_CA;
  TubeMaterial = 0;
  Staggered = true;
  s1 = 35 * mm;
  s2 = 30.31 * mm;
  ThinFin = 0.18 * mm;
  ThickFin = 0.25 * mm;
  ThickFinFromCode = 25;
  FinSurfaceFactor = 1.02;
  MaxCollar = 8 * mm - ThickFin;
  d_o0 = 12.7 * mm;
  d_i0 = 11.94 * mm;
  d_o = 13.53 * mm;
  BendLength = 52 * mm;
  LambdaFin = 218;
  LambdaTube = 390;
  FinDensity = 2700;
  TubeMassPerMetre = TubeMass(8950);
  Roughness = 0.0015 * mm;
  FinItem = "86215";
  TubeItem = "9787";
  AllowedFinCodes = {2, 4, 7, 8, 10, 12, 13, 15, 25, 27, 30, 35, 45, 50, 55, 60, 63, 65, 85, 105};
  InitElement();
}

double TElementtiY5::ContactConductance(uint8_t code) const {
  switch (code) {
    case 1: return 5900;
    case 2: return 5700;
    case 4: return 5300;
    case 7: return 4850;
    case 8: return 4760;
    case 10: return 4400;
    case 12: case 13: return 4300;
    case 15: return 4200;
    // The value depends on whether the thick fin starts at this code. The base element, with 25,
    // gets 4000; the epoxy element, with 153, gets 3700.
    case 25: return ThickFinFromCode < 26 ? 4000 : 3700;
    case 27: return 3960;
    case 30: return 3900;
    case 35: return 3800;
    case 45: return 3400;
    case 50: return 3175;
    case 55: return 2950;
    case 60: return 2725;
    case 63: return 2590;
    case 65: case 85: case 105: return 2500;
    default: throw EInternalError("KD - Internal error: FS, module PElemY5");
  }
}

// Reads FinCode, so the base's SetLJ must have run for the new code. C and n follow the logarithm
// of the pitch in mm: a pitch of 2 gives C ≈ 18.97 and n ≈ 1.625. The pitch must be above 1 mm,
// where the logarithm is zero and C would divide by it.
void TElementtiY5::SetY5Constants(double hc) {
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / hc;
  R_c /= ElementFactor() * FinFactor();
  const double p = FinPitch(FinCode) * 1000.0;
  C = 13.15 / std::log(p);
  n = 0.218491 * std::log(p) + 1.473933;
}

void TElementtiY5::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  // Looked up before the base's SetLJ, so a code without a conductance throws while the element
  // still holds its former fin data.
  const double hc = ContactConductance(code);
  TElementti::SetLJ(code);
  SetY5Constants(hc);
  // The item follows the fin thickness: code 15 gets the thin fin's item, code 25 and up the thick
  // fin's.
  FinItem = code < ThickFinFromCode ? "86215" : "104968";
}

// Works from the current FinCode and leaves the resistance terms to the caller, which lets the
// epoxy element reuse it and add its coating afterwards.
double TElementtiY5::Y5Alfa(double w, double Pr, double lambda, double nu) const {
  Regression r;
  if (!Y5Regression(FinCode, r)) throw EInternalError("KD - Internal error: FS, module PElemY5");
  return AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda);
}

double TElementtiY5::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  return FinishAlfa(terms, Y5Alfa(w, Pr, lambda, nu));
}

// For accessory codes 1 and 2, error 210 is added when the tubes per circuit equal half the rows
// in use, such as 2 tubes with 4 rows. It is collected in the list, not thrown.
void TElementtiY5::AccessoryCheck(int32_t code, TErrorList& errors) {
  if ((code == 1 || code == 2) && TubesPerCircuit == RowsInUse / 2) errors.Add(210);
}

// Changes just the tube: SetLJ and AlfaU_tod are inherited, so fin items, contact resistance and
// air-side regression stay those of the plain Y5. The tube mass is given directly instead of being
// derived by TubeMass.
TElementtiY5_CA_XH::TElementtiY5_CA_XH() {
  ElemTyyppi = etY5_CA_XH;
  InnerGrooved = 1;
  d_i0 = 11.73 * mm;
  TubeMassPerMetre = 0.149;
  Roughness = 0;
  TubeItem = "kdY5XH";
  InitElement();
}

TElementtiY5_014::TElementtiY5_014() {
  ElemTyyppi = etY5_CA_Wev;
  ThinFin = 0.14 * mm;
  // No thick fin is needed, because the allowed codes end at 15 and the inherited thick-fin limit
  // is 25.
  ThickFin = 0;
  MaxCollar = 4 * mm;
  FinItem = "222020";
  AllowedFinCodes = {2, 4, 7, 8, 10, 15};
  InitElement();
}

// Calls the root class's SetLJ, not that of TElementtiY5, and so repeats the Y5 steps itself. The
// switch comes first, so an unlisted code throws before anything is changed.
void TElementtiY5_014::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  double factor = 0;
  switch (code) {
    case 1: case 2: case 10: case 15: case 25: factor = 0.95; break;
    case 4: factor = 0.97; break;
    case 7: case 8: factor = 0.96; break;
    default: throw EInternalError("KD - Internal error in TElementtiY5_014.SetLJ() in module PElemY5");
  }
  const double hc = ContactConductance(code);
  TElementti::SetLJ(code);
  SetY5Constants(hc);
  // Must follow SetY5Constants, which assigns R_c anew. For code 4 the factor 0.97 acts like
  // raising the conductance from 5300 to about 5464.
  R_c *= factor;
  FinItem = "222020";
}

TElementtiY5_020Epoxy::TElementtiY5_020Epoxy() {
  ElemTyyppi = etY5_CAEpo;
  Coating = 1;
  ThinFin = 0.18 * mm;
  ThickFin = 0;
  // Lies above all the allowed codes, so none of them reaches the thick fin, whose thickness is 0
  // here. It also selects the lower contact conductance for code 25.
  ThickFinFromCode = 153;
  MaxCollar = 4 * mm;
  LambdaFin = 180;
  FinItem = "222080";
  AllowedFinCodes = {4, 7, 8, 10, 15, 25};
  InitElement();
}

void TElementtiY5_020Epoxy::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  switch (code) {
    case 1: case 2: case 4: case 7: case 8: case 10: case 15: case 25: break;
    default: throw EInternalError("KD - Internal error in TElementtiY5_020Epoxy.SetLJ() in module PElemY5");
  }
  const double hc = ContactConductance(code);
  TElementti::SetLJ(code);
  SetY5Constants(hc);
  FinItem = "222080";
}

// The coating reaches the caller through terms.R_sum; the returned value is the one FinishAlfa
// gave before the coating was added.
double TElementtiY5_020Epoxy::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  const double alfa = FinishAlfa(terms, Y5Alfa(w, Pr, lambda, nu));
  // The epoxy coating adds its resistance in series.
  terms.R_sum += 0.0025;
  return alfa;
}

TElementtiY5_014_turb::TElementtiY5_014_turb() {
  ElemTyyppi = etY5_CAT;
  ThinFin = 0.14 * mm;
  ThickFin = 0;
  MaxCollar = 4 * mm;
  FinItem = "222020";
  AllowedFinCodes = {4, 7, 8, 10};
  InitElement();
}

void TElementtiY5_014_turb::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  double factor = 1.0, c = 0, exponent = 0;
  switch (code) {
    case 4: factor = 1.0; c = 23.299; exponent = 1.6454; break;
    case 7: case 8: factor = 0.95; c = 20.364; exponent = 1.6772; break;
    case 10: factor = 0.95; c = 19.598; exponent = 1.6719; break;
    default:
      throw EInternalError("KD - Internal error in TElementtiY5_014_turb.SetLJ() in module PElemY5");
  }
  const double hc = ContactConductance(code);
  TElementti::SetLJ(code);
  // Needed here for R_c alone. The C and n it derives from the pitch are replaced below by the
  // values of this fin, so those assignments must stay after it.
  SetY5Constants(hc);
  R_c *= factor;
  C = c;
  n = exponent;
  FinItem = "222020";
}

// Uses its own regression pairs instead of the Y5 table. Code 8 borrows the pair of code 7 and
// names 7 as its reference; the others have their own.
double TElementtiY5_014_turb::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  Regression r;
  switch (FinCode) {
    case 4: r = {0.6427, 1.5171, 0}; break;
    case 7: r = {0.6326, 1.44911, 0}; break;
    case 8: r = {0.6326, 1.44911, 7}; break;
    case 10: r = {0.6225, 1.4651, 0}; break;
    default: throw EInternalError("KD - Internal error 2: FS, module PElemY5");
  }
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

// Each key must equal the ElemTyyppi that the constructor sets, or an element created by its key
// would report another type.
void RegisterY5Family() {
  RegisterElementClass(etY5_CA, [] { return std::make_unique<TElementtiY5>(); });
  RegisterElementClass(etY5_CA_XH, [] { return std::make_unique<TElementtiY5_CA_XH>(); });
  RegisterElementClass(etY5_CA_Wev, [] { return std::make_unique<TElementtiY5_014>(); });
  RegisterElementClass(etY5_CAEpo, [] { return std::make_unique<TElementtiY5_020Epoxy>(); });
  RegisterElementClass(etY5_CAT, [] { return std::make_unique<TElementtiY5_014_turb>(); });
}

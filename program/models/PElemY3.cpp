// The Y3 element family.
#include "PElemY3.h"

#include <cmath>
#include <numbers>

#include "PElemFamilyMath.h"

namespace {

constexpr double mm = 1e-3;
// Built during static initialisation, so no smooth-tube element may be created from another unit's
// static objects before this one is ready.
const std::string kSmoothTube = std::string("3/8") + char(34) + "Sm";

// Serves both Y3 branches, so it covers the codes of the 0.15 mm class and those of its derived
// class. Which of them an element accepts is decided by AllowedFinCodes.
double Y3ContactConductance(uint8_t code) {
  switch (code) {
    case 4: return 7752;
    case 8: return 7191;
    case 10: case 15: return 6630;
    case 25: return 3468;
    case 27: return 3427.2;
    case 35: return 3264;
    default:
      throw EInternalError("KD- Internbal error 1 in TElementtiY3_CuAl_016T_XH.SetLJ() in PElemY3");
  }
}

}  // namespace

TElementtiY3_CuAl_016T_XH::TElementtiY3_CuAl_016T_XH() {
  ElemTyyppi = etY3_CAT_XH;
  TubeMaterial = 0;
  InnerGrooved = 1;
  Staggered = true;
  s1 = 25.4 * mm;
  s2 = 22 * mm;
  ThinFin = 0.15 * mm;
  ThickFin = 0.15 * mm;
  ThickFinFromCode = 0;
  FinSurfaceFactor = 1.036;
  MaxCollar = 3.1 * mm - ThinFin;
  d_o0 = 9.52 * mm;
  d_i0 = 8.92 * mm;
  d_o = 9.97 * mm;
  // A half circle whose radius is half of s1: 25.4 / 2 = 12.7 mm, giving about 39.9 mm.
  BendLength = std::numbers::pi * 12.7 * mm;
  LambdaFin = 218;
  LambdaTube = 390;
  FinDensity = 2700;
  // Entered as a fixed value for the grooved tube; the smooth classes calculate theirs from the
  // diameters.
  TubeMassPerMetre = 0.094;
  FinItem = "222031";
  TubeItem = "222032";
  AllowedFinCodes = {4, 8, 10, 15};
  InitElement();
}

void TElementtiY3_CuAl_016T_XH::SetY3Constants(uint8_t code) {
  // Call only after TElementti::SetLJ, which leaves the areas of the new fin code.
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / Y3ContactConductance(code);
  // The Y3 classes compute their pressure drop themselves.
  C = -1;
  n = -1;
}

void TElementtiY3_CuAl_016T_XH::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  // The result is dropped on purpose: the call throws for a code without a conductance before the
  // base method alters the element.
  Y3ContactConductance(code);
  TElementti::SetLJ(code);
  SetY3Constants(code);
}

double TElementtiY3_CuAl_016T_XH::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda,
                                            double nu) {
  // Each code has two fits, one for one or two rows and one for three or more.
  const bool many = Rows > 2;
  TAlfaRegression r{};
  switch (FinCode) {
    case 4: r = many ? TAlfaRegression{0.655538, 1.844088, 0} : TAlfaRegression{0.656028, 1.742916, 0}; break;
    case 8: r = many ? TAlfaRegression{0.643948, 1.794691, 0} : TAlfaRegression{0.647222, 1.665348, 0}; break;
    case 10: r = many ? TAlfaRegression{0.644462, 1.701093, 0} : TAlfaRegression{0.646315, 1.592992, 0}; break;
    case 15: r = many ? TAlfaRegression{0.614287, 1.797171, 0} : TAlfaRegression{0.618917, 1.655338, 0}; break;
    default: throw EInternalError("KD - I-error: FS, module PElemY3");
  }
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

double TElementtiY3_CuAl_016T_XH::dpN_ilma(double w) {
  // A pressure drop fit exists for code 8 alone, so the other allowed codes throw here although
  // AlfaU_tod accepts them.
  if (FinCode != 8) {
    throw EInternalError("KD internal error 2 in TElementtiY3_CuAl_016T_XH.dpN_ilma() in PElemY3");
  }
  if (Rows == 1) return 5.87364 * std::pow(w, 1.7265);
  if (Rows == 2) return 9.7894 * std::pow(w, 1.7265);
  // From three rows on, the three-row fit grows in proportion to the rows: at w = 1, six rows give
  // 14.5363 × 6 / 3 = 29.07.
  return 14.5363 * std::pow(w, 1.709) * Rows / 3.0;
}

double TElementtiY3_CuAl_016T_XH::dp_ilma(double w, double rho, double nu) {
  // The fits hold for a density of 1.2, so rho = 1.08 scales the result by 0.9 before the
  // viscosity correction.
  return dpN_ilma(w) * rho / 1.2 * ViscosityFactor(nu);
}

void TElementtiY3_CuAl_016T_XH::FinalCheck(TErrorList& errors) {
  TElementti::FinalCheck(errors);
  int32_t least = 0;
  if (FPutkitusTapa == 0 || FPutkitusTapa == 1) {
    // Half the rows in use, rounded up, except that three rows need 3: 4 rows need 2 tubes per
    // circuit and 5 rows need 3.
    least = RowsInUse == 3 ? 3 : (RowsInUse + 1) / 2;
  } else if (FPutkitusTapa == 2) {
    least = TubesPerRow;
  } else {
    throw EInternalError("KD: Internal error 1 in TElementtiY3_CuAl_016T_XH.FinalCheck() in PElemY3");
  }
  // Too short a circuit is reported through the error list and does not throw, so it appears
  // alongside what the base check found.
  if (TubesPerCircuit < least) errors.Add(211);
}

TElementtiY3_CuAl_016T_Sm::TElementtiY3_CuAl_016T_Sm() {
  ElemTyyppi = etY3_CAT;
  InnerGrooved = 0;
  d_i0 = 8.52 * mm;
  // Recalculated because the base class entered the mass of the grooved tube; d_i0 has to be
  // changed first.
  TubeMassPerMetre = TubeMass(8950);
  TubeItem = kSmoothTube;
  InitElement();
}

TElementtiY3_CuAl_016_XH::TElementtiY3_CuAl_016_XH() {
  ElemTyyppi = etY3_CA_XH;
  ThinFin = 0.15 * mm;
  ThickFin = 0.17 * mm;
  // Lies between the allowed codes 15 and 25, so 15 keeps the thin fin and 25 and 27 get the thick
  // one.
  ThickFinFromCode = 17;
  MaxCollar = 4.5 * mm - ThinFin;
  FinItem = "222031";
  AllowedFinCodes = {15, 25, 27};
  InitElement();
}

void TElementtiY3_CuAl_016_XH::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  Y3ContactConductance(code);
  TElementti::SetLJ(code);
  // Repeated here because this override calls TElementti::SetLJ directly and bypasses the parent's
  // version.
  SetY3Constants(code);
  FinItem = code < ThickFinFromCode ? "222031" : "209544";
}

double TElementtiY3_CuAl_016_XH::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  // The fits below start at three rows. Fewer rows pass SetLJ and are refused only when the
  // coefficient is calculated.
  if (Rows < 3) throw EInternalError("Kaldora: Y3-CA, 3/4/4.2 mm: MIN(ZL)=3");
  TAlfaRegression r{};
  switch (FinCode) {
    case 15: r = {0.720358, 0.66673827, 0}; break;
    case 25: r = {0.757622, 0.44778294, 0}; break;
    case 27: r = {0.752571, 0.44499312, 0}; break;
    default:
      throw EInternalError("KD: internal error 1 in TElementtiY3_CuAl_016_XH.AlfaU_tod() module PElemY3");
  }
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

double TElementtiY3_CuAl_016_XH::dpN_ilma(double w) {
  // Code 15 is allowed for the element but has no pressure drop fit, so it throws here.
  if (FinCode < 25 || FinCode > 27) {
    throw EInternalError("KD internal error 2 in TElementtiY3_CuAl_016_XH.dpN_ilma() in PElemY3");
  }
  if (Rows <= 2) throw EInternalError("Kaldora: Y3, 4/4.2 mm: MIN(ZL)=3");
  const double pitchMm = FinPitch(FinCode) * 1000.0;
  // The fit is for six rows at a 4.2 mm pitch, scaled up with rows and down with pitch. At w = 1,
  // three rows at 4 mm give 11.911 × 0.5 × 1.05, about 6.25.
  return 11.911 * std::pow(w, 1.8714) * Rows / 6.0 * 4.2 / pitchMm;
}

TElementtiY3_CuAl_016_Sm::TElementtiY3_CuAl_016_Sm() {
  ElemTyyppi = etY3_CA;
  InnerGrooved = 0;
  d_i0 = 8.52 * mm;
  TubeMassPerMetre = TubeMass(8950);
  TubeItem = kSmoothTube;
  // Run again so that the initialisation sees the smooth tube's inner diameter and mass.
  InitElement();
}

void RegisterY3Family() {
  // Each creator returns a fresh element, and its type code must match the ElemTyyppi set in that
  // constructor, since CopyElementti and the stored records recreate elements by that code.
  RegisterElementClass(etY3_CAT_XH, [] { return std::make_unique<TElementtiY3_CuAl_016T_XH>(); });
  RegisterElementClass(etY3_CAT, [] { return std::make_unique<TElementtiY3_CuAl_016T_Sm>(); });
  RegisterElementClass(etY3_CA_XH, [] { return std::make_unique<TElementtiY3_CuAl_016_XH>(); });
  RegisterElementClass(etY3_CA, [] { return std::make_unique<TElementtiY3_CuAl_016_Sm>(); });
}

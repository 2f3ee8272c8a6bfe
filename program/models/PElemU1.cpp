// Hot-dip galvanised elements and the U1 family.
#include "PElemU1.h"

#include <cmath>

#include "PElemFamilyMath.h"

namespace {
constexpr double mm = 1e-3;
}  // namespace

// The base call has to come first, since it works out the tube and fin weights used below. Tubes
// of 10 kg and fins of 6 kg add 4.08 kg of zinc.
void TElementtiKuumaSinkitty::CalcWeights(int32_t connectionCount) {
  TElementti::CalcWeights(connectionCount);
  // The zinc of the galvanising: 25.5 % of tubes and fins, none on connections.
  TotalWeight += 0.255 * (TubeWeight + FinWeight);
}

double TElementtiKuumaSinkitty::ElementFactor() const { return UElementCorrection(CorrectionSet, ElemTyyppi); }
double TElementtiKuumaSinkitty::FinFactor() const { return UFinCorrection(CorrectionSet, FinCode); }

// Codes 45 and 85 borrow the fin spacing of 30 and 105 for the regression diameter. On false, r is
// left untouched, so callers must test the result.
bool U1Regression(uint8_t code, TAlfaRegression& r) {
  switch (code) {
    case 16: r = {0.61, 0.816, 0}; return true;
    case 30: r = {0.665181, 0.44572476, 0}; return true;
    case 45: r = {0.665181, 0.50077177, 30}; return true;
    case 65: r = {0.695389, 0.24870673, 0}; return true;
    case 85: r = {0.68606, 0.19819266, 105}; return true;
    case 105: r = {0.68606, 0.20973786, 0}; return true;
    case 135: r = {0.663434, 0.21482941, 0}; return true;
    case 146: r = {0.64457, 0.22076176, 0}; return true;
    default: return false;
  }
}

TElementtiU1::TElementtiU1() {
  ElemTyyppi = etU1_ZZ;
  TubeMaterial = 1;
  Coating = 2;
  Staggered = true;
  s1 = 57.74 * mm;
  s2 = 50 * mm;
  ThinFin = 0.41 * mm;
  ThickFin = 0.41 * mm;
  ThickFinFromCode = 0;
  FinSurfaceFactor = 1.0;
  MaxCollar = 1 * mm;
  d_o0 = 20 * mm;
  d_i0 = 18 * mm;
  d_o = 20.2 * mm;
  BendLength = 84 * mm;
  LambdaFin = 60;
  LambdaTube = 60;
  FinDensity = 7850;
  // TubeMass is passed only the density, so the tube diameters have to be set above it.
  TubeMassPerMetre = TubeMass(7850);
  FinItem = "13383";
  TubeItem = "179960";
  AllowedFinCodes = {16, 30, 45, 65, 85, 105, 135, 146};
  InitElement();
}

// Rejects a code before the base method changes the element. R_c = 0 means no contact resistance
// between tube and fin.
void TElementtiU1::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  TElementti::SetLJ(code);
  R_c = 0;
  const double p = FinPitch(code) * 1000.0;
  // The fit takes the pitch in millimetres and needs p above 1, where the logarithm is positive.
  // For p = 5, C is about 7.32 and n about 1.80.
  C = 11.779 / std::log(p);
  n = -0.026 * std::log(p) + 1.839;
}

double TElementtiU1::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  TAlfaRegression r{};
  if (!U1Regression(FinCode, r)) throw EInternalError("KD - Internal error: FS, module PElemU1");
  return FinishAlfa(terms, AlfaFromE(*this, RegressionE(*this, r, w, nu), Pr, lambda));
}

void RegisterU1Family() {
  RegisterElementClass(etU1_ZZ, [] { return std::make_unique<TElementtiU1>(); });
}

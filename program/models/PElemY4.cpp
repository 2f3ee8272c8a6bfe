// The Y4 element family.
#include "PElemY4.h"

#include <algorithm>
#include <cmath>

#include "PElemFamilyMath.h"

namespace {

constexpr double mm = 1e-3;
const char* const kY4Error = "KD - Internal error: FS, module PElemY4";

// Both constructors call this first, then set their own surface factor, tube mass and fin codes,
// and finish with InitElement.
void SetY4Constants(TElementti& e) {
  e.TubeMaterial = 0;
  e.Staggered = false;
  e.s1 = 40 * mm;
  e.s2 = 40 * mm;
  e.ThinFin = 0.25 * mm;
  e.ThickFin = 0.25 * mm;
  e.ThickFinFromCode = 0;
  e.MaxCollar = 8 * mm - 0.25 * mm;
  e.d_o0 = 12.7 * mm;
  e.d_i0 = 11.88 * mm;
  e.d_o = 13.53 * mm;
  e.BendLength = 126 * mm;
  e.LambdaFin = 218;
  e.LambdaTube = 390;
  e.FinDensity = 2700;
  e.FinItem = "184630";
  e.TubeItem = "9787";
}

}  // namespace

TElementtiY4_CA::TElementtiY4_CA() {
  ElemTyyppi = etY4_CA;
  SetY4Constants(*this);
  FinSurfaceFactor = 1.0;
  TubeMassPerMetre = TubeMass(8950);
  AllowedFinCodes = {10, 35, 50, 55, 65};
  InitElement();
}

void TElementtiY4_CA::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  double hc = 0;
  switch (code) {
    case 10: hc = 4400; break;
    case 30: hc = 3900; break;
    case 35: hc = 3800; break;
    case 50: hc = 3175; break;
    case 55: hc = 2950; break;
    case 65: hc = 2500; break;
    default: throw EInternalError(kY4Error);
  }
  TElementti::SetLJ(code);
  // Turns the contact conductance hc, given per tube outer area, into a resistance per whole outer
  // area. With an area ratio of 10 and hc 4400 it is about 0.0023.
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / hc;
  // The Y4 elements report no air-side pressure drop.
  C = 0;
  n = 0;
}

// Evaluates a cubic in the Reynolds number, converts the result to α and lets FinishAlfa fill the
// terms. It depends on FinCode, so SetLJ must come first; velocities above 1.3 throw.
double TElementtiY4_CA::AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) {
  if (w > 1.3) throw EInternalError("KD-internal error, Y4 max w0 = 1.3 m/s");
  double k3 = 0, k2 = 0, k1 = 0;
  // Stays 0 where the coefficients belong to the code itself. Otherwise it names the code they are
  // borrowed from: 30 and 35 use those of 50, and 65 those of 55.
  int reference = 0;
  switch (FinCode) {
    case 10: k3 = 8.103e-7; k2 = 6.006e-4; k1 = 0.18224; break;
    case 30: case 35: k3 = 5.3122e-8; k2 = 9.795e-5; k1 = 0.07182; reference = 50; break;
    case 50: k3 = 5.3122e-8; k2 = 9.795e-5; k1 = 0.07182; break;
    case 55: k3 = 4.1473e-8; k2 = 8.3108e-5; k1 = 0.066438; break;
    case 65: k3 = 4.1473e-8; k2 = 8.3108e-5; k1 = 0.066438; reference = 55; break;
    default: throw EInternalError(kY4Error);
  }
  // Below 0.2 m/s the cubic is held at its value for 0.2 and scaled linearly further down, so w =
  // 0.1 gives half of it and w = 0 gives zero. The two parts meet at 0.2 without a step.
  const double velocity = std::max(w, 0.2);
  const double re = InvFreeFlowRatio * velocity * D_h / nu;
  double e = RegressionDiameter(*this, reference) * (k3 * re * re * re - k2 * re * re + k1 * re);
  if (w < 0.2) e *= w / 0.2;
  return FinishAlfa(terms, AlfaFromE(*this, e, Pr, lambda));
}

TElementtiY4_CA_FreeConv::TElementtiY4_CA_FreeConv() {
  ElemTyyppi = etYK;
  SetY4Constants(*this);
  FinSurfaceFactor = 1.02;
  TubeMassPerMetre = TubeMass(8950);
  AllowedFinCodes = {60, 65};
  InitElement();
}

void TElementtiY4_CA_FreeConv::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  if (code != 60 && code != 65) throw EInternalError(kY4Error);
  TElementti::SetLJ(code);
  R_c = (OuterAreaPerPitch / TubeOuterAreaPerPitch) / 2500.0;
  C = 0;
  n = 0;
}

// Rounds the height to whole tube pitches, then an odd count up to the next even one, and
// overwrites H to match. A height of 0.50 m gives 12.5 + 0.52, cut to 13, then 14 tubes and H =
// 0.56 m.
int32_t TElementtiY4_CA_FreeConv::TubesPerRowFromHeight(double height) {
  int32_t tubes = static_cast<int32_t>(std::trunc(height / s1 + 0.52));
  if (tubes % 2 == 1) ++tubes;
  H = tubes * s1;
  TubesPerRow = tubes;
  return tubes;
}

void TElementtiY4_CA_FreeConv::SetGeometry(int32_t tubesPerRow, int32_t, double finnedLength, int32_t,
                                           int32_t, int32_t, uint8_t finCode, bool keepTubesPerCircuit) {
  const bool allowed = tubesPerRow >= 2 && tubesPerRow <= 26 && (tubesPerRow % 2 == 0 || tubesPerRow == 13);
  if (!allowed) throw EKDGeneralError(209);
  // The caller's row and reserve arguments are ignored: 3 rows, 2 in use and one row's worth of
  // reserved tubes are fixed here. With 10 tubes per row, 20 of the 30 are in use.
  TElementti::SetGeometry(tubesPerRow, 3, finnedLength, 2, 0, tubesPerRow, finCode, keepTubesPerCircuit);
}

double TElementtiY4_CA_FreeConv::AlfaU_tod(TAlfaTerms& terms, double, double, double, double) {
  // Clears the terms so that values from an earlier calculation do not stay in the caller's
  // structure.
  terms = TAlfaTerms{};
  return 0.0;
}

void RegisterY4Family() {
  RegisterElementClass(etY4_CA, [] { return std::make_unique<TElementtiY4_CA>(); });
  RegisterElementClass(etYK, [] { return std::make_unique<TElementtiY4_CA_FreeConv>(); });
}

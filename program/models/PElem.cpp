// Coil element base: geometry, circuiting, areas, fin efficiency, air-side
// resistance chain, pressure drop, weights and volumes.
#include "PElem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "Bessel.h"

namespace {

// Keeps one finned-tube block consistent while its size, circuiting and fin pitch change. An
// element comes from the creator registered for its type code; SetGeometry then writes the block
// dimensions, picks a circuiting that fits the free tubes, and ends with SetLJ, which derives the
// fin spacing, areas and wall resistance. The air-side, weight and volume methods read those
// stored results, so they need a geometry set first. Table lookups answer a code outside their
// range with a neutral value, while a bad geometry, circuiting or fin code raises a numbered
// exception.
constexpr double kPi = std::numbers::pi;

const char* const kDesignations[kElementTypeCount] = {
    "Y1-CA",     "Y1-ZA",       "Y1-SA",    "Y2-CA",     "Y3-CAT/XH",    "Y3-CAT",
    "Y3-CA/XH",  "Y3-CA",       "Y3-CAEpo/XH", "Y3-CAEpo", "Y4-CA",      "Y5-CA",
    "Y5-CA/XH",  "Y5-CA/Wev",   "Y5-CA/Wev/XH", "Y5-CAEpo", "Y5-CAEpo/XH", "Y5-CAT",
    "Y5-CAT/XH", "U1-ZZ",       "U2-ZZ",    "(TESTI)",   "YK",
};

// Fin pitch in metres by fin-pitch code, single precision.
struct FinPitchTable {
  // Codes 1 to 149 rise steadily from 1.7 mm to 25 mm; code 17 gives (17 + 15) / 10 = 3.2 mm and
  // code 35 gives 5.0 mm. Codes 0 and 150 to 153 hold -1, meaning no pitch.
  float value[154];
  FinPitchTable() {
    value[0] = -1.0f;
    for (int c = 1; c <= 6; ++c) value[c] = static_cast<float>((1.6 + 0.1 * c) / 1000.0);
    value[7] = 2.25e-3f;
    for (int c = 8; c <= 15; ++c) value[c] = static_cast<float>((1.5 + 0.1 * c) / 1000.0);
    value[16] = 3.08e-3f;
    for (int c = 17; c <= 145; ++c) value[c] = static_cast<float>((c + 15) / 10.0 / 1000.0);
    value[146] = 18e-3f;
    value[147] = 20e-3f;
    value[148] = 24e-3f;
    value[149] = 25e-3f;
    for (int c = 150; c <= 153; ++c) value[c] = -1.0f;
  }
};
const FinPitchTable& Pitches() {
  static const FinPitchTable table;
  return table;
}

const double kInnerDiameterMm[kElementTypeCount] = {
    16.72, 15.75, 16.28, 9.34, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 12.72, 12.72,
    12.72, 12.72, 12.72, 12.72, 12.72, 12.72, 12.72, 18.0, 22.0, 21.0, 12.72,
};

// Relies on the caller to limit the code to 0 to 18, because the open-ended comparisons would also
// give a factor to codes outside that range. A set other than 1 or 2 gives 1.
float ElementFactorSet(int set, int code) {
  if (set == 1) {
    if (code <= 3) return 1.15f;
    if (code <= 10) return 1.0f;
    if (code <= 12) return 1.12f;
    return 1.13f;
  }
  if (set == 2) {
    if (code <= 2) return 1.15f;
    if (code == 3) return 1.18f;
    if (code <= 10) return 1.0f;
    if (code <= 14) return 1.24f;
    if (code <= 16) return 1.2f;
    return 1.24f;
  }
  return 1.0f;
}

// Fin factors of sets 1 and 2 by fin-pitch code 1 to 105.
const float kFinFactor[106] = {
    1.0f,
    1.09f, 1.078f, 1.073f, 1.067f, 1.062f, 1.057f, 1.056f, 1.053f, 1.049f, 1.044f,   // 1-10
    1.043f, 1.041f, 1.038f, 1.036f, 1.035f, 1.032f, 1.03f, 1.028f, 1.026f, 1.024f,   // 11-20
    1.022f, 1.021f, 1.019f, 1.017f, 1.015f, 1.013f, 1.012f, 1.01f, 1.008f, 1.007f,   // 21-30
    1.005f, 1.004f, 1.003f, 1.001f, 1.0f, 1.0f, 0.999f, 0.999f, 0.999f, 0.999f,      // 31-40
    0.998f, 0.998f, 0.998f, 0.997f, 0.997f, 0.994f, 0.991f, 0.988f, 0.986f, 0.983f, // 41-50
    0.981f, 0.979f, 0.977f, 0.975f, 0.973f, 0.971f, 0.969f, 0.968f, 0.967f, 0.965f, // 51-60
    0.964f, 0.963f, 0.962f, 0.961f, 0.96f, 0.959f, 0.959f, 0.958f, 0.957f, 0.957f,  // 61-70
    0.956f, 0.956f, 0.956f, 0.955f, 0.955f, 0.955f, 0.955f, 0.954f, 0.954f, 0.954f, // 71-80
    0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.954f, // 81-90
    0.954f, 0.954f, 0.954f, 0.954f, 0.954f, 0.953f, 0.953f, 0.953f, 0.953f, 0.952f, // 91-100
    0.952f, 0.952f, 0.951f, 0.951f, 0.95f,                                           // 101-105
};

// U-family fin factors of sets 1 and 2 by fin-pitch code 16 to 146.
float UFinFactor(int code) {
  struct Range { int from, to; float value; };
  static const Range ranges[] = {
      {16, 16, 1.063f}, {17, 17, 1.059f}, {18, 18, 1.056f}, {19, 19, 1.053f}, {20, 20, 1.05f},
      {21, 21, 1.047f}, {22, 22, 1.045f}, {23, 23, 1.042f}, {24, 24, 1.039f}, {25, 25, 1.037f},
      {26, 26, 1.035f}, {27, 27, 1.032f}, {28, 28, 1.03f}, {29, 29, 1.029f}, {30, 30, 1.027f},
      {31, 31, 1.026f}, {32, 32, 1.024f}, {33, 33, 1.023f}, {34, 35, 1.022f}, {36, 36, 1.021f},
      {37, 37, 1.02f}, {38, 38, 1.019f}, {39, 39, 1.018f}, {40, 40, 1.017f}, {41, 42, 1.016f},
      {43, 43, 1.015f}, {44, 44, 1.014f}, {45, 45, 1.013f}, {46, 46, 1.012f}, {47, 47, 1.011f},
      {48, 49, 1.01f}, {50, 50, 1.009f}, {51, 51, 1.008f}, {52, 53, 1.007f}, {54, 54, 1.006f},
      {55, 56, 1.005f}, {57, 57, 1.004f}, {58, 59, 1.003f}, {60, 61, 1.002f}, {62, 63, 1.001f},
      {64, 66, 1.0f}, {67, 69, 0.999f}, {70, 72, 0.998f}, {73, 76, 0.997f}, {77, 81, 0.996f},
      {82, 86, 0.995f}, {87, 92, 0.994f}, {93, 97, 0.993f}, {98, 102, 0.992f}, {103, 106, 0.991f},
      {107, 110, 0.99f}, {111, 113, 0.989f}, {114, 116, 0.988f}, {117, 120, 0.987f},
      {121, 123, 0.986f}, {124, 126, 0.985f}, {127, 128, 0.984f}, {129, 131, 0.983f},
      {132, 135, 0.982f}, {136, 138, 0.981f}, {139, 141, 0.98f}, {142, 145, 0.979f},
      {146, 146, 0.972f},
  };
  // The ranges spread over a table by code, made once (a code in no range
  // has the factor 1).
  struct TByCode {
    // Codes 0 to 15 lie below the first range and so keep the factor 1 set at the start.
    float value[147];
    TByCode() {
      for (float& v : value) v = 1.0f;
      for (const Range& r : ranges) {
        for (int c = r.from; c <= r.to; ++c) value[c] = r.value;
      }
    }
  };
  static const TByCode byCode;
  return code >= 0 && code <= 146 ? byCode.value[code] : 1.0f;
}

// The map is built on first use, so registration works however early it runs during program start.
std::map<int, TElementCreator>& Creators() {
  static std::map<int, TElementCreator> creators;
  return creators;
}

}  // namespace

// Fills the creator table from every family unit (PElemFamilies.cpp).
void RegisterElementFamilies();

std::string ElementDesignation(int code) {
  return code >= 0 && code < kElementTypeCount ? kDesignations[code] : "";
}

float FinPitchTableValue(int code) {
  return code >= 0 && code <= 153 ? Pitches().value[code] : -1.0f;
}

// Widens the single-precision value without rounding it again, so code 4 is 0.0020000001 m rather
// than 0.002 m. Counts truncated from L / pitch depend on this.
double FinPitch(int code) { return static_cast<double>(FinPitchTableValue(code)); }

double InnerDiameterOfType(int code) {
  return code >= 0 && code < kElementTypeCount ? kInnerDiameterMm[code] / 1000.0 : 0.0;
}

float ElementCorrection(int set, int typeCode) {
  if (typeCode < 0 || typeCode > 18) return 1.0f;
  return ElementFactorSet(set, typeCode);
}

// Sets 1 and 2 share one fin table and differ in the element factor alone.
float FinCorrection(int set, int finCode) {
  if (set == 0 || finCode < 1 || finCode > 105) return 1.0f;
  return kFinFactor[finCode];
}

float UElementCorrection(int set, int typeCode) {
  if (set == 0 || typeCode < 19 || typeCode > 21) return 1.0f;
  return typeCode == 21 ? 1.0f : 1.12f;
}

float UFinCorrection(int set, int finCode) {
  if (set == 0 || finCode < 16 || finCode > 146) return 1.0f;
  return UFinFactor(finCode);
}

// The denominator is the surface around one tube in one fin gap: two fin faces less the tube hole,
// 2 f (s1 s2 - π d² / 4), plus the tube wall π d h. Collecting the two terms in d gives the form
// written here.
double HydraulicDiameter(double h, double b, double s1, double s2, double d, double f) {
  return 4.0 * h * b * s2 / (2.0 * f * s1 * s2 + kPi * d * (h - f * d / 2.0));
}

// A second registration of the same code replaces the first, so registering the families again on
// each lookup does not pile up entries.
void RegisterElementClass(int typeCode, TElementCreator creator) {
  Creators()[typeCode] = std::move(creator);
}

bool HasElementClass(int typeCode) {
  RegisterElementFamilies();
  return Creators().count(typeCode) != 0;
}

std::unique_ptr<TElementti> CreateElementti(int typeCode, int correctionSet, double foulingResistance) {
  RegisterElementFamilies();
  auto it = Creators().find(typeCode);
  if (it == Creators().end()) {
    throw EInternalError("KD - Internal error:  UNKNOWN ELEMENT! CreateElementti(), module PElem");
  }
  std::unique_ptr<TElementti> element = it->second();
  // Both values may be set after construction because the fin factors and the resistance chain
  // read them at the time of each calculation.
  element->CorrectionSet = static_cast<uint8_t>(correctionSet);
  element->R_f = foulingResistance;
  return element;
}

// The constructor must have set ElemTyyppi, d_i0, s1, s2 and AllowedFinCodes before this call,
// since all of them are read here.
void TElementti::InitElement() {
  d_i = InnerDiameterOfType(ElemTyyppi);
  InnerCrossSection = kPi * d_i * d_i / 4.0;
  BendCrossSection = kPi * d_i0 * d_i0 / 4.0;
  // Radius of the round fin with the same area as the s1 × s2 rectangle belonging to one tube;
  // FinishAlfa uses it as the outer fin radius.
  r2 = std::sqrt(s1 * s2 / kPi);
  FPutkitusSuunta = 1;
  DistributorLoad = 0.0f;
  // Stores the code without calling SetLJ, so fin thickness, spacing and areas are still unset
  // until a geometry or a fin code is set.
  if (!AllowedFinCodes.empty()) FinCode = AllowedFinCodes.front();
}

double TElementti::TubeMass(double density) const {
  return kPi / 4.0 * (d_o0 * d_o0 - d_i0 * d_i0) * density;
}

bool TElementti::IsAllowedFinCode(uint8_t code) const {
  return std::find(AllowedFinCodes.begin(), AllowedFinCodes.end(), code) != AllowedFinCodes.end();
}

void TElementti::RequireAllowedFinCode(uint8_t code) const {
  if (!IsAllowedFinCode(code)) throw ELaitonLJako();
}

double TElementti::ElementFactor() const { return ElementCorrection(CorrectionSet, ElemTyyppi); }
double TElementti::FinFactor() const { return FinCorrection(CorrectionSet, FinCode); }

// Needs L, TubesPerRow and Rows to be current. A refused code throws before anything is written,
// so the previous fin data stay whole.
void TElementti::SetLJ(uint8_t code) {
  RequireAllowedFinCode(code);
  FinCode = code;
  const double pitch = FinPitch(code);
  t = code < ThickFinFromCode ? ThinFin : ThickFin;
  // The collar fills the gap between fins up to MaxCollar and the rest of the tube stays bare.
  // With pitch 5.0 mm, t 0.2 mm and MaxCollar 3.0 mm the collar is 3.0 mm and 1.8 mm is bare; at
  // pitch 2.5 mm the collar is 2.3 mm and nothing is bare.
  Collar = std::min(pitch - t, MaxCollar);
  BareLength = std::max(0.0, pitch - (Collar + t));
  // Truncation works on the widened single-precision pitch: L = 1.0 m at code 4 gives 499.99998
  // and so 499 fins.
  FinsPerTube = static_cast<int32_t>(std::trunc(L / pitch));
  d_c = d_o + 1.83 * t;
  FreeSpacing = pitch - t;
  // In a staggered layout the free width is taken along the diagonal to the nearest tube of the
  // next row, otherwise between neighbours in the same row.
  FreeWidth = Staggered ? std::sqrt((s1 / 2) * (s1 / 2) + s2 * s2) - d_c : s1 - d_c;
  InvFreeFlowRatio = s1 * pitch / (FreeWidth * FreeSpacing);
  D_h = HydraulicDiameter(FreeSpacing, FreeWidth, s1, s2, d_c, FinSurfaceFactor);
  UpdateAreas();
  UpdateActiveArea();
  // Must follow UpdateAreas, which supplies both areas. The wall resistance is thickness over
  // conductivity, referred from the mean wall area to the outer area so that it can be added to
  // the air-side terms.
  R_w = (d_o - d_i) / 2.0 * OuterAreaPerPitch / (WallAreaPerPitch * LambdaTube);
}

// Works out the areas for one tube over one fin pitch, then scales them to the block. It reads
// d_c, Collar, BareLength and FinsPerTube, so SetLJ must have set them.
void TElementti::UpdateAreas() {
  const double pitch = FinPitch(FinCode);
  FinAreaPerPitch = 2.0 * FinSurfaceFactor * (s1 * s2 - kPi * d_c * d_c / 4.0);
  PrimaryAreaPerPitch = kPi * (d_c * Collar + d_o * BareLength);
  TubeOuterAreaPerPitch = kPi * d_o * (Collar + t);
  OuterAreaPerPitch = FinAreaPerPitch + PrimaryAreaPerPitch;
  // The logarithmic mean of the inner and outer tube areas, which is exact for conduction through
  // a cylinder wall.
  WallAreaPerPitch = pitch * kPi * (d_o - d_i) / std::log(d_o / d_i);
  InnerAreaPerPitch = kPi * d_i * pitch;
  AreaRatio = OuterAreaPerPitch / InnerAreaPerPitch;
  // Counts the tubes of all rows, in use or not. Converting the first factor keeps the whole
  // product in floating point, clear of integer overflow.
  const double fins = static_cast<double>(FinsPerTube) * TubesPerRow * Rows;
  A_o = OuterAreaPerPitch * fins;
  FinArea = FinAreaPerPitch * fins;
  PrimaryArea = PrimaryAreaPerPitch * fins;
}

// Weights the outer area by how well each tube takes part: circuited tubes count fully, others in
// part. With no usable circuiting it returns early and ActiveArea keeps its previous value.
void TElementti::UpdateActiveArea() {
  if (Circuits < 1 || TubesPerCircuit < 1) return;
  const double fraction = CircuitedFraction();
  if (fraction < 1e-5) return;
  const double a = FinsPerTube * OuterAreaPerPitch;
  double active = CircuitedTubes * a;
  // However many rows are idle, just one of them is counted, at 30 %.
  if (RowsInUse < Rows) active += 0.3 * TubesPerRow * a;
  if (ReservedPerUsedRow > 0 && InactiveReservedTubes == 0) active += 0.3 * RowsInUse * a;
  double rest = 0.4 * (LeftOverTubes + OtherReserved) * a;
  // The factor is 1 at a fraction of 0.8, so the weight falls without a jump. At 0.4 it is 0.5² =
  // 0.25, which takes the 40 % share down to 10 %.
  if (fraction < 0.8) rest *= (1.25 * fraction) * (1.25 * fraction);
  ActiveArea = active + rest;
}

int32_t TElementti::TubesPerRowFromHeight(double height) {
  // Rounds to the nearest count with a slight lean upwards: a ratio of 10.49 gives 11 tubes and
  // 10.47 gives 10. The height is then reset to fit whole tubes, rounded to a micrometre.
  const int32_t tubes = static_cast<int32_t>(std::trunc(height / s1 + 0.02 + 0.5));
  H = std::nearbyint(tubes * 1e6 * s1) * 1e-6;
  TubesPerRow = tubes;
  return tubes;
}

void TElementti::SetGeometry(int32_t tubesPerRow, int32_t rows, double finnedLength, int32_t rowsInUse,
                             int32_t reservedPerUsedRow, int32_t otherReserved, uint8_t finCode,
                             bool keepTubesPerCircuit) {
  // These checks come before any member is written, and SetGeometryFromHeight relies on that. Zero
  // rows with one row in use reports 207, because that test runs first.
  if (rowsInUse > rows) throw EElemException(207);
  if (rows < 1 || rowsInUse < 1) throw EElemException(205);
  if (rows > 24 || rowsInUse > 24) throw EElemException(206);

  L = finnedLength;
  CircuitTubeLength = TubesPerCircuit * (L + 0.1) + (TubesPerCircuit - 1) * BendLength;
  TubesPerRow = tubesPerRow;
  H = std::nearbyint(tubesPerRow * 1e6 * s1) * 1e-6;
  Rows = rows;
  RowsInUse = rowsInUse;
  Depth = rows * s2;
  TotalTubes = rows * tubesPerRow;
  ReservedPerUsedRow = reservedPerUsedRow;
  OtherReserved = otherReserved;
  FaceArea = L * H;

  // Keeps the tubes per circuit and lets the number of circuits follow, or falls back to a single
  // circuit when that choice is not below the free tubes. Ten tubes per circuit with 96 free gives
  // 9 circuits and 6 left over.
  auto keepChoice = [&] {
    if (TubesPerCircuit > 0 && TubesPerCircuit < FreeTubes()) {
      SetTubesPerCircuit(TubesPerCircuit);
    } else {
      SetCircuits(1);
    }
  };
  if (Circuits <= 0) {
    SetCircuits(1);
  } else if (keepTubesPerCircuit) {
    keepChoice();
  } else if (static_cast<int64_t>(Circuits) * TubesPerCircuit <= FreeTubes()) {
    SetCircuiting(Circuits, TubesPerCircuit);
  } else {
    keepChoice();
  }
  // Comes last because it needs the new L and tube counts, and because the circuiting step above
  // still worked with the old fin code; this call recomputes the active area and the inner area
  // per pitch for the new one.
  SetLJ(finCode);
}

void TElementti::SetGeometryFromHeight(int32_t rows, int32_t rowsInUse, double finnedLength, double height,
                                       int32_t reservedPerUsedRow, int32_t otherReserved, uint8_t finCode,
                                       bool keepTubesPerCircuit) {
  // A geometry error leaves the whole previous geometry, including the
  // tubes per row and the height that the height conversion has just set.
  const int32_t previousTubesPerRow = TubesPerRow;
  const double previousHeight = H;
  const int32_t tubes = TubesPerRowFromHeight(height);
  try {
    SetGeometry(tubes, rows, finnedLength, rowsInUse, reservedPerUsedRow, otherReserved, finCode,
                keepTubesPerCircuit);
  } catch (const EElemException& e) {
    // These three errors arise before SetGeometry writes anything, so restoring two members is
    // enough. Errors 202 to 204 arise after the new block is stored, and putting back the old
    // height then would contradict the other dimensions.
    if (e.ErrNum == 205 || e.ErrNum == 206 || e.ErrNum == 207) {
      TubesPerRow = previousTubesPerRow;
      H = previousHeight;
    }
    throw;
  }
}

// Four rows in use with 20 tubes each, 1 reserved per row and 2 reserved elsewhere give 4 × 19 - 2
// = 74. The result can be zero or negative, and the circuiting setters then throw.
int32_t TElementti::FreeTubes() const {
  return RowsInUse * (TubesPerRow - ReservedPerUsedRow) - OtherReserved;
}

void TElementti::SetCircuits(int32_t circuits) {
  const int32_t free = FreeTubes();
  if (free < circuits) throw ELaitonPutkitus(204);
  if (circuits <= 0) throw ELaitonPutkitus(203);
  Circuits = circuits;
  TubesPerCircuit = free / circuits;
  // An odd count above 3 drops by one and the tubes freed become left over: 100 free tubes in 11
  // circuits give 9, lowered to 8, so 88 are circuited and 12 remain. Counts of 1 and 3 stay.
  if (TubesPerCircuit % 2 == 1 && TubesPerCircuit > 3) --TubesPerCircuit;
  CircuitedTubes = Circuits * TubesPerCircuit;
  LeftOverTubes = free - CircuitedTubes;
  AfterCircuiting();
}

// Takes the requested count as it is, without the step down to an even number that SetCircuits
// makes: 9 tubes per circuit from 100 free give 11 circuits and 1 left over.
void TElementti::SetTubesPerCircuit(int32_t tubesPerCircuit) {
  const int32_t free = FreeTubes();
  if (free < tubesPerCircuit) throw ELaitonPutkitus(204);
  if (tubesPerCircuit <= 0) throw ELaitonPutkitus(203);
  TubesPerCircuit = tubesPerCircuit;
  Circuits = free / tubesPerCircuit;
  CircuitedTubes = Circuits * tubesPerCircuit;
  LeftOverTubes = free % tubesPerCircuit;
  AfterCircuiting();
}

void TElementti::SetCircuiting(int32_t circuits, int32_t tubesPerCircuit) {
  const int32_t free = FreeTubes();
  // Computed in 64 bits so that large inputs are refused as too many instead of wrapping round.
  const int64_t product = static_cast<int64_t>(circuits) * tubesPerCircuit;
  if (free < product) throw ELaitonPutkitus(204);
  if (product <= 0) throw ELaitonPutkitus(203);
  Circuits = circuits;
  TubesPerCircuit = tubesPerCircuit;
  CircuitedTubes = circuits * tubesPerCircuit;
  LeftOverTubes = free - CircuitedTubes;
  AfterCircuiting();
}

// The caller must have set Circuits, TubesPerCircuit, CircuitedTubes and LeftOverTubes together,
// as the active area depends on them all.
void TElementti::AfterCircuiting() {
  CircuitTubeLength = TubesPerCircuit * (L + 0.1) + (TubesPerCircuit - 1) * BendLength;
  TubesOutside = TotalTubes - CircuitedTubes;
  // A circuit of n tubes has n - 1 bends, each adding 0.7 to the fixed 1.4; four tubes give 3.5.
  BendLossSum = 1.0 + 0.4 + 0.7 * (TubesPerCircuit - 1);
  UpdateActiveArea();
  A_i = kPi * d_i * L * CircuitedTubes;
  InnerAreaPerPitch = kPi * d_i * FinPitch(FinCode);
}

double TElementti::CircuitedFraction() const {
  // Adding OtherReserved back makes the base the tubes of the rows in use less the per-row
  // reserve. With 74 free, 2 reserved elsewhere and 72 circuited the fraction is 72 / 76, about
  // 0.95.
  const int32_t base = FreeTubes() + OtherReserved;
  return base > 0 ? static_cast<double>(CircuitedTubes) / base : 0.0;
}

// Needs the thicknesses, areas and R_w from SetLJ and a positive α. It returns α unchanged; the
// results go into the terms.
double TElementti::FinishAlfa(TAlfaTerms& terms, double alfa) const {
  terms.InvAlfa = 1.0 / alfa;
  terms.R_f = R_f;
  terms.InvAlfaRf = terms.InvAlfa + R_f;
  terms.R_w = R_w;
  terms.R_c = R_c;
  terms.Status = 0;
  // Fouling lies on the fin surface, so it is part of the resistance that the fin efficiency is
  // based on.
  const double rhoA = terms.InvAlfaRf;
  const double r1 = d_c / 2.0;
  const double c = std::sqrt(2.0 / (rhoA * LambdaFin * t)) * (r2 - r1);
  const double q = r1 / r2;
  // With m = sqrt(2 / (rhoA λ t)), x2 equals m r2 and x1 equals m r1, the arguments of the Bessel
  // solution for a round fin with an insulated tip.
  const double x2 = c / (1.0 - q);
  const double x1 = q * x2;
  const double etaFin = 2.0 * q / (c * (q + 1.0)) *
                        (BesselK1(x1) / BesselK1(x2) - BesselI1(x1) / BesselI1(x2)) /
                        (BesselK0(x1) / BesselK1(x2) + BesselI0(x1) / BesselI1(x2));
  const double etaS = 1.0 - FinAreaPerPitch / OuterAreaPerPitch * (1.0 - etaFin);
  // Chosen so that rhoA + R_fin = rhoA / etaS. With rhoA 0.02 and etaS 0.8 the fin resistance is
  // 0.005, and the sum 0.025 equals 0.02 / 0.8.
  terms.R_fin = (1.0 - etaS) * rhoA / etaS;
  terms.R_sum = R_w + R_c + terms.R_fin;
  return alfa;
}

double TElementti::AirSideU(int32_t& status, double w, double Pr, double lambda, double nu) {
  TAlfaTerms terms;
  AlfaU_tod(terms, w, Pr, lambda, nu);
  status = terms.Status;
  // R_sum leaves out the air film and fouling, so they are added here.
  return 1.0 / (terms.R_sum + terms.InvAlfaRf);
}

// C and n describe a block of four rows and the drop grows in proportion to the rows, so eight
// rows give twice the value.
double TElementti::dpN_ilma(double w) { return C * std::pow(w, n) * Rows / 4.0; }

// Repeats the formula rather than calling dpN_ilma, so a family overriding one of them does not
// change the other. At density 1.2 and viscosity 1.5086e-5 the two agree.
double TElementti::dp_ilma(double w, double rho, double nu) {
  return C * std::pow(w, n) * Rows / 4.0 * rho / 1.2 * ViscosityFactor(nu);
}

double TElementti::ViscosityFactor(double nu) {
  // The stored viscosity starts as NaN, which is unequal to every number, so the first call always
  // computes.
  if (nu != FViscosityNu) {
    FViscosityFactor = std::pow(1.5086e-5 / nu, 0.25);
    FViscosityNu = nu;
  }
  return FViscosityFactor;
}

void TElementti::CalcWeights(int32_t connectionCount) {
  TubeWeight = Circuits * CircuitTubeLength * TubeMassPerMetre;
  // Takes each fin as a full H × Depth plate, with no deduction for the tube holes.
  FinWeight = FinSurfaceFactor * H * Depth * t * FinDensity * FinsPerTube;
  if (Joined) {
    // The joined element updates its own weights first; just its tube weight is added, not its
    // fins.
    Joined->CalcWeights(ConnectionTotal2);
    TubeWeight += Joined->TubeWeight;
  }
  TotalWeight = TubeWeight + FinWeight;
  // Runs after the three weights are set, since it adds the connections' share to them. A negative
  // count selects the first connection total.
  AddConnectionWeights(connectionCount < 0 ? ConnectionTotal1 : connectionCount);
}

void TElementti::AccessoryCheck(int32_t, TErrorList&) {}

void TElementti::FinalCheck(TErrorList& errors) {
  int32_t least = 0;
  if (FPutkitusTapa == 0 || FPutkitusTapa == 1) {
    // Half the rows in use, rounded up: five rows need at least 3 tubes per circuit. The
    // cross-flow limit rounds down instead, so 22 tubes per row need 5.
    least = (RowsInUse + 1) / 2;
  } else if (FPutkitusTapa == 2) {
    least = TubesPerRow / 4;
  } else {
    throw EInternalError("KD: Internal error 1 in TElementti.FinalCheck() in PElem");
  }
  // Too few tubes per circuit is reported in the list and does not throw, so the element stays
  // usable.
  if (TubesPerCircuit < least) errors.Add(211);
}

double TElementti::InnerVolume(int32_t connectionCount) {
  const int32_t k = connectionCount < 0 ? ConnectionTotal1 : connectionCount;
  // Straight tubes and bends are summed apart because their bores differ, d_i against d_i0. The
  // joined element below uses one cross-section for its whole circuit length.
  double volume = Circuits * (TubesPerCircuit * (L + 0.1) * InnerCrossSection +
                              (TubesPerCircuit - 1) * BendLength * BendCrossSection);
  volume += ConnectionVolume(k);
  if (Joined) {
    volume += Joined->Circuits * Joined->CircuitTubeLength * Joined->InnerCrossSection;
    volume += Joined->CondenserConnectionVolume();
  }
  return volume;
}

// Sound at an observation point: correction tables, source geometry and the
// band sums of a group of sources.
//
// Precision: only the stored band arrays (Lp, Lw, LpA and the spectra) are
// singles. The band accumulators over the sources, the A-weighting table,
// the A-weighted levels and both totals are doubles; a level is rounded to
// a single only where it is stored.
#include "PSound.h"

#include <cmath>
#include <numbers>

#include "PProc.h"
#include "PUIGlob.h"

namespace {

constexpr double kPi = std::numbers::pi;

const char* const kCorrTypeError =
    "KD- Internal Error: Invalid \"CorrType\" in SetSoundAngleCorr() in module PSound.";

// Bands count from 1, while the tables are indexed with band - 1. The check keeps a band of 0 or 9
// from reading outside a table, and in the routines built on a switch it keeps such a band from
// ending up in the default branch.
void CheckBand(int band, const char* routine) {
  if (band < 1 || band > 8) {
    throw EInternalError(std::string("KD - Internal error in ") + routine + "() in module PSound");
  }
}

// |angle| in degrees; dividing by π first keeps π/3 at exactly 60°, so a
// break angle of a table is met by the angle that the geometry gives.
double Degrees(double angle) { return std::fabs(angle) / kPi * 180.0; }

}  // namespace

const std::array<double, 8> SoundAWeighting = {-24.6, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

// ---------------------------------------------------------------------------
// Correction routines

double SoundAngleCorr1(int band, double angle) {
  CheckBand(band, "SoundAngleCorr1");
  // Slope s (dB per degree) and offset d (dB) per band.
  static const double kS[8] = {0, 0.0333, 0.08888, 0.0888, 0.0556, 0.0778, 0.0778, 0.0667};
  static const double kD[8] = {0, 1, -1.5, -2.15, -3, -3.5, -2, 0};
  const double theta = Degrees(angle);
  // A straight line in the unsigned angle: band 3 at π/6 gives 0.08888 * 30 - 1.5, about 1.17 dB.
  // Band 1 has zero slope and offset, so it is left uncorrected.
  return kS[band - 1] * theta + kD[band - 1];
}

double SoundAngleCorr2(int band, double angle) {
  CheckBand(band, "SoundAngleCorr2");
  const double theta = Degrees(angle);
  // The two pieces of a band meet within about 0.02 dB at their break, and the break angle itself
  // takes the second piece: band 5 at 45° gives 0.022 * 45 + 1 = 1.99, where the first piece would
  // give 1.985. Changing one coefficient alone opens a step there.
  switch (band) {
    case 1: return 0.0;
    case 2: return theta < 60.0 ? 3.0 : 0.033 * theta + 1.0;
    case 3: return 1.5 - 0.033 * theta;
    case 4: return theta < 45.0 ? 0.022 * theta - 2.0 : 0.044 * theta - 3.0;
    case 5: return theta < 45.0 ? 0.133 * theta - 4.0 : 0.022 * theta + 1.0;
    case 6: return theta < 45.0 ? 0.189 * theta - 8.0 : 0.033 * theta - 1.0;
    case 7: return theta < 45.0 ? 0.167 * theta - 7.0 : 0.056 * theta - 2.0;
    // Only band 8 gets here, since CheckBand has refused everything outside 1..8.
    default: return theta < 45.0 ? 0.122 * theta - 2.0 : 0.033 * theta + 2.0;
  }
}

double SoundAngleCorr3(int band, double angle) {
  CheckBand(band, "SoundAngleCorr3");
  struct Row { double A, B, C, D, E; };
  static const Row kRows[8] = {
      {0, 0, 0, 0, 0},
      {2.467719, 3.64671, 1.0682, 3.17889, -1.69},
      {-1.73796, 0.609338, -1.57815, 1.281918, -0.78242},
      {1.645937, 3.911213, 0.58349, 1.19507, -0.5351},
      {1.32741, 3.8475, 3.612797, 0.001342, 2.4869},
      {2.02993, 3.3993, 1.619, 0.35998, 2.34982},
      {2.10541, 3.7526, -1.2504, 4.59517, 1.06943},
      {1.57016, 2.952775, -1.8955, 3.9245, -0.92819},
  };
  const Row& r = kRows[band - 1];
  // The angle goes in as radians with its sign, unlike in the two routines that work in degrees;
  // the sine term makes a source seen from below differ from one seen from above. At angle 0 only
  // A and E remain: band 2 gives -(2.467719 - 1.69), about -0.78 dB.
  return -(r.A * std::cos(r.B * angle) + r.C * std::sin(r.D * angle) + r.E);
}

double SoundAngleCorr4(int band, double phi) {
  CheckBand(band, "SoundAngleCorr4");
  // Break angles and slopes are in radians here, and phi keeps its sign. A negative phi takes the
  // first piece of bands 5 to 8, so Power in band 6 is reached only with phi of at least π/6.
  switch (band) {
    case 1: return 0.0;
    case 2: return 0.2387 * phi;
    case 3: return -0.4774 * phi;
    case 4: return -0.9548 * phi;
    case 5: return phi < kPi / 4 ? 0.0 : -(2.6734 * phi - 2.1);
    case 6: return phi < kPi / 6 ? -0.95493 * phi : -(21.0536 * Power(phi, 0.1948) - 18.139);
    default: return phi < kPi / 6 ? 0.0 : -(3.5014 * phi - 1.833);
  }
}

// At 1 m the correction is -8 dB and at 10 m -28 dB; each doubling of the distance takes off about
// 6 dB more.
double SoundDistCorr1(double r) { return -(20.0 * Log10(r) + 8.0); }

void SetSoundAngleCorr(uint8_t corrType, TSoundAngleCorrFunc& routine, double& minX, double& minY,
                       double& minZ, double& maxX, double& maxY, double& maxZ, double& /*minR*/,
                       double& /*maxR*/) {
  // Cleared before the type is looked at, so type 0 and a refused type both leave a null routine,
  // which Calculate reads as no correction.
  routine = nullptr;
  if (corrType == 0) return;
  // Must stay ahead of the switch, whose default branch would otherwise treat any larger type as
  // type 4.
  if (corrType > 4) throw EInternalError(kCorrTypeError);
  // fmax on the minima and fmin on the maxima can only narrow the range. Several corrections can
  // therefore be applied in turn to the same bounds, in any order, and the tightest limits win.
  minX = std::fmax(minX, -1000.0);
  minY = std::fmax(minY, -1000.0);
  minZ = std::fmax(minZ, -1000.0);
  maxX = std::fmin(maxX, 1000.0);
  maxY = std::fmin(maxY, 1000.0);
  maxZ = std::fmin(maxZ, 1000.0);
  switch (corrType) {
    case 1: routine = SoundAngleCorr1; break;
    case 2:
      routine = SoundAngleCorr2;
      // Type 2 also demands z >= 0, on top of the ±1000 shared by the angle types.
      minZ = std::fmax(minZ, 0.0);
      break;
    case 3: routine = SoundAngleCorr3; break;
    default: routine = SoundAngleCorr4; break;
  }
}

void SetSoundDistCorr(uint8_t corrType, TSoundDistCorrFunc& routine, double& /*minX*/,
                      double& /*minY*/, double& /*minZ*/, double& /*maxX*/, double& /*maxY*/,
                      double& /*maxZ*/, double& minR, double& maxR) {
  routine = nullptr;
  if (corrType == 0) return;
  if (corrType != 1) throw EInternalError(kCorrTypeError);
  // The distance type limits R only, to 1..1000 m; the axis bounds pass through untouched.
  minR = std::fmax(minR, 1.0);
  maxR = std::fmin(maxR, 1000.0);
  routine = SoundDistCorr1;
}

std::string SoundBoundsText(const char* axis, double minValue, double maxValue) {
  return std::string("Min(") + axis + ") = " + FloatToStrFixed(minValue, 1) + ", " + "Max(" + axis +
         ") = " + FloatToStrFixed(maxValue, 1);
}

// ---------------------------------------------------------------------------
// Geometry

void TSoundSourcePos::SetPosition(const TSoundVector& position) {
  Position = position;
  // Update is virtual, so for a source with a direction this call renews the angles as well as the
  // lengths.
  Update();
}

// Each step uses the one before it: Relative, then HorDist2, then R. A relative vector of (3, 4,
// 12) gives HorDist2 = 25 and R = 13. Code that writes Position or Offset directly has to call
// this itself, or the derived values stay old.
void TSoundSourcePos::Update() {
  Relative.x = Position.x + Offset.x;
  Relative.y = Position.y + Offset.y;
  Relative.z = Position.z + Offset.z;
  HorDist2 = Relative.x * Relative.x + Relative.y * Relative.y;
  R = std::sqrt(Relative.z * Relative.z + HorDist2);
}

void TSoundSourcePos::SetPositionAndOffset(const TSoundVector& position,
                                           const TSoundVector& offset) {
  Position = position;
  Offset = offset;
  Update();
}

void TSoundSourcePos::SetOffset(const TSoundVector& offset) {
  Offset = offset;
  Update();
}

void TSoundSourcePosDir::Update() {
  // The base part has to run first, because both angles are formed from the Relative and HorDist2
  // it sets.
  TSoundSourcePos::Update();
  // Straight above or below the source the elevation counts as π/2.
  Elevation = HorDist2 > 0.0 ? std::atan(Relative.z / std::sqrt(HorDist2)) : kPi / 2;
  // The absolute value folds the four quadrants into one, so (1, 1) and (-1, 1) both give π/4.
  // With y = 0 the quotient has no value and the angle is set to π/2, also when x is 0.
  Horizontal = Relative.y != 0.0 ? std::fabs(std::atan(Relative.x / Relative.y)) : kPi / 2;
}

// ---------------------------------------------------------------------------
// Sources

TSoundSource::TSoundSource(const float* spectrum, bool own) { SetSpectrum(spectrum, own); }

void TSoundSource::SetSpectrum(const float* spectrum, bool own) {
  if (own) {
    // An existing own array is reused, so a pointer obtained from Spectrum() stays valid while the
    // source keeps owning its copy.
    if (!ownSpectrum_) ownSpectrum_ = std::make_unique<TOctaveBands>();
    // A null spectrum keeps the values already owned, or the zeros of a newly made array. The
    // source's own array is left alone, as there is nothing to copy.
    if (spectrum != nullptr && spectrum != ownSpectrum_->data()) {
      std::copy(spectrum, spectrum + 8, ownSpectrum_->begin());
    }
    spectrum_ = ownSpectrum_->data();
  } else {
    // The own copy is freed before the pointer is taken over, so the borrowed array must be one
    // outside this object.
    ownSpectrum_.reset();
    spectrum_ = spectrum;
  }
}

// ---------------------------------------------------------------------------
// Group

TSoundSourceGroup::TSoundSourceGroup(const float* spectrum, bool own)
    : TSoundSource(spectrum, own) {}

std::unique_ptr<TSoundSourceGroup> TSoundSourceGroup::CreateCorr(
    const float* spectrum, bool own, bool useAddData, const float* lpAddSources,
    const float* lpAttenuations, double lpAAddSources, double lpAAttenuations,
    uint8_t alfaCorrType, uint8_t betaCorrType, uint8_t distCorrType) {
  auto group = std::make_unique<TSoundSourceGroup>(spectrum, own);
  group->UseAddData = useAddData;
  if (useAddData) {
    if (lpAddSources != nullptr) {
      std::copy(lpAddSources, lpAddSources + 8, group->LpAddSources.begin());
    }
    if (lpAttenuations != nullptr) {
      std::copy(lpAttenuations, lpAttenuations + 8, group->LpAttenuations.begin());
    }
    group->LpAAddSources = lpAAddSources;
    group->LpAAttenuations = lpAAttenuations;
  }
  TSoundSourceGroup& g = *group;
  // The three calls below narrow one common set of bounds. Elevation type 2, horizontal type 1 and
  // distance type 1 together leave X and Y at ±1000, Z at 0..1000 and R at 1..1000.
  g.MinX = g.MinY = g.MinZ = g.MinR = -1e38;
  g.MaxX = g.MaxY = g.MaxZ = g.MaxR = 1e38;
  SetSoundAngleCorr(alfaCorrType, g.ElevationCorr, g.MinX, g.MinY, g.MinZ, g.MaxX, g.MaxY,
                    g.MaxZ, g.MinR, g.MaxR);
  SetSoundAngleCorr(betaCorrType, g.HorizontalCorr, g.MinX, g.MinY, g.MinZ, g.MaxX, g.MaxY,
                    g.MaxZ, g.MinR, g.MaxR);
  SetSoundDistCorr(distCorrType, g.DistanceCorr, g.MinX, g.MinY, g.MinZ, g.MaxX, g.MaxY, g.MaxZ,
                   g.MinR, g.MaxR);
  return group;
}

void TSoundSourceGroup::SetPosition(const TSoundVector& p) {
  // The axis tests come before anything is changed, so these errors need no rollback. A point
  // exactly on a bound is accepted.
  if (p.x < MinX) throw EKDGeneralError(1202, SoundBoundsText("X", MinX, MaxX));
  if (p.x > MaxX) throw EKDGeneralError(1206, SoundBoundsText("X", MinX, MaxX));
  if (p.y < MinY) throw EKDGeneralError(1203, SoundBoundsText("Y", MinY, MaxY));
  if (p.y > MaxY) throw EKDGeneralError(1207, SoundBoundsText("Y", MinY, MaxY));
  if (p.z < MinZ) throw EKDGeneralError(1204, SoundBoundsText("Z", MinZ, MaxZ));
  if (p.z > MaxZ) throw EKDGeneralError(1208, SoundBoundsText("Z", MinZ, MaxZ));
  const TSoundVector previous = Position;
  Position = p;
  Update();
  // R is known only after Update has combined the new position with the offset, hence the trial
  // assignment. Which bound failed is noted before the rollback, because that second Update
  // replaces R with its former value.
  const bool below = R < MinR;
  if (below || R > MaxR) {
    Position = previous;
    Update();
    throw EKDGeneralError(below ? 1205 : 1209, SoundBoundsText("R", MinR, MaxR));
  }
}

void TSoundSourceGroup::SetPositionAndOffset(const TSoundVector& position,
                                             const TSoundVector& offset) {
  const TSoundVector previousPosition = Position;
  const TSoundVector previousOffset = Offset;
  // Both values are set first so that the R test in SetPosition sees the new offset. SetPosition
  // then rolls back only to the position set here, which is why the older pair is restored in the
  // handler.
  TSoundSourcePos::SetPositionAndOffset(position, offset);
  try {
    SetPosition(position);
  } catch (...) {
    TSoundSourcePos::SetPositionAndOffset(previousPosition, previousOffset);
    throw;
  }
}

void TSoundSourceGroup::SetCount(int32_t n) {
  // Only listed sources can be active; a larger count would sum sources that
  // do not exist.
  if (n < 0 || n > ListCount()) {
    throw EInternalError("KD - Internal error in TSoundSourceGroup.SetCount() in module PSound");
  }
  Count = n;
  // Kept in step with Count; a count of 0 gives -1, as Clear does.
  LastIndex = n - 1;
}

void TSoundSourceGroup::Add(std::unique_ptr<TSoundSource> source) {
  sources_.push_back(std::move(source));
  // Undoes a smaller count chosen earlier: with 2 of 5 sources active, adding one makes all 6
  // active.
  SetCount(ListCount());
}

void TSoundSourceGroup::Clear() {
  // Destroys the sources, but the levels of the last Calculate stay in place.
  sources_.clear();
  Count = 0;
  LastIndex = -1;
}

void TSoundSourceGroup::Calculate() {
  if (Spectrum() == nullptr) {
    throw EInternalError("KD - Internal error in TSoundSourceGroup.Calculate() in module PSound");
  }
  // A source without a spectrum throws further down, after this clearing: Lp and Lw are then zero,
  // while LpA and the totals still hold the previous result.
  Lp.fill(0.0f);
  Lw.fill(0.0f);
  // Only the stored band arrays are singles: the sums, the A-weighting and
  // the levels formed from them stay in double until they are stored.
  double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double distCorr = 0.0;
  for (int32_t k = 0; k < Count; ++k) {
    const TSoundSource& s = *sources_[static_cast<size_t>(k)];
    const float* spectrum = s.Spectrum();
    if (spectrum == nullptr) {
      throw EInternalError(
          "KD - Internal error in TSoundSourceGroup.Calculate() in module PSound");
    }
    // Distance and angles come from each source's own relative vector. The group's position is not
    // read in this routine, so a moved observation point counts only once the sources' offsets
    // have been set to it.
    if (DistanceCorr != nullptr) distCorr = DistanceCorr(s.R);
    for (int band = 1; band <= 8; ++band) {
      double level = spectrum[band - 1] + distCorr;
      if (ElevationCorr != nullptr) level += ElevationCorr(band, s.Elevation);
      if (HorizontalCorr != nullptr) level += HorizontalCorr(band, s.Horizontal);
      // Levels are added as energies: two sources of 80 dB give 2e8, which becomes about 83 dB,
      // not 160.
      sums[band - 1] += Power(10.0, level / 10.0);
    }
    if (Yield) DoProcessMessages();
  }

  double lpATotal = 0.0;
  double lwATotal = 0.0;
  // The sound power treats the active sources as equal, each with the group's spectrum: 4 of them
  // add about 6 dB to every band.
  const double countTerm = 10.0 * Log10(Count);
  const float* groupSpectrum = Spectrum();
  for (int i = 0; i < 8; ++i) {
    Lp[i] = static_cast<float>(10.0 * Log10(sums[i]));
    if (UseAddData) {
      // The attenuation lowers the fans' level only, and the added sources join it as energy: 50
      // dB less 3, with 47 dB added, gives about 50 dB.
      Lp[i] = static_cast<float>(10.0 * Log10(Power(10.0, LpAddSources[i] / 10.0) +
                                              Power(10.0, (Lp[i] - LpAttenuations[i]) / 10.0)));
    }
    const double lpA = Lp[i] + SoundAWeighting[i];
    LpA[i] = static_cast<float>(lpA);
    Lw[i] = static_cast<float>(groupSpectrum[i] + countTerm);
    lpATotal += Power(10.0, lpA / 10.0);
    // Lw is stored unweighted; its A-weighting enters only this sum.
    lwATotal += Power(10.0, (Lw[i] + SoundAWeighting[i]) / 10.0);
  }
  if (Yield) DoProcessMessages();
  LpATotal = 10.0 * Log10(lpATotal);
  LwATotal = 10.0 * Log10(lwATotal);
  if (UseAddData) {
    LpATotal = 10.0 * Log10(Power(10.0, LpAAddSources / 10.0) +
                            Power(10.0, (LpATotal - LpAAttenuations) / 10.0));
  }
  // Only the pressure total is held at 0 or above; LwATotal and the band levels may be negative.
  if (LpATotal < 0.0) LpATotal = 0.0;
}

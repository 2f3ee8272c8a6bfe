#pragma once
// Sound of a unit's fans at one observation point.
//
// Every fan is a point source with an octave-band sound power spectrum
// (bands 1..8 = 63, 125, 250, 500, 1000, 2000, 4000, 8000 Hz, stored at
// index 0..7) and a position. A group adds the contributions of its active
// sources at the point, each corrected for its distance and for its
// direction as seen from the source, and gives the band levels, the
// A-weighted levels and the total sound power. Lengths are metres, angles
// radians, levels dB.
//
// The relative vector of a source is position + offset (the offset is
// added). The engines set a source's offset to the observation point and its
// position to the fan's coordinates; the group itself holds the observation
// point as its position, checked against the bounds that the chosen
// corrections allow (errors 1202..1209).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PTypes.h"

// Eight octave-band levels, band 1 (63 Hz) first.
using TOctaveBands = std::array<float, 8>;

struct TSoundVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Correction routines: an angle routine takes a band 1..8 and an angle in
// radians, a distance routine the distance R in metres; both give dB that
// are added to the band level.
using TSoundAngleCorrFunc = double (*)(int band, double angle);
using TSoundDistCorrFunc = double (*)(double r);

double SoundAngleCorr1(int band, double angle);
double SoundAngleCorr2(int band, double angle);
double SoundAngleCorr3(int band, double angle);
double SoundAngleCorr4(int band, double angle);
double SoundDistCorr1(double r);

// A-weighting added per band, 63..8000 Hz.
extern const std::array<double, 8> SoundAWeighting;

// Choose an angle correction by its type (0 none, 1..4) and narrow the
// bounds it allows; any other type is an internal error.
void SetSoundAngleCorr(uint8_t corrType, TSoundAngleCorrFunc& routine, double& minX, double& minY,
                       double& minZ, double& maxX, double& maxY, double& maxZ, double& minR,
                       double& maxR);
// Choose a distance correction by its type (0 none, 1) and narrow MinR/MaxR.
void SetSoundDistCorr(uint8_t corrType, TSoundDistCorrFunc& routine, double& minX, double& minY,
                      double& minZ, double& maxX, double& maxY, double& maxZ, double& minR,
                      double& maxR);

// A point with an offset; keeps the relative vector and its lengths current.
class TSoundSourcePos {
 public:
  TSoundSourcePos() = default;
  virtual ~TSoundSourcePos() = default;
  TSoundSourcePos(const TSoundSourcePos&) = delete;
  TSoundSourcePos& operator=(const TSoundSourcePos&) = delete;

  virtual void SetPosition(const TSoundVector& position);
  virtual void Update();
  virtual void SetPositionAndOffset(const TSoundVector& position, const TSoundVector& offset);
  void SetOffset(const TSoundVector& offset);

  TSoundVector Position;
  TSoundVector Offset;
  TSoundVector Relative;   // Position + Offset
  double R = 0.0;          // length of Relative
  double HorDist2 = 0.0;   // x² + y² of Relative
};

// Adds the direction of the relative vector.
class TSoundSourcePosDir : public TSoundSourcePos {
 public:
  void Update() override;

  double Elevation = 0.0;   // above the x-y plane, -π/2 .. π/2
  double Horizontal = 0.0;  // in the x-y plane from the y axis, folded to 0 .. π/2
};

// A point source with its octave-band sound power spectrum, either its own
// copy or an array borrowed from the caller, who keeps it alive and may
// change it between calculations.
class TSoundSource : public TSoundSourcePosDir {
 public:
  // A source at the origin with zero offset.
  TSoundSource(const float* spectrum, bool own);

  void SetSpectrum(const float* spectrum, bool own);
  const float* Spectrum() const { return spectrum_; }
  bool OwnsSpectrum() const { return ownSpectrum_ != nullptr; }

 private:
  std::unique_ptr<TOctaveBands> ownSpectrum_;
  const float* spectrum_ = nullptr;
};

// The sources of one unit and the observation point (the group's position).
// The group's own spectrum is the one used for the total sound power.
class TSoundSourceGroup : public TSoundSource {
 public:
  TSoundSourceGroup(const float* spectrum, bool own);

  // A group with room data (used only when useAddData) and the corrections
  // chosen by type; bounds start at ±1e38 and are narrowed by the choices.
  static std::unique_ptr<TSoundSourceGroup> CreateCorr(
      const float* spectrum, bool own, bool useAddData, const float* lpAddSources,
      const float* lpAttenuations, double lpAAddSources, double lpAAttenuations,
      uint8_t alfaCorrType, uint8_t betaCorrType, uint8_t distCorrType);

  // The observation point, checked against the bounds (errors 1202..1209);
  // a rejected point leaves the group's position as it was.
  void SetPosition(const TSoundVector& position) override;
  void SetPositionAndOffset(const TSoundVector& position, const TSoundVector& offset) override;

  // Number of active sources, the first n of the list (0..list length).
  void SetCount(int32_t n);
  // Takes ownership and makes every listed source active.
  void Add(std::unique_ptr<TSoundSource> source);
  void Clear();
  int32_t ListCount() const { return static_cast<int32_t>(sources_.size()); }
  TSoundSource& Source(int32_t i) { return *sources_.at(static_cast<size_t>(i)); }

  // Lp, Lw, LpA and the totals from the active sources.
  void Calculate();

  int32_t Count = 0;
  int32_t LastIndex = -1;
  TOctaveBands Lp{};
  TOctaveBands Lw{};
  TOctaveBands LpA{};
  double LpATotal = 0.0;
  double LwATotal = 0.0;
  bool UseAddData = false;
  TOctaveBands LpAddSources{};
  TOctaveBands LpAttenuations{};
  double LpAAddSources = 0.0;
  double LpAAttenuations = 0.0;
  TSoundAngleCorrFunc ElevationCorr = nullptr;
  TSoundAngleCorrFunc HorizontalCorr = nullptr;
  TSoundDistCorrFunc DistanceCorr = nullptr;
  double MinX = -1e38, MinY = -1e38, MinZ = -1e38, MinR = -1e38;
  double MaxX = 1e38, MaxY = 1e38, MaxZ = 1e38, MaxR = 1e38;
  bool Yield = true;

 private:
  std::vector<std::unique_ptr<TSoundSource>> sources_;
};

// The extra text of a bounds error: "Min(X) = -1000.0, Max(X) = 1000.0".
std::string SoundBoundsText(const char* axis, double minValue, double maxValue);

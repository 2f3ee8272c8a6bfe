#pragma once
// Air-throw pattern of a ceiling-mounted unit cooler that blows to both
// sides: where the cold jet goes in the room, as the outlines of the regions
// in which the air is faster than 0.2, 0.5 and 1.0 m/s, in a side view and
// in a view from below, with the unit's outline.
//
// Coordinates are metres: x horizontal from the unit's centre (both signs),
// y vertical and downwards, below the ceiling in the side view; the view
// from below is drawn lower down, centred at m = 2·Lu + H.
//
// The jet laws are plain functions of doubles (the empirical laws of the
// separation from the ceiling, the drop of a cold jet, the effect of a
// confined room and the throw length).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PTypes.h"

// ---------------------------------------------------------------------------
// Jet laws

// Equivalent diameter of a rectangular outlet a × b.
double EquivalentDiameter(double a, double b);
// Archimedes number of a jet of velocity u, temperature T and temperature
// difference ΔT to the room, from an outlet of diameter D.
double ArchimedesNumber(double u, double T, double dT, double D);
// Vertical displacement of the jet axis at x, positive downwards.
double JetDrop(double x, double D, double Ar);
// Slowing of the jet by a room of width W and height H beyond 1.5·√(W·H).
double RoomFactor(double x, double W, double H);
// Length at which the axis velocity has fallen to v (at least 0.2 m).
double ThrowLength(double W, double H, double L, double b0, double K, double v, double u0);
// Distance at which a cold jet leaves the ceiling.
double SeparationDistance(double D, double Ar, double c1, double c2);
// Distance from the axis at which a Gaussian profile with axis velocity u
// has fallen to v; 0 when u is not above v.
double IsoVelocityHalfWidth(double v, double u, double K, double x);

// ---------------------------------------------------------------------------
// Pattern

// The unit part of the parameter block: what the window that opens the
// throw window knows of the chosen unit (dimensions in m, temperatures in K).
struct THeittoKuvioUnit {
  float L = 0.0f;    // finned length of the coil, m
  float b0 = 0.0f;   // half the finned height of the coil, m
  float Lu = 0.0f;   // length of the unit, m
  float Hu = 0.0f;   // height of the unit, m
  float Wu = 0.0f;   // width of the unit (its extent in the throw direction), m
  float T1 = 0.0f;   // air inlet temperature, K (printed only)
  float T2 = 0.0f;   // air outlet temperature, K
  float Tr = 0.0f;   // room air temperature, K
  float u0 = 0.0f;   // air velocity through the coil face, m/s
  std::string Designation;  // up to 255 characters
};

// The parameter block: the unit part and the room from the throw window's
// fields.
struct THeittoKuvioParams : THeittoKuvioUnit {
  float Beta = 0.0f;     // deflector angle, degrees
  float H = 0.0f;        // room height, m
  float W = 0.0f;        // width available to the jet, m
  float a = 0.0f;        // distance of the unit's top from the ceiling, m
  float Unused = 10.0f;  // set to 10 by the window; not used
};

// One straight segment.
struct TCoordRec {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Owned segments with the bounds over all their end points.
class TCoordList {
 public:
  void Add(double x1, double y1, double x2, double y2);
  const TCoordRec& Items(int32_t i) const { return items_.at(static_cast<size_t>(i)); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  double MinX = 999999.0;
  double MinY = 9999999.0;
  double MaxX = -999999.0;
  double MaxY = -999999.0;

 private:
  std::vector<TCoordRec> items_;
};

// Jet velocity levels, in drawing order.
enum THeittoLevel { hl02 = 0, hl05 = 1, hl10 = 2 };

// Numbered errors of the computation (texts 100000 + number).
constexpr int32_t ErrHeittoRoomNotWarmer = 1651;    // room air not above the jet's
constexpr int32_t ErrHeittoNoOutletVelocity = 1652;  // outlet velocity zero or below

class TCanvas;

// One computed pattern. Compute fills its segment lists; the object owns
// them until the next Compute, FreeLists or its end, so the same pattern
// can be drawn any number of times (on a picture, then on a printer).
class THeittoKuvio {
 public:
  // Fills both lists, the segment counts and the extents; gives the
  // separation distance and the throw length of the 0.5 m/s level (0 when
  // the jet never reaches 0.5 m/s). The side view ends at the ceiling and
  // the floor, the view from below at the side walls. A room not warmer
  // than the outlet air, or an outlet velocity of zero or below, gives no
  // jet: EKDGeneralError
  // ErrHeittoRoomNotWarmer or ErrHeittoNoOutletVelocity, the pattern left
  // as it was.
  void Compute(const THeittoKuvioParams& params, float& separationDistance, float& throwLength);

  // Draws the computed pattern on the canvas into a target of the given
  // size in device pixels, from the canvas's viewport origin: one logical
  // unit is 1 cm, mapped isotropically; the side view, the view from
  // below, the 1 m grid, the legend band of 6 m below them and the input
  // values of the block. The canvas's drawing state is put back after.
  // Raises EInternalError when nothing has been computed.
  void Draw(TCanvas& canvas, const THeittoKuvioParams& params, int32_t targetWidth, int32_t targetHeight) const;

  // The lists live from Compute until FreeLists (or the next Compute).
  const TCoordList* JetList() const { return jet_.get(); }
  const TCoordList* UnitList() const { return unit_.get(); }
  void FreeLists();

  int32_t WidthExtent = 0;  // cm
  int32_t DepthExtent = 0;  // cm, without the legend band
  int32_t Counts[3] = {0, 0, 0};  // segments per level, 0.2, 0.5, 1.0 m/s

  // Height of the legend band that Draw adds below the pattern, cm.
  static constexpr int32_t kLegendBand = 600;
  // Bound on the steps of one level and of a throw length (0.1 m each):
  // 1 km, far beyond any room the window accepts.
  static constexpr int32_t kMaxSteps = 10000;

 private:
  std::unique_ptr<TCoordList> jet_;
  std::unique_ptr<TCoordList> unit_;
};

#pragma once
// The unit cooler the air-throw tests compute: 5 m/s air 5 K below the room
// from a 1.2 m × 0.5 m coil, in an 8 m × 4 m room with the deflector at 30°
// and the unit under the ceiling.
#include "HK_1.h"

inline THeittoKuvioParams UnitCooler() {
  THeittoKuvioParams p;
  p.L = 1.2f;
  p.b0 = 0.25f;
  p.Lu = 1.5f;
  p.Hu = 0.4f;
  p.Wu = 0.8f;
  p.T1 = 275.15f;
  p.T2 = 270.15f;
  p.Tr = 275.15f;
  p.u0 = 5.0f;
  p.Designation = "UC 12-K";
  p.Beta = 30.0f;
  p.H = 4.0f;
  p.W = 8.0f;
  p.a = 0.0f;
  return p;
}

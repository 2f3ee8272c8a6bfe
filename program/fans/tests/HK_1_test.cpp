// Air-throw pattern: the jet laws and the outlines of the velocity levels.
#include "HK_1.h"
#include "HeittoKuvioFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectSegment(const TCoordRec& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, 1e-6);
  EXPECT_NEAR(s.y1, y1, 1e-6);
  EXPECT_NEAR(s.x2, x2, 1e-6);
  EXPECT_NEAR(s.y2, y2, 1e-6);
}

}  // namespace

TEST(HK1JetLaws, FormulasGiveHandValues) {
  // 1.27·((0.36)³/1.5)^0.2 and 1.27·(1/2)^0.2.
  EXPECT_NEAR(EquivalentDiameter(0.3, 1.2), 0.6344055, 1e-6);
  EXPECT_NEAR(EquivalentDiameter(1.0, 1.0), 1.1055992, 1e-6);
  // 0.5·9.81·8/(4·293.15).
  EXPECT_NEAR(ArchimedesNumber(2.0, 293.15, 8.0, 0.5), 0.0334641, 1e-7);
  // |2/0.5|³·0.5·0.065·0.05 on either side.
  EXPECT_NEAR(JetDrop(2.0, 0.5, 0.05), 0.104, 1e-12);
  EXPECT_NEAR(JetDrop(-2.0, 0.5, 0.05), 0.104, 1e-12);
  // 5.5·0.63·0.5/√(4.3·0.02).
  EXPECT_NEAR(SeparationDistance(0.5, 0.02, 4.3, 5.5), 5.9077760, 1e-6);
  // (3/5.5)·√(2 ln2/π)·√(ln 4/ln 2) = 0.545455·0.664282·1.414214.
  EXPECT_NEAR(IsoVelocityHalfWidth(0.5, 2.0, 5.5, 3.0), 0.5124203, 1e-6);
  EXPECT_EQ(IsoVelocityHalfWidth(2.0, 2.0, 5.5, 3.0), 0.0);
  EXPECT_EQ(IsoVelocityHalfWidth(0.5, 0.4, 5.5, 3.0), 0.0);
}

TEST(HK1JetLaws, RoomFactorActsBeyondOneAndAHalfRoomSizes) {
  // W = H = 4: c = 6; at 10 m z = 16/(√32·4) = 0.707107.
  EXPECT_EQ(RoomFactor(6.0, 4.0, 4.0), 1.0);
  EXPECT_EQ(RoomFactor(0.1, 4.0, 4.0), 1.0);
  EXPECT_NEAR(RoomFactor(10.0, 4.0, 4.0), 1 - 0.3743 * 0.707107 + 0.0314 * 0.5, 1e-6);
  EXPECT_LT(RoomFactor(6.001, 4.0, 4.0), 1.0);
}

TEST(HK1JetLaws, ThrowLengthIsTheStepAfterTheVelocityFalls) {
  struct Case {
    double W, H, L, b0, v, u0, expected;
  };
  const Case cases[] = {
      // A free jet from a slot (L huge): u = √(0.55/x) falls to 0.45 at 2.716 m,
      // first reached at x = 2.8, so the length is 2.9.
      {1000, 1000, 1e9, 0.1, 0.45, 1.0, 2.9},
      // The outlet velocity is already below the level: the first step ends it.
      {1000, 1000, 1e9, 0.1, 0.45, 0.3, 0.2},
      // u = 3·√(1.1/x)·√(1/(0.2·(x/1.1 - 1) + 1)): 0.5007 at 12.7, 0.4973 at 12.8.
      {1000, 1000, 1.0, 0.2, 0.5, 3.0, 12.9},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ThrowLength(c.W, c.H, c.L, c.b0, 5.5, c.v, c.u0), c.expected, 1e-9);
  }
}

TEST(HK1Pattern, UnitOutlineWithTheCeilingDistanceAtLeastOneCentimetre) {
  for (float ceiling : {0.0f, -0.3f}) {
    THeittoKuvioParams p = UnitCooler();
    p.a = ceiling;
    THeittoKuvio k;
    float xs = 0, throwLength = 0;
    k.Compute(p, xs, throwLength);
    const TCoordList& u = *k.UnitList();
    ASSERT_EQ(u.Count(), 8);
    const double a = 0.01, m = 2 * 1.5 + 4.0;
    ExpectSegment(u.Items(0), -0.4, a + 0.4, 0.4, a + 0.4);
    ExpectSegment(u.Items(1), 0.4, a + 0.4, 0.7075, a);
    ExpectSegment(u.Items(2), 0.7075, a, -0.7075, a);
    ExpectSegment(u.Items(3), -0.7075, a, -0.4, a + 0.4);
    ExpectSegment(u.Items(4), -0.4, m - 0.75, 0.4, m - 0.75);
    ExpectSegment(u.Items(5), 0.4, m - 0.75, 0.4, m + 0.75);
    ExpectSegment(u.Items(6), 0.4, m + 0.75, -0.4, m + 0.75);
    ExpectSegment(u.Items(7), -0.4, m - 0.75, -0.4, m + 0.75);
  }
}

TEST(HK1Pattern, LevelsAddMirroredStepsOfEightSegments) {
  THeittoKuvio k;
  float xs = 0, throwLength = 0;
  k.Compute(UnitCooler(), xs, throwLength);
  const TCoordList& jet = *k.JetList();
  for (int32_t c : k.Counts) {
    EXPECT_GT(c, 0);
    EXPECT_EQ(c % 8, 0);
  }
  EXPECT_EQ(jet.Count(), k.Counts[0] + k.Counts[1] + k.Counts[2]);
  // A faster level ends nearer the unit.
  EXPECT_GT(k.Counts[hl02], k.Counts[hl05]);
  EXPECT_GT(k.Counts[hl05], k.Counts[hl10]);
  // The 0.5 m/s level's throw length is its last x plus 0.1.
  EXPECT_NEAR(throwLength, 0.1 * (k.Counts[hl05] / 8 + 1), 1e-4);

  // Segments 2, 3, 6, 7 of each step mirror 0, 1, 4, 5.
  for (int32_t i = 0; i < jet.Count(); i += 8) {
    for (int32_t j : {0, 1, 4, 5}) {
      const TCoordRec& s = jet.Items(i + j);
      const TCoordRec& t = jet.Items(i + j + 2);
      EXPECT_EQ(t.x1, -s.x1);
      EXPECT_EQ(t.x2, -s.x2);
      EXPECT_EQ(t.y1, s.y1);
      EXPECT_EQ(t.y2, s.y2);
    }
    // Each segment of a side starts where the previous step's ended.
    if (i > 0 && i != k.Counts[hl02] && i != k.Counts[hl02] + k.Counts[hl05]) {
      for (int32_t j = 0; j < 8; ++j) {
        EXPECT_EQ(jet.Items(i + j).x1, jet.Items(i - 8 + j).x2);
        EXPECT_EQ(jet.Items(i + j).y1, jet.Items(i - 8 + j).y2);
      }
    }
  }
  EXPECT_EQ(jet.MinX, -jet.MaxX);
  EXPECT_EQ(k.WidthExtent, static_cast<int32_t>(std::nearbyint(200 * jet.MaxX)));
  EXPECT_EQ(k.DepthExtent, static_cast<int32_t>(
                               std::nearbyint(100 * std::max(jet.MaxY, k.UnitList()->MaxY))));
}

TEST(HK1Pattern, SeparationDistanceFollowsTheDeflection) {
  // By hand for the unit cooler (b0 0.25 m, L 1.2 m, u0 5 m/s, room at
  // 275.15 K, jet 5 K colder, room 8 m by 4 m):
  //   D  = 1.27 (0.3³ / 1.45)^0.2                 = 0.572536 m
  //   Ar = 0.572536 · 9.81 · 5 / (5² · 275.15)    = 0.00408256
  //   x  = 5.5 · 0.63 · 0.572536 / √(4.3 Ar)       = 14.9729 m (free jet)
  //   the room: c = 1.5 √32 = 8.48528, z = (x - c)² / (√64 √32) = 0.930046,
  //   factor 1 - 0.3743 z + 0.0314 z² = 0.679044;
  //   a = 0.01: E = β·(1.0215 - 0.001655 - 0.000143860 + 0.0000011122 -
  //   0.0000000024) = 30.5911 at 30°, G1 = 0.0181 + 0.0539 E - 0.0008 E² = 0.918308.
  struct Case {
    float beta;
    double xs;  // m
  };
  const Case cases[] = {
      {0.0f, 0.679044 * 0.0181 * 14.9729},      // no deflector: G1 = 0.0181, 0.184027 m
      {30.0f, 0.679044 * 0.918308 * 14.9729},  // 9.33667 m
  };
  for (const Case& c : cases) {
    THeittoKuvioParams q = UnitCooler();
    q.Beta = c.beta;
    THeittoKuvio k;
    float xs = 0, throwLength = 0;
    k.Compute(q, xs, throwLength);
    EXPECT_NEAR(xs, c.xs, 2e-5 * c.xs) << "beta " << c.beta;
  }
}

TEST(HK1Pattern, FirstStepHoldsTheJetAtTheCeiling) {
  // β = 0 and dz = 0: the first step has φ = 0. With the unit 1 cm below the
  // ceiling the 0.15 m/s edge reaches the ceiling at once, so z = y15 - a and
  // the upper edge lies at y15 - h(0.1), or on the ceiling when that is
  // above it.
  THeittoKuvioParams p = UnitCooler();
  p.Beta = 0.0f;
  THeittoKuvio k;
  float xs = 0, throwLength = 0;
  k.Compute(p, xs, throwLength);

  const double G2 = 0.9905;
  const double D = EquivalentDiameter(p.b0, p.L);
  const double Ar = ArchimedesNumber(p.u0, p.Tr, p.Tr - p.T2, D);
  const double b0 = p.b0, L = p.L, u0 = p.u0;
  auto um = [&](double s) {
    return u0 * std::sqrt(5.5 * b0 / s) * std::sqrt(1.0 / ((s / (5.5 * b0) - 1.0) * b0 / L + 1.0));
  };
  double x0 = SeparationDistance(D, Ar, 4.3, 5.5);
  const double sep = RoomFactor(x0, p.W, p.H) * 0.0181 * x0;
  ASSERT_GT(sep, 0.1);
  const double uStart = RoomFactor(sep, p.W, p.H) * G2 * um(sep);
  const double y15 = IsoVelocityHalfWidth(0.15, G2 * uStart, 5.5, 0.1);
  const double uAxis = G2 * um(0.1);
  const double h = IsoVelocityHalfWidth(0.2, uAxis, 5.5, 0.1);
  const double xv = ThrowLength(p.W, p.H, p.L, p.b0, 5.5, 0.2, p.u0);
  const double f = (xv - 0.1) / xv;
  const double q = f * L / 2 + h / G2;
  const double half = 0.4, m = 7.0;

  const TCoordList& jet = *k.JetList();
  // The 0.2 m/s edge of the fast axis would lie above the ceiling: it lies
  // on the ceiling.
  ASSERT_LT(y15 - h, 0.0);
  ExpectSegment(jet.Items(0), half + 1, 0.01, half + 0.1, 0.0);
  ExpectSegment(jet.Items(1), half + 1, m, half + 0.1, m + q);
  ExpectSegment(jet.Items(4), half + 1, 0.01 + b0, half + 0.1, f * b0 / 2 + y15);
  ExpectSegment(jet.Items(5), half + 1, m, half + 0.1, m - q);
}

TEST(HK1Pattern, ARoomNotWarmerThanTheJetOrNoOutletVelocityIsRefused) {
  struct Case {
    float room, velocity;
    int32_t error;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {270.15f, 5.0f, ErrHeittoRoomNotWarmer},     // as warm as the jet
      {265.0f, 5.0f, ErrHeittoRoomNotWarmer},      // colder than the jet
      {nan, 5.0f, ErrHeittoRoomNotWarmer},         // not known
      {275.15f, 0.0f, ErrHeittoNoOutletVelocity},  // no air
      {275.15f, -2.0f, ErrHeittoNoOutletVelocity},
      {275.15f, nan, ErrHeittoNoOutletVelocity},
  };
  for (const Case& c : cases) {
    // A pattern computed before keeps its lists and values.
    THeittoKuvio k;
    float xs = 0, throwLength = 0;
    k.Compute(UnitCooler(), xs, throwLength);
    const int32_t segments = k.JetList()->Count();
    const int32_t width = k.WidthExtent;
    THeittoKuvioParams p = UnitCooler();
    p.Tr = c.room;
    p.u0 = c.velocity;
    float xs2 = 1, throwLength2 = 1;
    try {
      k.Compute(p, xs2, throwLength2);
      ADD_FAILURE() << "room " << c.room << " velocity " << c.velocity << " was computed";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, c.error) << "room " << c.room << " velocity " << c.velocity;
    }
    ASSERT_NE(k.JetList(), nullptr);
    EXPECT_EQ(k.JetList()->Count(), segments);
    EXPECT_EQ(k.WidthExtent, width);
  }
}

TEST(HK1Pattern, AJetThatNeverSlowsStopsAtTheStepBound) {
  // No room to slow it and an outlet velocity that takes kilometres to fall.
  THeittoKuvioParams p = UnitCooler();
  p.W = 1e6f;
  p.H = 1e6f;
  p.u0 = 1e6f;
  THeittoKuvio k;
  float xs = 0, throwLength = 0;
  k.Compute(p, xs, throwLength);
  for (int32_t c : k.Counts) EXPECT_LE(c, 8 * THeittoKuvio::kMaxSteps);
  EXPECT_EQ(k.Counts[hl02], 8 * THeittoKuvio::kMaxSteps);
  EXPECT_NEAR(ThrowLength(p.W, p.H, p.L, p.b0, 5.5, 0.2, p.u0), 0.1 * (THeittoKuvio::kMaxSteps + 1), 1e-6);
}

// A small ceiling unit whose cold jet clings to the ceiling far out: at the
// separation distance it is slower than 0.5 m/s, yet it leaves the unit
// much faster. Its 0.5 m/s outline has steps and its throw and separation
// are the jet's, not 0 m.
TEST(HK1Pattern, AJetThatSeparatesFarOutHasItsThrowAndSeparation) {
  THeittoKuvioParams p = UnitCooler();
  p.L = 0.8f;
  p.b0 = 0.15f;
  p.u0 = 2.0f;
  p.T2 = 272.0f;
  p.Tr = p.T1 = 273.15f;
  const double D = EquivalentDiameter(p.b0, p.L);
  const double Ar = ArchimedesNumber(p.u0, p.Tr, p.Tr - p.T2, D);
  const double e30 = 30 * 1.0197022498;  // the deflection 1 cm under the ceiling
  const double G1 = 0.0181 + 0.0539 * e30 - 0.0008 * e30 * e30;
  const double G2 = 0.9905 + 0.0054 * e30 - 0.0002 * e30 * e30;
  const double free = SeparationDistance(D, Ar, 4.3, 5.5);
  const double sep = RoomFactor(free, p.W, p.H) * G1 * free;
  auto um = [&](double s) {
    return p.u0 * std::sqrt(5.5 * p.b0 / s) * std::sqrt(1.0 / ((s / (5.5 * p.b0) - 1.0) * p.b0 / p.L + 1.0));
  };
  ASSERT_LT(RoomFactor(sep, p.W, p.H) * G2 * um(sep), 0.5) << "slower than the level where it separates";

  THeittoKuvio k;
  float xs = 0, throwLength = 0;
  k.Compute(p, xs, throwLength);
  EXPECT_NEAR(xs, sep, 1e-4);
  EXPECT_GT(k.Counts[hl05], 0);
  EXPECT_NEAR(throwLength, 0.1 * (k.Counts[hl05] / 8 + 1), 1e-4);
  // Within the free jet's 0.5 m/s length, and well out into the room.
  const double free05 = ThrowLength(p.W, p.H, p.L, p.b0, 5.5, 0.5, p.u0);
  EXPECT_LE(throwLength, free05 + 1e-4);
  EXPECT_GT(throwLength, 0.5 * free05);
  EXPECT_GT(k.Counts[hl02], k.Counts[hl05]);
}

// No air of the jet is faster than the face velocity u0 it leaves the unit
// with: a level at or above u0 has no outline, one below it has. A small
// outlet (b0 = 0.2 m) has a far-field axis velocity at 0.1 m of about
// 1.4 m/s for u0 = 0.4 m/s (u0·√(5.5·0.2/0.1)·√(1/((0.1/1.1 - 1)·0.2/1.2 + 1))
// = 0.4·3.32·1.09), which must not draw the 0.5 and 1.0 m/s outlines.
TEST(HK1Pattern, ALevelAtOrAboveTheFaceVelocityDrawsNothing) {
  struct Case {
    float u0;
    bool drawn[3];  // 0.2, 0.5, 1.0 m/s
  };
  const Case cases[] = {
      {0.4f, {true, false, false}},
      {0.5f, {true, false, false}},  // as fast as the level is not faster
      {0.8f, {true, true, false}},
      {5.0f, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u0);
    THeittoKuvioParams p = UnitCooler();
    p.b0 = 0.2f;
    p.u0 = c.u0;
    THeittoKuvio k;
    float xs = 0, throwLength = 0;
    k.Compute(p, xs, throwLength);
    for (int level = hl02; level <= hl10; ++level) EXPECT_EQ(k.Counts[level] > 0, c.drawn[level]) << level;
    EXPECT_EQ(k.JetList()->Count(), k.Counts[hl02] + k.Counts[hl05] + k.Counts[hl10]);
    // The throw length is the 0.5 m/s outline's: a jet that reaches the
    // level has one, one that never does has none.
    if (c.drawn[hl05]) {
      EXPECT_NEAR(throwLength, 0.1 * (k.Counts[hl05] / 8 + 1), 1e-4);
    } else {
      EXPECT_EQ(throwLength, 0.0f);
    }
  }
}

// The outlines stay in the room. Without a deflector the cold jet leaves
// the ceiling at once and falls to the floor, and its fast start would put
// the 0.2 m/s edge above the ceiling: the side view runs along the ceiling
// and the floor, never through them. A long coil in a narrow room spreads
// wider than the room: the view from below ends at the side walls, W/2 from
// the unit's axis at m = 2·Lu + H.
TEST(HK1Pattern, TheOutlinesEndAtTheCeilingTheFloorAndTheSideWalls) {
  struct Case {
    const char* name;
    float beta, W, L;
    bool onCeiling, onFloor, atWalls;  // what the outlines must reach
  };
  const Case cases[] = {
      {"no deflector", 0.0f, 8.0f, 1.2f, true, true, false},
      {"a long coil in a narrow room", 30.0f, 2.0f, 3.0f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THeittoKuvioParams p = UnitCooler();
    p.Beta = c.beta;
    p.W = c.W;
    p.L = c.L;
    THeittoKuvio k;
    float xs = 0, throwLength = 0;
    k.Compute(p, xs, throwLength);
    const TCoordList& jet = *k.JetList();
    const double m = 2 * p.Lu + p.H;
    bool onCeiling = false, onFloor = false, atWalls = false;
    for (int32_t i = 0; i < jet.Count(); ++i) {
      const TCoordRec& s = jet.Items(i);
      if (i % 2 == 0) {  // the side view
        EXPECT_GE(std::min(s.y1, s.y2), 0.0) << i;
        EXPECT_LE(std::max(s.y1, s.y2), p.H) << i;
        onCeiling = onCeiling || s.y2 == 0.0;
        onFloor = onFloor || s.y2 == p.H;
      } else {  // the view from below
        EXPECT_LE(std::fabs(s.y2 - m), p.W / 2 + 1e-12) << i;
        atWalls = atWalls || std::fabs(std::fabs(s.y2 - m) - p.W / 2) < 1e-12;
      }
    }
    if (c.onCeiling) { EXPECT_TRUE(onCeiling); }
    if (c.onFloor) { EXPECT_TRUE(onFloor); }
    if (c.atWalls) { EXPECT_TRUE(atWalls); }
    // The view from below still follows the jet to its end.
    EXPECT_GT(jet.MaxX, 3.0);
  }
}

TEST(HK1Pattern, RoomWithoutWidthEnds) {
  THeittoKuvioParams p = UnitCooler();
  p.W = 0.0f;
  THeittoKuvio k;
  float xs = 0, throwLength = 0;
  k.Compute(p, xs, throwLength);
  EXPECT_EQ(k.JetList()->Count(), 0);
  k.FreeLists();
  EXPECT_EQ(k.JetList(), nullptr);
}

TEST(HK1CoordList, BoundsStartFarOutAndWiden) {
  TCoordList list;
  EXPECT_EQ(list.MinX, 999999.0);
  EXPECT_EQ(list.MinY, 9999999.0);
  EXPECT_EQ(list.MaxX, -999999.0);
  EXPECT_EQ(list.MaxY, -999999.0);
  list.Add(1, 2, -3, 4);
  list.Add(0.5, -1, 2, 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.MinX, -3.0);
  EXPECT_EQ(list.MaxX, 2.0);
  EXPECT_EQ(list.MinY, -1.0);
  EXPECT_EQ(list.MaxY, 4.0);
  EXPECT_EQ(list.Items(1).x2, 2.0);
}

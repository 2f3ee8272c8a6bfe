// Sound of fan sources at an observation point: corrections, geometry,
// bounds and the band sums.
#include "PSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PProc.h"
#include "platform/Locale.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Multiplying by kDeg turns degrees into the radians the correction routines take; dividing by it
// turns them back for failure messages.
constexpr double kDeg = kPi / 180.0;

// With the same level in all bands, differences between band results can come only from the
// corrections and the weighting.
TOctaveBands Flat(float level) {
  TOctaveBands b;
  b.fill(level);
  return b;
}

// A group as the engines set it up: the spectrum buffer borrowed, the
// observation point validated, and `fans` sources at the given positions
// whose offset is the observation point.
struct GroupFixture {
  // The group and its sources keep pointers into this array, so it must outlive them. Members are
  // destroyed in reverse order, so declaring it before `group` makes the group go first. Moving a
  // fixture would leave those pointers aimed at the old object.
  TOctaveBands spectrum = Flat(90.0f);
  std::unique_ptr<TSoundSourceGroup> group;

  // `alfa`, `beta` and `dist` select the elevation, horizontal and distance corrections, with 0
  // meaning none. The room data arguments count only when `useAddData` is true, so the null
  // defaults suit most tests.
  GroupFixture(uint8_t alfa, uint8_t beta, uint8_t dist, const TSoundVector& point,
               const std::vector<TSoundVector>& fans, bool useAddData = false,
               const float* add = nullptr, const float* att = nullptr, double addA = 0,
               double attA = 0) {
    group = TSoundSourceGroup::CreateCorr(spectrum.data(), false, useAddData, add, att, addA, attA,
                                          alfa, beta, dist);
    // Keeps Calculate() from calling the yield hook; the hook's own test switches this back on.
    group->Yield = false;
    group->SetPositionAndOffset(point, TSoundVector{});
    for (const TSoundVector& fan : fans) {
      auto source = std::make_unique<TSoundSource>(spectrum.data(), false);
      // A source's relative vector is position plus offset, so a fan position is added to the
      // point and not subtracted from it. With the point at (10, 0, 0), a fan at (10, 0, 0) is 20
      // m away and one at (-10, 0, 0) is at distance zero.
      source->SetOffset(point);
      source->SetPosition(fan);
      group->Add(std::move(source));
    }
  }
};

}  // namespace

TEST(PSoundCalculate, OneSourceAtTenMetresLosesTwentyEightDecibels) {
  // Distance type 1 takes off 20·log10(R) + 8, which is 28 dB at 10 m, so 90 becomes 62. The power
  // level Lw has no distance in it and stays at 90.
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}});
  f.group->Calculate();
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(f.group->Lp[i], 62.0, 1e-4) << "band " << i + 1;
    EXPECT_NEAR(f.group->Lw[i], 90.0, 1e-4) << "band " << i + 1;
    EXPECT_NEAR(f.group->LpA[i], 62.0 + SoundAWeighting[i], 1e-4);
  }
  // Σ 10^(A/10) over the A-weighting is 4.99805, i.e. +6.98806 dB.
  EXPECT_NEAR(f.group->LpATotal, 68.98806, 1e-4);
  // 90 + 6.98806: the power total gets the same A-weighting sum, but no distance loss.
  EXPECT_NEAR(f.group->LwATotal, 96.98806, 1e-4);
}

TEST(PSoundCalculate, TwoSourcesAtOnePlaceAddThreeDecibels) {
  // Two equal sources double the power, and 10·log10(2) = 3.0103 dB is added to pressure and power
  // levels alike.
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}, {0, 0, 0}});
  f.group->Calculate();
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(f.group->Lp[i], 62.0 + 3.0103, 1e-3);
    EXPECT_NEAR(f.group->Lw[i], 90.0 + 3.0103, 1e-3);
  }
  EXPECT_NEAR(f.group->LpATotal, 71.99836, 1e-3);

  // A product with one fan leaves the second source listed but inactive.
  f.group->SetCount(1);
  // SetCount() is followed by a new Calculate() because the levels checked below are results of
  // the last calculation. They must fall back to the values for a single source.
  f.group->Calculate();
  EXPECT_NEAR(f.group->Lp[0], 62.0, 1e-4);
  EXPECT_NEAR(f.group->Lw[0], 90.0, 1e-4);
  EXPECT_EQ(f.group->LastIndex, 0);
}

TEST(PSoundCalculate, SourcesAtDifferentDistancesAddTheirPowers) {
  // 10 m gives 62 dB, 20 m gives 90 - 26.0206 - 8 = 55.9794 dB.
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}, {10, 0, 0}});
  f.group->Calculate();
  // Levels are added as powers: 10^6.2 + 10^5.59794 is about 1.981 million, or 62.97 dB. The
  // farther source adds less than 1 dB.
  const double expected = 10 * std::log10(std::pow(10.0, 6.2) + std::pow(10.0, 5.59794));
  EXPECT_NEAR(f.group->Lp[3], expected, 1e-3);
}

TEST(PSoundCalculate, SumsAndAWeightingStayInDoubleUntilStored) {
  // An uneven spectrum at three distances, summed here in double with the
  // A-weighting in double; only the stored band levels are singles.
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}, {-3.3, 0, 0}, {4.7, 0, 0}});
  const TOctaveBands levels = {81.3f, 84.7f, 88.1f, 90.9f, 89.6f, 86.2f, 82.4f, 77.7f};
  // Assigning the array overwrites its elements in place, so the pointers borrowed by the group
  // and the sources stay valid and see the new levels.
  f.spectrum = levels;
  f.group->Calculate();
  const double aWeighting[8] = {-24.6, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};
  // The fan x positions 0, -3.3 and 4.7 added to the point's x of 10.
  const double distances[3] = {10.0, 6.7, 14.7};
  double lpA = 0;
  double lwA = 0;
  for (int i = 0; i < 8; ++i) {
    double sum = 0;
    for (double r : distances) sum += std::pow(10.0, (levels[i] - (20 * std::log10(r) + 8)) / 10);
    EXPECT_NEAR(f.group->Lp[i], 10 * std::log10(sum), 1e-5) << "band " << i + 1;
    // The expected value starts from the stored single, widened to double, and is rounded once
    // after the weighting is added. The exact comparison below depends on this order.
    const double stored = f.group->Lp[i];
    EXPECT_EQ(f.group->LpA[i], static_cast<float>(stored + aWeighting[i])) << "band " << i + 1;
    lpA += std::pow(10.0, (stored + aWeighting[i]) / 10);
    // Three sources with the same spectrum give 10·log10(3) = 4.77 dB more power. The cast to
    // single comes before the summing because the total is built from the stored band levels.
    const double lw = static_cast<float>(levels[i] + 10 * std::log10(3.0));
    EXPECT_EQ(f.group->Lw[i], static_cast<float>(lw)) << "band " << i + 1;
    lwA += std::pow(10.0, (lw + aWeighting[i]) / 10);
  }
  // Singles near 90 are about 8e-6 apart, so a tolerance of 1e-10 can be met only if the total is
  // summed and kept in double.
  EXPECT_NEAR(f.group->LpATotal, 10 * std::log10(lpA), 1e-10);
  EXPECT_NEAR(f.group->LwATotal, 10 * std::log10(lwA), 1e-10);
}

TEST(PSoundCalculate, ElevationCorrectionUsesTheSourcesAngle) {
  // Relative vector (0, 10, 10): R = 14.1421 m, elevation 45°. Table 1 at
  // 45°: band level 90 - 31.0103 + s·45 + d.
  GroupFixture f(1, 0, 1, {0, 10, 10}, {{0, 0, 0}});
  f.group->Calculate();
  // Band 1 has no correction and shows the plain distance loss, 90 - 31.0103 = 58.9897. Band 8
  // adds 0.0667·45 = 3.0015 and gives 61.9912.
  const double expected[8] = {58.98970, 61.48820, 61.48930, 60.83570,
                              58.49170, 58.99070, 60.49070, 61.99120};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(f.group->Lp[i], expected[i], 1e-3) << "band " << i + 1;
}

TEST(PSoundCalculate, HorizontalCorrectionUsesTheFoldedAngle) {
  // Relative vector (-10, 10, 0): horizontal angle |atan(-1)| = π/4;
  // table 4 band 4 gives -0.9548·π/4 = -0.74990 dB; R = 14.1421 m.
  GroupFixture f(0, 4, 1, {-10, 10, 0}, {{0, 0, 0}});
  f.group->Calculate();
  EXPECT_NEAR(f.group->Lp[3], 90 - 31.0103 - 0.9548 * kPi / 4, 1e-3);
  // Table 4 gives 0 for band 1, so this band shows the distance loss alone and confirms that the
  // 0.75 dB above comes from the angle.
  EXPECT_NEAR(f.group->Lp[0], 90 - 31.0103, 1e-3);
}

TEST(PSoundCalculate, RoomDataAddsSourcesAndAttenuations) {
  const TOctaveBands add = Flat(60.0f);
  const TOctaveBands att = Flat(2.0f);
  // The bands get 60 dB of added sources and 2 dB of attenuation; the A-weighted total has its own
  // pair, 50 dB and 3 dB. The 69.99836 in the total is the corrected band level 63.0103 plus
  // 6.98806, so the band step feeds the total.
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}}, true, add.data(), att.data(), 50.0, 3.0);
  f.group->Calculate();
  // Each band: 10·log10(10^6 + 10^((62 - 2)/10)) = 63.0103 dB.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(f.group->Lp[i], 63.0103, 1e-3);
  // Total: 10·log10(10^5 + 10^((69.99836 - 3)/10)).
  EXPECT_NEAR(f.group->LpATotal, 67.08419, 1e-3);
  EXPECT_NEAR(f.group->LwATotal, 96.98806, 1e-3);  // room data leaves the power alone
}

TEST(PSoundCalculate, RoomDataIsIgnoredWhenNotUsed) {
  const TOctaveBands add = Flat(60.0f);
  // Arrays and totals are passed although the use flag is false, so the zeros below show that the
  // flag decides and not the pointers.
  auto group = TSoundSourceGroup::CreateCorr(nullptr, true, false, add.data(), add.data(), 50, 3,
                                             0, 0, 0);
  EXPECT_FLOAT_EQ(group->LpAddSources[0], 0.0f);
  EXPECT_EQ(group->LpAAddSources, 0.0);
}

TEST(PSoundCalculate, TotalBelowZeroIsFlooredAtZero) {
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}});
  f.spectrum = Flat(-20.0f);
  f.group->Calculate();
  EXPECT_NEAR(f.group->Lp[4], -48.0, 1e-4);  // only the total is floored
  // The unfloored total would be -48 + 6.988, about -41 dB. The power total, about -13 dB, is left
  // negative.
  EXPECT_EQ(f.group->LpATotal, 0.0);
  EXPECT_LT(f.group->LwATotal, 0.0);
}

TEST(PSoundCalculate, BorrowedSpectrumIsReadAtEveryCalculation) {
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}});
  f.group->Calculate();
  f.spectrum[2] = 80.0f;  // the engine overwrites its buffer for the next candidate
  f.group->Calculate();
  EXPECT_NEAR(f.group->Lp[2], 52.0, 1e-4);
  EXPECT_NEAR(f.group->Lw[2], 80.0, 1e-4);
  EXPECT_NEAR(f.group->Lp[1], 62.0, 1e-4);
}

TEST(PSoundCalculate, YieldHookRunsOncePerSourceAndOnceAfterTheSums) {
  // Static, so the lambda can count without capturing anything. The hook stays installed after
  // this test, and a static counter is still there if it is called later.
  static int calls = 0;
  SetYieldHook([] { ++calls; });
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  f.group->Yield = true;
  // Reset after the fixture is built, so only calls made by Calculate() count: three sources plus
  // one after the sums gives 4.
  calls = 0;
  f.group->Calculate();
  EXPECT_EQ(calls, 4);
  f.group->Yield = false;
  f.group->Calculate();
  EXPECT_EQ(calls, 4);
}

TEST(PSoundCalculate, NoActiveSourceOrZeroDistanceIsAnInternalError) {
  GroupFixture empty(0, 0, 1, {10, 0, 0}, {});
  EXPECT_THROW(empty.group->Calculate(), EInternalError);

  // A fan at the observation point itself: the distance correction has no value.
  GroupFixture atSource(0, 0, 1, {10, 0, 0}, {{-10, 0, 0}});
  EXPECT_THROW(atSource.group->Calculate(), EInternalError);
}

TEST(PSoundGroup, CountCannotExceedTheListedSources) {
  GroupFixture f(0, 0, 1, {10, 0, 0}, {{0, 0, 0}, {0, 0, 0}});
  EXPECT_THROW(f.group->SetCount(3), EInternalError);
  EXPECT_THROW(f.group->SetCount(-1), EInternalError);
  // Both refused calls must leave the count as it was.
  EXPECT_EQ(f.group->Count, 2);
  f.group->SetCount(0);
  EXPECT_EQ(f.group->LastIndex, -1);
  f.group->Clear();
  EXPECT_EQ(f.group->ListCount(), 0);
  EXPECT_EQ(f.group->Count, 0);
}

// ---------------------------------------------------------------------------
// Correction tables

struct AngleCase {
  // Bands are numbered from 1 here, while the level arrays are indexed from 0.
  TSoundAngleCorrFunc routine;
  const char* name;
  int band;
  double angle;  // radians
  double expected;
};

TEST(PSoundCorrections, TablesGiveTheirFormulasValues) {
  // Several rows sit on or beside a branch limit. Table 2 band 2 gives 3.0 at 59.9° and 2.98 at
  // 60°, also when 60° comes from atan(√3). Table 4 band 6 at exactly π/4 gives -1.9468 and not
  // -0.95493·π/4 = -0.75, so the limit belongs to the upper branch.
  const AngleCase cases[] = {
      {SoundAngleCorr1, "1", 1, 30 * kDeg, 0.0},
      {SoundAngleCorr1, "1", 3, 30 * kDeg, 0.08888 * 30 - 1.5},
      {SoundAngleCorr1, "1", 4, 30 * kDeg, 0.0888 * 30 - 2.15},
      {SoundAngleCorr1, "1", 8, -45 * kDeg, 0.0667 * 45},  // |angle|
      {SoundAngleCorr2, "2", 1, 70 * kDeg, 0.0},
      {SoundAngleCorr2, "2", 2, 59.9 * kDeg, 3.0},
      {SoundAngleCorr2, "2", 2, 60 * kDeg, 2.98},
      {SoundAngleCorr2, "2", 2, std::atan(std::sqrt(3.0)), 2.98},
      {SoundAngleCorr2, "2", 3, 90 * kDeg, 1.5 - 0.033 * 90},
      {SoundAngleCorr2, "2", 4, 30 * kDeg, 0.022 * 30 - 2.0},
      {SoundAngleCorr2, "2", 4, 45 * kDeg, 0.044 * 45 - 3.0},
      {SoundAngleCorr2, "2", 5, 30 * kDeg, 0.133 * 30 - 4.0},
      {SoundAngleCorr2, "2", 5, 45 * kDeg, 0.022 * 45 + 1.0},
      {SoundAngleCorr2, "2", 6, -30 * kDeg, 0.189 * 30 - 8.0},
      {SoundAngleCorr2, "2", 6, 50 * kDeg, 0.033 * 50 - 1.0},
      {SoundAngleCorr2, "2", 7, 10 * kDeg, 0.167 * 10 - 7.0},
      {SoundAngleCorr2, "2", 7, 80 * kDeg, 0.056 * 80 - 2.0},
      {SoundAngleCorr2, "2", 8, 20 * kDeg, 0.122 * 20 - 2.0},
      {SoundAngleCorr2, "2", 8, 60 * kDeg, 0.033 * 60 + 2.0},
      {SoundAngleCorr3, "3", 1, 1.0, 0.0},
      {SoundAngleCorr3, "3", 2, 0.0, -0.777719},
      {SoundAngleCorr3, "3", 2, kPi / 2, 0.6189189},
      {SoundAngleCorr3, "3", 2, -0.5, 3.3746535},  // signed angle
      {SoundAngleCorr3, "3", 5, 0.0, -3.81431},
      {SoundAngleCorr3, "3", 5, kPi / 2, -3.7840225},
      {SoundAngleCorr3, "3", 8, kPi / 2, 0.8202885},
      {SoundAngleCorr3, "3", 8, -0.5, -0.9719425},
      {SoundAngleCorr4, "4", 1, 1.0, 0.0},
      {SoundAngleCorr4, "4", 2, 1.0, 0.2387},
      {SoundAngleCorr4, "4", 3, -1.0, 0.4774},
      {SoundAngleCorr4, "4", 4, 1.0, -0.9548},
      {SoundAngleCorr4, "4", 5, kPi / 4 - 1e-9, 0.0},
      {SoundAngleCorr4, "4", 5, 1.0, -(2.6734 - 2.1)},
      {SoundAngleCorr4, "4", 6, 0.5, -0.95493 * 0.5},
      {SoundAngleCorr4, "4", 6, 1.0, -(21.0536 - 18.139)},
      {SoundAngleCorr4, "4", 6, kPi / 4, -1.9468343},
      {SoundAngleCorr4, "4", 7, 0.5, 0.0},
      {SoundAngleCorr4, "4", 7, 1.0, -(3.5014 - 1.833)},
      {SoundAngleCorr4, "4", 8, 1.0, -(3.5014 - 1.833)},
      {SoundAngleCorr4, "4", 8, -1.0, 0.0},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(c.routine(c.band, c.angle), c.expected, 1e-6)
        << "table " << c.name << " band " << c.band << " angle " << c.angle / kDeg << "°";
  }
}

TEST(PSoundCorrections, DistanceCorrectionAndItsDomain) {
  EXPECT_NEAR(SoundDistCorr1(10.0), -28.0, 1e-12);
  EXPECT_NEAR(SoundDistCorr1(1.0), -8.0, 1e-12);
  // The logarithm of zero does not exist, so the routine raises instead of returning an infinite
  // level.
  EXPECT_THROW(SoundDistCorr1(0.0), EInternalError);
}

TEST(PSoundCorrections, TypesNarrowTheBoundsOrRaise) {
  struct Case {
    uint8_t alfa, beta, dist;
    double minZ, maxX, minR, maxR;
  };
  // An angle type other than 0 limits the coordinates to ±1000, and distance type 1 limits R to
  // 1..1000. Type 2 lifts the lower Z limit to 0 whether it is chosen for elevation or for
  // horizontal. Limits of ±1e38 stand for no limit.
  const Case cases[] = {
      {0, 0, 0, -1e38, 1e38, -1e38, 1e38},
      {1, 0, 0, -1000, 1000, -1e38, 1e38},
      {0, 3, 1, -1000, 1000, 1, 1000},
      {2, 0, 1, 0, 1000, 1, 1000},  // table 2 allows no point below the source
      {0, 2, 0, 0, 1000, -1e38, 1e38},
      {4, 4, 0, -1000, 1000, -1e38, 1e38},
  };
  for (const Case& c : cases) {
    auto g = TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, c.alfa,
                                           c.beta, c.dist);
    const std::string label = "types " + std::to_string(c.alfa) + std::to_string(c.beta) +
                              std::to_string(c.dist);
    EXPECT_EQ(g->MinZ, c.minZ) << label;
    EXPECT_EQ(g->MaxX, c.maxX) << label;
    EXPECT_EQ(g->MinR, c.minR) << label;
    EXPECT_EQ(g->MaxR, c.maxR) << label;
    EXPECT_EQ(g->ElevationCorr != nullptr, c.alfa != 0) << label;
    EXPECT_EQ(g->HorizontalCorr != nullptr, c.beta != 0) << label;
    EXPECT_EQ(g->DistanceCorr != nullptr, c.dist != 0) << label;
  }
  const char* text =
      "KD- Internal Error: Invalid \"CorrType\" in SetSoundAngleCorr() in module PSound.";
  // Each triple has one type just above the highest accepted one: 4 for either angle and 1 for
  // distance. All three must give the same text.
  for (auto types : {std::array<uint8_t, 3>{5, 0, 0}, {0, 5, 0}, {0, 0, 2}}) {
    try {
      TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, types[0],
                                    types[1], types[2]);
      ADD_FAILURE() << "no error";
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

// ---------------------------------------------------------------------------
// Geometry

TEST(PSoundGeometry, AnglesOfTheRelativeVector) {
  struct Case {
    TSoundVector position, offset;
    double elevation, horizontal, r;
  };
  // Elevation is atan of z over the horizontal distance and keeps its sign, except straight below.
  // The horizontal angle is |atan(x/y)|, folded into 0..π/2, and is π/2 when y = 0. In the fifth
  // row the sum is (-3, -3, -√18), so R = √36 = 6.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, kPi / 2, kPi / 2, 5},    // straight above
      {{0, 0, -5}, {0, 0, 0}, kPi / 2, kPi / 2, 5},   // straight below counts as above
      {{3, 0, 0}, {0, 0, 0}, 0, kPi / 2, 3},          // y = 0
      {{0, 2, 0}, {0, 2, 0}, 0, 0, 4},                // offset is added
      {{1, 0, 0}, {-4, -3, -std::sqrt(18.0)}, -kPi / 4, kPi / 4, 6},
      {{0, 0, 0}, {1, -std::sqrt(3.0), 2}, kPi / 4, kPi / 6, std::sqrt(8.0)},
  };
  for (const Case& c : cases) {
    TSoundSource s(nullptr, false);
    s.SetPositionAndOffset(c.position, c.offset);
    EXPECT_NEAR(s.Elevation, c.elevation, 1e-12);
    EXPECT_NEAR(s.Horizontal, c.horizontal, 1e-12);
    EXPECT_NEAR(s.R, c.r, 1e-12);
    EXPECT_NEAR(s.HorDist2, s.Relative.x * s.Relative.x + s.Relative.y * s.Relative.y, 1e-12);
  }
}

TEST(PSoundGeometry, SpectrumIsOwnedOrBorrowed) {
  TOctaveBands caller = Flat(70.0f);
  TSoundSource s(caller.data(), true);
  ASSERT_TRUE(s.OwnsSpectrum());
  // Changing the caller's array after construction tells a copy from a borrowed pointer.
  caller[0] = 10.0f;
  EXPECT_FLOAT_EQ(s.Spectrum()[0], 70.0f);  // its own copy

  s.SetSpectrum(caller.data(), true);  // copied into the same copy
  EXPECT_FLOAT_EQ(s.Spectrum()[0], 10.0f);
  EXPECT_NE(s.Spectrum(), caller.data());

  s.SetSpectrum(caller.data(), false);  // the copy goes, the caller's array is read
  EXPECT_FALSE(s.OwnsSpectrum());
  EXPECT_EQ(s.Spectrum(), caller.data());

  // Going back from borrowed to owned must make a new copy, not take over the caller's array.
  s.SetSpectrum(caller.data(), true);
  EXPECT_TRUE(s.OwnsSpectrum());
  EXPECT_NE(s.Spectrum(), caller.data());
}

// ---------------------------------------------------------------------------
// Bounds of the observation point

TEST(PSoundBounds, PointOutsideTheBoundsRaisesItsErrorAndKeepsThePosition) {
  struct Case {
    TSoundVector point;
    int32_t error;
    const char* text;
  };
  // Errors 1202 to 1205 are the lower limits of X, Y, Z and R, and 1206 to 1209 the upper ones.
  // The coordinates are tested before R: (-1000.5, 5, 0) also has R above 1000 but reports X. The
  // point (800, 800, 0) passes each coordinate and fails only on R = 1131.4.
  const Case cases[] = {
      {{-1000.5, 5, 0}, 1202, "Min(X) = -1000.0, Max(X) = 1000.0"},
      {{0, -1000.5, 0}, 1203, "Min(Y) = -1000.0, Max(Y) = 1000.0"},
      {{0, 5, -1000.5}, 1204, "Min(Z) = -1000.0, Max(Z) = 1000.0"},
      {{0, 0.3, 0.4}, 1205, "Min(R) = 1.0, Max(R) = 1000.0"},
      {{1000.5, 5, 0}, 1206, "Min(X) = -1000.0, Max(X) = 1000.0"},
      {{0, 1000.5, 0}, 1207, "Min(Y) = -1000.0, Max(Y) = 1000.0"},
      {{0, 5, 1000.5}, 1208, "Min(Z) = -1000.0, Max(Z) = 1000.0"},
      {{800, 800, 0}, 1209, "Min(R) = 1.0, Max(R) = 1000.0"},
      {{-2000, -2000, -2000}, 1202, "Min(X) = -1000.0, Max(X) = 1000.0"},  // x is tested first
  };
  // The separator is a global setting and appears in the expected texts, so it is set here and not
  // left to whatever ran before.
  platform::SetDecimalSeparator('.');
  for (const Case& c : cases) {
    auto g = TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, 1, 0, 1);
    // A valid starting point with R = 5, against which the checks after each rejection can tell
    // whether the old state came back.
    g->SetPositionAndOffset({3, 4, 0}, {});
    // Both setters must reject the point in the same way. The second pass starts from the state
    // the first rejection left behind.
    for (bool viaOffsetForm : {false, true}) {
      try {
        if (viaOffsetForm) {
          g->SetPositionAndOffset(c.point, {});
        } else {
          g->SetPosition(c.point);
        }
        ADD_FAILURE() << "no error for " << c.error;
      } catch (const EKDGeneralError& e) {
        EXPECT_EQ(e.ErrNum, c.error);
        EXPECT_EQ(e.ExtraText, c.text);
      }
      EXPECT_EQ(g->Position.x, 3.0) << c.error;
      EXPECT_EQ(g->Position.y, 4.0) << c.error;
      EXPECT_EQ(g->R, 5.0) << c.error;
    }
  }
}

TEST(PSoundBounds, RejectedPointAndOffsetPutBothBack) {
  auto g = TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, 0, 0, 1);
  // Position and offset together give (3, 4, 0) and R = 5, so R is right afterwards only if both
  // are put back.
  g->SetPositionAndOffset({3, 0, 0}, {0, 4, 0});
  EXPECT_THROW(g->SetPositionAndOffset({0, 0.3, 0.4}, {0, 0, 0}), EKDGeneralError);  // R = 0.5
  EXPECT_EQ(g->Position.x, 3.0);
  EXPECT_EQ(g->Offset.y, 4.0);
  EXPECT_EQ(g->R, 5.0);
}

TEST(PSoundBounds, TableTwoRejectsAPointBelowTheSource) {
  auto g = TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, 2, 0, 0);
  try {
    g->SetPosition({0, 0, -0.5});
    ADD_FAILURE() << "no error";
  } catch (const EKDGeneralError& e) {
    EXPECT_EQ(e.ErrNum, 1204);
    EXPECT_EQ(e.ExtraText, "Min(Z) = 0.0, Max(Z) = 1000.0");
  }
  // z = 0 lies exactly on the lower limit, so the limits themselves are allowed.
  EXPECT_NO_THROW(g->SetPosition({0, 0, 0}));  // no distance correction: R = 0 is allowed
}

TEST(PSoundBounds, WithoutCorrectionsNoPointIsRejected) {
  auto g = TSoundSourceGroup::CreateCorr(nullptr, true, false, nullptr, nullptr, 0, 0, 0, 0, 0);
  // R is about 1.4e30 here, still inside the ±1e38 that stands for no limit.
  EXPECT_NO_THROW(g->SetPosition({-1e30, 1e30, 0}));
  EXPECT_NO_THROW(g->SetPosition({0, 0, 0}));
}

TEST(PSoundBounds, BoundsTextFormatting) {
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(SoundBoundsText("X", -1000, 1000), "Min(X) = -1000,0, Max(X) = 1000,0");
  // Also puts the global separator back to a point after the comma check.
  platform::SetDecimalSeparator('.');
  // Exact decimal ties go away from zero; other values to the nearest.
  EXPECT_EQ(SoundBoundsText("R", 0.25, -0.25), "Min(R) = 0.3, Max(R) = -0.3");
  // 9.96 rounds up through the carry to 10.0, so the text can gain a digit.
  EXPECT_EQ(SoundBoundsText("R", 1.35, 9.96), "Min(R) = 1.4, Max(R) = 10.0");
}

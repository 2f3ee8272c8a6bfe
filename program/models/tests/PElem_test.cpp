/*
 * Checks the Bessel approximations, the fin and element tables, and the geometry, circuiting,
 * weights and heat transfer of finned-tube elements against fixed reference values. An element
 * comes from CreateElementti and gets its size from SetGeometry, which also lays one default
 * circuit. The circuiting calls then divide the free tubes anew, and the active area and the
 * checks build on that state. Several tests drive one element through a series of refused calls,
 * so that a value stored too early shows up as a changed field.
 */
#include "PElem.h"

#include <gtest/gtest.h>

#include "Bessel.h"
#include "PElemY5.h"

namespace {

// A Y5 element 12 tubes high, 4 rows deep, 1 m long, fin pitch 2.5 mm.
std::unique_ptr<TElementti> WorkedY5() {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  // The arguments start with tubes per row, rows, length, rows in use and reserved tubes per used
  // row; the 10 is the fin code. Its 2.5 mm pitch on 1.0 m gives the 400 fins per tube checked
  // below.
  e->SetGeometry(12, 4, 1.0, 4, 0, 0, 10, false);
  return e;
}

}  // namespace

TEST(Bessel, PolynomialsMatchTheSeriesAndIntegrals) {
  struct Case { double x, i0, i1, k0, k1; };
  // Reference values from the power series (I) and the cosh integral (K).
  const Case cases[] = {
      {0.5, 1.0634833707413236, 0.25789430539089625, 0.9244190712276195, 1.6564411200027709},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(BesselI0(c.x), c.i0, 1e-7 * c.i0);
    EXPECT_NEAR(BesselI1(c.x), c.i1, 1e-7 * c.i1 * 10);
    EXPECT_NEAR(BesselK0(c.x), c.k0, 1e-7 * c.k0 * 10);
    EXPECT_NEAR(BesselK1(c.x), c.k1, 1e-7 * c.k1 * 10);
  }
  EXPECT_NEAR(BesselI0(5.0), 27.23987182360445, 27.24 * 1e-6);
  EXPECT_NEAR(BesselI1(5.0), 24.33564214245053, 24.34 * 1e-6);
  // I1 is an odd function, so a negative argument must give the same magnitude with the sign
  // turned.
  EXPECT_NEAR(BesselI1(-5.0), -24.33564214245053, 24.34 * 1e-6);
  EXPECT_NEAR(BesselK0(3.0), 0.034739504386281345, 0.0347 * 1e-6);
  EXPECT_NEAR(BesselK1(3.0), 0.04015643112819715, 0.0402 * 1e-6);
}

TEST(ElementTables, FinPitchAndDesignations) {
  // Codes 0 and 150 lie just outside the table and give -1. The steps are uneven: codes 1 to 6
  // span 1.7 to 2.2 mm, but code 7 adds just 0.05 mm, so a pitch cannot be worked out from its
  // code with one step width.
  EXPECT_FLOAT_EQ(FinPitchTableValue(0), -1.0f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(1), 1.7e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(6), 2.2e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(7), 2.25e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(15), 3.0e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(16), 3.08e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(17), 3.2e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(145), 16.0e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(149), 25e-3f);
  EXPECT_FLOAT_EQ(FinPitchTableValue(150), -1.0f);
  EXPECT_EQ(ElementDesignation(11), "Y5-CA");
  EXPECT_EQ(ElementDesignation(21), "(TESTI)");
  EXPECT_FLOAT_EQ(ElementCorrection(2, 3), 1.18f);
  EXPECT_FLOAT_EQ(FinCorrection(1, 105), 0.95f);
  EXPECT_FLOAT_EQ(FinCorrection(0, 10), 1.0f);
  EXPECT_FLOAT_EQ(UFinCorrection(2, 146), 0.972f);
}

TEST(CreateElementti, UnknownCodeRaisesTheInternalError) {
  try {
    CreateElementti(8, 0, 0.0);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD - Internal error:  UNKNOWN ELEMENT! CreateElementti(), module PElem");
  }
}

TEST(ElementY5, WorkedElementMatchesHandComputation) {
  auto e = WorkedY5();
  EXPECT_EQ(e->TotalTubes, 48);
  // Height is tubes per row times the tube pitch: 12 * 0.035 m = 0.42 m.
  EXPECT_NEAR(e->H, 0.42, 1e-12);
  EXPECT_NEAR(e->Depth, 4 * 0.03031, 1e-12);
  EXPECT_EQ(e->FinsPerTube, 400);
  EXPECT_NEAR(e->D_h, 0.0030377912088212096, 1e-12);
  EXPECT_NEAR(e->InvFreeFlowRatio, 1.7840974748565486, 1e-9);
  EXPECT_NEAR(e->A_o, 37.58189719684174, 1e-8);
  EXPECT_NEAR(e->R_w, 1.9724981321696774e-05, 1e-12);
  EXPECT_NEAR(e->R_c, 0.004186365346467924, 1e-10);
  EXPECT_NEAR(e->C, 14.351340533458005, 1e-8);
  EXPECT_NEAR(e->n, 1.6741342734142615, 1e-9);
  // The pressure drop is C * v^n: 14.3513 * 2.5^1.67413 = 14.3513 * 4.6367 = 66.542.
  EXPECT_NEAR(e->dpN_ilma(2.5), 66.54224928033898, 1e-7);
  // At the reference viscosity and density dp_ilma equals dpN_ilma.
  EXPECT_NEAR(e->dp_ilma(2.5, 1.2, 1.5086e-5), e->dpN_ilma(2.5), 1e-9);

  TAlfaTerms terms;
  const double alfa = e->AlfaU_tod(terms, 2.5, 0.71, 0.0257, 1.5e-5);
  EXPECT_NEAR(alfa, 80.94922808779724, 1e-7);
  // Starts at a value other than 0, so that the check below proves AirSideU wrote the status.
  int32_t status = -1;
  EXPECT_NEAR(e->AirSideU(status, 2.5, 0.71, 0.0257, 1.5e-5), 50.37110454743787, 50.37 * 2e-6);
  EXPECT_EQ(status, 0);

  // One circuit of all 48 free tubes.
  EXPECT_EQ(e->Circuits, 1);
  EXPECT_EQ(e->TubesPerCircuit, 48);
  e->CalcWeights(-1);
  EXPECT_NEAR(e->TubeWeight, 7.271974194177187, 1e-9);
  EXPECT_NEAR(e->FinWeight, 10.096983590399999, 1e-9);
  EXPECT_NEAR(e->TotalWeight, 17.368957784577187, 1e-9);
  EXPECT_NEAR(e->InnerVolume(-1), 0.006983274274794404, 1e-12);
}

TEST(ElementGeometry, HeightGivesTubesPerRow) {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  const double s1 = e->s1;
  EXPECT_EQ(e->TubesPerRowFromHeight(12 * s1), 12);
  EXPECT_EQ(e->TubesPerRowFromHeight(12.47 * s1), 12);
  // The change to 13 tubes falls between 12.47 and 12.48 pitches, a little before the half, so
  // plain rounding to the nearest count would fail here.
  EXPECT_EQ(e->TubesPerRowFromHeight(12.48 * s1), 13);
}

TEST(ElementGeometry, ErrorsComeInOrderAndKeepTheGeometry) {
  struct Case { int rows, rowsInUse, error; };
  // 207 means more rows in use than rows, 205 no rows in use, 206 too many rows. The pair 30/31
  // breaks two rules at once and must give 207, which fixes that check ahead of the row limit.
  const Case cases[] = {
      {4, 5, 207}, {30, 31, 207}, {0, 0, 205}, {2, 0, 205}, {25, 24, 206}, {25, 25, 206},
  };
  auto e = WorkedY5();
  for (const Case& c : cases) {
    try {
      e->SetGeometry(10, c.rows, 2.0, c.rowsInUse, 0, 0, 10, false);
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the first
      // one.
      ADD_FAILURE() << c.rows << "/" << c.rowsInUse;
    } catch (const EElemException& ex) {
      EXPECT_EQ(ex.ErrNum, c.error) << c.rows << "/" << c.rowsInUse;
    }
    // The refused calls asked for 10 tubes per row and 2.0 m, so any early store would show here.
    EXPECT_EQ(e->Rows, 4);
    EXPECT_EQ(e->TubesPerRow, 12);
    EXPECT_DOUBLE_EQ(e->L, 1.0);
  }
}

TEST(ElementGeometry, GeometryErrorFromHeightKeepsTubesPerRowAndHeight) {
  struct Case { int rows, rowsInUse, error; };
  const Case cases[] = {{4, 5, 207}, {0, 0, 205}, {25, 24, 206}};
  auto e = WorkedY5();
  const double height = e->H;
  for (const Case& c : cases) {
    try {
      // The order differs from SetGeometry: rows, rows in use, length, then height. A height of 20
      // pitches would mean 20 tubes per row, yet the 12 must survive the error.
      e->SetGeometryFromHeight(c.rows, c.rowsInUse, 2.0, 20 * e->s1, 0, 0, 10, false);
      ADD_FAILURE() << c.rows << "/" << c.rowsInUse;
    } catch (const EElemException& ex) {
      EXPECT_EQ(ex.ErrNum, c.error) << c.rows << "/" << c.rowsInUse;
    }
    EXPECT_EQ(e->TubesPerRow, 12) << c.error;
    EXPECT_DOUBLE_EQ(e->H, height) << c.error;
    // Derived totals must still agree with the fields they come from, whichever of those fields
    // were stored before the error.
    EXPECT_EQ(e->TotalTubes, e->Rows * e->TubesPerRow) << c.error;
    EXPECT_DOUBLE_EQ(e->FaceArea, e->L * e->H) << c.error;
  }
}

TEST(ElementGeometry, RefusedFinCodeKeepsThePreviousCode) {
  auto e = WorkedY5();
  const double dh = e->D_h;
  try {
    // Fin code 3 is refused for this element. Unlike the row errors this is no full rollback: the
    // new length stays, so a caller that catches 202 must set the geometry again to get the old
    // one back.
    e->SetGeometry(12, 4, 1.5, 4, 0, 0, 3, false);
    FAIL();
  } catch (const ELaitonLJako& ex) {
    EXPECT_EQ(ex.ErrNum, 202);
  }
  EXPECT_EQ(e->FinCode, 10);
  EXPECT_DOUBLE_EQ(e->D_h, dh);
  // The geometry itself was stored before the fin code was refused.
  EXPECT_DOUBLE_EQ(e->L, 1.5);
}

TEST(ElementCircuiting, CircuitsAndTubesPerCircuit) {
  // 7 tubes per row, 3 rows: 21 free tubes.
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(7, 3, 1.0, 3, 0, 0, 10, false);
  ASSERT_EQ(e->FreeTubes(), 21);
  struct Case { int circuits, tubesPerCircuit, circuited, leftOver; };
  // Whole division of 21 gives 7, 3, 21 and 1 tubes. The 7 and 21 are lowered to the even 6 and
  // 20, while the small odd counts 3 and 1 stay, so left-over tubes can appear even when the
  // division is exact.
  const Case byCircuits[] = {{3, 6, 18, 3}, {7, 3, 21, 0}, {1, 20, 20, 1}, {21, 1, 21, 0}};
  for (const Case& c : byCircuits) {
    e->SetCircuits(c.circuits);
    EXPECT_EQ(e->TubesPerCircuit, c.tubesPerCircuit) << c.circuits;
    EXPECT_EQ(e->CircuitedTubes, c.circuited) << c.circuits;
    EXPECT_EQ(e->LeftOverTubes, c.leftOver) << c.circuits;
    EXPECT_EQ(e->TubesOutside, 21 - c.circuited);
  }
  // Going the other way, 21 / 4 gives 5 circuits, and 21 - 5 * 4 = 1 tube is left over.
  e->SetTubesPerCircuit(4);
  EXPECT_EQ(e->Circuits, 5);
  EXPECT_EQ(e->LeftOverTubes, 1);
  e->SetCircuiting(2, 10);
  EXPECT_EQ(e->LeftOverTubes, 1);
  EXPECT_NEAR(e->CircuitedFraction(), 20.0 / 21.0, 1e-12);
  // Ten tubes in a circuit have nine bends between them at 0.7 each, on top of the fixed 1.0 +
  // 0.4: 7.7 in total.
  EXPECT_NEAR(e->BendLossSum, 1.0 + 0.4 + 0.7 * 9, 1e-12);

  struct Error { int circuits, tubes, error; };
  // 22 * 1 and 3 * 8 = 24 exceed the 21 free tubes and give 204; a circuit count below 1 gives
  // 203. The 2 circuits set above must outlast each refusal.
  const Error errors[] = {{22, 1, 204}, {0, 1, 203}, {-1, 1, 203}, {3, 8, 204}};
  for (const Error& c : errors) {
    try {
      e->SetCircuiting(c.circuits, c.tubes);
      ADD_FAILURE();
    } catch (const ELaitonPutkitus& ex) {
      EXPECT_EQ(ex.ErrNum, c.error);
    }
    EXPECT_EQ(e->Circuits, 2);
  }
}

TEST(ElementCircuiting, ActiveAreaCountsPartOfTheUnusedTubes) {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  // 10 tubes per row, 4 rows, 3 in use, 1 reserved tube per used row.
  e->SetGeometry(10, 4, 1.0, 3, 1, 0, 10, false);
  ASSERT_EQ(e->FreeTubes(), 27);
  e->SetCircuiting(3, 8);
  const double a = e->FinsPerTube * e->OuterAreaPerPitch;
  // Weights per tube: 24 circuited tubes count fully, the 10 in the unused row 0.3, the 3 reserved
  // ones 0.3 and the 27 - 24 = 3 left-over ones 0.4.
  double expected = 24 * a + 0.3 * 10 * a + 0.3 * 3 * a + 0.4 * 3 * a;
  EXPECT_NEAR(e->ActiveArea, expected, 1e-9);
  // Setting the field alone changes no area; SetCircuiting has to run again to apply it, and then
  // the reserved tubes drop out.
  e->InactiveReservedTubes = 1;
  e->SetCircuiting(3, 8);
  expected -= 0.3 * 3 * a;
  EXPECT_NEAR(e->ActiveArea, expected, 1e-9);
  // Below 80 % circuited the rest is scaled by (1.25 f)².
  e->SetCircuiting(1, 8);
  // Here f = 0.296, so the left-over term shrinks by (1.25 * 0.296)² = 0.137, while the unused row
  // keeps its plain 0.3. At f = 0.8 the factor is 1, so the area has no jump at the limit.
  const double f = 8.0 / 27.0;
  expected = 8 * a + 0.3 * 10 * a + 0.4 * 19 * a * (1.25 * f) * (1.25 * f);
  EXPECT_NEAR(e->ActiveArea, expected, 1e-9);
}

TEST(ElementChecks, FinalCheckAddsNote211) {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(10, 5, 1.0, 5, 0, 0, 10, false);
  e->SetCircuiting(10, 2);
  TErrorList notes;
  e->FinalCheck(notes);
  EXPECT_TRUE(notes.Contains(211));
  TErrorList none;
  // One more tube per circuit, 30 of the 50 tubes instead of 20, is enough to avoid the note.
  e->SetCircuiting(10, 3);
  e->FinalCheck(none);
  EXPECT_EQ(none.Count(), 0);
  e->FPutkitusTapa = 7;
  EXPECT_THROW(e->FinalCheck(none), EInternalError);
}

TEST(ElementY5, AccessoryCheckAndVariants) {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false);
  // Code 25 uses the thick fins and the contact conductance 4000.
  EXPECT_NEAR(e->t, 0.25e-3, 1e-15);
  // Contact resistance refers to the outer surface: the ratio of total outer to bare tube area,
  // divided by the conductance.
  EXPECT_NEAR(e->R_c, (e->OuterAreaPerPitch / e->TubeOuterAreaPerPitch) / 4000.0, 1e-12);
  e->SetCircuiting(24, 2);
  TErrorList notes;
  e->AccessoryCheck(1, notes);
  EXPECT_TRUE(notes.Contains(210));

  auto epoxy = CreateElementti(etY5_CAEpo, 0, 0.0);
  epoxy->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false);
  EXPECT_NEAR(epoxy->R_c, (epoxy->OuterAreaPerPitch / epoxy->TubeOuterAreaPerPitch) / 3700.0, 1e-12);

  auto wavy = CreateElementti(etY5_CA_Wev, 0, 0.0);
  EXPECT_THROW(wavy->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false), ELaitonLJako);
}

TEST(ElementY5, EpoxyAddsItsCoatingInSeries) {
  auto plain = CreateElementti(etY5_CA, 0, 0.0);
  auto epoxy = CreateElementti(etY5_CAEpo, 0, 0.0);
  plain->SetGeometry(12, 4, 1.0, 4, 0, 0, 10, false);
  epoxy->SetGeometry(12, 4, 1.0, 4, 0, 0, 10, false);
  // Same fin thickness at code 10; the epoxy fin conducts less.
  TAlfaTerms p, q;
  // Each call fills its terms object, so p and q can be compared only after both calls. The
  // air-side coefficient must agree; the difference between the elements lies in the resistances.
  const double alfaP = plain->AlfaU_tod(p, 2.0, 0.71, 0.0257, 1.5e-5);
  const double alfaQ = epoxy->AlfaU_tod(q, 2.0, 0.71, 0.0257, 1.5e-5);
  EXPECT_NEAR(alfaQ, alfaP, 1e-9 * alfaP);
  EXPECT_GT(q.R_fin, p.R_fin);
  EXPECT_NEAR(q.R_sum - (q.R_w + q.R_c + q.R_fin), 0.0025, 1e-12);
}

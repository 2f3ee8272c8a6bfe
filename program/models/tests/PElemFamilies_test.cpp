/*
 * Coil elements are created by type code, given a geometry and then asked for air-side heat
 * transfer, pressure drop, weights or tube counts, which are compared with each family's own
 * formulas. SetGeometry has to come before the calculations because it fixes the rows and the fin
 * code. A fin code outside a family's list is refused there with error 202; a combination that is
 * on the list but has no regression fails later, in the calculation, with an internal error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PElem.h"
#include "PElemU1.h"
#include "PElemY4.h"

namespace {

// Every class with a type code, with a geometry its rules accept.
const int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 15, 17, 19, 20, 21, 22};

// The geometry is 12 tubes per row, four rows all in use, 1.2 m long and no reserved tubes. A
// family may adjust these figures, and SetGeometry throws if the fin code is not allowed.
std::unique_ptr<TElementti> Build(int code, uint8_t fin) {
  auto e = CreateElementti(code, 1, 0.0001);
  e->SetGeometry(12, 4, 1.2, 4, 0, 0, fin, false);
  return e;
}

}  // namespace

TEST(ElementFamilies, EveryAllowedCodeGivesAPositiveCoefficient) {
  for (int code : kCodes) {
    auto probe = CreateElementti(code, 1, 0.0001);
    EXPECT_EQ(probe->ElemTyyppi, code);
    // A new element already holds the first code of its own list, before any geometry is set.
    EXPECT_EQ(probe->FinCode, probe->AllowedFinCodes.front()) << code;
    for (uint8_t fin : probe->AllowedFinCodes) {
      // A new element is built for each fin code so that nothing calculated for the previous one
      // carries over.
      auto e = Build(code, fin);
      EXPECT_EQ(e->FinCode, fin);
      TAlfaTerms terms;
      // Code 10 runs at 1.0 m/s, which stays under the 1.3 m/s ceiling tested in Y4VelocityRules;
      // the others run at 2.5 m/s.
      const double w = code == 10 ? 1.0 : 2.5;
      const double alfa = e->AlfaU_tod(terms, w, 0.71, 0.0257, 1.5e-5);
      // This type reports a coefficient of exactly 0, so the range and the overall coefficient
      // below have no meaning for it.
      if (code == etYK) {
        EXPECT_EQ(alfa, 0.0);
        continue;
      }
      EXPECT_GT(alfa, 10.0) << code << "/" << int(fin);
      EXPECT_LT(alfa, 400.0) << code << "/" << int(fin);
      int32_t status = -1;
      const double u = e->AirSideU(status, w, 0.71, 0.0257, 1.5e-5);
      EXPECT_GT(u, 0.0);
      // U lies below the bare coefficient because further resistances add to the air-side one. R_w
      // is strictly positive, while R_c may be 0.
      EXPECT_LT(u, alfa);
      EXPECT_GT(e->R_w, 0.0);
      EXPECT_GE(e->R_c, 0.0);
    }
  }
}

TEST(ElementFamilies, DisallowedCodesGive202OrTheFamilyText) {
  struct Case { int code; uint8_t fin; const char* text; };
  const Case cases[] = {
      {0, 3, nullptr}, {3, 45, nullptr}, {4, 25, nullptr}, {10, 30, nullptr}, {11, 1, nullptr},
      {13, 25, nullptr}, {15, 2, nullptr}, {17, 15, nullptr}, {19, 10, nullptr}, {22, 55, nullptr},
  };
  for (const Case& c : cases) {
    auto e = CreateElementti(c.code, 0, 0.0);
    try {
      e->SetGeometry(12, 4, 1.0, 4, 0, 0, c.fin, false);
      ADD_FAILURE() << c.code << "/" << int(c.fin);
    } catch (const ELaitonLJako& ex) {
      EXPECT_EQ(ex.ErrNum, 202);
    }
  }
  // Codes allowed by the list but not covered by a regression raise the
  // family's internal text.
  auto y3 = Build(etY3_CAT_XH, 4);
  // Build has already accepted this fin code, so the gap appears only when the pressure drop is
  // asked for.
  try {
    y3->dpN_ilma(2.0);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD internal error 2 in TElementtiY3_CuAl_016T_XH.dpN_ilma() in PElemY3");
  }
  auto y3ca = CreateElementti(etY3_CA_XH, 0, 0.0);
  // Two rows pass the geometry rules, but the heat transfer regression needs at least three, so
  // the error comes from AlfaU_tod.
  y3ca->SetGeometry(12, 2, 1.0, 2, 0, 0, 25, false);
  try {
    TAlfaTerms terms;
    y3ca->AlfaU_tod(terms, 2.0, 0.71, 0.0257, 1.5e-5);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "Kaldora: Y3-CA, 3/4/4.2 mm: MIN(ZL)=3");
  }
}

TEST(ElementFamilies, Y1ReferenceDiameterScalesTheCoefficient) {
  // At equal Re, α(25) / α(35) = D_h(35) / D_h(25) × F_fin(25) / F_fin(35):
  // equal Re means w × D_h × (inverse free-flow ratio) equal.
  auto a = CreateElementti(etY1_CA, 1, 0.0);
  auto b = CreateElementti(etY1_CA, 1, 0.0);
  a->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false);
  b->SetGeometry(12, 4, 1.0, 4, 0, 0, 35, false);
  const double nu = 1.5e-5;
  const double wb = 2.0;
  // Both calls use the same viscosity, so equal products mean equal Re. With 2.0 m/s for both, the
  // velocity dependence would stay in the ratio and the simple expression below would not hold.
  const double wa = wb * b->D_h * b->InvFreeFlowRatio / (a->D_h * a->InvFreeFlowRatio);
  TAlfaTerms ta, tb;
  const double alfaA = a->AlfaU_tod(ta, wa, 0.71, 0.0257, nu);
  const double alfaB = b->AlfaU_tod(tb, wb, 0.71, 0.0257, nu);
  // D' of code 25 is the hydraulic diameter at code 35's spacing, which with
  // the same fin thickness would be D_h(35); the thick fins of both codes
  // keep that equal.
  EXPECT_NEAR(alfaA / alfaB, b->D_h / a->D_h * FinCorrection(1, 25) / FinCorrection(1, 35), 1e-9);
}

TEST(ElementFamilies, Y3RowPairsAndPressureDrops) {
  auto two = Build(etY3_CAT_XH, 8);
  // Build leaves four rows; setting the geometry again must replace them, or the two-row formula
  // would not apply. It gives 9.7894 x 3.3092 = 32.40 at 2 m/s.
  two->SetGeometry(12, 2, 1.0, 2, 0, 0, 8, false);
  EXPECT_NEAR(two->dpN_ilma(2.0), 9.7894 * std::pow(2.0, 1.7265), 1e-9);
  auto one = CreateElementti(etY3_CAT_XH, 0, 0.0);
  one->SetGeometry(12, 1, 1.0, 1, 0, 0, 8, false);
  // The one-row constant is 0.6 times the two-row one: 0.6 x 9.7894 = 5.87364, with the same
  // exponent.
  EXPECT_NEAR(one->dpN_ilma(2.0), 5.87364 * std::pow(2.0, 1.7265), 1e-9);
  auto six = CreateElementti(etY3_CAT_XH, 0, 0.0);
  six->SetGeometry(12, 6, 1.0, 6, 0, 0, 8, false);
  EXPECT_NEAR(six->dpN_ilma(2.0), 14.5363 * std::pow(2.0, 1.709) * 2.0, 1e-9);
  EXPECT_NEAR(six->dp_ilma(2.0, 1.0, 1.6e-5),
              six->dpN_ilma(2.0) / 1.2 * std::pow(1.5086e-5 / 1.6e-5, 0.25), 1e-9);

  auto ca = CreateElementti(etY3_CA_XH, 0, 0.0);
  ca->SetGeometry(12, 4, 1.0, 4, 0, 0, 27, false);
  // The drop grows linearly with rows, here 4 of 6, and inversely with fin pitch relative to 4.2
  // mm. FinPitch returns metres, hence the factor 1000.
  EXPECT_NEAR(ca->dpN_ilma(2.0), 11.911 * std::pow(2.0, 1.8714) * 4 / 6.0 * 4.2 / (FinPitch(27) * 1000), 1e-9);
  EXPECT_NEAR(ca->t, 0.17e-3, 1e-15);
  EXPECT_EQ(ca->FinItem, "209544");

  // Three rows in use need three tubes per circuit.
  auto check = CreateElementti(etY3_CAT_XH, 0, 0.0);
  check->SetGeometry(12, 3, 1.0, 3, 0, 0, 8, false);
  // 18 circuits of 2 tubes use all 12 x 3 = 36 tubes, so only the tubes per circuit break the
  // rule. FinalCheck adds 211 to the list and does not throw.
  check->SetCircuiting(18, 2);
  TErrorList notes;
  check->FinalCheck(notes);
  EXPECT_TRUE(notes.Contains(211));
}

TEST(ElementFamilies, Y4VelocityRules) {
  auto e = Build(etY4_CA, 35);
  TAlfaTerms terms;
  const double at02 = e->AlfaU_tod(terms, 0.2, 0.71, 0.0257, 1.5e-5);
  const double at01 = e->AlfaU_tod(terms, 0.1, 0.71, 0.0257, 1.5e-5);
  // Half the velocity gives exactly half the coefficient, which a power law with an exponent below
  // 1 would not.
  EXPECT_NEAR(at01, at02 / 2, 1e-12);
  try {
    e->AlfaU_tod(terms, 1.31, 0.71, 0.0257, 1.5e-5);
    FAIL();
  } catch (const EInternalError& ex) {
    EXPECT_STREQ(ex.what(), "KD-internal error, Y4 max w0 = 1.3 m/s");
  }
  EXPECT_EQ(e->dpN_ilma(1.0), 0.0);
}

TEST(ElementFamilies, FreeConvectionGeometry) {
  auto e = CreateElementti(etYK, 0, 0.0);
  e->SetGeometry(13, 8, 2.0, 8, 1, 1, 60, false);
  // The family overrides the request: 8 rows become 3 with 2 in use, and the reservations of 1 and
  // 1 become 0 and 13, one full row.
  EXPECT_EQ(e->Rows, 3);
  EXPECT_EQ(e->RowsInUse, 2);
  EXPECT_EQ(e->ReservedPerUsedRow, 0);
  EXPECT_EQ(e->OtherReserved, 13);
  EXPECT_EQ(e->FreeTubes(), 13);
  try {
    e->SetGeometry(15, 3, 2.0, 2, 0, 0, 60, false);
    FAIL();
  } catch (const EKDGeneralError& ex) {
    EXPECT_EQ(ex.ErrNum, 209);
  }
  EXPECT_EQ(e->TubesPerRowFromHeight(0.41), 10);  // trunc(10.25 + 0.52) = 10
  EXPECT_EQ(e->TubesPerRowFromHeight(0.45), 12);  // 11, odd, plus 1
  // The call also sets the height, from the rounded tube count and not from the request: 12 x 0.04
  // = 0.48 m instead of 0.45 m.
  EXPECT_DOUBLE_EQ(e->H, 12 * 0.04);
}

TEST(ElementFamilies, GalvanisedElementsCarryTheirZinc) {
  auto e = Build(etU1_ZZ, 30);
  e->CalcWeights(-1);
  // The zinc appears only in the total, as 25.5 % on top of tubes and fins. FinWeight stays plain
  // steel at 7850 kg/m³, so adding up the parts gives less than the total.
  EXPECT_NEAR(e->TotalWeight, 1.255 * (e->TubeWeight + e->FinWeight), 1e-9);
  EXPECT_NEAR(e->FinWeight, e->FinSurfaceFactor * e->H * e->Depth * e->t * 7850 * e->FinsPerTube, 1e-9);
}

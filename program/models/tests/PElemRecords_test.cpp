// Deep copies and stored records of elements with their connections.
#include <gtest/gtest.h>

#include "ElementFixtures.h"
#include "PElem.h"
#include "PLiqDist.h"
#include "PYhde1.h"
#include "PYhde2.h"

#include <cmath>

namespace {

// Compares the set values and also derived ones such as ActiveArea, so a field that was copied but
// not used in the calculation can show up. It does not look into Joined; callers compare that
// element separately.
void ExpectSameGeometry(const TElementti& a, const TElementti& b) {
  EXPECT_EQ(a.ElemTyyppi, b.ElemTyyppi);
  EXPECT_EQ(a.TubesPerRow, b.TubesPerRow);
  EXPECT_EQ(a.Rows, b.Rows);
  EXPECT_EQ(a.RowsInUse, b.RowsInUse);
  EXPECT_EQ(a.ReservedPerUsedRow, b.ReservedPerUsedRow);
  EXPECT_EQ(a.OtherReserved, b.OtherReserved);
  EXPECT_DOUBLE_EQ(a.L, b.L);
  EXPECT_EQ(a.FinCode, b.FinCode);
  EXPECT_EQ(a.Circuits, b.Circuits);
  EXPECT_EQ(a.TubesPerCircuit, b.TubesPerCircuit);
  EXPECT_DOUBLE_EQ(a.ActiveArea, b.ActiveArea);
  EXPECT_DOUBLE_EQ(a.A_o, b.A_o);
  EXPECT_EQ(a.FPutkitusTapa, b.FPutkitusTapa);
  EXPECT_EQ(a.FPutkitusSuunta, b.FPutkitusSuunta);
  EXPECT_EQ(a.ConnectionTotal1, b.ConnectionTotal1);
  EXPECT_EQ(a.ConnectionTotal2, b.ConnectionTotal2);
  EXPECT_EQ(a.InactiveReservedTubes, b.InactiveReservedTubes);
}

}  // namespace

TEST(ElementCopy, CondenserWithJoinedElementCopiesWhole) {
  auto e = Condenser();
  ASSERT_TRUE(e->LauhdutinYhteet);
  // The fixture copies the connections to the joined element, so both elements must have them
  // before the copy is examined.
  ASSERT_TRUE(e->Joined->LauhdutinYhteet);
  // Two gas connections and one liquid connection make 3.
  EXPECT_EQ(e->ConnectionTotal1, 3);
  auto copy = CopyElementti(*e);
  ExpectSameGeometry(*e, *copy);
  // Reaching through copy->Joined also requires that the joined element was copied; a null pointer
  // here would end the test program.
  ExpectSameGeometry(*e->Joined, *copy->Joined);
  ASSERT_TRUE(copy->LauhdutinYhteet);
  EXPECT_EQ(copy->LauhdutinYhteet->Gas->SizeText, e->LauhdutinYhteet->Gas->SizeText);
  EXPECT_EQ(copy->LauhdutinYhteet->Liquid->SizeText, e->LauhdutinYhteet->Liquid->SizeText);
  // Weight and volume sum up the parts, so a connection lost in copying would show here even if
  // the geometry agreed.
  EXPECT_DOUBLE_EQ(copy->TotalWeight, e->TotalWeight);
  EXPECT_DOUBLE_EQ(copy->InnerVolume(-1), e->InnerVolume(-1));
}

TEST(ElementRecords, EvaporatorWithDistributorsRoundTrips) {
  auto e = Evaporator();
  ASSERT_TRUE(e->HoyrystinYhde);
  // The fixture passes 0.0f and the element ends up with 0.5, so zero is not stored as a load but
  // replaced by a value chosen by the element.
  EXPECT_FLOAT_EQ(e->DistributorLoad, 0.5f);  // 560 mm high

  TElementtiRec rec;
  TTukkiJaYhdeRec header;
  TLiquidDistributorRec distributors;
  TLauhdutinYhteetRec condenser;
  THoyrystinYhdeRec evaporator;
  // One element is spread over five records. The Has flags in the main record tell which of the
  // others hold data: here the evaporator connection and the distributors, but no header.
  ElementtiToRecs(*e, &rec, &header, &distributors, &condenser, &evaporator);
  EXPECT_EQ(rec.Version, 7);
  EXPECT_EQ(rec.HasEvaporatorConnection, 1);
  EXPECT_EQ(rec.HasDistributors, 1);
  EXPECT_EQ(rec.HasHeader, 0);
  EXPECT_EQ(rec.FoulingResistance, 0.0);

  // The records are passed in another order than to ElementtiToRecs: evaporator comes third and
  // condenser last. Their types differ, so a mix-up does not compile.
  auto back = ElementtiFromRecs(rec, header, evaporator, distributors, condenser);
  ExpectSameGeometry(*e, *back);
  EXPECT_EQ(back->R_f, 0.0);
  ASSERT_TRUE(back->HoyrystinYhde);
  EXPECT_EQ(back->HoyrystinYhde->Name, e->HoyrystinYhde->Name);
  EXPECT_DOUBLE_EQ(back->HoyrystinYhde->Volume, e->HoyrystinYhde->Volume);
  ASSERT_TRUE(back->Jakajat);
  EXPECT_EQ(back->Jakajat->RowCount(), e->Jakajat->RowCount());
  EXPECT_FLOAT_EQ(back->DistributorLoad, e->DistributorLoad);
}

TEST(ElementRecords, InactiveReservedTubesSurviveTheRecord) {
  auto e = Condenser();
  // The area is noted before storing. The restored element has to calculate it again from the
  // record, so this checks the result of the tube counts and not just a stored field.
  const double active = e->ActiveArea;
  TElementtiRec rec;
  TTukkiJaYhdeRec header;
  TLiquidDistributorRec distributors;
  TLauhdutinYhteetRec condenser;
  THoyrystinYhdeRec evaporator;
  ElementtiToRecs(*e, &rec, &header, &distributors, &condenser, &evaporator);
  auto back = ElementtiFromRecs(rec, header, evaporator, distributors, condenser);
  EXPECT_DOUBLE_EQ(back->ActiveArea, active);
  ASSERT_TRUE(back->LauhdutinYhteet);
  EXPECT_EQ(back->LauhdutinYhteet->Gas->SizeText, e->LauhdutinYhteet->Gas->SizeText);
}

// A record read from a damaged file: counts no coil can have are refused
// before any tube arithmetic (which would overflow) is done with them.
TEST(ElementRecords, DamagedGeometryIsRefused) {
  auto e = Condenser();
  TElementtiRec good;
  TTukkiJaYhdeRec header;
  TLiquidDistributorRec distributors;
  TLauhdutinYhteetRec condenser;
  THoyrystinYhdeRec evaporator;
  ElementtiToRecs(*e, &good, &header, &distributors, &condenser, &evaporator);
  // Each function spoils one field of a valid record. The first case shows the overflow:
  // 1023410180 tubes x 3 rows = 3070230540, above the 32-bit limit of 2147483647. NaN needs a
  // check of its own kind, since it makes every ordered comparison false and would slip past a
  // plain test for L <= 0.
  struct Case { const char* what; void (*damage)(TElementtiRec&); };
  const Case cases[] = {
      {"tubes per row huge", [](TElementtiRec& r) { r.TubesPerRow = 1023410180; }},
      {"tubes per row zero", [](TElementtiRec& r) { r.TubesPerRow = 0; }},
      {"length not a number", [](TElementtiRec& r) { r.L = std::nan(""); }},
      {"length negative", [](TElementtiRec& r) { r.L = -1.0; }},
      {"reserved negative", [](TElementtiRec& r) { r.ReservedPerUsedRow = -5; }},
      {"other reserved huge", [](TElementtiRec& r) { r.OtherReserved = 2000000000; }},
      {"circuits huge", [](TElementtiRec& r) { r.Circuits = 2000000000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the valid record each time keeps the damage of one case out of the next.
    TElementtiRec rec = good;
    c.damage(rec);
    try {
      ElementtiFromRecs(rec, header, evaporator, distributors, condenser);
      ADD_FAILURE() << "accepted";
    } catch (const EElemException& error) {
      EXPECT_EQ(error.ErrNum, 208);
    }
  }
  // The undamaged record must still load; otherwise the refusals above could come from the fixture
  // and not from the damage.
  EXPECT_NO_THROW(ElementtiFromRecs(good, header, evaporator, distributors, condenser));
}

TEST(ElementConnections, OneCircuitGetsAFixedTubeConnection) {
  struct Case { int code; const char* size; const char* item; };
  const Case cases[] = {
      {etY1_CA, "R1/2\"", "6114"}, {etY2_CA, "3/8\"", ""}, {etY5_CA, "R3/8\" m", "11551"},
      {etY5_CA_Wev, "R1/2\"", "x"}, {etYK, "R1/2\"", "x"},
  };
  for (const Case& c : cases) {
    auto e = CreateElementti(c.code, 0, 0.0);
    // The first allowed fin code is used because no single code is shown to suit all these
    // families.
    e->SetGeometry(12, 3, 1.0, 3, 0, 0, e->AllowedFinCodes.front(), false);
    TElementHeaderParams p;
    // Only the count is filled in: with one circuit the connection is fixed by the element type,
    // so no flow or limits are needed to choose it.
    p.Count = 2;
    EXPECT_TRUE(e->SelectHeaders(p)) << c.code;
    ASSERT_TRUE(e->Tukki);
    EXPECT_EQ(e->Tukki->SizeText, c.size);
    EXPECT_EQ(e->Tukki->ConnectionItem, c.item);
    EXPECT_EQ(e->ConnectionTotal1, 2);
  }
  auto y3 = CreateElementti(etY3_CAT_XH, 0, 0.0);
  y3->SetGeometry(12, 3, 1.0, 3, 0, 0, 8, false);
  // This family has no such connection and answers false instead of throwing.
  EXPECT_FALSE(y3->SelectHeaders(TElementHeaderParams{}));

  // Tube sizes of one-circuit evaporators and condensers.
  auto u1 = CreateElementti(etU1_ZZ, 0, 0.0);
  u1->SelectS1Connection();
  EXPECT_EQ(u1->ConnectionText1, "21.3x2 mm");
  auto yk = CreateElementti(etYK, 0, 0.0);
  // Here the unsupported type does throw, so the two selection methods report the same kind of
  // refusal differently.
  EXPECT_THROW(yk->SelectS1Connection(), EInternalError);
}

TEST(ElementConnections, HeadersOfALiquidCoil) {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(24, 4, 2.0, 4, 0, 0, 10, false);
  e->SetCircuits(12);
  TElementHeaderParams p;
  p.Count = 2;
  p.Material = 0;
  p.L = 0.84;
  p.q = 0.002;  // 2 l/s of water
  p.nu = 1.0e-6;
  p.rho = 1000;
  p.DpLimit = 1000;
  p.VLimit = 2.5;
  ASSERT_TRUE(e->SelectHeaders(p));
  ASSERT_TRUE(e->Tukki);
  // The velocity limit passed in is a ceiling on the chosen connection, not a target.
  EXPECT_LE(e->Tukki->v_c, 2.5);
  EXPECT_EQ(e->ConnectionTotal1, 2);
  const double before = e->InnerVolume(-1);
  e->CalcWeights(-1);
  EXPECT_GT(e->TotalWeight, e->TubeWeight + e->FinWeight);
  // InnerVolume(-1) counts the headers and InnerVolume(0) leaves them out, so the difference is
  // the volume of the two headers.
  EXPECT_NEAR(before - e->InnerVolume(0), 2 * e->Tukki->V, 1e-12);

  // Setting the total to 0 drops the header object itself, so e->Tukki must not be used after
  // this.
  e->SetConnectionTotal(0);
  EXPECT_FALSE(e->Tukki);
}

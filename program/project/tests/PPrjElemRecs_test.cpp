// The element classes of a project file: every element family with its
// connections and distributors written and read back.
#include <gtest/gtest.h>

#include "Orbis.h"
#include "POrbisDB.h"
#include "../../models/tests/ElementFixtures.h"
#include "PPrjElemRecs.h"
#include "ProjectTestSupport.h"
#include "platform/Messages.h"

namespace {

// The tests put coil elements into a new project database and check what comes back, on two
// levels. SaveElementtiRec and ReadElementti work on whole element objects, while SaveElementRecs
// and ReadElementRecs work on the plain record bundle that ElementRecsOf takes from an element,
// which a test can alter before saving. ExpectSameRecs compares two such bundles field by field
// and is the shared measure of a round trip. Where a mistake made alike in writing and reading
// could cancel out, the tests look at the stored records directly, by class id and key, with
// oxexistrec or TPrjRecReader.
void ExpectSameRecs(const TElementRecs& a, const TElementRecs& b) {
  const TElementtiRec &x = a.Element, &y = b.Element;
  EXPECT_EQ(x.ElemTyyppi, y.ElemTyyppi);
  EXPECT_EQ(x.PutkitusTapa, y.PutkitusTapa);
  EXPECT_EQ(x.PutkitusSuunta, y.PutkitusSuunta);
  EXPECT_EQ(x.Flag1, y.Flag1);
  EXPECT_EQ(x.Flag2, y.Flag2);
  EXPECT_EQ(x.HasHeader, y.HasHeader);
  EXPECT_EQ(x.HasEvaporatorConnection, y.HasEvaporatorConnection);
  EXPECT_EQ(x.HasDistributors, y.HasDistributors);
  EXPECT_EQ(x.HasCondenserConnections, y.HasCondenserConnections);
  EXPECT_FLOAT_EQ(x.DistributorLoad, y.DistributorLoad);
  EXPECT_EQ(x.ConnectionTotal1, y.ConnectionTotal1);
  EXPECT_EQ(x.ConnectionTotal2, y.ConnectionTotal2);
  EXPECT_EQ(x.InactiveReservedTubes, y.InactiveReservedTubes);
  EXPECT_EQ(x.HasJoined, y.HasJoined);
  EXPECT_EQ(x.CorrectionSet, y.CorrectionSet);
  // Both sides are narrowed to float first, because a length kept in the file as a single cannot
  // give back all the digits of a double. EXPECT_FLOAT_EQ then still allows four units in the last
  // place.
  EXPECT_FLOAT_EQ(static_cast<float>(x.L), static_cast<float>(y.L));
  EXPECT_EQ(x.TubesPerRow, y.TubesPerRow);
  EXPECT_EQ(x.Rows, y.Rows);
  EXPECT_EQ(x.RowsInUse, y.RowsInUse);
  EXPECT_EQ(x.ReservedPerUsedRow, y.ReservedPerUsedRow);
  EXPECT_EQ(x.OtherReserved, y.OtherReserved);
  EXPECT_EQ(x.FinCode, y.FinCode);
  EXPECT_EQ(x.Circuits, y.Circuits);
  EXPECT_EQ(x.TubesPerCircuit, y.TubesPerCircuit);

  const TTukkiJaYhdeRec &h = a.Header, &k = b.Header;
  EXPECT_EQ(h.Material, k.Material);
  // Both arrays must list the fields in the same order, since a failure prints just the index: 0
  // is L, 3 is D_c and 7 is rho.
  const double hv[8] = {h.L, h.D_h, h.d_h, h.D_c, h.d_c, h.q, h.nu, h.rho};
  const double kv[8] = {k.L, k.D_h, k.d_h, k.D_c, k.d_c, k.q, k.nu, k.rho};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(static_cast<float>(hv[i]), static_cast<float>(kv[i])) << i;
  EXPECT_EQ(h.HeaderItem, k.HeaderItem);
  EXPECT_EQ(h.SecondItem, k.SecondItem);
  EXPECT_EQ(h.SizeText, k.SizeText);
  EXPECT_EQ(h.ConnectionItem, k.ConnectionItem);

  const THoyrystinYhdeRec &e = a.Evaporator, &f = b.Evaporator;
  EXPECT_EQ(e.Name, f.Name);
  EXPECT_FLOAT_EQ(static_cast<float>(e.L), static_cast<float>(f.L));
  EXPECT_FLOAT_EQ(static_cast<float>(e.d_i), static_cast<float>(f.d_i));
  EXPECT_EQ(e.Circuits, f.Circuits);
  EXPECT_EQ(e.Direction, f.Direction);
  EXPECT_EQ(e.Material, f.Material);
  EXPECT_EQ(e.Refrigerant, f.Refrigerant);
  EXPECT_FLOAT_EQ(static_cast<float>(e.T), static_cast<float>(f.T));
  EXPECT_FLOAT_EQ(static_cast<float>(e.Q), static_cast<float>(f.Q));
  EXPECT_EQ(e.ConnectionRow, f.ConnectionRow);
  EXPECT_EQ(e.HeaderRow, f.HeaderRow);

  const TLiquidDistributorRec &d = a.Distributor, &g = b.Distributor;
  EXPECT_EQ(d.Refrigerant, g.Refrigerant);
  EXPECT_EQ(d.PrevRefrigerant, g.PrevRefrigerant);
  EXPECT_FLOAT_EQ(static_cast<float>(d.T_l), static_cast<float>(g.T_l));
  EXPECT_FLOAT_EQ(static_cast<float>(d.Q), static_cast<float>(g.Q));
  EXPECT_EQ(d.Circuits, g.Circuits);
  EXPECT_FLOAT_EQ(static_cast<float>(d.T_0), static_cast<float>(g.T_0));
  EXPECT_FLOAT_EQ(static_cast<float>(d.LoadFactor), static_cast<float>(g.LoadFactor));
  EXPECT_FLOAT_EQ(static_cast<float>(d.Dp_min), static_cast<float>(g.Dp_min));
  EXPECT_FLOAT_EQ(static_cast<float>(d.Dp_max), static_cast<float>(g.Dp_max));
  EXPECT_EQ(d.Status, g.Status);
  EXPECT_EQ(d.Selected, g.Selected);
  // The size check has to be fatal because the loop indexes g.Rows by the length of d.Rows. It
  // ends this function alone, so the calling test goes on, and the condenser fields below are then
  // not compared.
  ASSERT_EQ(d.Rows.size(), g.Rows.size());
  for (size_t i = 0; i < d.Rows.size(); ++i) {
    EXPECT_EQ(d.Rows[i].NozzleType, g.Rows[i].NozzleType) << i;
    EXPECT_FLOAT_EQ(d.Rows[i].LoadFactor, g.Rows[i].LoadFactor) << i;
    EXPECT_FLOAT_EQ(static_cast<float>(d.Rows[i].Dp), static_cast<float>(g.Rows[i].Dp)) << i;
    EXPECT_EQ(d.Rows[i].SizeText, g.Rows[i].SizeText) << i;
    EXPECT_EQ(d.Rows[i].Item, g.Rows[i].Item) << i;
    EXPECT_EQ(d.Rows[i].Code, g.Rows[i].Code) << i;
    EXPECT_EQ(d.Rows[i].Designation, g.Rows[i].Designation) << i;
  }

  // Each inner pair holds the same connection from a and from b, gas first and then liquid, so one
  // loop body serves both. The pointers refer into the arguments and copy nothing.
  const TLauhdutinYhdeValinta* sides[2][2] = {{&a.Condenser.Gas, &b.Condenser.Gas},
                                               {&a.Condenser.Liquid, &b.Condenser.Liquid}};
  for (auto& side : sides) {
    const TLauhdutinYhdeValinta &s = *side[0], &t = *side[1];
    EXPECT_EQ(s.Count, t.Count);
    EXPECT_EQ(s.HeaderVariant, t.HeaderVariant);
    EXPECT_FLOAT_EQ(s.dT_per_m, t.dT_per_m);
    EXPECT_FLOAT_EQ(s.dp_per_m, t.dp_per_m);
    EXPECT_FLOAT_EQ(s.v_min, t.v_min);
    EXPECT_FLOAT_EQ(s.v_max, t.v_max);
    EXPECT_EQ(s.ElementType, t.ElementType);
    EXPECT_FLOAT_EQ(s.HeaderLength, t.HeaderLength);
    EXPECT_EQ(s.Material, t.Material);
    EXPECT_EQ(s.Refrigerant, t.Refrigerant);
    EXPECT_FLOAT_EQ(s.T_v, t.T_v);
    EXPECT_FLOAT_EQ(s.dT_sh, t.dT_sh);
    EXPECT_FLOAT_EQ(s.Q, t.Q);
  }
  EXPECT_EQ(a.Condenser.GasForcedText, b.Condenser.GasForcedText);
  EXPECT_EQ(a.Condenser.LiquidForcedText, b.Condenser.LiquidForcedText);
}

// Makes rows whose values follow their index, so that a row read back in the wrong place shows up.
// Row 11, for example, gets nozzle type 1 (11 % 5), load factor 11.5, Dp 12000, item "I11", code
// "12.11.8" and designation "Row 11".
std::vector<TDistributorRow> Rows(size_t n) {
  std::vector<TDistributorRow> rows(n);
  for (size_t i = 0; i < n; ++i) {
    rows[i].NozzleType = static_cast<uint8_t>(i % 5);
    rows[i].LoadFactor = 0.5f + static_cast<float>(i);
    rows[i].Dp = 1000.0 * static_cast<double>(i + 1);
    rows[i].SizeText = std::to_string(i);
    rows[i].Item = "I" + std::to_string(i);
    rows[i].Code = "12." + std::to_string(i) + ".8";
    rows[i].Designation = "Row " + std::to_string(i);
  }
  return rows;
}

// Gives each test its own open project database. The handle is fetched after the opening has
// succeeded, and a fatal failure in SetUp keeps the test body from running with db_ still at -1.
class ElementClasses : public ProjectFolder {
 protected:
  void SetUp() override {
    ProjectFolder::SetUp();
    // Opening reports success as 1, unlike the save and read calls below, which report it as 0.
    ASSERT_EQ(OpenProjectDB(Path("e.KDW")), 1);
    db_ = ProjectDBHandle();
  }
  int16_t db_ = -1;
};

}  // namespace

// The lookup must be the inverse of the StoredElementType table: the stored value found for a
// code, used as an index, has to lead back to that code.
TEST(StoredElementTypes, EveryTypeCodeHasOneStoredValue) {
  for (int code = 0; code < kElementTypeCount; ++code) {
    const int32_t stored = StoredElementTypeOf(code);
    // Stops before a -1 could be used as an index into the table.
    ASSERT_GE(stored, 0) << code;
    EXPECT_EQ(StoredElementType[stored], code);
  }
  // The loop proves just that table and lookup agree with each other. These fixed pairs also pin
  // the numbering itself, which existing files depend on, and 23 shows that an unknown code gives
  // -1.
  EXPECT_EQ(StoredElementTypeOf(11), 4);
  EXPECT_EQ(StoredElementTypeOf(10), 22);
  EXPECT_EQ(StoredElementTypeOf(23), -1);
}

TEST(StoredSubstances, FilesKeepTheirOwnNumbering) {
  // Stored code s stands for substance code kSubstance[s].
  const int32_t kSubstance[40] = {0,  1,  2,  3,  4,  5,  6,  12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 26,
                                  28, 30, 31, 32, 33, 34, 35, 37, 39, 7,  8,  9,  10, 11, 18, 27, 36, 20, 29, 38};
  // Checking both directions for all 40 codes shows that the mapping loses nothing. Stored code
  // 29, for example, must give substance 7, and substance 7 must give 29 again.
  for (int32_t s = 0; s < 40; ++s) {
    EXPECT_EQ(SubstanceOfMediumNumber(s), kSubstance[s]) << s;
    EXPECT_EQ(MediumNumber(kSubstance[s]), s) << s;
  }
}

TEST_F(ElementClasses, EveryFamilyRoundTripsWithItsStoredTypeCode) {
  for (int code = 0; code < kElementTypeCount; ++code) {
    if (!HasElementClass(code)) continue;
    auto e = CreateElementti(code, 1, 0.0);
    // The fin code is taken from the element's own allowed list, so the same call suits every
    // family; the list must not be empty.
    e->SetGeometry(12, 3, 1.2, 3, 0, 0, e->AllowedFinCodes.front(), false);
    e->SetCircuits(4);
    // All families share one database, so each gets its own key: code 7 is stored under "107".
    const std::string key = std::to_string(100 + code);
    ASSERT_EQ(SaveElementtiRec(db_, key, *e), 0) << code;
    // Reads the type attribute straight from the C01 record. Going through ReadElementRecs alone
    // would not reveal a wrong stored code that is translated back by the same wrong rule.
    TPrjRecReader raw(db_, "C01", key);
    EXPECT_EQ(raw.I16(1159), StoredElementTypeOf(code)) << code;
    TElementRecs back;
    ASSERT_EQ(ReadElementRecs(db_, 1, key, &back), 0);
    TElementRecs recs = ElementRecsOf(*e);
    ExpectSameRecs(recs, back);
    // The stored element rebuilds as the element's own records do, with the
    // finned length the file keeps as a single.
    recs.Element.L = static_cast<float>(recs.Element.L);
    auto rebuilt = ReadElementti(db_, key);
    auto expected = ElementtiFromRecs(recs.Element, recs.Header, recs.Evaporator, recs.Distributor, recs.Condenser);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->ElemTyyppi, code);
    // The tolerance is relative, one millionth of the area, so it means the same for small and
    // large elements: an A_o of 50 may differ by 0.00005.
    EXPECT_NEAR(rebuilt->A_o, expected->A_o, 1e-6 * expected->A_o) << code;
  }
}

// An evaporator's records share the element's key, except that each distributor row has a C05
// record of its own under the key and the row index, such as "5-0" and "5-1".
TEST_F(ElementClasses, EvaporatorWritesItsConnectionDistributorAndItems) {
  auto e = Evaporator();
  const TElementRecs recs = ElementRecsOf(*e);
  // Without any rows the C05 loop below would pass without checking anything.
  ASSERT_GT(recs.Distributor.Rows.size(), 0u);
  ASSERT_EQ(SaveElementtiRec(db_, "5", *e), 0);
  for (const char* c : {"C01", "C13", "C07"}) EXPECT_EQ(oxexistrec(db_, c, "5"), 1) << c;
  // These classes belong to the condenser and liquid coil cases tested further down, and an
  // evaporator must not leave records in them.
  for (const char* c : {"C02", "C03", "C09", "C10"}) EXPECT_EQ(oxexistrec(db_, c, "5"), 0) << c;
  for (size_t i = 0; i < recs.Distributor.Rows.size(); ++i)
    EXPECT_EQ(oxexistrec(db_, "C05", ("5-" + std::to_string(i)).c_str()), 1) << i;

  TElementRecs back;
  ASSERT_EQ(ReadElementRecs(db_, 1, "5", &back), 0);
  ExpectSameRecs(recs, back);
  auto rebuilt = ReadElementti(db_, "5");
  ASSERT_TRUE(rebuilt && rebuilt->HoyrystinYhde && rebuilt->Jakajat);
  EXPECT_EQ(rebuilt->HoyrystinYhde->Name, e->HoyrystinYhde->Name);
  EXPECT_EQ(rebuilt->Jakajat->RowCount(), e->Jakajat->RowCount());
}

// A distributor list with no row chosen (-1) comes back without one, not
// with a row number beyond its rows.
TEST_F(ElementClasses, DistributorWithoutAChosenRowKeepsItsMinusOne) {
  auto e = Evaporator();
  TElementRecs recs = ElementRecsOf(*e);
  recs.Distributor.Selected = -1;
  ASSERT_EQ(SaveElementRecs(db_, 1, "5", recs), 0);
  TElementRecs back;
  ASSERT_EQ(ReadElementRecs(db_, 1, "5", &back), 0);
  EXPECT_EQ(back.Distributor.Selected, -1);
  // The fields stored beside the choice are checked as well, so that a -1 spilling over into them
  // would be noticed.
  EXPECT_EQ(back.Distributor.Status, recs.Distributor.Status);
  EXPECT_EQ(back.Distributor.Circuits, recs.Distributor.Circuits);
}

TEST_F(ElementClasses, CondenserWithSubcoolingSectionStoresBothElements) {
  auto e = Condenser();
  ASSERT_EQ(SaveElementtiRec(db_, "3", *e), 0);
  // Both elements are saved by the one call and under the one key, told apart by class id. The
  // second argument of ReadElementRecs picks the element: 1 for the main one, 2 for the joined
  // section.
  for (const char* c : {"C01", "C09", "C10", "C02", "C11", "C12"}) EXPECT_EQ(oxexistrec(db_, c, "3"), 1) << c;
  TElementRecs second;
  ASSERT_EQ(ReadElementRecs(db_, 2, "3", &second), 0);
  ExpectSameRecs(ElementRecsOf(*e->Joined), second);

  auto rebuilt = ReadElementti(db_, "3");
  ASSERT_TRUE(rebuilt && rebuilt->Joined && rebuilt->LauhdutinYhteet);
  EXPECT_EQ(rebuilt->Joined->TubesPerRow, 4);
  EXPECT_EQ(rebuilt->LauhdutinYhteet->Gas->SizeText, e->LauhdutinYhteet->Gas->SizeText);
  EXPECT_EQ(rebuilt->LauhdutinYhteet->Liquid->SizeText, e->LauhdutinYhteet->Liquid->SizeText);
  EXPECT_DOUBLE_EQ(rebuilt->ActiveArea, e->ActiveArea);
}

// The header variant, element type and material of a condenser connection
// are 32-bit attributes: all four stored bytes hold the choice.
TEST_F(ElementClasses, CondenserConnectionChoicesFillTheirWholeAttributes) {
  auto e = Condenser();
  ASSERT_EQ(SaveElementtiRec(db_, "3", *e), 0);
  // A named copy is needed because the loop keeps pointers to its two halves; taken from a
  // temporary they would dangle.
  const TLauhdutinYhteetRec stored = ElementRecsOf(*e).Condenser;
  for (const auto& [classId, half] : {std::pair{"C09", &stored.Gas}, std::pair{"C10", &stored.Liquid}}) {
    SCOPED_TRACE(classId);
    const TPrjRecReader r(db_, classId, "3");
    ASSERT_TRUE(r.Exists());
    EXPECT_EQ(r.I32(1224), half->HeaderVariant);
    EXPECT_EQ(r.I32(1225), half->ElementType);
    EXPECT_EQ(r.I32(1226), half->Material);
  }
}

TEST_F(ElementClasses, LiquidCoilHeadersRoundTrip) {
  auto e = LiquidCoil();
  const TElementRecs recs = ElementRecsOf(*e);
  // Makes sure that the fixture really has a header; otherwise the C03 check would fail for a
  // reason unrelated to saving.
  ASSERT_EQ(recs.Element.HasHeader, 1);
  ASSERT_EQ(SaveElementtiRec(db_, "8", *e), 0);
  EXPECT_EQ(oxexistrec(db_, "C03", "8"), 1);
  TElementRecs back;
  ASSERT_EQ(ReadElementRecs(db_, 1, "8", &back), 0);
  ExpectSameRecs(recs, back);
  auto rebuilt = ReadElementti(db_, "8");
  ASSERT_TRUE(rebuilt && rebuilt->Tukki);
  EXPECT_EQ(rebuilt->Tukki->SizeText, e->Tukki->SizeText);
}

TEST_F(ElementClasses, DistributorItemsComeBackInNumericOrderAndAResaveDropsTheRest) {
  TElementRecs recs = ElementRecsOf(*Evaporator());
  // Twelve rows are the least that give two such keys. Read in text order, index 2 would hold "Row
  // 10" instead of "Row 2", and the comparison by index would fail.
  recs.Distributor.Rows = Rows(12);  // keys 9-10 and 9-11 sort before 9-2
  recs.Distributor.Refrigerant = 7;  // stored in the file's numbering
  ASSERT_EQ(SaveElementRecs(db_, 1, "9", recs), 0);
  // Substance 7 has the stored number 29, so the raw attribute differs from the value that was set
  // and that is read back.
  EXPECT_EQ(TPrjRecReader(db_, "C07", "9").I16(1163), 29);
  TElementRecs back;
  ASSERT_EQ(ReadElementRecs(db_, 1, "9", &back), 0);
  ExpectSameRecs(recs, back);
  EXPECT_EQ(back.Distributor.Refrigerant, 7);

  // Saving fewer rows under the same key must remove the old records 9-3 to 9-11, or the next read
  // would pick them up again. The target still holds the twelve rows of the former read, so
  // reading must also replace them and not append.
  recs.Distributor.Rows = Rows(3);
  ASSERT_EQ(SaveElementRecs(db_, 1, "9", recs), 0);
  ASSERT_EQ(ReadElementRecs(db_, 1, "9", &back), 0);
  ExpectSameRecs(recs, back);
  EXPECT_EQ(oxexistrec(db_, "C05", "9-3"), 0);
  EXPECT_EQ(oxexistrec(db_, "C05", "9-11"), 0);
}

TEST_F(ElementClasses, MissingElementRecordReadsAsMinusOne) {
  TElementRecs back;
  // A value is planted first to show that a failed read clears the target, so that no caller goes
  // on with the data of an earlier element.
  back.Element.Rows = 9;
  EXPECT_EQ(ReadElementRecs(db_, 1, "42", &back), -1);
  EXPECT_EQ(back.Element.Rows, 0);
  EXPECT_EQ(ReadElementti(db_, "42"), nullptr);
}

TEST_F(ElementClasses, TypeWithoutStoredCodeIsRefused) {
  std::vector<std::string> shown;
  // Catches the messages for the length of the test and answers each with Ok, so the text can be
  // compared below.
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    shown.push_back(m.text);
    return platform::MessageResult::Ok;
  });
  TElementRecs recs = ElementRecsOf(*LiquidCoil());
  recs.Element.ElemTyyppi = 23;
  EXPECT_EQ(SaveElementRecs(db_, 1, "4", recs), ElementRecordFailed);
  // The type is refused before anything is written, so no element record with an invalid code is
  // left behind.
  EXPECT_EQ(oxexistrec(db_, "C01", "4"), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "KD: internal error 1 in SaveElementtiRec in POrbisDB");
}

TEST_F(ElementClasses, FirstFailingRecordEndsTheWriting) {
  // Listed in the order of writing: element, evaporator connection, distributor, distributor rows.
  // The check on C07 below depends on this order.
  const char* const failing[] = {"C01", "C13", "C07", "C05"};
  auto e = Evaporator();
  for (const char* cls : failing) {
    // The hook makes a save fail when it returns true. Each pass replaces the hook of the pass
    // before, and the captured pointer refers to a string literal, so it stays valid.
    SetPrjSaveFault([cls](const std::string& c, const std::string&) { return c == cls; });
    // A key for each case, such as "kC07", keeps records left by an earlier pass from being taken
    // for this one's.
    const std::string key = std::string("k") + cls;
    EXPECT_EQ(SaveElementtiRec(db_, key, *e), ElementRecordFailed) << cls;
    // What comes after the failing record is not written.
    EXPECT_EQ(oxexistrec(db_, "C07", key.c_str()), std::string(cls) == "C05" ? 1 : 0) << cls;
  }
  SetPrjSaveFault(nullptr);
  auto c = Condenser();
  // Fails a record of the joined section, to show that an error there reaches the caller even
  // though the main element was saved.
  SetPrjSaveFault([](const std::string& cls, const std::string&) { return cls == "C12"; });
  EXPECT_EQ(SaveElementtiRec(db_, "j", *c), ElementRecordFailed);
}

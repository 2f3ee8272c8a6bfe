/*
 * Exercises the rules behind the series, types, sort, no-alternatives, tolerance and sound-point
 * dialogs as plain functions. The tests fill a TDefRec, and where needed a TInputRec, call a rule
 * and check the list, path, message or error number it returns, 0 meaning accepted. Several rules
 * also edit the record in place, so those tests read its fields again after the call, and later
 * steps build on what earlier ones left. Most state is local to a test, but the tolerance test
 * also sets the decimal separator and an entry of UnitTexts, which are not part of its records.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../../foundation/tests/TableTextSource.h"
#include "NumEditRules.h"
#include "PLCGlob.h"
#include "SelectionDialogRules.h"
#include "platform/Locale.h"

namespace {
TSarjaSet SetOf(std::initializer_list<int32_t> members) { return TSarjaSet(members); }
bool Lists(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

TEST(SeriesDialogRules, ListsAllowedSeriesInTheirDialogsOrderUpToTheBoxCount) {
  // The series dialog keeps its fixed order (1, 56, 2, 3, 4, 60, 18, ...).
  EXPECT_EQ(ListedSeriesLCT2(SetOf({0, 2, 4, 18, 56, 60})), (std::vector<int32_t>{56, 2, 4, 60, 18, 0}));
  // The types dialog lists in ascending order.
  EXPECT_EQ(ListedSeriesACTS(SetOf({0, 2, 4, 18, 56, 60})), (std::vector<int32_t>{0, 2, 4, 18, 56, 60}));
  // With the whole range set, the box count cuts the lists: ten for LCT2, twelve for ACTS. Series
  // 0 came last in the short LCT2 list above, after 18; here the tenth box is filled by 20, so 0
  // drops out.
  TSarjaSet all;
  all.IncludeRange(0, SeriesCount - 1);
  EXPECT_EQ(ListedSeriesLCT2(all), (std::vector<int32_t>{1, 56, 2, 3, 4, 60, 18, 38, 19, 20}));
  const std::vector<int32_t> types = ListedSeriesACTS(all);
  ASSERT_EQ(types.size(), 12u);
  EXPECT_EQ(types.front(), 0);
  EXPECT_EQ(types.back(), 11);
  EXPECT_TRUE(ListedSeriesLCT2(TSarjaSet()).empty());
}

TEST(SeriesDialogRules, InfoFilesAreNamedByFileCodeLanguageLetterAndPicture) {
  struct Case {
    int32_t language;
    const char* path;
  } cases[] = {
      {LngFinnish, "/p/Sarj09.txt"},
      {LngSwedish, "/p/Sarj09S.txt"},
      {LngDefault, "/p/Sarj09E.txt"},
      {LngRussian, "/p/Sarj09E.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(SeriesInfoTextPath("/p/", 9, c.language), c.path) << c.language;
  EXPECT_EQ(SeriesPicturePath("/p/", 9), "/p/Kuva09.bmp");
  EXPECT_EQ(SeriesPicturePath("/p/", 22), "/p/Kuva22.bmp");
  EXPECT_EQ(SeriesPicturePath("/p/", 1), "");  // a series without a picture
  // "Kuva09.bmp" has ten characters, so the limit of eight is for the bare name without folder and
  // extension.
  for (int32_t s = 0; s < SeriesCount; ++s) EXPECT_LE(SeriesPictureName(s).size(), 8u);

  // An empty string means no extra picture. The two dialogs differ: Ev1 is expected in both, Ev2
  // and Ev3 in LCT2 only.
  struct Extra {
    int32_t series;
    const char* lct2;
    const char* acts;
  } extras[] = {
      {9, "Ev1.bmp", "Ev1.bmp"},  {12, "Ev1.bmp", "Ev1.bmp"}, {48, "Ev1.bmp", "Ev1.bmp"},
      {1, "Ev2.bmp", ""},         {56, "Ev2.bmp", ""},        {52, "Ev2.bmp", ""},
      {22, "Ev3.bmp", ""},        {57, "Ev3.bmp", ""},        {14, "", ""},
      {13, "", ""},
  };
  for (const Extra& e : extras) {
    EXPECT_EQ(SeriesExtraPictureLCT2(e.series), e.lct2) << e.series;
    EXPECT_EQ(SeriesExtraPictureACTS(e.series), e.acts) << e.series;
  }
  EXPECT_EQ(SeriesLogoLCT2(18), 1);
  EXPECT_EQ(SeriesLogoLCT2(53), 2);
  EXPECT_EQ(SeriesLogoLCT2(9), 0);
}

TEST(SeriesDialogRules, OKNeedsOneSeriesAndTheModelButtonsMapToHVMalli) {
  TDefRec def;
  // A new record has no series chosen, which gives the error. Removing series 61 again further
  // down brings it back, so the check follows the present content of the set.
  EXPECT_EQ(SeriesOKError(def), 10451);
  SetSeriesChosen(def.SarjaSet, 61, true);
  EXPECT_EQ(SeriesOKError(def), 0);
  SetSeriesChosen(def.SarjaSet, 61, false);
  EXPECT_EQ(SeriesOKError(def), 10451);
  EXPECT_TRUE(VModelSelected(1));
  EXPECT_FALSE(VModelSelected(0));
  EXPECT_FALSE(VModelSelected(2));  // anything but 1 shows the H model
  EXPECT_EQ(HVMalliOf(true), 1);
  EXPECT_EQ(HVMalliOf(false), 0);
}

TEST(TypesDialogRules, TypeBoxesFollowTheProductTypesAndChooseTheirSeriesOnceFilled) {
  TTuoteTyyppiSet types;
  EXPECT_FALSE(ProductTypesLocked(types));
  types.Include(14);
  EXPECT_TRUE(ProductTypesLocked(types));
  EXPECT_TRUE(ProductTypesLocked(TTuoteTyyppiSet{15}));
  // Either member 1 or 2 ticks box A, while a click on A writes member 2, as checked below. Box B
  // goes with member 4.
  EXPECT_TRUE(TypeBoxTicked(TTuoteTyyppiSet{1}, TProductType::A));
  EXPECT_TRUE(TypeBoxTicked(TTuoteTyyppiSet{2}, TProductType::A));
  EXPECT_FALSE(TypeBoxTicked(TTuoteTyyppiSet{3}, TProductType::A));
  EXPECT_TRUE(TypeBoxTicked(TTuoteTyyppiSet{4}, TProductType::B));
  EXPECT_FALSE(TypeBoxTicked(TTuoteTyyppiSet{2}, TProductType::B));

  // Of the listed series 9 and 14 belong to type A and 11 to type B. Series 22 belongs to neither,
  // so it must survive each click.
  const std::vector<int32_t> listed = {9, 11, 14, 22};
  TDefRec def;
  def.SarjaSet = SetOf({22});
  // While the dialog fills, the click rule sets the type member only.
  ApplyTypeBoxClick(def, TProductType::A, true, false, listed);
  EXPECT_TRUE(def.TuoteTyyppiSet.Has(2));
  EXPECT_EQ(def.SarjaSet, SetOf({22}));
  // Afterwards the listed series of the type go with the box; others stay.
  ApplyTypeBoxClick(def, TProductType::A, true, true, listed);
  EXPECT_EQ(def.SarjaSet, SetOf({9, 14, 22}));
  ApplyTypeBoxClick(def, TProductType::B, true, true, listed);
  EXPECT_TRUE(def.TuoteTyyppiSet.Has(4));
  EXPECT_EQ(def.SarjaSet, SetOf({9, 11, 14, 22}));
  // Unticking A takes out 9 and 14 only: {9, 11, 14, 22} becomes {11, 22}.
  ApplyTypeBoxClick(def, TProductType::A, false, true, listed);
  EXPECT_FALSE(def.TuoteTyyppiSet.Has(2));
  EXPECT_EQ(def.SarjaSet, SetOf({11, 22}));

  // One free-convection series in the list is enough; here it is 58.
  EXPECT_TRUE(ListsFreeConvection({9, 58}));
  EXPECT_FALSE(ListsFreeConvection({9, 11, 57}));
}

TEST(SortDialogRules, KindOneIsOfferedInFinnishOnly) {
  EXPECT_EQ(OfferedSortKinds(LngFinnish), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int32_t language : {LngSwedish, LngDefault, LngRussian}) {
    EXPECT_EQ(OfferedSortKinds(language), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7})) << language;
  }
}

TEST(SortDialogRules, BoxesExcludeTheKindsAboveThemAndAChoiceTakesItsDefaultDigits) {
  const int8_t* digits = SortDefaultDigits.data();
  TDefRec def;
  def.Laj_tapa1 = 0;
  def.Laj_kmn1 = -2;
  def.Laj_tapa2 = 3;
  def.Laj_kmn2 = 4;  // a user's own digits stay while the kind is kept
  def.Laj_tapa3 = 6;
  def.Laj_kmn3 = 0;
  const std::vector<int32_t> offered = OfferedSortKinds(LngSwedish);
  // Each box offers what the boxes above it have not taken, and Index is a position in that box's
  // own list, not a kind. Kind 3 is second in {2, 3, 4, 5, 6, 7}, giving 1; kind 6 is fourth in
  // {2, 4, 5, 6, 7}, giving 3.
  TSortBoxes boxes = BuildSortBoxes(def, offered, digits);
  EXPECT_EQ(boxes.Kinds[0], offered);
  EXPECT_EQ(boxes.Kinds[1], (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(boxes.Kinds[2], (std::vector<int32_t>{2, 4, 5, 6, 7}));
  EXPECT_EQ(boxes.Index, (std::array<int32_t, 3>{0, 1, 3}));
  EXPECT_EQ(def.Laj_kmn2, 4);

  // Kind 3 in the first box: gone from the lower boxes, whose kind 3 gives
  // way to their first item.
  ChooseSortKind(def, 1, 3, digits);
  // The boxes are rebuilt after the choice because the lists depend on the kinds above. The second
  // box now offers {0, 2, 4, 5, 6, 7}, so its kind 3 becomes 0 and its digits change from 4 to
  // kind 0's default, -2. Kind 6 is still free and stays in the third box.
  boxes = BuildSortBoxes(def, offered, digits);
  EXPECT_EQ(def.Laj_tapa1, 3);
  EXPECT_EQ(def.Laj_kmn1, 3);
  EXPECT_FALSE(Lists(boxes.Kinds[1], 3));
  EXPECT_FALSE(Lists(boxes.Kinds[2], 3));
  EXPECT_EQ(def.Laj_tapa2, 0);
  EXPECT_EQ(def.Laj_kmn2, -2);
  EXPECT_EQ(boxes.Index[1], 0);
  EXPECT_EQ(def.Laj_tapa3, 6);
}

TEST(SortDialogRules, AKindNotOfferedGivesWayToTheFirstItem) {
  TDefRec def;
  def.Laj_tapa1 = 1;  // not offered outside Finnish
  def.Laj_kmn1 = 9;
  def.Laj_tapa2 = 0;
  def.Laj_tapa3 = 200;  // no kind at all
  // Replacement runs from the top box down, and each result narrows the next list. Kind 1 becomes
  // 0, which then clashes with the second box's 0; that box takes 2, and the third, left with 3
  // and up, takes 3. Digits follow the new kind, so the 9 is replaced by -2.
  const TSortBoxes boxes = BuildSortBoxes(def, OfferedSortKinds(LngDefault), SortDefaultDigits.data());
  EXPECT_EQ(def.Laj_tapa1, 0);
  EXPECT_EQ(def.Laj_kmn1, -2);
  EXPECT_EQ(def.Laj_tapa2, 2);  // 0 is taken by the first box now
  EXPECT_EQ(def.Laj_tapa3, 3);
  EXPECT_EQ(def.Laj_kmn3, 3);
  EXPECT_EQ(boxes.Index, (std::array<int32_t, 3>{0, 0, 0}));
}

namespace {
// Starting values differ from what relaxing gives, so a changed field shows. The inlet
// temperatures lie 7 K apart, and the chosen series is one of three allowed.
struct NoAltFixture {
  TInputRec input;
  TDefRec def;
  NoAltFixture() {
    input.T1_i = 278.15;
    input.T1_p = 271.15;
    input.PuhRec.Sahkoverkko = 3;
    input.LJakoSet.Include(40);
    def.SallitutSarjatSet = SetOf({9, 14, 22});
    def.SarjaSet = SetOf({14});
    def.DT2_p_ylos = 1.5;
    def.DT2_p_alas = 1.0;
    def.DTeho_alas = 0.9;
    def.DTeho_ylos = 1.1;
    def.BTuotteetOK = false;
  }
};
}  // namespace

TEST(NoAlternativesRules, OnlyTheTickedCriteriaAreRelaxed) {
  NoAltFixture f;
  TNoAlternativesChoice only;
  // AllFinSpacings keeps its default, which is ticked, so LJakoAll is added beside the existing
  // member 40 and nothing else moves.
  only.LargeTolerances = only.AllSeries = only.BProducts = only.DefaultNetwork = false;
  ApplyNoAlternatives(only, f.input, f.def);
  EXPECT_TRUE(f.input.LJakoSet.Has(LJakoAll));
  EXPECT_TRUE(f.input.LJakoSet.Has(40));
  EXPECT_EQ(f.def.SarjaSet, SetOf({14}));
  EXPECT_DOUBLE_EQ(f.def.DT2_p_ylos, 1.5);
  EXPECT_DOUBLE_EQ(f.def.DTeho_ylos, 1.1);
  EXPECT_FALSE(f.def.BTuotteetOK);
  EXPECT_EQ(f.input.PuhRec.Sahkoverkko, 3);

  NoAltFixture g;
  // A default choice has all criteria ticked. The temperature tolerances become the inlet
  // difference, 278.15 - 271.15 = 7 K, and the capacity factors open to 0.5 and 2.0.
  ApplyNoAlternatives(TNoAlternativesChoice(), g.input, g.def);
  EXPECT_EQ(g.def.SarjaSet, SetOf({9, 14, 22}));
  EXPECT_DOUBLE_EQ(g.def.DT2_p_ylos, 7.0);
  EXPECT_DOUBLE_EQ(g.def.DT2_p_alas, 7.0);
  EXPECT_DOUBLE_EQ(g.def.DTeho_ylos, 2.0);
  EXPECT_DOUBLE_EQ(g.def.DTeho_alas, 0.5);
  EXPECT_TRUE(g.def.BTuotteetOK);
  EXPECT_TRUE(g.input.LJakoSet.Has(LJakoAll));
  EXPECT_EQ(g.input.PuhRec.Sahkoverkko, 0);
}

TEST(NoAlternativesRules, LargeTolerancesNeverTightenTheCurrentOnes) {
  struct Case {
    double t1i, t1p, up, down, kLow, kHigh;
    double wantUp, wantDown, wantLow, wantHigh;
  } cases[] = {
      // equal inlet temperatures: the current tolerances stay
      {280.0, 280.0, 1.5, 1.0, 0.9, 1.1, 1.5, 1.0, 0.5, 2.0},
      // equal inlet temperatures and no tolerance yet: the field's least
      {280.0, 280.0, 0.0, 0.0, 0.9, 1.1, 0.1, 0.1, 0.5, 2.0},
      // a small difference below the current tolerance
      {280.0, 279.5, 1.5, 0.2, 0.9, 1.1, 1.5, 0.5, 0.5, 2.0},
      // capacity factors already wider than the offer
      {280.0, 270.0, 1.5, 1.5, 0.3, 3.0, 10.0, 10.0, 0.3, 3.0},
  };
  // Each tolerance ends as the largest of its current value, the inlet difference and 0.1. In the
  // third row the difference is 0.5 K, so 1.5 stays while 0.2 rises to 0.5. The factors only move
  // outwards, so 0.3 and 3.0 in the last row are kept.
  for (const Case& c : cases) {
    TInputRec input;
    TDefRec def;
    input.T1_i = c.t1i;
    input.T1_p = c.t1p;
    def.DT2_p_ylos = c.up;
    def.DT2_p_alas = c.down;
    def.DTeho_alas = c.kLow;
    def.DTeho_ylos = c.kHigh;
    TNoAlternativesChoice choice;
    choice.AllSeries = choice.BProducts = choice.AllFinSpacings = choice.DefaultNetwork = false;
    ApplyNoAlternatives(choice, input, def);
    EXPECT_NEAR(def.DT2_p_ylos, c.wantUp, 1e-12) << c.t1i - c.t1p;
    EXPECT_NEAR(def.DT2_p_alas, c.wantDown, 1e-12) << c.t1i - c.t1p;
    EXPECT_DOUBLE_EQ(def.DTeho_alas, c.wantLow);
    EXPECT_DOUBLE_EQ(def.DTeho_ylos, c.wantHigh);
  }
}

TEST(ToleranceRules, UpperCapacityFactorMustExceedTheLowerAndRangeTextsNameTheField) {
  TDefRec def;
  def.DTeho_alas = 1.0;
  def.DTeho_ylos = 1.0;
  // Equal factors are refused as well; the upper one must be strictly greater.
  EXPECT_EQ(ToleranceOKError(def), 10654);
  def.DTeho_ylos = 0.9;
  EXPECT_EQ(ToleranceOKError(def), 10654);
  def.DTeho_ylos = 1.01;
  EXPECT_EQ(ToleranceOKError(def), 0);

  TTextBindingScope binding;
  binding.Source->Add(10652, "Highest factor");
  binding.Source->Add(10653, "Sound excess");
  binding.Source->Add(10553, "Z");
  binding.Source->Add(10554, "At least %s m");
  platform::SetDecimalSeparator('.');
  // The places take the field name, the lower limit and the upper limit, in that order. The entry
  // is shared beyond this test, so it is cleared at the end.
  UnitTexts[4] = "%s: %s .. %s";
  // The last argument picks the field name: 4 gives text 10652 and 5 gives 10653. The third, the
  // value 12, does not appear in the message.
  EXPECT_EQ(ToleranceRangeMessage(EMinMaxError(0.01, 10, 12, true, 4)), "Highest factor: 0.01 .. 10.00");
  EXPECT_EQ(ToleranceRangeMessage(EMinMaxError(0, 5, 6, false, 5)), "Sound excess: 0.00 .. 5.00");
  EXPECT_EQ(SoundPointRangeMessage(EMinMaxError(0, 100, 150, true, 3)), "Z: 0 .. 100.0");
  EXPECT_EQ(SoundPointTooCloseMessage(), "At least 1 m");
  UnitTexts[4].clear();
}

TEST(SoundPointRules, PointMustLieAtLeastOneMetreFromTheOrigin) {
  // The straight-line distance counts, not the single coordinates: three times 0.5 gives 0.87 m,
  // three times 0.6 gives 1.04 m. Exactly 1 m is accepted, and the sign does not matter.
  EXPECT_FALSE(SoundPointFarEnough(0.5, 0.5, 0.5));  // 0.87 m
  EXPECT_FALSE(SoundPointFarEnough(0, 0, 0));
  EXPECT_TRUE(SoundPointFarEnough(1, 0, 0));
  EXPECT_TRUE(SoundPointFarEnough(0, -1, 0));
  EXPECT_TRUE(SoundPointFarEnough(0.6, 0.6, 0.6));
  EXPECT_EQ(SoundPointFields[0].DesignValue, 10);
  EXPECT_EQ(FieldNameText(SoundPointFields, 2), 10552);
  // A number that the field table does not hold gives 0 instead of a text number.
  EXPECT_EQ(FieldNameText(ToleranceFields, 9), 0);
}

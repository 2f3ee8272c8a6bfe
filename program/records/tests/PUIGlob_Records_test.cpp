// The record helpers of the windows: fin pitches from the state, the fan
// operating point from its catalogue text and the accessory line.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PAir.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PUIGlob_Records.h"
#include "../../foundation/tests/TableTextSource.h"
#include "platform/Locale.h"

namespace {

// Builds the expected member list: each code from lo to hi, both ends included, then
// LJakoAutomatic. The vectors are compared in order, so the automatic entry has to come last.
// Range(25, 65) gives 41 codes and the automatic one, 42 entries.
std::vector<int32_t> Range(int32_t lo, int32_t hi) {
  std::vector<int32_t> v;
  for (int32_t m = lo; m <= hi; ++m) v.push_back(m);
  v.push_back(LJakoAutomatic);
  return v;
}

// The meaning of rh follows unit: the cases below pass a humidity ratio with 0, a relative
// humidity in percent with 1 and an enthalpy with 2. Temperatures are in kelvin and the pressure
// is 101325 Pa, the same one the expected humidity ratios are worked out with.
TInputRec StateInput(uint8_t prosessi, double t1p, double t1i, double rh, uint8_t unit = 1) {
  TInputRec in;
  in.Prosessi = prosessi;
  in.T1_p = t1p;
  in.T1_i = t1i;
  in.RH1_i = rh;
  in.KosteusYks1_i = unit;
  in.Ilma.Aine = 1;
  in.Ilma.Paine = 101325;
  return in;
}

TEST(AutoFinPitches, FromTheMediumAndAirState) {
  // The humidity ratios of the 80 % and 70 % air at 271.15 K. They let the same two air states go
  // in as ratio or enthalpy, which must give the same ranges as the percentages do.
  const double x80 = X_from_RH(271.15, 80, 101325);
  const double x70 = X_from_RH(271.15, 70, 101325);
  struct Case {
    const char* what;
    TInputRec in;
    int32_t lo, hi;
  };
  // T1_p is set to a warm 300 K on purpose: for the cold refrigerant cases, a rule that read T1_p
  // instead of T_refr would give 25 to 65 and not the expected 55 to 149.
  auto refr = [](uint8_t prosessi, double tRefr) {
    TInputRec in = StateInput(prosessi, 300, 271.15, 90);
    in.T_refr = tRefr;
    return in;
  };
  // The limits are tried on both sides. Fluid at exactly 273.15 K still counts as warm (25 to 65).
  // At 263.15 K dry air keeps 25 to 85, while at 263.14 K even 10 % air above freezing gives 55 to
  // 149.
  const Case cases[] = {
      {"cold fluid, freezing humid air", StateInput(1, 268.15, 271.15, 80), 55, 149},
      {"cold fluid, freezing dry air", StateInput(1, 268.15, 271.15, 70), 25, 85},
      {"cold fluid, air above freezing", StateInput(1, 268.15, 275.15, 80), 25, 85},
      {"fluid above freezing", StateInput(1, 278.15, 271.15, 80), 25, 65},
      {"fluid at freezing", StateInput(1, 273.15, 271.15, 80), 25, 65},
      {"fluid at the frost limit", StateInput(1, 263.15, 271.15, 70), 25, 85},
      {"fluid below the frost limit", StateInput(1, 263.14, 275.15, 10), 55, 149},
      {"humidity ratio, humid", StateInput(1, 268.15, 271.15, x80, 0), 55, 149},
      {"humidity ratio, dry", StateInput(1, 268.15, 271.15, x70, 0), 25, 85},
      {"enthalpy, humid", StateInput(1, 268.15, 271.15, H_from_X(271.15, x80), 2), 55, 149},
      {"enthalpy, dry", StateInput(1, 268.15, 271.15, H_from_X(271.15, x70), 2), 25, 85},
      {"evaporator, deep", refr(3, 258.15), 55, 149},
      {"flooded", refr(4, 280.15), 25, 65},
      {"free-convection expansion", refr(6, 268.15), 55, 149},
      {"condenser kind 7", refr(7, 268.15), 55, 149},
      {"kind 5, air warmer than the fluid", StateInput(5, 285.15, 290.15, 50), 25, 65},
      {"warm fluid, humidity unit not looked at", StateInput(1, 280.15, 271.15, 80, 9), 25, 65},
  };
  for (const Case& c : cases) {
    const TAutoLJResult r = AutoLJ1(c.in);
    EXPECT_EQ(r.Lowest, c.lo) << c.what;
    EXPECT_EQ(r.Highest, c.hi) << c.what;
    // The bounds alone would not show a gap inside the range or a lost automatic entry, so the
    // whole set is compared too.
    EXPECT_EQ(r.Set.Members(), Range(c.lo, c.hi)) << c.what;
  }
}

// The full message is compared because two wordings exist, each with its own numbers, and only the
// text tells which check refused the input.
TEST(AutoFinPitches, UnhandledProcessKindsAndHumidityUnitsAreInternalErrors) {
  struct Case {
    TInputRec in;
    const char* message;
  };
  // Kind 5 needs air warmer than the fluid, so equal temperatures (285.15 K both) are refused as
  // well. Unit 3 is refused here with cold fluid, whereas the test above passes unit 9 with warm
  // fluid, where the humidity plays no part.
  const Case cases[] = {
      {StateInput(0, 268.15, 271.15, 80), "KD - Internal error 1 in PUIGlob.AutoLJ1()"},
      {StateInput(2, 268.15, 271.15, 80), "KD - Internal error 1 in PUIGlob.AutoLJ1()"},
      {StateInput(5, 290.15, 285.15, 80), "KD - Internal error 2 in PUIGlob.AutoLJ1()"},
      {StateInput(5, 285.15, 285.15, 80), "KD - Internal error 2 in PUIGlob.AutoLJ1()"},
      {StateInput(8, 268.15, 271.15, 80), "KD- internal error 1 in AutoLJ1() in module PUIGlob"},
      {StateInput(1, 268.15, 271.15, 80, 3), "KD- internal error 2 in AutoLJ1() in module PUIGlob"},
  };
  for (const Case& c : cases) {
    // A call that returns normally is a failure too, reported with the message that was expected.
    try {
      AutoLJ1(c.in);
      ADD_FAILURE() << c.message;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// ---------------------------------------------------------------------------

TEST(BarFields, FillTheFanOperatingPointAsFarAsTheTextGoes) {
  // Marks a field the parser must leave alone; the record is filled with it before each parse.
  constexpr float none = -1;
  struct Case {
    const char* text;
    int32_t d, rpm;
    float pNim, iMax;
  };
  // The first three values count only when a bar closes them, and the first unreadable one ends
  // the parse: with "450|x|0.55|1.2" only the diameter is set. The last value is all the text
  // after the third bar, so "1.2|7" is no number. The power is multiplied by 1000, 0.55 becoming
  // 550.
  const Case cases[] = {
      {"450|1400|0.55|1.2", 450, 1400, 550, 1.2f},
      {"450|1400", 450, -1, none, none},   // the speed has no closing bar
      {"450|", 450, -1, none, none},
      {"450", -1, -1, none, none},
      {"", -1, -1, none, none},
      {"450|1400|0.55", 450, 1400, none, none},
      {"450|1400|0.55|", 450, 1400, 550, none},  // nothing after the third bar
      {"450|1400|0.55|1.2|7", 450, 1400, 550, none},
      {"450|x|0.55|1.2", 450, -1, none, none},
      {"450|1400.5|0.55|1.2", 450, -1, none, none},  // a speed is a whole number
      {"abc|1400|0.55|1.2", -1, -1, none, none},
      {"630|910|1.5|3.25", 630, 910, 1500, 3.25f},
  };
  // The texts carry a decimal point whatever the user's separator is, so both passes expect the
  // same numbers.
  for (char separator : {',', '.'}) {
    platform::SetDecimalSeparator(separator);
    for (const Case& c : cases) {
      // A new record for each text keeps values of the previous case from passing as parsed ones.
      TValintaRec rec;
      rec.PuhTP_D = -1;
      rec.PuhTP_RPM = -1;
      rec.PuhTP_P_nim = none;
      rec.PuhTP_I_max = none;
      ParseBarFields(rec, c.text);
      SCOPED_TRACE(std::string(c.text) + " with '" + separator + "'");
      EXPECT_EQ(rec.PuhTP_D, c.d);
      EXPECT_EQ(rec.PuhTP_RPM, c.rpm);
      EXPECT_FLOAT_EQ(rec.PuhTP_P_nim, c.pNim);
      EXPECT_FLOAT_EQ(rec.PuhTP_I_max, c.iMax);
    }
  }
  // The separator outlives this test, so it goes back to the point for those that run after it.
  platform::SetDecimalSeparator('.');
}

// ---------------------------------------------------------------------------

std::string ProgramDir() { return kdtest::ProgramDir(); }

// Points the product database at the program folder and binds the default language for each test.
// A missing catalogue file fails in SetUp, and the test body is then not run.
class AccessoryLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ProgramDir() + "/AkDatab.DDX")) << ProgramDir();
    SetProductDBFolder(ProgramDir());
    Bind("");
  }
  void TearDown() override { SetProductDBFolder(""); }
  // The texts of the language of the program's first parameter.
  void Bind(const std::string& param) {
    // The old scope must end before the new one begins. Assigning directly would construct the new
    // binding first and destroy the old one after it.
    texts_.reset();
    texts_ = std::make_unique<TTextBindingScope>(param);
    texts_->AddUnitSymbols();
  }
  std::unique_ptr<TTextBindingScope> texts_;
};

TEST_F(AccessoryLine, ChosenItemsOfTheCatalogueList) {
  TOrbisDBLisaVar4List list(1, 0, 14, 'A');
  TVa4Choices choices;
  choices.Type80 = 1;
  // The line is built from what this call reads, so a failed read stops the test here.
  ASSERT_TRUE(list.ReadAllData(nullptr, 14, 1401, -1, choices, 0));
  ASSERT_GE(list.AllCount(), 3);
  // The ring heater of the unit's one Ø254 mm fan: 100 W per metre of
  // ring, π · 0.254 m · 0.1 kW/m = 0.080 kW.
  EXPECT_EQ(AccessoryListText(&list), "SP: 0.08 kW");
  // A null list is accepted and gives an empty line.
  EXPECT_EQ(AccessoryListText(nullptr), "");
}

TEST_F(AccessoryLine, TextOfEachKindAndTheJoin) {
  TOrbisDBLisaVar4List list(1, 0, 14, 'A');
  ASSERT_TRUE(list.ReadAllData(nullptr, 14, 1401, -1, TVa4Choices{}, 0));
  // The join at the end of this test writes to items 0, 1 and 2, so the list must hold at least
  // three.
  ASSERT_GE(list.AllCount(), 3);
  struct Item {
    uint8_t group;
    int32_t type;
    uint8_t chosen;
    const char *text3, *text4, *text5;
  };
  // GetAll gives a reference, so the values go straight into the list; members not set here keep
  // what ReadAllData left in them.
  auto put = [&list](int32_t i, const Item& it) {
    TVa4Item& item = list.GetAll(i);
    item.Group = it.group;
    item.Type = it.type;
    item.Chosen = it.chosen;
    item.Text3 = it.text3;
    item.Text4 = it.text4;
    item.Text5 = it.text5;
  };
  struct Case {
    Item item;
    const char* line;
  };
  // The filler letters show which text supplies the power: types 80 and 33 use Text3, 35 and 37
  // use Text4, and 61, 31 and 32 use Text5. The long number is cut to its first 14 characters.
  // Types 200, 34 and 36 add nothing even when chosen.
  const Case cases[] = {
      {{0, 80, 1, "0.05", "x", "y"}, "SP: 0.05 kW"},
      {{0, 80, 1, "123456789012345X", "", ""}, "SP: 12345678901234 kW"},
      {{0, 200, 1, "DN25", "", ""}, ""},
      // A free-convection cooler's drip-tray defrost, named as the data
      // sheet names it.
      {{0, 61, 1, "a", "b", "0.38"}, "SS: 0.38 kW"},
      {{1, 31, 1, "a", "b", "2.4"}, "SS: 2.4 kW"},
      {{2, 32, 1, "a", "b", "1.1"}, "SS0: 1.1 kW"},
      {{3, 33, 1, "3.0", "b", "c"}, "SSA: 3.0 kW"},
      {{4, 35, 1, "a", "0.8", "c"}, "KK-SSA: 0.8 kW"},
      {{7, 37, 1, "a", "0.9", "c"}, "VS-SSA: 0.9 kW"},
      {{5, 34, 1, "a", "b", "c"}, ""},
      {{6, 36, 1, "a", "b", "c"}, ""},
      {{1, 31, 0, "a", "b", "2.4"}, ""},  // not chosen
  };
  const Item off{0, 200, 0, "", "", ""};
  for (const Case& c : cases) {
    // Every item is switched off first, so that neither the catalogue's own choices nor the
    // previous case add to the line.
    for (int32_t i = 0; i < list.AllCount(); ++i) put(i, off);
    put(0, c.item);
    EXPECT_EQ(AccessoryListText(&list), c.line) << c.line;
  }
  // Items in list order, empty ones leaving no separator.
  for (int32_t i = 0; i < list.AllCount(); ++i) put(i, off);
  put(0, {1, 31, 1, "", "", "2.4"});
  // Chosen but without a text of its own, and placed between two items that have one: the result
  // must hold a single comma there.
  put(1, {5, 34, 1, "a", "b", "c"});
  put(2, {0, 80, 1, "0.05", "", ""});
  EXPECT_EQ(AccessoryListText(&list), "SS: 2.4 kW, SP: 0.05 kW");
  // The powers are in the unit of the language.
  Bind("/Russian");
  // The list is not read again after the language change, so the unit word has to be looked up
  // when the line is built.
  EXPECT_EQ(AccessoryListText(&list), "SS: 2.4 \xD0\xBA\xD0\x92\xD1\x82, SP: 0.05 \xD0\xBA\xD0\x92\xD1\x82");  // кВт
}

// The catalogue stores its powers with a decimal point; a user whose
// numbers carry a comma reads the ring heater of the Ø254 mm fan (0.08 kW,
// as worked above) and a defrost power with the comma.
TEST_F(AccessoryLine, CataloguePowersShowWithTheUsersDecimalSeparator) {
  struct Case {
    char separator;
    const char *ring, *defrost;
  };
  for (const Case& c : {Case{'.', "SP: 0.08 kW", "SS: 2.4 kW"}, Case{',', "SP: 0,08 kW", "SS: 2,4 kW"}}) {
    SCOPED_TRACE(c.separator);
    platform::SetDecimalSeparator(c.separator);
    // Read after the separator is set, so both the reading and the building of the line run under
    // the user's setting.
    TOrbisDBLisaVar4List list(1, 0, 14, 'A');
    TVa4Choices choices;
    choices.Type80 = 1;
    ASSERT_TRUE(list.ReadAllData(nullptr, 14, 1401, -1, choices, 0));
    EXPECT_EQ(AccessoryListText(&list), c.ring);
    // Switches the ring heater off, leaving the defrost item as the only one in the second line.
    for (int32_t i = 0; i < list.AllCount(); ++i) list.GetAll(i).Chosen = 0;
    TVa4Item& defrost = list.GetAll(0);
    defrost.Group = 1;
    defrost.Type = 31;
    defrost.Chosen = 1;
    // Written with a point, as the catalogue does; under the comma setting it must come out as
    // "2,4".
    defrost.Text5 = "2.4";
    EXPECT_EQ(AccessoryListText(&list), c.defrost);
  }
  platform::SetDecimalSeparator('.');
}

}  // namespace

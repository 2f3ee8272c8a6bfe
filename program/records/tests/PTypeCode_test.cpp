// Designations built from templates held in a table language database:
// the placeholder replacement, the short designations of several series,
// every part of the full designations (with the accessory list of a
// catalogue evaporator), the connection-count rule, the subcooling suffix
// and the element code text.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../foundation/tests/TableTextSource.h"
#include "POrbisDB.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "TypeCodeFixtures.h"

namespace fs = std::filesystem;
using typecode_fixture::TCase;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

// Both functions edit the string passed to them, so each runs on its own copy of the input. The
// texts are far below 255 characters, which is why one expected value serves the long and the
// short form alike.
TEST(ReplaceFirst, ReplacesTheFirstOccurrenceOnly) {
  struct Case {
    std::string s, placeholder, text, expected;
  };
  const std::vector<Case> cases = {
      {"a%nb%nc", "%n", "X", "aXb%nc"},  // the second occurrence stays
      {"abc", "%n", "X", "abc"},         // absent: unchanged
      {"%pc%p", "%p", "M", "Mc%p"},      // "%p" matches the start of "%pc"
      {"-%k-", "%k", "", "--"},          // an empty text leaves the separators together
      {"&p-%p", "&p", "3", "3-%p"},
      {"%n", "", "X", "%n"},             // an empty placeholder changes nothing
  };
  for (const Case& c : cases) {
    std::string longS = c.s;
    ReplaceFirst(longS, c.placeholder, c.text);
    EXPECT_EQ(longS, c.expected) << c.s << " " << c.placeholder;
    std::string shortS = c.s;
    ReplaceFirstShort(shortS, c.placeholder, c.text);
    EXPECT_EQ(shortS, c.expected) << c.s << " " << c.placeholder;
  }
}

// The input is 252 characters long. Swapping the two characters of "%n" for ten digits gives 260,
// which the long form keeps; the short form stops at 255, so five of the ten digits survive after
// the 250 letters.
TEST(ReplaceFirst, OnlyTheShortFormIsCutAt255Characters) {
  const std::string s = std::string(250, 'x') + "%n";
  std::string longS = s, shortS = s;
  ReplaceFirst(longS, "%n", "0123456789");
  ReplaceFirstShort(shortS, "%n", "0123456789");
  EXPECT_EQ(longS.size(), 260u);
  EXPECT_EQ(shortS, std::string(250, 'x') + "01234");
}

// A table language database with the templates the tests set, loaded into
// the template tables.
class TypeCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Text 10004 is the word ElementCodeText prints in place of the fin pitch when an element has
    // several, as in "4/4-multi".
    binding_.Source->Add(10004, "multi");
    Load();
  }
  // Adding a text to the source does not by itself change the template tables, so whoever adds one
  // must call this again before building a designation.
  void Load() {
    LoadLanguageTexts();
    LoadTypeCodeTemplates();
  }
  // The maker's and the alternative full templates of a series.
  void SetFullTemplates(int32_t series, const std::string& maker, const std::string& alt) {
    // Templates are found by text number, a base plus the series: the maker's full template of
    // series 18 is text 42019.
    binding_.Source->Add(42001 + series, maker);
    binding_.Source->Add(AltTypeCodeTextBase + series, alt);
    Load();
  }
  // There is no counterpart for the maker's short template: the tests get those without adding any
  // text for them.
  void SetAltShortTemplate(int32_t series, const std::string& alt) {
    binding_.Source->Add(AltShortTypeCodeTextBase + series, alt);
    Load();
  }
  // Both full designations of a series built from one template.
  std::pair<std::string, std::string> Full(int32_t series, const std::string& pattern, TCase& c) {
    // Both slots receive the same pattern, so a difference between the two results comes from the
    // replacement code and the record fields it reads, not from the templates. The series is
    // written into the record here, after a case has made its changes, and overrides whatever it
    // held.
    SetFullTemplates(series, pattern, pattern);
    c.Rec.TuoteSarja = static_cast<uint8_t>(series);
    return {FullTypeCode(c.Input, c.Rec), AltFullTypeCode(c.Input, c.Rec)};
  }

  // The test framework builds a new fixture object for each test, and this member is constructed
  // before SetUp runs, so SetUp can already add texts through it.
  TTextBindingScope binding_;
};

// The block, variant and fan texts differ between the maker's and the alternative field ("2-45"
// and "245", "N" and "L", "A45" and "S45"), so a designation that read the wrong one of a pair
// would show it. The fin text and the fan count serve both designations.
TTypeCodeRec Candidate(uint8_t series, bool bProduct) {
  TTypeCodeRec r;
  r.Series = series;
  r.BTuote = bProduct;
  r.BlockText = "2-45";
  r.AltBlockText = "245";
  r.Mark = "A";
  r.FanCount = 3;
  r.VariantText = "N";
  r.AltVariantText = "L";
  r.FinText = "4.5";
  r.FanCode = "A45";
  r.AltFanCode = "S45";
  return r;
}

TEST_F(TypeCodes, ShortDesignationsOfSeveralSeries) {
  // For a B product "%e" becomes "E", otherwise nothing: with block "245" and variant "L" this
  // template gives "YAE 245/L" or "YA 245/L".
  SetAltShortTemplate(1, "YA%e %n/%k");
  SetAltShortTemplate(9, "NZ%e %n.%j.&px%fd/%k");
  SetAltShortTemplate(11, "NZD%e %n");
  // Repeated and unreplaced placeholders: the second "%n" and the "%p"
  // stay.
  SetAltShortTemplate(20, "%n-%n-%p%e");
  struct Case {
    uint8_t series;
    bool bProduct;
    std::function<void(TTypeCodeRec&)> change;
    std::string maker, alt;
  };
  // Series 0 and 13 get no alternative template here. Their slots then hold the message for the
  // missing text, numbered 41001 plus the series, and that message comes out as the designation:
  // series 13 gives "str(41014) not found". A series outside the tables gives an empty string
  // instead. An empty fan code leaves its separators behind, hence the double dash in "3--N".
  const std::vector<Case> cases = {
      {1, true, nullptr, "YAE-2-45-N", "YAE 245/L"},
      {1, false, nullptr, "YA-2-45-N", "YA 245/L"},
      {9, false, nullptr, "NZ-2-45-4.5-3-A45-N", "NZ 245.4.5.3xS45/L"},
      {9, true, [](TTypeCodeRec& r) { r.FanCode = ""; r.AltFanCode = ""; }, "NZE-2-45-4.5-3--N",
       "NZE 245.4.5.3x/L"},
      {11, false, nullptr, "NZD-2-45", "NZD 245"},    // no variant in the templates
      {0, true, nullptr, "UnDef", "str(41001) not found"},  // no "%e": the B product is not named
      {20, true, nullptr, "WSAE-2-45-3-A45-N", "245-%n-%pE"},
      {13, false, nullptr, "", "str(41014) not found"},
      {62, false, nullptr, "", ""},  // a series outside the tables
  };
  for (const Case& c : cases) {
    TTypeCodeRec r = Candidate(c.series, c.bProduct);
    // A nullptr in the table makes an empty std::function, and calling that would throw, so it is
    // tested first.
    if (c.change) c.change(r);
    EXPECT_EQ(ShortTypeCode(r), c.maker) << int(c.series) << " " << c.bProduct;
    EXPECT_EQ(AltShortTypeCode(r), c.alt) << int(c.series) << " " << c.bProduct;
  }
}

TEST_F(TypeCodes, TheSelectionRecordKeeps26CharactersOfADesignation) {
  TTypeCodeRec r = Candidate(48, false);
  r.BlockText = "1234567890-1234567890";
  const std::string code = ShortTypeCode(r);
  EXPECT_EQ(code, "YMPCA-1234567890-1234567890-4.5-3-A45-N");
  TValintaRec rec;
  // The cut happens on assignment to the record field, not in ShortTypeCode, which returns the
  // whole text. Here the field ends up with "YMPCA-1234567890-123456789".
  rec.TyyppiStr = code;
  EXPECT_EQ(rec.TyyppiStr, code.substr(0, 26));
}

TEST_F(TypeCodes, LoadedTemplatesAreCutToTheirSlots) {
  binding_.Source->Add(AltShortTypeCodeTextBase + 5, std::string(30, 's'));
  binding_.Source->Add(AltTypeCodeTextBase + 5, std::string(60, 'f'));
  binding_.Source->Add(42001 + 5, std::string(60, 'm'));
  // A slot holds characters: 30 letters "\xC4" of code page 1252 keep 26.
  binding_.Source->Add(AltShortTypeCodeTextBase + 6, std::string(30, '\xC4'));
  // The texts above went straight into the source, past the helpers that reload, so the tables
  // must be loaded explicitly before they are read.
  Load();
  EXPECT_EQ(AltShortTypeCodeTemplate(5), std::string(26, 's'));
  EXPECT_EQ(AltTypeCodeTemplate(5), std::string(55, 'f'));
  EXPECT_EQ(TypeCodeTemplate(5), std::string(55, 'm'));
  std::string letters;
  // The letter takes two bytes in UTF-8, so the expected text is 26 characters but 52 bytes; a cut
  // counted in bytes would keep just 13 letters.
  for (int i = 0; i < 26; ++i) letters += "\u00C4";
  EXPECT_EQ(AltShortTypeCodeTemplate(6), letters);
  EXPECT_EQ(ShortTypeCodeTemplate(5), "YAG%e-%n-%k");
  // An index below or above the tables is a permitted argument and yields an empty template.
  EXPECT_EQ(AltTypeCodeTemplate(-1), "");
  EXPECT_EQ(AltShortTypeCodeTemplate(62), "");
}

// The two designations do not fill the same set of placeholders. The maker's turns "%m1" and "%m2"
// into a code or nothing, while the alternative leaves both standing as text.
TEST_F(TypeCodes, EveryPartOfTheFullDesignations) {
  struct Case {
    std::string name;
    int32_t series;
    std::string pattern;
    std::function<void(TCase&)> change;
    std::string maker, alt;
  };
  // A closing "|" in a pattern is plain text that must survive, so a result of "|" shows that the
  // parts became empty while the designation itself was still built. The maker's model and network
  // parts bring their own dash, the alternative ones do not. HVMalli 0 reads "-H" in the maker's
  // and "V" in the alternative designation, and 1 the reverse.
  const std::vector<Case> cases = {
      {"texts of the records", 18, "%n|%fd|%k|&p|%p",
       [](TCase& c) {
         c.Rec.LohkoStr = "063";
         c.Rec.LohkoStr2 = "63";
         // Fields ending in 2 feed the alternative designation; the fan count and the tube mark
         // below have a single field used by both.
         c.Rec.PuhKoodi = "A45";
         c.Rec.PuhKoodi2 = "S45";
         c.Rec.VarianttiKoodi = "N";
         c.Rec.VarianttiKoodi2 = "L";
         c.Rec.PuhRec.PuhLkm = 3;
         c.Rec.PutkMerk = "(e)";
       },
       "063|A45|N|3|(e)", "63|S45|L|3|(e)"},
      {"B product", 18, "W%e-", [](TCase& c) { c.Rec.BTuote = true; }, "WE-", "WE-"},
      {"fin pitch and circuits", 18, "%j%ss", nullptr, "4.5-9", "4.5-9"},
      {"no element", 18, "%j%ss%yk|",
       [](TCase& c) {
         // The fin pitch, the circuits and the connections are read from the element, so without
         // one "%j", "%ss" and "%yk" each become empty.
         c.Objects.Elementti.reset();
         c.Relend();
       },
       "|", "|"},
      {"model H", 18, "%hv", [](TCase& c) { c.Input.HVMalli = 0; }, "-H", "V"},
      {"model V", 18, "%hv", [](TCase& c) { c.Input.HVMalli = 1; }, "-V", "H"},
      {"model outside the table", 18, "%hv|", [](TCase& c) { c.Input.HVMalli = 2; }, "|", "|"},
      {"network 1", 18, "%vl", [](TCase& c) { c.Rec.PuhTP_Verkko = 1; }, "-3/400/50", "9"},
      {"network 0", 18, "%vl", [](TCase& c) { c.Rec.PuhTP_Verkko = 0; }, "-Default", "*"},
      {"network 5", 18, "%vl", [](TCase& c) { c.Rec.PuhTP_Verkko = 5; }, "-3/230/60", "5"},
      {"network 6", 18, "%vl|", [](TCase& c) { c.Rec.PuhTP_Verkko = 6; }, "-*|", "|"},
      {"network outside the tables", 18, "%vl|", [](TCase& c) { c.Rec.PuhTP_Verkko = 200; }, "|", "|"},
      {"direct expansion", 9, "%p%dx%pc",
       [](TCase& c) {
         // The value of HoyrKayttoTapa selects which of "%dx" and "%pc" gets text: 0 fills the
         // first with "-Dx", 1 and 2 fill the second with "-Pc" or "-Pc(g)", and 3 empties both.
         c.Rec.PutkMerk = "M";
         c.Input.HoyrKayttoTapa = 0;
       },
       "M-Dx", "M-Dx"},
      {"pump circulation", 9, "%p%dx%pc",
       [](TCase& c) {
         c.Rec.PutkMerk = "M";
         c.Input.HoyrKayttoTapa = 1;
       },
       "M-Pc", "M-Pc"},
      {"gravity circulation", 9, "%p%dx%pc", [](TCase& c) { c.Input.HoyrKayttoTapa = 2; }, "-Pc(g)", "-Pc(g)"},
      {"other use", 9, "%p%dx%pc|", [](TCase& c) { c.Input.HoyrKayttoTapa = 3; }, "|", "|"},
      {"%pc without %p ahead", 9, "%pc",
       [](TCase& c) {
         // "%p" is replaced before "%pc". With no "%p" of its own ahead, the mark takes the first
         // two characters of "%pc" and leaves "Mc", so a template using "%pc" needs a "%p" earlier
         // in the text.
         c.Rec.PutkMerk = "M";
         c.Input.HoyrKayttoTapa = 1;
       },
       "Mc", "Mc"},
      // The alternative designation has no casing material: "%m1" stays.
      {"casing of series 1", 1, "%m1", [](TCase& c) { c.Input.Rakenne.KuoriMat = 3; }, "-PVC", "%m1"},
      {"casing without a code", 1, "%m1|", [](TCase& c) { c.Input.Rakenne.KuoriMat = 2; }, "|", "%m1|"},
      {"casing outside the table", 34, "%m1|", [](TCase& c) { c.Input.Rakenne.KuoriMat = 9; }, "|", "%m1|"},
      {"casing not named by series 9", 9, "%m1|", [](TCase& c) { c.Input.Rakenne.KuoriMat = 3; }, "|",
       "%m1|"},
      {"spray, switches and accessory bits", 22, "%vs%tk%l2%tx%te%dc",
       [](TCase& c) {
         c.Input.Rakenne.VesiSuuttimet = 1;
         c.Input.Rakenne.TurvaKytkimet = 1;
         // These four bits together give "-L", "-TX", "-TE" and "-DC". Bit 1, set alone in the
         // next case, gives none of them.
         c.Input.Rakenne.LisaVaruste2 = 2 | 4 | 8 | 16;
       },
       "-D-Q-L-TX-TE-DC", "-D-Q-L-TX-TE-DC"},
      {"no accessory bits", 22, "%vs%tk%l2%tx%te%dc|",
       [](TCase& c) { c.Input.Rakenne.LisaVaruste2 = 1; }, "|", "|"},
      {"placeholders without a value", 22, "%l1%m2|", nullptr, "|", "%m2|"},
      {"placeholders absent", 22, "WCAG", nullptr, "WCAG", "WCAG"},
      {"series outside the tables", 62, "%n", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    TCase rec;
    if (c.change) c.change(rec);
    const auto [maker, alt] = Full(c.series, c.pattern, rec);
    EXPECT_EQ(maker, c.maker) << c.name;
    EXPECT_EQ(alt, c.alt) << c.name;
  }
}

TEST_F(TypeCodes, TheConnectionCountRule) {
  struct Case {
    int32_t total;
    std::string part;
  };
  // Totals of 1 and 2 give a bare dash, larger even totals give half their number (12 becomes
  // "-6x"), and odd totals from 3 up give "(E)x" without a number.
  const std::vector<Case> cases = {
      {1, "-"}, {2, "-"}, {3, "(E)x"}, {4, "-2x"}, {5, "(E)x"}, {6, "-3x"}, {12, "-6x"},
  };
  for (const Case& c : cases) {
    TCase rec;
    typecode_fixture::AddHeaders(rec.Element(), c.total, "DN25");
    const auto [maker, alt] = Full(22, "WCAG%yk", rec);
    EXPECT_EQ(maker, "WCAG" + c.part + "DN25") << c.total;
    EXPECT_EQ(alt, "WCAG" + c.part + "DN25") << c.total;
  }
  TCase withoutHeaders;
  // A total without headers has no size to name, so the whole connection part is dropped, dash
  // included.
  withoutHeaders.Element().ConnectionTotal2 = 6;
  EXPECT_EQ(Full(22, "WCAG%yk", withoutHeaders).first, "WCAG");
}

TEST_F(TypeCodes, ASubcoolingSectionIsNamedAtTheEnd) {
  TCase rec;
  typecode_fixture::AddSubcooling(rec.Element());
  const auto [maker, alt] = Full(18, "WCA%ss", rec);
  // The suffix follows the circuits part "-9" although the template has no placeholder for it. It
  // leaves out the X value that the element code text prints for the same section.
  EXPECT_EQ(maker, "WCA-9-Sub[NB=4;S=2;N=6]");
  EXPECT_EQ(alt, "WCA-9-Sub[NB=4;S=2;N=6]");
}

// The defrost parts read the chosen accessories of the record's list: a
// catalogue evaporator whose accessories of defrost group 2 and the
// fan-opening heater (type 80) are chosen.
class TypeCodesWithAccessories : public TypeCodes {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a missing database shows up as
    // this message and not as wrong designations.
    ASSERT_TRUE(fs::exists(ProgramDir() + "/AkDatab.DDX")) << ProgramDir();
    SetProductDBFolder(ProgramDir());
    SetPriceListSource(nullptr);
    TypeCodes::SetUp();
  }
  // The folder is set through a free function and would outlast the fixture object, so it is
  // cleared for the tests that follow.
  void TearDown() override { SetProductDBFolder(""); }

  static void ChooseDefrost(TCase& c) {
    auto list = std::make_unique<TOrbisDBLisaVar4List>(3, 13, 9, 'A');
    TVa4Choices choices;
    choices.Group = 2;
    choices.Type80 = 1;
    // A failed assertion leaves this helper but not the calling test, which would carry on without
    // an accessory list and then fail on its expected text.
    ASSERT_TRUE(list->ReadAllData(nullptr, 9, 903, -1, choices, 0));
    c.Objects.LisaVarusteet = std::move(list);
    c.Relend();
  }
};

TEST_F(TypeCodesWithAccessories, TheDefrostAndHeaterParts) {
  struct Case {
    std::string name;
    int32_t series;
    std::string pattern;
    bool withList;
    std::function<void(TRakenneRec&)> options;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // Outside the free-convection coolers the first "%su" names the
      // defrost and the second stays.
      {"defrost of group 2 and heater", 9, "%su%su%sp", true,
       [](TRakenneRec& r) {
         r.LohkoSulatus = 2;
         r.KiinnitysTapa = 1;
       },
       "-SS0%su-SP"},
      {"no chosen accessory of group 3", 9, "%su%su%sp", true,
       [](TRakenneRec& r) {
         // The chosen accessories are of group 2, so asking for 3 finds no match: the first "%su"
         // becomes empty and the second stays as text.
         r.LohkoSulatus = 3;
         r.KiinnitysTapa = 1;
       },
       "%su-SP"},
      {"heater not asked for", 9, "%su%sp|", true, [](TRakenneRec& r) { r.LohkoSulatus = 2; }, "-SS0|"},
      {"no accessory list", 9, "%su%sp|", false,
       [](TRakenneRec& r) {
         r.LohkoSulatus = 2;
         // "-SP" needs both the accessory list and this option set to 1; with either missing the
         // part is empty.
         r.KiinnitysTapa = 1;
       },
       "|"},
      // The free-convection coolers name the block defrost first.
      {"block and tray defrost", 58, "%su%su", true,
       [](TRakenneRec& r) {
         // In series 58 AllasSulatus fills the first "%su" and LohkoSulatus the second, giving
         // "-SS" and then "-SS0". With AllasSulatus unset the first one becomes empty and "-SS0"
         // remains.
         r.AllasSulatus = 1;
         r.LohkoSulatus = 2;
       },
       "-SS-SS0"},
      {"tray defrost only", 58, "%su%su|", true, [](TRakenneRec& r) { r.LohkoSulatus = 2; }, "-SS0|"},
  };
  for (const Case& c : cases) {
    TCase rec;
    if (c.withList) ChooseDefrost(rec);
    c.options(rec.Input.Rakenne);
    const auto [maker, alt] = Full(c.series, c.pattern, rec);
    EXPECT_EQ(maker, c.expected) << c.name;
    EXPECT_EQ(alt, c.expected) << c.name;
  }
}

TEST_F(TypeCodesWithAccessories, ADefrostMethodWithoutAKindCodeGivesAnEmptyPart) {
  // Enhanced hot-gas defrost (8) is a valid choice that has no kind code.
  TCase rec;
  ChooseDefrost(rec);
  TOrbisDBLisaVar4List& list = *rec.Objects.LisaVarusteet;
  for (int32_t i = 0; i < list.AllCount(); ++i) {
    // The accessories are moved to group 8 so that the method chosen below does find a match; the
    // empty part then comes from the missing kind code and not from a missing accessory.
    if (list.GetAll(i).Group == 2) list.GetAll(i).Group = 8;
  }
  // The groups were changed in the full list, while the designation reads the chosen ones, so
  // these must be worked out again.
  list.RecomputeChosen();
  rec.Input.Rakenne.LohkoSulatus = 8;
  const auto [maker, alt] = Full(9, "NZ%su|", rec);
  EXPECT_EQ(maker, "NZ|");
  EXPECT_EQ(alt, "NZ|");
}

TEST_F(TypeCodes, ElementCodeText) {
  struct Case {
    std::string name;
    bool multiPitch;
    std::function<void(TElementti&)> change;
    std::string expected;
  };
  // X is what the circuits leave over: tubes per row times rows in use, less S times N. The first
  // case has 20 x 4 - 9 x 8 = 8. The flow letters come from FPutkitusTapa, and a value outside its
  // table drops them together with their "; ".
  const std::vector<Case> cases = {
      {"counter-flow", false, nullptr, "Y5-CA-1800-700-4/4-4.5; S=9; N=8; X=8; VV"},
      {"several fin pitches", true, nullptr, "Y5-CA-1800-700-4/4-multi; S=9; N=8; X=8; VV"},
      {"parallel flow, rows out of use", false,
       [](TElementti& e) {
         e.FPutkitusTapa = 1;
         // Three of the four rows are in use, printed as "4/3", so X becomes 20 x 3 - 6 x 8 = 12.
         e.SetGeometry(20, 4, 1.8, 3, 0, 0, typecode_fixture::kFinCode, false);
         e.SetCircuiting(6, 8);
       },
       "Y5-CA-1800-700-4/3-4.5; S=6; N=8; X=12; MV"},
      {"cross-flow", false, [](TElementti& e) { e.FPutkitusTapa = 2; },
       "Y5-CA-1800-700-4/4-4.5; S=9; N=8; X=8; RV"},
      {"flow arrangement outside the table", false, [](TElementti& e) { e.FPutkitusTapa = 7; },
       "Y5-CA-1800-700-4/4-4.5; S=9; N=8; X=8"},
      {"subcooling section", false, typecode_fixture::AddSubcooling,
       "Y5-CA-1800-700-4/4-4.5; S=9; N=8; X=8; VV-Sub[NB=4;S=2;N=6;X=4]"},
  };
  for (const Case& c : cases) {
    auto e = typecode_fixture::Y5Element();
    if (c.change) c.change(*e);
    // The old content shows that the function replaces the text and does not append to it.
    std::string text = "previous";
    ElementCodeText(*e, c.multiPitch, text);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST_F(TypeCodes, ElementCodeTextRoundsTheLengthsToMillimetres) {
  auto e = typecode_fixture::Y5Element();
  // 0.6256 m must print as 626; dropping the fraction would give 625. S follows the new geometry
  // without a SetCircuiting call: 12 x 2 = 24 tubes at N=8 make S=3 and leave X=0.
  e->SetGeometry(12, 2, 0.6256, 2, 0, 0, 10, false);
  std::string text;
  ElementCodeText(*e, false, text);
  EXPECT_EQ(text, "Y5-CA-626-420-2/2-2.5; S=3; N=8; X=0; VV");
}

}  // namespace

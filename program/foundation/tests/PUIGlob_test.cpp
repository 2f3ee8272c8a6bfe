/*
 * Checks the text layer against an in-memory table of language texts instead of a real language
 * database. A TTextBindingScope installs the table for one block and releases it at the end, and
 * texts are added through its Source before the lookup that should see them. The global tables are
 * copies that LoadLanguageTexts fills, so a test calls it after adding texts and before comparing
 * entries. The number tests share one global decimal separator, set it themselves and leave it at
 * a point.
 */
#include "PUIGlob.h"

#include <gtest/gtest.h>

#include "TableTextSource.h"
#include "platform/Locale.h"

TEST(TextBinding, SetsModesThenLanguageFromExactParameter) {
  // The parameter has to match in full and in case: "/finnish" and "/Finnish " with a trailing
  // space both end at the default language. "/Russian" shows that a language can be known and
  // still belong to the market Other.
  struct Case {
    const char* param;
    int32_t language;
    TMarket market;
  } cases[] = {{"/Finnish", LngFinnish, TMarket::Finnish}, {"/Swedish", LngSwedish, TMarket::Swedish},
               {"/Russian", LngRussian, TMarket::Other},   {"/finnish", LngDefault, TMarket::Other},
               {"", LngDefault, TMarket::Other},           {"/Finnish ", LngDefault, TMarket::Other}};
  for (const auto& c : cases) {
    TTextBindingScope binding(c.param);
    // In the table source mode 2 makes a missing number read "str(n) not found" and mode 3 turns
    // on the fallback to the default language; 5 is just recorded. The order is part of the check.
    EXPECT_EQ(binding.Source->Modes, (std::vector<int32_t>{2, 3, 5})) << c.param;
    EXPECT_EQ(binding.Source->Languages, std::vector<int32_t>{c.language}) << c.param;
    EXPECT_EQ(CurrentLanguage(), c.language) << c.param;
    EXPECT_EQ(MarketFromParam(c.param), c.market) << c.param;
  }
}

TEST(TextBinding, ConvertsTheLanguageCodePageAndInstallsTextByNumber) {
  {
    TTextBindingScope binding("/Finnish");
    // The table holds single bytes of the language's code page, so 0xE4 goes in and the two-byte
    // UTF-8 form of the same letter is expected back.
    binding.Source->Add(500, "P\xe4\xe4ll\xe4", LngFinnish);  // 1252
    EXPECT_EQ(LangText(500), "P\u00e4\u00e4ll\u00e4");
    EXPECT_EQ(TextByNumber(500), "P\u00e4\u00e4ll\u00e4");
    // Number 501 is in no language, so the fallback finds nothing either and the text of mode 2
    // comes through.
    EXPECT_EQ(TextByNumber(501), "str(501) not found");
  }
  {
    // A new scope starts with an empty table, so the Finnish text 500 above cannot answer for the
    // Russian one.
    TTextBindingScope binding("/Russian");
    binding.Source->Add(500, "\xcf\xf3\xf1\xea", LngRussian);  // 1251
    EXPECT_EQ(LangText(500), "\u041f\u0443\u0441\u043a");
    // A text the language lacks comes from the default language.
    binding.Source->Add(502, "Start");
    EXPECT_EQ(LangText(502), "Start");
  }
  EXPECT_EQ(TextByNumber(500), "str(500) not found");  // binding released
}

TEST(TranslateText, ReplacesOnlyAWholeNumberAfterASingleLastHash) {
  TTextBindingScope binding;
  binding.Source->Add(72867, "E&xit");
  binding.Source->Add(5, "five");
  struct Case {
    const char* design;
    // The last hash decides, so "a#b#5" gives text 5. A doubled hash, a sign, a trailing letter or
    // a number too large for 32 bits leaves the design text as it is, while a well-formed number
    // without a text gives the not-found text.
    const char* expected;
  } cases[] = {{"&Lopeta#72867", "E&xit"},  {"#72867", "E&xit"},    {"a#b#5", "five"},
               {"Ends in #", "Ends in #"},  {"Size#mm", "Size#mm"}, {"Doubled##72867", "Doubled##72867"},
               {"No hash", "No hash"},      {"x#5a", "x#5a"},       {"x#-5", "x#-5"},
               {"x#99999999999", "x#99999999999"}, {"Missing#4", "str(4) not found"}};
  for (const auto& c : cases) EXPECT_EQ(TranslateText(c.design), c.expected) << c.design;
}

TEST(FormatText, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatText("%s must lie between %s and %s.", {"Factor", "0.0001", "1000.0"}),
            "Factor must lie between 0.0001 and 1000.0.");
  // Width, precision and letter of a placeholder have no effect, since the values arrive as
  // finished texts: "3" stays "3" under %5.2f. "%%" gives one percent sign and uses up no value.
  EXPECT_EQ(FormatText("%d%% of %5.2f", {"50", "3"}), "50% of 3");
  // A placeholder without a value becomes empty, which leaves the blank before it at the end.
  EXPECT_EQ(FormatText("a %s b %s", {"1"}), "a 1 b ");
}

TEST(NumberTexts, FixedRoundsExactTiesAwayAndGeneralDropsZeros) {
  platform::SetDecimalSeparator('.');
  // 1.25 is exact in binary and so a true tie; rounding half to even would give 1.2 here.
  EXPECT_EQ(FloatToStrFixed(1.25, 1), "1.3");
  EXPECT_EQ(FloatToStrFixed(-1.25, 1), "-1.3");
  EXPECT_EQ(FloatToStrFixed(2.675, 2), "2.67");  // 2.67499999... as a double
  EXPECT_EQ(FloatToStrFixed(0.5, 0), "1");
  // A negative value that rounds to zero loses its minus sign.
  EXPECT_EQ(FloatToStrFixed(-0.004, 2), "0.00");
  EXPECT_EQ(FloatToStrFixed(999.995, 2), "1000.00");  // 999.995000000000004547...
  EXPECT_EQ(FloatToStrGeneral(0.001), "0.001");
  EXPECT_EQ(FloatToStrGeneral(1000), "1000");
  // The exponent is written with a capital E and without padding zeros.
  EXPECT_EQ(FloatToStrGeneral(1.5e-7), "1.5E-7");
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(FloatToStrFixed(12.5, 2), "12,50");
  EXPECT_EQ(FloatToStrGeneral(0.25), "0,25");
  // The separator is global to the process, so it goes back to a point for the tests that follow.
  platform::SetDecimalSeparator('.');
}

TEST(ValueWithUnit, TwoDecimalsBelowAThousandNoneFromIt) {
  platform::SetDecimalSeparator('.');
  // 999.994 is below the limit and keeps two decimals, while 1000.4 loses its fraction.
  EXPECT_EQ(ValueWithUnit("EUR", 999.994), "999.99 EUR");
  EXPECT_EQ(ValueWithUnit("EUR", 1000.4), "1000 EUR");
  EXPECT_EQ(ValueWithUnit("%", 0), "0.00 %");
}

TEST(SplitLines, SkipsEmptyPiecesBetweenBreaks) {
  std::vector<std::string> lines = {"kept"};
  // Lines are appended behind what the vector holds, and the result counts just the new ones: 3,
  // although the vector then has 4.
  EXPECT_EQ(SplitLines("one\r\ntwo\n\nthree\r", lines), 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "one", "two", "three"}));
  EXPECT_EQ(SplitLines("", lines), 0);
}

TEST(FinPitchTexts, FollowTheTableOfCodes) {
  // The short form has at most one decimal and drops a final ".0": code 16 turns "3.08" into "3.1"
  // and code 15 turns "3.0" into "3".
  struct Case {
    int32_t code;
    const char* full;
    const char* shortForm;
  } cases[] = {{0, "**ERR*", "**ERR*"}, {1, "1.7", "1.7"},   {7, "2.3", "2.3"},       {8, "2.30", "2.3"},
               {9, "2.4", "2.4"},       {15, "3.0", "3"},    {16, "3.08", "3.1"},     {17, "3.2", "3.2"},
               {25, "4.0", "4"},        {26, "4.1", "4.1"},  {145, "16.0", "16"},     {146, "18.0", "18"},
               {147, "20.0", "20"},     {148, "24.0", "24"}, {149, "25.0", "25"}};
  TTextBindingScope binding;
  // "auto10004" to "auto10007" are all cut to "auto10", so the checks below prove the cut but not
  // which number feeds which code.
  for (int32_t n = 10004; n <= 10007; ++n) binding.Source->Add(n, "auto" + std::to_string(n));
  LoadLanguageTexts();
  for (const auto& c : cases) {
    EXPECT_EQ(FinPitchTexts[c.code], c.full) << c.code;
    EXPECT_EQ(FinPitchTextsShort[c.code], c.shortForm) << c.code;
  }
  // Codes 150 to 153 are language texts cut to 6 characters.
  EXPECT_EQ(FinPitchTexts[150], "auto10");
  EXPECT_EQ(FinPitchTextsShort[153], "auto10");
}

TEST(SeriesTables, HoldTheFixedCodesAndNames) {
  EXPECT_EQ(SeriesCodes[0], "****");
  EXPECT_EQ(SeriesCodes[2], "*YB*");
  EXPECT_EQ(SeriesCodes[13], "err");
  EXPECT_EQ(SeriesNames[27], "Zentra Junior -G");
  EXPECT_EQ(SeriesCodes[38], "WCAe");
  EXPECT_EQ(SeriesNames[47], "*Wevra Jr.Mega G");
  EXPECT_EQ(SeriesCodes[61], "WCAG");
  EXPECT_EQ(SeriesNames[61], "Wevra-CA-G");
  // The limits of 8 and 20 characters hold for the whole of both tables, not just for the entries
  // compared above.
  for (int32_t i = 0; i < SeriesCount; ++i) {
    EXPECT_LE(SeriesCodes[i].size(), 8u) << i;
    EXPECT_LE(SeriesNames[i].size(), 20u) << i;
  }
}

namespace {
// Every text of the table reads "T<number>" so that each entry shows where
// it came from.
void AddNumberedTexts(TTableTextSource& source, int32_t from, int32_t to) {
  // Both ends of the range are included.
  for (int32_t n = from; n <= to; ++n) source.Add(n, "T" + std::to_string(n));
}
}  // namespace

TEST(LoadLanguageTexts, FillsEveryTableFromItsTextNumbers) {
  TTextBindingScope binding;
  auto& src = *binding.Source;
  AddNumberedTexts(src, 10101, 10104);
  AddNumberedTexts(src, 10551, 10656);
  AddNumberedTexts(src, 11351, 11357);
  AddNumberedTexts(src, 12001, 12505);
  AddNumberedTexts(src, 13001, 13006);
  AddNumberedTexts(src, 42001, 42062);
  // Add replaces the text of the same number and language, so these three must come after the
  // numbered ranges. They are cut to 5, 4 and 1 characters: "Witho", "Capa" and "k".
  src.Add(12027, "Without spray");  // short texts are cut
  src.Add(12204, "Capacity");
  src.Add(12501, "kW");
  LoadLanguageTexts();

  EXPECT_EQ(ErrorLabelTexts[0], "T10101");
  EXPECT_EQ(ErrorLabelTexts[3], "T10104");
  EXPECT_EQ(UnitTexts[0], "T12001");
  EXPECT_EQ(UnitTexts[25], "T12026");
  EXPECT_EQ(WaterSprayTexts[0], "Witho");
  EXPECT_EQ(WaterSprayTexts[1], "T1202");

  // Codes 20, 29 and 38 take their texts from the 13001 block, so the codes after each of them
  // fall one further behind in the main run: code 19 is 12048 and code 21 is 12049. In that run
  // the second name lies 37 numbers after the first.
  struct Sub {
    int32_t code;
    const char* name;
    const char* name2;
  } subs[] = {{0, "T12029", "T12066"},  {19, "T12048", "T12085"}, {20, "T13001", "T13004"},
              {21, "T12049", "T12086"}, {28, "T12056", "T12093"}, {29, "T13002", "T13005"},
              {30, "T12057", "T12094"}, {37, "T12064", "T12101"}, {38, "T13003", "T13006"},
              {39, "T12065", "T12102"}};
  for (const auto& s : subs) {
    EXPECT_EQ(SubstanceNames[s.code], s.name) << s.code;
    EXPECT_EQ(SubstanceNames2[s.code], s.name2) << s.code;
  }
  EXPECT_EQ(GeneralLabels[0], "T12103");
  EXPECT_EQ(GeneralLabels[41], "T12144");
  EXPECT_EQ(RangeTexts1, (std::array<std::string, 3>{"T10551", "T10552", "T10553"}));
  // 10654 is passed over, and the first three texts come again at the end.
  EXPECT_EQ(RangeTexts2, (std::array<std::string, 8>{"T10651", "T10652", "T10653", "T10655", "T10656", "T10651",
                                                     "T10652", "T10653"}));
  // Index 2 has no text number, so the entries after it are shifted by one.
  EXPECT_EQ(RangeTexts3,
            (std::array<std::string, 8>{"T11351", "T11352", "", "T11353", "T11354", "T11355", "T11356", "T11357"}));

  // Empty strings are places without a text, and "T122" is a longer number cut to 4 characters.
  // 12223 fills two places, at index 18 and 22.
  const std::array<std::string, 36> list1 = {
      "T12201", "T12202", "T12203", "Capa",   "T122",   "T122",   "T12207", "T12208", "T12209",
      "T12213", "T12214", "T12215", "T12216", "T12217", "T12218", "T12219", "T12222", "",
      "T12223", "T12224", "",       "",       "T12223", "T12225", "T12226", "",       "T12227",
      "T12228", "",       "T12229", "T12232", "T12233", "T12234", "T12235", "T12236", "T12237"};
  EXPECT_EQ(ListTexts1, list1);
  const std::array<std::string, 46> list2 = {
      "T12202", "T12203", "T122",   "T122",   "T12207", "T12208", "T12209", "T12213", "T12214", "T12215",
      "T12216", "T12217", "T12218", "T12219", "T12220", "T12221", "T12222", "",       "T12223", "T12224",
      "T12225", "T12226", "",       "T12231", "T12229", "T12232", "T12233", "T12234", "T12235", "T12236",
      "T12237", "T12238", "T12239", "T12240", "T12241", "T12401", "T12402", "T12403", "",       "T12404",
      "T12405", "T12406", "T12407", "",       "",       "T12408"};
  EXPECT_EQ(ListTexts2, list2);
  EXPECT_EQ(LetterTexts, (std::array<std::string, 5>{"k", "T", "T", "T", "T"}));

  // The assertion ends the test here if the templates are not loaded. Index 0 is text 42001, index
  // 61 is 42062, and an index past the end gives an empty string.
  ASSERT_TRUE(TypeCodeTemplatesLoaded());
  EXPECT_EQ(TypeCodeTemplate(0), "T42001");
  EXPECT_EQ(TypeCodeTemplate(61), "T42062");
  EXPECT_EQ(TypeCodeTemplate(62), "");
}

TEST(LoadLanguageTexts, MissingTextsShowTheLibrarysNotFoundText) {
  TTextBindingScope binding;
  LoadLanguageTexts();
  EXPECT_EQ(UnitTexts[4], "str(12005) not found");
  // The not-found text is cut like any other: "str(12027) not found" leaves "str(1" in a field of
  // 5 characters.
  EXPECT_EQ(WaterSprayTexts[0], "str(1");
  EXPECT_EQ(RangeTexts3[2], "");
}

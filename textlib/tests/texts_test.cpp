// Texts by number: missing-text modes, the default-language fallback, the
// ring buffer, the recent numbers, escapes, stored values and attributes.
#include <cstring>
#include <string>

#include "GlossaFixture.h"
#include "Orbis.h"
#include "platform/Clock.h"

using glossa_test::GlossaTest;

namespace {

std::string OrNil(const char* text) { return text ? text : "<nil>"; }

TEST_F(GlossaTest, ReadsTheDefaultLanguageFromTheHeader) {
  EXPECT_EQ(glossa::State().defaultLanguage, 1510);
  EXPECT_EQ(glossa::State().language, 1512);
  EXPECT_EQ(Glossa_LibraryStatus(), 0);
}

TEST_F(GlossaTest, TextsInTheSelectedLanguage) {
  EXPECT_STREQ(Glossa_Str(5), "five");
  EXPECT_EQ(Glossa_SelectLng(1511), 1512);
  EXPECT_EQ(Glossa_GetLng(), 1511);
  EXPECT_STREQ(Glossa_Str(5), "fem");
  EXPECT_STREQ(Glossa_StrLng(1510, 7), "seitsem\xe4n");  // code page 1252
  EXPECT_STREQ(Glossa_StrLng(1528, 7), "\xf1\xe5\xec\xfc");  // "семь" in code page 1251
  // A language code is taken as given, also one that has no texts.
  EXPECT_EQ(Glossa_SelectLng(4711), 1511);
  EXPECT_EQ(Glossa_GetLng(), 4711);
}

TEST_F(GlossaTest, MissingTextFollowsTheMode) {
  struct Case {
    int32_t mode;
    const char* expected;
  };
  const Case cases[] = {{0, "<nil>"}, {1, ""}, {2, "str(123) not found"}};
  int32_t previous = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(Glossa_SetMode(c.mode), previous);
    previous = c.mode;
    EXPECT_EQ(OrNil(Glossa_Str(123)), c.expected) << "mode " << c.mode;
    // A number that exists but lacks the language is missing the same way.
    EXPECT_EQ(OrNil(Glossa_StrLng(1512, 11)), std::string(c.expected) == "str(123) not found"
                                                  ? "str(11) not found"
                                                  : c.expected);
  }
}

TEST_F(GlossaTest, SetModeSwitchesAndReturnsTheMissingTextMode) {
  Glossa_SetMode(2);
  for (int32_t mode : {3, 4, 5, 6, 7, -1, 100}) EXPECT_EQ(Glossa_SetMode(mode), 2) << mode;
  Glossa_SetMode(3);
  EXPECT_TRUE(glossa::State().fallback);
  Glossa_SetMode(5);
  EXPECT_TRUE(glossa::State().doubleAmpersands);
  Glossa_SetMode(7);
  EXPECT_TRUE(glossa::State().fallback);
  EXPECT_TRUE(glossa::State().doubleAmpersands);
  EXPECT_EQ(glossa::State().missingMode, 2);
  Glossa_SetMode(4);
  Glossa_SetMode(6);
  EXPECT_FALSE(glossa::State().fallback);
  EXPECT_FALSE(glossa::State().doubleAmpersands);
}

TEST_F(GlossaTest, FallbackTakesTheDefaultLanguage) {
  Glossa_SetMode(2);
  EXPECT_STREQ(Glossa_StrLng(1528, 11), "str(11) not found");
  Glossa_SetMode(3);
  EXPECT_STREQ(Glossa_StrLng(1528, 11), "vain oletus");
  EXPECT_STREQ(Glossa_StrLng(1512, 11), "vain oletus");
  // A text present in the language is not replaced.
  EXPECT_STREQ(Glossa_StrLng(1528, 5), "viisi");
  EXPECT_STREQ(Glossa_StrLng(1511, 5), "fem");
}

TEST_F(GlossaTest, LanguageCodeThatNamesNoTextIsMissing) {
  Glossa_SetMode(2);
  // 1100 is the int16 list, 1105 a single int16, 1075 no datatype at all.
  for (int32_t code : {1100, 1105, 1075, 200, -1512, 70000})
    EXPECT_STREQ(Glossa_StrLng(code, 0), "str(0) not found") << code;
  Glossa_SetMode(3);  // the fallback gives the default language's text
  EXPECT_STREQ(Glossa_StrLng(1100, 5), "viisi");
}

TEST(GlossaEscapes, DecodesInPlace) {
  struct Case {
    const char* stored;
    const char* decoded;
  };
  const Case cases[] = {
      {"two\\nlines", "two\nlines"}, {"a\\\\b", "a\\b"},     {"\\a\\b\\r\\t", "\a\b\r\t"},
      {"\\q\\\"x", "q\"x"},          {"end\\", "end"},       {"plain", "plain"},
      {"", ""},                      {"\\\\n", "\\n"},
  };
  for (const Case& c : cases) {
    char text[64];
    std::strcpy(text, c.stored);
    EXPECT_EQ(glossa::DecodeEscapes(text), std::strlen(c.decoded)) << c.stored;
    EXPECT_STREQ(text, c.decoded) << c.stored;
  }
}

TEST_F(GlossaTest, StoredEscapesAreDecoded) {
  EXPECT_STREQ(Glossa_Str(7), "seven\nlines");
  EXPECT_STREQ(Glossa_Str(12), "back\\slash");
}

TEST_F(GlossaTest, RingPlacesTextsOneAfterAnotherAndStartsAgain) {
  const char* ring = glossa::State().ring;
  const char* first = nullptr;
  for (int i = 0; i < 10; ++i) {
    const char* text = Glossa_Str(100 + i);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text - ring, 1001 * i);
    EXPECT_EQ(std::strlen(text), 1000u);
    if (i == 0) first = text;
  }
  // Fewer than 1024 bytes are left: the eleventh starts at 0 again.
  const char* eleventh = Glossa_Str(110);
  EXPECT_EQ(eleventh, first);
  EXPECT_EQ(std::string(eleventh), std::string(1000, 'k'));
  EXPECT_EQ(glossa::State().ringOffset, 1001);
  // Short texts reuse the ring; earlier ones stay intact until overwritten.
  const char* five = Glossa_Str(5);
  EXPECT_EQ(five - ring, 1001);
  EXPECT_STREQ(five, "five");
  EXPECT_EQ(std::string(eleventh), std::string(1000, 'k'));
}

TEST_F(GlossaTest, RingNeverCutsATextOrWritesPastItsEnd) {
  // Five 1000-character texts leave 5235 bytes: the 8000-character text
  // does not fit there and goes whole to the start of the ring.
  for (int i = 0; i < 5; ++i) Glossa_Str(100 + i);
  const int32_t before = glossa::State().ringOffset;
  EXPECT_EQ(before, 5005);
  const char* text = Glossa_Str(200);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text, glossa::State().ring);
  EXPECT_EQ(std::strlen(text), 8000u);
  EXPECT_EQ(glossa::State().ringOffset, 8001);
  // The next long text does not fit behind it either.
  const char* next = Glossa_Str(200);
  EXPECT_EQ(next, glossa::State().ring);
  EXPECT_EQ(std::strlen(next), 8000u);
  EXPECT_LE(glossa::State().ringOffset, glossa::kRingSize);
}

TEST_F(GlossaTest, RecentNumbersLatestFirst) {
  Glossa_SetMode(2);
  Glossa_Str(5);
  Glossa_Str(7);
  Glossa_Str(9);  // missing: not remembered
  EXPECT_EQ(Glossa_GetLastStrID(0), 7);
  EXPECT_EQ(Glossa_GetLastStrID(1), 5);
  EXPECT_EQ(Glossa_GetLastStrID(2), 0);
  // Any n stays inside the ring of 512 numbers.
  EXPECT_EQ(Glossa_GetLastStrID(512), 7);
  EXPECT_EQ(Glossa_GetLastStrID(513 + 512 * 1000), 5);
  EXPECT_EQ(Glossa_GetLastStrID(-1), 0);
  EXPECT_EQ(Glossa_GetLastStrID(-511), 5);
  EXPECT_EQ(Glossa_GetLastStrID(INT32_MIN), 7);
}

TEST_F(GlossaTest, RecentNumbersWrapAfter512) {
  for (int i = 0; i < 600; ++i) Glossa_Str(i % 2 ? 5 : 22);
  EXPECT_EQ(Glossa_GetLastStrID(0), 5);
  EXPECT_EQ(Glossa_GetLastStrID(1), 22);
  EXPECT_EQ(Glossa_GetLastStrID(511), 22);
}

TEST_F(GlossaTest, SetStringValueStoresAndReportsItsFaults) {
  Glossa_SetMode(2);
  EXPECT_EQ(Glossa_SetStringValue(1511, 22, "\xd6ppna"), 0);
  EXPECT_STREQ(Glossa_StrLng(1511, 22), "\xd6ppna");
  EXPECT_STREQ(Glossa_StrLng(1512, 22), "Open");  // the other languages stay
  EXPECT_EQ(Glossa_SetStringValue(1512, 22, "Open\\tnow"), 0);
  EXPECT_STREQ(Glossa_StrLng(1512, 22), "Open\tnow");

  EXPECT_EQ(Glossa_SetStringValue(1512, 999, "x"), GLOSSA_ERR_NO_RECORD);
  EXPECT_EQ(Glossa_SetStringValue(1100, 22, "x"), GLOSSA_ERR_NOT_STORED);
  EXPECT_EQ(Glossa_SetStringValue(1512, 22, nullptr), GLOSSA_ERR_NOT_STORED);
  EXPECT_STREQ(Glossa_StrLng(1512, 22), "Open\tnow");
  EXPECT_EQ(Glossa_SetStringValue(1512, 22, std::string(32001, 'x').c_str()), GLOSSA_ERR_NOT_STORED);
  // An empty text removes the language's text.
  EXPECT_EQ(Glossa_SetStringValue(1511, 22, ""), 0);
  EXPECT_STREQ(Glossa_StrLng(1511, 22), "str(22) not found");
  // The record's other attributes are kept.
  EXPECT_EQ(Glossa_SetStringValue(1512, 22, "Open"), 0);
  EXPECT_STREQ(Glossa_StrLng(1510, 22), "Avaa");

  glossa::Close();
  EXPECT_EQ(Glossa_SetStringValue(1512, 22, "x"), GLOSSA_ERR_NO_DATABASE);
  EXPECT_STREQ(Glossa_Str(22), "str(22) not found");
}

TEST_F(GlossaTest, SetStringValueWithoutUpdateAccess) {
  // Another user of the file holds it open for update.
  const std::string data = Folder() + "GLOSSA.DB";
  const int16_t other = ddx_initfile(glossa::State().dictionary, data.c_str(), 10, 0);
  ASSERT_GE(other, 0);
  ASSERT_EQ(oxbeginquickupdate(other), 0);
  platform::FakeClockScope clock;  // the engine's retries need not wait
  const int32_t result = Glossa_SetStringValue(1512, 22, "x");
  oxendquick(other);
  oxreleasefile(other);
  EXPECT_EQ(result, GLOSSA_ERR_NO_UPDATE);
  EXPECT_STREQ(Glossa_Str(22), "Open");
}

TEST_F(GlossaTest, GetAttCopiesAnyAttribute) {
  char buffer[8];
  int16_t count = -1;
  EXPECT_EQ(Glossa_GetAtt(5, 1512, &count, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "five");
  EXPECT_EQ(count, 4);
  // Cut to the buffer, with the stored count reported.
  EXPECT_EQ(Glossa_GetAtt(100, 1512, &count, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "aaaaaaa");
  EXPECT_EQ(count, 1000);
  // Without a buffer the value is allocated.
  void* codes = Glossa_GetAtt(0, 1100, &count, nullptr, 0);
  ASSERT_NE(codes, nullptr);
  ASSERT_EQ(count, 3);
  int16_t values[3];
  std::memcpy(values, codes, sizeof values);
  EXPECT_EQ(values[0], 1512);
  EXPECT_EQ(values[1], 1510);
  EXPECT_EQ(values[2], 1528);
  EXPECT_EQ(Glossa_ReleaseAtt(codes), 0);
  EXPECT_EQ(Glossa_ReleaseAtt(nullptr), 0);
  // Absent record or attribute.
  EXPECT_EQ(Glossa_GetAtt(999, 1512, &count, buffer, sizeof buffer), nullptr);
  EXPECT_EQ(Glossa_GetAtt(5, 1528, nullptr, buffer, sizeof buffer), nullptr);
}

TEST_F(GlossaTest, VersionAndInitialisation) {
  EXPECT_STREQ(Glossa_Version(), "1.0.0.0");
  EXPECT_EQ(glossa::OpenFrom(Folder()), 1);  // already initialised
  glossa::Close();
  EXPECT_EQ(glossa::State().file, -1);
  EXPECT_EQ(glossa::State().dictionary, -1);
}

TEST(GlossaLoad, MissingDatabaseIsRecorded) {
  glossa::ResetState();
  platform::FakeClockScope clock;
  glossa_test::TempFolder empty;
  struct Case {
    std::string folder;
    int16_t status;
  };
  const Case cases[] = {{"", -1}, {"no-slash", -1}, {empty.Path(), -2}, {"/" + std::string(300, 'x') + "/", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(glossa::OpenFrom(c.folder), 0) << c.folder;
    EXPECT_EQ(glossa::State().loadStatus, c.status) << c.folder;
    EXPECT_EQ(glossa::State().file, -1);
    EXPECT_EQ(glossa::State().dictionary, -1);
  }
  // A dictionary without its data file.
  ASSERT_TRUE(glossa_test::BuildDatabase(empty.Path(), {{"a.tsv", "1\tone\n"}}));
  ASSERT_EQ(::unlink((empty.Path() + "GLOSSA.DB").c_str()), 0);
  EXPECT_EQ(glossa::OpenFrom(empty.Path()), 0);
  EXPECT_LT(glossa::State().loadStatus, -2);
  EXPECT_EQ(glossa::State().dictionary, -1);
  EXPECT_NE(std::string(glossa::LastTrace()).find("FATAL #"), std::string::npos) << glossa::LastTrace();
  // Every look-up is then missing, and nothing fails hard.
  Glossa_SetMode(2);
  EXPECT_STREQ(Glossa_Str(1), "str(1) not found");
  EXPECT_EQ(Glossa_GetAtt(1, 1512, nullptr, nullptr, 0), nullptr);
  glossa::ResetState();
}

}  // namespace

namespace {

TEST(GlossaSources, NumberGivenTwiceStopsTheBuild) {
  glossa_test::TempFolder folder;
  std::string output;
  EXPECT_FALSE(glossa_test::BuildDatabase(folder.Path(), {{"a.tsv", "5\tfive\n"}, {"b.tsv", "6\tsix\n5\tfem\n"}},
                                          &output));
  EXPECT_NE(output.find("b.tsv:2"), std::string::npos) << output;
  EXPECT_NE(output.find("given twice"), std::string::npos) << output;
}

}  // namespace

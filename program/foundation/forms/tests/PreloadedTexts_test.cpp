// The shared text tables filled from the program's own language database:
// every text number the tables load has a wording in the default language,
// and no text of any language is longer than the slot that holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PUIGlob.h"

namespace {

// The library's calls, with every text number that was asked for noted.
class TRecordingSource : public TGlossaTextSource {
 public:
  explicit TRecordingSource(std::set<int32_t>& numbers) : numbers_(numbers) {}
  const char* Str(int32_t number) override {
    numbers_.insert(number);
    return TGlossaTextSource::Str(number);
  }

 private:
  std::set<int32_t>& numbers_;
};

class PreloadedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
    language_ = Glossa_GetLng();
    InitTextBinding(std::make_unique<TRecordingSource>(numbers_), "");
    LoadLanguageTexts();
  }
  void TearDown() override {
    ReleaseTextBinding();
    Glossa_SelectLng(language_);
    Glossa_SetMode(GLOSSA_MODE_AMPERSAND_OFF);
  }
  std::set<int32_t> numbers_;

 private:
  int32_t language_ = GLOSSA_LNG_DEFAULT;
};

TEST_F(PreloadedTextsTest, EveryNumberOfTheTablesHasAnEnglishWording) {
  ASSERT_EQ(CurrentLanguage(), LngDefault);
  // The error labels, units, substances, labels, range and list texts,
  // letters, the four language-dependent fin pitches and the 62 templates.
  EXPECT_GE(numbers_.size(), 4u + 26 + 2 + 80 + 42 + 3 + 5 + 7 + 37 + 8 + 5 + 4 + 62);
  for (int32_t number : numbers_) {
    const std::string text = LangText(number);
    EXPECT_EQ(text.find("not found"), std::string::npos) << number << ": " << text;
    EXPECT_FALSE(text.empty()) << number;
  }
}

TEST_F(PreloadedTextsTest, NoTextIsCutByItsSlotInAnyLanguage) {
  for (const char* param : {"", "/Finnish", "/Swedish", "/Russian"}) {
    SCOPED_TRACE(param);
    ReleaseTextBinding();
    InitTextBinding(std::make_unique<TGlossaTextSource>(), param);
    LoadLanguageTexts();
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(WaterSprayTexts[i], LangText(12027 + i));
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(LetterTexts[i], LangText(12501 + i));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ListTexts1[3 + i], LangText(12204 + i));
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(ListTexts2[2 + i], LangText(12205 + i));
    for (int32_t code = 150; code < FinPitchCodeCount; ++code) {
      EXPECT_EQ(FinPitchTexts[code], LangText(10004 + code - 150)) << code;
    }
    for (int32_t series = 0; series < SeriesCount; ++series) {
      EXPECT_EQ(TypeCodeTemplate(series), LangText(42001 + series)) << series;
      EXPECT_FALSE(TypeCodeTemplate(series).empty()) << series;
    }
  }
}

TEST_F(PreloadedTextsTest, TemplatesOfEvaporatorsReplaceTheMarkBeforeTheUse) {
  // "%p" is replaced at its first place before "%pc": a template that holds
  // "%pc" must hold "%p" ahead of it.
  for (int32_t series = 0; series < SeriesCount; ++series) {
    const std::string& t = TypeCodeTemplate(series);
    const size_t use = t.find("%pc");
    if (use != std::string::npos) {
      EXPECT_LT(t.find("%p"), use) << series << ": " << t;
    }
  }
  EXPECT_EQ(TypeCodeTemplate(9).rfind("NZ%e-%n-%j-&p-%fd-%k", 0), 0u);
}

}  // namespace

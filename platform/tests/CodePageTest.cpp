// Windows-1252 and Windows-1251 against UTF-8.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

}  // namespace

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (CodePage cp : {CodePage::Cp1252, CodePage::Cp1251}) {
    const std::string bytes = AllBytes();
    const std::string utf8 = ToUtf8(bytes, cp);
    EXPECT_EQ(FromUtf8(utf8, cp), bytes) << "code page " << static_cast<int>(cp);
    // Each byte on its own, so that a fault names its byte.
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      EXPECT_EQ(FromUtf8(ToUtf8(one, cp), cp), one) << "byte " << b;
    }
  }
}

TEST(CodePage, KnownCharacters) {
  struct Case {
    CodePage cp;
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {CodePage::Cp1252, 0x80, "€"},      {CodePage::Cp1252, 0x8A, "Š"},
      {CodePage::Cp1252, 0x96, "–"},      {CodePage::Cp1252, 0x99, "™"},
      {CodePage::Cp1252, 0x9F, "Ÿ"},      {CodePage::Cp1252, 0xA0, "\u00A0"},
      {CodePage::Cp1252, 0xB0, "°"},      {CodePage::Cp1252, 0xB3, "³"},
      {CodePage::Cp1252, 0xC4, "Ä"},      {CodePage::Cp1252, 0xC5, "Å"},
      {CodePage::Cp1252, 0xD6, "Ö"},      {CodePage::Cp1252, 0xE4, "ä"},
      {CodePage::Cp1252, 0xE5, "å"},      {CodePage::Cp1252, 0xF6, "ö"},
      {CodePage::Cp1252, 0x81, "\u0081"}, {CodePage::Cp1252, 0x9D, "\u009D"},  // undefined: same-numbered control
      {CodePage::Cp1251, 0xC0, "А"},      {CodePage::Cp1251, 0xFF, "я"},
      {CodePage::Cp1251, 0xA8, "Ё"},      {CodePage::Cp1251, 0xB8, "ё"},
      {CodePage::Cp1251, 0x88, "€"},      {CodePage::Cp1251, 0xB9, "№"},
      {CodePage::Cp1251, 0x80, "Ђ"},      {CodePage::Cp1251, 0xB0, "°"},
      {CodePage::Cp1251, 0x98, "\u0098"},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(ToUtf8(byte, c.cp), c.utf8) << "byte " << int(c.byte);
    EXPECT_EQ(FromUtf8(c.utf8, c.cp), byte) << c.utf8;
  }
  EXPECT_EQ(ToUtf8("K\xE4ytt\xF6 50 \x80", CodePage::Cp1252), "Käyttö 50 €");
  EXPECT_EQ(FromUtf8("Охладитель", CodePage::Cp1251), "\xCE\xF5\xEB\xE0\xE4\xE8\xF2\xE5\xEB\xFC");
  EXPECT_EQ(ToUtf8(std::string("a\0b", 3), CodePage::Cp1252), std::string("a\0b", 3));
}

TEST(CodePage, UnmappableAndInvalidBecomeQuestionMarks) {
  // Cyrillic in 1252, Scandinavian letters that 1251 lacks, a character
  // outside both, and a 4-byte character: one "?" each.
  EXPECT_EQ(FromUtf8("Жä", CodePage::Cp1252), "?\xE4");
  EXPECT_EQ(FromUtf8("äåöЖ", CodePage::Cp1251), "???\xC6");
  EXPECT_EQ(FromUtf8("x\u4E2Dy\U0001F600z", CodePage::Cp1252), "x?y?z");
  // A control character the code page uses for a defined byte is not in it.
  EXPECT_EQ(FromUtf8("\u0080", CodePage::Cp1252), "?");
  // Broken UTF-8: a lone continuation byte, a cut sequence, an overlong
  // form and an encoded surrogate.
  EXPECT_EQ(FromUtf8("a\x80" "b", CodePage::Cp1252), "a?b");
  EXPECT_EQ(FromUtf8("a\xC3", CodePage::Cp1252), "a?");
  EXPECT_EQ(FromUtf8("\xC0\xAF", CodePage::Cp1252), "??");
  EXPECT_EQ(FromUtf8("\xED\xA0\x80", CodePage::Cp1252), "???");
}

// Numbers to and from text with a decimal point, in C and in every comma
// locale the C library and the C++ global locale can be in. The expected
// texts are worked by hand from the exact binary values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UserLocale.h"
#include "platform/NumberText.h"

using namespace platform;

namespace {

struct TFormatCase {
  double x;
  int decimals;
  const char* fixed;
  const char* scientific;
};

const TFormatCase kFormats[] = {
    {2.5, 1, "2.5", "2.5e+00"},
    // 0.125 is exact: the tie goes to the even digit, as printf rounds.
    {0.125, 2, "0.12", "1.25e-01"},
    {-1.0 / 3, 3, "-0.333", "-3.333e-01"},
    // 0.1 is 0.1000000000000000055511151231257827...
    {0.1, 20, "0.10000000000000000555", "1.00000000000000005551e-01"},
    {1234.5, 0, "1234", "1e+03"},
    {1e21, 0, "1000000000000000000000", "1e+21"},
    {-1e100, 1,
     "-1000000000000000015902891109759918046836080856394528138978132755774783877217038106081346998585681510"
     "4.0",
     "-1.0e+100"},
    {0.0, 3, "0.000", "0.000e+00"},
};

struct TReadCase {
  const char* text;
  size_t used;  // 0: no number at the start
  double value;
  bool whole;  // TextToNumber takes it
};

const TReadCase kReads[] = {
    {"2.5", 3, 2.5, true},
    {"+2.5", 4, 2.5, true},
    {"-.5", 3, -0.5, true},
    {"5.", 2, 5, true},
    {"1e3", 3, 1000, true},
    {"-2.5E-3", 7, -0.0025, true},
    {"12.5 mm", 4, 12.5, false},
    {"2,5", 1, 2, false},
    {"", 0, 0, false},
    {"+", 0, 0, false},
    {"+-1", 0, 0, false},
    {"++1", 0, 0, false},
    {" 2", 0, 0, false},
    {"abc", 0, 0, false},
    {"1e999", 0, 0, false},
};

}  // namespace

TEST(NumberText, FormatsAndReadsAlikeInEveryLocale) {
  for (const std::string& locale : kdtest::NumberLocales()) {
    SCOPED_TRACE(locale);
    kdtest::CLibraryLocale scope(locale);
    if (!scope.Ok()) continue;
    for (const TFormatCase& c : kFormats) {
      EXPECT_EQ(FixedNumberText(c.x, c.decimals), c.fixed) << c.x;
      EXPECT_EQ(ScientificNumberText(c.x, c.decimals), c.scientific) << c.x;
    }
    EXPECT_EQ(ScientificNumberText(1234.5, 2, true), "1.23E+03");
    EXPECT_EQ(FixedNumberText(INFINITY, 2), "inf");
    EXPECT_EQ(FixedNumberText(-INFINITY, 2), "-inf");

    for (const TReadCase& c : kReads) {
      double value = -7;
      EXPECT_EQ(ReadNumber(c.text, value), c.used) << '"' << c.text << '"';
      EXPECT_DOUBLE_EQ(value, c.used ? c.value : -7) << "read, or unchanged: " << c.text;
      double whole = -7;
      EXPECT_EQ(TextToNumber(c.text, whole), c.whole) << '"' << c.text << '"';
      EXPECT_EQ(whole, c.whole ? c.value : -7) << c.text;
    }
    double value = 0;
    EXPECT_TRUE(TextToNumber("inf", value));
    EXPECT_TRUE(std::isinf(value));
  }
}

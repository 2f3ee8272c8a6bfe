// The number helpers give the same texts and read the same values in every
// locale the C library (and the C++ global locale) can be in, as a desktop
// toolkit leaves them set from the user's environment: only the program's
// own separator changes a text. The expected texts are worked by hand from
// the exact binary value of each double.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NumEditRules.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "UserLocale.h"
#include "platform/Locale.h"

namespace {

// A helper, its input and its text with a decimal point.
struct TFormatCase {
  const char* what;
  std::string (*format)(double);
  double x;
  const char* text;
};

const TFormatCase kFormats[] = {
    {"fixed 2", [](double x) { return FloatToStrFixed(x, 2); }, 2.5, "2.50"},
    {"fixed 1, exact tie away from zero", [](double x) { return FloatToStrFixed(x, 1); }, -1.25, "-1.3"},
    // 2.675 is 2.67499999999999982236431605997495353221893310546875.
    {"fixed 2 below the tie", [](double x) { return FloatToStrFixed(x, 2); }, 2.675, "2.67"},
    {"fixed 0", [](double x) { return FloatToStrFixed(x, 0); }, 123456.789, "123457"},
    {"fixed 3 of a small value", [](double x) { return FloatToStrFixed(x, 3); }, 0.0005, "0.001"},
    {"fixed from 1e18 in scientific notation", [](double x) { return FloatToStrFixed(x, 2); }, 2.5e20,
     "2.50000000000000000E+20"},
    {"general", [](double x) { return FloatToStrGeneral(x); }, 0.001, "0.001"},
    {"general of a third to four digits", [](double x) { return FloatToStrGeneral(x, 4); }, 1.0 / 3, "0.3333"},
    {"general below 1e-5", [](double x) { return FloatToStrGeneral(x); }, 1.5e-7, "1.5E-7"},
    {"general from the precision up", [](double x) { return FloatToStrGeneral(x, 3); }, 12345.0, "1.23E+4"},
    {"general of a whole number", [](double x) { return FloatToStrGeneral(x); }, 1000.0, "1000"},
    {"three significant digits", [](double x) { return KDFloatToStr1(3, x); }, 12.34, "12.3"},
    {"three significant digits of a negative value", [](double x) { return KDFloatToStr1(3, x); }, -5.0, "-5.00"},
    {"three significant digits below one", [](double x) { return KDFloatToStr1(3, x); }, 0.01234, "0.012"},
    {"three significant digits rounding up to four", [](double x) { return KDFloatToStr1(3, x); }, 999.9,
     "1000"},
    {"decimals for a budget of 4", [](double x) { return FloatToStrDecimals(15, 4, x); }, 45.678, "45.7"},
    {"the edit field's text", [](double x) { return NumEditText(x, 2); }, 273.15, "273.15"},
};

// A typed text with a decimal point, and its value.
struct TReadCase {
  const char* typed;
  double value;
};

const TReadCase kReads[] = {
    {"2.5", 2.5}, {"-0.75", -0.75}, {" 40 ", 40}, {"+3.25", 3.25}, {"1.5E2", 150}, {"-2.5e-3", -0.0025},
};

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

}  // namespace

TEST(NumbersInLocales, HelpersFormatAndReadAlikeInEveryLocale) {
  for (const std::string& locale : kdtest::NumberLocales()) {
    SCOPED_TRACE(locale);
    kdtest::CLibraryLocale scope(locale);
    if (!scope.Ok()) continue;
    for (const char separator : {'.', ','}) {
      platform::SetDecimalSeparator(separator);
      for (const TFormatCase& c : kFormats) {
        EXPECT_EQ(c.format(c.x), WithSeparator(c.text, separator)) << c.what << ", separator " << separator;
      }
      for (const TReadCase& c : kReads) {
        const std::string typed = WithSeparator(c.typed, separator);
        EXPECT_DOUBLE_EQ(ReadNumEditValue(typed, TNumEditLimits{}), c.value) << typed;
      }
      // The other separator is no decimal separator of the field.
      EXPECT_THROW(ReadNumEditValue(separator == '.' ? "2,5" : "2.5", TNumEditLimits{}), EConvertError);
      // A value stored in a file keeps its decimal point.
      EXPECT_EQ(FloatToStrGeneral(0.0125, 15, '.'), "0.0125");
    }
  }
  platform::SetDecimalSeparator('.');
}

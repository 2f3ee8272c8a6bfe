/*
 * Checks the number field's rules as plain functions, with no widget. ReadNumEditValue turns a
 * text into a number and then tests it against the limits, raising EConvertError for a bad text
 * and EMinMaxError for a value out of range; NumEditKey filters one typed character, and
 * NumEditText formats a value. The decimal separator is global state, so tests that depend on it
 * set it first.
 */
#include "NumEditRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Locale.h"

TEST(NumEditRules, DecimalFieldChecksItsLimits) {
  platform::SetDecimalSeparator('.');
  TNumEditLimits limits{true, true, 0, 100, 7};
  EXPECT_DOUBLE_EQ(ReadNumEditValue("100", limits), 100);
  EXPECT_DOUBLE_EQ(ReadNumEditValue(" 0.0 ", limits), 0);
  try {
    ReadNumEditValue("100.5", limits);
    FAIL() << "no EMinMaxError";
  } catch (const EMinMaxError& e) {
    EXPECT_TRUE(e.FloatEdit);
    EXPECT_DOUBLE_EQ(e.ValueF, 100.5);
    EXPECT_EQ(e.Value, 100);  // 100.5 to even
    EXPECT_DOUBLE_EQ(e.MinF, 0);
    EXPECT_DOUBLE_EQ(e.MaxF, 100);
    EXPECT_EQ(e.Tag, 7);
  }
  limits.EnableLimits = false;
  EXPECT_DOUBLE_EQ(ReadNumEditValue("-12345.5", limits), -12345.5);
}

TEST(NumEditRules, IntegerFieldReportsRoundedLimitsAndValue) {
  // A whole-number field reports rounded figures: 0.6 becomes 1, 10.4 becomes 10, and 10.6 becomes
  // 11, also in ValueF.
  TNumEditLimits limits{false, true, 0.6, 10.4, 3};
  try {
    ReadNumEditValue("10.6", limits);
    FAIL() << "no EMinMaxError";
  } catch (const EMinMaxError& e) {
    EXPECT_FALSE(e.FloatEdit);
    EXPECT_EQ(e.Min, 1);
    EXPECT_EQ(e.Max, 10);
    EXPECT_EQ(e.Value, 11);
    EXPECT_DOUBLE_EQ(e.ValueF, 11);
  }
}

TEST(NumEditRules, HugeValuesDoNotOverflowTheWholeNumbers) {
  TNumEditLimits limits{true, true, -1e300, 1e6, 1};
  try {
    ReadNumEditValue("5e12", limits);
    FAIL() << "no EMinMaxError";
  } catch (const EMinMaxError& e) {
    // Figures beyond 32 bits stop at the nearest end of the range, while ValueF keeps the real
    // 5e12.
    EXPECT_EQ(e.Value, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(e.Min, std::numeric_limits<int32_t>::min());
    EXPECT_DOUBLE_EQ(e.ValueF, 5e12);
  }
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(-3.5), -4);
}

TEST(NumEditRules, TextsThatAreNotNumbersRaiseAConversionError) {
  platform::SetDecimalSeparator(',');
  TNumEditLimits limits{true, false, 0, 0, 0};
  EXPECT_DOUBLE_EQ(ReadNumEditValue("2,5", limits), 2.5);
  EXPECT_DOUBLE_EQ(ReadNumEditValue("+3", limits), 3);
  // "2.5" fails only because the separator is a comma here; "1e999" is too large for a double.
  for (const char* bad : {"abc", "2.5", "", "1,2,3", "--1", "inf", "nan", "1e999", "+"}) {
    EXPECT_THROW(ReadNumEditValue(bad, limits), EConvertError) << bad;
  }
  platform::SetDecimalSeparator('.');
}

TEST(NumEditRules, KeyFilterTakesDigitsSignsAndTheSeparatorOnly) {
  // Backspace and Enter arrive as characters too and must pass, or the field could not be edited.
  for (char c : std::string("0123456789+-\b\r")) {
    EXPECT_EQ(NumEditKey(c, false, ','), c);
    EXPECT_EQ(NumEditKey(c, true, ','), c);
  }
  // 0 means the key is dropped.
  EXPECT_EQ(NumEditKey(',', false, ','), 0);
  EXPECT_EQ(NumEditKey('.', false, ','), 0);
  EXPECT_EQ(NumEditKey('.', true, ','), ',');
  EXPECT_EQ(NumEditKey(',', true, '.'), '.');
  for (char c : std::string("aeE /x")) EXPECT_EQ(NumEditKey(c, true, '.'), 0) << c;
}

TEST(NumEditRules, ShowsValuesWithTheFieldsDecimals) {
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(NumEditText(0.001, 4), "0.0010");
  EXPECT_EQ(NumEditText(12.345, 0), "12");
  // Shown halves round away from zero, unlike RoundToInt32, which takes them to even.
  EXPECT_EQ(NumEditText(-2.5, 0), "-3");
}

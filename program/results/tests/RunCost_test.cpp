// The running-cost dialog's rules without its window: result texts of the
// life-cycle cost for each controller, the kWh/MWh choice, a life of zero
// years, the field scalings and limits with the inflation floor, the
// currency and the info-text file names.
#include <gtest/gtest.h>

#include <cmath>

#include "../../foundation/tests/TableTextSource.h"
#include "POptions.h"
#include "PUIGlob.h"
#include "RunCost.h"
#include "platform/Locale.h"

namespace {

// The low-use defaults of the other market with fans of 1000 W.
TLCCParams LowUseUnit(uint8_t controller, float controllerPrice = 0) {
  // The market comes first because InitLCCDefaults fills the shared default records for the market
  // in force. Both are program-wide and stay set after the call.
  SetMarket(TMarket::Other);
  InitLCCDefaults();
  // Taken as a copy after the defaults are filled, so a test can alter its unit without touching
  // the shared record.
  TLCCParams p = DefEnergyLowUse;
  p.PowerInput = 1000;
  p.Controller = controller;
  p.ControllerPrice = controllerPrice;
  return p;
}

// The result texts in English, with the language database's unit symbols.
class RunCostTexts : public ::testing::Test {
 protected:
  void SetUp() override { texts_.AddUnitSymbols(); }
  TTextBindingScope texts_;
};

// Puts the eight texts in one fixed order, the life's figure before the yearly one in each pair.
// The expected lists in the tests follow this order.
std::vector<std::string> Texts(const TRunCostTexts& t) {
  return {t.EnergyCost, t.EnergyCostPerYear, t.TotalCost, t.TotalCostPerYear,
          t.Energy,     t.EnergyPerYear,     t.Hours,     t.HoursPerYear};
}

// The yearly energy cost is at today's price: 2628 kWh x 0.056 = 147 EUR. The yearly total is an
// average over the life instead: 2053 / 15 = 137 EUR. With a controller, its price of 500 joins
// the total but not the energy cost: 817 + 500 = 1317 EUR, or 88 a year.
TEST_F(RunCostTexts, ResultsOfTheLowUseDefaultsWithEachController) {
  platform::SetDecimalSeparator('.');
  struct Case {
    uint8_t controller;
    bool controlled;  // which result is shown
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // On/off at full speed: 2628 h a year at 1000 W.
      {0, false, {"2053 EUR", "147 EUR", "2053 EUR", "137 EUR", "39.4 MWh", "2.6 MWh", "39420 h", "2628 h"}},
      // Kind 1: speed held at 0.35, running 0.3 / 0.4807244 of the year at about 191 W.
      {1, true, {"817 EUR", "59 EUR", "1317 EUR", "88 EUR", "15.7 MWh", "1.0 MWh", "82001 h", "5467 h"}},
      // Kind 2: speed held at 0.45, running 0.3 / 0.5689456 of the year at about 288 W.
      {2, true, {"1038 EUR", "74 EUR", "1538 EUR", "103 EUR", "19.9 MWh", "1.3 MWh", "69286 h", "4619 h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.controller));
    const TLCC_Energy energy(LowUseUnit(c.controller, 500));
    // The controller's price is set in all three cases, yet the uncontrolled result leaves it out:
    // its total equals its energy cost, 2053 EUR.
    const TLCCResult& r = c.controlled ? energy.ResultControlled : energy.Result;
    EXPECT_EQ(Texts(FormatRunCostResult(r, 15, "EUR")), c.expected);
  }
}

TEST_F(RunCostTexts, ResultsOfTheHighUseAndTheSwedishDefaults) {
  platform::SetDecimalSeparator('.');
  struct Case {
    TMarket market;
    // A pointer, because the records are filled again inside the loop once the market is set; a
    // copy made here would hold the values from before that.
    const TLCCParams* defaults;
    const char* currency;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // 98.55 MWh is just below the tie as a double: 98.5.
      {TMarket::Other, &DefEnergyHighUse, "EUR",
       {"5132 EUR", "368 EUR", "5132 EUR", "342 EUR", "98.5 MWh", "6.6 MWh", "98550 h", "6570 h"}},
      {TMarket::Swedish, &DefEnergyLowUse, "SEK",
       {"16495 SEK", "1183 SEK", "16495 SEK", "1100 SEK", "39.4 MWh", "2.6 MWh", "39420 h", "2628 h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    SetMarket(c.market);
    InitLCCDefaults();
    TLCCParams p = *c.defaults;
    p.PowerInput = 1000;
    EXPECT_EQ(Texts(FormatRunCostResult(TLCC_Energy(p).Result, 15, c.currency)), c.expected);
  }
  // The Swedish case ran last, so the shared market and defaults are put back for the tests that
  // follow.
  SetMarket(TMarket::Other);
  InitLCCDefaults();
}

TEST_F(RunCostTexts, EnergyIsInKilowattHoursUpToOneMegawattHourOverTheLife) {
  platform::SetDecimalSeparator(',');
  TLCCResult r;
  // Energies are held in watt-hours: 1e5 is 100 kWh a year and 1e6 is 1000 kWh over the life, the
  // largest value still shown in kWh.
  r.AnnualEnergy = 1e5f;
  r.LifeEnergy = 1e6f;
  TRunCostTexts t = FormatRunCostResult(r, 10, "SEK");
  EXPECT_EQ(t.Energy, "1000,0 kWh");
  EXPECT_EQ(t.EnergyPerYear, "100,0 kWh");
  // The next float above 1e6 is enough to switch the unit. The yearly figure follows the life's
  // unit, so an unchanged 100 kWh now reads "0,1 MWh".
  r.LifeEnergy = std::nextafter(1e6f, 2e6f);
  t = FormatRunCostResult(r, 10, "SEK");
  EXPECT_EQ(t.Energy, "1,0 MWh");
  EXPECT_EQ(t.EnergyPerYear, "0,1 MWh");
  // The separator is a program-wide setting, so the comma must not leak into later tests.
  platform::SetDecimalSeparator('.');
}

TEST_F(RunCostTexts, ALifeOfZeroYearsHasNoAverageYear) {
  platform::SetDecimalSeparator('.');
  TLCCParams p = LowUseUnit(0);
  p.TotOperYears = 0;
  const TLCC_Energy energy(p);
  // With zero years there is nothing to divide by, so the averages read "--" while the sums over
  // the life are a true 0.
  const TRunCostTexts t = FormatRunCostResult(energy.Result, 0, "EUR");
  EXPECT_EQ(t.TotalCostPerYear, "--");
  EXPECT_EQ(t.HoursPerYear, "--");
  EXPECT_EQ(t.TotalCost, "0 EUR");
  EXPECT_EQ(t.Hours, "0 h");
  EXPECT_EQ(t.EnergyCostPerYear, "147 EUR");  // one year at today's price
  EXPECT_EQ(Texts(BlankRunCostTexts()), std::vector<std::string>(8, "--"));
}

TEST(RunCostFields, FieldsShowPricePerKilowattHourAndRatesInPercent) {
  TLCCParams p = LowUseUnit(1, 250);
  p.Investment = 12000;
  const TRunCostFieldValues v = RunCostFieldsFromParams(p);
  // In tag order, the value of a tag standing at index tag - 1. The record holds the price per Wh
  // and rates as fractions: 5.6e-5 x 1000 = 0.056 per kWh, 0.05 x 100 = 5 %. The tolerance covers
  // the record's float precision.
  const double expected[] = {12000, 250, 0.056, 2, 2, 5, 30, 15};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-5) << "tag " << i + 1;

  // Read back, the record is the same.
  const TLCCParams back = RunCostParamsFromFields(TLCCParams{}, v, true, true);
  EXPECT_FLOAT_EQ(back.Investment, 12000);
  EXPECT_FLOAT_EQ(back.ControllerPrice, 250);
  EXPECT_FLOAT_EQ(back.EnergyPrice, 5.6e-5f);
  EXPECT_FLOAT_EQ(back.Inflation, 0.02f);
  EXPECT_FLOAT_EQ(back.Interest, 0.05f);
  EXPECT_FLOAT_EQ(back.UtilizationDegree, 0.3f);
  EXPECT_FLOAT_EQ(back.TotOperYears, 15);
}

TEST(RunCostFields, DisabledPriceFieldsKeepTheRecordsPrices) {
  TLCCParams p = LowUseUnit(0);
  p.Investment = 900;
  p.ControllerPrice = 40;
  TRunCostFieldValues v = RunCostFieldsFromParams(p);
  // The fields now differ from the record's 900 and 40, so the result shows which side was used.
  // The first flag governs the investment, the second the controller price, independently of each
  // other.
  v[RcInvestment - 1] = 1;
  v[RcControllerPrice - 1] = 2;
  EXPECT_FLOAT_EQ(RunCostParamsFromFields(p, v, false, false).Investment, 900);
  EXPECT_FLOAT_EQ(RunCostParamsFromFields(p, v, false, false).ControllerPrice, 40);
  EXPECT_FLOAT_EQ(RunCostParamsFromFields(p, v, true, false).Investment, 1);
  EXPECT_FLOAT_EQ(RunCostParamsFromFields(p, v, false, true).ControllerPrice, 2);
}

TEST(RunCostFields, InflationFloorOnlyWhenAllThreeRatesAreZero) {
  struct Case {
    double inflation, escalation, interest;  // in %
    float expectedInflation;
  };
  // One nonzero rate of the three is enough to leave an inflation of 0 as it is; the floor of 1e-6
  // replaces it only in the first row.
  const Case cases[] = {
      {0, 0, 0, 1e-6f},
      {0, 0, 1, 0},
      {0, 2, 0, 0},
      {3, 0, 0, 0.03f},
  };
  for (const Case& c : cases) {
    TRunCostFieldValues v = RunCostFieldsFromParams(LowUseUnit(0));
    v[RcInflation - 1] = c.inflation;
    v[RcEscalation - 1] = c.escalation;
    v[RcInterest - 1] = c.interest;
    EXPECT_FLOAT_EQ(RunCostParamsFromFields(TLCCParams{}, v, true, true).Inflation, c.expectedInflation)
        << c.inflation << " " << c.escalation << " " << c.interest;
  }
  // With the floor the present value is finite: 15 years at today's
  // 2628 kWh x 0.056 a year.
  TRunCostFieldValues v = RunCostFieldsFromParams(LowUseUnit(0));
  v[RcInflation - 1] = v[RcEscalation - 1] = v[RcInterest - 1] = 0;
  const TLCC_Energy energy(RunCostParamsFromFields(LowUseUnit(0), v, true, true));
  // 2628000 Wh x 5.6e-5 is 147.17 a year, so 15 years give about 2207.5. The tolerance of 1 leaves
  // room for the floor's tiny effect.
  EXPECT_NEAR(energy.Result.EnergyCostPV, 15 * 2628000 * 5.6e-5, 1);
}

TEST(RunCostFields, ValuesOutsideTheirLimitsRaiseTheFieldsTag) {
  // The field texts below are written with a decimal point, so the separator must match before
  // they are read.
  platform::SetDecimalSeparator('.');
  struct Case {
    int32_t tag;
    const char* text;
    bool inRange;
  };
  // The limits themselves are allowed: 0, 100 % utilization, 1000 % inflation and 50 years pass,
  // while 51 years or 1000.1 % fail.
  const Case cases[] = {
      {RcInvestment, "2147483647", true}, {RcInvestment, "-1", false},
      {RcControllerPrice, "0", true},     {RcEnergyPrice, "0.056", true},
      {RcEnergyPrice, "-0.001", false},   {RcInflation, "1000", true},
      {RcEscalation, "1000.1", false},    {RcInterest, "-0.1", false},
      {RcUtilization, "100", true},       {RcUtilization, "150", false},
      {RcOperYears, "50", true},          {RcOperYears, "51", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tag) + " " + c.text);
    if (c.inRange) {
      EXPECT_NO_THROW(ReadRunCostField(c.tag, c.text));
      continue;
    }
    try {
      ReadRunCostField(c.tag, c.text);
      ADD_FAILURE() << "no range error";
    } catch (const EMinMaxError& e) {
      EXPECT_EQ(e.Tag, c.tag);
      // The error carries the field's upper limit even when the lower one was broken, as with "-1"
      // for the investment.
      EXPECT_EQ(e.MaxF, RunCostFieldRule(c.tag).Max);
    }
  }
  EXPECT_DOUBLE_EQ(ReadRunCostField(RcOperYears, "12.6"), 13);  // whole years
  // An empty field reads as 0 and raises no error.
  EXPECT_DOUBLE_EQ(ReadRunCostField(RcOperYears, ""), 0);
}

TEST(RunCostCurrency, CutToFiveCharactersAndFollowsTheLanguageAndTheOptions) {
  EXPECT_EQ(CutCurrency("ABCDEF"), "ABCDE");
  // The cut counts characters, not bytes: a euro sign takes three bytes in UTF-8, so cutting at
  // five bytes would split the second one.
  EXPECT_EQ(CutCurrency("€€€€€€"), "€€€€€");
  EXPECT_EQ(CutCurrency("kr"), "kr");
  EXPECT_EQ(DefaultRunCostCurrency(LngSwedish), "SEK");
  EXPECT_EQ(DefaultRunCostCurrency(LngFinnish), "EUR");
  EXPECT_EQ(DefaultRunCostCurrency(LngRussian), "EUR");

  // Done before the currency is confirmed, so that the new one reaches the running-cost dialog,
  // where it is cut like the others: "NOKNOK" becomes "NOKNO".
  InitRunCostUnit();
  SetProgramCurrency("NOKNOK");  // the options dialog's confirmed currency
  EXPECT_EQ(RunCostCurrency(), "NOKNO");
  // The hook and the currency outlive this test, so both are reset.
  SetCurrencyHook(nullptr);
  SetRunCostCurrency("EUR");
}

TEST(RunCostInfoTexts, FileNamesCarryTheLanguageLetter) {
  // Finnish has no letter in the name, Swedish adds S, and Russian shares the E file with the
  // default language.
  EXPECT_EQ(RunCostInfoFile("/opt/kd/", EscalationInfoBase, LngFinnish), "/opt/kd/Eskal1.txt");
  EXPECT_EQ(RunCostInfoFile("/opt/kd/", EscalationInfoBase, LngSwedish), "/opt/kd/Eskal1S.txt");
  EXPECT_EQ(RunCostInfoFile("/opt/kd/", GeneralInfoBase, LngDefault), "/opt/kd/EInfo1E.txt");
  EXPECT_EQ(RunCostInfoFile("/opt/kd/", GeneralInfoBase, LngRussian), "/opt/kd/EInfo1E.txt");
}

}  // namespace

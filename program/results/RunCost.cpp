/*
 * Converts running-cost parameters between the record and the dialog's fields, and formats results
 * as texts. The field tags, the rule table and the pointer array in Fields share one order, index
 * = tag - 1, so a field added or moved in one must change in all three. The currency is a single
 * program-wide string, which InitRunCostUnit sets at start-up and the currency hook replaces
 * later.
 */
#include "RunCost.h"

#include <limits>

#include "POptions.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PUnits.h"

// ---- The program-wide currency ----

std::string CutCurrency(const std::string& text) { return FirstChars(text, RunCostCurrencyMax); }

std::string DefaultRunCostCurrency(int32_t languageCode) { return languageCode == LngSwedish ? "SEK" : "EUR"; }

namespace {
std::string& Currency() {
  // Created at the first call, so code that asks before InitRunCostUnit gets the currency of
  // LngDefault.
  static std::string currency = DefaultRunCostCurrency(LngDefault);
  return currency;
}
}  // namespace

// The reference follows later changes of the currency; a caller that needs the present value must
// copy it.
const std::string& RunCostCurrency() { return Currency(); }

void SetRunCostCurrency(const std::string& currency) { Currency() = CutCurrency(currency); }

void InitRunCostUnit() {
  SetRunCostCurrency(DefaultRunCostCurrency(CurrentLanguage()));
  // The hook goes through SetRunCostCurrency, so a currency from there is cut as well.
  SetCurrencyHook([](const std::string& currency) { SetRunCostCurrency(currency); });
}

// ---- The parameter fields ----

const std::array<TRunCostFieldRule, RunCostFieldCount>& RunCostFieldRules() {
  constexpr double IntMax = std::numeric_limits<int32_t>::max();
  // Min and Max count in field units, not record units: an inflation limit of 1000 in the field is
  // 10 in the record.
  static const std::array<TRunCostFieldRule, RunCostFieldCount> rules = {{
      // tag             float  digits  min  max      scale
      {RcInvestment,      false, 0,     0,   IntMax,  1},
      {RcControllerPrice, false, 0,     0,   IntMax,  1},
      {RcEnergyPrice,     true,  3,     0,   IntMax,  1000},
      {RcInflation,       true,  1,     0,   1000,    100},
      {RcEscalation,      true,  1,     0,   1000,    100},
      {RcInterest,        true,  1,     0,   1000,    100},
      {RcUtilization,     true,  1,     0,   100,     100},
      {RcOperYears,       false, 0,     0,   50,      1},
  }};
  return rules;
}

// Tags 0 and 9 both make at() throw std::out_of_range; 0 becomes a huge index in the conversion to
// size_t.
const TRunCostFieldRule& RunCostFieldRule(int32_t tag) { return RunCostFieldRules().at(static_cast<size_t>(tag - 1)); }

namespace {
// The record's fields in tag order.
std::array<float*, RunCostFieldCount> Fields(TLCCParams& p) {
  return {&p.Investment, &p.ControllerPrice, &p.EnergyPrice,       &p.Inflation,
          &p.Escalation, &p.Interest,        &p.UtilizationDegree, &p.TotOperYears};
}
}  // namespace

TRunCostFieldValues RunCostFieldsFromParams(const TLCCParams& params) {
  // Fields needs a record it can point into for writing, so the const parameter is copied. The
  // pointers are valid only while that copy lives.
  TLCCParams p = params;
  const auto fields = Fields(p);
  TRunCostFieldValues values{};
  // A record energy price of 0.00012 shows as about 0.12, a rate of 0.02 as about 2.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(*fields[i]) * RunCostFieldRules()[i].Scale;
  return values;
}

TLCCParams RunCostParamsFromFields(const TLCCParams& params, const TRunCostFieldValues& values,
                                   bool investmentEnabled, bool controllerPriceEnabled) {
  TLCCParams p = params;
  const auto fields = Fields(p);
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t tag = RunCostFieldRules()[i].Tag;
    // A disabled price field is skipped, so the value from params stays whatever the field holds.
    if (tag == RcInvestment && !investmentEnabled) continue;
    if (tag == RcControllerPrice && !controllerPriceEnabled) continue;
    *fields[i] = static_cast<float>(values[i] / RunCostFieldRules()[i].Scale);
  }
  // Three rates of 0 leave with inflation at 0.000001, so at least one of them is above zero. With
  // an interest of 0.05, an inflation of 0 stays 0.
  if (p.Inflation < InflationFloor && p.Escalation < InflationFloor && p.Interest < InflationFloor)
    p.Inflation = static_cast<float>(InflationFloor);
  return p;
}

double ReadRunCostField(int32_t tag, const std::string& text) {
  const TRunCostFieldRule& rule = RunCostFieldRule(tag);
  // An emptied field reads as 0.
  const double value = ReadNumEditValue(text.empty() ? "0" : text, TNumEditLimits{rule.FloatEdit, true, rule.Min, rule.Max, tag});
  return rule.FloatEdit ? value : RoundToInt32(value);
}

std::string RunCostRangeMessage(const EMinMaxError& error) {
  return FormatText(UnitTexts[4], {LangText(10501), FloatToStrFixed(error.MinF, 1), FloatToStrFixed(error.MaxF, 1)});
}

// ---- Results ----

TRunCostTexts BlankRunCostTexts() {
  // One entry for each member of TRunCostTexts; a member added without an entry here would show
  // empty instead of "--".
  return {NoValueText, NoValueText, NoValueText, NoValueText, NoValueText, NoValueText, NoValueText, NoValueText};
}

TRunCostTexts FormatRunCostResult(const TLCCResult& result, double years, const std::string& currency) {
  const auto cost = [&](const std::string& number) { return number + " " + currency; };
  // The life energy picks the unit for both energy texts, so they can be compared: 2,500,000 over
  // the life and 500,000 a year give 2.5 and 0.5 MWh. Exactly 1,000,000 stays in kWh, as 1000.0.
  const bool megawattHours = result.LifeEnergy > 1e6f;
  const double energyScale = megawattHours ? 1e-6 : 0.001;
  const TUnit energyUnit = megawattHours ? TUnit::MWh : TUnit::kWh;
  // Guards the two divisions by years below; a negative life counts as none too.
  const bool averageYear = years > 0;

  TRunCostTexts t;
  t.EnergyCost = cost(std::to_string(result.EnergyCostPV));
  t.EnergyCostPerYear = cost(std::to_string(result.AnnualEnergyCost));
  t.TotalCost = cost(std::to_string(result.TotalCost));
  t.TotalCostPerYear = averageYear ? cost(FloatToStrFixed(result.TotalCost / years, 0)) : NoValueText;
  t.Energy = WithUnit(FloatToStrFixed(result.LifeEnergy * energyScale, 1), energyUnit);
  t.EnergyPerYear = WithUnit(FloatToStrFixed(result.AnnualEnergy * energyScale, 1), energyUnit);
  t.Hours = WithUnit(std::to_string(result.LifeHours), TUnit::Hour);
  t.HoursPerYear = averageYear ? WithUnit(FloatToStrFixed(result.LifeHours / years, 0), TUnit::Hour) : NoValueText;
  return t;
}

std::string EnergyPriceUnit(const std::string& currency) { return currency + "/" + UnitSymbol(TUnit::kWh); }

// ---- Info texts ----

std::string RunCostInfoFile(const std::string& folder, const std::string& base, int32_t languageCode) {
  // With folder "info/" and base "Eskal1", Swedish gives "info/Eskal1S.txt" and Finnish
  // "info/Eskal1.txt".
  const char* letter = languageCode == LngFinnish ? "" : languageCode == LngSwedish ? "S" : "E";
  return folder + base + letter + ".txt";
}

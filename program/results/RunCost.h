#pragma once
// What the fan running-cost dialog computes without its window: the
// program-wide running-cost currency, the eight parameter fields with their
// scalings and limits, the reading of the fields back into a parameter
// record (with the inflation floor), the range message, the texts of a
// result and the names of the info-text files.
//
// How unclear rules are read:
// - Purchase plus energy per year and operating time per year divide the
//   life values by the operating years; with a life of 0 years there is no
//   average year, so those two show "--" (the other values still show).
// - The currency is cut to 5 characters, not bytes (a UTF-8 text is cut at
//   a character boundary).
// - The info-text file's language letter follows the language the program
//   runs in: "" Finnish, "S" Swedish, "E" every other language.
#include <array>
#include <cstdint>
#include <string>

#include "NumEditRules.h"
#include "PEnergy1.h"

// ---- The program-wide currency ----
constexpr size_t RunCostCurrencyMax = 5;
// The first 5 characters of a UTF-8 text.
std::string CutCurrency(const std::string& text);
// "SEK" in Swedish, "EUR" in every other language.
std::string DefaultRunCostCurrency(int32_t languageCode);
// The currency every new running-cost dialog starts from.
const std::string& RunCostCurrency();
void SetRunCostCurrency(const std::string& currency);  // cut to 5 characters
// Start-up: the default currency of the language the program runs in, and
// the options dialog's confirmed currency handed to this one.
void InitRunCostUnit();

// ---- The parameter fields ----
// The fields by their tags 1 to 8; a range error carries the tag.
enum TRunCostField : int32_t {
  RcInvestment = 1,
  RcControllerPrice,
  RcEnergyPrice,
  RcInflation,
  RcEscalation,
  RcInterest,
  RcUtilization,
  RcOperYears,
};
constexpr int32_t RunCostFieldCount = 8;

struct TRunCostFieldRule {
  int32_t Tag;
  bool FloatEdit;
  int32_t NumDigits;
  double Min;
  double Max;
  double Scale;  // field value = record value x Scale
};
// The rules in tag order (index = tag - 1).
const std::array<TRunCostFieldRule, RunCostFieldCount>& RunCostFieldRules();
const TRunCostFieldRule& RunCostFieldRule(int32_t tag);

using TRunCostFieldValues = std::array<double, RunCostFieldCount>;  // index = tag - 1
// What the fields show for a record: prices as they are, the energy price
// per kWh, the rates and the utilization in %, the life in years.
TRunCostFieldValues RunCostFieldsFromParams(const TLCCParams& params);
// The record after reading the fields into a copy of `params`: the purchase
// and controller prices only from enabled fields; when inflation, escalation
// and interest are all below 1e-6, inflation becomes 1e-6.
TLCCParams RunCostParamsFromFields(const TLCCParams& params, const TRunCostFieldValues& values,
                                   bool investmentEnabled, bool controllerPriceEnabled);
// Reads one field's text against its rule (EMinMaxError, EConvertError).
double ReadRunCostField(int32_t tag, const std::string& text);
constexpr double InflationFloor = 1e-6;

// The range message: preloaded text 12005 with text 10501, the minimum and
// the maximum with one decimal.
std::string RunCostRangeMessage(const EMinMaxError& error);

// ---- Results ----
struct TRunCostTexts {
  std::string EnergyCost, EnergyCostPerYear;
  std::string TotalCost, TotalCostPerYear;
  std::string Energy, EnergyPerYear;
  std::string Hours, HoursPerYear;
};
constexpr const char* NoValueText = "--";
TRunCostTexts BlankRunCostTexts();
// The texts of one result for a life of `years` years; costs end in " " and
// the currency; energy in MWh above 1e6 Wh over the life, else in kWh; the
// units are the language's symbols.
TRunCostTexts FormatRunCostResult(const TLCCResult& result, double years, const std::string& currency);
// The price unit label: the currency, "/" and the language's "kWh".
std::string EnergyPriceUnit(const std::string& currency);

// ---- Info texts ----
// folder + base + language letter + ".txt" (folder ends in "/" or is empty).
std::string RunCostInfoFile(const std::string& folder, const std::string& base, int32_t languageCode);
constexpr const char* EscalationInfoBase = "Eskal1";
constexpr const char* GeneralInfoBase = "EInfo1";

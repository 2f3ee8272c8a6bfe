#pragma once
// The options record, its program-wide copies and the registry values the
// options dialog writes.
//
// The program keeps the default options and the program options; both are
// built at start from the market (the program options are a copy of the
// defaults) and each selection window copies the program options whole.
// The registry values are written only; the program always starts from the
// defaults.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PTypes.h"

struct TOptionsRec {
  uint8_t Or_VHin = 1;           // 1: export price list, 0: domestic price list
  double Or_k = 0.001;           // price factor
  std::string Or_val = "%";      // currency symbol, at most 5 characters
  uint8_t Or_hn = 1;             // prices shown on screen
  uint8_t Or_ht = 0;             // prices printed
  uint8_t Or_LCCt = 0;           // cost and energy calculations printed
  uint8_t Or_SoundOnScreen = 0;  // octave-band sound values in the result windows
};

constexpr size_t CurrencySymbolMax = 5;

// Prices relative to the price list (the currency symbol "%"): a price in
// per cent is no money, so the life-cycle cost counts no purchase price.
inline bool RelativePrices(const TOptionsRec& o) { return o.Or_val == "%"; }
// The purchase price the life-cycle cost counts: the unit's price, 0 with
// relative prices.
inline float LifeCycleInvestment(double price, const TOptionsRec& o) {
  return RelativePrices(o) ? 0.0f : static_cast<float>(price);
}

// The defaults of a market: the domestic price list in the Finnish market,
// the export price list elsewhere.
TOptionsRec DefaultOptionsFor(TMarket market);
// Builds the default options for Market() and copies them into the program
// options. Runs at start after the market is set.
void InitOptions();
TOptionsRec& DefaultOptions();
TOptionsRec& ProgramOptions();

// The options dialog hands a confirmed currency to the program-wide
// currency of the running-cost dialogs through this hook (none until that
// unit installs one).
using TCurrencyHook = std::function<void(const std::string& currency)>;
void SetCurrencyHook(TCurrencyHook hook);
void SetProgramCurrency(const std::string& currency);

// The registry key of a section: "Software\Arktel\Kaldora\CurrentVersion\"
// + section, for the current user or the machine. The machine's keys lie in
// the same store under "HKEY_LOCAL_MACHINE\".
std::string RegKeyPath(bool currentUser, const std::string& section);
// Writes a string value, creating the key; a key that cannot be opened is
// skipped silently.
void WriteRegString(bool currentUser, const std::string& section, const std::string& name,
                    const std::string& value);
// The string value; empty when the key or the value is missing.
std::string ReadRegString(bool currentUser, const std::string& section, const std::string& name);

// The values SaveOptionsToRegistry writes, in order: "opt_1" the price
// list ("1" export, "0" domestic), "opt_2" the price factor as general
// float text, "opt_3" the currency, "opt_4" to "opt_7" the four switches.
// The price factor is written with a decimal point whatever the user's
// separator, so that the settings file holds the same bytes in every
// locale.
std::vector<std::pair<std::string, std::string>> OptionsRegistryValues(const TOptionsRec& options);
// Writes them under the current user, section "DlgOptions1".
void SaveOptionsToRegistry(const TOptionsRec& options);

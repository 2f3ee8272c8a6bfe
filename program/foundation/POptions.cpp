/*
 * Keeps the default and the program options as function-local statics, which are built on first
 * use and handed out by reference, so a change made through one caller is seen by the rest. Until
 * InitOptions runs, both start from the record's plain initial values. Saving turns a record into
 * name and text pairs and writes them one by one under the current user.
 */
#include "POptions.h"

#include "PUIGlob.h"
#include "platform/Registry.h"

TOptionsRec DefaultOptionsFor(TMarket market) {
  TOptionsRec o;
  o.Or_VHin = market == TMarket::Finnish ? 0 : 1;
  return o;
}

TOptionsRec& DefaultOptions() {
  static TOptionsRec options;
  return options;
}

TOptionsRec& ProgramOptions() {
  static TOptionsRec options;
  return options;
}

void InitOptions() {
  DefaultOptions() = DefaultOptionsFor(Market());
  // Copies the record set one line above, so the order matters; later changes to one leave the
  // other alone.
  ProgramOptions() = DefaultOptions();
}

namespace {
TCurrencyHook& CurrencyHook() {
  static TCurrencyHook hook;
  return hook;
}
}  // namespace

void SetCurrencyHook(TCurrencyHook hook) { CurrencyHook() = std::move(hook); }

void SetProgramCurrency(const std::string& currency) {
  // With no hook installed the currency is dropped without an error.
  if (CurrencyHook()) CurrencyHook()(currency);
}

std::string RegKeyPath(bool currentUser, const std::string& section) {
  const std::string key = "Software\\Arktel\\Kaldora\\CurrentVersion\\" + section;
  return currentUser ? key : "HKEY_LOCAL_MACHINE\\" + key;
}

void WriteRegString(bool currentUser, const std::string& section, const std::string& name,
                    const std::string& value) {
  platform::RegistryWriteString(RegKeyPath(currentUser, section), name, value);
}

std::string ReadRegString(bool currentUser, const std::string& section, const std::string& name) {
  std::string value;
  if (!platform::RegistryReadString(RegKeyPath(currentUser, section), name, value)) return std::string();
  return value;
}

std::vector<std::pair<std::string, std::string>> OptionsRegistryValues(const TOptionsRec& o) {
  // Any nonzero byte becomes "1".
  auto flag = [](uint8_t b) { return std::string(b ? "1" : "0"); };
  return {{"opt_1", flag(o.Or_VHin)}, {"opt_2", FloatToStrGeneral(o.Or_k, 15, '.')}, {"opt_3", o.Or_val},
          {"opt_4", flag(o.Or_hn)},   {"opt_5", flag(o.Or_ht)},             {"opt_6", flag(o.Or_LCCt)},
          {"opt_7", flag(o.Or_SoundOnScreen)}};
}

void SaveOptionsToRegistry(const TOptionsRec& options) {
  for (const auto& [name, value] : OptionsRegistryValues(options)) {
    WriteRegString(true, "DlgOptions1", name, value);
  }
}

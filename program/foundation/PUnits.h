#pragma once
// The units the windows write after their values. A unit's symbol is a
// text of the language database (text 13401 + the unit's place below), so
// a window writes its units in the language of the run: "кВт", "кПа" and
// "л/с" in Russian where English writes "kW", "kPa" and "l/s". A symbol
// with a part between two "^" ("m^3^/s") is drawn with that part raised
// where a label or sheet raises it.
#include <cstdint>
#include <string>

enum class TUnit : int32_t {
  kW,
  kPa,
  LitrePerSecond,
  KgPerSecond,
  MetrePerSecond,
  DecibelA,
  Decibel,
  mm,
  Metre,
  SquareMetre,
  CubicMetre,
  CubicDecimetre,
  CubicMetrePerSecond,
  CubicMetrePerHour,
  Rpm,
  Ampere,
  Kelvin,
  Kg,
  KgPerKg,
  KJPerKg,
  GramPerCubicCm,
  Hour,
  kWh,
  MWh,
  Celsius,
  Percent,
  cm,
  Degree,
  KgPerCubicMetre,
  KJPerKgK,
  WPerMK,
  SquareMetrePerSecond,
  Year,
  MPa,
  bar,
  CircuitsTimesKW,  // a condenser's circuits times each one's capacity ("n*kW")
  Volt,
  Hertz,
};
inline constexpr int32_t FirstUnitText = 13401;
inline constexpr int32_t UnitCount = static_cast<int32_t>(TUnit::Hertz) + 1;

// The unit's symbol in the language of the run.
std::string UnitSymbol(TUnit unit);
// A blank and the unit's symbol, to follow a value (" kW").
std::string UnitSuffix(TUnit unit);
// The value, a blank and the unit's symbol ("30.0 kW").
std::string WithUnit(const std::string& value, TUnit unit);

/*
 * Adds the unit's enum place to FirstUnitText for its text number: kPa, place 1, reads 13402.
 */
#include "PUnits.h"

#include "PTypes.h"

std::string UnitSymbol(TUnit unit) { return TextByNumber(FirstUnitText + static_cast<int32_t>(unit)); }

std::string UnitSuffix(TUnit unit) { return " " + UnitSymbol(unit); }

std::string WithUnit(const std::string& value, TUnit unit) { return value + UnitSuffix(unit); }

#pragma once
// Refrigerant properties and the medium factories. A refrigerant appears in
// two forms: one phase (TRefrigerant_1f, a TValiaine: the liquid or the
// vapour) and the saturated two-phase state (TRefrigerant_2f) that owns a
// liquid phase at the bubble temperature and a vapour phase at the dew
// temperature. CreateValiaine builds any medium from its record.
#include <memory>

#include "PAineOm.h"

// Builds the medium of a record's substance code: the user medium and air
// take the record's pressure, the liquids work at 101325 Pa. A code without
// a medium raises EInternalError.
std::unique_ptr<TValiaine> CreateValiaine(const TValiaineRec& rec);

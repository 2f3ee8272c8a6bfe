#pragma once
// What the condenser rating dialog (forms/PEvSimF1) decides and computes
// without its window: its three fields with their limits and range
// message, the temperature checks, and the rating of the chosen condenser
// at the air inlet state and condensing temperature entered.
//
// The capacity comes from the condenser's catalogue capacity (P_nim of the
// selection record, at DT1 15 K and 40 °C) scaled by the catalogue factors
// of the selection (CatalogueCondenserFactors) for the new inlet
// temperature difference and air temperature. The case's process moves the
// air over the unit's coil with its fan: the fan's operating point and the
// air outlet temperature follow from the capacity. The coil, its
// circuiting and connections, the subcooling results, the sound values,
// the price and the database keys stay as selected.
//
// How unclear rules are read here:
// - P_nim holds the catalogue capacity in kW, as the selection stores the
//   row, so the rated capacity is a b f P_nim 1000 W, as the selection
//   computes it.
// - A condenser without a fan model (Puh_id 1) keeps the inlet temperature
//   at the outlet and has one operating point, that of its fixed air flow.
// - The air states take the inlet air after the water spray (temperature
//   and humidity), as the selection does.
// - The first outlet estimate divides by the fan record's air flow only
//   when that flow is above 0, the second by the process's air mass flow
//   only when that is above 0; otherwise the outlet stays the inlet
//   temperature, so no unit without an air flow gets an infinite outlet.
// - Note 2104 looks at the tubes per circuit of the unit's own coil (the
//   case's element), which carries the circuiting; the process's coil
//   takes the geometry only.
// - Every note of the rating, 2104 and 2105 included, goes into the case's
//   notes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "PLCSimF1Rules.h"

class TLSProsessi;

namespace evsim {

enum TFieldTag : int32_t {
  TagT1_i = TagAirTemperature,
  TagRH1_i = TagAirHumidity,
  TagT_refr = 3,  // condensing temperature, °C
};
// The fields by tag 1 to 3.
extern const std::array<TRatingField, 3> Fields;
// The text that names a field in its label and its range message.
int32_t FieldNameText(int32_t tag);

double FieldValue(int32_t tag, const TInputRec& input);
// Stores the shown value (temperatures in K, humidity in %); unknown tags
// change nothing.
void StoreField(int32_t tag, double value, TInputRec& input);
// Text 12005 with the field's name and its limits with one decimal.
std::string RangeMessage(const EMinMaxError& error);

// The condenser's temperature checks, in this order: the condensing
// temperature above the air (error 5), their difference DT1 at least 8 K
// (error 8) and at most 20 K (error 9), and the subcooled liquid warmer
// than the air by more than 1 K (error 16). The field that gets the focus
// (the condensing temperature) is set in focusTag, 0 when all pass.
void CheckTemperatures(const TInputRec& input, int32_t& focusTag);

class TRatingCase2f : public TRatingCase {
 public:
  // Creates the case and its process with the coil's element type and
  // circuiting mode, the fan record, the air and refrigerant records and
  // the heat-transfer block.
  explicit TRatingCase2f(const TResultRec1& source);
  ~TRatingCase2f() override;

  std::unique_ptr<TLSProsessi> Process;
  double Q = 0;  // the rated capacity, W

  // Rates the condenser at the case's conditions (checked before) and
  // stores the results and both designations in the case.
  void Rate();
};

}  // namespace evsim

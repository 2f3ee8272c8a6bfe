#pragma once
// TFormCondTulokset1: the result window of one chosen air-cooled condenser
// (mode 0 of the two-phase selection window): the liquid-cooler window's
// parts with the condensing capacity, the total capacity and the
// subcooling row of a unit with a subcooling section (in place of the
// circuits row), the refrigerant and condensing-temperature rows, and the
// gas inlet and liquid outlet connections.
//
// How unclear rules are read here:
// - The water-spray row (texts 12027/12028) stands in the dimension group
//   with the water-spray flow and connection rows.
// - The notes window opens after the hourglass of the first showing has
//   ended, so the cursor is the window's own again.
#include "ResultWindow1.h"

class TFormCondTulokset1 : public TOctaveBandResultWindow {
  Q_OBJECT
 public:
  // Copies the record, shows the octave-band edits when the options ask
  // for them and fills the window; the opener shows it.
  TFormCondTulokset1(QWidget* owner, const TResultRec1& rec);

 protected:
  TResultFill DimensionFill() const override;
};

// Opens the result window of a condenser for the record, owned by owner
// (it frees itself when closed; the pointer is borrowed).
TFormCondTulokset1* ShowCondTulokset(QWidget* owner, const TResultRec1& rec);

#pragma once
// TFormLJTulokset1: the result window of one chosen liquid cooler (mode 0
// of the one-phase selection window): performance, sound, fans and
// dimensions, the notes line, printing and the dimension drawing.
#include "ResultWindow1.h"

class TFormLJTulokset1 : public TOctaveBandResultWindow {
  Q_OBJECT
 public:
  // Copies the record, shows the octave-band edits when the options ask
  // for them and fills the window; the opener shows it.
  TFormLJTulokset1(QWidget* owner, const TResultRec1& rec);

 protected:
  TResultFill DimensionFill() const override;
};

// Opens the result window of a liquid cooler for the record, owned by
// owner (it frees itself when closed; the pointer is borrowed).
TFormLJTulokset1* ShowLJTulokset(QWidget* owner, const TResultRec1& rec);

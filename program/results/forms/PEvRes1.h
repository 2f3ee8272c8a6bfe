#pragma once
// TFormEvTulokset1: the result window of one chosen direct-expansion
// evaporator or free-convection direct-expansion cooler (modes 1 and 2 of
// the two-phase selection window): the air-cooler window's parts with the
// refrigerant and evaporating-temperature rows, the inlet and suction
// connections, the nominal sound level and electric defrost among the
// fans, and the air-throw window for the ceiling units that blow to both
// sides.
//
// How unclear rules are read here:
// - The required sensible capacity of a sensible duty is shown in the
//   target column of the total-capacity row, where the required total
//   capacity stands otherwise.
// - The connection row of the air-cooler window stays; the inlet and
//   suction connections are added to the dimension group.
// - The notes window opens after the hourglass of the first showing has
//   ended, so the cursor is the window's own again.
#include "ResultWindow1.h"

class TFormEvTulokset1 : public TAirCoolingResultWindow {
  Q_OBJECT
 public:
  // Copies the record and fills the window (free convection: process 7);
  // the opener shows it.
  TFormEvTulokset1(QWidget* owner, const TResultRec1& rec);

 protected:
  TResultFill DimensionFill() const override;
};

// Opens the result window of an evaporator or a free-convection
// direct-expansion cooler for the record, owned by owner (it frees itself
// when closed; the pointer is borrowed).
TFormEvTulokset1* ShowEvTulokset(QWidget* owner, const TResultRec1& rec);

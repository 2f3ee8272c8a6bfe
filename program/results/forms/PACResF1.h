#pragma once
// TFormACTulokset1: the result window of one chosen indirect air cooler or
// free-convection indirect cooler (modes 1 and 2 of the one-phase
// selection window): the liquid-cooler window's parts with total and
// sensible capacity, the defrost accessories and, for the ceiling units
// that blow to both sides, the air-throw window.
#include "ResultWindow1.h"

class TFormACTulokset1 : public TAirCoolingResultWindow {
  Q_OBJECT
 public:
  // Copies the record and fills the window (free convection: process 6);
  // the opener shows it.
  TFormACTulokset1(QWidget* owner, const TResultRec1& rec);

 protected:
  TResultFill DimensionFill() const override;
};

// Opens the result window of an air cooler for the record, owned by owner
// (it frees itself when closed; the pointer is borrowed).
TFormACTulokset1* ShowACTulokset(QWidget* owner, const TResultRec1& rec);

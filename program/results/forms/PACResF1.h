#pragma once
// TFormACTulokset1: the result window of one chosen indirect air cooler or
// free-convection indirect cooler (modes 1 and 2 of the one-phase
// selection window): the liquid-cooler window's parts with total and
// sensible capacity, the defrost accessories and, for the ceiling units
// that blow to both sides, the air-throw window.
#include "ResultWindow1.h"

class TFormACTulokset1 : public TOnePhaseResultWindow {
  Q_OBJECT
 public:
  TFormACTulokset1(QWidget* owner, const TResultRec1& rec);

  // The unit is a free-convection unit (process 6); set at creation.
  bool FreeConv() const { return freeConv_; }
  // Opens the air-throw window for the throw series; hides the button for
  // any other series.
  void SBtnHeittokuvioClick();

  QToolButton* SBtnHeittokuvio;
  QLabel* Image_YK;

 protected:
  TResultFill DimensionFill() const override;

 private:
  bool freeConv_;
};

// Opens the result window of an air cooler for the record, owned by owner
// (it frees itself when closed; the pointer is borrowed).
TFormACTulokset1* ShowACTulokset(QWidget* owner, const TResultRec1& rec);

#pragma once
// The Y2 element family: staggered 28.87 × 25 mm copper tubes.
#include "PElem.h"

class TElementtiY2 : public TElementti {
 public:
  TElementtiY2();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

void RegisterY2Family();

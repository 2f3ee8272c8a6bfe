#pragma once
// The U2 family (in-line 80 × 80 mm galvanised steel) and the test element
// U3 (staggered copper tubes with the U1 regressions).
#include "PElemU1.h"

class TElementtiU2 : public TElementtiKuumaSinkitty {
 public:
  TElementtiU2();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

class TElementtiU3 : public TElementti {
 public:
  TElementtiU3();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
  double ElementFactor() const override;
  double FinFactor() const override;
};

void RegisterU2Family();

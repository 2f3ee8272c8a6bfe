#pragma once
// Hot-dip galvanised steel elements (zinc added to the weight) and the U1
// family: staggered 57.74 × 50 mm steel tubes with steel fins.
#include "PElem.h"

class TElementtiKuumaSinkitty : public TElementti {
 public:
  void CalcWeights(int32_t connectionCount) override;
  double ElementFactor() const override;
  double FinFactor() const override;
};

class TElementtiU1 : public TElementtiKuumaSinkitty {
 public:
  TElementtiU1();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

// The U1/U3 regression pair by fin-pitch code; false for codes it lacks.
struct TAlfaRegression;
bool U1Regression(uint8_t code, TAlfaRegression& r);

void RegisterU1Family();

#pragma once
// The Y1 element family: staggered 64 × 32 mm tubes of copper or steel with
// aluminium fins.
#include "PElem.h"

class TElementtiY1 : public TElementti {
 public:
  TElementtiY1();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;

 protected:
  // Factor on the copper tube's contact resistance for the steel tubes.
  virtual double ContactFactor(uint8_t code) const;
};

class TElementtiY1_FeSS_Al : public TElementtiY1 {
 public:
  TElementtiY1_FeSS_Al();

 protected:
  double ContactFactor(uint8_t code) const override;
};

class TElementtiY1_RSt_Al : public TElementtiY1 {
 public:
  TElementtiY1_RSt_Al();

 protected:
  double ContactFactor(uint8_t code) const override;
};

void RegisterY1Family();

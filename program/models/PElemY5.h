#pragma once
// The Y5 element family: staggered 35 × 30.31 mm copper tubes with aluminium
// fins, and its grooved, wavy, epoxy-coated and turbulator variants.
#include "PElem.h"

class TElementtiY5 : public TElementti {
 public:
  TElementtiY5();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
  void AccessoryCheck(int32_t code, TErrorList& errors) override;

 protected:
  // Contact conductance h_c (W/m²K) by fin-pitch code of the family.
  double ContactConductance(uint8_t code) const;
  // α of the Y5 regression before the resistance chain.
  double Y5Alfa(double w, double Pr, double lambda, double nu) const;
  // Sets R_c, C and n after the base's SetLJ.
  void SetY5Constants(double hc);
};

class TElementtiY5_CA_XH : public TElementtiY5 {
 public:
  TElementtiY5_CA_XH();
};

class TElementtiY5_014 : public TElementtiY5 {
 public:
  TElementtiY5_014();
  void SetLJ(uint8_t code) override;
};

class TElementtiY5_020Epoxy : public TElementtiY5 {
 public:
  TElementtiY5_020Epoxy();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

class TElementtiY5_014_turb : public TElementtiY5 {
 public:
  TElementtiY5_014_turb();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

void RegisterY5Family();

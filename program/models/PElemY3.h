/*
 * Declares a chain of four finned-tube elements that share their behaviour by inheritance. The
 * first class overrides the fin-code setup, heat transfer, pressure drop and final check. The 016
 * branch replaces SetLJ, AlfaU_tod and dpN_ilma again but inherits dp_ilma and FinalCheck, so a
 * change to those two reaches all four classes. The Sm classes add just a constructor.
 */
#pragma once
// The Y3 element family: staggered 25.4 × 22 mm 3/8" copper tubes, grooved
// (XH) or smooth, with its own air-side pressure-drop laws.
#include "PElem.h"

class TElementtiY3_CuAl_016T_XH : public TElementti {
 public:
  TElementtiY3_CuAl_016T_XH();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
  double dp_ilma(double w, double rho, double nu) override;
  double dpN_ilma(double w) override;
  void FinalCheck(TErrorList& errors) override;

 protected:
  void SetY3Constants(uint8_t code);
};

class TElementtiY3_CuAl_016T_Sm : public TElementtiY3_CuAl_016T_XH {
 public:
  TElementtiY3_CuAl_016T_Sm();
};

class TElementtiY3_CuAl_016_XH : public TElementtiY3_CuAl_016T_XH {
 public:
  TElementtiY3_CuAl_016_XH();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
  double dpN_ilma(double w) override;
};

class TElementtiY3_CuAl_016_Sm : public TElementtiY3_CuAl_016_XH {
 public:
  TElementtiY3_CuAl_016_Sm();
};

void RegisterY3Family();

#pragma once
// The Y4 element family: in-line 40 × 40 mm copper tubes, for forced air
// (low velocities) and for free convection.
#include "PElem.h"

class TElementtiY4_CA : public TElementti {
 public:
  TElementtiY4_CA();
  void SetLJ(uint8_t code) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

// The free-convection element: 3 rows of which 2 are used, the tubes of one
// row serving as reserved tubes; the air side is computed by the process.
class TElementtiY4_CA_FreeConv : public TElementti {
 public:
  TElementtiY4_CA_FreeConv();
  void SetLJ(uint8_t code) override;
  int32_t TubesPerRowFromHeight(double height) override;
  void SetGeometry(int32_t tubesPerRow, int32_t rows, double finnedLength, int32_t rowsInUse,
                   int32_t reservedPerUsedRow, int32_t otherReserved, uint8_t finCode,
                   bool keepTubesPerCircuit) override;
  double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) override;
};

void RegisterY4Family();

#pragma once
// The coil of the circuiting-walk tests: a water heating coil of 16 tubes in
// 4 rows (64 free tubes), 1.5 m long, at 70 °C and 0.6 kg/s, in air at
// 20 °C, 40 % moved at 2 m³/s, with the limits of the subcooling section.
#include <memory>

#include "../../rating/tests/RatingChecks.h"
#include "PElem.h"
#include "PFDCalc1_Subcool.h"

inline std::unique_ptr<TElementti> HeatingCoilElement() {
  std::unique_ptr<TElementti> element = CreateElementti(etY5_CA, 1, 0);
  element->SetGeometry(16, 4, 1.5, 4, 0, 0, element->FinCode, false);
  return element;
}

// The duty of the coil; the element is borrowed.
inline TInputRec HeatingCoilInput(const TElementti* element) {
  TInputRec input = DefaultSectionInput();
  input.Lohko_class = element;
  input.Ilma = AirRecord();
  input.Neste = LiquidRecord(AineVesi, 0);
  input.T1_i = 293.15;
  input.RH1_i = 40;
  input.KosteusYks1_i = 1;
  input.T1_p = 343.15;
  input.Virtaama_p = 0.6;
  input.VirtausYks_p = 0;
  input.PuhRec.Puhallin = 1;
  input.PuhRec.UlosPuh = 1;
  input.PuhRec.Virtaama = 2.0;
  input.PuhRec.VirtausYksikko = 2;
  input.Max_dp_p = 50000;
  return input;
}

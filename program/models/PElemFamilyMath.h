#pragma once
// The air-side regression shared by the element families: a pair (n, C) by
// fin-pitch code, evaluated with the element's own hydraulic diameter or the
// one recomputed for the fin spacing of a reference code.

#include "PElem.h"

struct TAlfaRegression {
  double n;
  double C;
  int reference;  // 0: the element's own D_h; else a reference fin-pitch code
};

// D' of a regression: D_h, or the hydraulic diameter at the free fin spacing
// of the reference code with the element's own free width and tubes.
double RegressionDiameter(const TElementti& e, int reference);

// α = F_elem × F_fin × e / (0.7116^0.33 × 0.026376) × Pr^0.33 × λ / D_h.
double AlfaFromE(const TElementti& e, double eValue, double Pr, double lambda);

// e = C × Re^n × D' with Re = (inverse free-flow ratio) × w × D_h / ν.
double RegressionE(const TElementti& e, const TAlfaRegression& r, double w, double nu);

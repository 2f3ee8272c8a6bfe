#pragma once
// Free-convection coolers: a finned block without a fan (element type 22)
// through which room air sinks, cooled by a brine or by an evaporating
// refrigerant.
//
//   TFreeConv_1ph_AirCooling  the brine-cooled cooler. It rates the block by
//                             an empirical overall coefficient on the outer
//                             area instead of the fan, effectiveness and
//                             bypass-factor machinery of the forced-air
//                             processes.
//   TFreeConv_Dx_AirCooling   the direct-expansion cooler: the holder of the
//                             element, the media, the air flow and the notes
//                             for the engine that takes its capacity from
//                             the product catalogue.
//
// Both refuse any other element type and replace the fan's operating point
// by a zero air flow. Both are created through their Create functions,
// which finish the construction once the object is whole, so that the
// circuiting check of the class itself runs on the mode of the set-up.
//
// The relations they share with the engines:
//   SensibleHeatRatio(air, T_1, T_2)  surface T_s = T_1 + 0.25 |T_2 - T_1| +
//       1.3 K, saturated at the air's pressure; SHR = (T_air - T_s) cp_s /
//       (h_air - h_s) within 0.6 ... 1.
//   WetCoilFactor(SHR) = SHR^-0.9524 within 1 ... 1.65.
//   LengthFactor(dT, L) = 1.24 - 0.225 L + 0.04 L² - 0.035 dT + 0.0375 L dT
//       - 0.00625 L² dT within 1 ... 1.15 (L finned length in m).
//   Calc_U(dT, alfa_s) = LengthFactor(dT, L) (0.00081537581 alfa_s^0.8 +
//       3.0373831 dT^0.25 - 2.8068477), never below 0, in W/(m² K) on the
//       outer area; dT is the inlet air minus the fluid's mean temperature.
//
// The capacity iteration of the brine cooler (at most 100 passes, else
// EIterNoConvergence 312): the fluid's mean temperature from its inlet and
// the last outlet, SHR at the fluid's temperatures, the plain-tube
// coefficient AlfaS, U = Calc_U x WetCoilFactor, Q_ilma = U (T_fl,m - T_air)
// A_o, a new fluid outlet from Q_ilma; it stops when Q_ilma changes by less
// than 0.3 % from the previous pass (the held Q_ilma before the first).
//
// Each pass substitutes the fluid outlet as it stands: an error in the
// outlet comes back from the next pass with the opposite sign and about
// NTU / 2 times as large (NTU = U A_o / (cp q_m)), more where U itself grows
// with the temperature difference. A block that is large for its fluid flow
// (NTU near 1 and above) therefore swings about its balance, settling ever
// more slowly or not at all, and ends in 312; a swing that brings the
// fluid's mean temperature up to the air's ends in the zero-capacity cycle
// below.
//
// Readings of unclear rules, kept together:
// - Below the temperature difference where the correlation crosses zero the
//   block carries no heat: Calc_U is 0 there, never negative. A fluid mean
//   temperature above the inlet air (dT below 0) is taken as dT = 0 in the
//   fourth root, so that the coefficient is 0 as well.
// - A zero capacity ends the iteration only when the pass before was zero
//   too (the block's inlet difference lies below the crossing); a zero
//   reached from a non-zero capacity (an outlet that overshot the air
//   temperature at a low fluid flow) iterates on and ends in 312 when it
//   cannot settle. No ratio is ever taken with a zero capacity below it.
// - A pass that carries no heat leaves the fluid outlet at its inlet, also
//   without a fluid flow; heat without a fluid flow sends the outlet out of
//   the medium's range, whose error passes through.
// - Air whose enthalpy is not above the saturated surface's cannot condense
//   on it: its sensible heat ratio is 1 (also for equal enthalpies).
// - SensibleHeatRatio needs a moist-air medium; another medium is an
//   internal error.
// - The direct-expansion holder rates nothing itself: its Laske raises an
//   internal error ("not implemented").
#include <memory>

#include "PHT2f.h"
#include "PHTGlob.h"

// Numbers of this unit: error 18 (text 100000 + 18) for an element that is
// not of the free-convection series, with text 11701 and the series code
// as its extra text.
constexpr int32_t ErrHTWrongSeries = 18;
constexpr int32_t TextHTSeriesPrefix = 11701;
// Series code of the free-convection coolers.
inline constexpr const char* kFreeConvSeries = "YK";

// Sensible heat ratio of a surface near the temperatures T_1 and T_2 in
// the moist air `air` (its temperature, enthalpy and pressure), 0.6 ... 1.
double SensibleHeatRatio(TValiaine& air, double T_1, double T_2);
// SHR^-0.9524 within 1 ... 1.65.
double WetCoilFactor(double SHR);

// ---------------------------------------------------------------------------

class TFreeConv_1ph_AirCooling : public T1FaasiProsessi {
 public:
  // Raises EKDGeneralError 18 for an element type other than 22 and the
  // internal error of VaihdaPutkitusTapa for a circuiting mode other than
  // 0; nothing is created then.
  static std::unique_ptr<TFreeConv_1ph_AirCooling> Create(const TLSProsessiSetup& setup);

  // Stores the mode; a mode other than 0 raises EInternalError (the element
  // keeps the stored mode).
  void VaihdaPutkitusTapa(uint8_t mode) override;
  // Q_start and qv_start are ignored.
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;
  // No fan: the air flow is 0.
  void FanOperatingPoint(TVolumeFlow qv_start) override;

  static double LengthFactor(double dT, double L);
  // With the element's finned length.
  double Calc_U(double dT, double alfa_s) const;

 protected:
  explicit TFreeConv_1ph_AirCooling(const TLSProsessiSetup& setup);
};

class TFreeConv_Dx_AirCooling : public TSuorahoyrystys {
 public:
  // Raises EKDGeneralError 18 for an element type other than 22 and the
  // circuiting error of the direct-expansion process for a mode other than
  // 0; nothing is created then.
  static std::unique_ptr<TFreeConv_Dx_AirCooling> Create(const TLSProsessiSetup& setup);

  // Raises EInternalError: the engine takes the capacity from the
  // catalogue.
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;
  // No fan: the air flow is 0.
  void FanOperatingPoint(TVolumeFlow qv_start) override;

 protected:
  explicit TFreeConv_Dx_AirCooling(const TLSProsessiSetup& setup);
};

#pragma once
// Moist-air (psychrometric) functions: densities and transport properties
// of air, the saturation pressure of water vapour, conversions between
// relative humidity, humidity ratio, partial pressure and enthalpy, and the
// searches for the dew point, the saturation temperature of an enthalpy and
// the wet-bulb temperature.
//
// Units unless a function says otherwise: T in K (t = T - 273.15 in degC),
// pressures in Pa, humidity ratio x in kg water per kg dry air, relative
// humidity RH in % (0 to 100), enthalpy h in J per kg dry air.
//
// The property functions of air set an out code: 0 inside the accurate
// range, 53 above it, 54 below it; outside their hard range they raise
// EAineOmFatalErr with that number.
#include <cstdint>

#include "PTypes.h"

// Errors of the media (air, liquids, refrigerants). A fatal one ends the
// calculation of the state; its number names the text 100000 + number.
class EAineOmException : public EKDGeneralError {
 public:
  using EKDGeneralError::EKDGeneralError;
};
class EAineOmFatalErr : public EAineOmException {
 public:
  using EAineOmException::EAineOmException;
};

// Error numbers of the media and the air functions.
constexpr int32_t kErrAtOrBelowFreezing = 52;
constexpr int32_t kErrAboveRange = 53;
constexpr int32_t kErrBelowRange = 54;
// The dew-point search found no state within its pass limit.
constexpr int32_t kErrDewPointSearch = 9001;
// The saturation temperature of an enthalpy could not be found (the
// enthalpy is not a number, or the search reached its pass limit).
constexpr int32_t kErrSatFromHSearch = 9002;

double Rho_DryAir(double T_K, double p_Pa);
double Rho_MoistAir(double T_K, double pw_Pa, double p_Pa);
double Cp_Air(double T_K, double p_Pa, int32_t& outCode);
double Lambda_Air(double T_K, double p_Pa, int32_t& outCode);
double Myy_Air(double T_K, double p_Pa, int32_t& outCode);
double Ps_Water(double T_K);
double X_from_Pw(double pw_Pa, double p_Pa);
double X_from_RH(double T_K, double RH_pct, double p_Pa);
double X_from_H(double T_K, double h_Jkg);
double X_Sat(double T_K, double p_Pa);
double Pw_from_X(double x, double p_Pa);
double RH_from_X(double T_K, double x, double p_Pa);
double H_from_X(double T_K, double x);
// Dew-point temperature of air at T_start with humidity ratio x.
double T_Dew_Point(double T_start_K, double x, double p_Pa);
// Temperature of saturated air that has the enthalpy h.
double T_Sat_from_H(double h_Jkg, double p_Pa);
// Wet-bulb temperature in degC from t in degC, RH in % and p in kPa. t above
// 100 or RH above 100 raise EInternalError.
double T_Wet_Bulb(double t_C, double RH_pct, double p_kPa);
// Wet-bulb temperature in K (note the argument order); outCode is always 0.
double T_Marka2(double T_K, double p_Pa, double RH_pct, int32_t& outCode);

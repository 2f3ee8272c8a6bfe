#pragma once
// Numeric and text helpers shared by the whole program: powers and
// logarithms that refuse bad arguments, the pipe friction factor, the water
// spray humidifier, number formatting to significant digits, fitting texts
// into list columns, the yield hook of long calculations and a timed wait.
#include <cstdint>
#include <functional>
#include <string>

// Base^Exponent as exp(Exponent * ln Base). A base not greater than 0 raises
// EInternalError "KD - Internal error in Power() in module PProc".
double Power(double base, double exponent);
// ln x / ln 10; x not greater than 0 raises EInternalError.
double Log10(double x);
// base^n for n >= 0 by repeated multiplication; n = 0 gives 1.
double IntPower(double base, int32_t n);
// a * b / c in extended precision.
double MulDivF(double a, double b, double c);
double FMin(double a, double b);
double FMax(double a, double b);

// Darcy friction factor of a pipe at Reynolds number re, inner diameter d and
// wall roughness k (d and k in the same unit). Laminar below 2200, Blasius
// (smooth) or the rough-pipe form above 4000, and a transition between.
double FrictionFactor(double re, double d, double k);

// The air state after a water spray that moves the air 60 % of the way to
// its wet-bulb state in temperature and in humidity ratio. Pressure in Pa,
// temperatures in K, relative humidities in %.
void LaskeVesisuutinKostutus1(double p_Pa, double T_K, double RH_pct, double& T_out_K,
                              double& RH_out_pct);

// x with about `digits` significant digits (5 -> "5.00", 12.34 -> "12.3",
// 0.01234 -> "0.012" for 3 digits). digits <= 0 raises EInternalError.
// NaN and infinities give "NAN", "INF" and "-INF".
std::string KDFloatToStr1(int32_t digits, double x);
// Fixed-point text of x with at most maxDecimals decimals, as many as the
// budget leaves after the integer digits; the program's decimal separator.
std::string FloatToStrDecimals(int32_t maxDecimals, int32_t budget, double x);

// The first n characters (not bytes) of a UTF-8 text.
std::string FirstChars(const std::string& s, size_t n);
// The characters (not bytes) of a UTF-8 text.
size_t CharCount(const std::string& s);
// The text left-justified (PadRight) or right-justified (PadLeft) in exactly
// width characters, cut when longer.
std::string PadRight(const std::string& text, int32_t width);
std::string PadLeft(const std::string& text, int32_t width);
// The text centred in width characters, the larger half of the free places
// before it; a text not shorter than width is PadRight(text, width).
std::string CenterText(const std::string& text, int32_t width);

// The yield hook: a routine that lets pending window messages be processed.
// The main block installs it once; DoProcessMessages calls it when set.
using TYieldProc = std::function<void()>;
void SetYieldHook(TYieldProc hook);
bool YieldHookSet();
void DoProcessMessages();

// Busy wait until at least ms milliseconds have passed (ms below 65535);
// with yield set, calls DoProcessMessages on every pass.
void WaitMs(int32_t ms, bool yield);

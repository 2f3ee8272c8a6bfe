// Media: the base class, moist air, water, the secondary fluids and the
// user medium. Constants are written as the correlations give them; T is in
// K unless a formula uses t (degC).
#include "PAineOm.h"

#include <cmath>
#include <typeinfo>

#include "PProc.h"

namespace {

using LD = long double;

// a[0]*x^n + a[1]*x^(n-1) + ... + a[n], highest power first.
template <size_t N>
LD PolyHigh(const LD (&a)[N], LD x) {
  // Horner's scheme: each step multiplies the sum so far by x and adds the next coefficient. {2,
  // 3} at x = 5 gives 2, then 2 * 5 + 3 = 13. The degree follows from the array's length, so a
  // leading zero is harmless.
  LD r = 0;
  for (size_t i = 0; i < N; ++i) r = r * x + a[i];
  return r;
}

}  // namespace

// The unit RangeError prints behind concentration limits. Code 8 gives its concentration as a
// density; codes outside 3 to 8 have no unit and get an empty text.
std::string AineUnitText(int32_t aine) {
  if (aine >= 3 && aine <= 7) return "%";
  if (aine == 8) return "g/cm^3";
  return std::string();
}

// ---------------------------------------------------------------- TValiaine

TValiaine::TValiaine(TAineKoodi aine, uint8_t phase, double pressure, double concentration)
    : Aine(aine), Phase(phase), p(pressure), C(concentration) {}

// Only T_min is renewed at once. The properties are marked stale and calculated by the next getter
// or the next temperature.
void TValiaine::SetPaine(double pressure) {
  p = pressure;
  Valid = false;
  Calc_T_min();
}

void TValiaine::SetKonsentraatio(double concentration) {
  C = concentration;
  Valid = false;
  Calc_T_min();
}

// Unlike the other two setters this one calculates immediately, so a temperature outside the
// medium's range throws from here. Both scales are set together, as some correlations read T and
// others t: 293.15 K is stored with 20 degC.
void TValiaine::SetLampotila(double temperature) {
  T = temperature;
  t = temperature - 273.15;
  CalcAll();
}

void TValiaine::CopyFrom(const TValiaine& source) {
  // The dynamic types must be equal, not merely related. The overrides call this first and rely on
  // it for their static_cast of the source.
  if (typeid(source) != typeid(*this)) {
    throw EInternalError("KD- Internal error: invalid ClassType in CopyFrom() in module PAineOm.");
  }
  Phase = source.Phase;
  p = source.p;
  C = source.C;
  T = source.T;
  t = source.t;
  Rho = source.Rho;
  Cp = source.Cp;
  Lambda = source.Lambda;
  Myy = source.Myy;
  Nyy = source.Nyy;
  T_min = source.T_min;
  Valid = source.Valid;
  Pr = source.Pr;
  Notes.Assign(source.Notes);
}

// The common calculation behind the derived CalcAll methods, which test their own limits before
// calling it. The notes are cleared here, so a derived class has to add its notes after this call
// or they are lost.
void TValiaine::CalcBase() {
  Notes.Clear();
  Calc_T_min();
  // Written as a negation so that a NaN temperature or limit is refused too. RangeError throws, so
  // no correlation runs at or below T_min.
  if (!(T > T_min)) RangeError(kErrAtOrBelowFreezing, -1, -1, -1, -1);
  Calc_Rho();
  Calc_cp();
  Calc_Lambda();
  // Viscosity comes after density because the Calc_Visc methods convert between Myy and Nyy with
  // Rho. Pr then needs Myy, Cp and Lambda.
  Calc_Visc();
  Pr = Myy * Cp / Lambda;
  Valid = true;
}

void TValiaine::CalcAll() { CalcBase(); }

// The getters calculate on demand after a change of pressure or concentration, so reading a
// property can throw a range error.
double TValiaine::GetRho() {
  if (!Valid) CalcAll();
  return Rho;
}
double TValiaine::GetCp() {
  if (!Valid) CalcAll();
  return Cp;
}
double TValiaine::GetLambda() {
  if (!Valid) CalcAll();
  return Lambda;
}
double TValiaine::GetMyy() {
  if (!Valid) CalcAll();
  return Myy;
}
double TValiaine::GetNyy() {
  if (!Valid) CalcAll();
  return Nyy;
}

// Puts the medium into a recognisable bad state, 0 K and properties of -1, and always ends in an
// exception, so callers need no return after it. A negative limit means "not given" and is left
// out of the text.
void TValiaine::RangeError(int32_t code, double tMin, double tMax, double cMin, double cMax) {
  T = 0;
  t = -273.15;
  Rho = Cp = Lambda = Myy = Nyy = -1;
  const std::string unit = AineUnitText(Aine);
  std::string text;
  // Limits arrive in K and are shown in degC: 490 K becomes 216.85 before formatting. The literal
  // is split because the C would otherwise be read as another hex digit of the escape.
  if (tMin >= 0) text += "T_min=" + KDFloatToStr1(3, tMin - 273.15) + "\xC2\xB0" "C  ";
  if (tMax >= 0) text += "T_max=" + KDFloatToStr1(3, tMax - 273.15) + "\xC2\xB0" "C  ";
  if (cMin >= 0) text += "C_min=" + KDFloatToStr1(3, cMin) + " " + unit + "  ";
  if (cMax >= 0) text += "C_max=" + KDFloatToStr1(3, cMax) + " " + unit + "  ";
  if (text.empty()) throw EAineOmFatalErr(code);
  throw EAineOmFatalErr(code, text);
}

// --------------------------------------------------------------------- TIlma

TIlma::TIlma(double pressure) : TValiaine(AineIlma, PhaseMoistAir, pressure, 0) { Calc_T_min(); }

// A new temperature alone keeps the humidity ratio, not the relative humidity.
void TIlma::SetLampotila(double temperature) { SetX_T(temperature, x); }

void TIlma::SetX_T(double temperature, double humidityRatio) {
  T = temperature;
  t = temperature - 273.15;
  // A negative humidity ratio, or a NaN, is taken as dry air.
  x = humidityRatio > 0 ? humidityRatio : 0;
  CalcAll();
}

void TIlma::SetRH_T(double temperature, double relativeHumidity) {
  // The relative humidity is turned into a humidity ratio at the present pressure, so the pressure
  // has to be set first. After a later change of pressure the ratio stays and RH is worked out
  // anew.
  SetX_T(temperature, X_from_RH(temperature, relativeHumidity, p));
}

void TIlma::SetH_T(double temperature, double enthalpy) {
  SetX_T(temperature, X_from_H(temperature, enthalpy));
}

double TIlma::GetRH() {
  if (!Valid) CalcAll();
  return RH;
}

double TIlma::GetH() {
  if (!Valid) CalcAll();
  return h;
}

void TIlma::CopyFrom(const TValiaine& source) {
  // The base call has checked that the source is a TIlma before the cast below.
  TValiaine::CopyFrom(source);
  const auto& air = static_cast<const TIlma&>(source);
  x = air.x;
  RH = air.RH;
  p_w = air.p_w;
  h = air.h;
}

// Air has its own sequence instead of CalcBase, because the vapour pressure must be known before
// Calc_Rho uses it and the humidity must be settled before both.
void TIlma::CalcAll() {
  Notes.Clear();
  Calc_T_min();
  if (!(T > T_min)) RangeError(kErrAtOrBelowFreezing, -1, -1, -1, -1);
  RH = RH_from_X(T, x, p);
  // The ratio is cut before enthalpy and vapour pressure are derived from it, so all four values
  // describe the same saturated state. Air asked for at 120 % therefore ends at 100 % with a
  // smaller x, and its h may differ from the one given to SetH_T.
  if (RH >= 100) {  // supersaturated air is brought back to saturation
    RH = 100;
    x = X_from_RH(T, 100, p);
  }
  h = H_from_X(T, x);
  p_w = Pw_from_X(x, p);
  Calc_Rho();
  Calc_cp();
  Calc_Lambda();
  Calc_Visc();
  Pr = Myy * Cp / Lambda;
  Valid = true;
}

void TIlma::Calc_Rho() { Rho = Rho_MoistAir(T, p_w, p); }

void TIlma::Calc_cp() {
  int32_t code = 0;
  Cp = Cp_Air(T, p, code);
  // A code from the property function becomes a note; the value it returned is still used.
  if (code != 0) AddNote(code);
}

void TIlma::Calc_Lambda() {
  int32_t code = 0;
  Lambda = Lambda_Air(T, p, code);
  if (code != 0) AddNote(code);
}

void TIlma::Calc_Visc() {
  int32_t code = 0;
  Myy = Myy_Air(T, p, code);
  if (code != 0) AddNote(code);
  // Uses the density just calculated, so Calc_Rho must have run.
  Nyy = Myy / Rho;
}

void TIlma::RangeError(int32_t code, double tMin, double tMax, double cMin, double cMax) {
  // The values of air are reset first, because the base method throws and nothing after it would
  // run.
  RH = -100;
  h = 0;
  p_w = -1;
  TValiaine::RangeError(code, tMin, tMax, cMin, cMax);
}

// --------------------------------------------------------------------- TVesi

namespace {
// Dynamic viscosity of water, Pa s.
LD WaterViscosity(LD T) {
  // Three fits cover the range, and each limit belongs to the fit above it: exactly 350 K uses the
  // second one.
  if (T < 350) return 0.001L * std::exp(0.030185L - 2191.6L / T + 638605 / (T * T));
  if (T < 500) return 0.001L * std::exp(13.18574L / T - 3.2295L + 265531 / (T * T));
  return 0.001L * std::exp(5875.87L / T - 8.77361L - 1282750 / (T * T));
}
}  // namespace

TVesi::TVesi() : TFixedLiquid(AineVesi) { Calc_T_min(); }

void TVesi::CalcAll() {
  // Too hot is refused before any correlation runs; too cold is left to the T_min test in
  // CalcBase, and 273.15 only serves the message.
  if (T > 490) RangeError(kErrAboveRange, 273.15, 490, -1, -1);
  CalcBase();
}

void TVesi::Calc_Rho() {
  const LD T1 = T;
  // Large terms nearly cancel: at 300 K values of up to about 9620 leave roughly 996.6, so a
  // coefficient shortened by a few digits shifts the density visibly.
  Rho = static_cast<double>(25.7042L * T1 - 1288.0138L - 0.10688488L * T1 * T1 + 1.9725563e-4L * T1 * T1 * T1 -
                            1.3986014e-7L * T1 * T1 * T1 * T1);
}

void TVesi::Calc_cp() {
  const LD T1 = T;
  // The polynomial gives kJ/(kg K), about 4.17 at 300 K, and the factor 1000 makes it J/(kg K).
  Cp = static_cast<double>(1000 * (17.6611L - 0.14794L * T1 + 6.08619e-4L * T1 * T1 -
                                   1.11867e-6L * T1 * T1 * T1 + 7.80297e-10L * T1 * T1 * T1 * T1));
}

void TVesi::Calc_Lambda() {
  const LD T1 = T;
  Lambda = static_cast<double>(0.00717851L * T1 - 0.61694L - 1.167e-5L * T1 * T1 + 4.70358e-9L * T1 * T1 * T1);
}

void TVesi::Calc_Visc() {
  // The water fit gives the dynamic viscosity, so the kinematic one is derived. The media fitted
  // in mm2/s go the other way.
  Myy = static_cast<double>(WaterViscosity(T));
  Nyy = Myy / Rho;
}

// -------------------------------------------------------------------- TTemper

TTemper::TTemper(TAineKoodi aine) : TFixedLiquid(aine) { Calc_T_min(); }

void TTemper::Calc_T_min() {
  // The limits are -20, -40 and -57 degC. The last one serves any code other than the first two,
  // as do the final branches of the correlations below.
  T_min = Aine == AineTemper20 ? 253.15 : Aine == AineTemper40 ? 233.15 : 216.15;
}

void TTemper::CalcAll() {
  // There are two upper limits: above 50 degC the state is refused, from 40 to 50 degC it is
  // calculated and gets a note. AineTemper60 also gets a note between its T_min of 216.15 K and
  // 223.15 K.
  if (T > 323.15) RangeError(kErrAboveRange, -1, 323.15, -1, -1);
  CalcBase();
  if (T > 313.15) {
    AddNote(kErrAboveRange);
  } else if (Aine == AineTemper60 && T < 223.15) {
    AddNote(kErrBelowRange);
  }
}

void TTemper::Calc_Rho() {
  const LD T1 = T;
  LD r;
  if (Aine == AineTemper20) {
    r = -9.590879e-4L * T1 * T1 + 0.293355L * T1 + 1149.21L;
  } else if (Aine == AineTemper40) {
    r = -8.045e-4L * T1 * T1 + 0.084768L * T1 + 1272.3L;
  } else {
    r = -0.0022923L * T1 * T1 + 0.83396L * T1 + 1208.1L;
  }
  Rho = static_cast<double>(r);
}

void TTemper::Calc_cp() {
  const LD T1 = T;
  LD c;
  if (Aine == AineTemper20) {
    // Linear in T and in kJ/(kg K): at 273.15 K this gives about 3.291, stored as 3291 J/(kg K).
    c = 0.0022876L * T1 + 2.6657L;
  } else if (Aine == AineTemper40) {
    c = 0.0030326L * T1 + 1.8909L;
  } else {
    c = 0.0027405L * T1 + 1.6309L;
  }
  Cp = static_cast<double>(1000 * c);
}

void TTemper::Calc_Lambda() {
  const LD T1 = T;
  LD l;
  if (Aine == AineTemper20) {
    l = 0.0013033L * T1 + 0.11893L;
  } else if (Aine == AineTemper40) {
    l = 9.461e-4L * T1 + 0.17119L;
  } else {
    l = 3.1107e-6L * T1 * T1 - 8.2348e-4L * T1 + 0.4045L;
  }
  Lambda = static_cast<double>(l);
}

void TTemper::Calc_Visc() {
  const LD T1 = T;
  LD nu;  // mm2/s
  if (Aine == AineTemper20) {
    static const LD a[] = {7.889008447545e-7L, -9.36117363649e-4L, 0.4170396213351L, -82.72151945727L,
                           6169.463344733L};
    nu = PolyHigh(a, T1);
  } else if (Aine == AineTemper40) {
    static const LD cold[] = {-0.00442608695652122L, 3.39514329192508L, -868.581158512325L, 74124.1775756225L};
    static const LD warm[] = {-5.76851852e-5L, 0.0531784583L, -16.3858243L, 1689.58314L};
    // The cold and warm sets meet at -10 degC, and exactly 263.15 K uses the warm one.
    nu = T1 < 263.15L ? PolyHigh(cold, T1) : PolyHigh(warm, T1);
  } else {
    static const LD cold[] = {-8.750000000006e-5L, 0.07931916666673L, -26.52260681252L, 3856.430562518L,
                              -203987.2562811L};
    static const LD warm[] = {4.999999999233e-8L, -7.245416665568e-5L, 0.04188296124371L, -12.06832938447L,
                              1732.584757687L, -99083.99594504L};
    nu = T1 < 263.15L ? PolyHigh(cold, T1) : PolyHigh(warm, T1);
  }
  // The fit is in mm2/s, so 1e-6 brings it to m2/s; multiplying by the density gives Pa s.
  Nyy = static_cast<double>(1e-6L * nu);
  Myy = Nyy * Rho;
}

// -------------------------------------------------------------------- TRimula

TRimula::TRimula() : TFixedLiquid(AineRimula) { Calc_T_min(); }

void TRimula::CalcAll() {
  // This medium has a fixed lower limit of its own, tested ahead of T_min, so that the error can
  // name both ends of the range.
  if (T < 283) RangeError(kErrBelowRange, 283, 373.15, -1, -1);
  if (T > 373.15) RangeError(kErrAboveRange, 283, 373.15, -1, -1);
  CalcBase();
}

// Linear around 15 degC: 890 there and 864 at 55 degC.
void TRimula::Calc_Rho() { Rho = 890 - 0.65 * (t - 15); }

void TRimula::Calc_cp() {
  // t is in degC here; at 0 degC this gives about 1789 J/(kg K).
  Cp = static_cast<double>((132400 / std::sqrt(890.0L)) * (0.403L + 0.00081L * t));
}

void TRimula::Calc_Lambda() { Lambda = 0.13168539325842696 * (1 - 0.00054 * t); }

void TRimula::Calc_Visc() {
  static const LD a[] = {2.1077e-5L, -0.0059699L, 0.64558L, -32.447L, 674.48L};
  // This polynomial takes degC, unlike the other viscosity polynomials, which take K. At 0 degC
  // only the last coefficient is left, 674.48 mm2/s.
  Nyy = static_cast<double>(1e-6L * PolyHigh(a, static_cast<LD>(t)));
  Myy = Nyy * Rho;
}

// ------------------------------------------------------------------ TFreezium

TFreezium::TFreezium(double pressure, double concentration)
    : TValiaine(AineFreezium, PhaseLiquid, pressure, concentration) {
  Calc_T_min();
}

void TFreezium::Calc_T_min() {
  static const LD a[] = {-3.027e-5L, 0.0026568L, -0.089526L, 0.41725L, 273.15L};
  T_min = static_cast<double>(PolyHigh(a, static_cast<LD>(C)));
  // The polynomial rises above the freezing point of water for weak solutions, to about 273.31 K
  // at C = 5, so it is capped.
  if (T_min > 273.15) T_min = 273.15;
}

void TFreezium::CalcAll() {
  // 50 degC is the 323.15 K of the message. The lower temperature limit depends on C and is passed
  // as -1, which leaves it out of the text.
  if (t > 50) RangeError(kErrAboveRange, -1, 323.15, 19, 50);
  if (C > 50) RangeError(kErrConcentrationAbove, -1, 323.15, 19, 50);
  if (C < 19) RangeError(kErrConcentrationBelow, -1, 323.15, 19, 50);
  CalcBase();
  if (t > 40.1) AddNote(kErrAboveRange);
}

void TFreezium::Calc_Rho() {
  // The correlations of this medium take fractions, percent and degC each divided by 100. C = 30
  // and t = 20 become 0.3 and 0.2, and the density comes to about 1182.
  const LD c = C / 100.0L, tau = t / 100.0L;
  Rho = static_cast<double>(1000 * (1.015L + 0.462L * c + 0.406L * c * c - 0.04L * tau));
}

void TFreezium::Calc_cp() {
  const LD c = C / 100.0L, tau = t / 100.0L;
  Cp = static_cast<double>(1000 * (4.15L * std::exp(-0.9L * c) + 0.63L * tau * c));
}

void TFreezium::Calc_Lambda() {
  const LD c = C / 100.0L, tau = t / 100.0L;
  Lambda = static_cast<double>(0.53L - 0.08L * c + 0.18L * tau - 0.16L * c * tau);
}

void TFreezium::Calc_Visc() {
  const LD c = C / 100.0L, tau = t / 100.0L;
  Nyy = static_cast<double>(
      1e-6L * std::pow(10.0L, 0.32L - 0.7L * c + 2.26L * c * c - 1.26L * tau + 1.12L * tau * tau -
                                  0.894L * tau * tau * tau));
  Myy = Nyy * Rho;
}

// --------------------------------------------------------- TPropyleeniGlykoli

TPropyleeniGlykoli::TPropyleeniGlykoli(double pressure, double concentration)
    : TValiaine(AinePropyleeniGlykoli, PhaseLiquid, pressure, concentration) {
  Calc_T_min();
}

void TPropyleeniGlykoli::Calc_T_min() {
  static const LD a[] = {-1.479975708e-6L, 1.931687584e-4L, -0.008782727644L, 0.1534711868L, -1.209457874L,
                         273.15L};
  // C is in percent. At C = 0 this is 273.15 K, and at C = 30 about 258.4 K.
  T_min = static_cast<double>(PolyHigh(a, static_cast<LD>(C)));
}

long double TConcentrationPower::Of(double concentration) {
  // Remembers the last power, so a run of temperatures at one concentration costs a single pow.
  // FMade covers the first call, when FConcentration does not yet belong to a calculated value.
  // The exact comparison is intended: any change of C makes a new value.
  if (!FMade || concentration != FConcentration) {
    FValue = std::pow(FBase, -static_cast<LD>(concentration));
    FConcentration = concentration;
    FMade = true;
  }
  return FValue;
}

void TPropyleeniGlykoli::CalcAll() {
  if (T > 343.15) RangeError(kErrAboveRange, -1, 343.15, 0, 60);
  if (C > 60) RangeError(kErrConcentrationAbove, -1, 343.15, 0, 60);
  CalcBase();
}

void TPropyleeniGlykoli::Calc_Rho() {
  const LD T1 = T, c = C;
  Rho = static_cast<double>(-0.5774508119L * c + 561.1156616L - (0.4260420203L * T1 - 559.21545L) +
                            416.8253479L * c / T1);
}

void TPropyleeniGlykoli::Calc_cp() {
  const LD T1 = T;
  // The concentration enters only through the remembered factor, the temperature only through the
  // polynomial.
  Cp = static_cast<double>(FCpFactor.Of(C) * (0.0059553L * T1 * T1 - 2.4433L * T1 + 4547.3L));
}

void TPropyleeniGlykoli::Calc_Lambda() {
  Lambda = static_cast<double>((0.05502230301L * T + 32.35997009L) / (74.91436005L + C));
}

namespace {
// nu = 1e-6 exp(a C^2 + b C + c + d T^2 + e T + f C / T), m2/s.
struct TGlycolNuSet {
  LD a, b, c, d, e, f;
};
LD GlycolNu(const TGlycolNuSet& s, LD C, LD T) {
  // T must be in K, both for the fit and because it is a divisor.
  return 1e-6L * std::exp(s.a * C * C + s.b * C + s.c + s.d * T * T + s.e * T + s.f * C / T);
}
// The set A below T1, B above T2, linear in T between the two end values.
LD BlendedGlycolNu(const TGlycolNuSet& A, const TGlycolNuSet& B, LD T1, LD T2, LD C, LD T) {
  // The sets are evaluated at the ends of the gap, not at T, so neither is used outside its own
  // range and the curve stays continuous. At 278.15 K between 275.15 and 281.15 K the result is
  // the mean of the two end values.
  const LD a = GlycolNu(A, C, T1);
  const LD b = GlycolNu(B, C, T2);
  return a + (b - a) * (T - T1) / (T2 - T1);
}
}  // namespace

void TPropyleeniGlykoli::Calc_Visc() {
  static const TGlycolNuSet A{3.0303437e-5L, -0.1082251L, 42.283146L, 4.3383541e-4L, -0.27110158L, 40.905716L};
  static const TGlycolNuSet B{4.1820909e-5L, -0.088597196L, 33.346792L, 3.1389022e-4L, -0.20560698L, 35.373803L};
  static const TGlycolNuSet Cs{6.6849316e-5L, -0.060469329L, 22.52179L, 1.7598919e-4L, -0.12824309L, 26.743586L};
  const LD T1 = T, c = C;
  LD nu;
  // Each set has its own range with a 6 K transition between neighbours. At every border the blend
  // equals the value of the adjoining set, so it does not matter for the result which side
  // includes the border.
  if (T1 < 275.15L) {
    nu = GlycolNu(A, c, T1);
  } else if (T1 <= 281.15L) {
    nu = BlendedGlycolNu(A, B, 275.15L, 281.15L, c, T1);
  } else if (T1 < 295.15L) {
    nu = GlycolNu(B, c, T1);
  } else if (T1 < 301.15L) {
    nu = BlendedGlycolNu(B, Cs, 295.15L, 301.15L, c, T1);
  } else {
    nu = GlycolNu(Cs, c, T1);
  }
  Nyy = static_cast<double>(nu);
  Myy = Nyy * Rho;
}

// -------------------------------------------------------------- TEthylAlcohol

TEthylAlcohol::TEthylAlcohol(double pressure, double concentration)
    : TValiaine(AineEthylAlcohol, PhaseLiquid, pressure, concentration) {
  Calc_T_min();
}

void TEthylAlcohol::Calc_T_min() {
  static const LD a[] = {-1.25e-7L, 2.0806218e-5L, -0.0012675795L, 0.029448662L, -0.79444324L, 273.15L};
  T_min = static_cast<double>(PolyHigh(a, static_cast<LD>(C)));
}

void TEthylAlcohol::CalcAll() {
  if (T > 323.15) RangeError(kErrAboveRange, -1, 323.15, 0, 60);
  if (C > 60) RangeError(kErrConcentrationAbove, -1, 323.15, 0, 60);
  CalcBase();
  // Notes cover the outer parts of the allowed range: 45 to 50 degC, above 50 % and below 20 %.
  // They must follow CalcBase, which clears the list.
  if (T > 318.15) AddNote(kErrAboveRange);
  if (C > 50) {
    AddNote(kErrConcentrationAbove);
  } else if (C < 20) {
    AddNote(kErrConcentrationBelow);
  }
}

void TEthylAlcohol::Calc_Rho() {
  const LD T1 = T, c = C;
  Rho = static_cast<double>(-1.6541826L * c + 583.95215L - (0.5999406L * T1 - 581.98761L) + 79.897476L * c / T1);
}

void TEthylAlcohol::Calc_cp() {
  const LD T1 = T, c = C;
  Cp = static_cast<double>(-0.024022107L * T1 * T1 + 10.789755L * T1 - 0.45175284L * c * c - 22.444392L * c +
                           0.11914557L * c * T1 + 3165.3516L);
}

void TEthylAlcohol::Calc_Lambda() {
  const LD T1 = T, c = C;
  Lambda = static_cast<double>(1.3090325e-6L * T1 * T1 - 4.5473705e-4L * T1 + 2.4965497e-5L * c * c -
                               0.0062984829L * c + 0.62091827L);
}

namespace {
// Dynamic viscosity of a 0, 10, ..., 60 % ethyl alcohol grade, Pa s.
LD EthylAlcoholGradeMyy(int grade, LD T) {
  switch (grade) {
    case 0: {
      // A mixture can be colder than water can stay liquid, and its lowest grade pair still needs
      // a water value. Below 273.15 K the value at 273.15 K is held.
      const LD Tw = T > 273.15L ? T : 273.15L;
      return 0.001L * std::exp(0.030185L - 2191.6L / Tw + 638605 / (Tw * Tw));
    }
    case 10: {
      static const LD a[] = {9.3654238e-7L, -0.0014916484L, 0.94147741L, -294.58689L, 45718.467L, -2815946.4L};
      return 1e-5L * PolyHigh(a, T);
    }
    case 20: {
      static const LD a[] = {2.8645401e-6L, -0.0041815582L, 2.4306969L, -702.94555L, 101068.84L, -5774400.7L};
      return 1e-5L * PolyHigh(a, T);
    }
    case 30: {
      static const LD a[] = {-5.537199e-6L, 0.0081672196L, -4.8251596L, 1427.62L, -211588.5L, 12571181.0L};
      return 1e-5L * PolyHigh(a, T);
    }
    default: {
      struct Set {
        LD a, b, c, d, e;
      };
      // The grades 40, 50 and 60 use an exponential in powers of 1/T and sit at index 0, 1 and 2.
      static const Set sets[] = {{1828.5516L, 1.2982699L, -881016.74L, 211558730.0L, 3172832.4L},
                                 {42384.66L, -49.650718L, -11521566.0L, 1128932500.0L, 17516812.0L},
                                 {17271.822L, -20.025622L, -4386909.4L, 446759360.0L, 0}};
      const Set& s = sets[(grade - 40) / 10];
      return 1e-5L * std::exp(s.a / T + s.b + s.c / (T * T) + s.d / (T * T * T) + s.e / (T * T * T * T));
    }
  }
}
}  // namespace

void TEthylAlcohol::Calc_Visc() {
  // The first grade pair whose interval holds C; the top one reaches 60.1 %.
  int low = -1;
  for (int g = 0; g <= 50; g += 10) {
    // The small margin over 60 keeps a concentration that exceeds it by a rounding error inside
    // the last pair.
    const double top = g == 50 ? 60.1 : g + 10;
    if (C >= g && C <= top) {
      // The first match wins, so C = 10 belongs to the pair 0 and 10 with full weight on the upper
      // grade, the same value the next pair would give.
      low = g;
      break;
    }
  }
  // A negative C reaches this point, because CalcAll tests only the upper concentration limit.
  if (low < 0) throw EInternalError("KD: Internal error 1 in TEthylAlcohol.Calc_Visc() in PAineOm");
  const LD m0 = EthylAlcoholGradeMyy(low, T);
  const LD m1 = EthylAlcoholGradeMyy(low + 10, T);
  // Linear between the grades: C = 25 gives low = 20 and a weight of 0.5.
  Myy = static_cast<double>(m0 + (m1 - m0) * 0.1L * (C - low));
  Nyy = Myy / Rho;
}

// ----------------------------------------------------------------- TPekasol50

TPekasol50::TPekasol50(double pressure, double concentration)
    : TValiaine(AinePekasol50, PhaseLiquid, pressure, concentration) {
  Calc_T_min();
}

void TPekasol50::Calc_T_min() {
  const LD c = C;
  // The pieces meet at their borders: at C = 70 both formulas give 248.145 K and at C = 90 both
  // give 233.145 K. Changing one piece alone would put a step into the freezing limit.
  if (C >= 90) {
    T_min = static_cast<double>(323.15L - c - 0.005L);
  } else if (C >= 70) {
    T_min = static_cast<double>(-0.025L * c * c + 3.25L * c + 143.2L - 0.055L);
  } else if (C >= 50) {
    T_min = static_cast<double>(-0.025L * c * c + 2.25L * c + 213.2L - 0.055L);
  } else {
    // Because this method also runs from the constructor and from SetKonsentraatio, a
    // concentration below 50 throws there already, before any temperature is set.
    RangeError(kErrConcentrationBelow, -1, -1, 50, 100);
  }
}

void TPekasol50::CalcAll() {
  if (T > 355.15) RangeError(kErrAboveRange, -1, 355.15, 50, 100);
  if (C < 50) RangeError(kErrConcentrationBelow, -1, 355.15, 50, 100);
  CalcBase();
}

void TPekasol50::Calc_Rho() {
  const LD T1 = T, c = C;
  Rho = static_cast<double>(1000 * ((46.376132L + T1) * 0.0027394376L * (161.05665L + c) / (4.5084384L + T1) +
                                    0.4693839L));
}

void TPekasol50::Calc_Lambda() {
  const LD T1 = T, c = C;
  // The division by c relies on C being at least 50, which is tested before this runs.
  Lambda = static_cast<double>(0.0073002342L * c - 9.6058375e-4L * T1 + 0.056335926L * T1 / c +
                               2.6787789e-6L * T1 * T1 - 3.3699545e-5L * c * c);
}

namespace {
// The lower grade (50, 60, ..., 90) of the pair around C; -1 below 50.
int PekasolLowGrade(double C) {
  // Searching from the top makes 90 the lower grade for everything from 90 up, so C = 100 uses the
  // pair 90 and 100 with a weight of 1.
  for (int g = 90; g >= 50; g -= 10) {
    if (C >= g) return g;
  }
  return -1;
}

LD PekasolGradeCp(int grade, LD T) {  // kJ/(kg K)
  static const LD a[6][4] = {{-1.10722612e-7L, 1.55009034e-4L, -0.0575496018L, 10.1192036L},
                             {4.35569641e-8L, 3.58847132e-7L, -0.00727057728L, 4.63335518L},
                             {-6.59188831e-8L, 8.80015427e-5L, -0.0308720905L, 6.62829153L},
                             {-6.34550637e-8L, 7.39152239e-5L, -0.0236864248L, 5.54036988L},
                             {-4.95337996e-8L, 4.90570056e-5L, -0.0131536553L, 4.13883091L},
                             {-4.97051968e-8L, 3.50006244e-5L, -0.00527170941L, 2.98650901L}};
  // Grade 50 is row 0 and grade 100 row 5.
  return PolyHigh(a[(grade - 50) / 10], T);
}

LD PekasolGradeNu(int grade, LD T) {  // mm2/s
  // Shorter polynomials are filled up with a leading zero, which does not change their value.
  static const LD g50[] = {0, 1.20629642e-7L, -1.58835727e-4L, 0.0783898296L, -17.1816098L, 1412.16814L};
  static const LD g60[] = {-3.16886287e-9L, 5.04086663e-6L, -0.00320746085L, 1.02056812L, -162.415739L, 10345.7263L};
  static const LD g70[] = {-6.31089123e-9L, 9.89883488e-6L, -0.00620327285L, 1.9416375L, -303.60805L, 18979.7503L};
  static const LD g80c[] = {0, 5.83798371e-6L, -0.00640006311L, 2.63398494L, -482.433764L, 33190.1606L};
  static const LD g80w[] = {0, 8.14373247e-8L, -1.08031079e-4L, 0.0538157629L, -11.950967L, 1000.52647L};
  static const LD g90c[] = {0, 1.83439211e-5L, -0.0193533886L, 7.66423036L, -1350.52921L, 89370.6521L};
  static const LD g90w[] = {0, 1.4364791e-7L, -1.88123607e-4L, 0.0926099945L, -20.3382151L, 1684.05712L};
  static const LD g100c[] = {0, 4.63111221e-5L, -0.0479514751L, 18.6274533L, -3218.22747L, 208699.612L};
  static const LD g100w[] = {0, 1.96678193e-7L, -2.60121731e-4L, 0.129559683L, -28.8369585L, 2423.34763L};
  switch (grade) {
    case 50: return PolyHigh(g50, T);
    case 60: return PolyHigh(g60, T);
    case 70: return PolyHigh(g70, T);
    // From grade 80 up one polynomial does not cover the range: 80 changes sets at 10 degC, 90 and
    // 100 at 0 degC. The border itself belongs to the warm set.
    case 80: return T < 283.15L ? PolyHigh(g80c, T) : PolyHigh(g80w, T);
    case 90: return T < 273.15L ? PolyHigh(g90c, T) : PolyHigh(g90w, T);
    default: return T < 273.15L ? PolyHigh(g100c, T) : PolyHigh(g100w, T);
  }
}
}  // namespace

void TPekasol50::Calc_cp() {
  const int low = PekasolLowGrade(C);
  if (low < 0) RangeError(kErrConcentrationBelow, -1, -1, 50, 100);
  // Both grades are evaluated at the same T and weighted by C: for C = 65 the pair is 60 and 70
  // with half of each.
  const LD a = PekasolGradeCp(low, T), b = PekasolGradeCp(low + 10, T);
  Cp = static_cast<double>(1000 * (a + (b - a) * 0.1L * (C - low)));
}

void TPekasol50::Calc_Visc() {
  const int low = PekasolLowGrade(C);
  if (low < 0) RangeError(kErrConcentrationBelow, -1, -1, 50, 100);
  const LD a = PekasolGradeNu(low, T), b = PekasolGradeNu(low + 10, T);
  // Interpolation is done on the kinematic values in mm2/s; the dynamic viscosity then follows
  // from the density of the actual mixture.
  Nyy = static_cast<double>(1e-6L * (a + (b - a) * 0.1L * (C - low)));
  Myy = Nyy * Rho;
}

// ------------------------------------------------------------------- TTyfoxit

TTyfoxit::TTyfoxit(double pressure, double concentration)
    : TValiaine(AineTyfoxit, PhaseLiquid, pressure, concentration) {
  Calc_T_min();
}

void TTyfoxit::Calc_T_min() {
  const LD c = C;
  // C is a density here, between 1.1 and 1.24. Terms in the billions have to cancel down to a
  // temperature in K, so the coefficients need all their digits and the sum needs long double.
  if (C < 1.18) {
    static const LD a[] = {-3240740729.0L,      22189102484.2125L, -63293999061.2172L, 96276992324.4391L,
                           -82365122164.2736L, 37575185126.048L,  -7141439870.30664L};
    T_min = static_cast<double>(PolyHigh(a, c) + 0.7L);
  } else {
    static const LD a[] = {1458267797.0L,      -11021803079.76L,  34652859906.4576L, -58017210614.7538L,
                           54560030784.5108L, -27328059345.7748L, 5696205488.5897L};
    T_min = static_cast<double>(PolyHigh(a, c));
  }
}

void TTyfoxit::CalcAll() {
  // Above 60 degC the state is refused; between 50 and 60 degC it is calculated and gets a note.
  if (T > 333.15) RangeError(kErrAboveRange, -1, 333.15, 1.1, 1.24);
  if (C < 1.1 || C > 1.24) RangeError(kErrConcentrationBelow, -1, 333.15, 1.1, 1.24);
  CalcBase();
  if (T > 323.15) AddNote(kErrAboveRange);
}

namespace {
// The grade pair around C (index of the lower grade 0..2 of 1.10, 1.15,
// 1.20, 1.24) and the weight of the upper grade; index -1 below 1.1.
struct TTyfoxitPair {
  int low;
  LD weight;
};
TTyfoxitPair TyfoxitPair(double C) {
  // The grades are not evenly spaced: the upper pair is 0.04 apart, hence the factor 25, and the
  // others 0.05, hence 20. C = 1.22 gives index 2 and weight 0.5, and C = 1.24 gives index 2 and
  // weight 1.
  if (C >= 1.2) return {2, 25 * (C - 1.2L)};
  if (C >= 1.15) return {1, 20 * (C - 1.15L)};
  if (C >= 1.1) return {0, 20 * (C - 1.1L)};
  return {-1, 0};
}

// Property kinds of the Tyfoxit grade table.
enum class TyfoxitProp { Rho, Cp, Lambda, Nu };

LD TyfoxitGrade(TyfoxitProp prop, int grade, LD T) {
  switch (prop) {
    case TyfoxitProp::Rho: {
      static const LD base[] = {1.2173L, 1.2673L, 1.3173L, 1.3573L};
      // In g/cm^3: at 293.15 K the first grade gives about 1.100, which is its nominal density.
      return base[grade] - 0.0004L * T;
    }
    case TyfoxitProp::Cp: {
      switch (grade) {
        case 0: return 0.0023214L * T + 2.8666L;
        case 1: return 0.0021905L * T + 2.6538L;
        case 2: return 0.0022424L * T + 2.4183L;
        // The top grade is the only one whose heat capacity is quadratic in T.
        default: return -4.411e-6L * T * T + 0.0052822L * T + 1.7821L;
      }
    }
    case TyfoxitProp::Lambda: {
      switch (grade) {
        case 0: return 0.00071786L * T + 0.32085L;
        case 1: return 0.0007L * T + 0.2938L;
        case 2: return 0.00066242L * T + 0.27365L;
        default: return 0.00062823L * T + 0.25778L;
      }
    }
    case TyfoxitProp::Nu:
    default: {
      static const LD g110[] = {0, -9.15078751e-9L, 1.36570128e-5L, -0.00815373517L, 2.43498269L, -363.860053L,
                                21776.4652L};
      static const LD g115[] = {5.98389689e-10L, -1.06263465e-6L, 7.85204799e-4L, -0.309040823L, 68.3344979L,
                                -8049.64496L, 394709.865L};
      static const LD g120w[] = {2.70833334e-10L, -4.98000161e-7L, 3.8110111e-4L, -0.155376231L, 35.5992727L,
                                 -4346.70494L, 221021.337L};
      static const LD g120c[] = {0, 0, 0, -0.00748875029L, 5.5619189L, -1377.87084L, 113876.343L};
      static const LD g124w[] = {5.69444449618806e-10L, -1.03605097064497e-6L, 7.8447717855393e-4L,
                                 -0.316446369999876L,   71.7327486798093L,    -8665.18386122027L,
                                 435876.351844797L};
      static const LD g124c[] = {0, 5.21973544944515e-6L, -0.00607264337266655L, 2.81192679607153L,
                                 -647.33755364447L, 74022.8811145015L, -3359589.21598455L};
      switch (grade) {
        case 0: return PolyHigh(g110, T);
        case 1: return PolyHigh(g115, T);
        // Only the two strongest grades have a cold set, used at -20 degC and below. Leading zeros
        // in the tables again stand for a lower degree.
        case 2: return T > 253.15L ? PolyHigh(g120w, T) : PolyHigh(g120c, T);
        default: return T > 253.15L ? PolyHigh(g124w, T) : PolyHigh(g124c, T);
      }
    }
  }
}
}  // namespace

// Interpolates one property between the two grades around C.
#define KD_TYFOXIT_VALUE(prop, out)                                              \
  do {                                                                           \
    const TTyfoxitPair pair = TyfoxitPair(C);                                    \
    if (pair.low < 0) RangeError(kErrConcentrationBelow, -1, 333.15, 1.1, 1.24); \
    const LD a = TyfoxitGrade(prop, pair.low, T);                                \
    const LD b = TyfoxitGrade(prop, pair.low + 1, T);                            \
    out = a + (b - a) * pair.weight;                                             \
  } while (0)

void TTyfoxit::Calc_Rho() {
  LD v;
  // The macro reads the members C and T, throws below 1.1 and otherwise writes the interpolated
  // value to v. It uses grade low + 1, which stays within the four grades as low is at most 2.
  KD_TYFOXIT_VALUE(TyfoxitProp::Rho, v);
  Rho = static_cast<double>(1000 * v);
}

void TTyfoxit::Calc_cp() {
  LD v;
  KD_TYFOXIT_VALUE(TyfoxitProp::Cp, v);
  // The table is in kJ/(kg K).
  Cp = static_cast<double>(1000 * v);
}

void TTyfoxit::Calc_Lambda() {
  LD v;
  KD_TYFOXIT_VALUE(TyfoxitProp::Lambda, v);
  Lambda = static_cast<double>(v);
}

void TTyfoxit::Calc_Visc() {
  LD v;
  KD_TYFOXIT_VALUE(TyfoxitProp::Nu, v);
  // The table is in mm2/s, and Rho must already belong to this state.
  Nyy = static_cast<double>(1e-6L * v);
  Myy = Nyy * Rho;
}

#undef KD_TYFOXIT_VALUE

// ----------------------------------------------------------- TEtyleeniGlykoli

TEtyleeniGlykoli_LT::TEtyleeniGlykoli_LT(double pressure, double concentration)
    : TValiaine(AineEtyleeniGlykoli, PhaseLiquid, pressure, concentration) {}

void TEtyleeniGlykoli_LT::Calc_Rho() {
  const LD T1 = T, c = C;
  Rho = static_cast<double>(0.07640268654L * c + 555.1940918L - (0.3682529628L * T1 - 553.1713867L) +
                            338.9705505L * c / T1);
}

void TEtyleeniGlykoli_LT::Calc_cp() {
  const LD T1 = T;
  // The same remembered power of the concentration as for propylene glycol, with its own
  // temperature polynomial.
  Cp = static_cast<double>(FCpFactor.Of(C) * (-0.040188L * T1 * T1 + 28.463L * T1 - 526.57L));
}

void TEtyleeniGlykoli_LT::Calc_Lambda() {
  Lambda = static_cast<double>((0.05299274623L * T + 49.04990005L) / (100.5753098L + C));
}

void TEtyleeniGlykoli_LT::Calc_Visc() {
  static const TGlycolNuSet A{8.5129992e-5L, -0.038026672L, 22.866653L, 1.9178374e-4L, -0.13417502L, 17.195461L};
  static const TGlycolNuSet B{1.2115847e-5L, -0.015171739L, 17.996524L, 1.2798823e-4L, -0.098888722L, 11.563326L};
  const LD T1 = T, c = C;
  LD nu;
  // One transition from 290.15 to 296.15 K joins the two sets; at its ends the blend equals the
  // set that continues there.
  if (T1 < 290.15L) {
    nu = GlycolNu(A, c, T1);
  } else if (T1 <= 296.15L) {
    nu = BlendedGlycolNu(A, B, 290.15L, 296.15L, c, T1);
  } else {
    nu = GlycolNu(B, c, T1);
  }
  Nyy = static_cast<double>(nu);
  Myy = Nyy * Rho;
}

TEtyleeniGlykoli_HT::TEtyleeniGlykoli_HT(double pressure, double concentration)
    : TValiaine(AineEtyleeniGlykoli, PhaseLiquid, pressure, concentration) {}

namespace {
// The lower grade (10, 20, 30, 40) of the pair around C; -1 below 10.
int EgHighLowGrade(double C) {
  // C = 50 gives 40, so the pair 40 and 50 is used with a weight of 1 and no grade above 50 is
  // asked for.
  for (int g = 40; g >= 10; g -= 10) {
    if (C >= g) return g;
  }
  return -1;
}
}  // namespace

#define KD_EG_HIGH_VALUE(table, out)                                          \
  do {                                                                        \
    const int low = EgHighLowGrade(C);                                        \
    if (low < 0) RangeError(kErrConcentrationBelow, -1, -1, 10, 50);         \
    const LD a = table(low, T);                                               \
    const LD b = table(low + 10, T);                                          \
    out = a + (b - a) * 0.1L * (C - low);                                     \
  } while (0)

namespace {
LD EgHighRho(int grade, LD T) {
  static const LD a[5][2] = {{-0.8314L, 1280.1L}, {-0.8385L, 1292.8L}, {-0.8207L, 1296.3L},
                             {-0.8421L, 1314.6L}, {-0.8064L, 1310.3L}};
  // Grade 10 is row 0 and grade 50 row 4.
  return PolyHigh(a[grade / 10 - 1], T);
}
LD EgHighLambda(int grade, LD T) {
  switch (grade) {
    case 10: return 0.00075L * T + 0.34157L;
    case 20: return 0.00041071L * T + 0.4121L;
    // The grades 30 and 40 have a constant conductivity, so between them T has no effect.
    case 30: return 0.52L;
    case 40: return 0.465L;
    default: return -0.00028571L * T + 0.51947L;
  }
}
LD EgHighCp(int grade, LD T) {  // kJ/(kg K)
  static const LD a[5][5] = {{-3.7879e-9L, 6.2346e-6L, -0.003825L, 1.0391L, -101.51L},
                             {7.5758e-9L, -1.1914e-5L, 0.0070364L, -1.848L, 185.99L},
                             {1.5152e-8L, -2.4383e-5L, 0.014695L, -3.9283L, 396.81L},
                             {1.1364e-8L, -1.8704e-5L, 0.011525L, -3.1477L, 325.09L},
                             {-3.0303e-8L, 4.8766e-5L, -0.029406L, 7.8782L, -787.83L}};
  return PolyHigh(a[grade / 10 - 1], T);
}
LD EgHighNu(int grade, LD T) {  // mm2/s
  static const LD a[5][5] = {
      {4.111394303e-8L, -6.536530638e-5L, 0.03897286781L, -10.3300298L, 1027.472855L},
      {-3.530798238e-8L, 5.553698624e-5L, -0.03268475747L, 8.526521697L, -831.2315556L},
      {1.788578241e-8L, -2.853099545e-5L, 0.01709569997L, -4.563974903L, 458.740621L},
      {-4.161719843e-8L, 6.501614912e-5L, -0.03801355001L, 9.852905481L, -954.210361L},
      {4.478627913e-9L, -7.149900585e-6L, 0.004339357206L, -1.191792297L, 125.8499188L}};
  return PolyHigh(a[grade / 10 - 1], T);
}
}  // namespace

void TEtyleeniGlykoli_HT::Calc_Rho() {
  LD v;
  // The macro takes the name of a grade function and calls it for the two grades around C; below
  // 10 it throws instead.
  KD_EG_HIGH_VALUE(EgHighRho, v);
  Rho = static_cast<double>(v);
}

void TEtyleeniGlykoli_HT::Calc_cp() {
  LD v;
  KD_EG_HIGH_VALUE(EgHighCp, v);
  // The grade table is in kJ/(kg K).
  Cp = static_cast<double>(1000 * v);
}

void TEtyleeniGlykoli_HT::Calc_Lambda() {
  LD v;
  KD_EG_HIGH_VALUE(EgHighLambda, v);
  Lambda = static_cast<double>(v);
}

void TEtyleeniGlykoli_HT::Calc_Visc() {
  LD v;
  KD_EG_HIGH_VALUE(EgHighNu, v);
  // The grade table is in mm2/s; Myy uses the density calculated just before.
  Nyy = static_cast<double>(1e-6L * v);
  Myy = Nyy * Rho;
}

#undef KD_EG_HIGH_VALUE

TEtyleeniGlykoli::TEtyleeniGlykoli(double pressure, double concentration)
    : TValiaine(AineEtyleeniGlykoli, PhaseLiquid, pressure, concentration),
      low_(std::make_unique<TEtyleeniGlykoli_LT>(pressure, concentration)),
      high_(std::make_unique<TEtyleeniGlykoli_HT>(pressure, concentration)) {
  Calc_T_min();
}

void TEtyleeniGlykoli::SetPaine(double pressure) {
  // Both inner media follow each change, whichever of them the present temperature uses, so that a
  // later temperature in another range finds them up to date.
  low_->SetPaine(pressure);
  high_->SetPaine(pressure);
  TValiaine::SetPaine(pressure);
}

void TEtyleeniGlykoli::SetKonsentraatio(double concentration) {
  low_->SetKonsentraatio(concentration);
  high_->SetKonsentraatio(concentration);
  TValiaine::SetKonsentraatio(concentration);
}

void TEtyleeniGlykoli::CopyFrom(const TValiaine& source) {
  TValiaine::CopyFrom(source);
  const auto& eg = static_cast<const TEtyleeniGlykoli&>(source);
  // The contents of the inner media are copied into this object's own pair, so the two mixtures
  // stay independent afterwards.
  low_->CopyFrom(*eg.low_);
  high_->CopyFrom(*eg.high_);
}

void TEtyleeniGlykoli::Calc_T_min() {
  static const LD a[] = {-7.918359302e-7L, 1.007029568e-4L, -0.004549815319L, 0.07900716364L, -0.910820961L,
                         273.15L};
  // C = 0 gives 273.15 K.
  T_min = static_cast<double>(PolyHigh(a, static_cast<LD>(C)));
}

int TEtyleeniGlykoli::Regime() const {
  // Up to 80 degC the low-temperature medium answers alone, from 90 degC the high-temperature one,
  // and in between both are mixed.
  if (T <= 353.15) return 0;
  if (T < 363.15) return 1;
  return 2;
}

double TEtyleeniGlykoli::Blend(double low, double high) const {
  switch (Regime()) {
    case 0: return low;
    case 2: return high;
    // The weight runs from 0 at 353.15 K to 1 at 363.15 K; 358.15 K gives the mean. Outside this
    // band the other argument is ignored, so it may be left over from an earlier state.
    default: return low + (high - low) * (T - 353.15) * 0.1;
  }
}

void TEtyleeniGlykoli::CalcAll() {
  if (T > 423.15) RangeError(kErrAboveRange, -1, 423.15, 0, 60);
  const int regime = Regime();
  if (regime == 0) {
    // The allowed concentrations depend on the temperature: 0 to 60 % up to 80 degC, but 10 to 50
    // % above it, where the high-temperature grades take part. A mixture of 55 % that is fine at
    // 80 degC is refused at 81 degC.
    if (C > 60) RangeError(kErrConcentrationAbove, -1, 423.15, 0, 60);
  } else {
    if (C > 50) RangeError(kErrConcentrationAbove, -1, 423.15, 10, 50);
    // Below the high-temperature grades: the "below the range" error.
    if (C < 10) RangeError(kErrConcentrationBelow, -1, 423.15, 10, 50);
  }
  // The inner media must be calculated before CalcBase, whose Calc methods only read their fields.
  // In the mixed band both are needed.
  if (regime <= 1) low_->SetLampotila(T);
  if (regime >= 1) high_->SetLampotila(T);
  CalcBase();
}

void TEtyleeniGlykoli::Calc_Rho() { Rho = Blend(low_->Rho, high_->Rho); }
void TEtyleeniGlykoli::Calc_cp() { Cp = Blend(low_->Cp, high_->Cp); }
void TEtyleeniGlykoli::Calc_Lambda() { Lambda = Blend(low_->Lambda, high_->Lambda); }
void TEtyleeniGlykoli::Calc_Visc() {
  Nyy = Blend(low_->Nyy, high_->Nyy);
  // The kinematic value is blended and the dynamic one derived, so that Myy = Nyy * Rho also holds
  // inside the transition.
  Myy = Nyy * Rho;
}

// ------------------------------------------------------------------- TMuuAine

TMuuAine::TMuuAine(const TMuuAineRec& block, double pressure, double concentration)
    : TValiaine(AineMuuAine, block.M_OloMuoto, pressure, concentration), Block(block) {
  // The properties come from the record and do not depend on temperature, so the medium is valid
  // at once and the getters answer before a temperature is set.
  TakeBlockProperties();
  Valid = true;
}

std::unique_ptr<TMuuAine> TMuuAine::Create1(const TMuuAineRec& block, double pressure, double concentration) {
  return std::unique_ptr<TMuuAine>(new TMuuAine(block, pressure, concentration));
}

void TMuuAine::TakeBlockProperties() {
  Phase = Block.M_OloMuoto;
  Rho = Block.M_Rho;
  Cp = Block.M_cp;
  Lambda = Block.M_Lambda;
  Nyy = Block.M_Nyy;
  // The order matters: Myy needs Rho and Nyy, and Pr needs Myy.
  Myy = Nyy * Rho;
  T_min = Block.M_T_JP;
  Pr = Myy * Cp / Lambda;
}

void TMuuAine::CalcAll() {
  // CalcBase is not used, as there are no correlations to run; only its clearing of the notes and
  // its freezing test are repeated.
  Notes.Clear();
  if (!(T > T_min)) RangeError(kErrAtOrBelowFreezing, -1, -1, -1, -1);
  // The properties come back from the record at every valid state, also
  // after an out-of-range state left them at -1.
  TakeBlockProperties();
  Valid = true;
}

void TMuuAine::CopyFrom(const TValiaine& source) {
  TValiaine::CopyFrom(source);
  // The record has to go along with the values, as the next CalcAll would otherwise bring back the
  // properties of the old one.
  Block = static_cast<const TMuuAine&>(source).Block;
}

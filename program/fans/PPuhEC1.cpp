// EC fans.
#include "PPuhEC1.h"

// ---------------------------------------------------------------------------
// TPuhEC_BaseClass

TPuhEC_BaseClass::TPuhEC_BaseClass(int32_t Puh_id, int32_t catalogueIndex) : TPuhallin(Puh_id, catalogueIndex) {}

// The routine is null until SelectNetwork has stored one, so asking for a pressure before the
// first network is chosen raises the error instead of calling through a null member pointer.
double TPuhEC_BaseClass::CurvePressure(double q) {
  if (FPressureRoutine == nullptr) {
    throw EInternalError("KD: Internal error: no pressure routine in TPuhEC_BaseClass.CurvePressure() in module PPuhEC1");
  }
  // The pointer names a virtual slot of the base, and the call through it still dispatches on the
  // object, so one table constant reaches each class's own override.
  return (this->*FPressureRoutine)(q);
}

float TPuhEC_BaseClass::InputWatts() {
  // A null routine is a normal state here, unlike in CurvePressure: it marks a network without a
  // fit. The qualified call keeps the base calculation from dispatching back into this method.
  if (FPowerRoutine == nullptr) return TPuhallin::InputWatts();
  return static_cast<float>((this->*FPowerRoutine)());
}

namespace {

// The noreturn mark lets the double-valued stubs below end without a return statement. The
// argument is the bare method name, which goes into the message.
[[noreturn]] void AbstractCurve(const char* routine) {
  throw EInternalError(std::string("KD: Internal error: Call to abstract function TPuhEC_BaseClass.") + routine +
                       "() in module PPuhEC1");
}

}  // namespace

// These bodies run only when a network table names a slot that the class has not overridden. A new
// table row therefore needs its override in the same class; the mismatch compiles and shows up
// only when the curve is called.
double TPuhEC_BaseClass::PressureCurve1(double) { AbstractCurve("PressureCurve1"); }
double TPuhEC_BaseClass::PressureCurve2(double) { AbstractCurve("PressureCurve2"); }
double TPuhEC_BaseClass::PressureCurve3(double) { AbstractCurve("PressureCurve3"); }
double TPuhEC_BaseClass::PowerCurve1() { AbstractCurve("PowerCurve1"); }
double TPuhEC_BaseClass::PowerCurve2() { AbstractCurve("PowerCurve2"); }
double TPuhEC_BaseClass::PowerCurve3() { AbstractCurve("PowerCurve3"); }
double TPuhEC_BaseClass::PowerCurve4() { AbstractCurve("PowerCurve4"); }

double TPuhEC_BaseClass::CurveValue(double q, long double value) const {
  // Both limits belong to the range, and they are those of the network selected last. The -1 keeps
  // a flow outside the range distinct from a flow inside it where the pressure has fallen to 0.
  if (q < Fqv_min || q > Fqv_max) return -1;
  const double p = static_cast<double>(value);
  // Example: PressureCurve2 of the 500-1400 gives about -0.04 Pa at its upper limit of 1.77492
  // m3/s, and the caller gets 0, not a negative pressure that could be taken for the out-of-range
  // mark.
  return p < 0 ? 0 : p;
}

void TPuhEC_BaseClass::SelectNetwork(uint8_t network, const TECClassData& data) {
  // Network 0 stands for the fan's default network; from here on n is used, except in the error
  // call, which passes on the number as it was asked for.
  const uint8_t n = network == 0 ? FDefaultNetwork : network;
  // The upper bound is tested first, so NetworkBit and the name table below are not reached with a
  // number beyond the last network. Nothing returns after the error call, so the code below relies
  // on it throwing.
  if (n > MaxSupplyNetwork || (FAllowedNetworks & NetworkBit(n)) == 0) {
    TPuhallin::SetVerkko(network);  // raises the network error, nothing changed
  }
  // The name is put together before the lookup because the error text below needs it too. At most
  // 28 characters of the network's name are taken; the prefix already holds the opening bracket.
  const std::string name = data.NamePrefix + std::string(SupplyNetworkNames[n]).substr(0, 28) + "]";
  const TECNetworkData* net = nullptr;
  // The search does not stop at a match, so of two rows for one network the later would win. Each
  // table keeps one row per network.
  for (int32_t i = 0; i < data.NetworkCount; ++i) {
    if (data.Networks[i].Network == n) net = &data.Networks[i];
  }
  // The catalogue can allow a network for which the class has no row, such as network 2 on the
  // 500-1150. Throwing here comes before the first assignment, so the former network stays whole.
  if (net == nullptr) throw EInternalError(TextByNumber(TextPuhNetworkError) + " [" + name + "]");

  // The qualified call is essential: a plain SetVerkko would dispatch to the class's override,
  // which calls SelectNetwork again without end. It gets n, so a 0 has already become the real
  // network.
  TPuhallin::SetVerkko(n);
  FName = name;
  if (data.Code != nullptr) FCode = data.Code;
  FBladeAngle = data.BladeAngle;
  FPressureRoutine = net->Pressure;
  // Assigned even when null. Going from network 1 to 3 on the 630-900 must clear the old fit, or
  // InputWatts would go on using the curve of network 1.
  FPowerRoutine = net->Power;
  // The table value is loaded afresh on each selection, so the factor that SetUp applies starts
  // from the unscaled current each time and does not build up over repeated changes of network.
  FMaxCurrent = net->RatedCurrent;
  FRatedWatts = net->NominalWatts;
  Fqv_min = net->qv_min;
  Fqv_max = net->qv_max;
  FRpm = net->n_ref;
  for (int i = 0; i < 8; ++i) FRatedSpectrum[i] = net->Spectrum[i];
  FT_max = data.T_max;
  // This is -30 degrees C for all EC classes; the class constants have a column for the highest
  // temperature only.
  FT_min = 243.15f;
  // Needs FD, which the constructor must set before it selects a network. A diameter of 0.35 m
  // gives 0.14.
  FD04 = static_cast<float>(0.4 * FD);
  // The start flow lies 70 % of the way from the lower to the upper limit. For network 1 of the
  // 350-1400 that is 0.484166 + 0.7 x 0.279712 = 0.679964 m3/s.
  FStartFlow = Fqv_min + 0.7 * (Fqv_max - Fqv_min);
  // Stays last, so that the fan is rebuilt from the complete data of the new network and not from
  // a mixture of two.
  SetUp();
}

// ---------------------------------------------------------------------------
// Network tables: network, pressure routine, input-power routine, rated
// current A, nominal input power W, q_v range m3/s, n_ref rpm, spectrum dB.

namespace {

using B = TPuhEC_BaseClass;
// The numbers in P18 to P20 and W21 to W23 are the virtual slots listed in the header. Each
// constant points at the base declaration, so the tables of all classes can share it.
constexpr B::TPressureRoutine P18 = &B::PressureCurve1;
constexpr B::TPressureRoutine P19 = &B::PressureCurve2;
constexpr B::TPressureRoutine P20 = &B::PressureCurve3;
constexpr B::TPowerRoutine W21 = &B::PowerCurve1;
constexpr B::TPowerRoutine W22 = &B::PowerCurve2;
constexpr B::TPowerRoutine W23 = &B::PowerCurve3;
constexpr B::TPowerRoutine NoFit = nullptr;  // rated input power x rho / 1.2
// This curve has no virtual slot in the base, so the pointer needs an explicit cast from the
// derived class. Calling it is valid only on a TPuhAktEC_350_1400, so it must not appear in
// another class's table.
constexpr B::TPressureRoutine N2 = static_cast<B::TPressureRoutine>(&TPuhAktEC_350_1400::PressureCurveN2);

// A macro because the same braced list initialises the array member in several rows; a change here
// alters all networks that use it.
#define SPEC_350_1400 {62.2f, 72.1f, 72.9f, 70.7f, 69.2f, 63.8f, 58.1f, 49.5f}
const TECNetworkData Net_350_1400[] = {
    {1, P18, W21, 0.4f, 150, 0.484166, 0.763878, 1330, SPEC_350_1400},
    {2, N2, W22, 0.6937371f, 150, 0.484166, 0.763878, 1280, SPEC_350_1400},
    {3, P18, W23, 0, 160, 0.484166, 0.763878, 1340, SPEC_350_1400},
};
// With a single row, the catalogue must make network 3 the default and allow it; otherwise the
// constructor, which selects the default network, throws.
const TECNetworkData Net_350_1150_Norja[] = {
    {3, P19, W23, 0, 105, 0.36, 0.651268, 1115, {57.1f, 66.9f, 67.8f, 65.8f, 64.1f, 58.7f, 52.9f, 44.4f}},
};
#define SPEC_500_1400 {68.9f, 79.7f, 81.9f, 79.5f, 80, 75.2f, 70.1f, 61.6f}
// Networks 1 and 2 share the pressure curve and flow range and differ in input power and current.
// Network 3 runs at a lower speed with its own curve, range and spectrum.
const TECNetworkData Net_500_1400[] = {
    {1, P18, W21, 1.3f, 595, 1.333, 2.2688519, 1350, SPEC_500_1400},
    {2, P18, W22, 2.973159f, 590, 1.333, 2.2688519, 1350, SPEC_500_1400},
    {3, P19, W23, 0, 430, 1.06, 1.77492, 1070, {63.1f, 74, 76.1f, 73.7f, 74.2f, 69.4f, 64.3f, 55.8f}},
};
const TECNetworkData Net_500_1150[] = {
    {1, P18, W21, 0.6772196f, 395, 1.10029, 1.8512, 1080, {67.5f, 78.7f, 75.7f, 74, 73.8f, 67.4f, 61.6f, 53.3f}},
    {3, P19, W23, 0, 205, 0.68, 1.1365, 660, {56, 67.2f, 64.3f, 62.1f, 61.8f, 55.9f, 50.1f, 41.8f}},
};
const TECNetworkData Net_500_900[] = {
    {1, P18, W21, 0.5120441f, 240, 0.782782, 1.4722, 870, {63.3f, 72.8f, 70.2f, 69.8f, 68.6f, 62.5f, 56.6f, 47.7f}},
    {3, P19, NoFit, 0, 140, 0.59, 1.08619, 660, {57.9f, 67.4f, 64.9f, 64, 62.8f, 57.1f, 51.3f, 42.4f}},
};
const TECNetworkData Net_500_700[] = {
    {1, P18, W21, 0.3138334f, 150, 0.47391, 1.222495, 650, {59.5f, 65, 64.9f, 62.3f, 59.5f, 53.2f, 46.8f, 37.2f}},
    {3, P19, NoFit, 0, 55, 0.4, 0.694886, 390, {48, 53.5f, 53.4f, 50.4f, 47.6f, 41.7f, 35.4f, 25.8f}},
};
const TECNetworkData Net_630_1400[] = {
    {1, P18, W21, 1.899518f, 900, 1.86105, 3.481098, 1320, {74.3f, 83.5f, 86.9f, 86.2f, 85.1f, 81.5f, 77.6f, 69.9f}},
    {3, P19, W23, 0, 640, 1.43, 2.7557, 1060, {67.9f, 78.2f, 81.5f, 80.9f, 79.7f, 76.1f, 71.8f, 64.1f}},
};
const TECNetworkData Net_630_1150[] = {
    {1, P18, W21, 1.114935f, 620, 1.69629, 2.942223, 1025, {71.5f, 80.3f, 83.7f, 81.8f, 79.9f, 75.1f, 70.8f, 61.9f}},
    {3, P19, W23, 0, 310, 1.07, 1.873894, 680, {60.2f, 74, 73.4f, 70.9f, 68.9f, 64.5f, 59.7f, 51.1f}},
};
#define SPEC_630_900 {71.4f, 82, 76.5f, 74.2f, 72.8f, 68, 62.7f, 48}
// Network 2 carries exactly twice the current of network 1, and its nominal power of 460 W against
// 440 W is the ratio that PowerCurve2 of this class applies.
const TECNetworkData Net_630_900[] = {
    {1, P18, W21, 0.991053f, 440, 1.39863, 2.64079, 770, SPEC_630_900},
    {2, P18, W22, 1.982106f, 460, 1.39863, 2.64079, 770, SPEC_630_900},
    {3, P19, NoFit, 0, 240, 0.99, 1.82878, 570, {60.5f, 73, 71.3f, 68.8f, 67.4f, 62, 54.8f, 46}},
};
const TECNetworkData Net_630_700[] = {
    {1, P18, W21, 0.4707502f, 250, 0.8752, 1.99807, 530, {65.5f, 72, 67.8f, 65.8f, 62.5f, 56.6f, 49, 43.2f}},
    {3, P19, NoFit, 0, 96, 0.55, 1.19256, 340, {54.2f, 61.7f, 57.5f, 55.4f, 52.2f, 46.3f, 38.2f, 32.4f}},
};
const TECNetworkData Net_AFK_400_30_4_4T_4D[] = {
    {4, P20, NoFit, 0.4790089f, 200, 0.74, 1.174951, 1600, {0, 0, 0, 0, 0, 0, 0, 0}},
};
#undef SPEC_350_1400
#undef SPEC_500_1400
#undef SPEC_630_900

#define NETWORKS(table) table, static_cast<int32_t>(sizeof(table) / sizeof(table[0]))

// Class constants: name prefix, item code, D m, highest air temperature K,
// blade angle, networks.
const TECClassData Data_350_1400 = {"Akt-EC-350-1400 [", "207480", 0.35, 313.15f, 30, NETWORKS(Net_350_1400)};
const TECClassData Data_350_1150_Norja = {"Akt-EC-350-1150 [", nullptr, 0.35, 313.15f, 30,
                                          NETWORKS(Net_350_1150_Norja)};
const TECClassData Data_500_1400 = {"Akt-EC-500-1400 [", "222058", 0.5, 323.15f, 30, NETWORKS(Net_500_1400)};
// Classes that differ only in speed share an item code, here with the 500-1400, so the code alone
// does not identify the class; the name does.
const TECClassData Data_500_1150 = {"Akt-EC-500-1150 [", "222058", 0.5, 323.15f, 30, NETWORKS(Net_500_1150)};
const TECClassData Data_500_900 = {"Akt-EC-500-900 [", "222059", 0.5, 333.15f, 30, NETWORKS(Net_500_900)};
const TECClassData Data_500_700 = {"Akt-EC-500-700 [", "222059", 0.5, 333.15f, 30, NETWORKS(Net_500_700)};
const TECClassData Data_630_1400 = {"Akt-EC-630-1400 [", "222039", 0.63, 323.15f, 25, NETWORKS(Net_630_1400)};
const TECClassData Data_630_1150 = {"Akt-EC-630-1150 [", "222039", 0.63, 323.15f, 25, NETWORKS(Net_630_1150)};
const TECClassData Data_630_900 = {"Akt-EC-630-900 [", "222040", 0.63, 323.15f, 30, NETWORKS(Net_630_900)};
const TECClassData Data_630_700 = {"Akt-EC-630-700 [", "222040", 0.63, 323.15f, 30, NETWORKS(Net_630_700)};
const TECClassData Data_AFK_400_30_4_4T_4D = {"AFK 400-30/4-4T(4D) [", "-", 0.4, 323.15f, 30,
                                              NETWORKS(Net_AFK_400_30_4_4T_4D)};
#undef NETWORKS

}  // namespace

// Constructor and SetVerkko of every class: the catalogue row, the diameter,
// then the default network (which rebuilds the fan).
#define KD_EC_FAN(ClassIdent, data)                                                              \
  ClassIdent::ClassIdent(int32_t Puh_id, int32_t catalogueIndex) : TPuhEC_BaseClass(Puh_id, catalogueIndex) { \
    FD = data.D;                                                                                 \
    SetVerkko(FDefaultNetwork);                                                                  \
  }                                                                                              \
  void ClassIdent::SetVerkko(uint8_t network) { SelectNetwork(network, data); }                  \
  static const TFanClassRegistrar register_##ClassIdent(#ClassIdent, &NewFanOfClass<ClassIdent>);

// The diameter is set before SetVerkko because SelectNetwork derives FD04 from it. The selection
// runs in the constructor of the named class, where its own overrides are already in force; from
// the base constructor the calls would end in the abstract stubs. The registrar ties the class
// name, as text, to the function that creates the fan.
KD_EC_FAN(TPuhAktEC_350_1400, Data_350_1400)
KD_EC_FAN(TPuhAktEC_350_1150_Norja, Data_350_1150_Norja)
KD_EC_FAN(TPuhAktEC_500_1400, Data_500_1400)
KD_EC_FAN(TPuhAktEC_500_1150, Data_500_1150)
KD_EC_FAN(TPuhAktEC_500_900, Data_500_900)
KD_EC_FAN(TPuhAktEC_500_700, Data_500_700)
KD_EC_FAN(TPuhAktEC_630_1400, Data_630_1400)
KD_EC_FAN(TPuhAktEC_630_1150, Data_630_1150)
KD_EC_FAN(TPuhAktEC_630_900, Data_630_900)
KD_EC_FAN(TPuhAktEC_630_700, Data_630_700)
KD_EC_FAN(TPuhAFK_400_30_4_4T_4D, Data_AFK_400_30_4_4T_4D)
#undef KD_EC_FAN

// ---------------------------------------------------------------------------
// Curves: q in m3/s; P() the static pressure at 1.2 kg/m3 of the operating
// point in Pa; results in Pa and W.

double TPuhAktEC_350_1400::PressureCurve1(double q) {
  // The polynomial is worked out in long double and rounded once in CurveValue, while the range
  // test uses the unchanged q. At 0.484166 m3/s the result is about 85 Pa, and at the upper limit
  // it has dropped to 0.
  const long double x = q;
  return CurveValue(q, 46.483L + 322.57L * x - 501.94L * x * x);
}
double TPuhAktEC_350_1400::PressureCurveN2(double q) {
  const long double x = q;
  // On network 2 the same upper limit of 0.763878 m3/s still leaves about 28.8 Pa, so here the
  // range does not end at zero pressure.
  return CurveValue(q, 144.02L - 40.01L * x - 145.04L * x * x);
}
double TPuhAktEC_350_1400::PowerCurve1() {
  // At 85 Pa the fit gives 140 - 2.92 + 20.92 = 158 W at 1.2 kg/m3, and the density factor scales
  // that whole sum.
  return static_cast<double>((140 - 0.034389L * P() + 0.0028959L * P() * P()) * RhoFactor());
}
double TPuhAktEC_350_1400::PowerCurve2() {
  return static_cast<double>((140.11L - 0.10408L * P() + 0.0037268L * P() * P()) * RhoFactor());
}
double TPuhAktEC_350_1400::PowerCurve3() {
  // PowerCurve1 already contains the density factor, so it is divided out, 10 W are added, and the
  // factor is applied once to the sum. At 1.1 kg/m3 a fit of 158 W becomes 168 x 1.1 / 1.2 = 154
  // W.
  return static_cast<double>((PowerCurve1() * 1.2L / Rho() + 10) * RhoFactor());
}

double TPuhAktEC_350_1150_Norja::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, -12.452L + 430.93L * x - 632.32L * x * x);
}
double TPuhAktEC_350_1150_Norja::PowerCurve3() {
  // The fit of the 350-1400 less 40 W, written out because this class does not derive from that
  // one. At zero pressure 100 W remain before the density factor.
  return static_cast<double>((140 - 0.034389L * P() + 0.0028959L * P() * P() - 40) * RhoFactor());
}

double TPuhAktEC_500_1400::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 222.86L - 10.714L * x - 38.571L * x * x);
}
double TPuhAktEC_500_1400::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, 44.29L + 133.21L * x - 89.122L * x * x);
}
double TPuhAktEC_500_1400::PowerCurve1() {
  return static_cast<double>((549.75L + 0.14812L * P() + 0.0039857L * P() * P()) * RhoFactor());
}
// The 5 W come off after the density factor, so they stay the same at any density; they equal the
// gap between the nominal 595 W and 590 W.
double TPuhAktEC_500_1400::PowerCurve2() { return PowerCurve1() - 5; }
double TPuhAktEC_500_1400::PowerCurve3() {
  // The 165 W equal the gap between the nominal powers of networks 1 and 3, 595 - 430. With the 22
  // W the net shift is -143 W, made at 1.2 kg/m3 before the density is applied again.
  return static_cast<double>((PowerCurve1() * 1.2L / Rho() - 165 + 22) * RhoFactor());
}

double TPuhAktEC_500_1150::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 70.849L + 72.092L * x - 59.614L * x * x);
}
double TPuhAktEC_500_1150::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, -33.529L + 171.61L * x - 125.04L * x * x);
}
double TPuhAktEC_500_1150::PowerCurve1() {
  return static_cast<double>((370 + 0.07864L * P() + 0.006216L * P() * P() - 3) * RhoFactor());
}
double TPuhAktEC_500_1150::PowerCurve3() {
  // Same pattern as in the 500-1400: 190 is 395 - 205 from the network table, and the net shift is
  // -168 W.
  return static_cast<double>((PowerCurve1() * 1.2L / Rho() - 190 + 22) * RhoFactor());
}

double TPuhAktEC_500_900::PressureCurve1(double q) {
  const long double x = q;
  // The added 3 Pa lift the whole curve, so at the upper limit of 1.4722 m3/s about 3 Pa remain
  // instead of 0.
  return CurveValue(q, (55.469L + 68.778L * x - 72.309L * x * x) + 3);
}
double TPuhAktEC_500_900::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, -21.339L + 185.54L * x - 152.73L * x * x);
}
double TPuhAktEC_500_900::PowerCurve1() {
  return static_cast<double>((220.19L - 0.31206L * P() + 0.016044L * P() * P()) * RhoFactor());
}

double TPuhAktEC_500_700::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 26.071L + 54.608L * x - 62.114L * x * x);
}
double TPuhAktEC_500_700::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, -15.487L + 131.69L * x - 157.44L * x * x);
}
double TPuhAktEC_500_700::PowerCurve1() {
  // The negative linear term makes the power dip slightly before it rises: from 144.8 W at zero
  // pressure to about 141.7 W near 10 Pa.
  return static_cast<double>((142.8L - 0.59953L * P() + 0.028934L * P() * P() + 2) * RhoFactor());
}

double TPuhAktEC_630_1400::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 118.54L + 75.442L * x - 31.454L * x * x);
}
double TPuhAktEC_630_1400::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, 9.6282L + 127.19L * x - 47.423L * x * x);
}
double TPuhAktEC_630_1400::PowerCurve1() {
  return static_cast<double>((818.41637L - 0.26404L * P() + 0.01019L * P() * P() + 26) * RhoFactor());
}
double TPuhAktEC_630_1400::PowerCurve3() {
  // 260 is 900 - 640 from the network table. At 100 Pa PowerCurve1 gives about 919.9 W at 1.2
  // kg/m3, so this gives about 693.9 W.
  return static_cast<double>((PowerCurve1() * 1.2L / Rho() - 260 + 34) * RhoFactor());
}

double TPuhAktEC_630_1150::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 48.699L + 66.11L * x - 28.095L * x * x);
}
double TPuhAktEC_630_1150::PressureCurve2(double q) {
  const long double x = q;
  // The constant is negative, so the polynomial means nothing near zero flow. Within the range it
  // is usable: about 31 Pa at the lower limit of 1.07 m3/s.
  return CurveValue(q, -29.503L + 110.82L * x - 50.737L * x * x);
}
double TPuhAktEC_630_1150::PowerCurve1() {
  return static_cast<double>((580.06101L - 0.33755L * P() + 0.01339L * P() * P() + 13) * RhoFactor());
}
double TPuhAktEC_630_1150::PowerCurve3() {
  return static_cast<double>((PowerCurve1() * 1.2L / Rho() - 310 + 26) * RhoFactor());
}

double TPuhAktEC_630_900::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 81.566L + 24.797L * x - 21.086L * x * x);
}
double TPuhAktEC_630_900::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, -9.0252L + 92.808L * x - 48.05L * x * x);
}
double TPuhAktEC_630_900::PowerCurve1() {
  return static_cast<double>((411.99469L - 0.01284L * P() + 0.01044L * P() * P() + 4) * RhoFactor());
}
// The factor is 460 / 440, the nominal powers of networks 2 and 1. A change to either in the table
// has to be carried over here by hand.
double TPuhAktEC_630_900::PowerCurve2() { return PowerCurve1() * 1.045454545; }

double TPuhAktEC_630_700::PressureCurve1(double q) {
  const long double x = q;
  return CurveValue(q, 36.224L + 17.742L * x - 17.953L * x * x);
}
double TPuhAktEC_630_700::PressureCurve2(double q) {
  const long double x = q;
  return CurveValue(q, 2.281L + 35.107L * x - 31.042L * x * x);
}
double TPuhAktEC_630_700::PowerCurve1() {
  return static_cast<double>((234.7194L - 0.16226L * P() + 0.02433L * P() * P() + 2) * RhoFactor());
}

double TPuhAFK_400_30_4_4T_4D::PressureCurve3(double q) {
  const long double x = q;
  // Runs from about 106.9 Pa at 0.74 m3/s down to 0 at the upper limit of 1.174951 m3/s.
  return CurveValue(q, 58.388L + 261.68L * x - 265.01L * x * x);
}
// Goes together with the text below, which names this loss; change or remove the two as a pair.
double TPuhAFK_400_30_4_4T_4D::LossCoefficient() { return 0.5; }
void TPuhAFK_400_30_4_4T_4D::LossCoefficientText(std::string& text) { text = TextByNumber(TextPuhGuardLoss); }

// Anchor that brings this unit, and so its class registrations, into every
// link of the fans.
extern "C" void KdFanUnit_PPuhEC1() {}

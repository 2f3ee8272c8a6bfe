// IEC motors: the motor table, the load point and CreateMotor.
//
// A motor's load point at a shaft power P (SetLoad): the speed from the
// speed fit at P clamped into the fitted load range, converted to the
// network's frequency; efficiency and power factor from their fits at P
// itself; input power P / efficiency; current = input power / (phase factor
// x power factor x voltage) of the network.
#include "PPuhIEC.h"

#include <algorithm>

namespace {

// Holds the fitted constants of the IEC motors and turns a motor id into an object that can be
// asked for its load point. CreateMotor finds the id in a registration table and builds the class,
// whose constructor binds one constant row, selects the starting network and computes a first load
// point. From then on the owner drives the motor through SetVerkko and SetLoad, in that order,
// because the speed and the current both depend on the selected network. SetLoad stores the load
// in shared fields and calls the virtual efficiency, power-factor, power and current methods,
// which read those fields instead of taking arguments. CheckLoad and LoadError judge the load
// stored last.
constexpr uint8_t kNet1 = 1U << 1;          // 3/400V/50Hz
constexpr uint8_t kNet4 = 1U << 4;          // 3/440V/60Hz
// The bits combine to 2 + 16 = 18. SetVerkko shifts this set right by the network number, so
// networks 1 and 4 pass and all others are refused.
constexpr uint8_t kNet1And4 = kNet1 | kNet4;
// Unused id slots are zero. That is harmless because CreateMotor knows no motor id 0, so the
// search in Start cannot match an empty slot.
constexpr std::array<int32_t, 4> kNoIds{};

using C = TSpeedConversion;

// One row per motor type: name; load range W; allowed networks; default
// network; motor ids that start on network 4; air-temperature range K;
// rated current A; speed fit (rpm) and its conversion; efficiency fit;
// power-factor fit.
const TIECMotorModel kDefault_1400{
    "DEFAULT IEC - TEST", 500, 3300, kNet1And4, 1, kNoIds, 223.15, 323.15, 0.0F,
    {{1400, -0.028333, -3.3333e-06}}, C::Fitted50Hz,
    {{0.0016084, 0.0020536, -2.147e-06, 1.0865e-09, -2.6345e-13, 2.4308e-17}},
    {{0.12167, 0.00047524, -9.8571e-08, 6.6667e-12}}};
// The rated current is 0 here, so InitLoadPoint also leaves I_max at 0. The starting load is 0.9 x
// 20000 = 18000 W.
const TIECMotorModel kBC1802_880{
    "B&C 1802 - TEST", 6500, 20000, kNet4, 4, kNoIds, 223.15, 323.15, 0.0F,
    {{880}}, C::Fitted60Hz,
    {{0.76, 2.1538e-05, -9.4675e-10}},
    {{0.2, 6.4615e-05, -1.8935e-09}}};
const TIECMotorModel kWevra_950{
    "VEM/KPER 112M6 2.5kW, 6 pole", 500, 2500, kNet1And4, 1, kNoIds, 223.15, 333.15, 5.781F,
    {{988.92, -0.0035452, -7.5792e-06}}, C::Fitted50Hz,
    {{0.43551, 0.00052413, -2.7475e-07, 6.1153e-11, -5.5402e-15}},
    {{0.077767, 0.00054315, -1.2504e-07, 1.0073e-11}}};
const TIECMotorModel kWevra_720{
    "Brook&Hansen 1.2kW WUD 100LB, 8 pole", 100, 1200, kNet1, 1, kNoIds, 223.15, 343.15, 3.551F,
    {{767.79, -0.0050123, -3.9761e-05}}, C::Fitted50Hz,
    {{0.44452, 0.0006731, -3.6003e-07}},
    {{0.082408, 0.00065738, -1.7549e-07}}};
const TIECMotorModel kWevra_600{
    "Brook&Hansen 0.55kW WUD 100LB, 10 pole", 50, 550, kNet1, 1, kNoIds, 223.15, 343.15, 2.312F,
    {{583.68, 0.019816, -0.00020015}}, C::Fitted50Hz,
    {{0.33125, 0.0012827, -1.3695e-06}},
    {{0.10019, 0.00096457, -4.1444e-07}}};
const TIECMotorModel kWevra_500{
    "Brook&Hansen 0.37kW WUD 100LB, 12 pole", 50, 370, kNet1, 1, kNoIds, 223.15, 343.15, 2.065F,
    {{487.04, 0.016916, -0.00019313}}, C::Fitted50Hz,
    {{0.21414, 0.001476, -1.524e-06}},
    {{0.12844, 0.00061111, -6.4314e-08}}};
// Single-value fits leave the other coefficients at zero, so speed, efficiency and power factor
// stay at 340 rpm, 0.32 and 0.5 at any load; only input power and current then vary with the load.
const TIECMotorModel kWevra_350{
    "ABB 0.14kW MT 90L, 16 pole", 20, 140, kNet1, 1, kNoIds, 223.15, 343.15, 1.156F,
    {{340}}, C::Fitted50Hz, {{0.32}}, {{0.5}}};
const TIECMotorModel kBH_WUA_DA160LV_950{
    "B&H 11kW WUA-DA60LV, 6 pole 50Hz", 2500, 11000, kNet1, 1, kNoIds, 223.15, 343.15, 22.30F,
    {{990.3, -0.00090709, -6.8051e-08}}, C::Fitted50Hz,
    {{0.761, 4.0403e-05, -3.4323e-09, 8.9516e-14}},
    {{0.15092, 0.0001023, -4.0867e-09}}};
// The power-factor fit has a negative constant term and drops below zero at roughly 38 W.
// SetLoad(0) on this motor therefore raises error 104 rather than giving a load point.
const TIECMotorModel kBrookHansen_UDFNV160L_60Hz{
    "Brook&Hansen 7.8kW UDFNV160L, 8 pole 60Hz", 500, 7800, kNet4, 4, kNoIds, 223.15, 343.15, 15.5F,
    {{906.778, -0.0057464, 2.25964e-07, -2.66742e-11}}, C::Fitted60Hz,
    {{0.703268, 5.26546e-05, -5.71002e-09, 1.74839e-13}},
    {{-0.00756024, 0.000197222, -1.58938e-08, 4.07398e-13}}};
const TIECMotorModel kWevraIso_750{
    "Brook&Hansen 5.5kW UDNV 160MB, 8 pole", 500, 5650, kNet1, 1, kNoIds, 223.15, 343.15, 14.04F,
    {{725}}, C::Fitted50Hz, {{0.87}}, {{0.71}}};
const TIECMotorModel kWevraMaxIso_750{
    "Brook&Hansen 5.5kW WU-DA 160MM, 8 pole", 1000, 5500, kNet1, 1, kNoIds, 223.15, 343.15, 14.04F,
    {{750.44, -0.0021232, -3.2285e-07}}, C::Fitted50Hz,
    {{0.60803, 0.00018143, -4.2808e-08, 4.2613e-12, -1.6357e-16}},
    {{0.14352, 7.16e-05, 5.6557e-08, -1.4866e-11, 1.0001e-15}}};
const TIECMotorModel kWevraIso_600{
    "Brook&Hansen 3.0kW UDNV 160MA, 10 pole", 800, 3000, kNet1, 1, kNoIds, 223.15, 343.15, 9.085F,
    {{565}}, C::Fitted50Hz, {{0.77}}, {{0.62}}};
const TIECMotorModel kWevraIso_500{
    "Brook&Hansen 1.5kW UD 132M, 12 pole", 300, 1700, kNet1, 1, kNoIds, 223.15, 343.15, 6.194F,
    {{470}}, C::Fitted50Hz, {{0.684}}, {{0.46}}};
const TIECMotorModel kWevraIso_375{
    "Brook&Hansen 0.75kW UD 132M, 16 pole", 100, 750, kNet1, 1, kNoIds, 223.15, 343.15, 5.120F,
    {{329}}, C::Fitted50Hz, {{0.493}}, {{0.43}}};
const TIECMotorModel kVEM_KPER100LX4{
    "VEM KPER100LX4 3kW", 300, 3000, kNet1, 1, kNoIds, 223.15, 343.15, 6.7F,
    {{1492.1, -0.01051, -2.756e-06}}, C::Fitted50Hz,
    {{0.54361, 0.0001948, -3.429e-08}},
    {{0.1163, 0.0003539, -4.341e-08}}};
const TIECMotorModel kVEM_KPER90L6{
    "VEM KPER90L6/S42 1.2kW", 200, 1300, kNet1, 1, kNoIds, 223.15, 343.15, 3.55F,
    {{997.6, -0.0434, -1.757e-05}}, C::Fitted50Hz,
    {{0.3291, 0.0006953, -3.199e-07}},
    {{0.1301, 0.000665, -1.531e-07}}};
// The efficiency polynomial is in percent-like size and is brought down by its Factor. At the
// starting load of 1350 W it gives 51.93 + 55.96 - 28.83 = 79.06, and times 0.0095 that is an
// efficiency of about 0.751.
const TIECMotorModel kVEM_KPER90L4{
    "VEM KPER90L4 1.5kW", 200, 1500, kNet1, 1, kNoIds, 223.15, 343.15, 3.466F,
    {{1493, -0.03436, -1.742e-05}}, C::Fitted50Hz,
    {{51.93, 0.04145, -1.582e-05}, 0.0095},
    {{0.1284, 0.000691, -1.563e-07}}};
const TIECMotorModel kVEM_KPER80G6{
    "VEM KPER80G6 0.55kW", 150, 550, kNet1, 1, kNoIds, 223.15, 343.15, 1.543F,
    {{1006, -0.1609, 7.472e-06}}, C::Fitted50Hz,
    {{0.3568, 0.0007518, -2.388e-07}},
    {{0.1353, 0.001498, -8.468e-07}}};
const TIECMotorModel kBrookHansen_U_DF180LB_475{
    "Brook&Hansen 11kW U-DF180LB 12 pole", 2800, 11000, kNet1, 1, kNoIds, 263.15, 343.15, 32.8F,
    {{502.14, -0.0016032, -7.3346e-08, -6.7581e-13}}, C::Fitted50Hz,
    {{0.40764, 0.00014269, -1.8785e-08, 1.1246e-12, -2.6789e-17}},
    {{0.077469, 6.4303e-05, -8.0523e-10, -6.4924e-14}}};
const TIECMotorModel kBrookHansen_WU_DA80MG{
    "B&H WU-DA80MG", 50, 750, kNet1, 1, kNoIds, 223.15, 313.15, 1.9F,
    {{1500.22, -0.0610117, -7.29116e-05}}, C::Fitted50Hz,
    {{0.50495, 0.00092331, -7.1421e-07}},
    {{0.0029725, 0.0015959, -7.9317e-07}}};
const TIECMotorModel kBrookHansen_WU_DA71SK_P_60Hz{
    "B&H WU-DA71SK-P", 100, 430, kNet4, 4, kNoIds, 223.15, 313.15, 1.17F,
    {{1800.2, -0.13909, -0.00035694}}, C::Fitted60Hz,
    {{0.42659, 0.0014818, -1.9316e-06}},
    {{0.27967, 0.00053012, 3.5993e-06, -5.3021e-09}}};
// The efficiency fit uses the Divisor, so the Factor before it has to be written out as 1.0. At
// the starting load of 189 W the polynomial gives about 0.700, and divided by 1.07 the efficiency
// is about 0.654.
const TIECMotorModel kBrookHansen_U_DA63SG_P_60Hz{
    "B&H U-DA63SG-P", 70, 210, kNet4, 4, kNoIds, 223.15, 313.15, 0.64F,
    {{1800, -2.1841, 0.031691, -0.00018784, 3.4751e-07}}, C::Fitted60Hz,
    {{0.26005, 0.0058349, -2.5823e-05, 3.8409e-08}, 1.0, 1.07},
    {{0.185, 0.0031519, -3.2099e-06, -3.658e-09}}};
// Motor 7541 starts on network 1 and 7543 on network 4, with the same fits. At the starting load
// of 990 W the speed fit gives about 1425 rpm, which the conversion raises to about 1710 rpm for
// 7543.
const TIECMotorModel kVEM_K21R90S4{
    "VEM K21R90S4 1,1 kW", 150, 1100, kNet1And4, 1, {7543}, 223.15, 343.15, 2.603F,
    {{1497.1, -0.068003, 7.9321e-06, -1.1734e-08, -1.0517e-12}}, C::Fitted50Hz,
    {{0.32904, 0.0014037, -1.5674e-06, 7.6523e-10, -1.4791e-13}},
    {{0.1141, 0.00093315, -2.5116e-07, -7.9995e-11, 3.624e-14}}};
const TIECMotorModel kVEM_K21R90L4{
    "VEM K21R90L4 1,5 kW", 200, 1500, kNet1And4, 1, {7544, 7632}, 223.15, 343.15, 3.547F,
    {{1495.2, -0.045989, -6.9753e-06, 4.8709e-10, -1.3665e-12}}, C::Fitted50Hz,
    {{0.29847, 0.0012509, -1.1857e-06, 4.8799e-10, -7.6591e-14}},
    {{0.15155, 0.0005805, 3.3588e-08, -1.3383e-10, 3.0629e-14}}};
const TIECMotorModel kVEM_K21R100LX4{
    "VEM K21R100LX4 3,0 kW", 400, 3000, kNet1And4, 1, {7633, 7722}, 223.15, 343.15, 6.463F,
    {{1499, -0.023062, 2.4642e-06, -1.0656e-09, 6.8125e-14}}, C::Fitted50Hz,
    {{0.53892, 0.00037451, -1.6713e-07, 3.1867e-11, -2.3503e-15}},
    {{0.058471, 0.00052654, -1.3024e-07, 1.4473e-11, -5.8911e-16}}};
const TIECMotorModel kVEM_K21R112M4{
    "VEM K21R112M4 4,0 kW", 700, 4000, kNet1And4, 1, {7723, 7732}, 223.15, 343.15, 8.863F,
    {{1498, -0.013345, -1.74e-06, 4.0752e-10, -4.6422e-14}}, C::Fitted50Hz,
    {{0.46795, 0.00033816, -1.143e-07, 1.6895e-11, -9.5858e-16}},
    {{0.074617, 0.00032847, -4.6041e-08, 1.9631e-12, 4.1773e-17}}};
const TIECMotorModel kVEM_K11R132S4{
    "VEM K11R132S4 5,5 kW", 800, 5500, kNet1And4, 1, {7733}, 223.15, 343.15, 11.67F,
    {{1505, -0.020827, 3.5264e-06, -5.6443e-10, 2.4734e-14}}, C::Fitted50Hz,
    {{0.55125, 0.00021299, -5.2855e-08, 5.5976e-12, -2.2793e-16}},
    {{0.035948, 0.00029262, -3.8639e-08, 2.1961e-12, -4.0174e-17}}};
// Only network 1 is allowed here, so the fitted speed needs no frequency conversion. Allowing
// network 4 as well would also call for another conversion kind, since None would keep the same
// speed there.
const TIECMotorModel kWevra_8_pole{
    "ATB / YA100L/8F-11, 1.2kW, 8 pole", 100, 1200, kNet1, 1, kNoIds, 223.15, 333.15, 3.634F,
    {{749.95, -0.031284, 3.0249e-05, -2.6686e-08}}, C::None,
    {{0.34728, 0.0012955, -1.5757e-06, 8.7431e-10, 2.0423e-13}},
    {{0.12395, 0.00065645, -1.7479e-07}}};
const TIECMotorModel kWevra_10_pole{
    "ATB / YA100L/10A-11, 0.55kW, 10 pole", 50, 550, kNet1, 1, kNoIds, 223.15, 333.15, 2.147F,
    {{600.02, -0.045186, 0.00011663, -2.4282e-07}}, C::None,
    {{0.13685, 0.0035439, -9.5982e-06, 1.2731e-08, -7.1124e-12}},
    {{0.17682, 0.00095609, -4.0578e-07}}};
const TIECMotorModel kWevra_12_pole{
    "ATB / YA100L/12A-11, 0.37kW, 12 pole", 50, 370, kNet1, 1, kNoIds, 223.15, 333.15, 1.817F,
    {{500.01, 0.070332, -0.00051841}}, C::None,
    {{0.057561, 0.0030513, -5.0877e-06}},
    {{0.30197, 0.00070635, 1.9625e-07}}};
const TIECMotorModel kWevra_16_pole{
    "ATB / A90L/16D-12, 0.14kW, 16 pole", 10, 140, kNet1, 1, kNoIds, 223.15, 333.15, 1.189F,
    {{375, -0.14286, -0.0010204}}, C::None, {{0.29}}, {{0.53}}};

// The load-point fields, kept so that a failed SetLoad changes nothing.
struct TLoadPoint {
  // SaveLoadPoint fills these by position, and all of them are doubles, so a changed order would
  // still compile and silently swap values. A new load-point field has to be added here, in
  // SaveLoadPoint and in RestoreLoadPoint.
  double RPM, Eta, CosPhi, I, P_in, Load, Load2, Load3;
};

TLoadPoint SaveLoadPoint(const TIECMoottori& m) {
  return {m.RPM, m.Eta, m.CosPhi, m.I, m.P_in, m.Load, m.Load2, m.Load3};
}

void RestoreLoadPoint(TIECMoottori& m, const TLoadPoint& s) {
  m.RPM = s.RPM;
  m.Eta = s.Eta;
  m.CosPhi = s.CosPhi;
  m.I = s.I;
  m.P_in = s.P_in;
  m.Load = s.Load;
  m.Load2 = s.Load2;
  m.Load3 = s.Load3;
}

// Gives every motor class a creator of one and the same signature, so that the table can hold
// plain function pointers. The result is owned through the base class, whose virtual destructor
// makes that deletion correct.
template <class T>
std::unique_ptr<TIECMoottori> Make(int32_t motorId) {
  return std::make_unique<T>(motorId);
}

// Several ids may share one class. The id is still handed to the constructor, because Start uses
// it to choose between the starting networks.
struct TMotorRegistration {
  int32_t MotorId;
  std::unique_ptr<TIECMoottori> (*Create)(int32_t motorId);
};

// Motor id -> class.
const TMotorRegistration kMotorRegistrations[] = {
    {1, Make<TIECDefault_1400>},
    {2, Make<TIECBC1802_880>},
    {7910, Make<TIECWevra_950>},
    {7950, Make<TIECWevra_950>},
    {7911, Make<TIECWevra_720>},
    {7912, Make<TIECWevra_600>},
    {7913, Make<TIECWevra_500>},
    {7914, Make<TIECWevra_350>},
    {7020, Make<TIECBH_WUA_DA160LV_950>},
    {7010, Make<TIECBrookHansen_UDFNV160L_60Hz>},
    {7011, Make<TIECWevraIso_750>},
    {7041, Make<TIECWevraMaxIso_750>},
    {7012, Make<TIECWevraIso_600>},
    {7013, Make<TIECWevraIso_500>},
    {7014, Make<TIECWevraIso_375>},
    {7710, Make<TIEC_VEM_KPER100LX4>},
    {7711, Make<TIEC_VEM_KPER90L6>},
    {7610, Make<TIEC_VEM_KPER90L4>},
    {7611, Make<TIEC_VEM_KPER80G6>},
    {7063, Make<TIECBrookHansen_U_DF180LB_475>},
    {7073, Make<TIECBrookHansen_U_DF180LB_475>},
    {7083, Make<TIECBrookHansen_U_DF180LB_475>},
    {7093, Make<TIECBrookHansen_U_DF180LB_475>},
    {7540, Make<TIECBrookHansen_WU_DA80MG>},
    {7450, Make<TIECBrookHansen_WU_DA71SK_P_60Hz>},
    {7340, Make<TIECBrookHansen_U_DA63SG_P_60Hz>},
    {7541, Make<TIEC_VEM_K21R90S4>},
    {7543, Make<TIEC_VEM_K21R90S4>},
    {7542, Make<TIEC_VEM_K21R90L4>},
    {7544, Make<TIEC_VEM_K21R90L4>},
    {7630, Make<TIEC_VEM_K21R90L4>},
    {7632, Make<TIEC_VEM_K21R90L4>},
    {7631, Make<TIEC_VEM_K21R100LX4>},
    {7633, Make<TIEC_VEM_K21R100LX4>},
    {7720, Make<TIEC_VEM_K21R100LX4>},
    {7722, Make<TIEC_VEM_K21R100LX4>},
    {7721, Make<TIEC_VEM_K21R112M4>},
    {7723, Make<TIEC_VEM_K21R112M4>},
    {7730, Make<TIEC_VEM_K21R112M4>},
    {7732, Make<TIEC_VEM_K21R112M4>},
    {7731, Make<TIEC_VEM_K11R132S4>},
    {7733, Make<TIEC_VEM_K11R132S4>},
    {7951, Make<TIECWevra_8_pole>},
    {7952, Make<TIECWevra_10_pole>},
    {7953, Make<TIECWevra_12_pole>},
    {7954, Make<TIECWevra_16_pole>},
};

}  // namespace

// Coefficients that a row leaves out are zero, so short fits need no case of their own. The Offset
// is added last and is therefore not scaled by Factor or Divisor.
double EvalCurveFit(const TCurveFit& fit, double x) {
  const double x2 = x * x;
  const double x3 = x2 * x;
  const double p = fit.c[0] + fit.c[1] * x + fit.c[2] * x2 + fit.c[3] * x3 +
                   fit.c[4] * (x2 * x2) + fit.c[5] * (x2 * x3);
  return p * fit.Factor / fit.Divisor + fit.Offset;
}

// ---- TIECMoottori ----

double TIECMoottori::Current() {
  // Uses P_in and CosPhi as SetLoad has just stored them, so it has to run after both. With an
  // input of 5845 W, a power factor of 0.71 and a three-phase 400 V network the result is 5845 /
  // (1.732 x 0.71 x 400), about 11.9 A.
  const TSupplyNetwork& net = SupplyNetworks[Verkko];
  return P_in / (net.PhaseFactor * CosPhi * net.V);
}

// Reads the stored Eta, which SetLoad has already checked to be above zero. For 5085 W at an
// efficiency of 0.87 this gives about 5845 W.
double TIECMoottori::InputPower() { return Load / Eta; }

void TIECMoottori::SetVerkko(uint8_t network) {
  // The limit of 7 is tested first so that the shift stays within the eight bits of the set.
  // Network 0 is refused for every motor of the table, as no row sets bit 0, so a caller has to
  // resolve a default network beforehand. On an error the old network stays selected.
  if (network > 7 || ((AllowedNetworks >> network) & 1U) == 0)
    throw EInternalError(TextByNumber(119000) + " Module: PPuhIEC, TIECMoottori.SetVerkko()");
  Verkko = network;
}

void TIECMoottori::SetLoad(double load) {
  // Taken before the first field changes, so that an error further down can put back the complete
  // previous state.
  const TLoadPoint saved = SaveLoadPoint(*this);
  // Has to be stored before Efficiency and PowerFactor are called, because they read this field
  // and take no argument. Load2 likewise has to be ready before InputPower, which one motor class
  // computes from it.
  Load = load;
  // Clamping holds the speed at the value of the nearer end of the range. The default 1400 motor
  // at 100 W gets the speed of its 500 W minimum, about 1385 rpm, while its efficiency is still
  // evaluated at 100 W.
  RPM = Speed(std::clamp(load, MinLoad, MaxLoad));
  Load2 = load * load;
  Load3 = Load2 * load;
  Eta = Efficiency();
  CosPhi = PowerFactor();
  // Far outside the fitted range a fit can reach zero or below; the input
  // power and current would then be infinite or negative.
  if (!(Eta > 0.0) || !(CosPhi > 0.0)) {
    // The negated comparisons also bring a NaN here, which a plain test for zero or below would
    // let through.
    RestoreLoadPoint(*this, saved);
    // Anything not below the minimum is reported as 105, including a fit that fails inside the
    // range.
    throw EMotorErr(load < MinLoad ? 104 : 105);
  }
  // The order matters: the power needs the new Eta, and the current needs the new P_in.
  P_in = InputPower();
  I = Current();
}

int32_t TIECMoottori::LoadError(float airT, float airDensity) const {
  // Judges the load of the last successful SetLoad. The minimum is not scaled with the air
  // density, and a load exactly at either limit is accepted.
  if (Load < MinLoad) return 104;
  // The air temperature is a single; it is compared at that precision, so
  // air given as 293.15 K counts as at the limit, not below it.
  const double allowedMax = airT < 293.15F ? MaxLoad * airDensity / 1.2 : MaxLoad;
  // In cold air the limit follows the density in both directions. A 3000 W maximum at 273.15 K
  // becomes about 3225 W at 1.29 kg/m3, but only about 2250 W at 0.9 kg/m3. From 293.15 K upwards
  // it stays at 3000 W.
  if (Load > allowedMax) return 105;
  return 0;
}

void TIECMoottori::CheckLoad(float airT, float airDensity) const {
  // LoadError returns 0 for an acceptable load, which makes the condition false; any other value
  // becomes the number of the exception.
  if (const int32_t error = LoadError(airT, airDensity)) throw EMotorErr(error);
}

void TIECMoottori::InitLoadPoint() {
  // Normally starts at 90 % of the maximum, for example 2250 W for a 2500 W motor. A range so
  // narrow that its minimum reaches 95 % of the maximum starts at its midpoint.
  if (0.95 * MaxLoad > MinLoad)
    SetLoad(0.9 * MaxLoad);
  else
    SetLoad((MinLoad + MaxLoad) / 2.0);
  // Depends only on the rated current, not on the load point or the network: 5.781 A gives about
  // 7.0 A.
  I_max = static_cast<float>(RatedCurrent * 1.453 / 1.2);
}

// ---- TIECFittedMoottori ----

TIECFittedMoottori::TIECFittedMoottori(int32_t motorId, const TIECMotorModel& model)
    : TIECMoottori(motorId), model_(model) {
  // Copies the limits only and computes no load point, since the overrides of a derived class are
  // not yet in effect while this constructor runs. The row itself is kept by reference and must
  // outlive the motor, which the constants above do.
  Name = model.Name;
  MinLoad = model.MinLoad;
  MaxLoad = model.MaxLoad;
  AllowedNetworks = model.AllowedNetworks;
  MinAirT = model.MinAirT;
  MaxAirT = model.MaxAirT;
  RatedCurrent = model.RatedCurrent;
}

void TIECFittedMoottori::Start() {
  const auto& ids = model_.Ids60Hz;
  // Compares against the id the motor was created with, so two motors of one class can start on
  // different networks.
  const bool starts60Hz = std::find(ids.begin(), ids.end(), MotorId) != ids.end();
  // Has to come before InitLoadPoint, whose speed and current are computed for the selected
  // network.
  SetVerkko(starts60Hz ? 4 : model_.DefaultNetwork);
  InitLoadPoint();
}

// Evaluates at the stored load without clamping, so outside the fitted range the polynomial is
// extrapolated. SetLoad catches results that are not positive.
double TIECFittedMoottori::Efficiency() { return EvalCurveFit(model_.EfficiencyFit, Load); }

double TIECFittedMoottori::PowerFactor() { return EvalCurveFit(model_.PowerFactorFit, Load); }

double TIECFittedMoottori::Speed(double load) {
  // Uses the argument and not the stored Load, since SetLoad passes a clamped value. The result
  // still depends on the selected network through the conversion below.
  const double n = EvalCurveFit(model_.SpeedFit, load);
  switch (model_.Conversion) {
    case TSpeedConversion::Fitted50Hz:
      // A fitted 1400 rpm becomes 1680 rpm on network 4; every other network keeps the fitted
      // value.
      return Verkko == 4 ? n * 60.0 / 50.0 : n;
    case TSpeedConversion::Fitted60Hz:
      return Verkko == 1 ? n * 50.0 / 60.0 : n;
    case TSpeedConversion::None:
      break;
  }
  return n;
}

// ---- the motor classes ----

#define KD_IEC_MOTOR_CTOR(cls, model) \
  cls::cls(int32_t motorId) : TIECFittedMoottori(motorId, model) { Start(); }
// Start runs in the body of each final class, so the virtual calls inside SetLoad already reach
// that class's own InputPower or Current. Moved into the shared base constructor, it would use the
// general formulas for the first load point.
KD_IEC_MOTOR_CTOR(TIECDefault_1400, kDefault_1400)
KD_IEC_MOTOR_CTOR(TIECBC1802_880, kBC1802_880)
KD_IEC_MOTOR_CTOR(TIECWevra_950, kWevra_950)
KD_IEC_MOTOR_CTOR(TIECWevra_720, kWevra_720)
KD_IEC_MOTOR_CTOR(TIECWevra_600, kWevra_600)
KD_IEC_MOTOR_CTOR(TIECWevra_500, kWevra_500)
KD_IEC_MOTOR_CTOR(TIECWevra_350, kWevra_350)
KD_IEC_MOTOR_CTOR(TIECBH_WUA_DA160LV_950, kBH_WUA_DA160LV_950)
KD_IEC_MOTOR_CTOR(TIECBrookHansen_UDFNV160L_60Hz, kBrookHansen_UDFNV160L_60Hz)
KD_IEC_MOTOR_CTOR(TIECWevraIso_750, kWevraIso_750)
KD_IEC_MOTOR_CTOR(TIECWevraMaxIso_750, kWevraMaxIso_750)
KD_IEC_MOTOR_CTOR(TIECWevraIso_600, kWevraIso_600)
KD_IEC_MOTOR_CTOR(TIECWevraIso_500, kWevraIso_500)
KD_IEC_MOTOR_CTOR(TIECWevraIso_375, kWevraIso_375)
KD_IEC_MOTOR_CTOR(TIEC_VEM_KPER100LX4, kVEM_KPER100LX4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_KPER90L6, kVEM_KPER90L6)
KD_IEC_MOTOR_CTOR(TIEC_VEM_KPER90L4, kVEM_KPER90L4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_KPER80G6, kVEM_KPER80G6)
KD_IEC_MOTOR_CTOR(TIECBrookHansen_U_DF180LB_475, kBrookHansen_U_DF180LB_475)
KD_IEC_MOTOR_CTOR(TIECBrookHansen_WU_DA80MG, kBrookHansen_WU_DA80MG)
KD_IEC_MOTOR_CTOR(TIECBrookHansen_WU_DA71SK_P_60Hz, kBrookHansen_WU_DA71SK_P_60Hz)
KD_IEC_MOTOR_CTOR(TIECBrookHansen_U_DA63SG_P_60Hz, kBrookHansen_U_DA63SG_P_60Hz)
KD_IEC_MOTOR_CTOR(TIEC_VEM_K21R90S4, kVEM_K21R90S4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_K21R90L4, kVEM_K21R90L4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_K21R100LX4, kVEM_K21R100LX4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_K21R112M4, kVEM_K21R112M4)
KD_IEC_MOTOR_CTOR(TIEC_VEM_K11R132S4, kVEM_K11R132S4)
KD_IEC_MOTOR_CTOR(TIECWevra_8_pole, kWevra_8_pole)
KD_IEC_MOTOR_CTOR(TIECWevra_10_pole, kWevra_10_pole)
KD_IEC_MOTOR_CTOR(TIECWevra_12_pole, kWevra_12_pole)
KD_IEC_MOTOR_CTOR(TIECWevra_16_pole, kWevra_16_pole)
#undef KD_IEC_MOTOR_CTOR

double TIECDefault_1400::InputPower() { return 294.05 + 0.90985 * Load + 0.00011566 * Load2; }

double TIECBrookHansen_UDFNV160L_60Hz::Current() {
  // This row allows network 4 only, so with 460 V in place of that network's 440 V the current
  // comes out about 4 % lower than by the general formula.
  return P_in / (SupplyNetworks[Verkko].PhaseFactor * CosPhi * 460.0);
}

std::unique_ptr<TIECMoottori> CreateMotor(int32_t motorId) {
  // A linear search in which the first match wins, so a second row with the same id would never be
  // reached. The ids are unique and need no particular order.
  for (const auto& r : kMotorRegistrations)
    if (r.MotorId == motorId) return r.Create(motorId);
  // There is no fallback motor: an id such as -1 also ends here, so a caller has to replace it by
  // a real id first.
  throw EInternalError("KD: Internal error:  UNKNOWN MOTOR TYPE! CreateMotor(), module PPuhIEC");
}

// Single-curve catalogue fans.
#include "PPuhGl2.h"

#include <cstring>

// Constants of every class: class, Puh_id, D mm, blade angle, rpm, q_v range,
// start factor, rated W, T range, curve c3 c2 c1 c0 and its scale, power fit
// (a2 a1 a0), spectrum.
const TSingleCurveFanData SingleCurveFans[SingleCurveFanCount] = {
    {"TPuhFB035_1400_VDK_2C_6S", 1310, 350, 35, 1335, 0.4839, 0.854291, 0.7, 180, 233.15f, 343.15f,
     0, -353.38, 247.99, 46.046, 1, false, 0, 0, 0, {0, 68, 71, 69, 68, 65, 57, 46}},
    {"TPuhFB035_1150_VDK_2C_6S", 1312, 350, 35, 1060, 0.38731381, 0.69063166, 0.7, 120, 233.15f, 343.15f,
     0, -296.23, 165.51, 26.987, 1, false, 0, 0, 0, {0, 62, 66, 63, 62, 59, 50, 39}},
    {"TPuhFB035_900_SDK_2C_6S", 1314, 350, 35, 900, 0.27675, 0.490504, 0.7, 90, 233.15f, 343.15f,
     0, -505.07, 233.76, 6.8568, 1, false, 0, 0, 0, {59.7, 68.5, 67.2, 63.8, 60.2, 55, 47.6, 39.6}},
    {"TPuhFB035_700_SDK_2C_6S", 1316, 350, 35, 720, 0.212175, 0.415573, 0.7, 70, 233.15f, 343.15f,
     0, -471.02, 187.89, 3.2635, 1, false, 0, 0, 0, {56.3, 63.2, 61.9, 59.1, 55.1, 49.7, 41.5, 33}},
    {"TPuhFB045_1400_VDK_4C_6P", 1410, 450, 30, 1370, 0.97785, 1.59138, 0.7, 340, 233.15f, 318.15f,
     0, -325.47, 602.36, -134.33, 0.93, true, -0.0004853, 0.95426, 340.77, {0, 74, 79, 77, 76, 72, 65, 54}},
    {"TPuhFB045_1150_VDK_4C_6P", 1412, 450, 30, 1080, 0.81109, 1.417826, 0.7, 260, 233.15f, 318.15f,
     0, -235.52, 382.06, -68.245, 0.93, false, 0, 0, 0, {0, 71, 75, 72, 71, 67, 60, 49}},
    {"TPuhFB045_900_SDK_4C_6P", 1414, 450, 30, 935, 0.59, 1.10363, 0.7, 170, 233.15f, 343.15f,
     0, -151.28, 119.94, 51.891, 0.93, false, 0, 0, 0, {0, 66, 68, 67, 65, 61, 53, 42}},
    {"TPuhFB045_700_SDK_4C_6P", 1416, 450, 30, 785, 0.4707, 0.994956, 0.7, 100, 233.15f, 343.15f,
     0, -74.112, 26.603, 46.898, 0.93, false, 0, 0, 0, {0, 63, 63, 62, 59, 55, 47, 36}},
    {"TPuhFB050_1400_VDK_4I_6P", 1510, 500, 30, 1350, 1.389, 2.28816, 0.7, 670, 233.15f, 328.15f,
     0, -160.71, 404.8, -84.819, 1, true, 0.0042172, 0.88104, 481.46, {0, 77, 79, 78, 80, 74, 68, 57}},
    {"TPuhFB050_1400_4DK_4I_6P_Norja", 1530, 500, 30, 1330, 1.292535, 2.254463, 0.7, 590, 233.15f, 328.15f,
     0, -176.31, 451.79, -122.43, 0.93, false, 0, 0, 0, {0, 77, 79, 78, 80, 74, 68, 57}},
    {"TPuhFB050_1150_4DK_4I_6P_Norja", 1532, 500, 30, 1090, 1.001614, 1.832271, 0.7, 390, 233.15f, 328.15f,
     0, -151.84, 304.17, -47.562, 0.93, false, 0, 0, 0, {0, 75, 74, 73, 73, 68, 60, 50}},
    {"TPuhFB050_1150_VDK_4I_6P", 1512, 500, 30, 1102, 1.04167, 1.947948, 0.7, 500, 233.15f, 328.15f,
     0, -33.595, -15.608, 157.88, 1, false, 0, 0, 0, {0, 75, 74, 73, 73, 68, 60, 50}},
    {"TPuhFB050_900_SDK_4C_6P", 1514, 500, 30, 905, 0.6432, 1.582838, 0.7, 240, 233.15f, 333.15f,
     0, -113.48, 174.07, 8.7855, 1, true, 0.0035828, 0.69504, 221.44, {0, 71, 71, 69, 67, 63, 55, 45}},
    {"TPuhFB050_700_SDK_4C_6P", 1516, 500, 30, 700, 0.4599, 1.312407, 0.7, 140, 233.15f, 333.15f,
     0, -40.31, 28.157, 32.477, 1, false, 0, 0, 0, {0, 65, 63, 61, 59, 54, 46, 35}},
    {"TPuhFB056_1400_VDK_4I_6L", 1540, 560, 25, 1360, 1.583, 2.70336, 0.7, 650, 233.15f, 313.15f,
     0, -99.748, 278.7, -24.452, 1, false, 0, 0, 0, {0, 80, 82, 83, 82, 78, 71, 60}},
    {"TPuhFB056_1150_VDK_4I_6L", 1542, 560, 25, 1125, 1.2586, 2.396892, 0.7, 520, 233.15f, 313.15f,
     0, -16.137, -26.439, 156.08, 1, false, 0, 0, 0, {0, 78, 75, 76, 75, 71, 64, 53}},
    {"TPuhFB056_900_SDK_4F_6L", 1544, 560, 25, 925, 1.251, 1.9375, 0.7, 330, 233.15f, 338.15f,
     0, -64.543, 97.705, 50.131, 1, false, 0, 0, 0, {0, 72, 74, 73, 71, 67, 59, 48}},
    {"TPuhFB056_700_SDK_4F_6L", 1546, 560, 25, 735, 0.9225, 1.64927, 0.7, 160, 233.15f, 338.15f,
     0, -5.292, -38.382, 78.434, 1, false, 0, 0, 0, {0, 68, 68, 65, 62, 57, 48, 38}},
    {"TPuhFE045_1400_VDK_4F3", 1460, 450, 0, 1380, 1.139, 1.54365, 0.7, 550, 233.15f, 318.15f,
     0, -799.74, 1792.7, -861.63, 1, true, 0.002634, 0.19591, 520.9, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuhFE045_1150_VDK_4F3", 1462, 450, 0, 1100, 0.861, 1.27504, 0.7, 420, 233.15f, 318.15f,
     0, -516.26, 876.35, -278.08, 1, false, 0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE045_900_SDK_4F3", 1464, 450, 0, 920, 0.764, 1.0114, 0.7, 210, 233.15f, 318.15f,
     0, -1002.04, 1492.92, -484.9, 1, true, 0.0069352, -0.21194, 208.93, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE045_700_SDK_4F3", 1466, 450, 0, 690, 0.5, 0.80852, 0.7, 140, 233.15f, 318.15f,
     0, -338.84, 307.982, -27.506, 1, false, 0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE050_1400_VDK_4I3", 1520, 500, 0, 1357, 1.36, 1.906, 0.7, 770, 233.15f, 318.15f,
     0, -433.18, 1122, -564.82, 1, true, 0.0037327, 0.49496, 687.1, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE050_1150_VDK_4I3", 1522, 500, 0, 995, 0.9, 1.4733, 0.7, 540, 233.15f, 318.15f,
     0, -237.61, 383.98, -49.937, 1, true, 0.015623, -0.62979, 523.3, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE050_900_SDK_4F3", 1524, 500, 0, 900, 0.84, 1.2305, 0.7, 290, 233.15f, 318.15f,
     0, -442.04, 714.06, -209.31, 1, true, 0.0053842, 0.43598, 257.77, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuhFE050_700_SDK_4F3", 1526, 500, 0, 632, 0.556, 0.8276, 0.7, 160, 233.15f, 318.15f,
     0, -427.6, 444.67, -75.124, 1, false, 0, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"TPuh50AC_1400_4_6_28", 2510, 500, 28, 1420, 1.39, 2.25058, 0.7, 710, 233.15f, 303.15f,
     0, -119.52, 183.12, 193.26, 1, true, -0.0031229, 1.7654, 379.34, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuh56AC_1400_4_6_20", 2550, 560, 20, 1420, 1.548, 2.425191, 0.7, 710, 233.15f, 303.15f,
     0, -146.17, 310.23, 107.34, 1, true, -0.001777, 1.6431, 345.36, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuh56AC_1400_4_6_24", 2554, 560, 24, 1420, 1.81, 2.7863986, 0.7, 760, 233.15f, 303.15f,
     0, -113.67, 270.57, 128.62, 1, true, 7.0812e-05, 1.017, 503.62, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuh63AC_1400_4_6_22", 2620, 630, 22, 1420, 2.15, 4.05236, 0.7, 1210, 233.15f, 303.15f,
     0, -47.132, 115.08, 307.64, 1, true, -0.0020992, 2.2692, 826.21, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuh63AC_900_6_6_22", 2624, 630, 22, 900, 1.401, 2.655245, 0.62, 450, 233.15f, 303.15f,
     0, -40.502, 55.702, 137.65, 1, true, -0.00082816, 1.1933, 201.04, {74.7, 78.9, 78.4, 75, 71.1, 66.9, 62.1, 59.9}},
    {"TPuh71AC_1400_4_6_24", 2730, 710, 24, 1440, 2.9, 6.65641, 0.7, 2710, 233.15f, 303.15f,
     0, -21.126, 81.353, 394.53, 1, true, -0.0020396, 2.8375, 1717.6, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuh71AC_900_6_6_24", 2734, 710, 24, 900, 1.873, 4.179577, 0.62, 910, 233.15f, 303.15f,
     0, -26.42, 84.039, 110.28, 1, true, -0.0048901, 2.0367, 432.64, {78.7, 82.7, 81.6, 78.7, 75.1, 71.3, 67.8, 64.9}},
    {"TPuh80AC_1400_4_6_24", 2830, 800, 24, 1440, 4.9, 9.20885, 0.5, 4400, 233.15f, 323.15f,
     0, -7.2447, -9.1127, 698.29, 1, true, -0.0061606, 4.9556, 3167.7, {88, 97, 96, 94, 92, 88, 85, 83}},
    {"TPuhNZJ_D178_16W_1500", 3150, 178, 32, 1500, 0.034, 0.0998862, 0.7, 16, 243.15f, 313.15f,
     -126581, 24197, -1931.4, 77.65, 1, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuhZentra16W_1300", 3250, 254, 31, 1300, 0.114, 0.25513, 0.7, 58, 248.15f, 338.15f,
     -29829.82, 16593.82, -3344.58, 268.57, 1, false, 0, 0, 0, {0, 66, 70, 67, 59, 56, 51, 56}},
    {"TPuhZentraDuo16W_1300", 3252, 254, 31, 1300, 0.125, 0.25456, 0.7, 58, 248.15f, 338.15f,
     -23780, 14260, -3101, 257.6, 1, false, 0, 0, 0, {0, 66, 70, 67, 59, 56, 51, 56}},
    {"TPuhEBM_S4D350_AA16_14_1400", 3540, 350, 0, 1400, 0.135, 0.854851, 0.7, 150, 233.15f, 338.15f,
     -727.3007, 1015.1299, -611.6906, 235.4225, 1, false, 0, 0, 0, {0, 68, 71, 69, 68, 65, 57, 46}},
    {"TPuhAFK450_30_4_4T_AN", 3450, 450, 30, 1320, 0.94, 1.34539, 0.7, 420, 233.15f, 313.15f,
     0, -364.06, 544.39, -73.438, 1, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuhNicotra560_HighSpeed", 3550, 560, 0, 1280, 1.94, 3.01218, 0.7, 0, 263.15f, 303.15f,
     0, -81.553, 273.95, -85.236, 1, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"TPuhNicotra560_LowSpeed", 3555, 560, 0, 900, 1.33, 2.07913, 0.7, 0, 263.15f, 303.15f,
     0, -56.832, 113.24, 10.233, 1, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
};

namespace {

// Finds the constants by class name, so the order of the rows need not follow the order in which
// the classes are defined below. The reference points into the constant table itself, which lives
// as long as the program, so it stays valid after the return.
const TSingleCurveFanData& DataOfClass(const char* className) {
  // The loop covers the declared size of the array, not the rows written out. SingleCurveFanCount
  // must therefore grow with each new row: too small a count does not compile, and too large a
  // count adds entries without a class name to compare.
  for (const TSingleCurveFanData& row : SingleCurveFans) {
    // Compares the characters, not the pointers, and letter case counts. The name searched for is
    // the class identifier turned into text by the macro below, so renaming a class means changing
    // the string in its row as well. Of two rows with the same name, the first is taken.
    if (std::strcmp(row.ClassName, className) == 0) return row;
  }
  // A class defined below without a row still compiles and registers; this error appears only when
  // such a fan is created. It is thrown while the constructor's arguments are being worked out, so
  // no half-built fan is left behind.
  throw EInternalError(std::string("KD: Internal error: no constants for ") + className + " in module PPuhGl2");
}

}  // namespace

// The base class is built first from the catalogue index, and the values of the table are then
// written over its fields. The object is not ready for use after this constructor alone: the start
// flow, the temperature limits and the spectrum are still to come from the named class.
TPuhSingleCurveFan::TPuhSingleCurveFan(int32_t Puh_id, int32_t catalogueIndex, const TSingleCurveFanData& data)
    : TPuhallin(Puh_id, catalogueIndex), data_(data) {
  // The divisor is written as 1000.0 so that the division is done in floating point whatever the
  // type of D_mm. A diameter of 350 mm gives 0.35 m, where an integer division would give 0.
  FD = data.D_mm / 1000.0;
  FBladeAngle = data.BladeAngle;
  // Both limits must be in place before the named constructor goes on, because it derives the
  // start flow from them, and CurvePressure tests every flow against them.
  Fqv_min = data.qv_min;
  Fqv_max = data.qv_max;
  FRpm = data.Rpm;
  // For rows without a power fit the input power is left to the base class, so this rating must be
  // set even though the fitted rows do not read it in InputWatts.
  FRatedWatts = data.RatedWatts;
  // The constructors of the named classes finish the set-up, so that the
  // virtual operations of the class are in force there.
}

// Evaluates the one curve of the class as a polynomial in the flow in m3/s. Most rows have c3 = 0
// and are plain quadratics; the same formula serves both kinds. The result is -1 outside the flow
// range and otherwise zero or more.
double TPuhSingleCurveFan::CurvePressure(double q) {
  // The limits themselves are valid flows. The test has to come before the polynomial:
  // TPuhFB045_1400_VDK_4C_6P has c0 = -134.33, so at zero flow the clamp below would return 0, and
  // a flow outside the range would look like one with no pressure.
  if (q < Fqv_min || q > Fqv_max) return -1;
  const TSingleCurveFanData& d = data_;
  // Example with a cubic row: TPuhNZJ_D178_16W_1500 at its lower limit of 0.034 m3/s gives -4.98 +
  // 27.97 - 65.67 + 77.65, or about 35 Pa.
  double p = d.c3 * q * q * q + d.c2 * q * q + d.c1 * q + d.c0;
  // The scale applies to the whole sum, the constant term included. TPuhFB045_1400_VDK_4C_6P gives
  // about 143.5 Pa at 0.97785 m3/s, which 0.93 brings down to about 133.4 Pa. Rows with scale 1
  // skip the product, which would not change the value.
  if (d.Scale != 1) p *= d.Scale;
  // Several curves end almost exactly at zero at the upper limit; TPuhFB035_1150_VDK_2C_6S is
  // within a thousandth of a pascal of it. The clamp keeps a small negative remainder from being
  // returned as a pressure.
  return p < 0 ? 0 : p;
}

// The power follows the present operating point through its static pressure, not through a flow
// argument, so the operating point must be up to date before the call.
float TPuhSingleCurveFan::InputWatts() {
  const TSingleCurveFanData& d = data_;
  // The flag decides, not the coefficients. Rows without a fit hold zeros there, and using them
  // would report 0 W instead of the base class's figure.
  if (!d.PowerFit) return TPuhallin::InputWatts();
  const double p = Fps_ref;
  // The fit holds at 1.2 kg/m3 and is scaled by the present density. TPuhFB050_1400_VDK_4I_6P at
  // 100 Pa gives 42.17 + 88.10 + 481.46 = 611.7 W; at 1.1 kg/m3 that becomes about 560.8 W. It is
  // rounded to float only at the end.
  return static_cast<float>((d.a2 * p * p + d.a1 * p + d.a0) * FRho / 1.2);
}

// Every named class: the catalogue row and the class constants, its network,
// temperature limits, 0.4 D, spectrum and start flow, then SetUp.
#define KD_SINGLE_CURVE_FAN(ClassIdent)                                              \
  ClassIdent::ClassIdent(int32_t Puh_id, int32_t catalogueIndex)                     \
      : TPuhSingleCurveFan(Puh_id, catalogueIndex, DataOfClass(#ClassIdent)) {       \
    const TSingleCurveFanData& d = Data();                                           \
    SetVerkko(FDefaultNetwork);                                                      \
    FT_max = d.T_max;                                                                \
    FT_min = d.T_min;                                                                \
    FD04 = static_cast<float>(0.4 * FD);                                             \
    for (int i = 0; i < 8; ++i) FRatedSpectrum[i] = d.Spectrum[i];                   \
    FStartFlow = Fqv_min + d.StartFactor * (Fqv_max - Fqv_min);                      \
    SetUp();                                                                         \
  }                                                                                  \
  static const TFanClassRegistrar register_##ClassIdent(#ClassIdent, &NewFanOfClass<ClassIdent>);

KD_SINGLE_CURVE_FAN(TPuhFB035_1400_VDK_2C_6S)
KD_SINGLE_CURVE_FAN(TPuhFB035_1150_VDK_2C_6S)
KD_SINGLE_CURVE_FAN(TPuhFB035_900_SDK_2C_6S)
KD_SINGLE_CURVE_FAN(TPuhFB035_700_SDK_2C_6S)
KD_SINGLE_CURVE_FAN(TPuhFB045_1400_VDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB045_1150_VDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB045_900_SDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB045_700_SDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB050_1400_VDK_4I_6P)
KD_SINGLE_CURVE_FAN(TPuhFB050_1400_4DK_4I_6P_Norja)
KD_SINGLE_CURVE_FAN(TPuhFB050_1150_4DK_4I_6P_Norja)
KD_SINGLE_CURVE_FAN(TPuhFB050_1150_VDK_4I_6P)
KD_SINGLE_CURVE_FAN(TPuhFB050_900_SDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB050_700_SDK_4C_6P)
KD_SINGLE_CURVE_FAN(TPuhFB056_1400_VDK_4I_6L)
KD_SINGLE_CURVE_FAN(TPuhFB056_1150_VDK_4I_6L)
KD_SINGLE_CURVE_FAN(TPuhFB056_900_SDK_4F_6L)
KD_SINGLE_CURVE_FAN(TPuhFB056_700_SDK_4F_6L)
KD_SINGLE_CURVE_FAN(TPuhFE045_1400_VDK_4F3)
KD_SINGLE_CURVE_FAN(TPuhFE045_1150_VDK_4F3)
KD_SINGLE_CURVE_FAN(TPuhFE045_900_SDK_4F3)
KD_SINGLE_CURVE_FAN(TPuhFE045_700_SDK_4F3)
KD_SINGLE_CURVE_FAN(TPuhFE050_1400_VDK_4I3)
KD_SINGLE_CURVE_FAN(TPuhFE050_1150_VDK_4I3)
KD_SINGLE_CURVE_FAN(TPuhFE050_900_SDK_4F3)
KD_SINGLE_CURVE_FAN(TPuhFE050_700_SDK_4F3)
KD_SINGLE_CURVE_FAN(TPuh50AC_1400_4_6_28)
KD_SINGLE_CURVE_FAN(TPuh56AC_1400_4_6_20)
KD_SINGLE_CURVE_FAN(TPuh56AC_1400_4_6_24)
KD_SINGLE_CURVE_FAN(TPuh63AC_1400_4_6_22)
KD_SINGLE_CURVE_FAN(TPuh63AC_900_6_6_22)
KD_SINGLE_CURVE_FAN(TPuh71AC_1400_4_6_24)
KD_SINGLE_CURVE_FAN(TPuh71AC_900_6_6_24)
KD_SINGLE_CURVE_FAN(TPuh80AC_1400_4_6_24)
KD_SINGLE_CURVE_FAN(TPuhNZJ_D178_16W_1500)
KD_SINGLE_CURVE_FAN(TPuhZentra16W_1300)
KD_SINGLE_CURVE_FAN(TPuhZentraDuo16W_1300)
KD_SINGLE_CURVE_FAN(TPuhEBM_S4D350_AA16_14_1400)
KD_SINGLE_CURVE_FAN(TPuhAFK450_30_4_4T_AN)
KD_SINGLE_CURVE_FAN(TPuhNicotra560_HighSpeed)
KD_SINGLE_CURVE_FAN(TPuhNicotra560_LowSpeed)

#undef KD_SINGLE_CURVE_FAN

// Anchor that brings this unit, and so its class registrations, into every
// link of the fans.
extern "C" void KdFanUnit_PPuhGl2() {}

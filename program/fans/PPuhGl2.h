#pragma once
// Single-curve catalogue fans: fans whose whole characteristic is one fixed
// static-pressure curve at 1.2 kg/m3 over a fixed flow range, a rated input
// power or a power fit in the static pressure, temperature limits and a
// rated octave-band spectrum. Each class takes its constants from one row of
// the table in PPuhGl2.cpp; CreateFan makes them from the catalogue.
#include <cstdint>

#include "PPuhGlob.h"

// The constants of one single-curve class.
struct TSingleCurveFanData {
  const char* ClassName;
  int32_t Puh_id;
  int32_t D_mm;
  double BladeAngle;    // degrees
  int32_t Rpm;
  double qv_min, qv_max;  // m3/s
  double StartFactor;   // start flow = q_v,min + factor (q_v,max - q_v,min)
  float RatedWatts;     // W
  float T_min, T_max;   // K
  // p_s,ref(q) = (c3 q^3 + c2 q^2 + c1 q + c0) x Scale, Pa at 1.2 kg/m3
  double c3, c2, c1, c0, Scale;
  // With a power fit the input power is (a2 p^2 + a1 p + a0) x rho / 1.2 with
  // p the static pressure at 1.2 kg/m3 of the operating point; without one
  // it is the rated input power x rho / 1.2.
  bool PowerFit;
  double a2, a1, a0;
  float Spectrum[8];    // dB, bands 1 to 8
};

constexpr int32_t SingleCurveFanCount = 41;
extern const TSingleCurveFanData SingleCurveFans[SingleCurveFanCount];

// The common behaviour of the single-curve classes.
class TPuhSingleCurveFan : public TPuhallin {
 public:
  TPuhSingleCurveFan(int32_t Puh_id, int32_t catalogueIndex, const TSingleCurveFanData& data);

  // -1 outside [q_v,min, q_v,max]; otherwise the polynomial, 0 when negative.
  double CurvePressure(double q) override;
  float InputWatts() override;

  const TSingleCurveFanData& Data() const { return data_; }

 private:
  const TSingleCurveFanData& data_;
};

// The single-curve fan classes, in the order of their constants table.
#define KD_SINGLE_CURVE_FAN_CLASSES(X) \
  X(TPuhFB035_1400_VDK_2C_6S) \
  X(TPuhFB035_1150_VDK_2C_6S) \
  X(TPuhFB035_900_SDK_2C_6S) \
  X(TPuhFB035_700_SDK_2C_6S) \
  X(TPuhFB045_1400_VDK_4C_6P) \
  X(TPuhFB045_1150_VDK_4C_6P) \
  X(TPuhFB045_900_SDK_4C_6P) \
  X(TPuhFB045_700_SDK_4C_6P) \
  X(TPuhFB050_1400_VDK_4I_6P) \
  X(TPuhFB050_1400_4DK_4I_6P_Norja) \
  X(TPuhFB050_1150_4DK_4I_6P_Norja) \
  X(TPuhFB050_1150_VDK_4I_6P) \
  X(TPuhFB050_900_SDK_4C_6P) \
  X(TPuhFB050_700_SDK_4C_6P) \
  X(TPuhFB056_1400_VDK_4I_6L) \
  X(TPuhFB056_1150_VDK_4I_6L) \
  X(TPuhFB056_900_SDK_4F_6L) \
  X(TPuhFB056_700_SDK_4F_6L) \
  X(TPuhFE045_1400_VDK_4F3) \
  X(TPuhFE045_1150_VDK_4F3) \
  X(TPuhFE045_900_SDK_4F3) \
  X(TPuhFE045_700_SDK_4F3) \
  X(TPuhFE050_1400_VDK_4I3) \
  X(TPuhFE050_1150_VDK_4I3) \
  X(TPuhFE050_900_SDK_4F3) \
  X(TPuhFE050_700_SDK_4F3) \
  X(TPuh50AC_1400_4_6_28) \
  X(TPuh56AC_1400_4_6_20) \
  X(TPuh56AC_1400_4_6_24) \
  X(TPuh63AC_1400_4_6_22) \
  X(TPuh63AC_900_6_6_22) \
  X(TPuh71AC_1400_4_6_24) \
  X(TPuh71AC_900_6_6_24) \
  X(TPuh80AC_1400_4_6_24) \
  X(TPuhNZJ_D178_16W_1500) \
  X(TPuhZentra16W_1300) \
  X(TPuhZentraDuo16W_1300) \
  X(TPuhEBM_S4D350_AA16_14_1400) \
  X(TPuhAFK450_30_4_4T_AN) \
  X(TPuhNicotra560_HighSpeed) \
  X(TPuhNicotra560_LowSpeed)

#define KD_SINGLE_CURVE_FAN(ClassIdent)                                           \
  class ClassIdent : public TPuhSingleCurveFan {                                  \
   public:                                                                        \
    ClassIdent(int32_t Puh_id, int32_t catalogueIndex);                           \
    const char* ClassName() const override { return #ClassIdent; }                \
  };

KD_SINGLE_CURVE_FAN_CLASSES(KD_SINGLE_CURVE_FAN)

#undef KD_SINGLE_CURVE_FAN

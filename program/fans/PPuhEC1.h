#pragma once
// EC fans: catalogue fans whose data depend on the supply network. Each
// network has its own reference speed, flow range, pressure curve,
// input-power fit, rated current and spectrum, all fitted at that speed (the
// fan laws play no part). SetVerkko selects a network's data and rebuilds
// the fan: name, item code, curves, limits and the operating point at the
// start flow of the new network.
//
// The pressure curve and the input power go through two routine references
// that SetVerkko sets from the class's network table: the pressure routine
// (q -> static pressure at 1.2 kg/m3) and the input-power routine (-> W at
// the present density, from the static pressure at 1.2 kg/m3 of the present
// operating point). A network without an input-power fit has no routine and
// falls back to the rated input power x rho / 1.2.
//
// New virtual slots after those of TPuhallin: 18 PressureCurve1,
// 19 PressureCurve2, 20 PressureCurve3, 21 PowerCurve1, 22 PowerCurve2,
// 23 PowerCurve3, 24 PowerCurve4.
#include <cstdint>
#include <string>

#include "PPuhGlob.h"

class TPuhEC_BaseClass;

// The data of one network of an EC class.
struct TECNetworkData {
  uint8_t Network;
  double (TPuhEC_BaseClass::*Pressure)(double q);  // pressure routine
  double (TPuhEC_BaseClass::*Power)();             // input-power routine, or none
  float RatedCurrent;   // A, before the factor 1.453 / 1.2 of SetUp
  float NominalWatts;   // W, what RatedWatts returns
  double qv_min, qv_max;  // m3/s
  int32_t n_ref;        // rpm
  float Spectrum[8];    // dB
};

// The constants of one EC class.
struct TECClassData {
  const char* NamePrefix;  // followed by the network's name and "]"
  const char* Code;        // item code, or nullptr to keep the catalogue's
  double D;                // m
  float T_max;             // highest air temperature, K
  double BladeAngle;       // degrees
  const TECNetworkData* Networks;
  int32_t NetworkCount;
};

class TPuhEC_BaseClass : public TPuhallin {
 public:
  using TPressureRoutine = double (TPuhEC_BaseClass::*)(double q);
  using TPowerRoutine = double (TPuhEC_BaseClass::*)();

  TPuhEC_BaseClass(int32_t Puh_id, int32_t catalogueIndex);

  const char* ClassName() const override { return "TPuhEC_BaseClass"; }

  double CurvePressure(double q) override;  // the pressure routine
  float InputWatts() override;              // the input-power routine when set

  // Abstract here; a class overrides those its networks use.
  virtual double PressureCurve1(double q);  // slot 18
  virtual double PressureCurve2(double q);  // slot 19
  virtual double PressureCurve3(double q);  // slot 20
  virtual double PowerCurve1();             // slot 21
  virtual double PowerCurve2();             // slot 22
  virtual double PowerCurve3();             // slot 23
  virtual double PowerCurve4();             // slot 24

  TPressureRoutine FPressureRoutine = nullptr;
  TPowerRoutine FPowerRoutine = nullptr;

 protected:
  // The SetVerkko of every EC class over its own constants. The network is
  // checked and its data looked up before anything changes, so a refused
  // network leaves the fan as it was.
  void SelectNetwork(uint8_t network, const TECClassData& data);
  // A pressure polynomial's value for a flow: -1 outside the present flow
  // range, otherwise the value rounded to a double and clamped at 0.
  double CurveValue(double q, long double value) const;
  // The static pressure at 1.2 kg/m3 of the operating point, and rho / 1.2.
  long double P() const { return Fps_ref; }
  long double Rho() const { return FRho; }
  long double RhoFactor() const { return Rho() / 1.2L; }
};

class TPuhAktEC_350_1400 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_350_1400(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_350_1400"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurveN2(double q);  // the curve of network 2
  double PowerCurve1() override;
  double PowerCurve2() override;
  double PowerCurve3() override;
};

class TPuhAktEC_350_1150_Norja : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_350_1150_Norja(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_350_1150_Norja"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve2(double q) override;
  double PowerCurve3() override;
};

class TPuhAktEC_500_1400 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_500_1400(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_500_1400"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
  double PowerCurve2() override;
  double PowerCurve3() override;
};

class TPuhAktEC_500_1150 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_500_1150(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_500_1150"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
  double PowerCurve3() override;
};

class TPuhAktEC_500_900 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_500_900(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_500_900"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
};

class TPuhAktEC_500_700 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_500_700(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_500_700"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
};

class TPuhAktEC_630_1400 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_630_1400(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_630_1400"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
  double PowerCurve3() override;
};

class TPuhAktEC_630_1150 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_630_1150(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_630_1150"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
  double PowerCurve3() override;
};

class TPuhAktEC_630_900 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_630_900(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_630_900"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
  double PowerCurve2() override;
};

class TPuhAktEC_630_700 : public TPuhEC_BaseClass {
 public:
  TPuhAktEC_630_700(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAktEC_630_700"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve1(double q) override;
  double PressureCurve2(double q) override;
  double PowerCurve1() override;
};

class TPuhAFK_400_30_4_4T_4D : public TPuhEC_BaseClass {
 public:
  TPuhAFK_400_30_4_4T_4D(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhAFK_400_30_4_4T_4D"; }
  void SetVerkko(uint8_t network) override;
  double PressureCurve3(double q) override;
  double LossCoefficient() override;                    // 0.5
  void LossCoefficientText(std::string& text) override; // text 11801
};

// Text that names the loss of a fan guard.
constexpr int32_t TextPuhGuardLoss = 11801;

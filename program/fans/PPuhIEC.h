#pragma once
// Induction motors to the IEC standard and the impeller fans that they drive.
//
// A motor (TIECMoottori) gives its speed, efficiency, power factor, current
// and electric input power at a shaft load on a supply network. Every motor
// type is one row of the motor table in PPuhIEC.cpp: its load range, networks,
// air-temperature range, rated current and the curve fits of speed,
// efficiency and power factor over the shaft power P in W. CreateMotor maps a
// motor id to its class.
//
// An impeller fan (TPuhSiipi) is a bare impeller with its own motor. The
// impeller's pressure and efficiency fits hold at a reference speed and move
// to any other speed by the fan laws; the motor's speed depends on the shaft
// power the impeller draws, so setting an air flow iterates between the two.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "PPuhGlob.h"
#include "PTypes.h"

// A load outside the motor's range: 104 below the minimum, 105 above the
// allowed maximum.
class EMotorErr : public EPuhException {
 public:
  explicit EMotorErr(int32_t errNum) : EPuhException(errNum) {}
};

// c0 + c1 x + ... + c5 x^5, then times Factor, divided by Divisor, plus
// Offset: the forms in which the fits of motors and impellers are given.
struct TCurveFit {
  std::array<double, 6> c{};
  double Factor = 1.0;
  double Divisor = 1.0;
  double Offset = 0.0;
};

// How a motor's fitted speed follows the network's frequency.
enum class TSpeedConversion : uint8_t {
  Fitted50Hz,  // times 60/50 on network 4
  Fitted60Hz,  // times 50/60 on network 1
  None,        // the same speed on every network
};

// The constants of one motor type.
struct TIECMotorModel {
  const char* Name;
  double MinLoad, MaxLoad;   // W, the fitted range of shaft power
  uint8_t AllowedNetworks;   // bit n = network n
  uint8_t DefaultNetwork;
  std::array<int32_t, 4> Ids60Hz;  // motor ids that start on network 4 instead
  double MinAirT, MaxAirT;   // K
  float RatedCurrent;        // A
  TCurveFit SpeedFit;        // rpm at the fitted frequency
  TSpeedConversion Conversion;
  TCurveFit EfficiencyFit;
  TCurveFit PowerFactorFit;
};

class TIECMoottori {
 public:
  virtual ~TIECMoottori() = default;
  TIECMoottori(const TIECMoottori&) = delete;
  TIECMoottori& operator=(const TIECMoottori&) = delete;

  // The model's efficiency and power factor at the present load.
  virtual double Efficiency() = 0;
  virtual double PowerFactor() = 0;
  // Input power / (phase factor x power factor x voltage) of the network.
  virtual double Current();
  // Load / efficiency.
  virtual double InputPower();
  // rpm at a load, with the network's frequency conversion.
  virtual double Speed(double load) = 0;

  // Stores the network; a network above 7 or outside the allowed set raises
  // EInternalError. Nothing is recomputed: the owner sets the load again.
  void SetVerkko(uint8_t network);
  // Computes the load point at a shaft power P. The speed is taken at P
  // clamped into the load range; efficiency, power factor, input power and
  // current at P itself. An efficiency or power factor that is not positive
  // at P raises EMotorErr (104 below the range, 105 above) and keeps the
  // previous load point.
  void SetLoad(double load);
  // EMotorErr 104 below the minimum load; 105 above the maximum load, which
  // below 293.15 K is scaled by the air density / 1.2.
  void CheckLoad(float airT, float airDensity) const;
  // The error CheckLoad raises (104, 105), or 0 within the load range.
  int32_t LoadError(float airT, float airDensity) const;
  // The starting load point and the maximum current.
  void InitLoadPoint();

  std::string Name;
  int32_t MotorId = 0;
  double MinLoad = 0.0, MaxLoad = 0.0;  // W
  uint8_t AllowedNetworks = 0;          // bit n = network n
  uint8_t Verkko = 0;                   // the selected supply network
  double MaxAirT = 0.0, MinAirT = 0.0;  // K
  float FanFigure = 0.5F;               // copied by the impeller fan
  double RPM = 0.0;                     // speed at the load point
  double Eta = 0.0;                     // efficiency
  double CosPhi = 0.0;                  // power factor
  double I = 0.0;                       // current, A
  float I_max = 0.0F;                   // rated current x 1.453 / 1.2
  double P_in = 0.0;                    // input power, W
  double Load = 0.0, Load2 = 0.0, Load3 = 0.0;  // shaft power, W, W^2, W^3
  float RatedCurrent = 0.0F;            // A

 protected:
  explicit TIECMoottori(int32_t motorId) : MotorId(motorId) {}
};

// A motor whose constants and fits come from one row of the motor table.
class TIECFittedMoottori : public TIECMoottori {
 public:
  double Efficiency() override;
  double PowerFactor() override;
  double Speed(double load) override;
  const TIECMotorModel& Model() const { return model_; }

 protected:
  TIECFittedMoottori(int32_t motorId, const TIECMotorModel& model);
  // Sets the default network of the motor id, then the starting load point;
  // run by the constructor of every motor class.
  void Start();

 private:
  const TIECMotorModel& model_;
};

// The motor classes; the motor ids of each are those of CreateMotor.
#define KD_IEC_MOTOR_CLASS(name)                          \
  class name : public TIECFittedMoottori {                \
   public:                                                \
    explicit name(int32_t motorId);                       \
  };
KD_IEC_MOTOR_CLASS(TIECBC1802_880)
KD_IEC_MOTOR_CLASS(TIECWevra_950)
KD_IEC_MOTOR_CLASS(TIECWevra_720)
KD_IEC_MOTOR_CLASS(TIECWevra_600)
KD_IEC_MOTOR_CLASS(TIECWevra_500)
KD_IEC_MOTOR_CLASS(TIECWevra_350)
KD_IEC_MOTOR_CLASS(TIECBH_WUA_DA160LV_950)
KD_IEC_MOTOR_CLASS(TIECWevraIso_750)
KD_IEC_MOTOR_CLASS(TIECWevraMaxIso_750)
KD_IEC_MOTOR_CLASS(TIECWevraIso_600)
KD_IEC_MOTOR_CLASS(TIECWevraIso_500)
KD_IEC_MOTOR_CLASS(TIECWevraIso_375)
KD_IEC_MOTOR_CLASS(TIEC_VEM_KPER100LX4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_KPER90L6)
KD_IEC_MOTOR_CLASS(TIEC_VEM_KPER90L4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_KPER80G6)
KD_IEC_MOTOR_CLASS(TIECBrookHansen_U_DF180LB_475)
KD_IEC_MOTOR_CLASS(TIECBrookHansen_WU_DA80MG)
KD_IEC_MOTOR_CLASS(TIECBrookHansen_WU_DA71SK_P_60Hz)
KD_IEC_MOTOR_CLASS(TIECBrookHansen_U_DA63SG_P_60Hz)
KD_IEC_MOTOR_CLASS(TIEC_VEM_K21R90S4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_K21R90L4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_K21R100LX4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_K21R112M4)
KD_IEC_MOTOR_CLASS(TIEC_VEM_K11R132S4)
KD_IEC_MOTOR_CLASS(TIECWevra_8_pole)
KD_IEC_MOTOR_CLASS(TIECWevra_10_pole)
KD_IEC_MOTOR_CLASS(TIECWevra_12_pole)
KD_IEC_MOTOR_CLASS(TIECWevra_16_pole)
#undef KD_IEC_MOTOR_CLASS

// Test motor whose input power is its own fit 294.05 + 0.90985 P +
// 0.00011566 P^2 instead of load / efficiency.
class TIECDefault_1400 : public TIECFittedMoottori {
 public:
  explicit TIECDefault_1400(int32_t motorId);
  double InputPower() override;
};

// Its current is taken at 460 V whatever the network's voltage (the phase
// factor still comes from the network).
class TIECBrookHansen_UDFNV160L_60Hz : public TIECFittedMoottori {
 public:
  explicit TIECBrookHansen_UDFNV160L_60Hz(int32_t motorId);
  double Current() override;
};

// A new motor of the class that answers the motor id; any other id raises
// EInternalError.
std::unique_ptr<TIECMoottori> CreateMotor(int32_t motorId);

// Evaluates a fit at x: the polynomial with x^2 .. x^5 formed from x.
double EvalCurveFit(const TCurveFit& fit, double x);

// ---------------------------------------------------------------------------
// Impeller fans with motor.

// Error number of a speed iteration that does not settle.
constexpr int32_t ErrPuhSpeedNotSettled = 106;
// Notes of the motor load that CheckLimits adds (texts 25000 + number).
constexpr int32_t NoteMotorLoadTooSmall = 104;
constexpr int32_t NoteMotorLoadTooLarge = 105;
// Texts naming the fan's own loss.
constexpr int32_t TextLossGrille = 11801;
constexpr int32_t TextLossGuard = 11802;

// The constants of one impeller.
struct TSiipiModel {
  int32_t n_ref;              // rpm, the speed of the fits
  int32_t n_snd;              // rpm, the speed of the reference spectrum
  double D;                   // m, the diameter of the flow area
  double BladeAngle;          // degrees
  double q_ref_min, q_ref_max;  // m3/s at n_ref, the range of the fits
  int32_t MotorIdOffset;      // default motor id = fan id - offset ...
  int32_t FixedMotorId;       // ... or this id when not 0
  double LossCoefficient;
  int32_t LossText;           // 0: no text
  TCurveFit PressureFit;      // p_ref(q) Pa at n_ref and 1.2 kg/m3
  TCurveFit EfficiencyFit;    // eta(q)
  const float* Spectrum;      // 8 bands dB, or null: keep the one it has
};

class TPuhSiipi : public TPuhallin {
 public:
  ~TPuhSiipi() override;

  const char* ClassName() const override { return "TPuhSiipi"; }

  // The flow and the speed iteration between impeller and motor.
  void Set_qv(double qV) override;
  void SoundAtSpeed() override;
  // Maximum static pressure at the present speed and density.
  double MaxPressure() override;
  // Motor input power x 1.2 / rho; also stored as the rated input power.
  float RatedWatts() override;
  // Network 0 is the fan's default; the motor's network error passes on.
  void SetVerkko(uint8_t network) override;
  double LossCoefficient() override;
  void LossCoefficientText(std::string& text) override;
  // In curve mode the impeller's total pressure at n_ref and 1.2 kg/m3 at
  // the reference flow of qV, never below 0. Otherwise Set_qv(qV), then the
  // static pressure at 1.2 kg/m3: the fan stays at the flow asked for.
  double CurvePressure(double qV) override;
  double PressureAt(double qV) override;
  // Temperature notes, then the motor's load (notes 104 and 105); a static
  // pressure above the maximum raises EKDGeneralError 302.
  void CheckLimits() override;
  float InputWatts() override;
  // Impeller efficiency at the reference flow of the present flow.
  virtual double Efficiency();

  // Frees the motor and makes a new one (-1: the default motor id), then
  // takes its limits and speed and sets the flow at 80 % of the range.
  void SetMotor(int32_t motorId);
  // Speed n and the flow bounds and maximum pressure that follow from it.
  void SetSpeed(double n);
  // The flow referred to n_ref; EPuhException 102 / 103 outside the range.
  double ToRefFlow(double q) const;

  const TSiipiModel& Model() const { return model_; }
  TIECMoottori* Motor() const { return FMotor.get(); }

  int32_t FDefaultMotorId = 0;
  std::unique_ptr<TIECMoottori> FMotor;
  double FEfficiency = 0;        // at the last computed point
  double Fq_ref_min = 0, Fq_ref_max = 0;  // m3/s at n_ref
  int32_t Fn_snd = 0;            // rpm
  uint8_t FCurveMode = 0;        // set while the impeller curve is evaluated
  int32_t FSpeedRounds = 0;      // rounds the last speed iteration took

  // Rounds of the speed iteration: the plain rounds, then the damped ones
  // (the mean of the present speed and the motor's answer).
  static constexpr int32_t PlainRounds = 20;
  static constexpr int32_t DampedRounds = 50;

 protected:
  TPuhSiipi(int32_t Puh_id, int32_t catalogueIndex, const TSiipiModel& model);
  // The rest of the constructor, run by every impeller class: default
  // motor, SetUp, the motor and the efficiency at the starting point.
  void Start();
  bool IsImpellerFan() const override { return true; }
  // Sound at speed: the step applied to every band and the total.
  virtual float SoundStep(double n) const;

 private:
  double ImpellerPressure(double qV) const;  // the curve-mode value
  // Set_qv's iteration from the present speed to the motor's load point.
  void IterateSpeed(double qV);

  const TSiipiModel& model_;
  // The impeller's pressure at its lowest reference flow and n_ref, which
  // MaxPressure takes at every speed change: kept with the flow and speed
  // it was worked out for.
  double FLowFlowPressure = 0;
  double FLowFlowPressureFlow = -1;
  int32_t FLowFlowPressureRpm = -1;
};

// The intermediate classes, named for the impeller families.
class TPuhSiipiXXX_Ksii_ritila_04 : public TPuhSiipi {
 protected:
  using TPuhSiipi::TPuhSiipi;
};
class TPuhSiipiAxt_914_5_xx : public TPuhSiipi {
 protected:
  using TPuhSiipi::TPuhSiipi;
};
// 914-5-32 impeller: its sound is 0.62 dB above the fan law from 800 rpm,
// 0.32 dB from 690 rpm.
class TPuhSiipiAxt_914_5_32_base : public TPuhSiipiAxt_914_5_xx {
 protected:
  using TPuhSiipiAxt_914_5_xx::TPuhSiipiAxt_914_5_xx;
  float SoundStep(double n) const override;
};
class TPuhSiipiAxt_1240_5_32_base : public TPuhSiipi {
 protected:
  using TPuhSiipi::TPuhSiipi;
};

#define KD_SIIPI_CLASS(name, base)                      \
  class name : public base {                            \
   public:                                              \
    name(int32_t Puh_id, int32_t catalogueIndex);       \
    const char* ClassName() const override { return #name; } \
  };
KD_SIIPI_CLASS(TPuhSiipiAxt_914_5_32, TPuhSiipiAxt_914_5_32_base)
KD_SIIPI_CLASS(TPuhSiipi_WMax_Axt_914_5_32, TPuhSiipiAxt_914_5_32_base)
KD_SIIPI_CLASS(TPuhSiipiAxt_914_5_33, TPuhSiipiAxt_914_5_xx)
KD_SIIPI_CLASS(TPuhSiipiAxt_914_5_34, TPuhSiipiAxt_914_5_xx)
KD_SIIPI_CLASS(TPuhSiipiAxt_1240_5_29, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiAxt_1240_5_32, TPuhSiipiAxt_1240_5_32_base)
KD_SIIPI_CLASS(TPuhSiipi_WMax_Axt_1240_5_32, TPuhSiipiAxt_1240_5_32_base)
KD_SIIPI_CLASS(TPuhSiipi_WMax_MW_1240_6_6_45_7X_950, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipi_WMax_MW_1240_6_6_45_7X_720, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipiAxt_1965_6_29, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiAxt_1965_6_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiAxt_1965_6_31, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiAxt_1965_6_32, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultifan_560_5GL_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultifan_630_5_37, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiUTQMultifan_630_5_37, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultifan_710_5_40, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiNicotra_N4_305_28, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipiNicotra_N4_305_40, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipiNicotra_N4_406_22, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipiNicotra_N4_406_32, TPuhSiipiXXX_Ksii_ritila_04)
KD_SIIPI_CLASS(TPuhSiipiMultifan_552_5_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultifan_552_5_37, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultifan_552_5_45, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_625_5_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_625_5_37, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_625_5_45, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_704_5_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_704_5_37, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_704_5_40, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_704_5_45, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_794_6_30, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_794_6_33, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_794_6_35, TPuhSiipi)
KD_SIIPI_CLASS(TPuhSiipiMultiFan_794_6_40, TPuhSiipi)
#undef KD_SIIPI_CLASS

// The 911-4-4-43 impeller: below 500 rpm its sound falls 0.5 dB, below
// 400 rpm 1.5 dB, more than the fan law says.
class TPuhSiipiMW_911_4_4_43_1W : public TPuhSiipi {
 public:
  TPuhSiipiMW_911_4_4_43_1W(int32_t Puh_id, int32_t catalogueIndex);
  const char* ClassName() const override { return "TPuhSiipiMW_911_4_4_43_1W"; }

 protected:
  float SoundStep(double n) const override;
};

// Evaluates a fit in extended precision and rounds the result to a double.
double EvalCurveFitExtended(const TCurveFit& fit, double x);

#pragma once
// Air flows and fans.
//
// TIlmaMaara is an amount of air at a state (temperature T in K, humidity
// ratio x in kg/kg, pressure p in Pa, density rho in kg/m3) with a mass flow
// and a volume flow kept consistent: one of the two is the given one and the
// other follows the density when the state changes.
//
// TPuhallin is an air flow that is also a fan: a static-pressure curve at the
// reference density 1.2 kg/m3 over a volume-flow range, a supply network, an
// input power, air-temperature limits and an octave-band sound power
// spectrum. Every fan model is a subclass; fans are made only through
// CreateFan from a fan number (Puh_id), which the fan catalogue PuhArr maps to
// a class name. The fan-class units register their classes by name in
// CreateFan's table (RegisterFanClass), so this unit knows none of them.
//
// Virtual operations keep the slot order of the fan family:
//   TIlmaMaara: 0 SetT, 1 SetX, 2 SetP, 3 Set_qv, 4 Set_qm;
//   TPuhallin:  5 SoundAtSpeed, 6 MaxPressure, 7 RatedWatts, 8 SetVerkko,
//               9 the constructor (Puh_id, catalogue index), 10 ExtraPressure,
//               11 ExtraPressureText, 12 LossCoefficient,
//               13 LossCoefficientText, 14 CurvePressure, 15 PressureAt,
//               16 CheckLimits, 17 InputWatts.
#include <cstdint>
#include <memory>
#include <string>

#include "PTypes.h"

// A numbered fan error: 102 flow below 0.98 q_v,min, 103 flow above
// 1.02 q_v,max. Its words are text 100000 + number.
class EPuhException : public EKDGeneralError {
 public:
  using EKDGeneralError::EKDGeneralError;
};

// Note numbers a fan adds to its error list (texts 25000 + number).
constexpr int32_t NotePuhTooCold = 306;  // air at or below the lowest allowed temperature
constexpr int32_t NotePuhTooWarm = 307;  // air at or above the highest allowed temperature
constexpr int32_t ErrPuhFlowTooSmall = 102;
constexpr int32_t ErrPuhFlowTooLarge = 103;
// Text of the network error (followed by where it was raised).
constexpr int32_t TextPuhNetworkError = 119000;

// ---------------------------------------------------------------------------
// Supply networks. Network 0 is "Default", the fan's own default network;
// 1 to 5 are fixed networks. A set of networks is a byte, bit n = network n.

struct TSupplyNetwork {
  float Hz;           // frequency
  float V;            // voltage
  float PhaseFactor;  // sqrt(3) for three-phase networks, 1 for single-phase
};

constexpr int32_t SupplyNetworkCount = 6;   // networks 0 to 5
constexpr int32_t MaxSupplyNetwork = 5;     // highest network a fan accepts
extern const TSupplyNetwork SupplyNetworks[SupplyNetworkCount];
// Names (up to 11 characters); a seventh entry "-" / "*" that no network uses.
extern const char* const SupplyNetworkNames[SupplyNetworkCount + 1];
// The name of a supply network in the language of the run (texts 13460 to
// 13465; Russian writes its own unit words, "3/400 В/50 Гц"); the fixed name
// where the language database has no such text; "-" outside networks 0 to 5.
std::string SupplyNetworkText(int32_t network);
extern const char* const SupplyNetworkShortNames[SupplyNetworkCount + 1];

constexpr uint8_t NetworkBit(int n) { return static_cast<uint8_t>(1u << n); }

// ---------------------------------------------------------------------------
// The fan catalogue: 113 rows in table order.

struct TPuhArrRec {
  int32_t Puh_id;           // fan number; thousands digit names the family
  const char* Name;         // up to 36 characters
  const char* Code;         // item code, up to 7 characters
  uint8_t UlosPuh;          // outlet-position flag
  const char* ClassName;    // the fan class CreateFan constructs
  uint8_t DefaultNetwork;
  uint8_t AllowedNetworks;  // bit n = network n
};

constexpr int32_t PuhArrCount = 113;
extern const TPuhArrRec PuhArr[PuhArrCount];

// Catalogue index of a fan number; -1 for 0 and 1 (no fan). A number not in
// the catalogue raises EInternalError.
int32_t EtsiPuhArrNdx(int32_t Puh_id);

// ---------------------------------------------------------------------------

class TIlmaMaara {
 public:
  // kind: for a fan its Puh_id; for a plain air flow the flow kind of the fan
  // record. Kind 1 gives a minimum volume flow of 1e-6 m3/s, others 1e-4.
  explicit TIlmaMaara(int32_t kind);
  virtual ~TIlmaMaara() = default;
  TIlmaMaara(const TIlmaMaara&) = delete;
  TIlmaMaara& operator=(const TIlmaMaara&) = delete;

  virtual const char* ClassName() const { return "TIlmaMaara"; }

  virtual void SetT(double T);   // slot 0: also resets x to 50 % RH at the new T
  virtual void SetX(float x);    // slot 1
  virtual void SetP(double p);   // slot 2
  virtual void Set_qv(double q); // slot 3: volume flow becomes the given one
  virtual void Set_qm(double q); // slot 4: mass flow becomes the given one

  std::string FCode;             // "--" or the catalogue item code
  std::string FName;             // "--" or the catalogue name
  int32_t FKind = 0;
  uint8_t FUlosPuh = 1;          // air state is that of the coil outlet
  double FT = 293.15;            // K
  float FX = 0;                  // kg/kg
  double FP = 101325;            // Pa
  double FRho = 0;               // kg/m3
  uint8_t FMassFlowGiven = 0;
  double Fqm = 0;                // kg/s
  double Fqv = 0;                // m3/s
  double Fqv_min = 1e-4;         // m3/s
  double Fqv_max = 400;          // m3/s
  TErrorList FVirheet;           // notes of this air flow

 protected:
  void UpdateDensity();          // rho from T, x and p
  void UpdateFlows();            // the flow that is not given follows rho
};

class TPuhallin : public TIlmaMaara {
 public:
  // Slot 9: the air-flow defaults plus the catalogue row's name, item code,
  // outlet-position flag, default network and allowed networks. A model's
  // constructor then sets its constants, its network and runs SetUp.
  TPuhallin(int32_t Puh_id, int32_t catalogueIndex);

  const char* ClassName() const override { return "TPuhallin"; }

  void SetT(double T) override;     // then p_s,max := MaxPressure
  void SetX(float x) override;      // then p_s,max := MaxPressure
  void SetP(double p) override;     // then p_s,max := MaxPressure
  void Set_qv(double q) override;   // the operating point at a volume flow
  void Set_qm(double q) override;   // not allowed on a fan: EInternalError

  virtual void SoundAtSpeed();                        // slot 5
  virtual double MaxPressure();                       // slot 6, Pa at rho
  virtual float RatedWatts();                         // slot 7, W
  virtual void SetVerkko(uint8_t network);            // slot 8
  virtual double ExtraPressure();                     // slot 10, Pa
  virtual void ExtraPressureText(std::string& text);  // slot 11
  virtual double LossCoefficient();                   // slot 12
  virtual void LossCoefficientText(std::string& text);// slot 13
  // Slot 14: static pressure of the curve at 1.2 kg/m3; -1 outside
  // [q_v,min, q_v,max].
  virtual double CurvePressure(double q) = 0;
  virtual double PressureAt(double q);                // slot 15, Pa at rho
  virtual void CheckLimits();                         // slot 16: notes 306/307
  virtual float InputWatts();                         // slot 17, W

  // The common second half of every model constructor.
  void SetUp();
  // Makes the current spectrum valid when it is stale and copies it.
  void GetSoundSpectrum(float spectrum[8]);
  double PressureRatio() const { return Fps / Fps_max; }  // p_s / p_s,max
  int32_t Diameter_mm() const;                            // D in mm, rounded

  int32_t FRpm = 0;              // speed, rpm
  double FSpeed = 0;             // speed as a double, rpm
  double FD = 0;                 // impeller diameter, m
  double FArea = 0;              // fan area pi D^2 / 4, m2
  uint8_t FAllowedNetworks = 0;  // bit n = network n
  uint8_t FNetwork = 0;          // current network
  uint8_t FDefaultNetwork = 0;
  double FBladeAngle = 0;        // degrees, 0 where not given
  double Fps_ref = 0;            // static pressure at the operating point at 1.2 kg/m3
  double Fps = 0;                // the same at the actual density
  double Fps_max = 0;            // greatest static pressure of the curve at the actual density
  double Fpt = 0;                // total pressure
  double Fpd = 0;                // dynamic pressure
  double Fv = 0;                 // outlet velocity, m/s
  double FpCurveMin80 = 0;       // 0.8 x the curve pressure at q_v,min
  double FpCurveMin = 0;         // the curve pressure at q_v,min (1.2 kg/m3)
  float FMaxCurrent = 0;         // rated current, times 1.453 / 1.2 by SetUp, A
  float FRatedWatts = 0;         // rated input power, W
  float FT_max = 0;              // highest allowed air temperature, K
  float FT_min = 0;              // lowest allowed air temperature, K
  float FD04 = 0;                // 0.4 x D (impeller fans: the motor's value)
  float FRatedSpectrum[8] = {};  // rated octave-band sound power, dB
  double FLW = 0;                // its total level, dB
  double FStartFlow = 0;         // start flow of the operating-point search, m3/s
  double Fpt_start = 0;          // total pressure at the start flow, Pa
  float FSpectrum[8] = {};       // current spectrum, dB
  double FSpectrumTotal = 0;     // its total, dB
  uint8_t FSpectrumValid = 0;    // current-spectrum flag

 protected:
  // SetUp of an impeller fan with motor takes its maximum pressure and leaves
  // the operating point to the motor iteration; such classes answer true.
  virtual bool IsImpellerFan() const { return false; }
};

// Total level of an octave-band spectrum: 10 log10(sum 10^(0.1 L_i)).
double SpectrumTotal(const float spectrum[8]);

// ---------------------------------------------------------------------------
// CreateFan and its table of fan classes.

using TFanCreator = std::unique_ptr<TPuhallin> (*)(int32_t Puh_id, int32_t catalogueIndex);

// Enters a fan class under its name; a second entry of one name replaces the
// first. Fan-class units call it from their registrars at start.
void RegisterFanClass(const char* className, TFanCreator creator);
bool FanClassRegistered(const std::string& className);

// A new fan of the catalogue row of the number. The numbers 0 and 1, numbers
// not in the catalogue and rows whose class is not registered raise
// EInternalError.
std::unique_ptr<TPuhallin> CreateFan(int32_t Puh_id);

template <class TFanClass>
std::unique_ptr<TPuhallin> NewFanOfClass(int32_t Puh_id, int32_t catalogueIndex) {
  return std::make_unique<TFanClass>(Puh_id, catalogueIndex);
}

// Registers a class in CreateFan's table when the program starts.
struct TFanClassRegistrar {
  TFanClassRegistrar(const char* className, TFanCreator creator) {
    RegisterFanClass(className, creator);
  }
};

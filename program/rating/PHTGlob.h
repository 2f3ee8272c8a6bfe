#pragma once
// One-phase heat-transfer processes.
//
// A process rates one coil element between an air stream and a tube-side
// medium. It owns the element (FMyCoil), the fan or a fixed air flow, three
// air media (inlet, mean, outlet), for the one-phase tube side three fluid
// media, and the notes of its calculation. A rating runs in three nested
// parts:
//
//   FanOperatingPoint  the fan's volume flow where its curve pressure meets
//                      the coil's pressure drop plus the external pressure
//                      and the outlet loss: a walk in steps of 1/6 of the
//                      fan's flow range that halves its step at every
//                      reversal, at most 49 evaluations.
//   tube side          flow, Reynolds and Nusselt numbers, the tube-side
//                      coefficient AlfaS and the tube pressure drop.
//   Laske              the capacity iteration: mean air and fluid states,
//                      the operating point at the mean air, the air-side
//                      coefficient of the element, U, NTU and the
//                      effectiveness of the circuiting, new outlets; it
//                      stops when the capacity changes by less than 0.3 %.
//                      The dry coil (TIlmanLammitys1f) uses the plain
//                      effectiveness; the wet coil (TIlmanJaahdytys1f) the
//                      bypass-factor method with enthalpies; the constant-
//                      coefficient process (TLSProsessiVakioAlfaS) a given
//                      tube temperature and a given tube-side coefficient.
//
// Units: K, Pa, W, kg/s, m³/s, J/kg. Heat given to the air counts positive.
// Result fields that no rating has written hold the unset markers below.
//
// The class tree: TLSProsessi <- T1FaasiProsessi <- TIlmanLammitys1f <-
// TIlmanJaahdytys1f, and TLSProsessi <- TLSProsessiVakioAlfaS.
//
// Quantities whose order is easy to confuse are passed as small value
// types (TKelvin, TMassFlow, ...), so a call reads as what it gives.
#include <cstdint>
#include <functional>
#include <memory>

#include "PAineOm.h"
#include "PElem.h"
#include "PPuhGlob.h"
#include "PTypes.h"

class TPuhSiipi;

// ---------------------------------------------------------------------------
// Value types of the process interface.

struct TKelvin {
  double K;
};
struct TRelHumidity {
  double pct;  // %
};
struct THumidityRatio {
  double x;  // kg water / kg dry air
};
struct TEnthalpy {
  double J_kg;  // J / kg dry air
};
struct TMassFlow {
  double kg_s;
};
struct TVolumeFlow {
  double m3_s;
};
struct TCapacity {
  double W;
};

// "No start value" of Laske and FanOperatingPoint.
constexpr TCapacity kNoStartCapacity{-1};
constexpr TVolumeFlow kNoStartFlow{-1};

// The air states of SetAirStates.
struct TAirStates {
  double T_in;  // K
  double T_out; // K
  double RH;    // %, of the inlet air
};

// ---------------------------------------------------------------------------
// Records.

// The fan or air-flow data of a rating, as the saved fan table holds them.
struct TPuhallinRec {
  int32_t Nro = 0;            // not used by the processes
  uint8_t Puhallin = 0;       // without a fan: the volume flow stays fixed
  uint8_t UlosPuh = 0;        // without a fan: the flow is at the coil outlet state
  int32_t Puh_id = 0;         // 0 or 1: no fan model
  int32_t PuhLkm = 0;         // fans in parallel
  double ESP = 0;             // external static pressure, Pa
  double VastusK = 0;         // resistance coefficient on the fan's dynamic pressure
  uint8_t UseFanESP = 0;      // add the fan model's own extra pressure
  uint8_t UseFanRes = 0;      // add the fan model's loss coefficient
  double Virtaama = 0;        // flow without a fan, in VirtausYksikko
  uint8_t VirtausYksikko = 0; // 0 mass flow kg/s, 1 l/s, 2 m³/s
  uint8_t Sahkoverkko = 0;    // supply network
};

// Heat-transfer correction data (the heat-transfer block of the input
// record).
struct TLSKorjausRec {
  int32_t Version = 2;
  uint8_t Ku = 1;        // air-side correction set of the element
  double R_lisa_U = 0;   // additional air-side resistance, m²K/W
  double Ks = 1.0;       // factor on the tube-side coefficient
  double Const = 0;      // constant tube-side coefficient, W/(m²K)
};

// Everything a process is created from.
struct TLSProsessiSetup {
  uint8_t ElemTyyppi = etY5_CA;  // element type code
  uint8_t PutkitusTapa = 0;      // circuiting mode: 0 counter-, 1 parallel, 2 cross-flow
  TPuhallinRec Puhallin;
  TValiaineRec Ilma;             // air-side medium
  TValiaineRec Fluid;            // tube-side medium (one-phase processes)
  TLSKorjausRec Korjaus;
};

// ---------------------------------------------------------------------------
// Exceptions and numbers.

class EHTException : public EKDGeneralError {
 public:
  using EKDGeneralError::EKDGeneralError;
};
// The coil and external pressure at the fan's smallest flow exceed the
// fan's greatest pressure.
class EHTLowFanPressure : public EHTException {
 public:
  EHTLowFanPressure() : EHTException(302) {}
};
// The capacity iteration did not settle within its pass limit.
class EIterNoConvergence : public EHTException {
 public:
  EIterNoConvergence() : EHTException(312) {}
};

// Numbered errors (texts 100000 + n).
constexpr int32_t ErrHTAlfaSTooSmall = 2;
constexpr int32_t ErrHTAlfaSTooLarge = 3;
constexpr int32_t ErrHTNoFlowKind1 = 17;
constexpr int32_t ErrHTLowFanPressure = 302;
constexpr int32_t ErrHTConstIteration = 311;
constexpr int32_t ErrHTNoConvergence = 312;
// Notes (texts 25000 + n).
constexpr int32_t NoteHTFanNotFound = 303;
constexpr int32_t NoteHTFanAboveMax = 304;
constexpr int32_t NoteHTBalance = 305;
constexpr int32_t NoteHTTubeSlow = 308;
constexpr int32_t NoteHTTubeFast = 309;
constexpr int32_t NoteHTHeaderFast = 310;
constexpr int32_t NoteHTTurbulators = 313;
constexpr int32_t NoteHTLaminar = 315;
constexpr int32_t NoteHTNoHeaders = 2102;
constexpr int32_t NoteHTCircuitsNotDivisible = 2103;
constexpr int32_t NoteHTOddTubesPerCircuit = 2104;
constexpr int32_t NoteHTManyConnections = 2105;
// Text of the allowed range of the constant tube-side coefficient, with two
// "%s" for the limits.
constexpr int32_t TextHTAlfaSRange = 13099;

// Unset result markers.
constexpr double kUnsetQ = -8888;
constexpr double kUnsetQ_sens = -9999;
constexpr double kUnsetQ_ilma = -7777;
constexpr double kUnsetQ_ilma_sens = -6666;
constexpr double kUnsetQ_p = -5555;

// Tube type of an element: 0 plain tubes, 1 tubes with turbulators (the
// "CAT" elements).
uint8_t TubeTypeOf(const TElementti& element);

// One evaluation of the operating-point search, for a trace.
struct TFanSearchPass {
  int32_t Pass;    // 1-based
  double q;        // fan volume flow, m³/s
  double p_fan;    // fan pressure at its density, Pa
  double dp_sys;   // system pressure, Pa
  double Step;     // step after this pass, m³/s
};

// ---------------------------------------------------------------------------

class TLSProsessi {
 public:
  // Builds the element, the air media and the fan or air flow.
  //
  // Creation rule of the process classes: the constructor of a base runs
  // only the base's versions of the operations it calls (VaihdaPutkitusTapa,
  // SetValiaine here, SetValiaine_p in T1FaasiProsessi, SetRefrigerant in
  // T2FaasiProsessi). A class that overrides one of them finishes its own
  // construction: its constructor runs its own part of that operation on the
  // same setup values (for VaihdaPutkitusTapa the whole operation, so that a
  // mode the class refuses fails the construction), and the object is then
  // as if the base constructor had reached the override. Processes are made
  // by their constructors (or std::make_unique) with a TLSProsessiSetup.
  explicit TLSProsessi(const TLSProsessiSetup& setup);
  virtual ~TLSProsessi();
  TLSProsessi(const TLSProsessi&) = delete;
  TLSProsessi& operator=(const TLSProsessi&) = delete;

  // Virtual operations.
  virtual void CollectNotes();                              // 0
  virtual void Alustukset() = 0;                            // 1
  virtual void VaihdaPutkitusTapa(uint8_t mode);            // 3
  virtual void Laske(TCapacity Q_start, TVolumeFlow qv_start) = 0;  // 4
  virtual void FinishChecks();                              // 5
  virtual double Calc_dp_p();                               // 6
  virtual void FanOperatingPoint(TVolumeFlow qv_start);     // 7
  virtual void SetValiaine(const TValiaineRec& rec);        // 8
  virtual void SetIlma_i(TKelvin T, THumidityRatio x);      // 9

  void SetElementti(uint8_t code);
  void VaihdaPuhallin(const TPuhallinRec& rec);
  void SetAirStates(const TAirStates& states);
  void SetIlma_i_RH(TKelvin T, TRelHumidity RH);
  void SetIlma_i_H(TKelvin T, TEnthalpy h);

  // Share of the air that passes the finned part of the face.
  double FaceShare() const;
  // The fan or air flow.
  TIlmaMaara& AirFlow() { return *FIlmaMaara; }
  TPuhallin* Fan() { return FPuhallin; }

  // Velocity limits.
  float w_p_min = 0.15F;
  float w_p_max = 1.9F;
  float w_yhde_max = -1;  // -1: by temperature

  std::unique_ptr<TElementti> FMyCoil;
  TPuhSiipi* FPuhSiipi = nullptr;  // the fan again when it is an impeller fan (borrowed)
  TPuhallin* FPuhallin = nullptr;  // the fan (borrowed from FIlmaMaara)
  std::unique_ptr<TIlmaMaara> FIlmaMaara;  // the fan, or a fixed air flow without one
  uint8_t HasFan = 0;
  uint8_t HasImpellerFan = 0;
  TPuhallinRec FPuhallinRec;
  int32_t FanCount = 1;
  double ESP = 0;
  double Resistance = 0;
  uint8_t Ku = 1;
  double R_lisa_U = 0;
  double Ks = 1;
  uint8_t VolumeFlowFixed = 1;
  double BalanceTolerance = 0.015;

  double SHR = 1;
  double Q = kUnsetQ;
  double Q_sens = kUnsetQ_sens;
  double AlfaU = 0;
  double AlfaS = 0;
  double U = 0;
  double dT_m = 0;
  double qv_ilma = 0;
  double qm_ilma = 0;
  double qm_ilma_eff = 0;
  double w_ilma = 0;
  double dp_ilma = 0;
  double p_puh = 0;

  std::unique_ptr<TValiaine> Ilma_i, Ilma_m, Ilma_o;
  TValiaineRec IlmaRec;

  double Q_ilma = kUnsetQ_ilma;
  double Q_ilma_sens = kUnsetQ_ilma_sens;
  double qm_p = 0;
  double dp_p = 0;
  double Q_p = kUnsetQ_p;

  // Tube-side routines, picked by Alustukset: the coefficient routine sets
  // AlfaS, the pressure-drop routine returns the tube pressure drop.
  std::function<void()> TubeCoefficient;
  std::function<double()> TubePressureDrop;

  TErrorList Notes;
  uint8_t ShareCPU1 = 1;  // yield inside the capacity iteration
  uint8_t ShareCPU2 = 1;  // yield inside the fan search and when the inlet is set
  uint8_t SelectConnectionsOn = 1;

  int32_t FanDownSteps = 0;
  int32_t FanUpSteps = 0;
  int32_t FanPasses = 0;

  // Called after every evaluation of the operating-point search when set.
  std::function<void(const TFanSearchPass&)> FanSearchTrace;

 protected:
  // The air flow takes a state (temperature and humidity ratio); its mass
  // flow stays when the volume flow is not fixed.
  void AirFlowTakes(double T, double x);
  // The air flow follows the outlet air when it is taken at the outlet.
  void AirFlowFollowsOutlet();
  // Humidity ratio of an air medium, 0 for another medium.
  static double XOf(const TValiaine& medium);
  static TIlma* AsIlma(TValiaine* medium);
  // Circuiting mode 2 when the element has one tube per circuit or one
  // circuited row.
  void CrossFlowForSingleRow();
  // The air-flow results of the operating point from the fan's flow.
  void FanResults(double phi);
  // The operating point of a process without a fan: the air flow's mass
  // flow at the mean air state, the face velocity and the coil's nominal
  // pressure drop; the fan counters 0.
  void FixedFlowOperatingPoint();
};

// ---------------------------------------------------------------------------

class T1FaasiProsessi : public TLSProsessi {
 public:
  explicit T1FaasiProsessi(const TLSProsessiSetup& setup);

  void CollectNotes() override;
  void Alustukset() override;
  void FinishChecks() override;
  double Calc_dp_p() override;
  virtual void SetValiaine_p(const TValiaineRec& rec);  // 10

  void SetFluid_qm(TKelvin T_in, TMassFlow qm);
  void SetFluid_qV(TKelvin T_in, TVolumeFlow qv);
  // Tries the element's header selection with 2, 4, 6 and 8 connections;
  // note 2102 when none fits.
  bool SelectConnections(double headerLength);
  // Volume flows, tube velocity, Reynolds number and friction factor.
  void CalcTubeFlow();
  // Velocity limit of headers and connections.
  double ConnectionVelocityLimit();

  // Nusselt number of a plain tube at Re and Pr, with d_i / L.
  static double NusseltPlain(double Re, double Pr, double d_over_L);
  // Factor of a tube with turbulators on the plain Nusselt number.
  static double EnhancedNusseltFactor(double Re);
  // Factor of a tube with turbulators on the friction factor.
  static double EnhancedFrictionFactor(double Re);

  void AlfaS_Plain();
  void AlfaS_Enhanced();
  double dp_Plain();
  double dp_Enhanced();

  std::unique_ptr<TValiaine> Fluid_i, Fluid_m, Fluid_o;
  TValiaineRec FluidRec;
  double qv_p_i = 0, qv_p_m = 0, qv_p_o = 0;
  double w_p = 0;
  double Kitkakerroin = 0;  // friction factor
  double Re_p = 0;
  double Nu = 0;

 protected:
  // ρ (f L_c / d_i + ζ_bends) / 2 w_p² with the friction factor f.
  double TubeDpWithFriction(double frictionFactor) const;
};

// ---------------------------------------------------------------------------

// Air heated or cooled by a liquid without condensation (the dry coil).
class TIlmanLammitys1f : public T1FaasiProsessi {
 public:
  explicit TIlmanLammitys1f(const TLSProsessiSetup& setup);

  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;
  virtual double Eps_Vastavirta(double NTU, double Cr) const;  // 11 counter-flow
  virtual double Eps_Ristivirta(double NTU, double Cr) const;  // 12 cross-flow, both unmixed
  virtual double Eps_Myotavirta(double NTU, double Cr) const;  // 13 parallel flow
  // The effectiveness routine of the element's circuiting mode.
  double Effectiveness(double NTU, double Cr) const;

  double Q_alku = 0;  // capacity start value
  double Cr = 0;
  double NTU = 0;
  double Eps = 0;

 protected:
  using TEpsRoutine = double (TIlmanLammitys1f::*)(double, double) const;
  void PickEffectiveness();
  TEpsRoutine FEps = nullptr;
};

// Air cooled by a liquid, with condensation (bypass-factor method).
class TIlmanJaahdytys1f : public TIlmanLammitys1f {
 public:
  explicit TIlmanJaahdytys1f(const TLSProsessiSetup& setup);

  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;

  double Q_alku_j = 0;  // capacity start value
  double Alfa_a = 0;    // air coefficient of the element
};

// A given tube temperature and a constant tube-side coefficient.
class TLSProsessiVakioAlfaS : public TLSProsessi {
 public:
  explicit TLSProsessiVakioAlfaS(const TLSProsessiSetup& setup);

  void Alustukset() override {}
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;
  double Calc_dp_p() override { return 0; }

  void SetTubeTemperatures(TKelvin T1, TKelvin T2);

  double T1 = 0, T2 = 0, T_m = 0;
  double NTU = 0;
  double Eps = 0;
  double Alfa_a = 0;
};

// Relative change |previous / next - 1|, guarded: 0 when both are 0,
// infinite when only next is 0.
double RelativeChange(double previous, double next);

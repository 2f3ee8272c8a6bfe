#pragma once
// Media at a state. A TValiaine is one substance at one pressure,
// concentration and temperature; setting the temperature computes density,
// heat capacity, conductivity, dynamic and kinematic viscosity and the
// Prandtl number at once, by the substance's own correlations and inside its
// validity limits. Out-of-range states raise EAineOmFatalErr (52 at or below
// the freezing point, 53 above the range, 54 below it, 58 concentration
// below the range, 59 above it) and leave T = 0 and the properties -1;
// milder departures are note numbers in the medium's own notes list.
//
// All quantities are SI: T in K (t = T - 273.15 in degC), p in Pa, rho in
// kg/m3, cp in J/(kg K), lambda in W/(m K), myy in Pa s, nyy in m2/s. The
// concentration is in the substance's unit (per cent; g/cm3 for Tyfoxit).
//
// This unit holds the base class, moist air, water, the secondary fluids and
// the user medium; the refrigerant phases and the factory are in PRefrP.
#include <cstdint>
#include <memory>
#include <string>

#include "PAir.h"  // EAineOmException, EAineOmFatalErr and the air functions
#include "PTypes.h"

// Substance code, shared by the media, the processes and every stored record.
using TAineKoodi = uint8_t;
enum : TAineKoodi {
  AineMuuAine = 0,  // user medium
  AineIlma = 1,
  AineVesi = 2,
  AineEtyleeniGlykoli = 3,
  AinePropyleeniGlykoli = 4,
  AineFreezium = 5,
  AinePekasol50 = 6,
  AineEthylAlcohol = 7,
  AineTyfoxit = 8,
  AineTemper20 = 9,
  AineTemper40 = 10,
  AineTemper60 = 11,
  AineRimula = 12,
  // two-phase refrigerant states 13-21 and their liquid (22-30) and vapour
  // (31-39) phases: PRefrP
};
constexpr int32_t kAineCount = 40;

// Concentration unit of a substance: "%" for codes 3 to 7, "g/cm^3" for 8,
// empty for every other code.
std::string AineUnitText(int32_t aine);

// Phase of a medium.
enum : uint8_t { PhaseLiquid = 0, PhaseVapour = 1, PhaseMoistAir = 2 };

// Error and note numbers of the media.
constexpr int32_t kErrConcentrationBelow = 58;
constexpr int32_t kErrConcentrationAbove = 59;

// The user medium's constant properties, laid out as the saved medium table.
struct TMuuAineRec {
  std::string M_Nimi;  // up to 31 characters
  uint8_t M_OloMuoto = 0;  // phase
  double M_T = 0;
  double M_p = 0;
  double M_Rho = 0;
  double M_cp = 0;
  double M_Lambda = 0;
  double M_Nyy = 0;
  double M_T_JP = 0;  // freezing point, K
  double M_Entalpia = 0;
  double M_T_c = 0;
  double M_p_c = 0;
};

// The persistent description of a medium, from which CreateValiaine builds it.
struct TValiaineRec {
  int32_t Id = 0;
  TAineKoodi Aine = 0;
  double Paine = 0;  // Pa
  double Konsentraatio = 0;
  TMuuAineRec MuuAine;
};

class TValiaine {
 public:
  virtual ~TValiaine() = default;
  TValiaine(const TValiaine&) = delete;
  TValiaine& operator=(const TValiaine&) = delete;

  // Store the pressure or concentration, recompute T_min, clear valid.
  virtual void SetPaine(double pressure);
  virtual void SetKonsentraatio(double concentration);
  // Stores T and t, then computes the whole state.
  virtual void SetLampotila(double temperature);
  // Copies the state of a medium of the same class (else EInternalError).
  virtual void CopyFrom(const TValiaine& source);
  virtual void CalcAll();

  // Each computes the state first when it is not valid.
  double GetRho();
  double GetCp();
  double GetLambda();
  double GetMyy();
  double GetNyy();
  void AddNote(int32_t n) { Notes.Add(n); }

  TAineKoodi Aine = 0;
  uint8_t Phase = PhaseLiquid;
  double p = 0;
  double C = 0;
  double T = 0;
  double t = -273.15;
  double Rho = 0;
  double Cp = 0;
  double Lambda = 0;
  double Myy = 0;
  double Nyy = 0;
  double T_min = 0;
  bool Valid = false;
  double Pr = 0;
  TErrorList Notes;  // notes of the last calculation

 protected:
  // Stores p and C and clears valid; the concrete class computes T_min.
  TValiaine(TAineKoodi aine, uint8_t phase, double pressure, double concentration);

  virtual void Calc_T_min() = 0;
  virtual void Calc_Rho() = 0;
  virtual void Calc_cp() = 0;
  virtual void Calc_Lambda() = 0;
  virtual void Calc_Visc() = 0;  // sets Myy and Nyy
  // Leaves T = 0 and the properties -1 and raises EAineOmFatalErr(code) with
  // a text of the limits that are not negative.
  [[noreturn]] virtual void RangeError(int32_t code, double tMin, double tMax, double cMin, double cMax);
  // The base calculation: T_min, the freezing test, the four properties, Pr.
  void CalcBase();
};

// Moist air (code 1): the humidity ratio x goes with the temperature.
class TIlma : public TValiaine {
 public:
  explicit TIlma(double pressure);
  void SetKonsentraatio(double) override {}
  void SetLampotila(double temperature) override;  // keeps the present x
  void SetX_T(double temperature, double humidityRatio);
  void SetRH_T(double temperature, double relativeHumidity);
  void SetH_T(double temperature, double enthalpy);
  double GetRH();
  double GetH();
  void CopyFrom(const TValiaine& source) override;
  void CalcAll() override;

  double x = 0;     // kg water / kg dry air
  double RH = 0;    // %
  double p_w = 0;   // Pa
  double h = 0;     // J / kg dry air

 protected:
  void Calc_T_min() override { T_min = 80; }
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
  [[noreturn]] void RangeError(int32_t code, double tMin, double tMax, double cMin, double cMax) override;
};

// A liquid at 101325 Pa without a concentration: pressure and concentration
// setters do nothing.
class TFixedLiquid : public TValiaine {
 public:
  void SetPaine(double) override {}
  void SetKonsentraatio(double) override {}

 protected:
  explicit TFixedLiquid(TAineKoodi aine) : TValiaine(aine, PhaseLiquid, 101325, 0) {}
};

class TVesi : public TFixedLiquid {
 public:
  TVesi();
  void CalcAll() override;

 protected:
  void Calc_T_min() override { T_min = 273.15; }
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

// The Temper fluids share their frame; each has its own constants.
class TTemper : public TFixedLiquid {
 public:
  void CalcAll() override;

 protected:
  explicit TTemper(TAineKoodi aine);
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};
class TTemper_20 : public TTemper {
 public:
  TTemper_20() : TTemper(AineTemper20) {}
};
class TTemper_40 : public TTemper {
 public:
  TTemper_40() : TTemper(AineTemper40) {}
};
class TTemper_60 : public TTemper {
 public:
  TTemper_60() : TTemper(AineTemper60) {}
};

class TRimula : public TFixedLiquid {
 public:
  TRimula();
  void CalcAll() override;

 protected:
  void Calc_T_min() override { T_min = 252.15; }
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

class TFreezium : public TValiaine {
 public:
  TFreezium(double pressure, double concentration);
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

// A constant base to the power minus the concentration, made again only when
// the concentration changes (the glycols' heat capacity factor).
class TConcentrationPower {
 public:
  explicit TConcentrationPower(long double base) : FBase(base) {}
  long double Of(double concentration);

 private:
  long double FBase;
  bool FMade = false;
  double FConcentration = 0;
  long double FValue = 0;
};

class TPropyleeniGlykoli : public TValiaine {
 public:
  TPropyleeniGlykoli(double pressure, double concentration);
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;

 private:
  TConcentrationPower FCpFactor{1.0037L};
};

class TEthylAlcohol : public TValiaine {
 public:
  TEthylAlcohol(double pressure, double concentration);
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

class TPekasol50 : public TValiaine {
 public:
  TPekasol50(double pressure, double concentration);
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

class TTyfoxit : public TValiaine {
 public:
  TTyfoxit(double pressure, double concentration);
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

// The low- and high-temperature parts of ethylene glycol.
class TEtyleeniGlykoli_LT : public TValiaine {
 public:
  TEtyleeniGlykoli_LT(double pressure, double concentration);

 protected:
  void Calc_T_min() override {}
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
 private:
  TConcentrationPower FCpFactor{1.0052L};
};
class TEtyleeniGlykoli_HT : public TValiaine {
 public:
  TEtyleeniGlykoli_HT(double pressure, double concentration);

 protected:
  void Calc_T_min() override {}
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;
};

// Ethylene glycol (code 3): the low-temperature part up to 353.15 K, the
// high-temperature part from 363.15 K, a linear blend of the two between.
class TEtyleeniGlykoli : public TValiaine {
 public:
  TEtyleeniGlykoli(double pressure, double concentration);
  void SetPaine(double pressure) override;
  void SetKonsentraatio(double concentration) override;
  void CopyFrom(const TValiaine& source) override;
  void CalcAll() override;

 protected:
  void Calc_T_min() override;
  void Calc_Rho() override;
  void Calc_cp() override;
  void Calc_Lambda() override;
  void Calc_Visc() override;

 private:
  int Regime() const;  // 0 low, 1 blend, 2 high
  double Blend(double low, double high) const;
  std::unique_ptr<TEtyleeniGlykoli_LT> low_;
  std::unique_ptr<TEtyleeniGlykoli_HT> high_;
};

// The user medium (code 0): constant properties from its record.
class TMuuAine : public TValiaine {
 public:
  static std::unique_ptr<TMuuAine> Create1(const TMuuAineRec& block, double pressure, double concentration);
  void CopyFrom(const TValiaine& source) override;
  void CalcAll() override;

  TMuuAineRec Block;

 protected:
  TMuuAine(const TMuuAineRec& block, double pressure, double concentration);
  void Calc_T_min() override {}
  void Calc_Rho() override {}
  void Calc_cp() override {}
  void Calc_Lambda() override {}
  void Calc_Visc() override {}

 private:
  void TakeBlockProperties();
};

#pragma once
// Refrigerant properties and the medium factories. A refrigerant appears in
// two forms: one phase (TRefrigerant_1f, a TValiaine: the liquid or the
// vapour) and the saturated two-phase state (TRefrigerant_2f) that owns a
// liquid phase at the bubble temperature and a vapour phase at the dew
// temperature and adds saturation pressures, enthalpies, latent heat,
// temperature glide and the enthalpy of superheat.
//
// Codes (substance codes of PAineOm):
//   refrigerant  two-phase  liquid  vapour
//   R404A        13         22      31
//   R134a        14         23      32
//   R22          15         24      33
//   R407C        17         26      35
//   R717         19         28      37
//   R744         20         29      38
//   test medium  21         30      39
// Codes 16 and 18 (phases 25, 27, 34, 36) are reserved: no class exists.
//
// Errors: a phase outside its temperature range raises EAineOmFatalErr 53
// (above) or 54 (below), superheat beyond its limit 60. Notes: 60 superheat
// high, 53 ammonia liquid viscosity above 318 K, 411 test medium away from
// its reference temperature.
#include <memory>

#include "PAineOm.h"

enum : TAineKoodi {
  AineR404A = 13,
  AineR134a = 14,
  AineR22 = 15,
  AineR407C = 17,
  AineR717 = 19,
  AineR744 = 20,
  AineRxxx = 21,  // the test medium with fixed properties
  AineR404A_liquid = 22,
  AineR134a_liquid = 23,
  AineR22_liquid = 24,
  AineR407C_liquid = 26,
  AineR717_liquid = 28,
  AineR744_liquid = 29,
  AineRxxx_liquid = 30,
  AineR404A_vapour = 31,
  AineR134a_vapour = 32,
  AineR22_vapour = 33,
  AineR407C_vapour = 35,
  AineR717_vapour = 37,
  AineR744_vapour = 38,
  AineRxxx_vapour = 39,
};

constexpr int32_t kErrSuperheat = 60;
constexpr int32_t kNoteTestMediumReference = 411;

// Critical temperature (K), critical pressure (Pa) and molar mass (g/mol)
// by two-phase code 13 to 21 (0 for the reserved codes); a code outside
// 13 to 21 raises EInternalError.
float RefrT_crit(int32_t code2f);
float RefrP_crit(int32_t code2f);
float RefrMolarMass(int32_t code2f);

class TRefrigerant_2f;

// One phase of a refrigerant. Its pressure is written only by its two-phase
// state (SetPaine raises EInternalError).
class TRefrigerant_1f : public TValiaine {
 public:
  void SetPaine(double pressure) override;
  void SetKonsentraatio(double) override {}
  void CopyFrom(const TValiaine& source) override;
  void CalcAll() override;

  TAineKoodi Aine2f = 0;  // the two-phase code

 protected:
  // The temperature range tested by CalcAll (tLow..tHigh) and the limits the
  // error text shows; no range when tHigh < 0.
  TRefrigerant_1f(TAineKoodi aine, uint8_t phase, TAineKoodi aine2f, double tLow, double tHigh, double shownLow,
                  double shownHigh);
  void Calc_T_min() override { T_min = 0; }

 private:
  friend class TRefrigerant_2f;
  double tLow_, tHigh_, shownLow_, shownHigh_;
};

#define KD_REFRIGERANT_PHASE(Name)        \
  class Name : public TRefrigerant_1f {   \
   public:                                \
    Name();                               \
                                          \
   protected:                             \
    void Calc_Rho() override;             \
    void Calc_cp() override;              \
    void Calc_Lambda() override;          \
    void Calc_Visc() override;            \
  };
KD_REFRIGERANT_PHASE(TR22_liquid)
KD_REFRIGERANT_PHASE(TR22_vapour)
KD_REFRIGERANT_PHASE(TR404A_liquid)
KD_REFRIGERANT_PHASE(TR404A_vapour)
KD_REFRIGERANT_PHASE(TR134a_liquid)
KD_REFRIGERANT_PHASE(TR134a_vapour)
KD_REFRIGERANT_PHASE(TR407C_liquid)
KD_REFRIGERANT_PHASE(TR407C_vapour)
KD_REFRIGERANT_PHASE(TR717_liquid)
KD_REFRIGERANT_PHASE(TR717_vapour)
KD_REFRIGERANT_PHASE(TR744_liquid)
KD_REFRIGERANT_PHASE(TR744_vapour)
#undef KD_REFRIGERANT_PHASE

// The test medium's phases: fixed properties, note 411 away from 334.15 K.
class TRxxx_liquid : public TRefrigerant_1f {
 public:
  TRxxx_liquid();
  void CalcAll() override;
  double T_ref1 = 334.15, T_ref2 = 334.15;

 protected:
  void Calc_Rho() override { Rho = 425.85; }
  void Calc_cp() override { Cp = 3360; }
  void Calc_Lambda() override { Lambda = 0.077; }
  void Calc_Visc() override;
};
class TRxxx_vapour : public TRefrigerant_1f {
 public:
  TRxxx_vapour();
  void CalcAll() override;
  double T_ref1 = 334.15, T_ref2 = 334.15;

 protected:
  void Calc_Rho() override { Rho = 50.7; }
  void Calc_cp() override { Cp = 2820; }
  void Calc_Lambda() override { Lambda = 0.027; }
  void Calc_Visc() override;
};

// The saturated two-phase state of a refrigerant.
class TRefrigerant_2f {
 public:
  virtual ~TRefrigerant_2f() = default;
  TRefrigerant_2f(const TRefrigerant_2f&) = delete;
  TRefrigerant_2f& operator=(const TRefrigerant_2f&) = delete;

  // Appends the notes of both phases to the state's notes.
  virtual void CollectNotes();
  // Copies every state field of a state of the same class (else EInternalError).
  virtual void CopyFrom(const TRefrigerant_2f& source);
  // Sets T_l, T_v, glide, T_mean, the superheat fields, the enthalpies and
  // r, the two ratios and the reduced pressures to -1, glide to 0.
  virtual void Reset();

  // Brings the state to dew temperature dewT, bubble offset dT_l (T_l =
  // T_v + dT_l - glide when useGlide) and superheat dT_superheat, computing
  // again only what moved beyond its threshold since it was last computed.
  // On an error the state is reset and the error passes on.
  void SetState(bool useGlide, double dewT, double dT_l, double dT_superheat);
  TAineKoodi GetAine() const { return Liquid->Aine2f; }
  TAineKoodi PhaseCode() const { return Liquid->Aine; }
  TErrorList& GetErrorList();

  double T_crit = 0;
  double p_crit = 0;
  std::unique_ptr<TRefrigerant_1f> Liquid;  // at the bubble temperature
  std::unique_ptr<TRefrigerant_1f> Vapour;  // at the dew temperature
  double T_l = 0;
  double T_v = 0;
  double Glide = 0;
  double T_mean = 0;
  double dT_sh = 0;
  double T_sh = 0;
  double dh_sh = 0;
  double h_l = 0;
  double h_v = 0;
  double h_sh = 0;
  double r = 0;
  double MyyRatio = 0;  // myy_l / myy_v
  double RhoRatio = 0;  // rho_l / rho_v
  double pl_pcrit = 0;
  double pv_pcrit = 0;
  double p_pcrit_mean = 0;
  TErrorList Notes;
  double Threshold_T_l = 0.3;
  double Threshold_T_v = 0.1;
  double Threshold_dT_sh = 0.2;

 protected:
  TRefrigerant_2f() = default;
  // Takes the phases and the critical data of their two-phase code.
  void Init(std::unique_ptr<TRefrigerant_1f> liquid, std::unique_ptr<TRefrigerant_1f> vapour);

  virtual void Calc_p_sat() = 0;
  virtual void Calc_Glide() { Glide = 0; }
  virtual void Calc_h_l() = 0;
  virtual void Calc_h_v() = 0;
  virtual void Calc_dh_sh() = 0;
  virtual void Calc_r();

  static void SetPhasePressure(TRefrigerant_1f& phase, double pressure) { phase.p = pressure; }
  // Raises EAineOmFatalErr 53 above hi and 54 below lo, without a text.
  static void TestRange(double T, double lo, double hi);
  // The common frame of the superheat: range test of the vapour's T, no
  // superheat at or below 0, note 60 above noteLimit, error 60 above
  // fatalLimit; returns false when there is no superheat to compute.
  bool SuperheatFrame(double lo, double hi, double noteLimit, double fatalLimit);

 private:
  bool needFull_ = true;  // a new or reset state computes everything
  bool superheatComputed_ = false;
  double dT_sh_computed_ = 0;  // the superheat dh_sh was computed at, as stored then
};

class TR22_2f : public TRefrigerant_2f {
 public:
  TR22_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_h_l() override;
  void Calc_h_v() override;
  void Calc_dh_sh() override;
};

class TR404A_2f : public TRefrigerant_2f {
 public:
  TR404A_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_Glide() override;
  void Calc_h_l() override;
  void Calc_h_v() override;
  void Calc_dh_sh() override;
};

class TR134a_2f : public TRefrigerant_2f {
 public:
  TR134a_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_h_l() override;
  void Calc_h_v() override;  // not used: raises EInternalError
  void Calc_dh_sh() override;
  void Calc_r() override;
};

class TR407C_2f : public TRefrigerant_2f {
 public:
  TR407C_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_Glide() override;
  void Calc_h_l() override;
  void Calc_h_v() override;  // not used: raises EInternalError
  void Calc_dh_sh() override;
  void Calc_r() override;
};

class TR717_2f : public TRefrigerant_2f {
 public:
  TR717_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_h_l() override;
  void Calc_h_v() override;
  void Calc_dh_sh() override;
};

class TR744_2f : public TRefrigerant_2f {
 public:
  TR744_2f();

 protected:
  void Calc_p_sat() override;
  void Calc_h_l() override;
  void Calc_h_v() override;
  void Calc_dh_sh() override;
};

class TRxxx_2f : public TRefrigerant_2f {
 public:
  TRxxx_2f();
  double T_ref1 = 334.15, T_ref2 = 334.15;

 protected:
  void Calc_p_sat() override;
  void Calc_h_l() override;
  void Calc_h_v() override;
  void Calc_dh_sh() override;
};

// Builds the medium of a record's substance code: the user medium and air
// take the record's pressure, the liquids work at 101325 Pa and refrigerant
// phases at 0 Pa until their two-phase state sets them. The test medium's
// phases and codes without a medium raise EInternalError.
std::unique_ptr<TValiaine> CreateValiaine(const TValiaineRec& rec);
// Builds the two-phase state of a record's refrigerant code; code 0 gives
// no state (nullptr), a code without a state raises EInternalError.
std::unique_ptr<TRefrigerant_2f> CreateRefr_2f(const TValiaineRec& rec);

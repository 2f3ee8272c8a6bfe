#pragma once
// What the tests that run real selections share: a host that shows nothing
// and collects the errors, and the one- and two-phase duties they select
// for. The
// tests of the selection, the result records and the result windows
// include it; it needs no test framework, so the selection benchmark runs
// the same duty.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "PAineOm.h"
#include "PLCCalc1.h"
#include "PLCGlob.h"
#include "PRefrP.h"

namespace seltest {

// Shows nothing, never asks to go on, and keeps every error it is given.
class TQuietHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Errors.push_back("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::vector<std::string> Errors;
};

// A dry cooler's duty over the mode's defaults: Q watts of 35 % ethylene
// glycol from 40 to 35 °C in air at 25 °C, 40 % (the default air at
// standard pressure), without sound checks, over every fin pitch, with
// candidates pruned, no optimisation and no yielding.
inline void DryCoolerDuty(TInputRec& in, TDefRec& def, double Q, int32_t mode = 0) {
  SetDefaultInputRec(mode, in);
  SetDefaultDefRec(mode, def);
  in.Neste.Aine = AineEtyleeniGlykoli;  // at the default record's standard pressure
  in.Neste.Konsentraatio = 35;
  in.T1_p = 313.15;
  in.T2_p_haluttu = 308.15;
  in.T1_i = 298.15;
  in.RH1_i = 40;
  in.Ptot_haluttu = in.Peff_haluttu = Q;
  in.AaniTarkastelu = false;
  in.LJakoSet = TLJakoSet{LJakoAll};
  in.Max_dp_p = 100000;
  in.PuhRec.Sahkoverkko = 0;
  in.Rakenne = TRakenneRec{};
  def.DT2_p_ylos = 1.5;
  def.DT2_p_alas = 1.5;
  def.DTeho_alas = 0.9;
  def.DTeho_ylos = 1.3;
  def.KarsintaPaalla = true;
  def.OptimointiPaalla = false;
  def.BTuotteetOK = true;
  def.Min_w_p = 0.05;
  def.Max_w_p = 5;
  def.Min_Re_p = 0;
  def.NimIV_Esikarsinnassa = false;
  def.NimIV_aina = false;
  def.ObligatoryDefrost = false;
  def.ShareCPU = false;
}

// The duty of a one-phase mode, with 35 % glycol as the dry cooler's:
// mode 0 a dry cooler, 30 kW from 40 to 35 °C in air at 25 °C, 40 %;
// mode 1 an air cooler, 3 kW from -8 to -5 °C in air at 0 °C, 90 %;
// mode 2 a free-convection cooler, 500 W from -8 to -5 °C in air at 2 °C,
// 85 %.
inline void OnePhaseDuty(int32_t mode, TInputRec& in, TDefRec& def) {
  DryCoolerDuty(in, def, 30000, mode);
  switch (mode) {
    case 0:
      break;
    case 1:
      in.T1_i = 273.15;
      in.RH1_i = 90;
      in.T1_p = 265.15;
      in.T2_p_haluttu = 268.15;
      in.Ptot_haluttu = in.Peff_haluttu = 3000;
      def.DTeho_alas = 0.7;
      def.DTeho_ylos = 1.6;
      break;
    default:
      in.T1_i = 275.15;
      in.RH1_i = 85;
      in.T1_p = 265.15;
      in.T2_p_haluttu = 268.15;
      in.Ptot_haluttu = in.Peff_haluttu = 500;
      def.DTeho_alas = 0.5;
      def.DTeho_ylos = 2.0;
      break;
  }
}

// A unit air cooler's duty on empty records: Q watts of R404A evaporating
// at -10 °C with 5 K superheat in air at 0 °C, 85 % (at standard
// pressure), over every fin pitch, listed by total capacity.
inline void EvaporatorDuty(TInputRec& in, TDefRec& def, double Q) {
  in = TInputRec{};
  def = TDefRec{};
  in.Prosessi = 3;
  in.Ilma.Aine = AineIlma;
  in.Ilma.Paine = 101325;
  in.Neste.Aine = AineR404A;
  in.T1_i = 273.15;
  in.RH1_i = 85;
  in.KosteusYks1_i = 1;
  in.T_refr = 263.15;
  in.DT_tulistus = 5;
  in.Ptot_haluttu = in.Peff_haluttu = Q;
  in.LJakoSet = TLJakoSet{LJakoAll};
  in.Lp_HavaintoPisteX = 10;
  def.DTeho_alas = 0.8;
  def.DTeho_ylos = 1.3;
  def.KarsintaPaalla = true;
  def.BTuotteetOK = true;
  def.Laj_tapa1 = 3;
  def.Laj_kmn1 = 3;
  def.Optiot.Or_k = 1;
}

// An air-cooled condenser's duty: the evaporator's records with Q watts of
// R404A condensing at 40 °C in air at 25 °C, 40 %.
inline void CondenserDuty(TInputRec& in, TDefRec& def, double Q) {
  EvaporatorDuty(in, def, Q);
  in.Prosessi = 2;
  in.T1_i = 298.15;
  in.RH1_i = 40;
  in.T_refr = 313.15;
}

}  // namespace seltest

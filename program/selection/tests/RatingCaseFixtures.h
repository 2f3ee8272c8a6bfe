#pragma once
// Cases of the rating dialogs, taken from real selections over the sample
// catalogue in the program folder: dry coolers (series 22), indirect air
// coolers (series 14), free-convection brine coolers (series 59) and
// air-cooled condensers (series 18). A case is built from the duty and one
// alternative of the result list as the selection windows build it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../rating/tests/RatingChecks.h"
#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PLCCalc1_Engines.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PRefrP.h"
#include "PTypeCode.h"

namespace ratingfix {

class TQuietHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Errors.push_back("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::vector<std::string> Errors;
};

// A one-phase duty of the window's mode at constant fluid flow:
// mode 0 a dry cooler, 30 kW of 35 % glycol from 40 to 35 °C in air at
// 25 °C, 40 %; mode 1 an air cooler, 3 kW with glycol at -8 °C in air at
// 0 °C, 90 %; mode 2 a free-convection cooler, 500 W with glycol at -8 °C
// in air at 2 °C, 85 %.
inline void OnePhaseDuty(int32_t mode, TInputRec& in, TDefRec& def) {
  SetDefaultInputRec(mode, in);
  SetDefaultDefRec(mode, def);
  in.Neste = LiquidRecord(AineEtyleeniGlykoli, 35);
  in.Ilma = AirRecord();
  in.AaniTarkastelu = false;
  in.LJakoSet = TLJakoSet{LJakoAll};
  in.Max_dp_p = 100000;
  in.PuhRec.Sahkoverkko = 0;
  in.Rakenne = TRakenneRec{};
  def.LaskTapa = 1;
  def.DT2_p_ylos = 1.5;
  def.DT2_p_alas = 1.5;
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
  switch (mode) {
    case 0:
      in.T1_p = 313.15;
      in.T2_p_haluttu = 308.15;
      in.T1_i = 298.15;
      in.RH1_i = 40;
      in.Ptot_haluttu = in.Peff_haluttu = 30000;
      def.DTeho_alas = 0.9;
      def.DTeho_ylos = 1.3;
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

// The condensers' duty: 30 kW of R404A condensing at 40 °C in air at
// 25 °C, 40 %.
inline void CondenserDuty(TInputRec& in, TDefRec& def) {
  in = TInputRec{};
  def = TDefRec{};
  in.Prosessi = 2;
  in.Ilma = AirRecord();
  in.Neste.Aine = AineR404A;
  in.T1_i = 298.15;
  in.RH1_i = 40;
  in.KosteusYks1_i = 1;
  in.T_refr = 313.15;
  in.DT_tulistus = 5;
  in.Ptot_haluttu = in.Peff_haluttu = 30000;
  in.LJakoSet = TLJakoSet{LJakoAll};
  in.Lp_HavaintoPisteX = 10;
  in.Energia = DefEnergyHighUse;
  def.DTeho_alas = 0.8;
  def.DTeho_ylos = 1.3;
  def.KarsintaPaalla = true;
  def.BTuotteetOK = true;
  def.Laj_tapa1 = 3;
  def.Laj_kmn1 = 3;
  def.Optiot.Or_k = 1;
}

// The case of alternative `index` as a selection window builds it; the
// selection record borrows the list's objects.
inline void BuildCase(const TInputRec& in, const TDefRec& def, const TValintaList& list, int32_t index,
                      TResultRec1& rec) {
  rec.InputRec = in;
  rec.DefRec = def;
  list.Get(index, rec.ValintaRec);
  rec.TyyppiNimi1 = FullTypeCode(in, rec.ValintaRec);
  rec.TyyppiNimi2 = AltFullTypeCode(in, rec.ValintaRec);
  rec.Viite.clear();
  rec.HiddenNotes = nullptr;
}

// Runs the one-phase engine of a mode over one series.
inline std::unique_ptr<TLCACValinta> SelectOnePhase(TQuietHost& host, int32_t mode, int32_t series,
                                                    const TInputRec& in, const TDefRec& def) {
  std::unique_ptr<TLCACValinta> engine = CreateOnePhaseEngine(&host, mode, def.LaskTapa);
  engine->SetInput(TSarjaSet{series}, in, 0, def);
  engine->Execute();
  return engine;
}

// Runs the condenser engine over series 18.
inline std::unique_ptr<T2fDB2Valinta> SelectCondensers(TQuietHost& host, const TInputRec& in, const TDefRec& def) {
  std::unique_ptr<T2fDB2Valinta> engine = CreateTwoPhaseEngine(&host, 0);
  engine->SetInput(TSarjaSet{18}, in, 0, def);
  engine->Execute();
  return engine;
}

}  // namespace ratingfix

#pragma once
// Result records of real one-phase selections over the sample catalogue in
// the program folder: a dry cooler (liquid-cooler window), an indirect air
// cooler and a free-convection brine cooler (air-cooler window). Each run
// happens once per test program; a test takes its own deep copy.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "KdTestEnv.h"
#include "PAineOm.h"
#include "PLCCalc1_Engines.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PTypeCode.h"

namespace onephase {

enum class TKind { DryCooler, AirCooler, FreeConvection };

class TQuietHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Errors.push_back("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::vector<std::string> Errors;
};

inline TValiaineRec Medium(TAineKoodi aine, double concentration) {
  TValiaineRec rec;
  rec.Aine = aine;
  rec.Paine = 101325;
  rec.Konsentraatio = concentration;
  return rec;
}

// The duty of each kind: 35 % glycol 40 -> 35 °C in air at 25 °C, 40 %
// (30 kW); brine -8 -> -5 °C in air at 0 °C, 90 % (3 kW); brine -8 -> -5 °C
// in air at 2 °C, 85 % without fans (500 W).
inline void Duty(TKind kind, TInputRec& in, TDefRec& def, int32_t& mode, int32_t& series) {
  mode = kind == TKind::DryCooler ? 0 : kind == TKind::AirCooler ? 1 : 2;
  series = kind == TKind::DryCooler ? 22 : kind == TKind::AirCooler ? 14 : 59;
  SetDefaultInputRec(mode, in);
  SetDefaultDefRec(mode, def);
  in.Neste = Medium(AineEtyleeniGlykoli, 35);
  in.Ilma = Medium(AineIlma, 0);
  in.AaniTarkastelu = false;
  in.LJakoSet = TLJakoSet{LJakoAll};
  in.Max_dp_p = 100000;
  in.PuhRec.Sahkoverkko = 0;
  in.Rakenne = TRakenneRec{};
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
  switch (kind) {
    case TKind::DryCooler:
      in.T1_p = 313.15, in.T2_p_haluttu = 308.15, in.T1_i = 298.15, in.RH1_i = 40;
      in.Ptot_haluttu = in.Peff_haluttu = 30000;
      def.DTeho_alas = 0.9, def.DTeho_ylos = 1.3;
      break;
    case TKind::AirCooler:
      in.T1_p = 265.15, in.T2_p_haluttu = 268.15, in.T1_i = 273.15, in.RH1_i = 90;
      in.Ptot_haluttu = in.Peff_haluttu = 3000;
      def.DTeho_alas = 0.7, def.DTeho_ylos = 1.6;
      break;
    case TKind::FreeConvection:
      in.T1_p = 265.15, in.T2_p_haluttu = 268.15, in.T1_i = 275.15, in.RH1_i = 85;
      in.Ptot_haluttu = in.Peff_haluttu = 500;
      def.DTeho_alas = 0.5, def.DTeho_ylos = 2.0;
      break;
  }
}

// The first alternative of the run, as the selection window hands it on.
struct TRun {
  TQuietHost Host;
  std::unique_ptr<TLCACValinta> Engine;
  TResultRec1 Rec;  // borrows the engine list's objects
};

inline TRun& RunOf(TKind kind) {
  static std::map<TKind, std::unique_ptr<TRun>> runs;
  auto& slot = runs[kind];
  if (!slot) {
    slot = std::make_unique<TRun>();
    SetProductDBFolder(kdtest::ProgramDir());
    int32_t mode = 0, series = 0;
    TResultRec1& r = slot->Rec;
    Duty(kind, r.InputRec, r.DefRec, mode, series);
    slot->Engine = CreateOnePhaseEngine(&slot->Host, mode, 1);
    slot->Engine->SetInput(TSarjaSet{series}, r.InputRec, 0, r.DefRec);
    slot->Engine->Execute();
    if (slot->Engine->List().Count() > 0) {
      slot->Engine->List().Get(0, r.ValintaRec);
      r.TyyppiNimi1 = FullTypeCode(r.InputRec, r.ValintaRec);
      r.TyyppiNimi2 = AltFullTypeCode(r.InputRec, r.ValintaRec);
    }
  }
  return *slot;
}

// A deep copy of the first alternative of a run of that kind; fails the
// test when the run found none.
inline std::unique_ptr<TResultRec1> Result(TKind kind) {
  TRun& run = RunOf(kind);
  EXPECT_TRUE(run.Host.Errors.empty()) << run.Host.Errors.front();
  EXPECT_GT(run.Engine->List().Count(), 0);
  auto copy = std::make_unique<TResultRec1>();
  if (run.Engine->List().Count() > 0) CopyResultRec1(run.Rec, *copy);
  return copy;
}

}  // namespace onephase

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
#include "PUIGlob_Records.h"
#include "SelectionDuties.h"

namespace ratingfix {

using seltest::TQuietHost;

// A one-phase duty of the window's mode at constant fluid flow (see
// seltest::OnePhaseDuty).
inline void OnePhaseDuty(int32_t mode, TInputRec& in, TDefRec& def) {
  seltest::OnePhaseDuty(mode, in, def);
  def.LaskTapa = 1;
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
  BuildCaseOfAlternative(in, def, list, index, nullptr, rec);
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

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

// The condensers' duty: 100 kW of R404A condensing at 40 °C in air at
// 25 °C, 40 % (the range of the condensers of series 18).
inline void CondenserDuty(TInputRec& in, TDefRec& def) {
  seltest::CondenserDuty(in, def, 100000);
  in.Energia = DefEnergyHighUse;
}

// The case of alternative `index` as a selection window builds it; the
// selection record borrows the list's objects.
inline void BuildCase(const TInputRec& in, const TDefRec& def, const TValintaList& list, int32_t index,
                      TResultRec1& rec) {
  BuildCaseOfAlternative(in, def, list, index, nullptr, rec);
}

// The first alternative of a selection as the case its window hands to a
// rating dialog; the engine keeps the list whose objects the case borrows.
struct TChosen {
  std::unique_ptr<TDB2Valinta> Engine;
  TResultRec1 Case;
};

// Takes the first alternative of the engine's list as the chosen case;
// fails when the selection found none.
inline ::testing::AssertionResult ChooseFirst(std::unique_ptr<TDB2Valinta> engine, const TInputRec& in,
                                              const TDefRec& def, TChosen& chosen) {
  chosen.Engine = std::move(engine);
  if (chosen.Engine->List().Count() == 0) return ::testing::AssertionFailure() << "the selection found no unit";
  BuildCase(in, def, chosen.Engine->List(), 0, chosen.Case);
  return ::testing::AssertionSuccess();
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

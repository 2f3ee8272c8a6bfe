#pragma once
// Result records of real two-phase selections over the sample catalogue in
// the program folder: R404A evaporators (series 9), condensers with and
// without a subcooling section (series 18) and free-convection
// direct-expansion coolers (series 58). Each run happens once per test
// program; a test takes its own deep copy of one alternative.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KdTestEnv.h"
#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PAineOm.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PTypeCode.h"
#include "../../selection/tests/SelectionDuties.h"

namespace twophase {

enum class TKind { Evaporator, Condenser, SubcooledCondenser, FreeConvection };

using seltest::TQuietHost;

// R404A at -10 °C in air at 0 °C, 85 % (2.5 kW); condensing at 40 °C in
// air at 25 °C, 40 % (30 kW, with 3 K subcooling for the section); free
// convection at -8 °C in air at 0 °C, 85 % (800 W).
inline void Duty(TKind kind, TInputRec& in, TDefRec& def, int32_t& mode, int32_t& series) {
  switch (kind) {
    case TKind::Evaporator:
      mode = 1, series = 9;
      seltest::EvaporatorDuty(in, def, 2500);
      break;
    case TKind::Condenser:
    case TKind::SubcooledCondenser:
      mode = 0, series = 18;
      seltest::CondenserDuty(in, def, 100000);  // the range of series 18
      if (kind == TKind::SubcooledCondenser) in.DT_alijaahdytys = 3;
      break;
    case TKind::FreeConvection:
      mode = 2, series = 58;
      seltest::EvaporatorDuty(in, def, 800);
      in.Prosessi = 7;
      in.T_refr = 265.15;
      break;
  }
}

struct TRun {
  TQuietHost Host;
  std::unique_ptr<T2fDB2Valinta> Engine;
  TResultRec1 Rec;  // borrows the engine list's objects
  int32_t Count() const { return Engine ? Engine->List().Count() : 0; }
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
    slot->Engine = CreateTwoPhaseEngine(&slot->Host, mode);
    slot->Engine->SetInput(TSarjaSet{series}, r.InputRec, 0, r.DefRec);
    slot->Engine->Execute();
    if (slot->Count() > 0) {
      slot->Engine->List().Get(0, r.ValintaRec);
      r.TyyppiNimi1 = FullTypeCode(r.InputRec, r.ValintaRec);
      r.TyyppiNimi2 = AltFullTypeCode(r.InputRec, r.ValintaRec);
    }
  }
  return *slot;
}

// A deep copy of alternative i of a run of that kind; fails the test when
// the run found none.
inline std::unique_ptr<TResultRec1> Result(TKind kind, int32_t i = 0) {
  TRun& run = RunOf(kind);
  EXPECT_TRUE(run.Host.Errors.empty()) << run.Host.Errors.front();
  EXPECT_GT(run.Count(), i);
  auto copy = std::make_unique<TResultRec1>();
  if (run.Count() > i) {
    TResultRec1 source;
    source.InputRec = run.Rec.InputRec;
    source.DefRec = run.Rec.DefRec;
    run.Engine->List().Get(i, source.ValintaRec);
    source.TyyppiNimi1 = FullTypeCode(source.InputRec, source.ValintaRec);
    source.TyyppiNimi2 = AltFullTypeCode(source.InputRec, source.ValintaRec);
    CopyResultRec1(source, *copy);
  }
  return copy;
}

}  // namespace twophase

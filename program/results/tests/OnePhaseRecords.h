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
#include "../../selection/tests/SelectionDuties.h"

namespace onephase {

enum class TKind { DryCooler, AirCooler, FreeConvection };

using seltest::TQuietHost;

// The duty of each kind (seltest::OnePhaseDuty of its mode): 35 % glycol
// 40 -> 35 °C in air at 25 °C, 40 % (30 kW); brine -8 -> -5 °C in air at
// 0 °C, 90 % (3 kW); brine -8 -> -5 °C in air at 2 °C, 85 % without fans
// (500 W).
inline void Duty(TKind kind, TInputRec& in, TDefRec& def, int32_t& mode, int32_t& series) {
  mode = kind == TKind::DryCooler ? 0 : kind == TKind::AirCooler ? 1 : 2;
  series = kind == TKind::DryCooler ? 22 : kind == TKind::AirCooler ? 14 : 59;
  seltest::OnePhaseDuty(mode, in, def);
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

// Whole selections through the program's engines, over the sample
// catalogue (argument 1) and over the generated one of every product
// repeated 20 times (argument 20): liquid coolers at constant flow and at
// constant capacity, indirect air coolers, free-convection brine coolers,
// unit air coolers by their capacity table, condensers and flooded
// evaporators, each at the duty its engine tests use. Each prints the fin
// variants the walk reached (the candidates it tried), candidates tried
// per second, the units accepted, the time of one selection, and the peak
// resident memory of the run over the memory at its start.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "P2fCalc2.h"
#include "PLCCalc1_Engines.h"
#include "PLCGlob.h"
#include "../program/selection/tests/SelectionDuties.h"

namespace {

// A host that shows nothing and never asks, counting the fin variants the
// walk reached; errors end the benchmark.
class TQuietHost : public TSelectionHost {
 public:
  bool Fin(int32_t) override {
    ++Tried;
    return false;
  }
  int64_t Tried = 0;
  void ShowGeneralError(const EKDGeneralError& e) override { Error = "error " + std::to_string(e.ErrNum); }
  void ShowException(const std::exception& e) override { Error = e.what(); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::string Error;
};

// The duty of a liquid cooler: 35 % glycol from 40 to 35 °C in air at
// 25 °C, 40 %, Q watts, as the selection tests run it; the other kinds
// change it from here.
void SelectionDuty(TInputRec& in, TDefRec& def, double Q, int32_t mode) { seltest::DryCoolerDuty(in, def, Q, mode); }

void RunSelections(benchmark::State& state, int32_t mode, int32_t method, int32_t series, const TInputRec& in,
                   const TDefRec& def) {
  SetProductDBFolder(state.range(0) == 1 ? bench::ProgramDir() : bench::LargeCatalogueDir());
  bench::ResetPeakMemory();
  const double start = bench::ResidentMB();
  int64_t tried = 0, accepted = 0;
  TQuietHost host;
  for (auto _ : state) {
    FlowSearchMemory() = FlowMemoryNone;
    tried = 0;
    TProgressHandlers handlers;
    handlers.Fin = [&tried](int32_t) {
      ++tried;
      return false;
    };
    std::unique_ptr<TLCACValinta> engine = CreateOnePhaseEngine(&host, mode, method);
    engine->SetInput(TSarjaSet{static_cast<uint8_t>(series)}, in, 4, def);
    engine->SetCallbacks(handlers);
    engine->Execute();
    accepted = engine->List().Count();
    if (!host.Error.empty()) {
      state.SkipWithError(host.Error.c_str());
      break;
    }
  }
  state.counters["candidates"] = static_cast<double>(tried);
  state.counters["accepted"] = static_cast<double>(accepted);
  state.counters["candidates/s"] =
      benchmark::Counter(static_cast<double>(tried * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = bench::PeakMemoryMB();
  state.counters["grew_MB"] = std::max(0.0, bench::PeakMemoryMB() - start);
  SetProductDBFolder("");
}

void BM_Selection_LiquidCoolersConstantFlow(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  SelectionDuty(in, def, 30000, 0);
  RunSelections(state, 0, 1, 22, in, def);
}

void BM_Selection_LiquidCoolersConstantCapacity(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  SelectionDuty(in, def, 30000, 0);
  RunSelections(state, 0, 0, 22, in, def);
}

// Air at 0 °C, 90 % cooled by glycol from -8 to -5 °C, 3 kW.
void BM_Selection_AirCoolers(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  SelectionDuty(in, def, 3000, 1);
  in.T1_i = 273.15;
  in.RH1_i = 90;
  in.T1_p = 265.15;
  in.T2_p_haluttu = 268.15;
  def.DTeho_alas = 0.7;
  def.DTeho_ylos = 1.6;
  RunSelections(state, 1, 1, 14, in, def);
}

// A cold store at 2 °C, 85 % cooled by glycol from -8 to -5 °C, 500 W.
void BM_Selection_FreeConvection(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  SelectionDuty(in, def, 500, 2);
  in.T1_i = 275.15;
  in.RH1_i = 85;
  in.T1_p = 265.15;
  in.T2_p_haluttu = 268.15;
  def.DTeho_alas = 0.5;
  def.DTeho_ylos = 2.0;
  RunSelections(state, 2, 1, 59, in, def);
}

// The duty of the unit air coolers: R404A at -10 °C, 5 K superheat, in air
// at 0 °C, 85 %, as the selection tests run it; the flooded coolers change
// it from here.
void EvaporatorDuty(TInputRec& in, TDefRec& def, double Q) { seltest::EvaporatorDuty(in, def, Q); }

// The two-phase engines run without progress notices: at a notice level
// above 0 with no progress handlers set, their notices call themselves again
// instead of the base's, and the run never ends. So they count no
// candidates here.
void RunTwoPhaseSelections(benchmark::State& state, int32_t mode, int32_t series, const TInputRec& in,
                           const TDefRec& def) {
  SetProductDBFolder(state.range(0) == 1 ? bench::ProgramDir() : bench::LargeCatalogueDir());
  bench::ResetPeakMemory();
  const double start = bench::ResidentMB();
  int64_t accepted = 0;
  TQuietHost host;
  for (auto _ : state) {
    std::unique_ptr<T2fDB2Valinta> engine = CreateTwoPhaseEngine(&host, mode);
    engine->SetInput(TSarjaSet{static_cast<uint8_t>(series)}, in, 0, def);
    engine->Execute();
    accepted = engine->List().Count();
    if (!host.Error.empty()) {
      state.SkipWithError(host.Error.c_str());
      break;
    }
  }
  state.counters["accepted"] = static_cast<double>(accepted);
  state.counters["peak_MB"] = bench::PeakMemoryMB();
  state.counters["grew_MB"] = std::max(0.0, bench::PeakMemoryMB() - start);
  SetProductDBFolder("");
}

// Unit air coolers by the catalogue capacity table, 2.5 kW.
void BM_Selection_Evaporators(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  EvaporatorDuty(in, def, 2500);
  RunTwoPhaseSelections(state, 1, 9, in, def);
}

// Condensers, R404A at 40 °C in air at 25 °C, 40 %, 30 kW.
void BM_Selection_Condensers(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  seltest::CondenserDuty(in, def, 30000);
  RunTwoPhaseSelections(state, 0, 18, in, def);
}

// Flooded ammonia coolers rated by their process, circulation ratio 4, 20 kW.
void BM_Selection_FloodedEvaporators(benchmark::State& state) {
  TInputRec in;
  TDefRec def;
  EvaporatorDuty(in, def, 20000);
  in.Neste.Aine = AineR717;
  in.Kiertoluku = 4;
  in.HoyrKayttoTapa = 1;
  def.DTeho_alas = 0.5;
  def.DTeho_ylos = 2.0;
  RunTwoPhaseSelections(state, 1, 54, in, def);
}

}  // namespace

BENCHMARK(BM_Selection_LiquidCoolersConstantFlow)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_LiquidCoolersConstantCapacity)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_AirCoolers)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_FreeConvection)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_Evaporators)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_Condensers)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selection_FloodedEvaporators)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

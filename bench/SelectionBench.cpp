// Whole selections through the program's engines (the kinds of
// BenchSelections.h) over the sample catalogue (argument 1) and over the
// generated ones of every product repeated 20 and 200 times (arguments 20
// and 200). Each prints the fin variants the walk reached (the candidates
// it tried), candidates tried per second, the units accepted, the time of
// one selection, and the peak resident memory of the run over the memory
// at its start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "BenchCatalogue.h"
#include "BenchSelections.h"

namespace {

void RunSelections(benchmark::State& state, const char* name) {
  const bench::TSelectionKind& kind = bench::SelectionKind(name);
  SetProductDBFolder(bench::CatalogueDir(state.range(0)));
  bench::ResetPeakMemory();
  const double start = bench::ResidentMB();
  int64_t tried = 0, accepted = 0;
  for (auto _ : state) {
    bench::TSelectionRun run = bench::RunSelection(kind);
    tried = run.Tried;
    accepted = run.List->Count();
    if (!run.Error.empty()) {
      state.SkipWithError(run.Error.c_str());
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

#define KD_SELECTION_BENCH(NAME)                                                                         \
  void BM_Selection_##NAME(benchmark::State& state) { RunSelections(state, #NAME); }                    \
  BENCHMARK(BM_Selection_##NAME)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)

KD_SELECTION_BENCH(LiquidCoolersConstantFlow);
KD_SELECTION_BENCH(LiquidCoolersConstantCapacity);
KD_SELECTION_BENCH(AirCoolers);
KD_SELECTION_BENCH(FreeConvection);
KD_SELECTION_BENCH(Evaporators);
KD_SELECTION_BENCH(Condensers);
KD_SELECTION_BENCH(FloodedEvaporators);
KD_SELECTION_BENCH(FreeConvectionDX);
#undef KD_SELECTION_BENCH

}  // namespace

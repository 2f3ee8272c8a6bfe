// The catalogue walks at three sizes: the sample catalogue in the program
// folder and the generated ones of every product repeated 20 and 200 times
// (argument 1, 20 or 200). "Read and walk" loads every series and visits every
// block, circuiting, fan row and fin variant through the readers; "walk
// and rate" does so for one one-phase product kind and rates every
// candidate at its duty, the work of a whole selection that prunes
// nothing. Each prints the candidates, candidates rated per second, the
// time of one walk and the peak resident memory of the run over the
// memory at its start.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <string>

#include "BenchCatalogue.h"

namespace {

using bench::TCandidate;


struct TMemoryWatch {
  double Start;
  TMemoryWatch() {
    bench::ResetPeakMemory();
    Start = bench::ResidentMB();
  }
  void Report(benchmark::State& state) const {
    state.counters["peak_MB"] = bench::PeakMemoryMB();
    state.counters["grew_MB"] = std::max(0.0, bench::PeakMemoryMB() - Start);
  }
};

struct TSeriesOfKind {
  int32_t Series;
  bool TwoPhase;
  TAineKoodi Refrigerant;
};
const TSeriesOfKind kAllSeries[] = {{22, false, AineIlma}, {14, false, AineIlma}, {59, false, AineIlma},
                                    {9, true, AineR404A},  {58, true, AineR404A}, {18, true, AineR134a},
                                    {54, true, AineR717}};

// Every candidate of the open series, passed to visit; their number.
template <class Visit>
int64_t WalkCandidates(TOrbisDB2& db, bool twoPhase, Visit visit) {
  int64_t n = 0;
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
      for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
        if (twoPhase) {
          for (bool p = db.FirstP2(); p; p = db.NextP2(), ++n) visit(db);
        } else {
          for (bool p = db.FirstP1(); p; p = db.NextP1(), ++n) visit(db);
        }
      }
    }
  }
  return n;
}

void BM_ReadAndWalkCatalogue(benchmark::State& state) {
  SetProductDBFolder(bench::CatalogueDir(state.range(0)));
  TMemoryWatch memory;
  int64_t candidates = 0;
  for (auto _ : state) {
    candidates = 0;
    for (const TSeriesOfKind& s : kAllSeries) {
      if (s.TwoPhase) {
        T2fOrbisDB2 two;
        if (two.Open(s.Series, s.Refrigerant) != 0) {
          state.SkipWithError(("series " + std::to_string(s.Series)).c_str());
          return;
        }
        candidates += WalkCandidates(two.Reader(), true, [](TOrbisDB2& db) { benchmark::DoNotOptimize(db.P2.A1109); });
      } else {
        TOrbisDB2 db;
        if (db.Load(s.Series, 2) != 0) {
          state.SkipWithError(("series " + std::to_string(s.Series)).c_str());
          return;
        }
        candidates += WalkCandidates(db, false, [](TOrbisDB2& d) { benchmark::DoNotOptimize(d.P1.A1109); });
      }
    }
  }
  memory.Report(state);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["candidates/s"] =
      benchmark::Counter(static_cast<double>(candidates * state.iterations()), benchmark::Counter::kIsRate);
  SetProductDBFolder("");
}

// Loads a one-phase series and rates every candidate with rate(candidate);
// a candidate whose rating raises counts as tried but not rated.
template <class Rate>
void WalkAndRate(benchmark::State& state, int32_t series, Rate rate) {
  SetProductDBFolder(bench::CatalogueDir(state.range(0)));
  TMemoryWatch memory;
  int64_t candidates = 0, failed = 0;
  for (auto _ : state) {
    TOrbisDB2 db;
    if (db.Load(series, 2) != 0) {
      state.SkipWithError(("series " + std::to_string(series)).c_str());
      return;
    }
    failed = 0;
    candidates = WalkCandidates(db, false, [&](TOrbisDB2& d) {
      try {
        benchmark::DoNotOptimize(rate(bench::CandidateOfRecords(d, false)));
      } catch (const std::exception&) {
        ++failed;
      }
    });
  }
  memory.Report(state);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["not_rated"] = static_cast<double>(failed);
  state.counters["candidates/s"] =
      benchmark::Counter(static_cast<double>(candidates * state.iterations()), benchmark::Counter::kIsRate);
  SetProductDBFolder("");
}

void BM_WalkAndRate_DryCoolers(benchmark::State& state) {
  WalkAndRate(state, 22, [](const TCandidate& c) {
    auto p = bench::ProcessOf<TIlmanLammitys1f>(c, bench::kGlycol35);
    bench::DryCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_WalkAndRate_AirCoolers(benchmark::State& state) {
  WalkAndRate(state, 14, [](const TCandidate& c) {
    auto p = bench::ProcessOf<TIlmanJaahdytys1f>(c, bench::kGlycol35);
    bench::AirCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_WalkAndRate_FreeConvection(benchmark::State& state) {
  const TValiaineRec brine = bench::LiquidRecord(AineEtyleeniGlykoli, 30);
  WalkAndRate(state, 59, [&](const TCandidate& c) {
    auto p = bench::FreeConvectionOf(c, brine);
    bench::FreeConvectionDuty(*p);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    return p->Q;
  });
}

}  // namespace

BENCHMARK(BM_ReadAndWalkCatalogue)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndRate_DryCoolers)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndRate_AirCoolers)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndRate_FreeConvection)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

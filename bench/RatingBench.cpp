// One rating of each process kind on a real product of the sample
// catalogue: the first block of its series with its first circuiting, fan
// row and fin variant, at the duty its product kind is rated at. Each
// iteration sets the process up for the candidate and rates it, as a
// selection does for every candidate it tries.
#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "BenchCatalogue.h"
#include "PFDCalc1_Subcool.h"

namespace {

using bench::TCandidate;

// The first candidate of a series (two-phase: opened with its refrigerant).
TCandidate FirstCandidate(int32_t series, bool twoPhase, TAineKoodi refrigerant) {
  SetProductDBFolder(bench::ProgramDir());
  TCandidate c;
  auto take = [&](TOrbisDB2& db) {
    if (!db.FirstLO() || !db.FirstPU() || !db.FirstIV() || !(twoPhase ? db.FirstP2() : db.FirstP1())) {
      throw std::runtime_error("series " + std::to_string(series) + " has no candidate");
    }
    c = bench::CandidateOfRecords(db, twoPhase);
  };
  if (twoPhase) {
    T2fOrbisDB2 two;
    if (two.Open(series, refrigerant) != 0) throw std::runtime_error("series " + std::to_string(series));
    take(two.Reader());
  } else {
    TOrbisDB2 db;
    if (db.Load(series, 2) != 0) throw std::runtime_error("series " + std::to_string(series));
    take(db);
  }
  return c;
}

// Rates the candidate once an iteration; a rating that fails stops the
// benchmark with its error.
void RunRatings(benchmark::State& state, const std::function<double()>& rate) {
  try {
    for (auto _ : state) benchmark::DoNotOptimize(rate());
  } catch (const EKDGeneralError& e) {
    state.SkipWithError(("error " + std::to_string(e.ErrNum) + " " + e.ExtraText).c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["candidates/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Rating_DryCoil(benchmark::State& state) {
  const TCandidate c = FirstCandidate(22, false, AineIlma);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TIlmanLammitys1f>(c, bench::kGlycol35);
    bench::DryCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_Rating_WetCoil(benchmark::State& state) {
  const TCandidate c = FirstCandidate(14, false, AineIlma);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TIlmanJaahdytys1f>(c, bench::kGlycol35);
    bench::AirCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

// The block of the air cooler with its tubes at -2 to 2 °C and the
// constant tube-side coefficient of 3000 W/m²K; air at 10 °C, 80 %.
void BM_Rating_ConstantTubeCoefficient(benchmark::State& state) {
  const TCandidate c = FirstCandidate(14, false, AineIlma);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TLSProsessiVakioAlfaS>(c, bench::kGlycol35);
    p->SetIlma_i_RH(TKelvin{283.15}, TRelHumidity{80});
    p->SetTubeTemperatures(TKelvin{271.15}, TKelvin{275.15});
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_Rating_FreeConvection(benchmark::State& state) {
  const TCandidate c = FirstCandidate(59, false, AineIlma);
  const TValiaineRec brine = bench::LiquidRecord(AineEtyleeniGlykoli, 30);
  RunRatings(state, [&] {
    auto p = bench::FreeConvectionOf(c, brine);
    bench::FreeConvectionDuty(*p);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    return p->Q;
  });
}

void BM_Rating_DirectExpansion(benchmark::State& state) {
  const TCandidate c = FirstCandidate(9, true, AineR404A);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TSuorahoyrystys>(c, bench::Refrigerant(AineR404A));
    bench::DirectExpansionDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_Rating_Flooded(benchmark::State& state) {
  const TCandidate c = FirstCandidate(54, true, AineR717);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TMarkahoyrystys>(c, bench::Refrigerant(AineR717));
    bench::FloodedDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

void BM_Rating_Condenser(benchmark::State& state) {
  const TCandidate c = FirstCandidate(18, true, AineR134a);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TLauhdutus>(c, bench::Refrigerant(AineR134a));
    bench::CondenserDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

// The condenser with a subcooling section sized for 3 K of subcooling.
void BM_Rating_CondenserWithSubcooling(benchmark::State& state) {
  const TCandidate c = FirstCandidate(18, true, AineR134a);
  RunRatings(state, [&] {
    auto p = bench::ProcessOf<TLauhdutus_alij>(c, bench::Refrigerant(AineR134a));
    bench::CondenserWithSubcoolingDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p->Q;
  });
}

}  // namespace

BENCHMARK(BM_Rating_DryCoil)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_WetCoil)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_ConstantTubeCoefficient)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_FreeConvection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_DirectExpansion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_Flooded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_Condenser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rating_CondenserWithSubcooling)->Unit(benchmark::kMicrosecond);

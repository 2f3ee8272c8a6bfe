// The program's benchmarks, run together: the console table of Google
// Benchmark, then the ratios the figures are judged by, all from this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The console report, keeping each run's real time per iteration (s).
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      Seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  double Of(const std::string& name) const {
    auto it = Seconds.find(name);
    return it == Seconds.end() ? 0 : it->second;
  }
};

void Ratio(const char* what, double a, double b) {
  if (a > 0 && b > 0) std::printf("  %-62s %8.2f\n", what, a / b);
}

void Millis(const char* what, double s) {
  if (s > 0) std::printf("  %-62s %8.2f ms\n", what, s * 1e3);
}

void PrintSummary(const TSummaryReporter& r) {
  std::printf("\nRatios of this run\n");
  const double dx = r.Of("BM_Rating_DirectExpansion");
  for (const char* kind : {"DryCoil", "WetCoil", "ConstantTubeCoefficient", "FreeConvection", "Flooded", "Condenser"}) {
    const std::string name = std::string("BM_Rating_") + kind;
    Ratio((std::string(kind) + " rating / direct-expansion rating").c_str(), r.Of(name), dx);
  }
  for (const char* kind : {"DryCoolers", "AirCoolers", "FreeConvection"}) {
    const std::string name = std::string("BM_WalkAndRate_") + kind;
    Millis((std::string(kind) + ": walk and rate, sample catalogue").c_str(), r.Of(name + "/1"));
    Ratio((std::string(kind) + ": time at 20 times the candidates / sample").c_str(), r.Of(name + "/20"),
          r.Of(name + "/1"));
  }
  Ratio("Read and walk: time at 20 times the catalogue / sample", r.Of("BM_ReadAndWalkCatalogue/20"),
        r.Of("BM_ReadAndWalkCatalogue/1"));
  Millis("Start-up to the main window", r.Of("BM_StartUpToMainWindow/iterations:10/real_time"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}

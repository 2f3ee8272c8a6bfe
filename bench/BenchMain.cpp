// The program's benchmarks, run together: the console table of Google
// Benchmark, then the ratios the figures are judged by, all from this run
// (from the medians when the benchmarks are repeated).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

// The console report, in colour on a terminal only, keeping each run's
// real time per iteration (s) and its counters.
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  TSummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  // Keyed by the run's name with its arguments, such as "BM_Selection_Condensers/20"; ReportRuns
  // fills this map and Counters together, so a name is in both or in neither.
  std::map<std::string, double> Seconds;
  std::map<std::string, benchmark::UserCounters> Counters;
  // Names whose stored figures are a median; a single repetition reported later must not overwrite
  // them.
  std::set<std::string> Medians;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A failed run leaves no entry, so Of() gives 0 for it and the summary drops the lines that
      // need it.
      if (run.error_occurred) continue;
      // With repetitions the median stands for the benchmark; without, its one run.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // run_name carries no aggregate suffix, so a median lands under the same key as the
      // repetitions it was taken from.
      const std::string name = run.run_name.str();
      // Other aggregates, such as mean and stddev, are dropped here. Single runs pass until a
      // median is known, each replacing the one before.
      if (!median && (run.run_type != Run::RT_Iteration || Medians.count(name))) continue;
      if (median) Medians.insert(name);
      // The adjusted time is per iteration in the run's own unit and the multiplier is that unit's
      // count per second: 250 ms / 1000 = 0.25 s.
      Seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      Counters[name] = run.counters;
    }
  }

  // 0 stands for "not measured"; the printing functions below rely on it to skip a line.
  double Of(const std::string& name) const {
    auto it = Seconds.find(name);
    return it == Seconds.end() ? 0 : it->second;
  }

  double Counter(const std::string& name, const std::string& counter) const {
    auto it = Counters.find(name);
    if (it == Counters.end()) return 0;
    auto c = it->second.find(counter);
    return c == it->second.end() ? 0 : c->second.value;
  }
};

// Prints nothing unless both times were measured, which also keeps the division from a zero
// divisor.
void Ratio(const char* what, double a, double b) {
  if (a > 0 && b > 0) std::printf("  %-62s %8.2f\n", what, a / b);
}

void Millis(const char* what, double s) {
  if (s > 0) std::printf("  %-62s %8.2f ms\n", what, s * 1e3);
}

// Must run after the benchmarks have filled the reporter. A run narrowed by a filter still works:
// lines without figures are left out.
void PrintSummary(const TSummaryReporter& r) {
  std::printf("\nRatios of this run\n");
  const double dx = r.Of("BM_Rating_DirectExpansion");
  for (const char* kind : {"DryCoil", "WetCoil", "ConstantTubeCoefficient", "FreeConvection", "Flooded", "Condenser",
                           "CondenserWithSubcooling"}) {
    const std::string name = std::string("BM_Rating_") + kind;
    Ratio((std::string(kind) + " rating / direct-expansion rating").c_str(), r.Of(name), dx);
  }
  for (const char* kind : {"LiquidCoolersConstantFlow", "LiquidCoolersConstantCapacity", "AirCoolers", "FreeConvection",
                           "Evaporators", "Condensers", "FloodedEvaporators", "FreeConvectionDX"}) {
    const std::string name = std::string("BM_Selection_") + kind;
    const double t1 = r.Of(name + "/1"), t20 = r.Of(name + "/20"), t200 = r.Of(name + "/200");
    Millis((std::string(kind) + ": whole selection, sample catalogue").c_str(), t1);
    Millis("  whole selection, 200 times the catalogue (aim under 500 ms)", t200);
    for (const auto& [big, small, label] :
         {std::tuple{"/20", "/1", "20 times the catalogue / sample"},
          std::tuple{"/200", "/20", "200 times / 20 times (aim at most 11)"}}) {
      // Both quotients are taken before the check below; a missing time makes this one infinite or
      // NaN, but the loop then continues before printing it.
      const double time = r.Of(name + big) / r.Of(name + small);
      const double candidates = r.Counter(name + big, "candidates") / r.Counter(name + small, "candidates");
      if (r.Of(name + big) <= 0 || r.Of(name + small) <= 0) continue;
      const std::string what = std::string("  time at ") + label;
      // With the counter absent from both runs, 0 / 0 is NaN, which fails this test, so the time
      // ratio is printed alone.
      if (candidates > 0) {
        std::printf("  %-62s %8.2f for %.0f times the candidates\n", what.c_str(), time, candidates);
      } else {
        std::printf("  %-62s %8.2f\n", what.c_str(), time);
      }
    }
    if (t1 > 0 && t20 > 0 && t200 > 0) {
      std::printf("  %-62s %8.2f / %.2f / %.2f MB\n", "  peak memory over the start, sample / 20 / 200 times",
                  r.Counter(name + "/1", "grew_MB"), r.Counter(name + "/20", "grew_MB"),
                  r.Counter(name + "/200", "grew_MB"));
    }
  }
  for (const char* kind : {"DryCoolers", "AirCoolers", "FreeConvection"}) {
    const std::string name = std::string("BM_WalkAndRate_") + kind;
    Ratio((std::string(kind) + ": walk and rate all, time at 20 times / sample").c_str(), r.Of(name + "/20"),
          r.Of(name + "/1"));
    Ratio((std::string(kind) + ": walk and rate all, time at 200 times / 20 times").c_str(), r.Of(name + "/200"),
          r.Of(name + "/20"));
  }
  Ratio("Read and walk: time at 20 times the catalogue / sample", r.Of("BM_ReadAndWalkCatalogue/20"),
        r.Of("BM_ReadAndWalkCatalogue/1"));
  Ratio("Read and walk: time at 200 times / 20 times", r.Of("BM_ReadAndWalkCatalogue/200"),
        r.Of("BM_ReadAndWalkCatalogue/20"));
  // The library appends the fixed iteration count and the real-time mark to the name, so the key
  // must match how the benchmark is registered.
  const std::string startUp = "BM_StartUpToMainWindow/iterations:10/real_time";
  Millis("Start-up to the main window, wall (start screen at least 1 s)", r.Of(startUp));
  // The counter is in milliseconds while Millis takes seconds, hence the division.
  Millis("Start-up to the main window, processor time", r.Counter(startUp, "cpu_ms") / 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so whatever is left for the next check is unknown
  // and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}

// The program's start-up to its main window: the program is started in a
// process of its own on the offscreen platform and told to end once its
// main window stands (KD_EXIT_AFTER_START); the time is the process's
// whole life, loading its libraries included. The start screen stays up
// for at least its minimum time of a second before the main window shows,
// so the wall time cannot fall below that: the work of the start-up is the
// processor time of the program (user and system, "cpu_ms").
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "BenchCatalogue.h"

extern char** environ;

namespace {

void BM_StartUpToMainWindow(benchmark::State& state) {
  const std::string program = bench::ProgramDir() + "/kaldora";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("KD_EXIT_AFTER_START=", 0) != 0) env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("KD_EXIT_AFTER_START=1");
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 1, 0);
  double cpuSeconds = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, envp.data()) != 0) {
      state.SkipWithError(("cannot start " + program).c_str());
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    cpuSeconds += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                  usage.ru_stime.tv_usec * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the program ended with " + std::to_string(status)).c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_StartUpToMainWindow)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

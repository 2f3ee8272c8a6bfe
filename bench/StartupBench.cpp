// The program's start-up to its main window: the program is started in a
// process of its own on the offscreen platform and told to end once its
// main window stands (KD_EXIT_AFTER_START); the time is the process's
// whole life, loading its libraries included.
#include <benchmark/benchmark.h>

#include <spawn.h>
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
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, envp.data()) != 0) {
      state.SkipWithError(("cannot start " + program).c_str());
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the program ended with " + std::to_string(status)).c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}

}  // namespace

BENCHMARK(BM_StartUpToMainWindow)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

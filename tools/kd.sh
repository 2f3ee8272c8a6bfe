#!/usr/bin/env bash
# kd.sh run     - set up and build the program alone, then start it
# kd.sh test    - set up, build everything and run every test
# kd.sh build   - set up and build everything
# kd.sh package - set up, build and make the Debian package
#                 (build/package/kaldora_<version>-<revision>_<arch>.deb)
# kd.sh bench   - set up, build the benchmarks (Release, in build-bench) and
#                 run them: the engine against SQLite, then the program's own
# Builds use CMAKE_BUILD_PARALLEL_LEVEL jobs and tests CTEST_PARALLEL_LEVEL
# (default for both: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KD_BUILD_DIR:-$root/build}
cmd=${1:-run}
shift || true
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

configure() {  # configure <folder> <cmake options...>
  local folder=$1
  shift
  cmake -S "$root" -B "$folder" -G Ninja "$@" >/dev/null
}

# The program alone needs no test: a new build folder for run or package
# builds none, one that has its tests keeps them.
program_only=()
[ -f "$build/CMakeCache.txt" ] || program_only=(-DKD_BUILD_TESTS=OFF)

case "$cmd" in
  run)
    bash "$root/tools/setup.sh" run
    configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${program_only[@]}"
    if [ ! -x "$build/kaldora/kaldora" ]; then
      echo "The first build of the program takes about 7 minutes on 3 cores (here: $jobs jobs);" \
        "later ones build only what changed."
    fi
    cmake --build "$build" --parallel "$jobs" --target kaldora kd_databases kdprojectindex
    exec "$build/kaldora/kaldora" "$@"
    ;;
  package)
    bash "$root/tools/setup.sh" package
    configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${program_only[@]}"
    cmake --build "$build" --parallel "$jobs"
    ;;
  test | build)
    bash "$root/tools/setup.sh" test
    configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD_BUILD_TESTS=ON
    cmake --build "$build" --parallel "$jobs"
    ;;
  bench)
    bash "$root/tools/setup.sh" bench
    bench=${KD_BENCH_DIR:-$root/build-bench}
    configure "$bench" -DKD_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
    cmake --build "$bench" --parallel "$jobs" --target orbis_bench kaldora_bench
    "$bench/bench/orbis_bench" --benchmark_color=false
    exec "$bench/bench/kaldora_bench" --benchmark_color=false --benchmark_repetitions=3 \
      --benchmark_display_aggregates_only=true "$@"
    ;;
  *)
    echo "usage: kd.sh run|test|build|package|bench" >&2
    exit 2
    ;;
esac

case "$cmd" in
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$test_jobs" --timeout 600 "$@"
    ;;
  package)
    cd "$build"
    cpack -G DEB "$@"
    ;;
esac

#!/usr/bin/env bash
# kd.sh run  - set up, build and start the program
# kd.sh test - set up, build and run every test
# kd.sh build - set up and build only
# kd.sh package - set up, build and make the Debian package
#               (build/package/kaldora_<version>_<arch>.deb)
# kd.sh bench - set up, build the benchmarks (Release, in build-bench) and
#               run them: the engine against SQLite, then the program's own
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KD_BUILD_DIR:-$root/build}
cmd=${1:-run}
shift || true

if [ "$cmd" = bench ]; then
  KD_WITH_BENCH=1 bash "$root/tools/setup.sh"
  bench=${KD_BENCH_DIR:-$root/build-bench}
  cmake -S "$root" -B "$bench" -G Ninja -DKD_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$bench" --parallel "$(nproc)" --target orbis_bench kaldora_bench
  "$bench/bench/orbis_bench" --benchmark_color=false
  exec "$bench/bench/kaldora_bench" --benchmark_color=false --benchmark_repetitions=3 \
    --benchmark_display_aggregates_only=true "$@"
fi

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

case "$cmd" in
  run)
    exec "$build/kaldora/kaldora" "$@"
    ;;
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
    ;;
  build)
    ;;
  package)
    cd "$build"
    cpack -G DEB "$@"
    ;;
  *)
    echo "usage: kd.sh run|test|build|package|bench" >&2
    exit 2
    ;;
esac

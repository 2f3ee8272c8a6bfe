#!/usr/bin/env bash
# kd.sh run  - set up, build and start the program
# kd.sh test - set up, build and run every test
# kd.sh build - set up and build only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KD_BUILD_DIR:-$root/build}
cmd=${1:-run}
shift || true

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
  *)
    echo "usage: kd.sh run|test|build" >&2
    exit 2
    ;;
esac

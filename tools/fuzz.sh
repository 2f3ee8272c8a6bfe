#!/usr/bin/env bash
# fuzz.sh - builds the fuzz targets with clang in build-fuzz/ and runs each
# for a bounded time on its seed corpus, all targets at once. A crash, a
# sanitizer report, a hang (-timeout) or a leak fails the run; libFuzzer
# leaves the input in build-fuzz/artifacts/, which then becomes a test.
# KD_FUZZ_SECONDS sets the time of each target (default 60); KD_FUZZ_SEED
# the random seed (default 1, so a run repeats the inputs of the last one
# as far as it gets; 0 lets libFuzzer choose one). The build runs
# CMAKE_BUILD_PARALLEL_LEVEL jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KD_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${KD_FUZZ_SECONDS:-60}
seed=${KD_FUZZ_SEED:-1}

# Target and seed corpus (relative to the source tree), one a line. A new
# target is built by its own CMake target of that name.
targets=(
  "fuzz_dictionary engine/fuzz/corpus/dictionary"
  "fuzz_datafile   engine/fuzz/corpus/datafile"
  "fuzz_projectfile program/fuzz/corpus/projectfile"
  "fuzz_wmf        program/fuzz/corpus/wmf"
)

bash "$root/tools/setup.sh"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Line tables alone give a report's stack trace each frame's function, file
# and line (as the sanitizer build's -g1).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKD_BUILD_TESTS=OFF -DKD_BUILD_FUZZ=ON >/dev/null

names=()
for entry in "${targets[@]}"; do
  read -r name _ <<<"$entry"
  names+=("$name")
done
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${names[@]}"

# The program's readers open their files with the dictionaries of this
# build's program folder.
export KD_PROGRAM_DIR="$build/kaldora"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts"
pids=()
for entry in "${targets[@]}"; do
  read -r name seeds <<<"$entry"
  # New inputs go to a working corpus; the committed seeds stay as they are.
  work="$build/corpus/$name"
  mkdir -p "$work"
  "$build/fuzz/$name" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$work" "$root/$seeds" >"$build/$name.log" 2>&1 &
  pids+=("$!")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${names[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$build/${names[$i]}.log" || true)"
  else
    echo "${names[$i]} FAILED; its log:" >&2
    tail -n 60 "$build/${names[$i]}.log" >&2
    status=1
  fi
done
exit $status

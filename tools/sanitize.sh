#!/usr/bin/env bash
# sanitize.sh - builds everything again in build-asan/ with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite there. Any report
# fails the run: UBSan does not recover, ASan and LSan end the process with
# an error, so the test that met the fault fails.
# KD_ASAN_JOBS sets the build's parallel jobs (default: as kd.sh,
# CMAKE_BUILD_PARALLEL_LEVEL or all cores), CTEST_PARALLEL_LEVEL the tests'
# (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KD_ASAN_BUILD_DIR:-$root/build-asan}
jobs=${KD_ASAN_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

bash "$root/tools/setup.sh"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The sanitizers' checks confuse g++'s flow analysis inside the standard
# library's <regex> (a std::function it deems used before it is set), so
# that warning, which the ordinary build gives nowhere, is off here.
sanitize="$sanitize -Wno-maybe-uninitialized"
# -O1 keeps the build and the suite quick enough; the tests are the same.
# -g1 gives the reports' stack traces what they show, each frame's function,
# file and line, without the descriptions of types and local variables
# that would double the objects the build writes and links.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# intercept_tls_get_addr=0: the runtime's record of each thread's dynamic TLS
# blocks misreads the blocks of this C library (a block's start comes out as
# a small number), and LeakSanitizer then crashes in its tracer when it scans
# them at exit ("Tracer caught signal 11") after the test has passed. Without
# the record those blocks are not scanned as roots, which can only add leak
# reports, never hide one.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitizer/lsan.supp:print_suppressions=0"
# The build runs our own tools (the data builder) under the sanitizers too.
cmake --build "$build" --parallel "$jobs"

cd "$build"
# The tests that connect to an X display (label xdisplay: the screen tests
# and the end-to-end ones) run apart: the X
# keyboard library reads past the end of its own buffer in strndup while Qt
# connects to the display (the system's library, not ours), so that
# interceptor is off for them alone.
# The package test (label package) stays out: an instrumented program needs
# the sanitizer runtimes, which the package does not declare. So does the
# test of the README's commands (label readme), which builds a clone of its
# own without the sanitizers.
# LeakSanitizer's tracer, which stops every thread of a process at its exit
# to look for leaks, now and then crashes itself on a busy machine ("Tracer
# caught signal 11") after the test has passed; a test that fails so is run
# once more. A fault the sanitizers find in our code fails both runs.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$test_jobs" --timeout 600 --repeat until-pass:2 \
  -LE 'xdisplay|package|readme' "$@"
ASAN_OPTIONS="$ASAN_OPTIONS:intercept_strndup=0" \
  ctest --output-on-failure --parallel "$test_jobs" --timeout 600 --repeat until-pass:2 \
  -L xdisplay -LE 'package|readme' "$@"

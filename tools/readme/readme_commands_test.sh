#!/usr/bin/env bash
# The top README's quick commands on a fresh clone, in the README's order.
# The README's commands are the lines of its indented code blocks (a
# trailing "# ..." is a comment). On a fresh clone the README first has
# `bash tools/kd.sh run` build and start the program, which configures the
# new build folder without the tests; that configuration is made here as
# kd.sh makes it, without building or starting anything. Then every command
# of the README from its configuration with the tests to its build of one
# folder's tests runs as the README gives it, in the clone's top folder.
# usage: readme_commands_test.sh <source tree> <folder for the clone>
# Skips (77) when the source tree is no git repository. The clone is of
# what is committed: the README of the working tree is compared with it.
set -euo pipefail

source=$(cd "$1" && pwd)
parent=$(cd "$2" && pwd)
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIPPED: $source is no git repository"; exit 77; }

work=$(mktemp -d "$parent/readme-clone.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

git clone --quiet "$source" "$work/kaldora" || fail "git clone $source"
clone=$work/kaldora
if ! cmp -s "$source/README.md" "$clone/README.md"; then
  echo "note: README.md has changes that are not committed; the clone runs the committed one"
fi

# "<line>\t<command>" for each command of the README, in its order.
awk '
  /^[[:space:]]*$/ { blank = 1; next }
  /^    / && (blank || code) {
    code = 1; blank = 0
    line = $0
    sub(/^ +/, "", line)
    sub(/ +# .*$/, "", line)
    print NR "\t" line
    next
  }
  { code = 0; blank = 0 }' "$clone/README.md" >"$work/commands"
echo "the README's commands:"
sed 's/^/  | /' "$work/commands"

at() {  # at <extended regex>: the README line of the first command matching it
  awk -F'\t' -v re="$1" '$2 ~ re { print $1; exit }' "$work/commands"
}
run_at=$(at '^bash tools/kd\.sh run$')
configure_at=$(at '^cmake -S \. -B build .*-DKD_BUILD_TESTS=ON')
tests_at=$(at '^cmake --build build --target [a-z_]+_tests ')
[ -n "$run_at" ] || fail "the README gives no 'bash tools/kd.sh run'"
[ -n "$configure_at" ] || fail "the README gives no configuration of build/ with the tests"
[ -n "$tests_at" ] || fail "the README gives no build of one folder's tests"
[ "$run_at" -lt "$configure_at" ] || fail "the README configures with the tests (line $configure_at) before 'kd.sh run' (line $run_at)"
[ "$configure_at" -lt "$tests_at" ] ||
  fail "the README builds one folder's tests (line $tests_at) before it configures them (line $configure_at)"

# The build folder as `bash tools/kd.sh run` leaves a fresh clone's.
cd "$clone"
echo "== the configuration of 'bash tools/kd.sh run' (README line $run_at) (at ${SECONDS}s)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD_BUILD_TESTS=OFF >"$work/kd-run.log" 2>&1 ||
  { cat "$work/kd-run.log" >&2; fail "the configuration of kd.sh run"; }

# The README's commands from its configuration to one folder's tests, as a
# shell in the clone's top folder runs them (no CTest variables).
while IFS=$'\t' read -r line command; do
  [ "$line" -ge "$configure_at" ] && [ "$line" -le "$tests_at" ] || continue
  echo "== README line $line: $command (at ${SECONDS}s)"
  if ! env -u KD_PROGRAM_DIR -u KD_SOURCE_DIR bash -eo pipefail -c "$command" >"$work/command.log" 2>&1; then
    tail -40 "$work/command.log" >&2
    fail "README line $line: $command"
  fi
  tail -3 "$work/command.log" | sed 's/^/  | /'
done <"$work/commands"
echo "the README's commands ran in its order (${SECONDS}s)"

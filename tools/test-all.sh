#!/usr/bin/env bash
# Builds and runs every test in four phases: the default preset (the
# program as it is built), the sanitize preset (AddressSanitizer and
# UndefinedBehaviorSanitizer), ThreadSanitizer (tools/tsan.sh), then each
# fuzz target for a short bounded time (tools/fuzz.sh).  Warnings are
# errors.  Every phase runs even when one before it failed; a phase passes
# when each of its commands exits with status 0.  Ends with one line for
# every phase and exits non-zero when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
exec </dev/null
jobs=$(nproc)
fuzz_seconds=${RADIATION_FUZZ_SECONDS:-60}

# preset_phase PRESET: configure, build and test with one preset.
preset_phase() {
  cmake --preset "$1" && cmake --build --preset "$1" -j"$jobs" && ctest --preset "$1" -j"$jobs"
}

passed=()
failed=()
# phase NAME COMMAND...: runs the command and keeps its outcome under NAME.
phase() {
  local name=$1
  shift
  echo "== test-all: $name"
  if "$@"; then
    passed+=("$name")
  else
    echo "!! test-all: $name failed (exit status $?)"
    failed+=("$name")
  fi
}

phase plain preset_phase default
phase sanitize preset_phase sanitize
phase tsan bash tools/tsan.sh
phase fuzz bash tools/fuzz.sh "$fuzz_seconds"

echo "test-all: ${#passed[@]} of $((${#passed[@]} + ${#failed[@]})) phases passed${passed[*]:+ (${passed[*]})}${failed[*]:+; failed: ${failed[*]}}"
[ "${#failed[@]}" -eq 0 ]

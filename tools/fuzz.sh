#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset (build-fuzz: clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer on every
# library) and runs each target fuzz/NAME.cpp (NAME ends in _fuzz) for
# SECONDS (default 60) from its named seeds fuzz/seeds/NAME/ and its
# minimised corpus fuzz/corpus/NAME/, with its dictionary fuzz/NAME.dict,
# where they exist.  The working corpus, the log and any finding stay under
# build-fuzz/fuzz-runs/NAME/.  Exits non-zero when any target reports a
# finding.
#
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: tools/fuzz.sh [SECONDS]" >&2
  exit 2
fi
build=build-fuzz  # the fuzz preset's

cmake --preset fuzz </dev/null
cmake --build --preset fuzz -j"$(nproc)" </dev/null

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
for source in fuzz/*_fuzz.cpp; do
  [ -e "$source" ] || continue
  name=$(basename "$source" .cpp)
  work="$build/fuzz-runs/$name"
  # The corpus grows from run to run; findings are those of this run only.
  rm -rf "$work/findings"
  mkdir -p "$work/corpus" "$work/findings"
  options=(-max_total_time="$seconds" -max_len=255 -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$work/findings/")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  corpora=("$work/corpus")
  [ -d "fuzz/seeds/$name" ] && corpora+=("fuzz/seeds/$name")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")

  echo "== $name: $seconds s"
  if "$build/fuzz/$name" "${options[@]}" "${corpora[@]}" </dev/null >"$work/log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$work/log" || true
    passed=$((passed + 1))
  else
    echo "!! $name: finding (log $work/log, input in $work/findings/)"
    tail -n 60 "$work/log"
    failed=$((failed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]

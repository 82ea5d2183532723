#!/usr/bin/env bash
# Builds and runs every test: once as the program is built, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, once with
# ThreadSanitizer (tools/tsan.sh), then each fuzz target for a short
# bounded time (tools/fuzz.sh).  Warnings are errors.  Ends with one line
# that adds up every phase.
set -euo pipefail
cd "$(dirname "$0")/.."
exec </dev/null
jobs=$(nproc)
fuzz_seconds=${RADIATION_FUZZ_SECONDS:-60}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIATION_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs") | tee "$logs/plain"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRADIATION_SANITIZE=ON -DRADIATION_WERROR=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs") | tee "$logs/sanitize"

bash tools/tsan.sh | tee "$logs/tsan"
bash tools/fuzz.sh "$fuzz_seconds" | tee "$logs/fuzz"

# Every phase has passed (set -e and pipefail stop at the first failure).
tests=$(cat "$logs/plain" "$logs/sanitize" "$logs/tsan" |
        sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' | awk '{ n += $1 } END { print n + 0 }')
targets=$(sed -n 's/^fuzz: \([0-9]*\) passed, 0 failed$/\1/p' "$logs/fuzz")
echo "test-all: $((tests + targets)) passed, 0 failed"

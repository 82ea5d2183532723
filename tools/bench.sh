#!/usr/bin/env bash
# Builds the benchmarks with the bench preset (build-bench: Release; the
# tests are configured too, for the window's probe) and runs them all: one
# entry's computation against its library calls, the stream front-end's
# entries a second and peak memory at 10^3 to 10^7 entries against the awk
# peer (bench/radiation_peer.awk, run by mawk) on the same input, each
# front-end's CPU while it waits for a key, and the window's start and echo
# times.  Not part of the tests; reads no standard input.  Takes about two
# and a half minutes.
#
#   bash tools/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
exec </dev/null

# The build's output only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset bench && cmake --build --preset bench -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

echo "== one entry against its library calls (bench/entry_bench.cpp)"
build-bench/bench/entry_bench --benchmark_counters_tabular=true
echo
echo "== the stream front-end through pipes, against the awk peer (bench/stream_bench.cpp)"
build-bench/bench/stream_bench
echo
echo "== CPU while waiting for a key (bench/idle_cpu.sh)"
bash bench/idle_cpu.sh build-bench
echo
echo "== the window under Xvfb (bench/window/measure.sh)"
bash bench/window/measure.sh build-bench

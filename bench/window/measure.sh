#!/usr/bin/env bash
# Measures the window under Xvfb: the time from start to the first frame,
# the CPU used while the program waits for a key, and the time from a key
# press to its echo on screen.  A measurement, not a test: it prints
# figures and checks nothing.
#
#   bash bench/window/measure.sh [BUILD_DIR]      (default: build)
# Needs the program and tests/window's window_probe built in BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/tests/window/lib.sh" "$build/radiation" "$build/tests/window/window_probe" \
  /usr/share/consolefonts/default8x16.psf.gz

echo "start to first frame (the first prompt on screen), 5 starts:"
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$app" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  "$probe" wait class:radiation "$work/font.psf" 15 "1=Month =?" || fail "no first frame"
  t1=$(date +%s%N)
  echo "  $(( (t1 - t0) / 1000000 )) ms"
  "$probe" close "$("$probe" find radiation)"
  ends_with_0
done

start_app
shows "1=Month =?"
# Run time of all the program's threads, in nanoseconds.
cpu() { cat /proc/"$app_pid"/task/*/schedstat | awk '{ns += $1} END {printf "%d", ns}'; }
c0=$(cpu); t0=$(date +%s%N)
sleep 10
c1=$(cpu); t1=$(date +%s%N)
awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" \
  'BEGIN { printf "CPU while waiting for a key (text cursor blinking): %.2f%% of one core over %.1f s\n", 100 * c / ns, ns / 1e9 }'

"$probe" echo-latency "$window" "$work/font.psf" 1 10 50
"$probe" close "$window"
ends_with_0

#!/usr/bin/env bash
# Measures the window under Xvfb: the time from start to the first frame
# and the time from a key press to its echo on screen (bench/idle_cpu.sh
# gives the CPU it uses while it waits for a key).  A measurement, not a
# test: it prints figures and checks nothing.
#
#   bash bench/window/measure.sh [BUILD_DIR]      (default: build)
# Needs the program and tests/window's window_probe built in BUILD_DIR,
# and takes their paths and the font's from the file that build wrote,
# tests/window/window_paths.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$build/tests/window/window_paths.sh"
source "$root/tests/window/lib.sh" "$program" "$probe" "$font"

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
"$probe" echo-latency "$window" "$work/font.psf" 1 10 50
"$probe" close "$window"
ends_with_0

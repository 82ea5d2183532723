#!/usr/bin/env bash
# The CPU that each front-end uses while it waits for a key, as a share of
# one core, from the utime and stime of /proc/PID/stat (all the program's
# threads): the stream waiting on a pipe that gives nothing, the terminal
# in an 80x25 tmux session, the window under a private Xvfb.  Each waits at
# the first prompt.  A measurement, not a test: it prints figures and
# checks only that each program starts and ends with exit code 0.
#
#   bash bench/idle_cpu.sh [BUILD_DIR [SECONDS]]   (default: build, 10 s each)
# Needs the program, and for the window tests/window's window_probe, built
# in BUILD_DIR; the window's paths (program, probe, font) are those that
# build wrote to tests/window/window_paths.sh.  /proc/PID/stat counts in clock ticks (1/100 s): over 10 s
# one tick is 0.1% of a core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds=${2:-10}
app="$build/radiation"
ticks_per_second=$(getconf CLK_TCK)

# CPU time of every thread of the process so far, in clock ticks.
cpu_ticks() {
  # Fields 14 and 15 (utime, stime), counted after the command's closing
  # parenthesis, which may be preceded by spaces in the name.
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# measure NAME PID: the share of one core over $seconds.
measure() {
  local c0 c1 t0 t1
  c0=$(cpu_ticks "$2"); t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ticks "$2"); t1=$(date +%s%N)
  awk -v name="$1" -v ticks="$((c1 - c0))" -v hz="$ticks_per_second" -v ns="$((t1 - t0))" \
    'BEGIN { printf "%-9s %6.2f%% of one core over %.1f s (%d ticks)\n", name, 100 * ticks / hz / (ns / 1e9), ns / 1e9, ticks }'
}

stream() (
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkfifo "$work/in"
  env -u DISPLAY -u WAYLAND_DISPLAY "$app" <"$work/in" >"$work/out" 2>&1 &
  pid=$!
  exec 3>"$work/in"  # the writer: opened, nothing written
  sleep 1            # to the first prompt
  measure stream "$pid"
  exec 3>&-          # the end of input ends the run
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { echo "stream: exit code $rc" >&2; exit 1; }
)

terminal() (
  source "$root/tests/terminal/tmux_lib.sh" "$app"
  start
  wait_row 1 '^Month =\?$'
  measure terminal "$(program_pid)"
  keys C-\\  # the terminal's Ctrl+Break
  wait_exit 0
)

window() (
  source "$build/tests/window/window_paths.sh"
  source "$root/tests/window/lib.sh" "$program" "$probe" "$font"
  start_app
  shows "1=Month =?"
  measure window "$app_pid"
  "$probe" close "$window"
  ends_with_0
)

echo "CPU while waiting for a key at the first prompt:"
stream
terminal
window

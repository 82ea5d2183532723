#!/usr/bin/env bash
# A program that feeds the dialogue line by line and waits for each figure
# before it sends the next line: every figure must reach it while the
# program waits for input, and the run ends with exit code 0.  Usage: line_by_line.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkfifo "$work/in" "$work/out"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" <"$work/in" >"$work/out" 2>&1 &
app=$!
exec 3>"$work/in" 4<"$work/out"

# Reads standard output until a line equal to $1 comes, for at most 10 s.
expect_line() {
  local line
  while IFS= read -r -t 10 line <&4; do
    [ "$line" = "$1" ] && return 0
  done
  echo "FAIL: \"$1\" did not come while the program waited for input" >&2
  kill "$app" 2>/dev/null || true
  exit 1
}

printf '6\n21\n12:00\n900\n' >&3
expect_line " 690.9261"
printf '12:00\n900\n' >&3
expect_line " 690.9261"
# The closing prompt waits for a key: the time row is out before it.
printf '0\n' >&3
expect_line "Time = (as **:**, 0 for exit)? 0"
printf 'x' >&3
exec 3>&-
expect_line "Press any key to continue"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status" >&2; exit 1; }
echo "line by line: ok"

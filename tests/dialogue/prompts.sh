#!/usr/bin/env bash
# A co-process that answers each prompt only once it has seen it, the way
# expect-style drivers work: every prompt, the closing one included (which
# has no line end), reaches it while the program waits for input, and the
# dialogue of 21 June at 12:00 with 900 W/m² gives its figure, 690.9261.
# Usage: prompts.sh PROGRAM
set -euo pipefail
program=$1

coproc APP { exec env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm "$program" 2>&1; }
app=$APP_PID
trap 'kill "$app" 2>/dev/null || true' EXIT
# Copies of the co-process's descriptors: bash closes its own as soon as
# the program has ended, which may come before its last bytes are read.
exec {from_app}<&"${APP[0]}" {to_app}>&"${APP[1]}"

seen=""
# expect TEXT: reads the program's output until it ends with TEXT, for at
# most 10 s without a byte.
expect() {
  local c
  while IFS= read -r -N 1 -t 10 c <&"$from_app"; do
    seen+=$c
    [[ $seen == *"$1" ]] && return 0
  done
  echo "FAIL: the program did not show \"$1\" while it waited; it showed:" >&2
  printf '%s\n' "$seen" >&2
  exit 1
}
answer() { printf '%s' "$1" >&"$to_app"; }

expect "Month =?";                       answer $'6\n'
expect "Day =?";                         answer $'21\n'
expect "Time = (as **:**, 0 for exit)?"; answer $'12:00\n'
expect "Total radiation = (in W)?";      answer $'900\n'
expect $'\n 690.9261\nTime = (as **:**, 0 for exit)?'; answer $'0\n'
expect $'\nPress any key to continue';   answer x
expect $'continue\n'
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
echo "prompts: each prompt came before its answer; the figure was 690.9261"

#!/usr/bin/env bash
# Signals on a stream.  SIGTERM and SIGHUP act as closing the window, SIGINT
# too with exit code 130: the run ends between statements and every row it
# made is written, so the output ends on a row boundary.  Each signal comes
# once in the middle of a long run and once while the program waits for
# input; a SIGINT ignored when the program started stays ignored.
# Usage: signals.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
out=$work/out

fail() {
  echo "FAIL: $*" >&2
  echo "--- the last rows ---" >&2
  tail -3 "$out" | cat -A >&2
  exit 1
}

# start reset|keep INPUT: the program in the background reading INPUT,
# with SIGINT at its default action (a background job of a shell without
# job control has it ignored), or as it is with `keep`.  Its pid is in $app.
start() {
  local defaults=(--default-signal=INT)
  [ "$1" = keep ] && defaults=()
  rm -f "$out"
  env "${defaults[@]}" -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm "$program" <"$2" >"$out" 2>"$work/err" &
  app=$!
}

# poll WHAT COMMAND...: until COMMAND succeeds, for at most 15 s.
poll() {
  local what=$1 deadline=$((SECONDS + 15))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what never came"
    sleep 0.02
  done
}
# until_output TEXT: until the output holds TEXT.
until_output() { poll "'$1' on standard output" grep -Fqs -- "$1" "$out"; }

# finished STATUS: the program ends, within 15 s, with this exit status and
# nothing on standard error.
finished() {
  local status=0
  poll "the program's end" eval '! kill -0 "$app" 2>/dev/null'
  wait "$app" || status=$?
  app=""
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
  [ ! -s "$work/err" ] || fail "standard error holds '$(cat "$work/err")'"
}

# The rows of the endless dialogue, in order: every row but the last is
# whole, the last is a whole row or a prompt with part of its answer (a
# read left at the stop), and the output ends with a line end.
check_rows() {
  [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || fail "the output does not end on a row boundary"
  awk '
    BEGIN {
      row[0] = "Time = (as **:**, 0 for exit)? 12:00"
      row[1] = "Total radiation = (in W)? 900"
      row[2] = " 690.9261"
    }
    { lines[NR] = $0 }
    END {
      for (n = 1; n <= NR; n++) {
        expected = n == 1 ? "Month =? 6" : n == 2 ? "Day =? 21" : row[(n - 3) % 3]
        if (lines[n] == expected) continue
        # The last row may be a read left at the stop: its prompt and part of its answer.
        if (n == NR && (n - 3) % 3 != 2 && index(expected, lines[n]) == 1 && index(lines[n], "?") > 0) continue
        printf "row %d is \"%s\", expected \"%s\"\n", n, lines[n], expected
        exit 1
      }
      if (NR < 100) { printf "only %d rows\n", NR; exit 1 }
    }' "$out" || fail "the rows are not those of the dialogue"
}

for signal_and_status in TERM:0 HUP:0 INT:130; do
  signal=${signal_and_status%:*}
  status=${signal_and_status#*:}

  # In the middle of a long run: the figures were going out buffer by buffer.
  mkfifo "$work/in"
  { printf '6\n21\n'; yes $'12:00\n900'; } 2>/dev/null >"$work/in" &
  feeder=$!
  start reset "$work/in"
  until_output " 690.9261"
  kill -"$signal" "$app"
  finished "$status"
  kill "$feeder" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  rm -f "$work/in"
  check_rows
  echo "ok   SIG$signal in the middle of a run: exit status $status, $(wc -l <"$out") whole rows"

  # While the program waits for input: its prompt is out before the wait.
  mkfifo "$work/in"
  exec 3<>"$work/in"
  start reset "$work/in"
  printf '6\n21\n12:00\n900\n' >&3
  until_output "Time = (as **:**, 0 for exit)?"
  kill -"$signal" "$app"
  finished "$status"
  exec 3>&-
  rm -f "$work/in"
  expected=$'Month =? 6\nDay =? 21\nTime = (as **:**, 0 for exit)? 12:00\nTotal radiation = (in W)? 900\n 690.9261\nTime = (as **:**, 0 for exit)?'
  cmp -s <(printf '%s\n' "$expected") "$out" || fail "SIG$signal at a prompt: the output differs"
  echo "ok   SIG$signal while waiting for input"
done

# SIGINT ignored at the start (as for a background job): it changes
# nothing, and the SIGTERM after it ends the run with exit status 0.  Had
# SIGINT acted, it would have come first (sigwaitinfo takes the lower
# number first) and given 130.
mkfifo "$work/in"
exec 3<>"$work/in"
rm -f "$out" "$work/pid"
(trap '' INT; start keep "$work/in"; echo "$app" >"$work/pid"; wait "$app") &
runner=$!
printf '6\n' >&3
until_output "Day =?"
poll "the program's pid" test -s "$work/pid"  # written as the program started
app=$(cat "$work/pid")
kill -INT "$app"
kill -TERM "$app"
status=0
wait "$runner" || status=$?
app=""
[ "$status" = 0 ] || fail "with SIGINT ignored: exit status $status, expected 0"
cmp -s <(printf 'Month =? 6\nDay =?\n') "$out" || fail "with SIGINT ignored: the output differs"
exec 3>&-
echo "ok   SIGINT ignored at the start stays ignored"
echo "signals: every case ok"

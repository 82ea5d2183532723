#!/usr/bin/env bash
# The program on a stream in a hostile world: closed standard descriptors,
# a full device, a reader that leaves early, and a typed row of blanks.
# Each case runs under `timeout` and checks the exit status, standard
# output and standard error.  Standard input is never a terminal here, so
# the stream is chosen whatever TERM says.  Usage: faults.sh PROGRAM CASES
set -euo pipefail
program=$1
cases=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
err=$work/err

run() { timeout ${RADIATION_CASE_TIMEOUT:-20} env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm "$program"; }
# A dialogue that never ends by itself: only a stop ends it.
endless() { printf '6\n21\n'; yes $'12:00\n900' 2>/dev/null; }
cannot_write() { printf 'radiation: cannot write standard %s: %s\n' "$1" "$2"; }

# A time answer of 49 letters fills the rest of its row, 80 blanks fill the
# next row, the time goes on a third: the row of blanks is written too.
blank_row_input=$(printf '6\n21\n%s%s12:30\n900\n0\nx' "$(printf 'C%.0s' {1..49})" "$(printf '%80s' '')")
blank_row_output="Month =? 6
Day =? 21
Time = (as **:**, 0 for exit)? $(printf 'C%.0s' {1..49})

12:30
Total radiation = (in W)? 900
 228.819
Time = (as **:**, 0 for exit)? 0
Press any key to continue"
month_14_rows=$'Month =? 14\nDay =? 1'

failures=0
# check NAME STATUS STDOUT STDERR COMMAND: runs COMMAND (which writes to
# "$out" and "$err" what it can) and compares.  STDOUT or STDERR "-" is not
# looked at (that descriptor is closed); otherwise each must equal the
# text, a line end added to a text that is not empty.
check() {
  local name=$1 status=$2 expected_out=$3 expected_err=$4 command=$5 actual=0
  : >"$out"
  : >"$err"
  eval "$command" || actual=$?
  local problems=""
  [ "$actual" = "$status" ] || problems+=" exit status $actual, expected $status;"
  [ "$expected_out" = - ] || cmp -s <(printf '%s' "${expected_out:+$expected_out$'\n'}") "$out" ||
    problems+=" standard output differs: $(diff <(printf '%s\n' "$expected_out") "$out" | head -8 | cat -A || true);"
  [ "$expected_err" = - ] || cmp -s <(printf '%s' "${expected_err:+$expected_err$'\n'}") "$err" ||
    problems+=" standard error is '$(head -c 300 "$err" || true)';"
  if [ -n "$problems" ]; then
    echo "FAIL $name:$problems"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

normal=$(cat "$cases/normal.out")

#     name                                          status  stdout           stderr
check "closed standard input: an empty input"       0 "Month =?"            "" \
  'run <&- >"$out" 2>"$err"'
check "closed standard output: a failed write"      1 -                     "$(cannot_write output 'Bad file descriptor')" \
  'run <"$cases/normal.in" >&- 2>"$err"'
check "closed standard error, a report to write"    1 "$month_14_rows"      - \
  'run <"$cases/month_14.in" >"$out" 2>&-'
check "closed standard error, nothing to write"     0 "$normal"             - \
  'run <"$cases/normal.in" >"$out" 2>&-'
check "standard output on a full device"            1 -                     "$(cannot_write output 'No space left on device')" \
  'cat "$cases/normal.in" | run >/dev/full 2>"$err"'
check "a full device stops an endless run"          1 -                     "$(cannot_write output 'No space left on device')" \
  'endless | run >/dev/full 2>"$err"'
check "standard error on a full device"             1 "$month_14_rows"      - \
  'cat "$cases/month_14.in" | run >"$out" 2>/dev/full'
# With SIGPIPE ignored the reader's leaving is a failed write that stops the
# run; at its default action SIGPIPE ends the program as any filter.
check "SIGPIPE ignored, the reader leaves early"    1 "Month =? 6"          "$(cannot_write output 'Broken pipe')" \
  '(trap "" PIPE; endless | run 2>"$err" | head -n 1 >"$out"; exit "${PIPESTATUS[1]}")'
check "SIGPIPE at its default, the reader leaves"   141 "Month =? 6"        "" \
  '(endless | run 2>"$err" | head -n 1 >"$out"; exit "${PIPESTATUS[1]}")'
check "a typed row of blanks"                       0 "$blank_row_output"   "" \
  'printf "%s" "$blank_row_input" | run >"$out" 2>"$err"'

[ "$failures" -eq 0 ] || exit 1
echo "faults: every case ok"

#!/bin/sh
# Runs the program on one case's input through pipes and compares what it
# writes with the case's golden files.  Usage: run_case.sh PROGRAM CASE
# (CASE without its extension: CASE.in, CASE.out, CASE.err).
program=$1
case=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# The input comes through a pipe, as a program feeding it would give it;
# no display is offered, so nothing but the stream may be chosen.
cat "$case.in" | env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/out" 2>"$work/err"
status=$?

failed=0
if [ "$status" -ne 0 ]; then
  echo "exit code $status, expected 0"
  failed=1
fi
for stream in out err; do
  expected="$case.$stream"
  [ -f "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$work/$stream"; then
    echo "standard $stream differs from $expected:"
    diff "$expected" "$work/$stream" | cat -A | head -40
    failed=1
  fi
done
exit $failed

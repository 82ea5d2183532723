#!/usr/bin/env bash
# The program under a limit on its memory (ulimit -v), from one too small
# for the dynamic loader up to one that leaves room for the whole run.
# Every start that the loader lets begin ends in one of three ways: the
# normal transcript with exit status 0, one line "radiation: cannot start:
# ..." with exit status 1, or the critical report with exit status 0;
# never an abort or a crash.  Some limit must give each of the first two.
# Usage: memory_limit.sh PROGRAM CASES
set -euo pipefail
program=$1
cases=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

normal_runs=0
start_failures=0
# Too small for the dynamic loader even of a program built without the
# window and the terminal (whose libraries need more); up from here in 50 KB
# steps to 48000 KB, and on while no run was whole yet.
limit=4000
while ((limit <= 48000 || (normal_runs == 0 && limit <= 256000))); do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 bash -c 'ulimit -v "$1" && exec "$2"' _ "$limit" "$program" \
    <"$cases/normal.in" >"$work/out" 2>"$work/err" || status=$?
  err=$(cat "$work/err")
  if ((status == 0)) && cmp -s "$cases/normal.out" "$work/out" && [ -z "$err" ]; then
    normal_runs=$((normal_runs + 1))
  elif ((status == 1)) && [ ! -s "$work/out" ] && [[ $err =~ ^radiation:\ cannot\ start:\ [^$'\n']+$ ]]; then
    start_failures=$((start_failures + 1))
  elif ((status == 0)) && [[ $err =~ ^Critical\ Error\ \#[0-9]+$'\n'Out\ of\ memory$ ]]; then
    :
  elif ((status == 127)); then
    # The loader could not map or set up the libraries ("error while loading
    # shared libraries", "Fatal glibc error", "out of memory"): the program
    # never ran.  It ends with 0, 1 or 130 itself.
    :
  else
    echo "FAIL at ulimit -v $limit: exit status $status; standard error: $err"
    echo "standard output:"
    head -5 "$work/out"
    exit 1
  fi
  limit=$((limit + 50))
done
((start_failures > 0)) || { echo "FAIL: no limit made the start fail"; exit 1; }
((normal_runs > 0)) || { echo "FAIL: no limit let the run through"; exit 1; }
echo "memory limits: $start_failures starts failed cleanly, $normal_runs runs were whole, none crashed"

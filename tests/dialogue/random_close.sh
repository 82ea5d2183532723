#!/usr/bin/env bash
# The program through pipes with its standard input cut short at a random
# byte, fed in random pieces after random small delays.  The end of input
# acts as closing the window once every key code before it has been used,
# so whatever the timing:
#   - the exit code is 0;
#   - what the program writes (standard output and error together) is the
#     uncut run's up to the prompt of the read that was under way at the
#     cut, and then that prompt with the keys typed after the last Enter;
#     a cut after the last read leaves it the same as the uncut run's.
#
# Usage: random_close.sh PROGRAM CASES_FOLDER [RUNS]
# The choices come from RADIATION_RANDOM_SEED, or from the clock; a failing
# run prints its seed and the command that runs it again.
set -euo pipefail

program=$1
cases=$2
runs=${3:-30}
seed=${RADIATION_RANDOM_SEED:-$(( $(date +%s%N) % 1000000 ))}
RANDOM=$seed

work=$(mktemp -d "${TMPDIR:-/tmp}/radiation-close.XXXXXX")
trap 'rm -rf "$work"' EXIT

run_program() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$1" 2>&1; }

fail() {
  echo "FAIL (seed $seed, run $run, case $(basename "$input"), cut after byte $cut of $size, pieces '$pieces'): $*"
  echo "rerun: RADIATION_RANDOM_SEED=$seed bash $0 $program $cases $runs"
  exit 1
}

# A prompt begins each row that a read shows.
is_prompt() {
  case $1 in
    "Month =?"* | "Day =?"* | "Time = (as **:**, 0 for exit)?"* | "Total radiation = (in W)?"*) return 0 ;;
  esac
  return 1
}

inputs=("$cases"/*.in)
for input in "${inputs[@]}"; do
  name=$(basename "$input" .in)
  cat "$input" | run_program "$work/$name.full" || { run=-; cut=-; size=-; pieces=-; fail "the uncut run exited $?"; }
done

for ((run = 1; run <= runs; run++)); do
  input=${inputs[RANDOM % ${#inputs[@]}]}
  name=$(basename "$input" .in)
  data=$(cat "$input"; echo .)  # the cases hold no zero byte
  data=${data%.}
  size=${#data}
  # Mostly inside the input; now and then at its very end.
  if ((RANDOM % 8 == 0)); then cut=$size; else cut=$((RANDOM % (size + 1))); fi

  # The pieces, drawn here so that the seed alone decides them: a length
  # and a delay before it, in milliseconds.
  pieces=""
  fed=0
  while ((fed < cut)); do
    length=$((1 + RANDOM % 24))
    ((fed + length > cut)) && length=$((cut - fed))
    pieces+="$((RANDOM % 4 == 0 ? RANDOM % 10 : 0)):$length "
    fed=$((fed + length))
  done
  pieces+="$((RANDOM % 2 == 0 ? RANDOM % 10 : 0)):0"  # the delay before the end of input

  # The program may end before it has all of it (a key answering the
  # closing prompt): the writer's broken pipe is no concern.
  set +e
  {
    offset=0
    for piece in $pieces; do
      delay=${piece%%:*}
      length=${piece##*:}
      ((delay > 0)) && sleep "0.$(printf '%03d' "$delay")"
      printf '%s' "${data:offset:length}"
      offset=$((offset + length))
    done
  } 2>/dev/null | run_program "$work/out"
  status=${PIPESTATUS[1]}
  set -e
  ((status == 0)) || fail "exit code $status, expected 0"

  # The reads the cut input ends: a carriage return, or a line feed not
  # right after one, is an Enter.  The keys after the last Enter follow.
  prefix=${data:0:cut}
  prefix=${prefix//$'\r\n'/$'\n'}
  prefix=${prefix//$'\r'/$'\n'}
  enters=$(printf '%s' "$prefix" | tr -cd '\n' | wc -c)
  typed=${prefix##*$'\n'}

  # The uncut run's rows before the prompt of read number enters + 1, then
  # that prompt with the keys typed; all of them when there is no such read.
  expected=""
  prompts=0
  while IFS= read -r line; do
    if is_prompt "$line"; then
      prompts=$((prompts + 1))
      if ((prompts == enters + 1)); then
        line="${line%%\?*}? $typed"
        expected+="${line%"${line##*[! ]}"}"$'\n'
        break
      fi
    fi
    expected+="$line"$'\n'
  done <"$work/$name.full"

  if ! printf '%s' "$expected" | cmp -s - "$work/out"; then
    fail "$(printf '%s' "$expected" | diff - "$work/out" | cat -A | head -20)"
  fi
done
echo "$runs runs, seed $seed: every one exited 0 with the expected transcript"

# Runs in tmux ended at random points, one way out each: Ctrl+\ (the
# stand-in for Ctrl+Break), a termination signal, a hang-up signal, the
# terminal hung up (its tmux server killed), the report answered No and
# the closing prompt answered; Ctrl+] (the stand-in for Pause) and the key
# press that ends it at random points too.  Every run ends with exit code 0
# and, unless the terminal is gone, puts it back as it was.
#
# Usage: random_terminal.sh PROGRAM [RUNS]
# The choices come from RADIATION_RANDOM_SEED, or from the clock; a failing
# run prints its seed and the command that runs it again.
source "$(dirname "$0")/tmux_lib.sh"

runs=${2:-6}
seed=${RADIATION_RANDOM_SEED:-$(($(date +%s%N) % 1000000))}
RANDOM=$seed
run=0
plan=""

# The library's fail, with the seed and the plan said first.
eval "library_$(declare -f fail)"
fail() {
  echo "seed $seed, run $run: $plan" >&2
  echo "rerun: RADIATION_RANDOM_SEED=$seed bash $0 $program $runs" >&2
  library_fail "$@"
}

box='< Yes > +< No >'

# One action of the dialogue.
act() {
  case $1 in
    type:*) type_text "${1#type:}" ;;
    enter) keys Enter ;;
    # Ctrl+], then the key press that ends the pause and goes nowhere.
    pause) keys C-]; type_text "$((RANDOM % 10))" ;;
    box:*) wait_screen "$box"; keys "${1#box:}" ;;
    prompt) wait_row 25 '^Press any key to continue$' ;;
    answer) keys q ;;
  esac
}

endings=(ctrl-break term hup hang-up no closing-prompt)
for ((run = 1; run <= runs; run++)); do
  ending=${endings[(run - 1 + seed) % ${#endings[@]}]}
  hold=""
  [ "$ending" = hang-up ] && hold=hold-hangup

  # The dialogue: a date (14 raises the report), up to two entries, and
  # the time 0 more often than not.
  month=6 day=21
  if [ "$ending" = no ] || ((RANDOM % 2)); then month=14 day=1; fi
  actions=("type:$month" enter "type:$day" enter)
  if [ "$month" = 14 ]; then
    if [ "$ending" = no ]; then actions+=(box:n); else actions+=(box:y); fi
  fi
  if [ "$ending" != no ]; then
    for ((n = RANDOM % 3; n > 0; n--)); do actions+=("type:1$((RANDOM % 10)):30" enter "type:$((100 + RANDOM % 900))" enter); done
    if [ "$ending" = closing-prompt ] || ((RANDOM % 3)); then actions+=(type:0 enter prompt); fi
    [ "$ending" = closing-prompt ] && actions+=(answer)
  fi
  # Pauses between the actions, but not while the report may show: a key
  # at the box goes to the box, and the pause would outlast it.
  with_pauses=()
  for action in "${actions[@]}"; do
    case $action in box:*) ;; *) ((RANDOM % 4 == 0)) && with_pauses+=(pause) ;; esac
    with_pauses+=("$action")
  done
  actions=("${with_pauses[@]}")

  # Where the way out comes: after any action, at once or after a moment.
  stop_at=${#actions[@]}
  case $ending in ctrl-break | term | hup | hang-up) stop_at=$((RANDOM % (${#actions[@]} + 1))) ;; esac
  delay=$((RANDOM % 3 == 0 ? RANDOM % 200 : 0))
  plan="$ending after ${actions[*]:0:stop_at} (of ${actions[*]}), ${delay} ms later"

  start 80 25 C.UTF-8 $hold
  wait_row 1 '^Month =\?$'
  pid=$(program_pid)
  for ((i = 0; i < stop_at; i++)); do act "${actions[i]}"; done
  ((delay > 0)) && sleep "0.$(printf '%03d' "$delay")"
  case $ending in
    ctrl-break) keys 'C-\' ;;
    term) kill -TERM "$pid" ;;
    hup) kill -HUP "$pid" ;;
    hang-up) tm kill-server ;;
  esac

  # A report shown holds the end back until it is answered, either way.
  if [ "$ending" != hang-up ]; then
    deadline=$((SECONDS + wait_seconds))
    until [ -f "$work/rc" ]; do
      [ $SECONDS -lt $deadline ] || fail "the program did not end"
      if screen | grep -Eq -- "$box"; then
        if ((RANDOM % 2)); then keys y; else keys n; fi
      fi
      sleep 0.05
    done
  fi
  wait_exit 0
  ! kill -0 "$pid" 2>/dev/null || fail "the program is still running"
  if [ "$ending" != hang-up ]; then
    expect_terminal_restored
  fi
  tm kill-server 2>/dev/null || true
done

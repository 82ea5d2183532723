# Shared by the terminal tests: runs the program in a detached 80x25 tmux
# session on a server of the test's own, types with send-keys and reads
# the pane with capture-pane.  Every wait polls with a timeout.
#
# The program runs inside `sh run.sh`, which notes the terminal's modes
# before and after it and its exit code, then keeps the pane open.

set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/radiation-terminal.XXXXXX")
socket_base="radiation-test-$$-$RANDOM"
socket_count=0
socket="$socket_base-0"
wait_seconds=15

tm() { tmux -L "$socket" -f /dev/null "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tm capture-pane -p -t run 2>/dev/null >&2 || true
  exit 1
}

# start [WIDTH HEIGHT [LOCALE [HOLD]]]: the program in a new session.
# HOLD=hold-hangup keeps the shell alive through a hang-up so it can note
# the exit code.  $run_env, when set, is shell run just before the
# program (such as "export TERM=vt100"; several lines are fine).
start() {
  local width=${1:-80} height=${2:-25} locale=${3:-C.UTF-8} hold=${4:-}
  local trap_line=""
  [ "$hold" = hold-hangup ] && trap_line="trap '' HUP"
  cat > "$work/run.sh" <<SCRIPT
$trap_line
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=$locale
${run_env:-}
stty -g > "$work/stty.before"
"$program"
echo \$? > "$work/rc.tmp"
stty -g > "$work/stty.after" 2>/dev/null
mv "$work/rc.tmp" "$work/rc"
[ -z "$trap_line" ] && exec sleep 120
SCRIPT
  rm -f "$work/rc" "$work/rc.tmp"
  # A server of its own for each run: one being killed may still hold its socket.
  tm kill-server 2>/dev/null || true
  socket_count=$((socket_count + 1))
  socket="$socket_base-$socket_count"
  tm new-session -d -s run -x "$width" -y "$height" "sh $work/run.sh"
  tm set-option -t run status off >/dev/null
}

# The pane's rows, one line each (trailing spaces dropped by tmux).
screen() { tm capture-pane -p -t run; }
row() { screen | sed -n "${1}p"; }

# wait_row N REGEX: until row N matches the extended regular expression.
wait_row() {
  local n=$1 pattern=$2 deadline=$((SECONDS + wait_seconds))
  until row "$n" | grep -Eq -- "$pattern"; do
    [ $SECONDS -lt $deadline ] || fail "row $n never matched /$pattern/ (it is '$(row "$n")')"
    sleep 0.05
  done
}

# wait_screen REGEX: until some row matches.
wait_screen() {
  local pattern=$1 deadline=$((SECONDS + wait_seconds))
  until screen | grep -Eq -- "$pattern"; do
    [ $SECONDS -lt $deadline ] || fail "no row ever matched /$pattern/"
    sleep 0.05
  done
}

# wait_screen_attributes TEXT: until the pane, read with its colours and
# attributes as escape sequences, holds this text.
wait_screen_attributes() {
  local text=$1 deadline=$((SECONDS + wait_seconds))
  until tm capture-pane -e -p -t run | grep -Fq -- "$text"; do
    [ $SECONDS -lt $deadline ] || fail "the pane never held '$text' with its attributes"
    sleep 0.05
  done
}

# wait_until WHAT COMMAND...: until COMMAND succeeds; WHAT names it on failure.
wait_until() {
  local what=$1 deadline=$((SECONDS + wait_seconds))
  shift
  until "$@"; do [ $SECONDS -lt $deadline ] || fail "$what never came"; sleep 0.05; done
}

# The cursor's column and row, counted from 0.
cursor() { tm display-message -p -t run '#{cursor_x} #{cursor_y}'; }
cursor_at() { [ "$(cursor)" = "$1" ]; }
# wait_cursor "X Y": until the cursor stands there.
wait_cursor() { wait_until "the cursor at '$1'" cursor_at "$1"; }

expect_row() {
  local n=$1 expected=$2 actual
  actual=$(row "$n")
  [ "$actual" = "$expected" ] || fail "row $n is '$actual', expected '$expected'"
}

keys() { tm send-keys -t run "$@"; }
# Typed as literal characters.
type_text() { tm send-keys -t run -l -- "$1"; }

# wait_exit CODE: until the program has ended, with this exit code.
wait_exit() {
  local expected=$1 deadline=$((SECONDS + wait_seconds))
  until [ -f "$work/rc" ]; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end"
    sleep 0.05
  done
  local rc
  rc=$(cat "$work/rc")
  [ "$rc" = "$expected" ] || fail "exit code $rc, expected $expected"
}

# After the program: the terminal's modes as before it, the normal screen,
# the cursor shown, the keypad in its normal mode.
expect_terminal_restored() {
  cmp -s "$work/stty.before" "$work/stty.after" ||
    fail "terminal modes changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
  local flags
  flags=$(tm display-message -p -t run '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}')
  [ "$flags" = "0 1 0 0" ] || fail "terminal flags (alternate, cursor, keypad cursor, keypad) are '$flags'"
}

# The pid of the program in the pane (the shell's child).
program_pid() {
  local shell deadline=$((SECONDS + wait_seconds)) pid=""
  shell=$(tm display-message -p -t run '#{pane_pid}')
  until pid=$(pgrep -P "$shell" -x "$(basename "$program" | cut -c1-15)"); do
    [ $SECONDS -lt $deadline ] || fail "no program process"
    sleep 0.05
  done
  echo "$pid"
}

# enter_date MONTH DAY: answers the date's two prompts.
enter_date() {
  type_text "$1"; keys Enter
  wait_row 2 '^Day =\?'
  type_text "$2"; keys Enter
}

# to_closing_prompt: from the first prompt, a date and the time 0, until
# the closing prompt shows on row 25.
to_closing_prompt() {
  wait_row 1 '^Month =\?$'
  enter_date 6 21
  wait_row 3 '\?$'
  type_text 0; keys Enter
  wait_row 25 '^Press any key to continue$'
}

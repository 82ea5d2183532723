# Shared by the real-window scripts: a private Xvfb, the program started in
# it with standard input from /dev/null, and waits that poll with a timeout.
# Arguments of every script: the program, window_probe, the font file.
set -euo pipefail

app=$1
probe=$2
font_file=$3
work=$(mktemp -d)
app_pid=
xvfb_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null && [ -n "${window:-}" ]; then
    "$probe" screen "$window" "$work/font.psf" >&2 || true
  fi
  [ -s "$work/app.log" ] && { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
  exit 1
}

# A step that fails (xdotool on a window gone, say) says so, with the
# program's output; in a command substitution its caller says it.
set -E
trap '[ "$BASH_SUBSHELL" = 0 ] && fail "a step failed: $BASH_COMMAND"' ERR

case "$font_file" in
  *.gz) gzip -dc "$font_file" >"$work/font.psf" ;;
  *) cp "$font_file" "$work/font.psf" ;;
esac

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

# Starts the program and waits for its window, then gives it the focus.
start_app() {
  "$app" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$("$probe" find radiation) || fail "no window appeared"
  xdotool windowfocus --sync "$window"
}

# shows ROW=TEXT... [cursor=ROW,COLUMN]: waits until the window shows it.
shows() {
  "$probe" wait "$window" "$work/font.psf" 15 "$@" || fail "the window did not show it"
}

type_line() {
  xdotool type --delay 15 -- "$1"
  xdotool key Return
}

# Waits for the program to end and checks its exit code is 0.
ends_with_0() {
  for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  local rc=0
  wait "$app_pid" || rc=$?
  app_pid=
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# box_shows ROW=TEXT...: waits until the box shows it.
box_shows() {
  "$probe" wait "$box" "$work/font.psf" 15 "$@" || fail "the box did not show it"
}

# The id of the box window with this title, once it is mapped.
find_box() {
  local id
  for _ in $(seq 300); do
    id=$(xwininfo -root -tree | awk -v t="\"$1\":" '$2 " " $3 " " $4 == t || index($0, t) {print $1; exit}')
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'IsViewable'; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

time_prompt='Time = (as **:**, 0 for exit)?'
radiation_prompt='Total radiation = (in W)?'

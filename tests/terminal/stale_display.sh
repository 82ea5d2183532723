# A display that is named but does not answer (a stale DISPLAY over ssh, a
# Wayland socket that is gone): the window front-end finds no driver that
# shows a window, and the run goes on in the terminal as with no display,
# with nothing of the libraries' written on the terminal first.
source "$(dirname "$0")/tmux_lib.sh"

# A display number with no X server: no socket and no lock file.
dead=$((60000 + RANDOM % 5000))
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

cases=(
  "export DISPLAY=:$dead"
  "export DISPLAY=:$dead WAYLAND_DISPLAY=radiation-none; unset XDG_RUNTIME_DIR"
  "export WAYLAND_DISPLAY=radiation-none XDG_RUNTIME_DIR=$work"
)

for run_env in "${cases[@]}"; do
  start
  wait_row 1 '^Month =\?$'
  enter_date 6 21
  wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
  keys C-\\
  wait_exit 0
  expect_terminal_restored
  # The normal screen holds what was written before the program's own.
  [ -z "$(screen | tr -d ' \n')" ] || fail "written on the terminal with '$run_env': $(screen | grep -v '^$')"
done

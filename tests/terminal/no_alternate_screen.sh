# On a terminal without a screen of its own for full-screen programs
# (TERM=vt100 or linux), the picture stays where the shell goes on: the
# run leaves the cursor at the start of a fresh line below it.
source "$(dirname "$0")/tmux_lib.sh"

for term in vt100 linux; do
  run_env="export TERM=$term"
  start
  to_closing_prompt
  keys x
  wait_exit 0
  expect_terminal_restored
  read -r x y < <(tm display-message -p -t run '#{cursor_x} #{cursor_y}')
  [ "$x" = 0 ] || fail "TERM=$term: the cursor is in column $((x + 1)), not at the start of a line"
  [ -z "$(row $((y + 1)))" ] || fail "TERM=$term: the cursor's row is not fresh: '$(row $((y + 1)))'"
  [ "$(row "$y")" = "Press any key to continue" ] ||
    fail "TERM=$term: the row above the cursor is '$(row "$y")', not the picture's last"
done

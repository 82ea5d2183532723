# A terminal smaller than 80 by 25 shows a notice while the run goes on:
# what is wrong, and that the run goes on by itself once the terminal is
# large enough, in whole words however narrow; the screen appears then,
# with the keys typed meanwhile.
source "$(dirname "$0")/tmux_lib.sh"

notice() {
  echo "Needs 80 by 25; this terminal is $1 by $2. The run goes on by itself once the terminal is 80 by 25 or larger; keys typed meanwhile are kept."
}
# The pane's rows joined by single spaces.
joined() { screen | grep -v '^$' | paste -sd' '; }

start 60 20
wait_row 1 '^Needs 80 by 25; this terminal is 60 by 20\.$'
[ "$(joined)" = "$(notice 60 20)" ] || fail "the notice reads '$(joined)'"
type_text 6; keys Enter
tm resize-window -t run -x 80 -y 25
wait_row 2 '^Day =\?$'
expect_row 1 'Month =? 6'
tm resize-window -t run -x 24 -y 30
wait_row 2 '^terminal is 24 by 30\.$'
[ "$(joined)" = "$(notice 24 30)" ] || fail "the narrow notice reads '$(joined)'"
screen | awk 'length > 24 { exit 1 }' || fail "a row of the notice is wider than the terminal"
tm resize-window -t run -x 80 -y 25
wait_row 1 '^Month =\? 6$'
type_text 21; keys Enter
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
keys C-\\
wait_exit 0
expect_terminal_restored

# A terminal smaller than 80 by 25 shows a one-line notice while the run
# goes on; the screen appears once the terminal is large enough.
source "$(dirname "$0")/tmux_lib.sh"

start 60 20
wait_row 1 '^Needs 80 by 25; this terminal is 60 by 20\.$'
type_text 6; keys Enter
tm resize-window -t run -x 80 -y 25
wait_row 2 '^Day =\?$'
expect_row 1 'Month =? 6'
tm resize-window -t run -x 79 -y 30
wait_row 1 'this terminal is 79 by 30'
tm resize-window -t run -x 80 -y 25
wait_row 1 '^Month =\? 6$'
type_text 21; keys Enter
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
keys C-\\
wait_exit 0
expect_terminal_restored

# Ways of ending a run from outside the dialogue: a termination signal
# acts as closing the window (at once during a read; while the report is
# shown, only once it is answered), and a fatal signal still puts the
# terminal back before the process dies of it.
source "$(dirname "$0")/tmux_lib.sh"

# A termination or hang-up signal during a read.
for signal in TERM HUP; do
  start
  wait_row 1 '^Month =\?$'
  type_text 7
  wait_row 1 '^Month =\? 7$'
  kill -"$signal" "$(program_pid)"
  wait_exit 0
  expect_terminal_restored
done

# A termination signal while the report is shown: the box stays and still
# takes its keys (Tab moves the focus to No); the answer Yes then ends the
# run, with no closing prompt.
start
wait_row 1 '^Month =\?$'
enter_date 14 1
wait_screen '< Yes > +< No >'
kill -TERM "$(program_pid)"
keys Tab
# The focused button is the one not drawn reversed.
wait_screen_attributes $'\e[40m< No >'
screen | grep -q 'Unhandled Error #9' || fail "the box went away before it was answered"
[ -f "$work/rc" ] && fail "the run ended before the box was answered"
keys y
wait_exit 0
expect_terminal_restored
tm kill-server

# A fatal signal during a read: the process dies of it, the terminal is back.
start
wait_row 1 '^Month =\?$'
kill -INT "$(program_pid)"
wait_exit 130
expect_terminal_restored

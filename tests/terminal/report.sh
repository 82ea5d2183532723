# The error report as a box over the screen: its caption and three lines,
# Yes the default; Esc answers nothing; each way of answering, by its
# effect: the time prompt follows after Yes, the run ends at once with exit
# code 0 after No.
source "$(dirname "$0")/tmux_lib.sh"

# keys typed at the box | what follows
cases=(
  "Escape Enter|continue"
  "y|continue"
  "Y|continue"
  "Space|continue"
  "n|end"
  "N|end"
  "Tab Enter|end"
  "Right Tab Enter|continue"
)

for case in "${cases[@]}"; do
  answer=${case%%|*} effect=${case##*|}
  start
  wait_row 1 '^Month =\?$'
  enter_date 14 1
  wait_screen '─ Unhandled Error #9 ─'
  wait_screen '│ Line:19 +│'
  wait_screen '│ Subscript out of range +│'
  wait_screen '│ Continue\? +│'
  wait_screen '< Yes > +< No >'
  expect_row 1 'Month =? 14'
  expect_row 2 'Day =? 1'
  # shellcheck disable=SC2086
  keys $answer
  if [ "$effect" = continue ]; then
    wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
    screen | grep -q 'Unhandled' && fail "the box stays after '$answer'"
    type_text 0; keys Enter
    wait_row 25 '^Press any key to continue$'
    keys q
  fi
  wait_exit 0
  expect_terminal_restored
  tm kill-server
done

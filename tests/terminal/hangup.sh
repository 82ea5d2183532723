# The terminal hung up (its pane closed) acts as closing the window: during
# a read, at the closing prompt and while the report is shown (nobody is
# left to answer it, so it counts as No), the program ends with exit code 0.
source "$(dirname "$0")/tmux_lib.sh"

for where in read closing-prompt report; do
  start 80 25 C.UTF-8 hold-hangup
  wait_row 1 '^Month =\?$'
  case $where in
    read)
      type_text 12
      wait_row 1 '^Month =\? 12$'
      ;;
    closing-prompt)
      enter_date 6 21
      wait_row 3 '\?$'
      type_text 0; keys Enter
      wait_row 25 '^Press any key to continue$'
      ;;
    report)
      enter_date 14 1
      wait_screen '< Yes > +< No >'
      ;;
  esac
  pid=$(program_pid)
  tm kill-server
  wait_exit 0
  ! kill -0 "$pid" 2>/dev/null || fail "the program is still running after the hang-up ($where)"
done

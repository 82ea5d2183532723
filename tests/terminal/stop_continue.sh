# Stopped with SIGSTOP, which the program cannot see coming, then
# continued: meanwhile the shell takes the terminal back (cooked modes with
# echo) and writes on it, as it does for a stopped job.  On SIGCONT the
# program puts its modes back and draws the whole screen again, and
# Ctrl+C is still a key.
source "$(dirname "$0")/tmux_lib.sh"

start
wait_row 1 '^Month =\?$'
enter_date 6 21
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
pid=$(program_pid)
tty=$(tm display-message -p -t run '#{pane_tty}')

kill -STOP "$pid"
deadline=$((SECONDS + wait_seconds))
until [ "$(awk '{print $3}' "/proc/$pid/stat")" = T ]; do
  [ $SECONDS -lt $deadline ] || fail "the program did not stop"
  sleep 0.05
done
stty -F "$tty" sane
printf '\r\n[1]+  Stopped    radiation\r\n' >"$tty"
wait_screen 'Stopped    radiation'

kill -CONT "$pid"
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
deadline=$((SECONDS + wait_seconds))
while screen | grep -q 'Stopped'; do
  [ $SECONDS -lt $deadline ] || fail "the screen was not drawn again"
  sleep 0.05
done
expect_row 1 'Month =? 6'
expect_row 2 'Day =? 21'
modes=$(stty -F "$tty" -a)
for mode in -icanon -echo -isig; do
  grep -qE -- "(^| )$mode( |$)" <<<"$modes" || fail "the terminal is not back in '$mode': $modes"
done

# Ctrl+C is a key (code 3, drawn as a heart), not an interrupt.
keys C-c
wait_row 3 '\? ♥$'
keys C-\\
wait_exit 0
expect_terminal_restored

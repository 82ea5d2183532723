# The stand-ins for the keys a terminal lacks: Ctrl+] for the Pause key
# (the next key press only ends the pause and is discarded) and Ctrl+\ for
# Ctrl+Break (the run ends at once, with no closing prompt, exit code 0).
source "$(dirname "$0")/tmux_lib.sh"

start
wait_row 1 '^Month =\?$'
keys C-]
type_text 5
type_text 6
wait_row 1 '^Month =\? 6$'
keys Enter
wait_row 2 '^Day =\?$'
# No pause follows the read: the key that ended it came before.
type_text 21; keys Enter
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
keys C-\\
wait_exit 0
expect_terminal_restored
tm kill-server

# Ctrl+\ at the closing prompt ends the run like any way out.
start
to_closing_prompt
keys C-\\
wait_exit 0
expect_terminal_restored

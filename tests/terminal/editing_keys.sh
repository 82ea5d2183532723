# Keys as the line editor gets them: a refused letter, Backspace (127) and
# Ctrl+H (8), Esc, Ctrl+A and Ctrl+C as ordinary one-byte codes drawn in
# code page 437, Tab as 9, the cursor and function keys as two-byte codes
# that the editor drops; then the same codes drawn as ASCII stand-ins in a
# terminal that is not UTF-8.
source "$(dirname "$0")/tmux_lib.sh"

start
wait_row 1 '^Month =\?$'
type_text 1x2
wait_row 1 '^Month =\? 12$'
keys BSpace
wait_row 1 '^Month =\? 1$'
keys C-h
wait_row 1 '^Month =\?$'
type_text 6; keys Enter
wait_row 2 '^Day =\?$'
type_text 21; keys Enter
wait_row 3 '\?$'

keys Escape C-a C-c Up Down Left Right Home End PPage NPage IC DC F1 F5 F11 F12 BTab
type_text Z
wait_row 3 '\? ←☺♥Z$'
keys Tab
type_text '|'
# Four bytes typed, so Tab gives four spaces.
wait_row 3 '\? ←☺♥Z    \|$'
keys Enter
wait_row 4 '^Total radiation = \(in W\)\?$'
keys C-\\
wait_exit 0
expect_terminal_restored

start 80 25 C
wait_row 1 '^Month =\?$'
enter_date 6 21
wait_row 3 '\?$'
keys Escape C-a
type_text Z
wait_row 3 '\? <oZ$'
keys C-\\
wait_exit 0
expect_terminal_restored

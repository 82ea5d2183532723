# Bytes typed at the time prompt (tmux send-keys -H): no key is lost for
# its neighbour.  In a locale that is not UTF-8 each byte is its own code
# (drawn as its ASCII stand-in there); in a UTF-8 locale a character's
# bytes give its code, and a byte that is no part of a character is
# dropped alone.
source "$(dirname "$0")/tmux_lib.sh"

# locale | bytes typed | the line shown after the prompt
cases=(
  "C|41 c3 a9 42 43 44|A+-BCD"
  "C|41 82 b0 42|Ae#B"
  "C.UTF-8|41 c3 a9 42 43 44|AéBCD"
  "C.UTF-8|41 82 42 43 44|ABCD"
  "C.UTF-8|41 b0 42 43|ABC"
  "C.UTF-8|41 c3 42 43|ABC"
  "C.UTF-8|41 e2 82 42 c3 a9|ABé"
)

for case in "${cases[@]}"; do
  IFS='|' read -r locale bytes line <<<"$case"
  start 80 25 "$locale"
  wait_row 1 '^Month =\?$'
  enter_date 6 21
  wait_row 3 '\?$'
  # shellcheck disable=SC2086
  tm send-keys -t run -H $bytes
  type_text '|'
  wait_row 3 "^Time = \(as \*\*:\*\*, 0 for exit\)\? .*\|$"
  expect_row 3 "Time = (as **:**, 0 for exit)? $line|"
  keys C-\\
  wait_exit 0
  expect_terminal_restored
done

# A whole dialogue in the terminal: the prompts where they belong, the
# figure of 21 June at 12:00 with 900 W/m², light grey on black, the text
# cursor during reads only, the closing prompt on row 25, a key that ends
# the run, exit code 0 and the terminal as it was.
source "$(dirname "$0")/tmux_lib.sh"

start
wait_row 1 '^Month =\?$'
[ "$(tm display-message -p -t run '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 9 0" ] ||
  fail "the text cursor is not shown after the first prompt"
tm capture-pane -e -p -t run | head -1 | grep -q $'\e\\[37m\e\\[40mMonth =?' ||
  fail "the screen is not light grey on black"

enter_date 6 21
wait_row 3 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
type_text 12:00; keys Enter
wait_row 4 '^Total radiation = \(in W\)\?$'
type_text 900; keys Enter
wait_row 6 '^Time = \(as \*\*:\*\*, 0 for exit\)\?$'
# 690.926 to six digits (the cosine and sine may differ in the last bit).
wait_row 5 '^ 690\.92[56][0-9]?$'

rows_before=$(screen | sed -n 1,5p)
type_text 0; keys Enter
wait_row 25 '^Press any key to continue$'
[ "$(screen | sed -n 1,5p)" = "$rows_before" ] || fail "the closing prompt changed rows 1 to 5"
expect_row 6 'Time = (as **:**, 0 for exit)? 0'
[ -z "$(screen | sed -n 7,24p | tr -d '\n')" ] || fail "rows 7 to 24 are not blank"
[ "$(tm display-message -p -t run '#{cursor_flag}')" = 0 ] || fail "the text cursor shows at the closing prompt"

keys x
wait_exit 0
expect_terminal_restored

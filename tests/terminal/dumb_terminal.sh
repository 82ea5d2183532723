# A terminal that cannot address the cursor (TERM=dumb) gets the stream.
# A person there sees each prompt before typing and each answer once (the
# terminal's own echo), the closing prompt before its key, and after the
# run the cursor at the start of a fresh line; Ctrl+C ends the run with
# exit code 130 and Ctrl+D at a prompt as the end of input, each with its
# line ended.
source "$(dirname "$0")/tmux_lib.sh"

# The pane's shell outlives a Ctrl+C; the program gets SIGINT at its
# default action.
run_env=$'export TERM=dumb\ntrap : INT'

# answer PROMPT_ROW TEXT: the prompt on its row with the cursor after its
# "? " (nothing typed yet), then the answer and Enter.
answer() {
  local n=$1 text=$2 prompt
  prompt=$(row "$n")
  wait_cursor "$((${#prompt} + 1)) $((n - 1))"
  type_text "$text"; keys Enter
}

time_prompt='^Time = \(as \*\*:\*\*, 0 for exit\)\?$'

start
wait_row 1 '^Month =\?$'
answer 1 6
wait_row 2 '^Day =\?$'
answer 2 21
wait_row 3 "$time_prompt"
answer 3 12:00
wait_row 4 '^Total radiation = \(in W\)\?$'
answer 4 900
wait_row 6 "$time_prompt"
answer 6 0
wait_row 7 '^Press any key to continue$'
wait_cursor "25 6"
type_text x; keys Enter
wait_exit 0
# Each answer once, and nothing after the closing prompt's line.
expect_row 1 'Month =? 6'
expect_row 2 'Day =? 21'
expect_row 3 'Time = (as **:**, 0 for exit)? 12:00'
expect_row 4 'Total radiation = (in W)? 900'
# 690.926 to six digits (the cosine and sine may differ in the last bit).
row 5 | grep -Eq '^ 690\.92[56][0-9]?$' || fail "row 5 is '$(row 5)'"
expect_row 6 'Time = (as **:**, 0 for exit)? 0'
expect_row 7 'Press any key to continuex'
wait_cursor "0 7"
expect_terminal_restored

# Ctrl+C while a number is half typed: exit code 130, the line ended.
# The echo of the 2 is awaited first: the terminal's Ctrl+C flushes echo
# still queued for the screen.
start
wait_row 1 '^Month =\?$'
answer 1 6
wait_row 2 '^Day =\?$'
type_text 2
wait_row 2 '^Day =\? 2$'
keys C-c
wait_exit 130
wait_row 2 '^Day =\? 2(\^C)?$'
wait_cursor "0 2"
expect_row 3 ''

# Ctrl+D at a prompt: the end of input, exit code 0, the line ended.
start
wait_row 1 '^Month =\?$'
keys C-d
wait_exit 0
wait_cursor "0 1"
expect_row 1 'Month =?'

# A month of 14: the error report as a message box over a live window.
source "$(dirname "$0")/lib.sh"

box_title='Unhandled Error #9'

# Yes by Enter; keys typed into the window meanwhile reach the next read.
start_app
type_line 14
type_line 1
box=$(find_box "$box_title") || fail "no report box"
xdotool windowfocus --sync "$window"
xdotool type --delay 15 12:00
xdotool windowfocus --sync "$box"
xdotool key Return
shows "1=Month =? 14" "2=Day =? 1" "3=$time_prompt 12:00"
"$probe" close "$window"
ends_with_0

# A click on No ends the run at once, with no closing prompt.
start_app
type_line 14
type_line 1
box=$(find_box "$box_title") || fail "no report box"
"$probe" click-button "$box" 1
ends_with_0

# Closing the window while the box is shown: the run ends once it is answered.
start_app
type_line 14
type_line 1
box=$(find_box "$box_title") || fail "no report box"
"$probe" close "$window"
xwininfo -id "$window" >/dev/null 2>&1 || fail "the window went away before the answer"
kill -0 "$app_pid" || fail "the program ended before the answer"
xdotool windowfocus --sync "$box"
xdotool key Return
ends_with_0
echo "window report: ok"

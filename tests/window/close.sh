# Closing the window (WM_DELETE_WINDOW, as a close box sends it), a hang-up,
# an interrupt and the termination signal end the run with exit code 0
# and no closing prompt.
source "$(dirname "$0")/lib.sh"

# During a read.
start_app
type_line 6
shows "2=Day =?"
"$probe" close "$window"
ends_with_0

# Each of these signals acts as closing the window.
for signal in TERM HUP INT; do
  start_app
  shows "1=Month =?"
  kill -"$signal" "$app_pid"
  ends_with_0
done

# A hang-up while the report is shown: the box stays until it is answered.
start_app
type_line 14
type_line 1
box=$(find_box 'Unhandled Error #9') || fail "no report box"
kill -HUP "$app_pid"
box_shows "2=  Line:19"
kill -0 "$app_pid" || fail "the program ended before the answer"
xdotool windowfocus --sync "$box"
xdotool key y
ends_with_0

# At the closing prompt while suspended by the Pause key.
start_app
type_line 6
type_line 15
type_line 0
shows "25=Press any key to continue"
xdotool key Pause
"$probe" close "$window"
ends_with_0
echo "window close: ok"

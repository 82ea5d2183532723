# Closing the window (WM_DELETE_WINDOW, as a close box sends it) and the
# termination signal end the run with exit code 0 and no closing prompt.
source "$(dirname "$0")/lib.sh"

# During a read.
start_app
type_line 6
shows "2=Day =?"
"$probe" close "$window"
ends_with_0

# A termination signal acts as closing the window.
start_app
shows "1=Month =?"
kill -TERM "$app_pid"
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

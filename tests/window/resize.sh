# The window keeps 640x400 where a window manager lets it; under none it
# can be sized anyway (xdotool).  Shrunk, it shows the middle of the
# picture; enlarged, the whole picture centred on black; unmapped and
# mapped again (minimised and restored), the picture again.  None of it
# crashes the program, and the dialogue goes on to its end.
source "$(dirname "$0")/lib.sh"

start_app
for line in 6 15 12:00 800 12:00 800; do type_line "$line"; done
entries=("1=Month =? 6" "2=Day =? 15" "3=$time_prompt 12:00" "4=$radiation_prompt 800" "5= 495.5215"
         "6=$time_prompt 12:00" "7=$radiation_prompt 800" "8= 495.5215" "9=$time_prompt")
shows "${entries[@]}"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 640 by 400' <<<"$hints" || fail "no minimum size: $hints"
grep -q 'program specified maximum size: 640 by 400' <<<"$hints" || fail "no maximum size: $hints"

# 320x208 shows columns 21 to 60 of rows 7 to 19: the middle.
xdotool windowsize --sync "$window" 320 208
shows "1=n W)? 800" "2=" "3=for exit)?" "4="
kill -0 "$app_pid" || fail "the program died when the window shrank"
# Larger by an odd number of pixels each way.
xdotool windowsize --sync "$window" 761 561
shows "${entries[@]}"
xdotool windowsize --sync "$window" 640 400
shows "${entries[@]}"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
shows "${entries[@]}"

xdotool windowfocus --sync "$window"
type_line 0
shows "25=Press any key to continue" "9=$time_prompt 0"
xdotool key x
ends_with_0
echo "window resize: ok"

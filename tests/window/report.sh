# A month of 14: the error report as a box of the program's own over a live
# window, answered from the keyboard, by a click or by closing it.
source "$(dirname "$0")/lib.sh"

box_title='Unhandled Error #9'
yes_focused='       {< Yes >}   < No >'
no_focused='       < Yes >   {< No >}'

# Opens a run at its report box: its text, Yes focused.
run_to_box() {
  start_app
  type_line 14
  type_line 1
  box=$(find_box "$box_title") || fail "no report box"
  box_shows "1=" "2=  Line:19" "3=  Subscript out of range" "4=  Continue?" "5=" "6=$yes_focused" "7="
}

# how the box is answered | what follows
cases=(
  "key Return|continue"
  "key space|continue"
  "key y|continue"
  "key Escape Return|continue"
  "key n|end"
  "key N|end"
  "key Tab Return|end"
  "key Tab Tab space|continue"
  "key Right Return|end"
  "key Up Down Return|continue"
  "click No|end"
  "click Yes|continue"
  "close|continue"
)
for case in "${cases[@]}"; do
  answer=${case%%|*} effect=${case##*|}
  run_to_box
  case $answer in
    key\ *)
      xdotool windowfocus --sync "$box"
      # shellcheck disable=SC2086
      xdotool key ${answer#key }
      ;;
    click\ *) "$probe" click "$box" "$work/font.psf" "${answer#click }" ;;
    close) "$probe" close "$box" ;;
  esac
  if [ "$effect" = continue ]; then
    shows "1=Month =? 14" "2=Day =? 1" "3=$time_prompt"
    xwininfo -id "$box" | grep -q IsViewable && fail "the box stays after '$answer'"
    "$probe" close "$window"
  fi
  ends_with_0
done

# The focus shows: Tab to No, Shift+Tab back to Yes, Left to No.
run_to_box
xdotool windowfocus --sync "$box"
xdotool key Tab
box_shows "6=$no_focused"
xdotool key shift+Tab
box_shows "6=$yes_focused"
xdotool key Left
box_shows "6=$no_focused"
xdotool key Return
ends_with_0

# Keys typed into the console's window meanwhile reach the next read.
run_to_box
xdotool windowfocus --sync "$window"
xdotool type --delay 15 12:00
xdotool windowfocus --sync "$box"
xdotool key Return
shows "1=Month =? 14" "2=Day =? 1" "3=$time_prompt 12:00"
"$probe" close "$window"
ends_with_0

# Closing the console's window while the box is shown: the run ends once
# the box is answered, whichever the answer.
for answer in Return n; do
  run_to_box
  "$probe" close "$window"
  xwininfo -id "$window" >/dev/null 2>&1 || fail "the window went away before the answer"
  kill -0 "$app_pid" || fail "the program ended before the answer"
  xdotool windowfocus --sync "$box"
  xdotool key "$answer"
  ends_with_0
done
echo "window report: ok"

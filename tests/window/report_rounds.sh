# Round after round of a report answered Yes, then the Pause key and a key
# that ends the pause: the window's picture goes on following the screen
# after every round.  A time of &H and 17 hexadecimal digits raises error 6
# in statement 35 of each entry.
source "$(dirname "$0")/lib.sh"

rounds=${ROUNDS:-8}
start_app
type_line 6
type_line 21
row=3
for ((round = 1; round <= rounds; round++)); do
  shows "$row=$time_prompt"
  type_line '&H10000000000000000:00'
  type_line 900
  box=$(find_box 'Unhandled Error #6') || fail "round $round: no report box"
  box_shows "2=  Line:35" "3=  Overflow"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  xdotool windowfocus --sync "$window"
  xdotool key Pause
  xdotool key shift
  # The figure of the entry, then the next prompt, three rows down or,
  # once the rows scroll, on row 24.
  row=$((row + 3 > 24 ? 24 : row + 3))
  shows "$row=$time_prompt"
  xdotool type 7
  shows "$row=$time_prompt 7"
  xdotool key BackSpace
  shows "$row=$time_prompt"
done
xdotool key ctrl+Pause
ends_with_0
echo "window report rounds: ok"

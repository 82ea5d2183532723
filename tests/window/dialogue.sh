# A whole dialogue typed into the window: the prompts, the echo, the
# figure, the closing prompt on row 25, and a key that ends the run.
source "$(dirname "$0")/lib.sh"

start_app
shows "1=Month =?" cursor=1,10
type_line 6
type_line 15
type_line 12:00
type_line 800
shows "1=Month =? 6" "2=Day =? 15" "3=$time_prompt 12:00" "4=$radiation_prompt 800" \
      "5= 495.5215" "6=$time_prompt" "7=" "25=" cursor=6,32

type_line 0
shows "25=Press any key to continue" "6=$time_prompt 0" "5= 495.5215" "1=Month =? 6" "7="
xdotool key x
ends_with_0
echo "window dialogue: ok"

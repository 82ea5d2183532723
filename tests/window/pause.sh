# The Pause key during a read: the next key only ends the pause and never
# reaches the line.  Then bytes beyond ASCII in a text, and Ctrl+Break.
source "$(dirname "$0")/lib.sh"

start_app
type_line 6
shows "2=Day =?"
xdotool key Pause
xdotool type 5
xdotool type 7
shows "2=Day =? 7"
xdotool key BackSpace Return
shows "2=Day =?" "3=$time_prompt"

# e-acute is code 130 in code page 437; Esc (27) and Ctrl+A (1) are stored
# in a text and drawn as their glyphs.
# xdotool types a character the key map lacks by mapping a spare key for
# the press and taking it back right after: the slow delay leaves a busy
# program time to read the press while the key still means e-acute.
xdotool type --delay 400 é
xdotool key Escape ctrl+a
shows "3=$time_prompt \\x82\\x1B\\x01"
# Alt with a letter is a two-byte code, which a read drops, and Ctrl+1 has
# no code: neither lets its character through.
xdotool key alt+x ctrl+1
xdotool type 9
shows "3=$time_prompt \\x82\\x1B\\x019"

xdotool key ctrl+Pause
ends_with_0
echo "window pause: ok"

#!/usr/bin/env bash
# Under fluxbox, which tells a window its frame only once the window is on
# screen and whose window menu maximizes even a window of fixed size: the
# frame still opens centred in the work area (its toolbar excluded), and the
# window made larger shows the game as it is in the middle, black around.
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
trap end_session EXIT

start_display
start_window_manager fluxbox
start_game "$game"
wait_for 2 frame_centred 2 || fail "the frame's middle is ($(frame_off_centre)) half pixels from the work area's"

click_at 180 216
wmctrl -i -r "$game_window" -b add,maximized_vert,maximized_horz
# The client area, the field in its middle and everything around it.
enlarged() {
    read -r width height < <(xwininfo -id "$game_window" | awk '/Width|Height/ { at = at $NF " " } END { print at }')
    [ "$width" -gt 344 ] && [ "$height" -gt 278 ]
}
wait_for 5 enlarged || fail "fluxbox did not make the window larger"
sleep 0.3
screenshot "$session_dir/enlarged.png"
left=$(((width - 344) / 2))
top=$(((height - 278) / 2))
# Outside the field, black and nothing else; inside, the field with its cards.
enlarged=(--file "$session_dir/enlarged.png")
probe "${enlarged[@]}" only 000000 $left $top 344 278 || fail "something other than black shows around the field"
probe "${enlarged[@]}" --crop $left $top 344 278 --save "$session_dir/field.png" share 00ffff 0.8 0.99 >/dev/null ||
    fail "the middle is not the field with its cards"
[ -n "$(probe --file "$session_dir/field.png" cards)" ] || fail "no card in the field"

close_game
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
echo "PASS: centred in the work area under fluxbox; maximized, the game shows as it is in the middle"

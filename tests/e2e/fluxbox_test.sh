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
outside=$(convert "$session_dir/enlarged.png" -fill black -draw "rectangle $left,$top $((left + 343)),$((top + 277))" \
    -alpha off -format '%[fx:maxima]' info:)
[ "$outside" = 0 ] || fail "something other than black shows around the field"
convert "$session_dir/enlarged.png" -crop "344x278+$left+$top" +repage "$session_dir/field.png"
share=$(convert "$session_dir/field.png" -fill black +opaque '#00ffff' -fill white -opaque '#00ffff' -format '%[fx:mean]' info:)
awk -v s="$share" 'BEGIN { exit !(s > 0.8 && s < 0.99) }' || fail "the middle is not the field with its cards (cyan share $share)"
[ -n "$(card_places "$session_dir/field.png")" ] || fail "no card in the field"

close_game
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
echo "PASS: centred in the work area under fluxbox; maximized, the game shows as it is in the middle"

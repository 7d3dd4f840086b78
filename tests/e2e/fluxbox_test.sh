#!/usr/bin/env bash
# Under fluxbox, which tells a window its frame only once the window is on
# screen and whose window menu maximizes even a window of fixed size: the
# frame still opens centred in the work area (its toolbar excluded), and the
# window made larger shows the game as it is in the middle, black around.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT

start_display
start_window_manager fluxbox
start_game "$game"
wait_for 2 frame_centred 2 || fail "the frame's middle is ($(frame_off_centre)) half pixels from the work area's"

start_play
wmctrl -i -r "$game_window" -b add,maximized_vert,maximized_horz
# The client area as it is drawn once enlarged: black and nothing else
# outside the field, and the field with its cards in the middle. Drawn as the
# window grows, it is read until it shows that, or shows it no more.
enlarged_shows_game() {
    local enlarged=(--file "$session_dir/enlarged.png") size left top
    screenshot "$session_dir/enlarged.png"
    size=$(probe "${enlarged[@]}" format | cut -d' ' -f2,3)
    read -r width height <<<"$size"
    [ "$width" -gt 344 ] && [ "$height" -gt 278 ] || { looked="fluxbox did not make the window larger"; return 1; }
    left=$(((width - 344) / 2))
    top=$(((height - 278) / 2))
    probe "${enlarged[@]}" only 000000 $left $top 344 278 2>"$session_dir/probe.err" ||
        { looked="something other than black shows around the field: $(cat "$session_dir/probe.err")"; return 1; }
    probe "${enlarged[@]}" --crop $left $top 344 278 --save "$session_dir/field.png" share 00ffff 0.8 0.99 \
        >/dev/null 2>"$session_dir/probe.err" ||
        { looked="the middle is not the field with its cards: $(cat "$session_dir/probe.err")"; return 1; }
    [ -n "$(probe --file "$session_dir/field.png" cards)" ] || { looked="no card in the field"; return 1; }
}
wait_for 5 enlarged_shows_game || fail "$looked"

close_game
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
echo "PASS: centred in the work area under fluxbox; maximized, the game shows as it is in the middle"

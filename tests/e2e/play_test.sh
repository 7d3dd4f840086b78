#!/usr/bin/env bash
# Starts the real game on a virtual display, presses START, watches the cards
# drift and closes the window.
set -euo pipefail
game=$1
desktop_entry=$2
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT

start_session
start_game "$game"

[ "$(caption_of "$game_window")" = "もけぴそろえ ver1.00" ] || fail "caption is '$(caption_of "$game_window")'"
# Docks match the running window to its desktop entry by class.
class=$(xprop -id "$game_window" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$class" ] && [ "$class" = "$entry_class" ] || fail "window class '$class', the desktop entry's StartupWMClass '$entry_class'"
size=$(xdotool getwindowgeometry "$game_window" | sed -n 's/.*Geometry: //p')
[ "$size" = "344x278" ] || fail "client area is $size, not 344x278"

# The frame, caption included, opens centred on the screen.
frame_centred 1 || fail "the frame's middle is ($(frame_off_centre)) half pixels from the work area's"

wait_for 5 title_shown title || fail "the title panel is not shown: $looked"

# Only a click starts the game: keys that would reach a focused START do not.
xdotool windowactivate --sync "$game_window"
xdotool key Tab space Return Tab Return space
sleep 0.3
title_shown keys || fail "after keys on the title panel: $looked"

# Ten heads cover a tenth of the field at most; the rest is cyan.
start_play
look --save "$session_dir/play1.png" share 00ffff 0.8 0.99 >/dev/null || fail "play1: $looked"
sleep 0.5
look --save "$session_dir/play2.png" share 00ffff 0.8 0.99 >/dev/null || fail "play2: $looked"
moved=$(probe --file "$session_dir/play2.png" differ "$session_dir/play1.png")
[ "$moved" -gt 100 ] || fail "the cards did not move ($moved pixels changed)"

close_game
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"

# A desktop at 150% makes the game twice its size, never one and a half.
QT_SCALE_FACTOR=1.5 start_game "$game"
size=$(xdotool getwindowgeometry "$game_window" | sed -n 's/.*Geometry: //p')
[ "$size" = "688x556" ] || fail "at a scale of 1.5 the client area is $size, not twice 344x278"
close_game
echo "PASS: started, dealt, drifted, closed with status 0, and scaled by a whole factor at 150%"

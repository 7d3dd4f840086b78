#!/usr/bin/env bash
# Loses a real game under a window manager: the game-over message must open
# over the middle of the game, show its caption whole and keep the keyboard,
# even after a press on the field.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT

start_session
start_game "$game"
start_play
lose_game
box=$(message_open | head -n1)

# Its caption whole in its title bar, as in a window wide enough for any: a
# window manager cuts short a caption that does not fit. Both title bars are
# read while their windows are active, as the message is now.
message_active() {
    [ "$(xdotool getactivewindow)" = "$box" ]
}
wait_for 5 message_active || fail "the message did not become the active window"
probe caption-whole "$box" || fail "the message's caption is cut short"
wait_for 5 message_active || fail "the message is not the active window again"
# Over the middle of the game window, frames and captions included, within
# 3 px: a window manager's word on a frame before it draws it may be a pixel
# or two off the frame it then draws.
read -r box_x box_y < <(frame_middle "$box")
read -r game_x game_y < <(frame_middle "$game_window")
[ $((box_x - game_x)) -le 6 ] && [ $((game_x - box_x)) -le 6 ] && [ $((box_y - game_y)) -le 6 ] && [ $((game_y - box_y)) -le 6 ] ||
    fail "the message's middle is ($(((box_x - game_x))) / 2, $(((box_y - game_y))) / 2) px from the game window's"

# The field takes no presses while the message is open, but a press there
# makes the game window active; the message must take the keyboard back.
click_at 10 260
sleep 0.3
[ "$(xdotool getactivewindow)" = "$box" ] || fail "after a press on the field the message is not the active window"
xdotool key Return
wait_for 5 eval '! message_open' || fail "Return did not close the message after a press on the field"
echo "PASS: the message shows its caption whole, over the middle of the game, and keeps its keys after a press on the field"

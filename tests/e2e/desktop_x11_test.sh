#!/usr/bin/env bash
# Under the window managers of the big desktops on X11, as a Plasma or GNOME
# session runs them: KWin, which takes no question about a window's frame and
# tells it only once the window is framed, or mutter. The game's frame opens
# centred in the work area, the game-over message's frame over the middle of
# the game's, and at the 150% a Plasma session sets for every Qt program on
# each screen (QT_SCREEN_SCALE_FACTORS, by position or by the screen's name)
# the game opens at twice its size, its frame centred too.
set -euo pipefail
game=$1
window_manager=$2
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT

# The window manager with a session bus of its own, on the display; KWin
# without compositing, which Xvfb cannot do with OpenGL.
start_desktop_window_manager() {
    make_runtime_dir
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
        >"$session_dir/dbus.log" 2>&1 &
    session_pids+=($!)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    wait_for 10 test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus: $(cat "$session_dir/dbus.log")"
    local command
    case $window_manager in
    kwin) command=(env KWIN_COMPOSE=N kwin_x11) ;;
    mutter) command=(mutter --x11 --replace) ;;
    *) fail "no such window manager here: $window_manager" ;;
    esac
    HOME=$session_dir "${command[@]}" >"$session_dir/wm.log" 2>&1 &
    session_pids+=($!)
    wait_for 20 window_manager_ready ||
        fail "$window_manager did not finish starting: $(tail -n 20 "$session_dir/wm.log")"
}

# The work area as the game sees it: KWin under Xvfb publishes none, and Qt
# then takes the whole screen.
work_area() {
    xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp' | grep . ||
        xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print 0, 0, size[1], size[2] }'
}

# Twice the distance, across and down, from the middle of a window's frame to
# the middle of the work area or of another window's frame.
frame_off_area() {
    local x y area_x area_y area_width area_height
    read -r x y < <(frame_middle "$1")
    read -r area_x area_y area_width area_height _ < <(work_area)
    echo $((x - 2 * area_x - area_width)) $((y - 2 * area_y - area_height))
}

frame_off_frame() {
    local x y other_x other_y
    read -r x y < <(frame_middle "$1")
    read -r other_x other_y < <(frame_middle "$2")
    echo $((x - other_x)) $((y - other_y))
}

# Whether two halves of pixels are within that many pixels.
within() {
    [ "${2#-}" -le $((2 * $1)) ] && [ "${3#-}" -le $((2 * $1)) ]
}

# Of the windows a caption names, the game's own: mutter 48 draws frames in a
# client of its own, whose windows bear the caption too.
own_window() {
    local window
    for window in $("$@"); do
        xprop -id "$window" _NET_WM_PID | grep -q " = $game_pid\$" && echo "$window" && return
    done
    return 1
}

# Starts the game and waits for its frame, a title bar above the window that
# KWin tells only once it has framed it, to be centred within one pixel.
start_centred_game() {
    start_game "$game"
    game_window=$(own_window windows_named 'もけぴそろえ') || fail "no window of the game's own is named as the game"
    picture=(--window "$game_window")
    wait_for 5 eval 'xprop -id "$game_window" _NET_FRAME_EXTENTS | grep -q "= "' ||
        fail "$window_manager told no frame for the game's window"
    wait_for 5 eval 'within 1 $(frame_off_area "$game_window")' ||
        fail "the frame's middle is ($(frame_off_area "$game_window")) half pixels from the work area's"
}

start_display
start_desktop_window_manager
start_centred_game
read -r _ _ frame_top _ < <(xprop -id "$game_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ "$frame_top" -gt 0 ] || fail "$window_manager drew no title bar over the game"

# START once the title panel shows (a game built with the sanitizers draws it
# a while after its frame), and again while the title panel stays: mutter may
# take the first press on a window just moved for its own. Started only when
# the field shows: a picture taken while the panel is drawn shows neither.
wait_for 5 title_shown title || fail "the title panel is not shown: $looked"
for attempt in 1 2 3; do
    click_at 180 216
    wait_for 2 look share 00ffff 0.8 0.99 && break
    title_shown started || break
done
wait_for 5 look share 00ffff 0.8 0.99 || fail "START did not start the game: $looked"
lose_game
# The message over the game, frames and captions included, within 3 px: a
# window manager's word on a frame before it draws it may be a pixel or two
# off the frame it then draws.
box=$(own_window message_open) || fail "no window of the game's own is named as the message"
wait_for 5 eval 'within 3 $(frame_off_frame "$box" "$game_window")' ||
    fail "the message's middle is ($(frame_off_frame "$box" "$game_window")) half pixels from the game's"
close_game
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"

# A desktop at 150% makes the game twice its size, never one and a half.
for factors in 1.5 'screen=1.5;'; do
    QT_SCREEN_SCALE_FACTORS=$factors start_centred_game
    size=$(xdotool getwindowgeometry "$game_window" | sed -n 's/.*Geometry: //p')
    [ "$size" = "688x556" ] || fail "with QT_SCREEN_SCALE_FACTORS=$factors the client area is $size, not twice 344x278"
    close_game
done
echo "PASS: under $window_manager the game's frame opens centred, the message's over it, and 150% on a screen doubles the game"

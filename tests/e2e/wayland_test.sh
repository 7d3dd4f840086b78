#!/usr/bin/env bash
# The game as a native Wayland client, in weston (on its X11 back end, inside
# a virtual display): it deals, plays to the game-over message, which Return
# closes, and survives maximize pressed in the title bar that Qt draws there
# whatever the window's flags say; its close button ends it with status 0.
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
trap end_session EXIT

start_display
export XDG_RUNTIME_DIR=$session_dir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=mokepi-test --width=1024 --height=768 --idle-time=0 \
    >"$session_dir/weston.log" 2>&1 &
session_pids+=($!)
weston_window() {
    xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }'
}
wait_for 10 test -S "$XDG_RUNTIME_DIR/mokepi-test" || fail "weston did not start: $(cat "$session_dir/weston.log")"
wait_for 10 test -n "$(weston_window)" || fail "weston showed no output window: $(cat "$session_dir/weston.log")"
output=$(weston_window)

# NB Qt's Wayland client never disconnects from the compositor as the game
# ends, leaving every Wayland object it made, and its plugins go before
# LeakSanitizer can name them: no leak check here. The X11 tests and the
# window's tests check the game's own objects for leaks.
env -u DISPLAY WAYLAND_DISPLAY=mokepi-test QT_QPA_PLATFORM=wayland \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0" "${as_player[@]}" "$game" \
    >"$session_dir/game.log" 2>&1 &
game_pid=$!
session_pids+=($game_pid)

# What weston shows, and where in it the game's client area lies: the black
# of the title panel, exactly the client area's size, or all of it when
# maximized.
weston_shot() {
    wait_for 2 xwd -id "$output" -silent -nobdrs -out "$session_dir/output.xwd" || fail "no picture of weston's output"
    shot_ms=$(now_ms)
    convert "$session_dir/output.xwd" -alpha off "$@"
}
black_area() {
    convert "$1" -fill white +opaque black -negate \
        -define connected-components:verbose=true -define connected-components:area-threshold=20000 \
        -connected-components 4 null: | awk '$NF == "srgb(255,255,255)" { print $2; exit }' | tr 'x+' '  '
}
find_client() {
    weston_shot "$session_dir/output.png"
    read -r width height client_x client_y < <(black_area "$session_dir/output.png")
    [ "${width:-0}" -ge "$1" ]
}
wait_for 10 find_client 344 || fail "no game window in weston: $(cat "$session_dir/game.log")"
[ "$width $height" = "344 278" ] || fail "the title panel is ${width}x$height, not the client area's 344x278"

# The shared helpers press and take pictures within the client area.
screenshot() {
    weston_shot -crop "344x278+$client_x+$client_y" +repage "$1"
}
click_at() {
    xdotool mousemove --window "$output" $(($1 + client_x)) $(($2 + client_y)) click 1
}
alive() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game died: $(cat "$session_dir/game.log")"
}
# The title panel covers the field: none of its cyan shows.
title_shown() {
    screenshot "$session_dir/now.png"
    [ "$(convert "$session_dir/now.png" -fill black +opaque '#00ffff' -format '%[fx:maxima]' info:)" = 0 ]
}

# The first press may only give the window the pointer, on a slow machine.
for attempt in 1 2 3; do
    click_at 180 216
    sleep 0.3
    title_shown || break
done
! title_shown || fail "START did not start the game"
# Pairs of whatever is in view until the misses run out; Return after each,
# which only the game-over message takes. Closed, it brings the title back.
for attempt in $(seq 100); do
    alive
    press_cards pair
    sleep 0.35
    xdotool key Return
    sleep 0.1
    title_shown && break
done
title_shown || fail "no game over after $attempt pairs"
echo "ok: played to the game-over message, closed it with Return, the title is back"

# Qt's title bar: its buttons at the right, maximize left of close.
xdotool mousemove --window "$output" $((client_x + 344 - 40)) $((client_y - 15)) click 1
wait_for 5 find_client 900 || fail "maximize did not make the window larger"
sleep 0.5
alive
echo "ok: maximized to ${width}x$height and still running"

xdotool mousemove --window "$output" $((client_x + width - 17)) $((client_y - 15)) click 1
await_game_end
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status: $(cat "$session_dir/game.log")"
echo "PASS: on Wayland the game plays to game over, survives maximize and closes with status 0"

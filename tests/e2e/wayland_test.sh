#!/usr/bin/env bash
# The game as a native Wayland client, in weston (on its X11 back end, inside
# a virtual display): it deals, plays to the game-over message, which Return
# closes, and survives maximize pressed in the title bar that Qt draws there
# whatever the window's flags say; its close button ends it with status 0.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT
need_probe

start_display
make_runtime_dir
# Weston logs every Wayland message it sends, so that a press waits until
# weston has seen the pointer where the press is meant.
weston --backend=x11-backend.so --socket=mokepi-test --width=1024 --height=768 --idle-time=0 \
    --logger-scopes=log,proto --log="$session_dir/weston.log" >"$session_dir/weston.out" 2>&1 &
session_pids+=($!)
weston_window() {
    xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }'
}
wait_for 10 test -S "$XDG_RUNTIME_DIR/mokepi-test" || fail "weston did not start: $(cat "$session_dir/weston.out")"
wait_for 10 test -n "$(weston_window)" || fail "weston showed no output window: $(cat "$session_dir/weston.out")"
output=$(weston_window)

# Weston's X11 back end follows the pointer by how far it moved, from where it
# believed it was, held within its output: only pushed to one corner and then
# the other does it stand where the X pointer does. Every move is then waited
# for until weston has passed it on to a client, and a press lands at the
# place it was aimed at.
pointer_events() {
    grep -cE ' ev wl_pointer@[0-9]+\.(enter|motion)\(' "$session_dir/weston.log" || true
}
more_pointer_events() {
    [ "$(pointer_events)" -gt "$1" ]
}
point_at() {
    local seen
    [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" != "x:$1 y:$2" ] || return 0
    seen=$(pointer_events)
    xdotool mousemove --sync --window "$output" "$1" "$2"
    wait_for 5 more_pointer_events "$seen" || fail "weston did not see the pointer move to ($1, $2)"
}
press_at() {
    point_at "$1" "$2"
    xdotool click 1
}
xdotool mousemove --sync --window "$output" 1023 767
point_at 0 0
grep -E ' ev wl_pointer@[0-9]+\.(enter|motion)\(' "$session_dir/weston.log" | tail -n1 | grep -q ', 0\.000000, 0\.000000)$' ||
    fail "weston's pointer is not in its corner: $(grep -E ' ev wl_pointer' "$session_dir/weston.log" | tail -n1)"

# NB Qt's Wayland client never disconnects from the compositor as the game
# ends, leaving every Wayland object it made, and its plugins go before
# LeakSanitizer can name them: no leak check here. The X11 tests and the
# window's tests check the game's own objects for leaks.
env -u DISPLAY WAYLAND_DISPLAY=mokepi-test QT_QPA_PLATFORM=wayland \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0" "${as_player[@]}" "$game" \
    >"$session_dir/game.log" 2>&1 &
game_pid=$!
session_pids+=($game_pid)

# Where in weston's output the game's client area lies: where the title panel
# shows whole, and the black of the panel exactly the client area's size; or
# all of the client area's black when maximized.
find_title() {
    picture=(--window "$output")
    read -r client_x client_y < <(look --save "$session_dir/output.png" title-at 1 || true)
    [ -n "${client_x:-}" ]
}
find_client() {
    picture=(--window "$output")
    read -r width height client_x client_y < <(look --save "$session_dir/output.png" region 000000 || true)
    [ "${width:-0}" -ge "$1" ]
}
wait_for 10 find_title || fail "no title panel in weston: $looked; $(cat "$session_dir/game.log")"
title_x=$client_x title_y=$client_y
find_client 344 || fail "no black of the title panel in weston"
[ "$width $height $client_x $client_y" = "344 278 $title_x $title_y" ] ||
    fail "the title panel's black is ${width}x$height at ($client_x, $client_y)," \
        "not the client area's 344x278 at ($title_x, $title_y)"
# The shared helpers press and look within the client area.
picture=(--window "$output" --crop "$client_x" "$client_y" 344 278)
click_at() {
    press_at $(($1 + client_x)) $(($2 + client_y))
}
alive() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game died: $(cat "$session_dir/game.log")"
}

start_play
# Pairs of whatever is in view until the misses run out; Return after each,
# which only the game-over message takes. Closed, it brings the title back.
for attempt in $(seq 100); do
    alive
    press_cards pair
    sleep 0.35
    xdotool key Return
    sleep 0.1
    title_shown now && break
done
title_shown now || fail "no game over after $attempt pairs: $looked"
echo "ok: played to the game-over message, closed it with Return, the title is back"

# Qt's title bar: its buttons at the right, maximize left of close.
press_at $((client_x + 344 - 40)) $((client_y - 15))
wait_for 5 find_client 900 || fail "maximize did not make the window larger"
sleep 0.5
alive
echo "ok: maximized to ${width}x$height and still running"

press_at $((client_x + width - 17)) $((client_y - 15))
await_game_end
[ "$game_status" -eq 0 ] || fail "the game ended with status $game_status: $(cat "$session_dir/game.log")"
echo "PASS: on Wayland the game plays to game over, survives maximize and closes with status 0"

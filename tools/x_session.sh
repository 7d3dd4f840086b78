# x_session.sh: a private X display with a window manager, for driving the real
# program as a person would. Sourced by the end-to-end tests, the benchmarks
# and scripts/check-fresh; defines functions and does nothing until one is
# called.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command until it succeeds, or gives up after the given seconds.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# The probe that reads pictures of the windows (tools/probe), named by the
# caller in MOKEPI_PROBE.
need_probe() {
    [ -x "${MOKEPI_PROBE:-}" ] || fail "no probe to read the screen with: set MOKEPI_PROBE to a build's tools/probe/probe"
}
probe() {
    need_probe
    "$MOKEPI_PROBE" "$@"
}

# Ends whatever the session started; its callers run it on exit. A test that
# failed keeps its pictures and logs, and says where.
session_dir=
runtime_dir=
session_pids=()
end_session() {
    local status=$? pid killer
    if [ ${#session_pids[@]} -gt 0 ]; then
        for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        # Whatever does not end when told to, a shell stuck in its start-up
        # say, is made to ten seconds later; the timer holds none of the
        # test's output.
        (sleep 10 && kill -KILL "${session_pids[@]}") >/dev/null 2>&1 &
        killer=$!
        wait "${session_pids[@]}" 2>/dev/null || true
        kill "$killer" 2>/dev/null || true
    fi
    [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
    [ -n "$session_dir" ] || return 0
    if [ $status -eq 0 ]; then
        rm -rf "$session_dir"
    else
        echo "pictures and logs kept in $session_dir" >&2
    fi
}

# The session's own XDG_RUNTIME_DIR, for its sockets and buses: a short path,
# since a socket's may be no longer than 107 bytes and a build tree's can be.
make_runtime_dir() {
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_dir
}

# The session's folder: the one the caller names in MOKEPI_ARTIFACTS, or
# autopkgtest's, emptied; or a fresh one.
make_session_dir() {
    local named=${MOKEPI_ARTIFACTS:-${AUTOPKGTEST_ARTIFACTS:+$AUTOPKGTEST_ARTIFACTS/$(basename "$0" .sh)}}
    if [ -n "$named" ]; then
        rm -rf "$named"
        mkdir -p "$named"
        session_dir=$(cd "$named" && pwd)
    else
        session_dir=$(mktemp -d)
    fi
}

# A virtual display alone, 1024x768 unless sized; sets DISPLAY.
#   start_display [WIDTHxHEIGHT]
start_display() {
    make_session_dir
    # The tools whose output the tests read speak C to them; the game keeps
    # the caller's locale: "${as_player[@]}" runs a command in it.
    as_player=(env "LC_ALL=${LC_ALL-}")
    export LC_ALL=C
    # Without -noreset the server starts over whenever its last client leaves,
    # refusing whoever connects meanwhile: the window manager after a probe,
    # the next game after the last.
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
    session_pids+=($!)
    wait_for 10 test -s "$session_dir/display" || fail "Xvfb did not start: $(cat "$session_dir/xvfb.log")"
    export DISPLAY=":$(head -n1 "$session_dir/display")"
    wait_for 10 xdpyinfo || fail "Xvfb takes no connections on $DISPLAY: $(cat "$session_dir/xvfb.log")"
}

# Openbox names itself early in its start-up, but overlooks windows mapped
# before it has looked over the screen and published its (empty) list of
# clients.
window_manager_ready() {
    xprop -root _NET_CLIENT_LIST | grep -q "window id"
}

# A window manager on the display, openbox unless named; its settings, if it
# writes any, go to the session's own folder.
start_window_manager() {
    local wm=${1:-openbox}
    if [ "$wm" = fluxbox ]; then
        # No wallpaper: fluxbox would set its style's with a helper that,
        # failing on a bare display, opens a message over the windows.
        mkdir -p "$session_dir/.fluxbox"
        echo 'background: none' >"$session_dir/.fluxbox/overlay"
        echo "session.styleOverlay: $session_dir/.fluxbox/overlay" >"$session_dir/.fluxbox/init"
    fi
    HOME=$session_dir "$wm" >"$session_dir/$wm.log" 2>&1 &
    session_pids+=($!)
    wait_for 10 window_manager_ready || fail "$wm did not finish starting: $(cat "$session_dir/$wm.log")"
}

# A virtual display with a window manager on it.
start_session() {
    start_display
    start_window_manager
}

# The visible windows whose caption matches a pattern, and a window's
# caption. Captions are UTF-8, which xdotool reads in a UTF-8 locale only.
windows_named() {
    LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "$1"
}

caption_of() {
    LC_ALL=C.UTF-8 xdotool getwindowname "$1"
}

# Starts the game on this display, whatever platform the caller's Qt is set
# to; sets game_pid and game_window, and shows the probe the window's client
# area (picture).
start_game() {
    need_probe
    QT_QPA_PLATFORM=xcb "${as_player[@]}" "$1" >"$session_dir/game.log" 2>&1 &
    game_pid=$!
    session_pids+=($game_pid)
    wait_for 10 windows_named 'もけぴそろえ' || fail "no game window appeared: $(cat "$session_dir/game.log")"
    game_window=$(windows_named 'もけぴそろえ' | head -n1)
    picture=(--window "$game_window")
}

# Prints twice the middle of a window's frame, across and down: whole pixels.
frame_middle() {
    local left right top bottom x y width height
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y width height < <(xwininfo -id "$1" |
        awk '/Absolute upper-left [XY]|Width|Height/ { at = at $NF " " } END { print at }')
    echo $((2 * (x - left) + left + width + right)) $((2 * (y - top) + top + height + bottom))
}

# Prints twice the distance, across and down, from the middle of the game
# window's frame to the middle of the work area: in whole pixels, so that 2
# is within one pixel.
frame_off_centre() {
    local x y area_x area_y area_width area_height
    read -r x y < <(frame_middle "$game_window")
    read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
    echo $((x - 2 * area_x - area_width)) $((y - 2 * area_y - area_height))
}

# Whether the frame's middle is within that many pixels of the work area's.
frame_centred() {
    local off_x off_y
    read -r off_x off_y < <(frame_off_centre)
    [ "${off_x#-}" -le $((2 * $1)) ] && [ "${off_y#-}" -le $((2 * $1)) ]
}

# Clicks at a place in the window's client area.
click_at() {
    xdotool mousemove --window "$game_window" "$1" "$2" click 1
}

# Asks the probe about a picture of the game taken now, keeping the picture as
# a PNG when the first argument is --save FILE. The server may refuse a
# picture for a moment, while a window is mapped over it: then again.
look() {
    local deadline=$((SECONDS + 2)) status
    need_probe
    while :; do
        status=0
        probe "${picture[@]}" "$@" 2>"$session_dir/probe.err" || status=$?
        [ $status -eq 2 ] && [ $SECONDS -lt $deadline ] || break
        sleep 0.05
    done
    [ $status -ne 2 ] || fail "the probe gave no answer: $(cat "$session_dir/probe.err")"
    looked=$(cat "$session_dir/probe.err")
    return $status
}

# Saves the window's client area as a PNG.
screenshot() {
    look --save "$1"
}

# Whether the game is still running and shows its title panel; the picture is
# kept under the given name, and what it lacks in $looked.
title_shown() {
    kill -0 "$game_pid" 2>/dev/null || { looked="the game is not running"; return 1; }
    look --save "$session_dir/$1.png" title
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Closes the window as its close button would, and waits for the program to
# end; sets game_status.
close_game() {
    wmctrl -i -c "$game_window"
    await_game_end
}

# Waits for the program to end once its window has been closed; sets
# game_status.
await_game_end() {
    local deadline=$((SECONDS + 10))
    while kill -0 "$game_pid" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            # Where it hangs, for whoever reads the artifacts.
            ! command -v gdb >/dev/null ||
                gdb -batch -p "$game_pid" -ex "thread apply all bt" >"$session_dir/game-stacks.txt" 2>&1 || true
            fail "the game did not end when its window was closed"
        fi
        sleep 0.1
    done
    game_status=0
    wait "$game_pid" || game_status=$?
}

# Presses START once the title panel shows, and waits for the field with
# its cards.
start_play() {
    wait_for 5 title_shown title || fail "the title panel is not shown: $looked"
    click_at 180 216
    wait_for 5 look share 00ffff 0.8 0.99 || fail "START did not start the game: $looked"
}

# Presses the first of the cards seen now, alone in view and far from others
# first; with "pair", the second as well. The picture is read within a few
# milliseconds: the cards, one pixel a tick, have not drifted far from where
# they were seen when the press lands.
press_cards() {
    local places x y
    places=$(look --save "$session_dir/field.png" cards | head -n "$([ "$1" = pair ] && echo 2 || echo 1)")
    [ -n "$places" ] || fail "no card to press"
    while read -r x y _; do
        click_at "$x" "$y"
    done <<<"$places"
}

# How many cards a picture of the field shows face up, counting those alone
# in view, each exactly one of the game's five faces: sets faces.
count_faces() {
    faces=$(probe --file "$1" faces) || fail "no count of the faces in $1"
}

# The game-over message's window, while it is open.
message_open() {
    windows_named '^GAME OVER$'
}

# Presses pairs of whatever cards are in view until the misses run out and
# the game-over message opens.
lose_game() {
    local attempt
    for attempt in $(seq 100); do
        message_open >/dev/null && break
        press_cards pair
        sleep 0.35
    done
    wait_for 5 message_open || fail "no game-over message after $attempt pairs"
}

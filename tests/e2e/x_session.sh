# x_session.sh: a private X display with a window manager, for driving the real
# program as a person would. Sourced by the end-to-end tests; defines functions
# and does nothing until one is called.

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

# Ends whatever the session started; its callers run it on exit.
session_dir=
session_pids=()
end_session() {
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -z "$session_dir" ] || rm -rf "$session_dir"
}

# A virtual display alone; sets DISPLAY.
start_display() {
    session_dir=$(mktemp -d)
    # The tools whose output the tests read speak C to them; the game keeps
    # the caller's locale: "${as_player[@]}" runs a command in it.
    as_player=(env "LC_ALL=${LC_ALL-}")
    export LC_ALL=C
    # Without -noreset the server starts over whenever its last client leaves,
    # refusing whoever connects meanwhile: the window manager after a probe,
    # the next game after the last.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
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
# to; sets game_pid and game_window.
start_game() {
    QT_QPA_PLATFORM=xcb "${as_player[@]}" "$1" >"$session_dir/game.log" 2>&1 &
    game_pid=$!
    session_pids+=($game_pid)
    wait_for 10 windows_named 'もけぴそろえ' || fail "no game window appeared: $(cat "$session_dir/game.log")"
    game_window=$(windows_named 'もけぴそろえ' | head -n1)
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

# Saves the window's client area as a PNG, taken in one request (xwd) so
# that the cards have not moved on meanwhile. The server may refuse for a
# moment, while a window is mapped over it: then again.
screenshot() {
    wait_for 2 xwd -id "$game_window" -silent -nobdrs -out "$1.xwd" ||
        fail "no picture of the game's window: $(xwd -id "$game_window" -silent -nobdrs -out "$1.xwd" 2>&1)"
    shot_ms=$(now_ms)
    convert "$1.xwd" -alpha off "$1"
    rm -f "$1.xwd"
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
        [ $SECONDS -lt $deadline ] || fail "the game did not end when its window was closed"
        sleep 0.1
    done
    game_status=0
    wait "$game_pid" || game_status=$?
}

# Prints "x y left top width height" for every card-sized shape in a
# screenshot of the field (whatever is not the window's cyan): its middle and
# its bounds. A head alone in view is 30 x 30; those come first, the farthest
# from any other first, as the least likely to have another drift over them.
card_places() {
    convert "$1" -fill white +opaque '#00ffff' -fill black -opaque '#00ffff' \
        -define connected-components:verbose=true -define connected-components:area-threshold=50 \
        -connected-components 8 null: |
        awk '$NF == "srgb(255,255,255)" && $4 >= 300 {
            split($3, c, ","); split($2, b, /[x+]/)
            n++; x[n] = c[1]; y[n] = c[2]; line[n] = sprintf("%d %d %d %d %d %d", c[1], c[2], b[3], b[4], b[1], b[2])
            alone[n] = b[1] == 30 && b[2] == 30
        }
        END {
            for (i = 1; i <= n; i++) {
                clear = 1e9
                for (j = 1; j <= n; j++)
                    if (j != i && (d = (x[i] - x[j]) ^ 2 + (y[i] - y[j]) ^ 2) < clear) clear = d
                printf "%d %d %s\n", !alone[i], -int(sqrt(clear)), line[i]
            }
        }' | sort -n -k1,1 -k2,2 | cut -d' ' -f3-
}

# Presses the first of the cards seen now; with "pair", the second as well.
# Finding them in a picture takes a good part of a second on a slow machine,
# while they drift on: each is pressed where its drift between two pictures
# has taken it by then.
press_cards() {
    screenshot "$session_dir/before.png"
    local before_ms=$shot_ms
    sleep 0.05
    screenshot "$session_dir/field.png"
    local field_ms=$shot_ms places
    places=$(card_places "$session_dir/field.png" | head -n "$([ "$1" = pair ] && echo 2 || echo 1)")
    [ -n "$places" ] || fail "no card to press"
    local earlier x y
    earlier=$(card_places "$session_dir/before.png")
    while read -r x y _; do
        read -r x y < <(awk -v x="$x" -v y="$y" -v dt=$((field_ms - before_ms)) -v ahead=$(($(now_ms) - field_ms)) '
            { d = ($1 - x) ^ 2 + ($2 - y) ^ 2; if (!seen || d < best) { best = d; bx = $1; by = $2; seen = 1 } }
            END {
                if (!seen || best > 100 || dt <= 0) { bx = x; by = y }
                px = x + (x - bx) * ahead / dt; py = y + (y - by) * ahead / dt
                printf "%d %d\n", (px < 0 ? 0 : (px > 343 ? 343 : px)), (py < 0 ? 0 : (py > 277 ? 277 : py))
            }' <<<"$earlier")
        click_at "$x" "$y"
    done <<<"$places"
}

# How many pixels differ between two pictures, as a whole number: newer
# ImageMagick prints the share too, and the count as a decimal.
pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true
}

# How many cards a screenshot of the field shows face up, counting those alone
# in view: each exactly one of the game's five faces.
faces_up() {
    local assets count=0 x y left top width height face
    assets=$(dirname "${BASH_SOURCE[0]}")/../../assets
    while read -r x y left top width height; do
        [ "$width" = 30 ] && [ "$height" = 30 ] || continue
        convert "$1" -crop "32x32+$((left - 1))+$((top - 1))" +repage "$session_dir/card.png"
        for face in "$assets"/mokepi[0-4].gif; do
            if [ "$(pixels_differing "$session_dir/card.png" "$face")" = 0 ]; then
                count=$((count + 1))
                break
            fi
        done
    done < <(card_places "$1")
    echo "$count"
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

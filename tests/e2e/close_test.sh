#!/usr/bin/env bash
# Closes the real game's window in every state of play: it must end at once
# with status 0, however far the game has got. Each close counts only once the
# screen has shown the state it was made in; cards drift, so a try that could
# not be shown is made again.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT

# Brings the game to the state and takes a picture of the screen there.
reach() {
    case "$1" in
    one-card-picked)
        press_cards one
        sleep 0.1
        ;;
    pair-shown)
        press_cards pair
        pressed=$(now_ms)
        # A busy game takes a while to draw the presses: the screen is read
        # until it shows the pair, while there is time left to close on it.
        until [ "$(look --save "$session_dir/shown.png" faces)" = 2 ] ||
            [ $(($(now_ms) - pressed)) -ge 100 ]; do :; done
        return
        ;;
    game-over-message)
        lose_game
        message=$(message_open | head -n1)
        # Mapped is not yet painted: the box must show its face and text.
        wait_for 2 message_painted || true
        ;;
    esac
    screenshot "$session_dir/shown.png"
}

message_painted() {
    probe --window "$message" --save "$session_dir/message.png" message
}

# Whether the screen showed the state the game was closed in, read once the
# close was sent: a pair shows for only 176 ms from its second press.
showed() {
    case "$1" in
    title) probe --file "$session_dir/shown.png" title ;;
    one-card-picked) count_faces "$session_dir/shown.png" && [ "$faces" = 1 ] ;;
    pair-shown) count_faces "$session_dir/shown.png" && [ $((closed - pressed)) -lt 150 ] && [ "$faces" = 2 ] ;;
    game-over-message) probe --file "$session_dir/message.png" message ;;
    esac
}

start_session
for state in title one-card-picked pair-shown game-over-message; do
    shown=no
    for attempt in $(seq 10); do
        start_game "$game"
        if [ "$state" = title ]; then
            wait_for 5 title_shown title || true
        else
            start_play
        fi
        rm -f "$session_dir/message.png"
        reach "$state"
        closed=$(now_ms)
        close_game
        [ "$game_status" -eq 0 ] || fail "closed with $state showing, the game ended with status $game_status: $(cat "$session_dir/game.log")"
        if showed "$state"; then
            shown=yes
            break
        fi
        count_faces "$session_dir/shown.png"
        echo "try $attempt: the screen did not show $state before the close ($faces cards face up, closed $((closed - ${pressed:-closed})) ms after the last press); again"
    done
    [ $shown = yes ] || fail "in ten tries the screen never showed $state before the close"
    echo "ok: closed with $state showing, status 0"
done
echo "PASS: the game ends with status 0 when closed in every state"

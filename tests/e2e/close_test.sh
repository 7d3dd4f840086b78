#!/usr/bin/env bash
# Closes the real game's window in every state of play: it must end at once
# with status 0, however far the game has got.
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
trap end_session EXIT

start_session
for state in title one-card-picked pair-shown game-over-message; do
    start_game "$game"
    sleep 0.3
    if [ "$state" != title ]; then
        click_at 180 216
        sleep 0.3
    fi
    case "$state" in
    one-card-picked) press_cards one ;;
    pair-shown) press_cards pair ;;  # and closed within the pair's 176 ms
    game-over-message) lose_game ;;
    esac
    close_game
    [ "$game_status" -eq 0 ] || fail "closed with $state showing, the game ended with status $game_status: $(cat "$session_dir/game.log")"
    echo "ok: closed with $state showing, status 0"
done
echo "PASS: the game ends with status 0 when closed in every state"

#!/usr/bin/env bash
# kwin_session.sh: KWin on Wayland of its own, drawing into a window of a
# private virtual X display, in which it runs one command and then ends.
#   kwin_session.sh [KWIN OPTION...] -- COMMAND...
# The command finds KWin through WAYLAND_DISPLAY, XDG_RUNTIME_DIR and
# DBUS_SESSION_BUS_ADDRESS, and its output as the X window KWIN_OUTPUT on
# DISPLAY, where pictures are taken and presses made.
set -euo pipefail

kwin_options=()
while [ "$1" != -- ]; do
    kwin_options+=("$1")
    shift
done
shift

dir=$(mktemp -d)
pids=()
end() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap end EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
wait_for() {
    local tries=$1
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$dir/display" || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
export DISPLAY=":$(head -n1 "$dir/display")"

export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
export WAYLAND_DISPLAY=mokepi-kwin
dbus-daemon --session --nofork --address="unix:path=$dir/session_bus" --print-address=3 \
    3>"$dir/session_address" 2>"$dir/session.log" &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/session_bus
wait_for 100 test -s "$dir/session_address" || fail "no session bus: $(cat "$dir/session.log")"

# Debian's kwin_wayland carries a file capability, which a container's
# bounding set may refuse to grant at exec: a copy carries none, and needs
# none here.
cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
# Composited in software, on the X11 back end: its output is an X window.
KWIN_COMPOSE=Q QT_QPA_PLATFORM=xcb "$dir/kwin_wayland" --x11-display "$DISPLAY" --socket "$WAYLAND_DISPLAY" \
    "${kwin_options[@]}" >"$dir/kwin.log" 2>&1 &
kwin=$!
pids+=($kwin)
output_window() {
    xwininfo -root -tree | awk '/"KDE Wayland Compositor/ { print $1; exit }'
}
kwin_ready() {
    kill -0 "$kwin" 2>/dev/null || fail "kwin_wayland ended at start: $(tail -n 20 "$dir/kwin.log")"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -n "$(output_window)" ] &&
        gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1
}
wait_for 300 kwin_ready || fail "kwin_wayland did not start: $(tail -n 20 "$dir/kwin.log")"
export KWIN_OUTPUT
KWIN_OUTPUT=$(output_window)

status=0
"$@" || status=$?
kill -0 "$kwin" 2>/dev/null || fail "kwin_wayland died: $(tail -n 20 "$dir/kwin.log")"
exit "$status"

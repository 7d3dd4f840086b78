#!/usr/bin/env bash
# kwin_session.sh: KWin on Wayland of its own, drawing into a window of a
# private virtual X display, in which it runs one command and then ends.
#   kwin_session.sh [KWIN OPTION...] -- COMMAND...
# The command finds KWin through WAYLAND_DISPLAY, XDG_RUNTIME_DIR and
# DBUS_SESSION_BUS_ADDRESS, and its output as the X window KWIN_OUTPUT on
# DISPLAY, where pictures are taken and presses made. With --xwayland, KWin's
# Xwayland too, as KWIN_XWAYLAND_DISPLAY and KWIN_XWAYLAND_XAUTHORITY.
set -euo pipefail

kwin_options=()
width=1024 height=768 scale=1 xwayland=
while [ "$1" != -- ]; do
    case $1 in
    --width) width=$2 ;;
    --height) height=$2 ;;
    --scale) scale=$2 ;;
    --xwayland) xwayland=yes ;;
    esac
    kwin_options+=("$1")
    shift
done
shift

source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT
# The virtual display KWin draws into, as large as its output: the logical
# size in KWin's options, scaled.
start_display "$(awk -v w="$width" -v h="$height" -v s="$scale" 'BEGIN { printf "%dx%d", w * s, h * s }')"
dir=$session_dir

export HOME=$dir/home
mkdir -p "$HOME"
make_runtime_dir
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
export WAYLAND_DISPLAY=mokepi-kwin
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/session_bus" --print-address=3 \
    3>"$dir/session_address" 2>"$dir/session.log" &
session_pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/session_bus
wait_for 10 test -s "$dir/session_address" || fail "no session bus: $(cat "$dir/session.log")"

# Debian's kwin_wayland carries a file capability, which a container's
# bounding set may refuse to grant at exec: a copy carries none, and needs
# none here.
cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
# Xwayland's display and its key, told by a script KWin starts once Xwayland
# is up, with them in its environment.
if [ -n "$xwayland" ]; then
    printf '#!/bin/sh\necho "$DISPLAY $XAUTHORITY" >"%s.part" && mv "%s.part" "%s"\n' \
        "$dir/xwayland" "$dir/xwayland" "$dir/xwayland" >"$dir/tell_xwayland"
    chmod +x "$dir/tell_xwayland"
    kwin_options+=("$dir/tell_xwayland")
fi
# Composited in software, on the X11 back end: its output is an X window.
KWIN_COMPOSE=Q QT_QPA_PLATFORM=xcb "$dir/kwin_wayland" --x11-display "$DISPLAY" --socket "$WAYLAND_DISPLAY" \
    "${kwin_options[@]}" >"$dir/kwin.log" 2>&1 &
kwin=$!
session_pids+=($kwin)
output_window() {
    xwininfo -root -tree | awk '/"KDE Wayland Compositor/ { print $1; exit }'
}
kwin_ready() {
    kill -0 "$kwin" 2>/dev/null || fail "kwin_wayland ended at start: $(tail -n 20 "$dir/kwin.log")"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -n "$(output_window)" ] &&
        gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1
}
wait_for 30 kwin_ready || fail "kwin_wayland did not start: $(tail -n 20 "$dir/kwin.log")"
export KWIN_OUTPUT
KWIN_OUTPUT=$(output_window)
if [ -n "$xwayland" ]; then
    wait_for 30 test -s "$dir/xwayland" || fail "KWin started no Xwayland: $(tail -n 20 "$dir/kwin.log")"
    read -r KWIN_XWAYLAND_DISPLAY KWIN_XWAYLAND_XAUTHORITY <"$dir/xwayland"
    export KWIN_XWAYLAND_DISPLAY KWIN_XWAYLAND_XAUTHORITY
fi
# KWin 6 sizes its window by --scale but leaves the output at 1: its scale
# comes from kscreen-doctor, as from the desktop's display settings.
if [ "$scale" != 1 ] && command -v kscreen-doctor >/dev/null; then
    output=$(LC_ALL=C.UTF-8 kscreen-doctor -j 2>/dev/null | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["outputs"][0]["name"])') ||
        fail "kscreen-doctor lists no output"
    LC_ALL=C.UTF-8 kscreen-doctor "output.$output.scale.$scale" >"$dir/kscreen-doctor.log" 2>&1 ||
        fail "kscreen-doctor did not scale $output: $(tail -n 5 "$dir/kscreen-doctor.log")"
fi

status=0
"${as_player[@]}" "$@" || status=$?
kill -0 "$kwin" 2>/dev/null || fail "kwin_wayland died: $(tail -n 20 "$dir/kwin.log")"
exit "$status"

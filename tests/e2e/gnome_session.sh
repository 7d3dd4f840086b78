#!/usr/bin/env bash
# gnome_session.sh: a headless GNOME Shell on Wayland of its own, private
# buses and all, in which it runs one command and then ends.
#   gnome_session.sh [--scale SCALE] WIDTHxHEIGHT COMMAND...
# The command finds the shell through WAYLAND_DISPLAY, XDG_RUNTIME_DIR and
# DBUS_SESSION_BUS_ADDRESS.
set -euo pipefail

# mutter gives up at start when it finds logind's seats but no session of
# its own on them: they are hidden, in a mount namespace of the session's. A
# system without any (a chroot, a container) needs no namespace.
if [ -n "$(ls -A /run/systemd/seats 2>/dev/null)" ] && [ -z "${MOKEPI_GNOME_NAMESPACE:-}" ]; then
    as_owner=()
    [ "$(id -u)" -eq 0 ] || as_owner=(--map-root-user)
    MOKEPI_GNOME_NAMESPACE=1 exec unshare "${as_owner[@]}" --mount --propagation private "$0" "$@"
fi
[ -z "${MOKEPI_GNOME_NAMESPACE:-}" ] || mount -t tmpfs tmpfs /run/systemd/seats

scale=1
if [ "$1" = --scale ]; then
    scale=$2
    shift 2
fi
monitor=$1
shift
source "$(dirname "$0")/../../tools/x_session.sh"
trap end_session EXIT
make_session_dir
dir=$session_dir
make_runtime_dir

# The shell's own calls to the system bus (accounts, power) answered by one
# that has nothing on it, rather than the machine's.
cat >"$dir/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_type="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$dir/system.conf" --nofork --print-address=3 3>"$dir/system_address" 2>"$dir/system.log" &
session_pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus
export HOME=$dir/home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
export WAYLAND_DISPLAY=mokepi-gnome
# As GNOME's own session names itself: the shell then takes GNOME's settings
# (modal dialogs attached to their windows, among them), and the game its
# desktop's look, as a player's do.
export XDG_CURRENT_DESKTOP=GNOME

dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/session_bus" --print-address=3 \
    3>"$dir/session_address" 2>"$dir/session.log" &
session_pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/session_bus
wait_for 10 test -s "$dir/session_address" -a -s "$dir/system_address" ||
    fail "no buses: $(cat "$dir/session.log" "$dir/system.log")"

# No animations to wait out, windows appear and change at once; no
# notification banner over them (a session without a display manager is told
# it cannot lock the screen).
gsettings set org.gnome.desktop.interface enable-animations false
gsettings set org.gnome.desktop.notifications show-banners false
# A scale between whole ones is offered only with the monitor's framebuffer
# scaled, still an experiment of mutter's.
[ "$scale" = 1 ] || gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"

# What the shell itself does to a window, and where it keeps it, the test
# asks through the shell's Eval, which answers only in its unsafe mode: an
# extension of the session's own turns it on, in the form the shell's
# version loads (a module from GNOME 45).
extension=$HOME/.local/share/gnome-shell/extensions/eval@mokepi.test
mkdir -p "$extension"
shell_version=$(LC_ALL=C gnome-shell --version | grep -o '[0-9]*' | head -n 1)
echo "{\"uuid\": \"eval@mokepi.test\", \"name\": \"eval\", \"description\": \"the test's Eval\", \
\"shell-version\": [\"$shell_version\"]}" >"$extension/metadata.json"
if [ "$shell_version" -ge 45 ]; then
    echo 'export default class { enable() { global.context.unsafe_mode = true; } disable() {} }'
else
    echo 'function init() { return { enable() { global.context.unsafe_mode = true; }, disable() {} }; }'
fi >"$extension/extension.js"
gsettings set org.gnome.shell enabled-extensions "['eval@mokepi.test']"

# The shell moves a remote pointer to a place only on a screen cast, which
# it streams through PipeWire; nothing need watch it.
pipewire >"$dir/pipewire.log" 2>&1 &
session_pids+=($!)

# Ready once its screenshots and remote input answer on the bus.
shell_ready() {
    gdbus introspect --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot >/dev/null 2>&1 &&
        gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop --object-path /org/gnome/Mutter/RemoteDesktop >/dev/null 2>&1
}
shell_running_and_ready() {
    kill -0 "$shell" 2>/dev/null || fail "gnome-shell ended at start: $(tail -n 20 "$dir/shell.log")"
    shell_ready
}
# Until its start-up ends the shell keeps a pane over all windows that takes
# every pointer event; it ends it once the backgrounds it waits for have
# loaded, and a change of the monitors before then puts new ones in their
# place, for which it never waits: the pane then stays. The shell logs the
# end of its start-up.
started() {
    kill -0 "$shell" 2>/dev/null || fail "gnome-shell ended at start: $(tail -n 20 "$dir/shell.log")"
    grep -qF "GNOME Shell started at" "$dir/shell.log"
}
# Starts the shell and waits for the end of its start-up; false if it never
# ends, the shell's stacks then kept and the shell killed.
start_shell() {
    gnome-shell --headless --wayland --no-x11 --virtual-monitor "$monitor" --wayland-display="$WAYLAND_DISPLAY" \
        >"$dir/shell.log" 2>&1 &
    shell=$!
    session_pids+=($shell)
    wait_for 30 shell_running_and_ready || fail "gnome-shell did not start: $(tail -n 20 "$dir/shell.log")"
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "gnome-shell has no Wayland socket: $(tail -n 20 "$dir/shell.log")"
    wait_for 30 started && return
    ! command -v gdb >/dev/null || gdb -batch -p "$shell" -ex "thread apply all bt" >"$dir/shell-stacks.txt" 2>&1 || true
    # With the child it forked, which holds its sockets and its names on the
    # bus until it ends.
    local children
    children=$(cat /proc/"$shell"/task/*/children 2>/dev/null || true)
    kill -KILL "$shell" $children 2>/dev/null || true
    wait "$shell" 2>/dev/null || true
    wait_for 10 eval '! gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.gnome.Shell | grep -q true' ||
        fail "the first gnome-shell's names stayed on the bus"
    return 1
}
# GNOME 43 now and then never ends its start-up (three times in some
# hundreds of sessions, on busy machines): it forks to start ibus-daemon
# and runs JavaScript in the child before its exec, where the child can
# deadlock on a lock another thread held, and waits for the child for
# good. A second shell then.
if ! start_shell; then
    mv "$dir/shell.log" "$dir/first-shell.log"
    echo "gnome-shell did not end its start-up in 30 s; starting it again (first-shell.log, shell-stacks.txt)" >&2
    start_shell || fail "gnome-shell did not end its start-up, twice: $(tail -n 20 "$dir/shell.log")"
fi
[ "$scale" = 1 ] || /usr/bin/python3 "$(dirname "$0")/gnome_scale.py" "$scale"

status=0
"$@" || status=$?
kill -0 "$shell" 2>/dev/null || fail "gnome-shell died: $(tail -n 20 "$dir/shell.log")"
exit "$status"

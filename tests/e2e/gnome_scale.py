# gnome_scale.py: scales the shell's one monitor, as its display settings
# would, to the scale it offers nearest the one asked for; prints the scale
# it took.
#   gnome_scale.py SCALE
import os
import sys

import dbus

sys.path.insert(0, os.path.dirname(__file__))
from desktop_game import fail, wait_for  # noqa: E402

# Kept for the session alone: a lasting change asks the player to confirm it.
TEMPORARY = 1


def main():
    wanted = float(sys.argv[1])
    config = dbus.Interface(dbus.SessionBus().get_object("org.gnome.Mutter.DisplayConfig",
                                                         "/org/gnome/Mutter/DisplayConfig"),
                            "org.gnome.Mutter.DisplayConfig")
    serial, monitors, _, _ = config.GetCurrentState()
    if len(monitors) != 1:
        fail("the shell shows %d monitors, not one" % len(monitors))
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next((m for m in modes if m[6].get("is-current")), None)
    if mode is None:
        fail("the monitor %s has no current mode" % connector)
    mode_id, width, height, _, _, scales, _ = mode
    scale = min(scales, key=lambda s: abs(s - wanted))
    config.ApplyMonitorsConfig(serial, TEMPORARY, [(0, 0, scale, dbus.UInt32(0), True, [(connector, mode_id, {})])],
                               {})

    def applied():
        monitor = config.GetCurrentState()[2]
        return monitor and abs(monitor[0][2] - scale) < 1e-6
    wait_for(10, applied, "the shell did not take a scale of %r" % float(scale))
    print("measured: the %dx%d monitor at a scale of %r (offered: %s)"
          % (width, height, float(scale), ", ".join("%g" % s for s in scales)))


if __name__ == "__main__":
    main()

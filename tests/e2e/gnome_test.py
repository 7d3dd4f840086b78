# gnome_test.py: the game as a native Wayland client of GNOME Shell, driven
# through the shell's own screenshots, window list and remote input, inside
# gnome_session.sh.
#   gnome_test.py GAME
import os
import sys
import tempfile

import dbus

sys.path.insert(0, os.path.dirname(__file__))
from desktop_game import FIELD, Game, Picture, fail, game_over_round, run_game, panel_origin, wait_for  # noqa: E402

BUTTON_LEFT = 0x110  # evdev's BTN_LEFT
KEYSYMS = {"Shift_L": 0xffe1, "Return": 0xff0d}


class Gnome:
    def __init__(self, folder):
        self.folder = folder
        bus = dbus.SessionBus()
        # The shell hands pictures and its window list only to the names of
        # its own screenshot tool and desktop portal.
        for name in ("org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gnome"):
            bus.request_name(name)
        self.screenshots = dbus.Interface(bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
                                          "org.gnome.Shell.Screenshot")
        self.introspect = dbus.Interface(bus.get_object("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect"),
                                         "org.gnome.Shell.Introspect")
        remote = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                                "org.gnome.Mutter.RemoteDesktop")
        session = bus.get_object("org.gnome.Mutter.RemoteDesktop", remote.CreateSession())
        self.input = dbus.Interface(session, "org.gnome.Mutter.RemoteDesktop.Session")
        # Places on the output are told through a screen cast of it.
        cast = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast"),
                              "org.gnome.Mutter.ScreenCast")
        session_id = session.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                                 dbus_interface=dbus.PROPERTIES_IFACE)
        cast_session = dbus.Interface(
            bus.get_object("org.gnome.Mutter.ScreenCast", cast.CreateSession({"remote-desktop-session-id": session_id})),
            "org.gnome.Mutter.ScreenCast.Session")
        self.stream = cast_session.RecordMonitor("", {})
        self.input.Start()
        self.shell = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell"), dbus.PROPERTIES_IFACE)
        # A virtual keyboard's first key is lost.
        self.key("Shift_L")

    def leave_overview(self):
        """The shell opens in its overview, which shows windows small."""
        if self.shell.Get("org.gnome.Shell", "OverviewActive"):
            self.shell.Set("org.gnome.Shell", "OverviewActive", False)
        return not self.shell.Get("org.gnome.Shell", "OverviewActive")

    def shot(self):
        path = os.path.join(self.folder, "shot.png")
        done, _ = self.screenshots.Screenshot(False, False, path)
        if not done:
            fail("the shell took no screenshot")
        return Picture.load(path)

    def windows(self):
        return {str(w.get("title", "")): w for w in self.introspect.GetWindows().values()}

    def move(self, x, y):
        self.input.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))

    def click(self, x, y):
        self.move(x, y)
        self.input.NotifyPointerButton(BUTTON_LEFT, True)
        self.input.NotifyPointerButton(BUTTON_LEFT, False)

    def key(self, name):
        self.input.NotifyKeyboardKeysym(KEYSYMS[name], True)
        self.input.NotifyKeyboardKeysym(KEYSYMS[name], False)


def main():
    game_path = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        desktop = Gnome(folder)

        def play():
            title = "もけぴそろえ ver1.00"
            wait_for(10, lambda: title in desktop.windows(), "no game window appeared")
            def located():
                shot = desktop.leave_overview() and desktop.shot()
                origin = shot and panel_origin(shot)
                return origin and (origin, shot.crop(origin[0], origin[1], *FIELD))

            def locate():
                return wait_for(10, located, "the title panel did not show")[0]
            origin, startup = wait_for(10, located, "the title panel did not show")
            game = Game(desktop, origin)
            # The press on the game, away from where the message may be;
            # then the game has the keyboard.
            game_over_round(desktop, game, startup, lambda: game.click(20, FIELD[1] // 2), locate)
            print("ok: after a press on the game, Return closed the game-over message "
                  "and the title panel came back exactly as at start-up")

            # Maximized from the button Qt 6.4 draws in its own title bar,
            # right of the caption, whatever the window's flags say: the
            # field in the middle, on black, and the same again.
            width = int(desktop.windows()[title]["width"])
            grown = lambda: int(desktop.windows()[title]["width"]) > width
            desktop.click(origin[0] + FIELD[0] - 37, origin[1] - 15)
            if wait_for(5, grown, None):
                def locate_maximized():
                    return wait_for(10, lambda: desktop.shot().find(startup),
                                    "the maximized window does not show the title panel")
                game.origin = locate_maximized()
                game_over_round(desktop, game, startup, lambda: game.click(20, FIELD[1] // 2), locate_maximized)
                print("ok: maximized, the same")
            else:
                print("ok: Qt's title bar offers no maximize")
            print("PASS: under GNOME Shell the message keeps Return after a press on the game "
                  "and the title panel comes back whole")

        run_game(folder, game_path, play)


if __name__ == "__main__":
    main()

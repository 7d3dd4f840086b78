# kwin_test.py: the game as a native Wayland client of KWin, inside
# kwin_session.sh: pictures of KWin's output taken by the probe that
# MOKEPI_PROBE names, presses and keys through the X display it draws into,
# window states read and set through KWin scripts.
#   kwin_test.py [--xwayland] GAME [SCALE]
# With --xwayland, the game as an X11 client of KWin's Xwayland
# (kwin_session.sh --xwayland). With KWin's output at a fractional scale,
# the game at that scale.
import json
import math
import os
import sys
import subprocess
import tempfile

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(__file__))
from desktop_game import (FIELD, Game, Picture, asset, fail, game_over_round, lone_cards,  # noqa: E402
                          probe, run_game, wait_for)

TITLE = "もけぴそろえ ver1.00"
# Every window KWin manages, as scripts see them: KWin 6 lists them with
# windowList, KWin 5 with clientList.
ALL_WINDOWS = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
# Every window, handed back.
LIST_WINDOWS = """
// The client area: KWin 6 tells it; KWin 5 tells a Wayland client's buffer,
// which is its client area (KWin draws the frame), and of an X11 client only
// the frame, whose window id is handed back.
answer(%s.map(w => (c => ({
    caption: w.caption, x: c.x, y: c.y, width: c.width, height: c.height,
    x11Frame: !w.clientGeometry && w.windowId ? w.windowId : null,
    frame: [w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width, w.frameGeometry.height],
    area: (a => [a.x, a.y, a.width, a.height])(workspace.clientArea(KWin.PlacementArea, w)),
    active: w.active, fullScreen: w.fullScreen, fullScreenable: w.fullScreenable,
    resizeable: w.resizeable, maximizable: w.maximizable}))(w.clientGeometry || w.bufferGeometry)));
""" % ALL_WINDOWS
# The game window put full screen or back, as its window menu would; what
# it was asked of, handed back.
SET_FULL_SCREEN = """
for (const w of %s)
    if (w.caption == %s)
        w.fullScreen = %%s;
answer(true);
""" % (ALL_WINDOWS, json.dumps(TITLE))
# The game window closed, as its close button or the window menu's Close
# asks KWin to.
CLOSE = """
for (const w of %s)
    if (w.caption == %s)
        w.closeWindow();
answer(true);
""" % (ALL_WINDOWS, json.dumps(TITLE))


class Answers(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/")
        self.last = None

    @dbus.service.method("jp.mokepi.KWinTest", in_signature="s")
    def answer(self, text):
        self.last = text


class KWin:
    def __init__(self, folder, x11):
        # The X display the game runs on, and its key, where it is an X11 client.
        self.folder, self.x11 = folder, x11
        self.output = os.environ["KWIN_OUTPUT"]
        DBusGMainLoop(set_as_default=True)
        bus = dbus.SessionBus()
        self.name = dbus.service.BusName("jp.mokepi.KWinTest", bus)
        self.answers = Answers(bus)
        self.bus = bus
        self.scripts = 0

    def run_script(self, source, what):
        """Runs a KWin script to its end, which hands a value back with
        answer(); returns that value."""
        self.scripts += 1
        path = os.path.join(self.folder, "script%d.js" % self.scripts)
        with open(path, "w") as script:
            script.write("function answer(value) {\n"
                         "    callDBus('jp.mokepi.KWinTest', '/', 'jp.mokepi.KWinTest', 'answer', JSON.stringify(value));\n"
                         "}\n" + source)
        scripting = dbus.Interface(self.bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")
        name = "mokepi%d" % self.scripts
        scripting.loadScript(path, name, signature="ss")
        self.answers.last = None
        # Starts the scripts loaded and not yet running: this one. KWin reads
        # its file in another thread and runs it once read, well after start
        # has returned; unloaded before its answer, it may never run at all.
        scripting.start()
        wait_for(5, self.answered, what)
        scripting.unloadScript(name)
        return json.loads(self.answers.last)

    def answered(self):
        while GLib.MainContext.default().iteration(False):
            pass
        return self.answers.last is not None

    def windows(self):
        shown = {w["caption"]: w for w in self.run_script(LIST_WINDOWS, "KWin listed no windows")}
        for window in shown.values():
            if window["x11Frame"]:
                window.update(self.x11_client_area(window["x11Frame"]))
        return shown

    def x11_client_area(self, window_id):
        """An X11 window's client area, as its display tells it: at 100%
        Xwayland's root lies where KWin's desktop does."""
        env = dict(os.environ, DISPLAY=self.x11[0])
        if self.x11[1]:
            env["XAUTHORITY"] = self.x11[1]
        done = subprocess.run(["xwininfo", "-id", str(window_id)], capture_output=True, text=True, check=True, env=env)
        said = dict(line.strip().split(": ", 1) for line in done.stdout.splitlines() if ": " in line)
        return {"x": int(said["Absolute upper-left X"]), "y": int(said["Absolute upper-left Y"]),
                "width": int(said["Width"]), "height": int(said["Height"])}

    def set_full_screen(self, full):
        self.run_script(SET_FULL_SCREEN % ("true" if full else "false"), "KWin ran no script to set full screen")

    def close(self):
        self.run_script(CLOSE, "KWin ran no script to close the game")

    def shot_area(self, x, y, width, height):
        return Picture.read(["--window", self.output, "--crop", x, y, width, height],
                            os.path.join(self.folder, "area.ppm"))

    def ask(self, x, y, width, height, every, *question):
        """The probe's answer about an area, in its every x every blocks,
        from a picture of it taken at once."""
        return probe("--window", self.output, "--crop", x, y, width, height, "--shrink", every, *question)

    def click(self, x, y):
        self.clicks([(x, y)])

    def clicks(self, places):
        """Presses at each place in turn, in one go."""
        command = ["xdotool"]
        for x, y in places:
            command += ["mousemove", "--window", self.output, str(x), str(y), "click", "1"]
        subprocess.run(command, check=True)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], check=True)


def rect(r):
    """A rectangle, left, top, width and height, in as few digits as it needs."""
    return "(%s)" % ", ".join("%g" % n for n in r)


def off_middle(frame, area):
    """How far, across and down, a frame's middle lies from an area's."""
    return tuple((2 * frame[i] + frame[i + 2] - 2 * area[i] - area[i + 2]) / 2 for i in (0, 1))


def over_the_game_then_press(desktop, game):
    """The message opens over the middle of the game, frames included,
    within 3 px as on X11: KWin places it, rounding as it will. Then a press
    lands on the game."""
    shown = desktop.windows()
    game_frame, message_frame = shown[TITLE]["frame"], shown["GAME OVER"]["frame"]
    off = off_middle(message_frame, game_frame)
    if max(abs(off[0]), abs(off[1])) > 3:
        fail("the game-over message opened at %s, not over the game at %s" % (rect(message_frame), rect(game_frame)))
    print("measured: the message's frame %s, its middle (%g, %g) px from the game's frame %s"
          % (rect(message_frame), *off, rect(game_frame)))
    game.click(20, FIELD[1] // 2)


def play(desktop):
    window = wait_for(10, lambda: desktop.windows().get(TITLE), "no game window appeared")
    if (window["width"], window["height"]) != FIELD:
        fail("the window opened at %dx%d" % (window["width"], window["height"]))
    # The frame in the middle of the work area, within a pixel: KWin places
    # a Wayland window; an X11 one places itself once KWin has framed it.
    def centred():
        window = desktop.windows()[TITLE]
        off = off_middle(window["frame"], window["area"])
        return max(abs(off[0]), abs(off[1])) <= 1 and (window, off)
    if not wait_for(5, centred, None):
        window = desktop.windows()[TITLE]
        fail("the frame %s has its middle (%g, %g) px from the work area's %s"
             % (rect(window["frame"]), *off_middle(window["frame"], window["area"]), rect(window["area"])))
    window, off = centred()
    print("measured: the frame %s, its middle (%g, %g) px from the work area's %s"
          % (rect(window["frame"]), *off, rect(window["area"])))
    if window["resizeable"] or window["maximizable"]:
        fail("KWin calls the fixed window resizable or maximizable")
    # What its window menu offers a player, fixed size or not; KWin 5 offers
    # an X11 window full screen only where it can take the screen's size.
    full_screen = window["fullScreenable"]
    if not full_screen and not window["x11Frame"]:
        fail("KWin offers no full screen for the game window")

    def locate():
        """The field: the window's client area, or the middle of it."""
        window = desktop.windows()[TITLE]
        return (int(window["x"] + (window["width"] - FIELD[0]) // 2),
                int(window["y"] + (window["height"] - FIELD[1]) // 2))
    game = Game(desktop, locate())
    wait_for(10, game.title_shown, "the title panel did not show")
    startup = game.field()[0]
    then_press = lambda: over_the_game_then_press(desktop, game)

    game_over_round(desktop, game, startup, then_press, locate)
    print("ok: after a press on the game, Return closed the game-over message "
          "and the title panel came back exactly as at start-up")
    if not full_screen:
        game_over_round(desktop, game, startup, then_press, locate)
        print("ok: KWin offers no full screen for the fixed-size X11 window; a second game the same")
        desktop.close()
        return True

    # Full screen, as from the window menu: the field in the middle, on black.
    desktop.set_full_screen(True)
    wait_for(5, lambda: desktop.windows()[TITLE]["fullScreen"] and desktop.windows()[TITLE]["width"] > FIELD[0],
             "full screen did not make the window larger")
    game.origin = locate()
    wait_for(5, lambda: game.field()[0].data == startup.data,
             "full screen does not show the title panel in the middle")
    window = desktop.windows()[TITLE]
    if desktop.ask(window["x"], window["y"], window["width"], window["height"], 1, "only", "000000",
                   game.origin[0] - window["x"], game.origin[1] - window["y"], *FIELD) is None:
        fail("full screen at %dx%d shows more than black round the field at %s"
             % (window["width"], window["height"], game.origin))
    print("measured: full screen at %dx%d, the field at %s on black" % (window["width"], window["height"], game.origin))
    game_over_round(desktop, game, startup, then_press, locate)
    print("ok: full screen, the game in the middle, and the same again")

    desktop.set_full_screen(False)
    wait_for(5, lambda: not desktop.windows()[TITLE]["fullScreen"]
             and (desktop.windows()[TITLE]["width"], desktop.windows()[TITLE]["height"]) == FIELD,
             "leaving full screen did not bring the window back to its size")
    game.origin = locate()
    wait_for(5, lambda: game.field()[0].data == startup.data,
             "back at its size, the window does not show the title panel")
    window = desktop.windows()[TITLE]
    if window["resizeable"] or window["maximizable"]:
        fail("after full screen KWin calls the fixed window resizable or maximizable")
    print("ok: under KWin the game plays to game over normal and full screen, the message keeps Return "
          "and the title panel comes back whole; the window stays fixed")
    desktop.close()
    return True


def play_at_scale(desktop, scale):
    """At 150% (or 250%) the game takes twice its size in the desktop's
    units, and each of its pixels is 3 x 3 (5 x 5) of the screen's; at 125%
    and 175% each is 2 x 2, the window a whole number of the desktop's units
    with the field in its middle: the cards exactly their pictures so
    enlarged."""
    pixel = round(2 * scale) if (2 * scale).is_integer() else math.ceil(scale)
    window = wait_for(10, lambda: desktop.windows().get(TITLE), "no game window appeared")
    size = (window["width"] * scale, window["height"] * scale)
    if not all(n.is_integer() and f * pixel <= n < f * pixel + 8 * scale for n, f in zip(size, FIELD)):
        fail("at a scale of %g the window opened at %gx%g, not a whole number of screen pixels just round the "
             "field at %d x %d each" % (scale, window["width"], window["height"], pixel, pixel))
    # Where the game puts the field, in its own pixels, each pixel x pixel.
    inside = tuple((round(n / pixel) - f) // 2 * pixel for n, f in zip(size, FIELD))

    found = {}

    def locate():
        """The field: the window's client area, in the output's pixels. KWin
        6 keeps places in fractions of the desktop's units and draws one
        that falls between screen pixels at a pixel next to it: the title
        panel, whole, is looked for with its corner there, once for each
        place."""
        window = desktop.windows()[TITLE]
        place = (window["x"], window["y"])
        x, y = place[0] * scale + inside[0], place[1] * scale + inside[1]
        if abs(x - round(x)) < 1e-6 and abs(y - round(y)) < 1e-6:
            return round(x), round(y)
        if place not in found:
            x, y = int(x), int(y)
            corner = desktop.ask(x - 2, y - 2, FIELD[0] * pixel + 5, FIELD[1] * pixel + 5, 1, "title-at", pixel)
            if not corner:
                return None
            at = tuple(n - 2 + int(c) for n, c in zip((x, y), corner.split()))
            if not (x - 1 <= at[0] <= x + 2 and y - 1 <= at[1] <= y + 2):
                return None
            found[place] = at
        return found[place]
    origin = wait_for(10, locate, "the title panel did not show, the window at %s" % desktop.windows()[TITLE])
    game = Game(desktop, origin, pixel)
    wait_for(10, game.title_shown, "the title panel did not show whole at (%d, %d)" % origin)
    startup = game.field()[0]
    back = asset("usiro.gif", desktop.folder)

    def crisp_cards():
        """At least three lone cards in one picture, each exactly its picture
        with every pixel pixel x pixel. KWin's output may be read while it
        draws, half one frame and half the next: such a card is passed over."""
        crisp = [on_screen for card, on_screen in lone_cards(game)
                 if card.data == back.data and on_screen.data == card.enlarged(pixel).data]
        return len(crisp) >= 3 and crisp

    game.click(180, 206)
    wait_for(5, game.field_shows, "START did not start the game")
    crisp = wait_for(10, crisp_cards, "no picture showed three cards alone, each exactly its picture with every "
                     "pixel %d x %d screen pixels" % (pixel, pixel))
    print("measured: the window %gx%g in the desktop's units, the field at %s on the output; %d lone cards in %d "
          "colours (the picture's %d), every pixel exact, in %dx%d blocks"
          % (window["width"], window["height"], game.origin, len(crisp),
             len(set().union(*(c.colours() for c in crisp))), len(back.colours()), pixel, pixel))
    # On to game over: the message over the game, and the title panel back;
    # then a second game the same.
    for _ in range(2):
        game_over_round(desktop, game, startup, lambda: over_the_game_then_press(desktop, game), locate)
    print("PASS: at a scale of %g the cards are crisp, the message opens over the game, keeps Return, and the "
          "title panel comes back whole, twice" % scale)


def main():
    arguments = sys.argv[1:]
    x11 = None
    if arguments[0] == "--xwayland":
        x11 = os.environ["KWIN_XWAYLAND_DISPLAY"], os.environ["KWIN_XWAYLAND_XAUTHORITY"]
        arguments.pop(0)
    game_path = arguments[0]
    scale = float(arguments[1]) if len(arguments) > 1 else 1
    with tempfile.TemporaryDirectory() as folder:
        desktop = KWin(folder, x11)
        run_game(folder, game_path,
                 (lambda: play(desktop)) if scale == 1 else lambda: play_at_scale(desktop, scale), x11)


if __name__ == "__main__":
    main()

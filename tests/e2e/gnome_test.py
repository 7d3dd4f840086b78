# gnome_test.py: the game as a native Wayland client of GNOME Shell, driven
# through the shell's own screenshots, window list and remote input, inside
# gnome_session.sh, pictures read with the probe that MOKEPI_PROBE names.
#   gnome_test.py GAME [SCALE]
import collections
import json
import math
import os
import sys
import tempfile

import dbus

sys.path.insert(0, os.path.dirname(__file__))
from desktop_game import (FIELD, START_BUTTON, Game, Picture, asset, differing, fail, field_in_play,  # noqa: E402
                          game_over_round, lone_cards, panel_origin, probe, run_game, wait_for, within_start)

BUTTON_LEFT = 0x110  # evdev's BTN_LEFT
KEYSYMS = {"Shift_L": 0xffe1, "Return": 0xff0d}
TITLE = "もけぴそろえ ver1.00"
# The game's window as the shell knows it, for scripts run in the shell.
GAME_WINDOW = ("global.get_window_actors().map(actor => actor.get_meta_window())"
               ".find(window => window.get_title() === %s)" % json.dumps(TITLE))
START_MIDDLE = ((START_BUTTON[0] + START_BUTTON[2]) // 2, (START_BUTTON[1] + START_BUTTON[3]) // 2)


class Gnome:
    def __init__(self, folder, scale=1):
        """scale: the monitor's, screen pixels to the desktop's unit."""
        self.folder, self.scale = folder, scale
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
        # Places on the output are told through a screen cast of it, in its
        # screen pixels; the cast is of the monitor as it is now, and would
        # end with a change of its scale.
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
        self.shell_eval = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell"), "org.gnome.Shell")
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
        return Picture.read(["--file", path], os.path.join(self.folder, "shot.ppm"))

    def area_shot(self, x, y, width, height):
        """The shell's picture of an area given in screen pixels, which it
        takes in the desktop's units: of the least such area round it that
        starts on a whole screen pixel; with where the area lies in it."""
        left, top = self.unit(x), self.unit(y)
        right, bottom = math.ceil((x + width) / self.scale), math.ceil((y + height) / self.scale)
        path = os.path.join(self.folder, "area.png")
        done, _ = self.screenshots.ScreenshotArea(left, top, right - left, bottom - top, False, path)
        if not done:
            fail("the shell took no screenshot of the field")
        return path, (x - round(left * self.scale), y - round(top * self.scale))

    def unit(self, at):
        """The last of the desktop's units at or before a screen pixel that
        starts on a whole one."""
        unit = math.floor(at / self.scale)
        while abs(unit * self.scale - round(unit * self.scale)) > 1e-6:
            unit -= 1
        return unit

    def shot_area(self, x, y, width, height):
        path, (left, top) = self.area_shot(x, y, width, height)
        return Picture.read(["--file", path, "--crop", left, top, width, height], os.path.join(self.folder, "area.ppm"))

    def ask(self, x, y, width, height, every, *question):
        """The probe's answer about an area, in its every x every blocks,
        from the shell's picture of it taken at once."""
        path, (left, top) = self.area_shot(x, y, width, height)
        return probe("--file", path, "--crop", left, top, width, height, "--shrink", every, *question)

    def focused_window_shot(self):
        """The window that has the focus, title bar and all, as Qt draws it;
        and the least box that holds every opaque pixel of it, the window
        without the clear margin that Qt 6.8 keeps round it for its shadow."""
        path = os.path.join(self.folder, "window.png")
        done, _ = self.screenshots.ScreenshotWindow(True, False, False, path)
        if not done:
            fail("the shell took no screenshot of the focused window")
        box = probe("--file", path, "opaque")
        if not box:
            fail("the shell's picture of the focused window has no opaque pixel")
        window = Picture.read(["--file", path], os.path.join(self.folder, "window.ppm"))
        return window, tuple(int(n) for n in box.split())

    def windows(self):
        return {str(w.get("title", "")): w for w in self.introspect.GetWindows().values()}

    def evaluate(self, script):
        """What a script run in the shell returns, read as JSON."""
        done, answer = self.shell_eval.Eval(script)
        if not done:
            fail("the shell did not run %s: %s" % (script, answer))
        return json.loads(answer) if answer else None

    def game_window(self):
        """The game window as mutter keeps it: its frame, the work area and
        the monitor it is on, each [x, y, width, height], and whether mutter
        lets it be resized."""
        return self.evaluate("(window => { const frame = window.get_frame_rect(), "
                             "area = window.get_work_area_current_monitor(), "
                             "monitor = global.display.get_monitor_geometry(window.get_monitor()); "
                             "return {frame: [frame.x, frame.y, frame.width, frame.height], "
                             "work_area: [area.x, area.y, area.width, area.height], "
                             "monitor: [monitor.x, monitor.y, monitor.width, monitor.height], "
                             "resizable: window.allows_resize()}; })(%s)" % GAME_WINDOW)

    def move(self, x, y):
        self.input.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))

    def click(self, x, y):
        self.move(x, y)
        self.input.NotifyPointerButton(BUTTON_LEFT, True)
        self.input.NotifyPointerButton(BUTTON_LEFT, False)

    def clicks(self, places):
        for x, y in places:
            self.click(x, y)

    def key(self, name):
        self.input.NotifyKeyboardKeysym(KEYSYMS[name], True)
        self.input.NotifyKeyboardKeysym(KEYSYMS[name], False)


def hole_in_field(desktop, game, message):
    """Where the message lies over the field in play, at a scale where the
    shell pictures windows at their buffers' size rather than the output's:
    the runs without the field's colour through its middle, across and
    down, when they are the message's size within two of the desktop's
    units. A card that touches the message widens a run: of runs across
    and down at several places through it, the shortest of each count, and
    a card that touches it everywhere is waited out."""
    shown = game.screen_field()
    mx, my = shown.width // 2, shown.height // 2
    # The field's cyan, as mutter dims the window under its modal message:
    # the commonest colour, as the message and the cards cover less than half
    # of the field. The shell's picture of an area can blend its edge rows.
    ground = collections.Counter(shown.data[i:i + 4] for i in range(0, len(shown.data), 4)).most_common(1)[0][0]

    def edge(x, y, dx, dy):
        while 0 <= x + dx < shown.width and 0 <= y + dy < shown.height and shown.pixel(x + dx, y + dy) != ground:
            x, y = x + dx, y + dy
        return x if dx else y
    if shown.pixel(mx, my) == ground:
        return None
    width, height = message["width"] * desktop.scale, message["height"] * desktop.scale
    # Within the middle third of the message each way.
    rows = [my] + [y for y in range(int(my - height / 6), int(my + height / 6) + 1, 4) if shown.pixel(mx, y) != ground]
    columns = [mx] + [x for x in range(int(mx - width / 6), int(mx + width / 6) + 1, 4)
                      if shown.pixel(x, my) != ground]
    left, right = min(((edge(mx, y, -1, 0), edge(mx, y, 1, 0)) for y in rows), key=lambda run: run[1] - run[0])
    top, bottom = min(((edge(x, my, 0, -1), edge(x, my, 0, 1)) for x in columns), key=lambda run: run[1] - run[0])
    if (abs(right - left + 1 - width) > 2 * desktop.scale
            or abs(bottom - top + 1 - height) > 2 * desktop.scale):
        return None
    return game.origin[0] + left, game.origin[1] + top, right - left + 1, bottom - top + 1


def message_frame(desktop, game):
    """Where the game-over message lies on the output, frame included: the
    shell's picture of it, once it has the focus, found in a picture of the
    whole output. Its rounded corners and shadow, drawn over whatever is
    below, are left out of the search."""
    corner = 12

    def found():
        message = desktop.windows().get("GAME OVER")
        if not message or not message["has-focus"]:
            return None
        if desktop.scale != 1:
            return hole_in_field(desktop, game, message)
        window, (left, top, width, height) = desktop.focused_window_shot()
        # The shell gives the window's size with its edge's one soft pixel.
        if abs(width - int(message["width"])) > 2 or abs(height - int(message["height"])) > 2:
            return None
        at = desktop.shot().find(window.crop(left + corner, top + corner, width - 2 * corner, height - 2 * corner))
        return at and (at[0] - corner, at[1] - corner, width, height)
    place = wait_for(10, found, None)
    if not place:
        # The output and the field as they are now, for the artifacts.
        desktop.shot()
        game.screen_field()
        fail("the game-over message was not found on the output: %s" % desktop.windows().get("GAME OVER"))
    return place


def check_over_the_game(desktop, game, around, where):
    """The message opens over the middle of the field, within half of what
    Qt draws around it, its title bar and borders, and a unit of the
    desktop's for rounding:
    mutter centres the message's frame on the game's, whose middle lies that
    much above the field's at most, by the size Qt 6.4 gives it, which leaves
    out its own title bar and borders, so that it lies lower by up to as
    much again."""
    x, y, width, height = message_frame(desktop, game)
    off = (x + width / 2 - (game.origin[0] + FIELD[0] * game.pixel / 2),
           y + height / 2 - (game.origin[1] + FIELD[1] * game.pixel / 2))
    print("measured %s: the message's frame %dx%d at (%d, %d), its middle (%+.1f, %+.1f) from the field's, "
          "the field at (%d, %d)" % (where, width, height, x, y, off[0], off[1], game.origin[0], game.origin[1]))
    if abs(off[0]) > around[0] / 2 + desktop.scale or abs(off[1]) > around[1] / 2 + desktop.scale:
        fail("%s, the game-over message opened at (%d, %d), %dx%d, not over the middle of the field at (%d, %d)"
             % (where, x, y, width, height, game.origin[0], game.origin[1]))


def check_frame_placed(desktop):
    """Where the frame opens, from the work area's middle. mutter centres a
    new window on it only where told to (center-new-windows, false by
    default); otherwise it places the first window of a workspace by its
    frame's size, (work area mod (width + 1)) / 2 from the work area's left
    and (mod (height + 1)) / 3 from its top, as it does every window,
    resizable or not. A window whose size changes once placed opens
    elsewhere. Centred, or that place for the size it shows at, once mutter
    has moved the window there: it may show first at the work area's
    corner."""
    def placement():
        window = desktop.game_window()
        x, y, width, height = window["frame"]
        left, top, area_width, area_height = window["work_area"]
        off = (x + width / 2 - (left + area_width / 2), y + height / 2 - (top + area_height / 2))
        placed = (left + area_width % (width + 1) // 2, top + area_height % (height + 1) // 3)
        return window, off, placed, max(abs(off[0]), abs(off[1])) <= 0.5 or (x, y) == placed
    wait_for(10, lambda: placement()[3], None)
    window, off, placed, right = placement()
    x, y, width, height = window["frame"]
    print("measured: the frame %dx%d at (%d, %d), its middle (%+.1f, %+.1f) from the work area's, %s"
          % (width, height, x, y, off[0], off[1], window["work_area"]))
    if not right:
        fail("the frame opened at (%d, %d), %dx%d, neither in the middle of the work area nor where mutter "
             "places a first window of that size, (%d, %d)" % (x, y, width, height, *placed))
    if window["resizable"]:
        fail("mutter calls the fixed window resizable")


def black_round(desktop, at):
    """Whether the output's last picture is black all round the field at
    that place."""
    return probe("--file", os.path.join(desktop.folder, "shot.png"), "only", "000000", *at, *FIELD) is not None


def full_screen_round(desktop, game, startup, panel_top, then_press, locate):
    """Full screen, made by the shell itself as its toggle-fullscreen
    shortcut does (whose key leaves a window of fixed size alone): from its
    first picture the field in the middle of the screen on black, and so
    through START, a round to the game-over message and back; then the
    window at its own size in its own place, fixed again."""
    before = desktop.game_window()
    monitor = before["monitor"]
    middle = (monitor[0] + (monitor[2] - FIELD[0]) // 2, monitor[1] + (monitor[3] - FIELD[1]) // 2)
    desktop.evaluate(GAME_WINDOW + ".make_fullscreen()")

    def moved():
        shot = desktop.shot()
        at = shot.find(panel_top)
        return at and at != game.origin and at
    at = wait_for(10, moved, "full screen did not show the title panel anywhere else")
    black = black_round(desktop, at)
    if at != middle or not black:
        fail("full screen first showed the title panel at (%d, %d)%s, not in the middle at (%d, %d) on black"
             % (*at, "" if black else " with more than black round it", *middle))

    def located():
        def found():
            shot = desktop.shot()
            at = shot.find(panel_top) or field_in_play(shot)
            return at
        at = wait_for(10, found, "in full screen neither the title panel nor the field in play shows")
        if at != middle or not black_round(desktop, at):
            fail("in full screen the field showed at (%d, %d), not in the middle at (%d, %d) on black"
                 % (*at, *middle))
        return at
    game.origin = at
    game_over_round(desktop, game, startup, then_press, located)
    print("ok: full screen showed the game in the middle on black from its first picture, and played the same")

    desktop.evaluate(GAME_WINDOW + ".unmake_fullscreen()")
    wait_for(10, lambda: desktop.game_window()["frame"] == before["frame"],
             "leaving full screen did not bring the frame back to %s" % before["frame"])
    if desktop.game_window()["resizable"]:
        fail("after full screen mutter calls the fixed window resizable")
    game.origin = locate()


def play_at_half_scale(desktop):
    """At 150% the game takes twice its size in the desktop's units, each of
    its pixels 3 x 3 of the screen's: where Qt draws at that scale itself,
    the cards exactly their pictures so enlarged; where it draws at twice
    and mutter shrinks that, as much of them as mutter's filter leaves."""
    pixel = round(2 * desktop.scale)
    wait_for(10, lambda: TITLE in desktop.windows(), "no game window appeared")

    def found():
        shot = desktop.shot()
        return panel_origin(shot, pixel) or field_in_play(shot, pixel)

    def locate():
        """The field, the title panel or the field in play, where it shows now."""
        return wait_for(10, found, "neither the title panel nor the field in play shows at %dx%d screen pixels"
                        % (FIELD[0] * pixel, FIELD[1] * pixel))
    origin = wait_for(10, lambda: desktop.leave_overview() and found(),
                      "the title panel did not show at %dx%d screen pixels" % (FIELD[0] * pixel, FIELD[1] * pixel))
    game = Game(desktop, origin, pixel)
    startup = game.field()[0]
    window = desktop.windows()[TITLE]
    around = (int(window["width"]) * desktop.scale - FIELD[0] * pixel,
              int(window["height"]) * desktop.scale - FIELD[1] * pixel)

    # mutter moves a window to where it placed it only with the window's
    # next frame, which Qt 6.4 drew for no reason of its own: a window that
    # first shows in one place and then moves when START shows the pointer
    # over it had been left where it first showed.
    def start_lit():
        differ = differing(game.field()[0], startup)
        return differ and within_start(differ)

    def placed():
        at = game.origin = locate()
        # From beside START onto it: a pointer sent where it already is
        # tells the window nothing, and the first may have come too soon.
        x, y = at[0] + START_MIDDLE[0] * pixel + pixel // 2, at[1] + START_MIDDLE[1] * pixel + pixel // 2
        desktop.move(x - 4 * pixel, y)
        desktop.move(x, y)
        wait_for(5, lambda: found() != at or start_lit(), None)
        return found() == at and start_lit()
    wait_for(30, placed, "START did not show the pointer over it where the title panel showed")
    if game.origin != origin:
        fail("the window first showed with the field at (%d, %d), and moved to (%d, %d) once START showed the "
             "pointer over it" % (*origin, *game.origin))
    print("measured: the field at %dx%d screen pixels, at (%d, %d), in a window of %dx%d of the desktop's units"
          % (FIELD[0] * pixel, FIELD[1] * pixel, game.origin[0], game.origin[1], window["width"], window["height"]))

    back = asset("usiro.gif", desktop.folder)
    game.click(*START_MIDDLE)
    wait_for(5, game.field_shows, "START did not start the game")
    game.origin = locate()

    def backs():
        cards = [on_screen for card, on_screen in lone_cards(game) if card.data == back.data]
        return len(cards) >= 3 and cards
    cards = wait_for(10, backs, "no picture showed three cards alone, each its picture in the game's pixels")
    wanted = back.enlarged(pixel)
    exact = sum(card.data[i:i + 4] == wanted.data[i:i + 4] for card in cards for i in range(0, len(card.data), 4))
    share = exact / (len(cards) * len(wanted.data) // 4)
    colours = set().union(*(card.colours() for card in cards))
    print("measured: %d lone cards, %.1f%% of their screen pixels exactly the picture's, in %d colours (the "
          "picture's %d)" % (len(cards), 100 * share, len(colours), len(back.colours())))
    # Qt 6.4 draws at twice and mutter shrinks that by 3/4, blending the
    # blocks' edges where the window lies on half a screen pixel: 94% exact.
    # Where Qt draws at that scale itself, three lone cards in one picture
    # exactly their pictures so enlarged. The shell may picture a card as
    # the window hands over its next frame, partly each (a crown cut off,
    # now and then, whichever way Qt draws): such a card is passed
    # over.
    draws_at_scale = tuple(int(n) for n in os.environ["MOKEPI_QT_VERSION"].split(".")[:2]) >= (6, 5)

    def exact_cards():
        exact = [card for card in backs() or [] if card.data == wanted.data]
        return len(exact) >= 3
    if draws_at_scale and share < 1 and not wait_for(10, exact_cards, None):
        fail("at a scale of %g no picture showed three lone cards exactly their pictures enlarged to %d x %d "
             "blocks: of the first, %.1f%% of their screen pixels were, in %d colours"
             % (desktop.scale, pixel, pixel, 100 * share, len(colours)))
    if share < 0.9:
        fail("at a scale of %g only %.1f%% of the lone cards' screen pixels are exactly the picture's"
             % (desktop.scale, 100 * share))

    def then_press():
        check_over_the_game(desktop, game, around, "at a scale of %g" % desktop.scale)
        game.click(20, FIELD[1] // 2)
    game_over_round(desktop, game, startup, then_press, locate)
    print("PASS: at a scale of %g the field shows at %dx%d screen pixels, the message opens over the game, "
          "keeps Return after a press on it, and the title panel comes back whole"
          % (desktop.scale, FIELD[0] * pixel, FIELD[1] * pixel))


def main():
    game_path = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1
    with tempfile.TemporaryDirectory() as folder:
        desktop = Gnome(folder, scale)
        if scale != 1:
            run_game(folder, game_path, lambda: play_at_half_scale(desktop))
            return
        # The game opens with the shell's overview closed, as the shell
        # closes it when a player starts a program from it: mapped while it
        # is open, a new Qt 6.4 window, the game's or any other, is now and
        # then left by mutter 43 at the work area's corner.
        wait_for(10, desktop.leave_overview, "the shell stayed in its overview")

        def play():
            title = TITLE
            wait_for(10, lambda: title in desktop.windows(), "no game window appeared")
            def located():
                shot = desktop.leave_overview() and desktop.shot()
                origin = shot and panel_origin(shot)
                return origin and (origin, shot.crop(origin[0], origin[1], *FIELD))

            origin, startup = wait_for(10, located, "the title panel did not show")
            game = Game(desktop, origin)
            check_frame_placed(desktop)

            # The title panel above START, which shows the pointer over it.
            panel_top = startup.crop(0, 0, FIELD[0], 190)

            def locate():
                """The field, where it shows now: the title panel as at
                start-up, in a window at its own size or maximized, or the
                field in play."""
                def found():
                    shot = desktop.shot()
                    return shot.find(panel_top) or field_in_play(shot)
                return wait_for(10, found, "neither the title panel nor the field in play shows")
            # What Qt draws around the field: its title bar and borders.
            window = desktop.windows()[title]
            around = (int(window["width"]) - FIELD[0], int(window["height"]) - FIELD[1])

            def over_the_game_then_press(where):
                """Where the message opened; then a press on the game, away
                from it, which mutter answers by handing the keyboard to the
                message, and other desktops may give to the game."""
                def check():
                    check_over_the_game(desktop, game, around, where)
                    game.click(20, FIELD[1] // 2)
                return check

            game_over_round(desktop, game, startup, over_the_game_then_press("in the window at its own size"), locate)
            print("ok: the message opened over the game; after a press on the game, Return closed it "
                  "and the title panel came back exactly as at start-up")
            full_screen_round(desktop, game, startup, panel_top, over_the_game_then_press("in full screen"), locate)

            # Maximized from the button Qt 6.4 draws in its own title bar,
            # right of the caption, whatever the window's flags say: the
            # field in the middle, on black, and the same again. Like
            # START, the first press may only give the window the pointer.
            width = int(desktop.windows()[title]["width"])
            grown = lambda: int(desktop.windows()[title]["width"]) > width
            for _ in range(5):
                desktop.click(game.origin[0] + FIELD[0] - 37, game.origin[1] - 15)
                if wait_for(2, grown, None):
                    break
            if grown():
                game.origin = locate()
                game_over_round(desktop, game, startup, over_the_game_then_press("in the maximized window"), locate)
                print("ok: maximized, the same")
            else:
                print("ok: Qt's title bar offers no maximize")
            print("PASS: under GNOME Shell the message opens over the game and keeps Return after a press on it, "
                  "and the title panel comes back whole")

        run_game(folder, game_path, play)


if __name__ == "__main__":
    main()

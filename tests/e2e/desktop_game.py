# desktop_game.py: plays the real game on a Wayland desktop through that
# desktop's own pictures and input, for the tests of each compositor. Every
# picture is read, and every card and title panel found, by the probe that
# MOKEPI_PROBE names.
import os
import shutil
import subprocess
import sys
import tempfile
import time

FIELD = (344, 278)
# START on the field, its edge and a pixel round it: left, top, right, bottom.
START_BUTTON = (141, 197, 218, 234)
# Where the game-over message opens, frame and all, over the middle of the
# field, with room for its frame on any desktop: left, top, right, bottom.
MESSAGE_AREA = (40, 80, 306, 196)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def keep(path):
    """A picture kept where the suite keeps a failed test's artifacts."""
    folder = os.environ.get("MOKEPI_ARTIFACTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copy(path, folder)


def wait_for(seconds, condition, what):
    """The condition's first true result, tried until the seconds are out;
    then a failure, or with nothing to say, the last result."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            if what is None:
                return result
            fail(what)
        time.sleep(0.05)


def probe(*arguments):
    """The probe's answer, as text: (--window ID | --file PICTURE) [--crop X Y
    W H] [--shrink N] [--save PICTURE] [QUESTION]. None where it answers no;
    a failure where it gives no answer."""
    done = subprocess.run([os.environ["MOKEPI_PROBE"], *(str(a) for a in arguments)], capture_output=True,
                          text=True, env=dict(os.environ, LC_ALL="C"))
    if done.returncode == 1:
        return None
    if done.returncode != 0:
        fail("the probe gave no answer to %s: %s" % (" ".join(str(a) for a in arguments), done.stderr.strip()))
    return done.stdout


class Picture:
    """Pixels as RGBA bytes, row after row, as the probe read them; the
    screen's are all opaque, and so are the game's pictures."""

    def __init__(self, width, height, data, path=None):
        self.width, self.height, self.data = width, height, data
        # The probe's own copy of these pixels, to ask it about them.
        self.path = path

    @staticmethod
    def read(source, path):
        """A picture the probe takes (--window ID) or reads (--file PICTURE),
        cropped if the options say so; kept at path, a PPM."""
        probe(*source, "--save", path)
        with open(path, "rb") as ppm:
            magic, width, height, _ = ppm.read(64).split(maxsplit=4)[:4]
            ppm.seek(0)
            pixels = ppm.read()[-3 * int(width) * int(height):]
        rgba = bytearray(4 * len(pixels) // 3)
        for channel in range(3):
            rgba[channel::4] = pixels[channel::3]
        rgba[3::4] = b"\xff" * (len(rgba) // 4)
        return Picture(int(width), int(height), bytes(rgba), path)

    def ask(self, *question):
        """The probe's answer about this picture; None where it says no."""
        return probe("--file", self.path, *question)

    def pixel(self, x, y):
        at = 4 * (y * self.width + x)
        return self.data[at:at + 4]

    def row(self, x, y, width):
        at = 4 * (y * self.width + x)
        return self.data[at:at + 4 * width]

    def save_ppm(self, path):
        with open(path, "wb") as ppm:
            ppm.write(b"P6 %d %d 255\n" % (self.width, self.height))
            ppm.write(b"".join(self.data[i:i + 3] for i in range(0, len(self.data), 4)))

    def crop(self, x, y, width, height):
        return Picture(width, height, b"".join(self.row(x, y + r, width) for r in range(height)))

    def sampled(self, every):
        """The picture's top-left pixel of each every x every block."""
        if every == 1:
            return self
        step = 4 * every
        rows = (self.row(0, y, self.width) for y in range(0, self.height - every + 1, every))
        return Picture(self.width // every, self.height // every,
                       b"".join(b"".join(row[i:i + 4] for i in range(0, step * (self.width // every), step))
                                for row in rows))

    def enlarged(self, by):
        """Each pixel made by x by pixels."""
        rows = (b"".join(self.data[i:i + 4] * by for i in range(4 * self.width * y, 4 * self.width * (y + 1), 4))
                for y in range(self.height))
        return Picture(self.width * by, self.height * by, b"".join(row * by for row in rows))

    def colours(self):
        return {self.data[i:i + 4] for i in range(0, len(self.data), 4)}

    def find(self, part):
        """Where a smaller picture lies in this one, exactly, or None."""
        # Its first pixel unlike the one before it, in reading order, picks
        # few places to try.
        key = next(i for i in range(4, len(part.data), 4) if part.data[i:i + 4] != part.data[0:4]) // 4
        kx, ky = key % part.width, key // part.width
        wanted = part.pixel(kx, ky)
        at = self.data.find(wanted)
        while at >= 0:
            x, y = at // 4 % self.width - kx, at // 4 // self.width - ky
            if at % 4 == 0 and 0 <= x <= self.width - part.width and 0 <= y <= self.height - part.height and all(
                    self.row(x, y + r, part.width) == part.row(0, r, part.width) for r in range(part.height)):
                return x, y
            at = self.data.find(wanted, at + 1)
        return None


def cards(answer):
    """The cards in the probe's answer to "cards": the middle, left, top,
    width and height of each card-sized shape that is not the field's cyan,
    the heads alone in view (30 x 30) first, the farthest from others
    first, as the least likely to have another drift over them."""
    return [tuple(int(n) for n in line.split()) for line in answer.splitlines()]


def asset(name, folder):
    """One of the game's pictures, as the probe reads it."""
    return Picture.read(["--file", os.path.join(os.path.dirname(__file__), "..", "..", "assets", name)],
                        os.path.join(folder, os.path.splitext(name)[0] + ".ppm"))


def lone_cards(game):
    """The cards alone in one picture of the field, a pixel of the field
    round each: each as the game's pixels and as the screen's."""
    shown = game.screen_field()
    field, p = shown.sampled(game.pixel), game.pixel
    return [(field.crop(left - 1, top - 1, 32, 32), shown.crop(p * (left - 1), p * (top - 1), 32 * p, 32 * p))
            for _, _, left, top, width, height in cards(shown.ask("--shrink", p, "cards"))
            if (width, height) == (30, 30) and 1 <= left <= FIELD[0] - 31 and 1 <= top <= FIELD[1] - 31]


class Game:
    """The game's field on a desktop: desktop.shot_area(x, y, width, height)
    gives a picture of a part of the output, and desktop.ask(x, y, width,
    height, every, *question) the probe's answer about a part in its every
    x every blocks, from one picture taken at once; desktop.click(x, y)
    presses there, desktop.key(name) presses a key. origin is the field's
    top-left corner on the output, and each of the game's pixels is pixel x
    pixel of the output's."""

    def __init__(self, desktop, origin, pixel=1):
        self.desktop, self.origin, self.pixel = desktop, origin, pixel

    def area(self):
        """Where the field shows on the output, in the output's pixels."""
        return self.origin[0], self.origin[1], FIELD[0] * self.pixel, FIELD[1] * self.pixel

    def ask(self, *question):
        """The probe's answer about the field as it shows now, in the game's
        own pixels; None where it says no."""
        return self.desktop.ask(*self.area(), self.pixel, *question)

    def screen_field(self):
        """The field as the output shows it, at its size there."""
        return self.desktop.shot_area(*self.area())

    def field(self):
        """The field in the game's own pixels: one of each pixel x pixel block."""
        shown = self.screen_field()
        return shown.sampled(self.pixel), time.monotonic()

    def click(self, x, y):
        self.desktop.click(self.origin[0] + x * self.pixel + self.pixel // 2,
                           self.origin[1] + y * self.pixel + self.pixel // 2)

    def title_shown(self):
        """The title panel shows whole where the field is."""
        return self.ask("title") is not None

    def field_shows(self):
        """Some of the field's cyan shows: the title panel no longer covers it."""
        return float(self.ask("share", "00ffff")) > 0

    def faces_up(self):
        """How many cards show a face, of those alone in view, each exactly
        one of the game's five faces."""
        return int(self.ask("faces"))

    def press_pair(self, message_open):
        """Presses two cards, each where its drift has taken it by now.
        A picture a shell takes and hands over may be some ticks old by the
        press, on a slow machine more than half a card's width of drift: two,
        each timed as it is asked for, tell where each card drifts, a pixel a
        tick or none on each axis. Status lines drawn large are no cards; a
        card alone, its whole picture in view, is the surest to press. No
        press goes where the game-over message opens, unless two cards (or
        the only one) have not shown elsewhere for 3 s, and none once the
        shell lists it: it may do so a while after it shows, and a press on
        its OK would close it, a next one on START start another game."""
        def seen():
            at = time.monotonic()
            return [place for place in cards(self.ask("cards")) if min(place[4:]) >= 16], at

        began = time.monotonic()

        def aimed():
            everywhere = time.monotonic() > began + 3
            before, before_at = seen()
            found, found_at = seen()
            found.sort(key=lambda place: place[4:] != (30, 30))
            ahead = (time.monotonic() - found_at) / (found_at - before_at)
            # Farther than a pixel each 10 ms is another card.
            reach = (found_at - before_at) * 100 + 2
            places = []
            left, top, right, bottom = MESSAGE_AREA
            for x, y, *_ in found:
                bx, by = min(((e[0], e[1]) for e in before), key=lambda e: (e[0] - x) ** 2 + (e[1] - y) ** 2,
                             default=(x, y))
                if max(abs(bx - x), abs(by - y)) > reach:
                    bx, by = x, y
                place = (min(max(int(x + (x - bx) * ahead), 0), FIELD[0] - 1),
                         min(max(int(y + (y - by) * ahead), 0), FIELD[1] - 1))
                if everywhere or not (left <= place[0] <= right and top <= place[1] <= bottom):
                    places.append(place)
            return places[:2] if len(places) >= min(2, len(found)) else []
        # Under the message the cards are dimmed, no cards to the probe.
        presses = wait_for(10, lambda: message_open() or aimed(), "no card to press")
        if presses is not True:
            self.desktop.clicks([(self.origin[0] + x * self.pixel + self.pixel // 2,
                                  self.origin[1] + y * self.pixel + self.pixel // 2) for x, y in presses])

    def play_to_game_over(self, message_open):
        """Pairs of whatever is in view until the misses run out and the
        game-over message opens."""
        for _ in range(100):
            if message_open():
                return
            self.press_pair(message_open)
            # A pair shows for a moment, then its faces turn back or vanish;
            # a lone pick stays up for the next pair to go with. On a slow
            # machine the faces show a while after the presses, and a press
            # while a pair shows is lost: the pair is waited for first.
            wait_for(1, lambda: message_open() or self.faces_up() >= 2, None)
            wait_for(5, lambda: message_open() or self.faces_up() < 2, "a pair stayed up")
        fail("no game-over message after 100 pairs")


def differing(field, other):
    """The places where two pictures of the field differ."""
    return [(x, y) for y in range(FIELD[1]) for x in range(FIELD[0]) if field.pixel(x, y) != other.pixel(x, y)]


def within_start(places):
    """Whether all the places lie on START, its edge and a pixel round it."""
    return all(START_BUTTON[0] <= x < START_BUTTON[2] and START_BUTTON[1] <= y < START_BUTTON[3] for x, y in places)


def field_in_play(shot, pixel=1):
    """The top-left corner of the field in play, each of its pixels pixel x
    pixel of the picture's, as the probe finds it; or None."""
    found = shot.ask("field-at", pixel)
    return found and tuple(int(n) for n in found.split())


def panel_origin(shot, pixel=1):
    """The top-left corner of the title panel, whole in a window of the
    field's own size, each of its pixels pixel x pixel of the picture's, as
    the probe finds it; or None."""
    found = shot.ask("title-at", pixel)
    return found and tuple(int(n) for n in found.split())


def game_over_round(desktop, game, startup, before_return, locate):
    """Plays to the game-over message; does before_return with it open, then
    Return must close it and bring back the title panel exactly as at
    start-up. locate() tells where the field is now."""
    message_open = lambda: "GAME OVER" in desktop.windows()
    # The first press may only give the window the pointer; a shell may
    # still move a window it has just placed.
    for _ in range(5):
        game.origin = locate()
        game.click(180, 206)
        if wait_for(2, game.field_shows, None):
            break
    wait_for(0, game.field_shows, "START did not start the game")
    # The window may have moved with the frame that showed the field:
    # mutter moves a window it placed only as the window's next frame comes.
    game.origin = locate()
    game.play_to_game_over(message_open)
    before_return()
    desktop.key("Return")
    wait_for(5, lambda: not message_open(), "Return did not close the game-over message")
    def title_back():
        game.origin = locate()
        return game.field()[0].data == startup.data

    def differences():
        now = game.field()[0]
        return now, differing(now, startup)
    if wait_for(5, title_back, None):
        return
    # START may show the pointer over it, where the last card pressed before
    # the message lay: Qt keeps what lay under the pointer as the message
    # came, and hears of the pointer again only when it moves. A press on
    # the panel away from START does nothing else.
    now, differ = differences()
    if within_start(differ):
        game.click(20, FIELD[1] // 2)
        if wait_for(5, title_back, None):
            return
        now, differ = differences()
    if differ:
        # Both pictures, and where they differ, for whoever reads the artifacts.
        folder = tempfile.mkdtemp()
        for name, picture in (("title-at-start-up.ppm", startup), ("title-after.ppm", now)):
            picture.save_ppm(os.path.join(folder, name))
            keep(os.path.join(folder, name))
        box = differ and (min(p[0] for p in differ), min(p[1] for p in differ),
                          max(p[0] for p in differ), max(p[1] for p in differ))
        fail("the title panel did not come back as it was at start-up: %d pixels differ, within %s, "
             "the field found at %s" % (len(differ), box, game.origin))


def run_game(folder, game_path, play, x11=None):
    """Runs the game as a native Wayland client while play() drives it, or
    with x11 naming a display and its key, as an X11 client there; a
    failure keeps the last picture and what the game said. play() returns
    true where it has closed the game's window as a player would: the game
    must then end, with status 0."""
    env = dict(os.environ, QT_QPA_PLATFORM="wayland")
    env.pop("DISPLAY", None)
    if x11:
        env.update(QT_QPA_PLATFORM="xcb", DISPLAY=x11[0])
        if x11[1]:
            env["XAUTHORITY"] = x11[1]
    log_path = os.path.join(folder, "game.log")
    with open(log_path, "w") as log:
        game = subprocess.Popen([game_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        if play():
            try:
                status = game.wait(timeout=20)
            except subprocess.TimeoutExpired:
                fail("the game did not end when its window was closed")
            if status != 0:
                fail("the game ended with status %d when its window was closed" % status)
            print("PASS: its window closed as a player closes it, the game ended, status 0")
        elif game.poll() is not None:
            fail("the game died")
    except SystemExit:
        # The last pictures taken, of the whole output and of the field.
        for name in ("shot.png", "shot.ppm", "area.png", "area.ppm"):
            if os.path.exists(os.path.join(folder, name)):
                keep(os.path.join(folder, name))
        keep(log_path)
        raise
    finally:
        game.terminate()
        game.wait()
        with open(log_path) as said:
            sys.stderr.write(said.read())

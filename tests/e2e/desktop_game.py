# desktop_game.py: plays the real game on a Wayland desktop through that
# desktop's own pictures and input, for the tests of each compositor.
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

FIELD = (344, 278)
# Pixels as red, green, blue and alpha; the screen's are all opaque.
CYAN = b"\x00\xff\xff\xff"
BLACK = b"\x00\x00\x00\xff"
TITLE_GREEN = b"\x00\xff\x00\xff"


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


class Picture:
    """Pixels as RGBA bytes, row after row."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def load(path):
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
        if not pixbuf.get_has_alpha():
            pixbuf = pixbuf.add_alpha(False, 0, 0, 0)
        width, height, stride = pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_rowstride()
        data = pixbuf.get_pixels()
        return Picture(width, height, b"".join(data[y * stride:y * stride + 4 * width] for y in range(height)))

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


def card_places(field):
    """The middle and the bounds of every card-sized shape in a picture of
    the field: the heads alone in view (30 x 30) first, the farthest from
    others first, as the least likely to have another drift over them."""
    seen = set()
    shapes = []
    for start in range(field.width * field.height):
        if start in seen or field.data[4 * start:4 * start + 4] == CYAN:
            continue
        seen.add(start)
        todo, pixels = [start], []
        while todo:
            p = todo.pop()
            pixels.append(p)
            x, y = p % field.width, p // field.width
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    n = ny * field.width + nx
                    if 0 <= nx < field.width and 0 <= ny < field.height and n not in seen \
                            and field.data[4 * n:4 * n + 4] != CYAN:
                        seen.add(n)
                        todo.append(n)
        if len(pixels) < 300:
            continue
        xs = [p % field.width for p in pixels]
        ys = [p // field.width for p in pixels]
        box = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
        shapes.append(((box[0] + box[2] // 2, box[1] + box[3] // 2), box))

    def clearance(shape):
        others = [(shape[0][0] - o[0][0]) ** 2 + (shape[0][1] - o[0][1]) ** 2 for o in shapes if o is not shape]
        return min(others, default=10 ** 9)

    shapes.sort(key=lambda s: (s[1][2:] != (30, 30), -clearance(s)))
    return shapes


def faces_up(field, faces):
    """How many cards show a face, of those alone in view."""
    count = 0
    for _, (left, top, width, height) in card_places(field):
        if (width, height) == (30, 30) and left >= 1 and top >= 1 and left + 31 <= field.width \
                and top + 31 <= field.height and field.crop(left - 1, top - 1, 32, 32).data in faces:
            count += 1
    return count


class Game:
    """The game's field on a desktop: desktop.shot() gives a picture of the
    whole output, desktop.click(x, y) presses there, desktop.key(name)
    presses a key; origin is the field's top-left corner on the output."""

    def __init__(self, desktop, origin):
        self.desktop, self.origin = desktop, origin
        assets = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
        self.faces = {Picture.load(os.path.join(assets, "mokepi%d.gif" % k)).data for k in range(5)}

    def field(self):
        shot = self.desktop.shot()
        return shot.crop(self.origin[0], self.origin[1], *FIELD), time.monotonic()

    def click(self, x, y):
        self.desktop.click(self.origin[0] + x, self.origin[1] + y)

    def title_shown(self):
        """The title panel covers the field: none of its cyan shows."""
        return CYAN not in self.field()[0].colours()

    def press_pair(self):
        """Presses two cards, each where its drift has taken it by now."""
        before, before_at = self.field()
        field, field_at = self.field()
        places = [place for place, _ in card_places(field)[:2]]
        if not places:
            fail("no card to press")
        earlier = [place for place, _ in card_places(before)]
        for x, y in places:
            bx, by = min(earlier, key=lambda e: (e[0] - x) ** 2 + (e[1] - y) ** 2, default=(x, y))
            if (bx - x) ** 2 + (by - y) ** 2 > 100:
                bx, by = x, y
            ahead = (time.monotonic() - field_at) / (field_at - before_at)
            px, py = x + (x - bx) * ahead, y + (y - by) * ahead
            self.click(min(max(int(px), 0), FIELD[0] - 1), min(max(int(py), 0), FIELD[1] - 1))

    def play_to_game_over(self, message_open):
        """Pairs of whatever is in view until the misses run out and the
        game-over message opens."""
        for _ in range(100):
            if message_open():
                return
            self.press_pair()
            # A pair shows for a moment, then its faces turn back or vanish;
            # a lone pick stays up for the next pair to go with.
            wait_for(5, lambda: message_open() or faces_up(self.field()[0], self.faces) < 2,
                     "a pair stayed up")
        fail("no game-over message after 100 pairs")


def panel_origin(shot):
    """The top-left corner of the title panel in a window of the field's own
    size: the first row of black exactly the field's width, between others,
    above the title's green. A black top bar whose texts leave such a run
    between them, as a clock's may, is no title panel."""
    run = BLACK * FIELD[0]
    for y in range(shot.height - FIELD[1]):
        line = shot.row(0, y, shot.width)
        at = line.find(run)
        while at >= 0:
            if (at % 4 == 0 and line[at - 4:at] != BLACK and line[at + len(run):at + len(run) + 4] != BLACK
                    and TITLE_GREEN in shot.crop(at // 4, y, *FIELD).colours()):
                return at // 4, y
            at = line.find(run, at + 4)
    return None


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
        if wait_for(2, lambda: not game.title_shown(), None):
            break
    wait_for(0, lambda: not game.title_shown(), "START did not start the game")
    game.play_to_game_over(message_open)
    before_return()
    desktop.key("Return")
    wait_for(5, lambda: not message_open(), "Return did not close the game-over message")
    def title_back():
        game.origin = locate()
        return game.field()[0].data == startup.data
    if not wait_for(5, title_back, None):
        # Both pictures, and where they differ, for whoever reads the artifacts.
        now = game.field()[0]
        differ = [(x, y) for y in range(FIELD[1]) for x in range(FIELD[0]) if now.pixel(x, y) != startup.pixel(x, y)]
        folder = tempfile.mkdtemp()
        for name, picture in (("title-at-start-up.ppm", startup), ("title-after.ppm", now)):
            picture.save_ppm(os.path.join(folder, name))
            keep(os.path.join(folder, name))
        box = differ and (min(p[0] for p in differ), min(p[1] for p in differ),
                          max(p[0] for p in differ), max(p[1] for p in differ))
        fail("the title panel did not come back as it was at start-up: %d pixels differ, within %s, "
             "the field found at %s" % (len(differ), box, game.origin))


def run_game(folder, game_path, play):
    """Runs the game as a native Wayland client while play() drives it; a
    failure keeps the last picture and what the game said."""
    env = dict(os.environ, QT_QPA_PLATFORM="wayland")
    env.pop("DISPLAY", None)
    log_path = os.path.join(folder, "game.log")
    with open(log_path, "w") as log:
        game = subprocess.Popen([game_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        play()
        if game.poll() is not None:
            fail("the game died")
    except SystemExit:
        keep(os.path.join(folder, "shot.png"))
        keep(log_path)
        raise
    finally:
        game.terminate()
        game.wait()
        with open(log_path) as said:
            sys.stderr.write(said.read())

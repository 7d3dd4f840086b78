# field.py: what the page's field shows, read frame by frame in the browser:
# the cards that show, by picture and place, and the frames' times.
import base64
import json
import os

from page_session import CARD, FIELD_HEIGHT, FIELD_WIDTH, Picture, check, wait_until

BACK = "usiro"
FACES = [f"mokepi{i}" for i in range(5)]


class Frame:
    def __init__(self, entry, width, height):
        self.t = entry["t"]
        self.cards = [(name, x, y) for name, x, y, _ in entry["cards"]]
        self.room = {(name, x, y): room for name, x, y, room in entry["cards"]}
        self.picture = None
        if "rgba" in entry:
            self.picture = Picture.from_rgba(width, height, base64.b64decode(entry["rgba"]))

    def faces(self):
        return [c for c in self.cards if c[0] in FACES]

    def backs(self):
        return [c for c in self.cards if c[0] == BACK]

    def isolated(self, card, margin):
        """Whether nothing but the field's colour lies within margin of the
        card: no other card, no status line, nothing that could cover it or
        take a press meant for it over the next margin ticks."""
        return self.room[card] >= margin


def whole(card):
    _, x, y = card
    return x >= 0 and y >= 0 and x + CARD <= FIELD_WIDTH and y + CARD <= FIELD_HEIGHT


def centre(card):
    """The middle of the part of a card inside the field: where to press it."""
    _, x, y = card
    left, top = max(0, x), max(0, y)
    right, bottom = min(FIELD_WIDTH, x + CARD), min(FIELD_HEIGHT, y + CARD)
    return (left + right - 1) // 2, (top + bottom - 1) // 2


class Field:
    def __init__(self, browser, assets):
        self.browser = browser
        self.presses = []
        self.pictures = {name: Picture.from_file(os.path.join(assets, name + ".gif")) for name in [BACK] + FACES}
        for name, picture in self.pictures.items():
            check((picture.width, picture.height) == (CARD, CARD), f"{name}.gif is not {CARD}x{CARD}")
        rgba = {name: base64.b64encode(bytes(b for i in range(0, len(p.rgb), 3)
                                             for b in (*p.rgb[i:i + 3], 255))).decode()
                for name, p in self.pictures.items()}
        with open(os.path.join(os.path.dirname(__file__), "field_probe.js")) as source:
            probe = source.read()
        setup = "mokepiProbe.setup(%s, %d, %d);" % (json.dumps(
            [{"name": name, "size": CARD, "rgba": data} for name, data in rgba.items()]), FIELD_WIDTH, FIELD_HEIGHT)
        # Into every page this browser opens from now on, reloads too, and the
        # one open now.
        browser.add_init_script(probe + setup)

    def start(self, ms, faces_at_least=None, faces_at_most=None, before_press=False, whole=False):
        """Starts recording for ms, or until so many faces show; before a
        press, for ms from the press, and returns once a frame before it has
        been recorded: the latest, which shows best where to press."""
        until = {}
        if faces_at_least is not None:
            until["facesAtLeast"] = faces_at_least
        if faces_at_most is not None:
            until["facesAtMost"] = faces_at_most
        self.browser.js("mokepiProbe.start(arguments[0], arguments[1], arguments[2], arguments[3])", ms,
                        until or None, whole, before_press)
        if before_press:
            latest = wait_until("a frame", lambda: self.browser.js("return mokepiProbe.latest"), every=0.002)
            return Frame(latest, FIELD_WIDTH, FIELD_HEIGHT)
        return None

    def result(self, seconds=30):
        """The frames of the recording started last, once it has ended; the
        times of the presses meanwhile, on the frames' clock, in presses."""
        recording = wait_until("the frames recorded", lambda: self.browser.js("return mokepiProbe.recording"),
                               seconds=seconds, every=0.005)
        self.presses = recording["presses"]
        width, height = recording["width"], recording["height"]
        return [Frame(entry, width, height) for entry in recording["frames"]]

    def record(self, ms, **until):
        self.start(ms, **until)
        return self.result(seconds=ms / 1000 + 30)

    def now(self):
        """The cards of one frame."""
        return self.record(0)[-1]

    def picture(self):
        """One frame, read whole."""
        return self.record(0, whole=True)[-1].picture

    def blocks(self):
        """How the canvas draws the game's pixels: its scale, the cards found,
        and how many game pixels are not one whole block of device pixels, of
        the field and of the cards."""
        return self.browser.js("return mokepiProbe.blocks()")

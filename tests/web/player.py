# player.py: plays the page as a person with a good memory would, from what
# the field shows alone: presses cards where they are, remembers the faces
# of a missed pair, and finds those cards again by the one axis each drifts
# along from then on.
import sys
import time

from field import BACK, centre, whole
from page_session import check

# A pair shows for eleven ticks of the game's 16 ms.
TICK_MS = 16
PAIR_MS = 11 * TICK_MS


class Pick:
    def __init__(self, face, x, y):
        self.face, self.x, self.y = face, x, y

    def __repr__(self):
        return f"{self.face} at ({self.x}, {self.y})"


class Outcome:
    def __init__(self, first, second, matched, shown_ms_at_least, shown_ms_at_most, frames):
        self.first, self.second, self.matched = first, second, matched
        self.shown_ms_at_least, self.shown_ms_at_most = shown_ms_at_least, shown_ms_at_most
        self.frames = frames


class Player:
    def __init__(self, browser, field, pointer="mouse"):
        self.browser, self.field, self.pointer = browser, field, pointer
        # (axis that stays, its place, face): the cards of missed pairs.
        self.known = []
        self.pairs = 0
        self.misses = 0
        self.button = "left"

    def forget(self):
        self.known = []

    # The last events of any player, for a failure to tell how it came.
    last_events = []

    def said(self, event):
        Player.last_events[:] = (Player.last_events + [event])[-20:]

    @staticmethod
    def describes(entry, pick):
        axis, place, face = entry
        return face == pick.face and place == (pick.y if axis == "y" else pick.x)

    def maybe_known(self, card):
        _, x, y = card
        return any((axis == "y" and y == place) or (axis == "x" and x == place) for axis, place, _ in self.known)

    def press_a_card(self, choose, faces_before, seconds=20):
        """Presses a card choose picks from one read of the field, until a
        new face shows; returns it. Cards drift: a press may find the card
        gone, and choose may find none to its liking for a while."""
        began = time.monotonic()
        while time.monotonic() < began + seconds:
            frame = self.field.now()
            card = choose(frame, time.monotonic() > began + 5)
            if card is None:
                continue
            self.field.start(1500, faces_at_least=faces_before + 1, before_press=True)
            self.browser.press(*centre(card), button=self.button, pointer=self.pointer)
            frames = self.field.result()
            new = [f for f in frames[-1].faces() if f not in frames[0].faces()]
            self.said(f"first press on {card}: {frames[-1].faces()}")
            if len(frames[-1].faces()) == faces_before + 1 and len(new) == 1:
                return Pick(*new[0])
        raise AssertionError(f"no press turned a card in {seconds} s")

    def unknown_card(self, margin, avoid_known=True):
        """A card whole in the field, alone, not one memory knows; relaxed,
        once none such has come for a while, any card with a little room."""
        def choose(frame, relaxed):
            backs = frame.backs()
            if relaxed:
                # Cards may drift together for a while: the top one of two
                # takes a press on it all the same.
                unknown = [c for c in backs if not (avoid_known and self.maybe_known(c))]
                free = sorted(unknown or backs, key=lambda c: -frame.room[c])
            else:
                free = [c for c in backs
                        if whole(c) and not (avoid_known and self.maybe_known(c)) and frame.isolated(c, margin)]
            return free[0] if free else None
        return choose

    def known_card(self, face, margin):
        """A card of a missed pair with this face, seen in two frames a few
        ticks apart, its one moving axis moving and the other still."""
        entries = [(axis, place) for axis, place, f in self.known if f == face]

        def choose(_, relaxed):
            margin_now = 0 if relaxed else margin
            frames = self.field.record(100)
            first, last = frames[0], frames[-1]
            for axis, place in entries:
                fixed = 2 if axis == "y" else 1
                free = 3 - fixed
                for card in last.backs():
                    if card[fixed] != place or not last.isolated(card, margin_now) or not (relaxed or whole(card)):
                        continue
                    if any(c[fixed] == place and abs(c[free] - card[free]) <= 12 for c in first.backs()):
                        return card
            return None
        return choose

    def turn(self, want_pair=True):
        """Two picks: a pair found if memory allows, else a guess; with
        want_pair false, a guess whatever memory says."""
        faces = [face for _, _, face in self.known]
        twice = [face for face in set(faces) if faces.count(face) == 2] if want_pair else []
        if twice:
            first = self.press_a_card(self.known_card(twice[0], 20), 0)
        else:
            first = self.press_a_card(self.unknown_card(20, avoid_known=want_pair), 0)
        # What memory held of the first pick itself is no partner of it.
        self.known = [k for k in self.known if not self.describes(k, first)]
        if want_pair and first.face in [face for _, _, face in self.known]:
            return self.second_pick(first, self.known_card(first.face, 40))
        return self.second_pick(first, self.unknown_card(40, avoid_known=want_pair))

    def second_pick(self, first, choose, seconds=20):
        began = time.monotonic()
        while time.monotonic() < began + seconds:
            card = choose(self.field.now(), time.monotonic() > began + 5)
            if card is None:
                continue
            # Long enough for the pair to end whatever the frames do: the
            # page's clock runs on between them.
            self.field.start(PAIR_MS + 500, before_press=True)
            self.browser.press(*centre(card), button=self.button, pointer=self.pointer)
            frames = self.field.result()
            self.said(f"second press on {card}: faces {[f.faces() for f in frames[::4]]}")
            outcome = self.resolved(first, card, frames)
            if outcome:
                return outcome
            # The press missed the card as it drifted: nothing happened.
        raise AssertionError(f"no second press turned a card in {seconds} s")

    def resolved(self, first, pressed, frames):
        """What the field showed of a pair from its second press on; None
        when the press turned no card. The second pick is judged in every
        frame: it was chosen with nothing near enough to cover it before the
        pair ends. The first may have been covered meanwhile by a card
        drifting over it."""
        near = lambda card, pick: abs(card[1] - pick.x) <= 2 and abs(card[2] - pick.y) <= 2
        # Faces away from the first pick, where the press was, a part cut
        # by the field's edge included.
        _, px, py = pressed
        away = lambda frame: [f for f in frame.cards if f[0] != BACK and not near(f, first)
                              and abs(f[1] - px) <= 24 and abs(f[2] - py) <= 24]
        shows = [i for i, f in enumerate(frames) if away(f)]
        if not shows:
            check(len(frames[-1].faces()) <= 1, f"a second press turned no card, yet {frames[-1].faces()} show")
            return None
        # The first run of frames that show it: once turned back, a card cut
        # by the field's edge may show too little to tell its back from a face.
        b = c = shows[0]
        while c + 1 in shows:
            c += 1
        check(c + 1 < len(frames), f"the pair of {first} never ended")
        check(len(away(frames[c])) == 1, f"more than one card turned: {frames[c].faces()}")
        second = Pick(*away(frames[c])[0])
        settled = [f for f in frames[c].faces() if near(f, first)]
        if settled:
            first = Pick(*settled[0])
        at_least = frames[c].t - frames[b].t
        at_most = frames[c + 1].t - frames[b - 1].t if b > 0 else float("inf")
        after = frames[c + 1]
        # The fifth pair deals again in the same tick: the new cards show
        # their backs where they stood until the next motion tick.
        dealt = len(after.backs()) > len(frames[c].backs()) + 2
        # A pair found vanishes; a miss turns back: the second pick tells.
        back_at_second = (BACK, second.x, second.y) in after.backs()
        if "?" in (first.face, second.face):
            matched = dealt or not back_at_second
        else:
            matched = first.face == second.face
        for pick, judged in ((first, False), (second, True)):
            here = [card for card in after.cards if near(card, pick)]
            check(not any(name == pick.face for name, _, _ in here), f"{pick} still shows its face")
            turned_back = any(name == BACK for name, _, _ in here)
            if matched and not dealt:
                # A card it hid may show now, but not in its very place.
                check(not any(card == (BACK, pick.x, pick.y) for card in here),
                      f"the matched card {pick} shows its back")
            elif not matched and judged:
                check(turned_back, f"the missed card {pick} did not turn back where it stood")
        if matched:
            self.pairs += 1
            self.known = [k for k in self.known if k[2] != first.face]
        else:
            self.misses += 1
            self.known = [k for k in self.known if not self.describes(k, second)]
            # The first pick drifts on across only, the second up and down only.
            self.known += [("y", first.y, first.face), ("x", second.x, second.face)]
        self.said(f"{'pair' if matched else 'miss'}: {first}, {second}; {self.pairs} pairs, {self.misses} misses; "
                  f"memory {self.known}")
        return Outcome(first, second, matched, at_least, at_most, frames)


def check_pair_time(outcome):
    """The pair showed for 11 ticks: no shorter than the frames that showed
    it, no longer than the frames around them, a tick either side."""
    check(outcome.shown_ms_at_least <= PAIR_MS + TICK_MS,
          f"the pair {outcome.first}, {outcome.second} showed for {outcome.shown_ms_at_least:.0f} ms or more, "
          f"not {PAIR_MS}")
    check(outcome.shown_ms_at_most >= PAIR_MS - TICK_MS,
          f"the pair {outcome.first}, {outcome.second} showed for {outcome.shown_ms_at_most:.0f} ms or less, "
          f"not {PAIR_MS}")


def run(main):
    """Runs a test's main with the command line's arguments; a failure says
    what failed and the player's last events, and exits with status 1."""
    try:
        main(*sys.argv[1:])
    except AssertionError as failure:
        print("\n".join(["FAIL: " + str(failure), "the last events:"] + Player.last_events), file=sys.stderr)
        sys.exit(1)

# player.py: plays the page as a person with a good memory would, from what
# the field shows alone: presses cards where they are, remembers the faces
# of a missed pair, and finds those cards again by the one axis each drifts
# along from then on.
from field import centre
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

    def maybe_known(self, card):
        _, x, y = card
        return any((axis == "y" and y == place) or (axis == "x" and x == place) for axis, place, _ in self.known)

    def press_a_card(self, choose, faces_before, attempts=60):
        """Presses a card choose picks from one read of the field, until a
        new face shows; returns it, and the frames since the press."""
        for _ in range(attempts):
            frame = self.field.now()
            card = choose(frame)
            if card is None:
                continue
            self.field.start(1500, faces_at_least=faces_before + 1)
            self.browser.press(*centre(card), button=self.button, pointer=self.pointer)
            frames = self.field.result()
            new = [f for f in frames[-1].faces() if f not in frames[0].faces()]
            if len(frames[-1].faces()) == faces_before + 1 and len(new) == 1:
                name, x, y = new[0]
                return Pick(name, x, y), frames
        raise AssertionError(f"no press turned a card in {attempts} tries")

    def unknown_card(self, margin, avoid_known=True):
        def choose(frame):
            free = [c for c in frame.backs()
                    if not (avoid_known and self.maybe_known(c)) and frame.isolated(c, margin)]
            return free[0] if free else None
        return choose

    def known_card(self, face, margin):
        """A card of a missed pair with this face, seen in two frames a few
        ticks apart, its one moving axis moving and the other still."""
        entries = [(axis, place) for axis, place, f in self.known if f == face]

        def choose(_):
            frames = self.field.record(100)
            first, last = frames[0], frames[-1]
            for axis, place in entries:
                fixed = 2 if axis == "y" else 1
                free = 3 - fixed
                for card in last.backs():
                    if card[fixed] != place or not last.isolated(card, margin):
                        continue
                    if any(c[fixed] == place and abs(c[free] - card[free]) <= 12 for c in first.backs()):
                        return card
            return None
        return choose

    def turn(self, want_pair=True):
        """Two picks: a pair found if memory allows, else a guess; with
        want_pair false, a guess whatever memory says."""
        first, _ = self.press_a_card(self.unknown_card(28, avoid_known=want_pair), 0)
        if want_pair and any(face == first.face for _, _, face in self.known):
            return self.second_pick(first, self.known_card(first.face, 14))
        return self.second_pick(first, self.unknown_card(14, avoid_known=want_pair))

    def second_pick(self, first, choose):
        for _ in range(60):
            frame = self.field.now()
            card = choose(frame)
            if card is None:
                continue
            self.field.start(4000, faces_at_most=0)
            self.browser.press(*centre(card), button=self.button, pointer=self.pointer)
            frames = self.field.result()
            two = [i for i, f in enumerate(frames) if len(f.faces()) == 2]
            if not two:
                # The press missed the card as it drifted: the first pick
                # still shows, nothing else happened.
                check(len(frames[-1].faces()) == 1,
                      f"a press on {card} turned no card, yet the face of {first} has gone")
                continue
            return self.resolved(first, frames, two)
        raise AssertionError("no second press turned a card")

    def resolved(self, first, frames, two):
        b, c = two[0], two[-1]
        check(two == list(range(b, c + 1)), "the pair's two faces did not show without a break")
        check(len(frames[-1].faces()) == 0, f"the pair of {first} never ended")
        # Where the two stand still, a step after each press at most.
        near = lambda f: abs(f[1] - first.x) <= 2 and abs(f[2] - first.y) <= 2
        shown = frames[c].faces()
        check(len([f for f in shown if near(f)]) == 1, f"the first pick {first} moved while the pair showed: {shown}")
        first = Pick(*[f for f in shown if near(f)][0])
        second = Pick(*[f for f in shown if not near(f)][0])
        at_least = frames[c].t - frames[b].t
        at_most = frames[c + 1].t - frames[b - 1].t if b > 0 else float("inf")
        matched = first.face == second.face
        after = frames[c + 1]
        backs = {(x, y) for _, x, y in after.backs()}
        for pick in (first, second):
            turned_back = any(abs(pick.x - x) <= 2 and abs(pick.y - y) <= 2 for x, y in backs)
            if matched:
                check(not turned_back, f"the matched card {pick} still shows its back")
            else:
                check(turned_back, f"the missed card {pick} did not turn back where it stood")
        if matched:
            self.pairs += 1
            self.known = [k for k in self.known if k[2] != first.face]
        else:
            self.misses += 1
            gone = {(first.face, first.y, "y"), (first.face, first.x, "x"),
                    (second.face, second.y, "y"), (second.face, second.x, "x")}
            self.known = [k for k in self.known if (k[2], k[1], k[0]) not in gone]
            # The first pick drifts on across only, the second up and down only.
            self.known += [("y", first.y, first.face), ("x", second.x, second.face)]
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

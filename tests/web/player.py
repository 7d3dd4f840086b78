# player.py: plays the page as a person with a good memory would, from what
# the field shows alone: presses cards where they are, remembers the faces
# of a missed pair, and finds those cards again by the one axis each drifts
# along from then on.
import sys
import time

from field import BACK, centre, whole
from page_session import CARD, check

# A pair shows for eleven ticks of the game's 16 ms, from its second press.
TICK_MS = 16
PAIR_MS = 11 * TICK_MS
# A stall of the page longer than this is a pause to the game's clock, which
# leaves it out (GameClock::longestGapMs).
LONGEST_GAP_MS = 250
# The game's clock sums the page's times in floating point.
CLOCK_EPSILON_MS = 0.01
# How long a pick waits for the card it wants to have room enough, before it
# takes a card with less, or a card memory does not know in place of one it
# does.
RELAX_S = 5
GUESS_S = 10
# A press aimed at the middle of a card misses it only once the card has
# drifted half its width since the frame it was aimed by.
MISS_TICKS = CARD // 2 - 1
# How long cards drifting over one another may hide a card, at most.
COVERED_TICKS = CARD


class Pick:
    def __init__(self, face, x, y):
        self.face, self.x, self.y = face, x, y

    def __repr__(self):
        return f"{self.face} at ({self.x}, {self.y})"


class Outcome:
    """A pair: its picks, whether they matched, and its times on the page's
    clock: from the press to the first frame without it (None where a card
    over a pick hid which frame that was) and to the last frame with it, as
    the game took the press; the page's stalls meanwhile; and from the first
    frame to show it to the last."""

    def __init__(self, first, second, matched, frames, ended_ms, last_shown_ms, stalled_ms, shown_ms):
        self.first, self.second, self.matched, self.frames = first, second, matched, frames
        self.ended_ms, self.last_shown_ms, self.stalled_ms = ended_ms, last_shown_ms, stalled_ms
        self.shown_ms = shown_ms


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
    def on_line(axis, place, x, y):
        """Whether a card at x, y lies on a remembered card's line. A card
        may have been seen last a step short of where it stopped."""
        return abs((y if axis == "y" else x) - place) <= 1

    @staticmethod
    def describes(entry, pick):
        axis, place, face = entry
        return face == pick.face and Player.on_line(axis, place, pick.x, pick.y)

    def maybe_known(self, card):
        _, x, y = card
        return any(self.on_line(axis, place, x, y) for axis, place, _ in self.known)

    def pressing(self, choose, seconds, ms, **until):
        """Presses, one after another for seconds, a card that choose picks
        from a read of the field, and yields each with the frames recorded
        from its press for ms, or until so many faces show. choose is told
        how long it has waited, and gives the card and the frame it chose
        from, or None when none is to its liking yet."""
        began = time.monotonic()
        while time.monotonic() < began + seconds:
            chosen = choose(self.field.now(), time.monotonic() - began)
            if chosen is None:
                continue
            latest = self.field.start(ms, before_press=True, **until)
            card = self.aim(*chosen, latest)
            if card is None:
                continue
            self.browser.press(*centre(card), button=self.button, pointer=self.pointer)
            yield card, self.field.result(), latest

    def turned_nothing(self, card, latest):
        """A press that turned nothing. A card drifts, and another may drift
        over it, between the frame a press was aimed by and the game's moment
        of the press: a press may miss a card that was shown whole with
        little room, or long before it. On one shown whole with room enough
        for that time, it is a fault of the page's."""
        ticks = (self.field.presses[0] - latest.t) / TICK_MS + 1 if self.field.presses else 0
        self.said(f"a press on {card}, shown {ticks:.1f} ticks before with {latest.room[card]} px of room, "
                  "turned nothing")
        check(not (whole(card) and ticks < MISS_TICKS and latest.room[card] > 2 * ticks),
              f"a press on {card}, shown whole with {latest.room[card]} px of room round it "
              f"{ticks * TICK_MS:.0f} ms before, turned nothing")

    def press_a_card(self, choose, faces_before, seconds=20):
        """Presses a card choose picks, until a new face shows; returns it.
        Cards drift: a press may find the card gone."""
        for card, frames, latest in self.pressing(choose, seconds, 1500, faces_at_least=faces_before + 1):
            # Only a face where the pressed card has drifted to since: one
            # elsewhere is a card that was covered, coming out from under.
            reach = (frames[-1].t - frames[0].t) / TICK_MS + 2
            new = [f for f in frames[-1].faces() if f not in frames[0].faces()
                   and max(abs(f[1] - card[1]), abs(f[2] - card[2])) <= reach]
            self.said(f"first press on {card}: {frames[-1].faces()}")
            if len(frames[-1].faces()) == faces_before + 1 and len(new) == 1:
                return Pick(*new[0])
            if not any(f not in frames[0].faces() for frame in frames for f in frame.faces()):
                self.turned_nothing(card, latest)
        raise AssertionError(f"no press turned a card in {seconds} s")

    @staticmethod
    def aim(card, seen, latest):
        """Where to press a card chosen in the frame seen: where the latest
        frame shows it, the one card like it within the drift since; None
        when it shows nowhere so. The game takes a press where the cards are
        at its moment, and a busy machine can leave the frame seen a card's
        width behind."""
        name, x, y = card
        reach = (latest.t - seen.t) / TICK_MS + 1
        near = [c for c in latest.cards if c[0] == name and max(abs(c[1] - x), abs(c[2] - y)) <= reach]
        return near[0] if len(near) == 1 else None

    def unknown_card(self, margin, avoid_known=True):
        """A card whole in the field, alone, not one memory knows; once none
        such has come for a while, the one with the most room."""
        def choose(frame, waited):
            backs = frame.backs()
            if waited > RELAX_S:
                # Cards may drift together for a while.
                unknown = [c for c in backs if not (avoid_known and self.maybe_known(c))]
                free = sorted(unknown or backs, key=lambda c: -frame.room[c])
            else:
                free = [c for c in backs
                        if whole(c) and not (avoid_known and self.maybe_known(c)) and frame.isolated(c, margin)]
            return (free[0], frame) if free else None
        return choose

    def known_card(self, face, margin):
        """A card of a missed pair with this face, seen in two frames a few
        ticks apart, its one moving axis moving and the other still; a
        guess, when none has had room for long."""
        entries = [(axis, place) for axis, place, f in self.known if f == face]
        guess = self.unknown_card(margin)

        def choose(frame, waited):
            if waited > GUESS_S:
                return guess(frame, waited)
            relaxed = waited > RELAX_S
            room = 0 if relaxed else margin
            frames = self.field.record(100)
            first, last = frames[0], frames[-1]
            for axis, place in entries:
                free = 1 if axis == "y" else 2
                for card in last.backs():
                    if not self.on_line(axis, place, card[1], card[2]) or not last.isolated(card, room) \
                            or not (relaxed or whole(card)):
                        continue
                    if any(self.on_line(axis, place, c[1], c[2]) and abs(c[free] - card[free]) <= 12
                           for c in first.backs()):
                        return card, last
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
        # Recorded long enough after the press for the pair to end whatever
        # the frames do: the page's clock runs on between them.
        for card, frames, latest in self.pressing(choose, seconds, PAIR_MS + 1500):
            self.said(f"second press on {card}: faces {[f.faces() for f in frames[::4]]}")
            check(len(self.field.presses) == 1, f"one press, yet the page saw {len(self.field.presses)}")
            outcome = self.resolved(first, card, frames, self.field.presses[0])
            if outcome:
                return outcome
            self.turned_nothing(card, latest)
        raise AssertionError(f"no second press turned a card in {seconds} s")

    def resolved(self, first, pressed, frames, pressed_at):
        """What the field showed of a pair from its second press on, at
        pressed_at on the frames' clock; None when the press turned no card.
        A card drifting over a pick may cover its face for a while: the pair
        shows while either face does."""
        near = lambda card, pick: abs(card[1] - pick.x) <= 2 and abs(card[2] - pick.y) <= 2
        # Faces away from the first pick, where the press was, a part cut
        # by the field's edge included.
        _, px, py = pressed
        away = lambda frame: [f for f in frame.cards if f[0] != BACK and not near(f, first)
                              and abs(f[1] - px) <= 24 and abs(f[2] - py) <= 24]
        shows = [i for i, f in enumerate(frames) if away(f)]
        first_shows = lambda frame: any(f[0] == first.face and near(f, first) for f in frame.cards)
        if not shows:
            check(len(frames[-1].faces()) <= 1, f"a second press turned no card, yet {frames[-1].faces()} show")
            return self.unseen(first, pressed, frames, pressed_at, first_shows)
        # The first run of frames that show either: once turned back, a card
        # cut by the field's edge may show too little to tell its back from a
        # face.
        b = c = shows[0]
        while c + 1 < len(frames) and (c + 1 in shows or first_shows(frames[c + 1])):
            c += 1
        seen = max(i for i in shows if i <= c)
        check(len(away(frames[seen])) == 1, f"more than one card turned: {frames[seen].faces()}")
        second = Pick(*away(frames[seen])[0])
        # On through frames where another card lies over a pick with nothing
        # shown at its place: the pick may show on under it. A card within
        # the drift since may be the pick itself, turned back and moving off.
        run_end = c

        def hidden(frame):
            reach = (frame.t - frames[run_end].t) / TICK_MS + 2
            return any(not any(near(card, pick) for card in frame.cards)
                       and any(reach < max(abs(card[1] - pick.x), abs(card[2] - pick.y)) < CARD
                               for card in frame.cards)
                       for pick in (first, second))
        end = c + 1
        while end < len(frames) and hidden(frames[end]):
            if any(f[0] != BACK and (near(f, first) or near(f, second)) for f in frames[end].cards):
                c = end
            end += 1
        check(end < len(frames), f"the pair of {first} never ended")
        # Where the first pick stopped, as the last frame to show it does: a
        # card is shown a step behind its place until the next tick.
        settled = [f for frame in frames[:c + 1] for f in frame.faces() if near(f, first)]
        if settled:
            first = Pick(*settled[-1])
        # The game takes a press stamped before a frame it has run as coming
        # at that frame.
        start = max(b - 1, 0)
        taken_at = max(pressed_at, frames[start].t)
        gaps = [after.t - before.t for before, after in zip(frames[start:c + 1], frames[start + 1:c + 2])]
        stalled = sum(gap for gap in gaps if gap > LONGEST_GAP_MS)
        after = frames[end]
        # The fifth pair deals again in the same tick: the new cards show
        # their backs where they stood until the next motion tick.
        dealt = len(after.backs()) > len(frames[c].backs()) + 2
        # A pair found vanishes; a miss turns back: the second pick tells.
        back_at_second = any((BACK, second.x, second.y) in frame.backs() for frame in frames[run_end + 1:end + 1])
        if "?" in (first.face, second.face):
            matched = dealt or not back_at_second
        else:
            matched = first.face == second.face
        for pick, judged in ((first, False), (second, True)):
            here = [card for card in after.cards if near(card, pick)]
            covered = any(max(abs(card[1] - pick.x), abs(card[2] - pick.y)) < CARD and card not in here
                          for card in after.cards)
            check(not any(name == pick.face for name, _, _ in here), f"{pick} still shows its face")
            turned_back = any(name == BACK for name, _, _ in here)
            if matched and not dealt:
                # A card it hid may show now, but not in its very place.
                check(not any(card == (BACK, pick.x, pick.y) for card in here),
                      f"the matched card {pick} shows its back")
            elif not matched and judged and not covered:
                check(turned_back or back_shows_after(frames[end:], pick),
                      f"the missed card {pick} did not turn back where it stood")
        self.count(matched, first, second)
        # Where a hidden pick may have shown on past the last frame to show
        # it, the frame that ended the pair is not known.
        ended_ms = frames[end].t - pressed_at if end == c + 1 else None
        return Outcome(first, second, matched, frames, ended_ms, frames[c].t - taken_at, stalled,
                       frames[c].t - frames[b].t)

    def unseen(self, first, pressed, frames, pressed_at, first_shows):
        """A pair whose second card never showed its face, covered all along
        by a card over it, told by the first pick alone: its face gone, and
        its back in its very place (a miss) or nothing over that place (a
        pair). None when the face shows on, or may just be covered: then the
        press turned no card."""
        ends = [i for i in range(1, len(frames)) if first_shows(frames[i - 1]) and not first_shows(frames[i])]
        if not ends:
            return None
        end = ends[0]
        after = frames[end]
        near = lambda card: abs(card[1] - first.x) <= 2 and abs(card[2] - first.y) <= 2
        first = Pick(*[f for f in frames[end - 1].faces() if near(f)][0])
        overlapping = [c for c in after.cards if max(abs(c[1] - first.x), abs(c[2] - first.y)) < CARD]
        dealt = len(after.backs()) > len(frames[end - 1].backs()) + 2
        if (BACK, first.x, first.y) in after.cards and not dealt:
            matched = False
        elif dealt or not overlapping:
            matched = True
        else:
            return None
        self.count(matched, first, None)
        # When the game took the press is not known here, nor how long the
        # second card showed.
        return Outcome(first, Pick("?", pressed[1], pressed[2]), matched, frames, after.t - pressed_at, None, 0, None)

    def count(self, matched, first, second):
        """A pair's end, scored and remembered; second is None where its card
        never showed."""
        if matched:
            self.pairs += 1
            self.known = [k for k in self.known if k[2] != first.face]
        else:
            self.misses += 1
            if second:
                self.known = [k for k in self.known if not self.describes(k, second)]
            # The first pick drifts on across only, the second up and down only.
            self.known.append(("y", first.y, first.face))
            if second:
                self.known.append(("x", second.x, second.face))
        self.said(f"{'pair' if matched else 'miss'}: {first}, {second or 'unseen'}; {self.pairs} pairs, "
                  f"{self.misses} misses; memory {self.known}")


def back_shows_after(frames, pick):
    """Whether a missed card's back shows within its drift from where it
    stood, within a few ticks of the first frame: cards drifting over one
    another, none of them shown whole, may hide it when the pair ends."""
    return any(name == BACK and max(abs(x - pick.x), abs(y - pick.y)) <= (frame.t - frames[0].t) / TICK_MS + 2
               for frame in frames if frame.t - frames[0].t <= COVERED_TICKS * TICK_MS
               for name, x, y in frame.cards)


def check_pair_time(outcome):
    """The pair showed for 11 ticks of the game's time from its press: it
    ended at the first frame 176 ms or more after it, whatever the frames
    did, and later only by a stall of the page that the game took as a
    pause."""
    pair = f"the pair {outcome.first}, {outcome.second}"
    if outcome.ended_ms is not None:
        check(outcome.ended_ms >= PAIR_MS - CLOCK_EPSILON_MS,
              f"{pair} ended at a frame {outcome.ended_ms:.2f} ms after its press, before {PAIR_MS}")
    if outcome.last_shown_ms is None:
        return
    check(outcome.last_shown_ms < PAIR_MS + outcome.stalled_ms + CLOCK_EPSILON_MS,
          f"{pair} still showed at a frame {outcome.last_shown_ms:.2f} ms after its press, past {PAIR_MS}"
          + (f" and {outcome.stalled_ms:.0f} ms of the page's stalls" if outcome.stalled_ms else ""))


def run(main):
    """Runs a test's main with the command line's arguments; a failure says
    what failed and the player's last events, and exits with status 1."""
    try:
        main(*sys.argv[1:])
    except AssertionError as failure:
        print("\n".join(["FAIL: " + str(failure), "the last events:"] + Player.last_events), file=sys.stderr)
        sys.exit(1)

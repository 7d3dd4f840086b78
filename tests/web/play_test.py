# play_test.py: the page in a browser engine, played as a player would, from
# loading to the game-over dialog and back, checked against what it shows:
# the title panel against the desktop game's, the cards' pace, the faces
# against the committed pictures, the pairs, the deals, the dialog, and
# nothing asked of any other origin, nothing stored, nothing in the console.
import time

from desktop_title import desktop_title_panel
from field import Field
from page_session import START, Server, check, open_browser, wait_until
from player import PAIR_MS, Player, check_pair_time, run
from title_panel import bands, check_same_panel, is_start

SPEED = 62.5  # pixels a second: a pixel each 16 ms tick
MIN_TRACK_MS = 2000


def tracks(frames):
    """Each card's places frame by frame, followed while exactly one card
    is near where it was: lists of (time, x, y)."""
    chains = [[(frames[0].t, x, y)] for _, x, y in frames[0].backs()]
    open_chains = list(chains)
    for before, after in zip(frames, frames[1:]):
        reach = (after.t - before.t) / 16 + 3
        places = [(x, y) for _, x, y in after.backs()]
        still_open = []
        for chain in open_chains:
            _, x, y = chain[-1]
            near = [p for p in places if max(abs(p[0] - x), abs(p[1] - y)) <= reach]
            if len(near) == 1:
                # Followed only where no other chain reaches that card too.
                rivals = [c for c in open_chains
                          if c is not chain and max(abs(near[0][0] - c[-1][1]), abs(near[0][1] - c[-1][2])) <= reach]
                if not rivals:
                    chain.append((after.t, *near[0]))
                    still_open.append(chain)
        open_chains = still_open
    return chains


def drift_speeds(frames):
    """Speeds along each axis of every stretch of at least two seconds over
    which a card kept going one way: no bounce within it."""
    speeds = []
    for chain in tracks(frames):
        for axis in (1, 2):
            start, way = 0, 0
            for i in range(1, len(chain) + 1):
                step = chain[i][axis] - chain[i - 1][axis] if i < len(chain) else 0
                turned = way and step and (step > 0) != (way > 0)
                if i == len(chain) or turned:
                    first, last = chain[start], chain[i - 1]
                    span = last[0] - first[0]
                    if span >= MIN_TRACK_MS and last[axis] != first[axis]:
                        speeds.append(abs(last[axis] - first[axis]) * 1000 / span)
                    start, way = i - 1, 0
                if step:
                    way = step
    return speeds


def check_drift(field):
    for _ in range(5):
        speeds = drift_speeds(field.record(4000))
        if speeds:
            for speed in speeds:
                check(abs(speed - SPEED) <= 2, f"a card drifted at {speed:.2f} px/s, not {SPEED} ± 2")
            return len(speeds), min(speeds), max(speeds)
    raise AssertionError("no card was seen going one way for two seconds in five tries")


def start_game(browser, field, start_at):
    browser.press(*start_at)
    return wait_until("START to deal ten cards", lambda: len(field.now().backs()) >= 5, seconds=20)


def dialog_state(browser):
    return browser.js(
        "const d = document.getElementById('game-over');"
        "return {open: d.open, caption: document.getElementById('game-over-caption').textContent,"
        "        text: document.getElementById('game-over-text').textContent,"
        "        modal: d.matches(':modal')}")


def close_dialog(browser, field, title):
    browser.key("Enter")
    wait_until("Enter to close the dialog", lambda: not dialog_state(browser)["open"], seconds=10)
    wait_until("the title panel as at start-up", lambda: field.picture().rgb == title.rgb)


def main(engine, site, assets, desktop_game):
    began = time.monotonic()
    desktop = desktop_title_panel(desktop_game)
    server = Server(site)
    with open_browser(engine) as browser:
        browser.open(server.origin + "/")
        check(browser.title() == "もけぴそろえ ver1.00", f"the page is titled {browser.title()!r}")
        field = Field(browser, assets)

        # The title panel, as at start-up, against the desktop game's.
        def panel_drawn():
            picture = field.picture()
            return picture if picture.count((0, 255, 0)) > 1000 and picture.count((0, 255, 255)) == 0 else None
        title = wait_until("the title panel", panel_drawn)
        check_same_panel(desktop, title)
        start = [b for b in bands(desktop) if is_start(b)][0]
        start_at = ((start.left + start.right) // 2, (start.top + start.bottom) // 2)
        check(max(abs(a - b) for a, b in zip(start_at, START)) <= 2,
              f"START's middle is at {start_at} on the desktop, where the other tests press {START}")
        complaints = browser.complaints()
        if engine == "webkit":
            complaints += browser.visit_outside_automation(server.origin + "/", server)
        check(not complaints, f"the page loaded with complaints in the console: {complaints}")
        print(f"ok: the page loads clean, its title panel as the desktop's ({time.monotonic() - began:.1f} s)")

        start_game(browser, field, start_at)
        count, slowest, fastest = check_drift(field)
        print(f"ok: START deals, and {count} cards drifted at {slowest:.2f} to {fastest:.2f} px/s "
              f"({time.monotonic() - began:.1f} s)")

        # A deal played to its fifth pair. The player may run out of misses
        # first, as any player may; then the game ends on the eleventh, and
        # the player starts another.
        seen_miss = False
        outcomes = []
        for game in range(1, 4):
            player = Player(browser, field)
            while player.pairs < 5 and player.misses <= 10:
                outcome = player.turn()
                check_pair_time(outcome)
                outcomes.append(outcome)
                seen_miss = seen_miss or not outcome.matched
                is_open = dialog_state(browser)["open"]
                check(is_open == (player.misses == 11), f"after {player.misses} misses of the first deal, "
                                                        f"the game-over dialog is {'open' if is_open else 'not open'}")
            if player.pairs == 5:
                break
            check(dialog_state(browser)["text"] == f"SCORE {player.pairs}", "the dialog's score is not the game's")
            close_dialog(browser, field, title)
            print(f"ok: game {game} lost at the first deal's eleventh miss, {player.pairs} pairs found; "
                  f"GAME OVER, SCORE {player.pairs}")
            start_game(browser, field, start_at)
        check(player.pairs == 5, "the player lost the first deal of three games")
        after = outcome.frames[-1]
        check(len(after.backs()) >= 5 and not after.faces(),
              f"the fifth pair did not deal again at once: the next frame shows {after.cards}")
        print(f"ok: five pairs found with {player.misses} misses, each shown for 11 ticks from its press, "
              f"{'a miss turned back, ' if seen_miss else ''}the fifth dealt again ({time.monotonic() - began:.1f} s)")

        # Then guesses until the game ends. A guess finds a pair now and
        # then, and five of them deal again, allowing one miss fewer.
        player.forget()
        score = player.pairs
        player.pairs = 0
        deal, allowed, misses = 2, 9, 0
        while not dialog_state(browser)["open"]:
            check(misses <= allowed, f"deal {deal} took {misses} misses, past the {allowed} it allows, "
                                     "yet the game goes on")
            outcome = player.turn(want_pair=False)
            check_pair_time(outcome)
            outcomes.append(outcome)
            misses += not outcome.matched
            score += outcome.matched
            if outcome.matched and player.pairs % 5 == 0:
                player.forget()
                deal, allowed, misses = deal + 1, max(allowed - 1, 3), 0
        check(misses == allowed + 1, f"the game ended after {misses} misses of deal {deal}, which allows {allowed}")
        state = wait_until("the game-over dialog", lambda: (lambda s: s if s["open"] else None)(dialog_state(browser)))
        check(state["modal"], "the game-over dialog is not modal")
        check(state["caption"] == "GAME OVER" and state["text"] == f"SCORE {score}",
              f"the dialog says {state['caption']!r}, {state['text']!r} after {score} pairs")
        behind = field.record(300)
        check(behind[0].cards != behind[-1].cards, "the cards stood still behind the dialog")

        close_dialog(browser, field, title)
        print(f"ok: the game ended after {score} pairs with GAME OVER, SCORE {score}; Enter closed it, "
              f"the title panel came back ({time.monotonic() - began:.1f} s)")
        ended = [o.ended_ms for o in outcomes if o.ended_ms is not None]
        shown = [o.shown_ms for o in outcomes if o.shown_ms is not None]
        print(f"ok: each of {len(outcomes)} pairs ended at the first frame {PAIR_MS} ms or more after its press, "
              f"{min(ended):.1f} to {max(ended):.1f} ms after it; its frames showed it for {min(shown):.1f} to "
              f"{max(shown):.1f} ms")

        requests = browser.check_kept_to_itself(server.origin)
        print(f"PASS: {requests} requests, all to the page's origin; nothing stored; "
              f"a clean console ({time.monotonic() - began:.1f} s)")
    server.stop()


if __name__ == "__main__":
    run(main)

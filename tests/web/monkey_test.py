# monkey_test.py: thousands of pointer events thrown at the page over many
# games: every mouse button, touches, quick double presses, presses beside
# the field, on the dialog and around it. The page must stay alive with a
# clean console and flat memory (the game's heap, and the page's JavaScript
# heap where the engine tells it), never show more than two faces, and
# events it must ignore (an odd button, a place off the canvas) must change
# nothing.
import math
import random
import time

from field import Field, centre
from page_session import FIELD_HEIGHT, FIELD_WIDTH, START, Server, check, open_browser, wait_until
from player import run

EVENTS = 2000
BUTTONS = ["left", "right", "middle", "back", "forward"]


def dialog_rects(browser):
    """The open dialog's and its OK button's rectangles, in CSS pixels, or None."""
    return browser.js(
        "const d = document.getElementById('game-over');"
        "if (!d.open) return null;"
        "const r = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };"
        "return [r(d), r(document.getElementById('game-over-ok'))]")


def heap_per_call(browser, field):
    """What the test's own calls leave on the page's JavaScript heap, each:
    measured on the title panel, with reads of the field and presses beside
    START."""
    heap = browser.js_heap()
    calls = browser.calls
    for _ in range(100):
        field.now()
        browser.press(20, 20, button="right")
    return (browser.js_heap() - heap) / (browser.calls - calls)


def press_page(browser, x, y, button="left", pointer="mouse"):
    """A press anywhere on the page, in CSS pixels of the viewport."""
    left, top, _, _ = browser.canvas_rect()
    browser.press(x - left, y - top, button=button, pointer=pointer)


def bad_events(browser, x, y):
    """Events no player can make that must reach no rule: a pointer with a
    button no mouse, touch or pen has, and presses placed off the canvas;
    sent as the mouse's own pointer, so the page may capture it."""
    browser.js(
        "const c = document.querySelector('canvas'); const r = c.getBoundingClientRect();"
        "const [x, y] = arguments;"
        "const send = (type, button, cx, cy) => c.dispatchEvent(new PointerEvent(type,"
        "  {bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse', button, buttons: 0,"
        "   clientX: cx, clientY: cy}));"
        "for (const button of [5, 6, 7, 15, -1]) { send('pointerdown', button, r.left + x, r.top + y);"
        "  send('pointerup', button, r.left + x, r.top + y); }"
        "for (const [cx, cy] of [[r.left - 5, r.top + y], [r.right + 5, r.top + y], [r.left + x, r.top - 5],"
        "                        [r.left + x, r.bottom + 5], [-1000, -1000]]) {"
        "  send('pointerdown', 0, cx, cy); send('pointerup', 0, cx, cy); }", x, y)


def check_bad_input(browser, field):
    """On the title panel, START pressed badly does not start; in play, a card
    pressed badly does not turn. What the next frame shows tells: the page
    handles a pointer event as it comes."""
    title = field.picture()
    bad_events(browser, *START)
    check(field.picture().rgb == title.rgb, "an odd button or a place off the canvas changed the title panel")
    browser.press(*START)
    wait_until("START to deal", lambda: len(field.now().backs()) >= 5)
    for _ in range(5):
        frame = field.now()
        check(not frame.faces(), f"a face shows before any press: {frame.faces()}")
        bad_events(browser, *centre(frame.backs()[0]))
        after = field.now()
        check(not after.faces(), f"an odd button or a place off the canvas turned a card: {after.faces()}")


def main(engine, site, assets, seed=None):
    seed = int(seed) if seed else int(time.time())
    print(f"seed {seed}")
    rng = random.Random(seed)
    began = time.monotonic()
    server = Server(site)
    with open_browser(engine) as browser:
        browser.open(server.origin + "/")
        field = Field(browser, assets)
        wait_until("the title panel", lambda: field.picture().count((0, 255, 0)) > 1000)
        js_heap = hasattr(browser, "js_heap")
        per_call = heap_per_call(browser, field) if js_heap else None
        check_bad_input(browser, field)
        print(f"ok: an odd button or a place off the canvas did nothing ({time.monotonic() - began:.1f} s)")

        heap_before = game_before = None
        left, top, width, height = browser.canvas_rect()
        games, closings, events, frame = 0, 0, 0, field.now()
        while events < EVENTS or games < 3:
            check(events < EVENTS * 3, f"only {games} games ended in {events} events")
            rects = dialog_rects(browser)
            if rects:
                (dl, dt, dw, dh), (ol, ot, ow, oh) = rects
                for _ in range(rng.randint(2, 8)):
                    x = rng.uniform(dl - 40, dl + dw + 40)
                    y = rng.uniform(dt - 40, dt + dh + 40)
                    # OK closes it, in its turn below; the browser takes a
                    # touch near a button for a touch on it.
                    if ol - 24 <= x <= ol + ow + 24 and ot - 24 <= y <= ot + oh + 24:
                        continue
                    press_page(browser, x, y, rng.choice(BUTTONS[:3]), rng.choice(["mouse", "touch"]))
                    events += 1
                check(dialog_rects(browser), "presses on the dialog and around it closed it")
                way = closings % 3
                if way == 0:
                    press_page(browser, ol + ow / 2, ot + oh / 2)
                else:
                    browser.key("Enter" if way == 1 else "Escape")
                wait_until("the dialog to close", lambda: not dialog_rects(browser))
                closings += 1
                games += 1
                if games == 1:
                    # Measured from the end of the first game, all the page
                    # ever makes made once.
                    game_before = browser.heap_in_use()
                    heap_before = browser.js_heap() if js_heap else None
                    calls_before = browser.calls
                continue
            if events % 10 == 0:
                frame = field.now()
                check(len(frame.faces()) <= 2, f"{len(frame.faces())} faces show at once: {frame.faces()}")
            kind = rng.random()
            cards = frame.backs()
            if kind < 0.5 and cards:
                x, y = centre(rng.choice(cards))
                x, y = x + rng.randint(-12, 12), y + rng.randint(-12, 12)
            elif kind < 0.6:
                x, y = START
            elif kind < 0.8:
                x, y = rng.randrange(FIELD_WIDTH), rng.randrange(FIELD_HEIGHT)
            else:
                x, y = rng.uniform(-30, FIELD_WIDTH + 30), rng.uniform(-30, FIELD_HEIGHT + 30)
                x, y = min(max(x, -left), width + 100), min(max(y, -top), height + 100)
            # Whole game pixels: a press lands in the middle of one.
            x, y = math.floor(x), math.floor(y)
            pointer = "touch" if rng.random() < 0.25 else "mouse"
            # Back and forward too, which the page keeps from going back
            # and forth in the browser's history, wherever they are let go.
            button = rng.choice(BUTTONS)
            for _ in range(2 if rng.random() < 0.15 else 1):
                browser.press(x, y, button=button, pointer=pointer)
                events += 1
            if button in ("back", "forward"):
                check(browser.current_url() == server.origin + "/",
                      f"a {pointer} press with the {button} button at ({x:.0f}, {y:.0f}) left the page for "
                      f"{browser.current_url()}")
            if events % 250 < 2:
                complaints = browser.complaints()
                check(not complaints, f"after {events} events the console holds {complaints}")
        game_after = browser.heap_in_use()
        heap_after = browser.js_heap() if js_heap else None
        check(browser.js("return 1 + 1") == 2, "the page no longer answers")
        browser.check_kept_to_itself(server.origin)
        # The texts the game holds may be a little longer at one game's end
        # than at another's; a leak grows with every frame.
        check(game_after - game_before <= 1024, f"the game's heap went from {game_before} to {game_after} bytes in use")
        print(f"ok: {events} events over {games} games, dialogs closed by OK, Enter and Escape; the game's heap "
              f"{game_before} -> {game_after} bytes in use")
        if js_heap:
            # The page's share: what the heap gained beyond the test's own calls.
            own = per_call * (browser.calls - calls_before)
            check(heap_after - heap_before <= own * 1.5 + 256 * 1024,
                  f"the JavaScript heap grew from {heap_before} to {heap_after} bytes, where the test's own "
                  f"{browser.calls - calls_before} calls account for {own:.0f}")
            print(f"ok: JS heap {heap_before} -> {heap_after} bytes ({own:.0f} of it the test's own calls)")
        print(f"PASS: {engine}: the page stood {events} events ({time.monotonic() - began:.1f} s)")


if __name__ == "__main__":
    run(main)

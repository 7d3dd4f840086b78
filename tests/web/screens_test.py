# screens_test.py: the page on the screens of phones, at two and three
# device pixels to the CSS pixel, in landscape and in portrait, turned in
# play, and in a window smaller than the field: the view at its own scale
# with nothing to scroll, the field centred at the largest whole number of
# device pixels per game pixel, shown as drawn, every game pixel of a card
# one whole block, and presses landing on the cards at that scale.
import base64
import time

from field import Field
from page_session import FIELD_HEIGHT, FIELD_WIDTH, START, Failure, Picture, Server, check, open_browser, wait_until
from player import Player, run

LANDSCAPE = (844, 390)
PORTRAIT = (390, 844)
TINY = (200, 200)

LAYOUT = """
const c = document.querySelector('canvas');
const r = c.getBoundingClientRect();
const root = document.documentElement;
return {ratio: devicePixelRatio, width: innerWidth, height: innerHeight,
        zoom: window.visualViewport ? visualViewport.scale : 1,
        scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
        canvas: [c.width, c.height], box: [r.left, r.top, r.width, r.height]};
"""

CANVAS_RGBA = """
const c = document.querySelector('canvas');
const copy = document.createElement('canvas');
copy.width = c.width;
copy.height = c.height;
const context = copy.getContext('2d');
context.drawImage(c, 0, 0);
const data = context.getImageData(0, 0, c.width, c.height).data;
let text = '';
for (let i = 0; i < data.length; i += 0x8000)
  text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
return btoa(text);
"""


def layout(browser):
    return browser.js(LAYOUT)


# WebKit lays boxes out in 64ths of a CSS pixel.
LAYOUT_UNIT = 1 / 64


def check_layout(browser, where, shrunk=False):
    """The view unzoomed with nothing to scroll, and the field centred on
    whole device pixels: at the largest whole scale that fits, one device
    pixel to each of the canvas's, or where none fits, whole and shrunk."""
    shown = layout(browser)
    ratio, (across, down) = shown["ratio"], (shown["width"] * shown["ratio"], shown["height"] * shown["ratio"])
    check(abs(shown["zoom"] - 1) < 1e-6, f"{where}: the view is zoomed to {shown['zoom']}")
    check(shown["scrollWidth"] <= shown["width"] and shown["scrollHeight"] <= shown["height"],
          f"{where}: the page is {shown['scrollWidth']}x{shown['scrollHeight']} in a {shown['width']}x"
          f"{shown['height']} view, and scrolls")
    left, top, width, height = (v * ratio for v in shown["box"])
    fits = min(across // FIELD_WIDTH, down // FIELD_HEIGHT)
    # At a whole ratio, the canvas is a whole number of CSS pixels, the field
    # in its top-left corner.
    whole = ratio if float(ratio).is_integer() else 1
    padded = [-(-length // whole) * whole for length in (FIELD_WIDTH * max(fits, 1), FIELD_HEIGHT * max(fits, 1))]
    check(shown["canvas"] == padded, f"{where}: the canvas is {shown['canvas']}, not {padded}: "
                                     f"{max(fits, 1)} device pixels to the game pixel, the most that fit "
                                     f"{across:.0f}x{down:.0f}, in whole CSS pixels")
    field = [FIELD_WIDTH * fits, FIELD_HEIGHT * fits]
    if shrunk:
        check(fits == 0 and width <= across + 0.01 and height <= down + 0.01 and
              abs(width / height - padded[0] / padded[1]) < 0.02,
              f"{where}: the field shows at {width:.1f}x{height:.1f} device pixels, not whole in {across}x{down}")
        field = [width * FIELD_WIDTH / padded[0], height * FIELD_HEIGHT / padded[1]]
    else:
        snap = LAYOUT_UNIT * ratio
        check(abs(width - padded[0]) < snap and abs(height - padded[1]) < snap,
              f"{where}: the canvas's {shown['canvas']} pixels show on {width:.2f}x{height:.2f} device pixels")
        check(abs(left / whole - round(left / whole)) < snap and abs(top / whole - round(top / whole)) < snap,
              f"{where}: the field stands at ({left:.2f}, {top:.2f}) device pixels, between CSS pixels")
    check(abs(left - (across - field[0]) / 2) <= whole and abs(top - (down - field[1]) / 2) <= whole,
          f"{where}: the field at ({left:.1f}, {top:.1f}) is not centred in {across:.0f}x{down:.0f}")
    return shown


def laid_out(browser, where, shrunk=False):
    """The layout check, once the page has had the new viewport's resize:
    the last failure, if the field never settles where it should."""
    failures = []

    def settled():
        try:
            return check_layout(browser, where, shrunk)
        except Failure as failure:
            failures[:] = [failure]
            return None
    try:
        return wait_until(f"{where}: the field laid out for the view", settled, seconds=10)
    except Failure:
        raise failures[0] if failures else Failure(f"{where}: the view never laid out")


def check_shown_as_drawn(browser, shown, where):
    """What the screen shows of the field is the canvas's pixels, each on a
    device pixel of its own: nothing scaled or blended on the way."""
    width, height = shown["canvas"]
    drawn = Picture.from_rgba(width, height, base64.b64decode(browser.js(CANVAS_RGBA)))
    left, top = (round(v * shown["ratio"]) for v in shown["box"][:2])
    screen = browser.device_picture().crop(left, top, width, height)
    differ = sum(a != b for a, b in zip(screen.rgb, drawn.rgb))
    check(differ == 0, f"{where}: the screen differs from the canvas in {differ} of {len(drawn.rgb)} bytes")


def check_cards_in_blocks(field, where):
    """Every game pixel of the cards found is one whole block of device
    pixels; found at this scale until two cards at least show apart."""
    def found():
        blocks = field.blocks()
        check(blocks["inCards"] == 0, f"{where}: {blocks['inCards']} game pixels of the cards are not whole "
                                      f"{blocks['scale']}x{blocks['scale']} blocks")
        return blocks if blocks["cards"] >= 2 else None
    return wait_until(f"{where}: two cards found at this scale", found)


def turn_then(browser, field, where, rotate_to=None):
    """A pair pressed at this scale: the first press turns a card, and,
    turned to rotate_to in between, the second resolves the pair."""
    player = Player(browser, field)
    first = player.press_a_card(player.unknown_card(20, avoid_known=False), 0)
    if rotate_to:
        browser.set_viewport(*rotate_to)
        laid_out(browser, where)
    outcome = player.second_pick(first, player.unknown_card(40, avoid_known=False))
    print(f"ok: {where}: presses turned {outcome.first} and {outcome.second}: "
          f"{'a pair' if outcome.matched else 'a miss'}")


def main(engine, site, assets):
    began = time.monotonic()
    server = Server(site)
    for ratio in (2, 3):
        with open_browser(engine, *LANDSCAPE, ratio=ratio, phone=True) as browser:
            browser.open(server.origin + "/")
            field = Field(browser, assets)
            wait_until("the title panel", lambda: field.picture().count((0, 255, 0)) > 1000)
            where = f"{engine} at {ratio}x in landscape"
            shown = laid_out(browser, where)
            check_shown_as_drawn(browser, shown, where)
            browser.press(*START)
            wait_until("START to deal", lambda: len(field.now().backs()) >= 5)
            blocks = check_cards_in_blocks(field, where)
            print(f"ok: {where}: {shown['width']}x{shown['height']} CSS pixels, the field centred at "
                  f"{blocks['scale']}x, shown as drawn, every card's pixel a whole block "
                  f"({time.monotonic() - began:.1f} s)")

            where = f"{engine} at {ratio}x turned to portrait in play"
            turn_then(browser, field, where, rotate_to=PORTRAIT)
            shown = laid_out(browser, where)
            blocks = check_cards_in_blocks(field, where)
            turn_then(browser, field, where)
            print(f"ok: {where}: {shown['width']}x{shown['height']} CSS pixels, the field centred at "
                  f"{blocks['scale']}x, unzoomed ({time.monotonic() - began:.1f} s)")

            browser.set_viewport(*LANDSCAPE)
            where = f"{engine} at {ratio}x turned back to landscape"
            laid_out(browser, where)
            check_cards_in_blocks(field, where)
            turn_then(browser, field, where)
    if engine == "webkit":
        # MiniBrowser's window is no narrower than its toolbar.
        print(f"PASS: {engine}: phones' screens at 2x and 3x, turned in play ({time.monotonic() - began:.1f} s)")
        return
    with open_browser(engine, *TINY) as browser:
        browser.open(server.origin + "/")
        field = Field(browser, assets)
        wait_until("the title panel", lambda: field.picture().count((0, 255, 0)) > 1000)
        where = f"{engine} in a {TINY[0]}x{TINY[1]} window"
        laid_out(browser, where, shrunk=True)
        browser.press(*START)
        wait_until("START to deal", lambda: len(field.now().backs()) >= 5)
        print(f"ok: {where}: the field shows whole and centred, shrunk, and START deals")
    print(f"PASS: {engine}: phones' screens at 2x and 3x, turned in play, and a window smaller than the field "
          f"({time.monotonic() - began:.1f} s)")


if __name__ == "__main__":
    run(main)

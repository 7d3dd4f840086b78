# offline_test.py: after one visit the page plays with its server gone, kept
# by its service worker, and a finger plays it as a mouse does.
import time

from field import Field
from page_session import START, Browser, Server, check, wait_until
from player import Player, run



def title_shown(field):
    return field.picture().count((0, 255, 0)) > 1000


def play_by_touch(browser, field):
    """START and a card, each pressed with a finger; returns the face turned."""
    wait_until("the title panel", lambda: title_shown(field))
    browser.press(*START, pointer="touch")
    wait_until("a touch on START to deal", lambda: len(field.now().backs()) >= 5)
    player = Player(browser, field, pointer="touch")
    return player.press_a_card(player.unknown_card(20), 0)


def main(site, assets):
    began = time.monotonic()
    server = Server(site)
    with Browser() as browser:
        browser.open(server.origin + "/")
        field = Field(browser, assets)
        pick = play_by_touch(browser, field)
        print(f"ok: a touch on START dealt, a touch on a card turned {pick} ({time.monotonic() - began:.1f} s)")
        wait_until("the service worker to take charge", lambda: browser.js(
            "return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && r.active.state === 'activated'))"))

        server.stop()
        browser.driver.refresh()
        browser.canvas_size()
        check(browser.js("return navigator.serviceWorker.controller !== null"),
              "the reloaded page is not in the service worker's charge")
        pick = play_by_touch(browser, field)
        print(f"ok: with the server stopped, a reload played: a touch turned {pick} ({time.monotonic() - began:.1f} s)")

        browser.check_kept_to_itself(server.origin)
        print(f"PASS: offline after one visit, played by touch, nothing stored, a clean console "
              f"({time.monotonic() - began:.1f} s)")


if __name__ == "__main__":
    run(main)

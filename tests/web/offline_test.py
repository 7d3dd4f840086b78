# offline_test.py: a first visit loads every file once, the service worker's
# keeping of them included; after it the page plays whatever the network
# does (its server gone, erring, a captive portal's, silent), a finger plays
# it as a mouse does, and a new version reaches the player at the visit after
# the one that finds it, never one the server gives half made.
import hashlib
import os
import re
import shutil
import tempfile
import time

from field import Field
from page_session import START, Server, check, open_browser, wait_until
from player import Player, run

FIRST_VISIT_BYTES = 100_000

WORKER = ("const done = arguments[arguments.length - 1];"
          "navigator.serviceWorker.getRegistration().then(r => done(r && r.active ? r.active.state : null))")
KEPT = "const done = arguments[arguments.length - 1]; caches.keys().then(done)"
# Asks the browser to look for a new worker now, as it does by itself at a
# visit, and says how the new one's installing ended.
UPDATE = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(r => {
  r.addEventListener('updatefound', () => {
    const worker = r.installing;
    worker.addEventListener('statechange', () => {
      if (['activated', 'redundant'].includes(worker.state))
        done(worker.state);
    });
  }, {once: true});
  r.update().catch(e => done('failed: ' + e));
});
"""


def title_shown(field):
    return field.picture().count((0, 255, 0)) > 1000


def play_by_touch(browser, field):
    """START and a card, each pressed with a finger; returns the face turned."""
    wait_until("the title panel", lambda: title_shown(field))
    browser.press(*START, pointer="touch")
    wait_until("a touch on START to deal", lambda: len(field.now().backs()) >= 5)
    player = Player(browser, field, pointer="touch")
    return player.press_a_card(player.unknown_card(20), 0)


def check_first_visit(server):
    whole = [path for path, code in server.answers if code == 200]
    twice = sorted({path for path in whole if whole.count(path) > 1})
    check(not twice, f"a first visit fetched {twice} whole more than once")
    check(server.sent <= FIRST_VISIT_BYTES, f"a first visit took {server.sent} bytes, past {FIRST_VISIT_BYTES}")


def release(site, folder, caption, digests_wrong=False):
    """Puts a new version of the built page on the server's folder: its
    caption changed, and its worker named anew for it; with digests_wrong,
    a worker that names a digest the server's module does not have, as a
    server half way through an update may give. Each release is later than
    the last by the files' times, which the server answers "changed?" by."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    old = hashlib.sha256(html.encode()).hexdigest()
    html = re.sub(r"<title>[^<]*</title>", f"<title>{caption}</title>", html)
    with open(os.path.join(site, "sw.js")) as f:
        script = f.read()
    script = script.replace(old, hashlib.sha256(html.encode()).hexdigest())
    script = re.sub(r'const kept = "mokepi-[^"]*"', f'const kept = "mokepi-{hashlib.sha256(caption.encode()).hexdigest()[:8]}"', script)
    if digests_wrong:
        script = re.sub(r'("mokepi.wasm": ")[0-9a-f]+', r"\g<1>" + "0" * 64, script)
    release.count += 1
    when = time.time() + 10 * release.count
    for name, text in (("index.html", html), ("sw.js", script)):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.utime(path, (when, when))


release.count = 0


def main(engine, site, assets):
    began = time.monotonic()
    folder = tempfile.mkdtemp(prefix="mokepi-site-")
    shutil.copytree(site, folder, dirs_exist_ok=True)
    server = Server(folder)
    try:
        with open_browser(engine) as browser:
            browser.open(server.origin + "/")
            field = Field(browser, assets)
            pick = play_by_touch(browser, field)
            print(f"ok: a touch on START dealt, a touch on a card turned {pick} ({time.monotonic() - began:.1f} s)")
            wait_until("the service worker to take charge", lambda: browser.js_async(WORKER) == "activated")
            first = server
            if engine == "webkit":
                first = Server(site)
                browser.visit_outside_automation(first.origin + "/", first)
                first.stop()
            check_first_visit(first)
            print(f"ok: the first visit took {first.sent} bytes, each file fetched whole once")
            caption = browser.title()

            for how in ["stopped", "error", "portal", "silent"]:
                if how == "stopped":
                    server.stop()
                else:
                    if not server.running:
                        server.start()
                    server.answer(how)
                browser.reload()
                check(browser.js("return navigator.serviceWorker.controller !== null"),
                      f"the page reloaded with its server {how} is not in the service worker's charge")
                check(browser.title() == caption, f"with its server {how}, the page is titled {browser.title()!r}")
                if how == "stopped":
                    pick = play_by_touch(browser, field)
                    print(f"ok: with the server stopped, a reload played: a touch turned {pick}")
                else:
                    wait_until("the title panel", lambda: title_shown(field))
                    print(f"ok: with the server {how}, a reload showed the kept game")
            server.answer("serve")

            release(site, folder, "half made", digests_wrong=True)
            check(browser.js_async(UPDATE) == "redundant", "a worker naming a file the server does not have installed")
            browser.reload()
            check(browser.title() == caption, f"after a half made update the page is titled {browser.title()!r}")
            wait_until("the title panel", lambda: title_shown(field))
            release(site, folder, "next version")
            kept = browser.js_async(KEPT)
            browser.reload()
            check(browser.title() == caption, "a new version was played at the visit that found it, "
                                              "not from the kept copy")
            wait_until("the new version's worker in charge", lambda: browser.js_async(KEPT) != kept
                       and len(browser.js_async(KEPT)) == 1)
            browser.reload()
            check(browser.title() == "next version", f"the visit after a new version is titled {browser.title()!r}")
            wait_until("the title panel", lambda: title_shown(field))
            print("ok: a half made update was refused; a new one played at the visit after the one that found it")

            browser.check_kept_to_itself(server.origin)
            print(f"PASS: {engine}: offline and behind failing networks after one visit, played by touch, "
                  f"nothing stored, a clean console ({time.monotonic() - began:.1f} s)")
    finally:
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run(main)

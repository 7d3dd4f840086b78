# measure.py: the web page in headless Chromium beside bare pages: the bytes
# it loads to play, the time to the title panel's first frame, and the CPU of
# its renderer in play. Prints one table.
#
#     /usr/bin/python3 bench/web/measure.py SITE_FOLDER GAME_FONT_HEADER
import gzip
import os
import re
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
from page_session import START, Server, open_browser, wait_until  # noqa: E402

RUNS = 11
CPU_RUNS = 5
CPU_SECONDS = 10
BARE = os.path.dirname(os.path.abspath(__file__))

# Before any script of a page: the time of the first frame whose canvas
# shows the title's green, on the page's clock, from the navigation's start.
FIRST_TITLE_FRAME = """
(() => {
  const copy = document.createElement('canvas');
  const context = copy.getContext('2d', {willReadFrequently: true});
  const look = (t) => {
    const canvas = document.querySelector('canvas');
    if (canvas && canvas.width) {
      copy.width = canvas.width;
      copy.height = canvas.height;
      context.drawImage(canvas, 0, 0);
      const d = context.getImageData(0, 0, copy.width, copy.height).data;
      for (let i = 0; i < d.length; i += 4)
        if (d[i] === 0 && d[i + 1] === 255 && d[i + 2] === 0) {
          window.firstTitleFrame = t;
          return;
        }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
"""


def font_stack(header):
    """The game's font families, as its header lists them, for CSS."""
    with open(header) as source:
        families = re.findall(r'"([^"]+)"', source.read().split("gameFontFamilies", 1)[1].split(";", 1)[0])
    return ", ".join(f'"{f}"' for f in families) + ", sans-serif"


def page_bytes(site):
    """Every file of a first visit, the service worker's keeping of them
    included: name, bytes, gzip bytes; and every byte the server sent for
    that visit, headers and answers of "unchanged" included."""
    server = Server(site)
    with open_browser("chromium") as browser:
        browser.open(server.origin + "/")
        wait_until("the service worker", lambda: browser.js_async(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration()"
            ".then(r => done(!!(r && r.active && r.active.state === 'activated')))"))
    server.stop()
    files = []
    for name in sorted({"index.html" if p == "/" else p.lstrip("/")
                        for p in (urllib.parse.urlsplit(p).path for p in server.paths)}):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        files.append((name, len(data), len(gzip.compress(data, 9))))
    return files, server.sent


def first_title_frame_ms(url):
    with open_browser("chromium") as browser:
        browser.add_init_script(FIRST_TITLE_FRAME)
        browser.navigate(url)
        return wait_until("the title's first frame", lambda: browser.js("return window.firstTitleFrame"))


def renderer_ns(browser):
    """Nanoseconds the browser's renderer processes have run, as the
    scheduler counts them."""
    driver_pid = browser.driver.service.process.pid
    parents = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                parents[int(pid)] = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            pass

    def descends(pid):
        while pid > 1:
            if pid == driver_pid:
                return True
            pid = parents.get(pid, 0)
        return False

    total = 0
    for pid in parents:
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                if b"--type=renderer" not in cmdline.read() or not descends(pid):
                    continue
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                    total += int(schedstat.read().split()[0])
        except OSError:
            pass
    return total


def cpu_share(url, start=None, ratio=1):
    """The renderer's CPU, as a share of one core, over CPU_SECONDS; for the
    game, after START with the cards drifting. At a ratio of 2, in a view
    that holds the field at 2 device pixels to its pixel, no more."""
    with open_browser("chromium", *((640, 480) if ratio == 1 else (400, 300)), ratio=ratio) as browser:
        browser.open(url)
        if start:
            start(browser)
        time.sleep(1)
        before, began = renderer_ns(browser), time.monotonic()
        time.sleep(CPU_SECONDS)
        return (renderer_ns(browser) - before) / 1e9 / (time.monotonic() - began) * 100


def press_start(browser):
    from field import Field
    field = Field(browser, os.path.join(BARE, "..", "..", "assets"))
    wait_until("the title panel", lambda: field.picture().count((0, 255, 0)) > 1000)
    browser.press(*START)
    wait_until("the deal", lambda: len(field.now().backs()) >= 5)


def main(site, header):
    files, sent = page_bytes(site)
    total, zipped = sum(f[1] for f in files), sum(f[2] for f in files)
    for name, size, packed in files:
        print(f"  {name:24} {size:7d} B  gzip {packed:7d} B")
    print(f"every file of a first visit: {total} B ({total / 1000:.1f} KB), gzip {zipped} B ({zipped / 1000:.1f} KB)")
    print(f"every byte a first visit took from a server that does not compress, the worker's included: "
          f"{sent} B ({sent / 1000:.1f} KB)")

    game, bare = Server(site), Server(BARE)
    text_url = f"{bare.origin}/bare.html?text&font={urllib.parse.quote(font_stack(header))}"
    runs = {"game": [], "text": []}
    for _ in range(RUNS):
        runs["game"].append(first_title_frame_ms(game.origin + "/"))
        runs["text"].append(first_title_frame_ms(text_url))
    shown = {k: statistics.median(v) for k, v in runs.items()}
    print(f"navigation to the title's first frame, median of {RUNS} (ms): game {shown['game']:.1f}, "
          f"bare page with the text {shown['text']:.1f}, ratio {shown['game'] / shown['text']:.2f}")

    for ratio in (1, 2):
        cpu = {"game": [], "bare": []}
        for _ in range(CPU_RUNS):
            cpu["game"].append(cpu_share(game.origin + "/", press_start, ratio))
            cpu["bare"].append(cpu_share(f"{bare.origin}/bare.html?repaint&scale={ratio}", ratio=ratio))
        used = {k: statistics.median(v) for k, v in cpu.items()}
        print(f"renderer CPU in play at {ratio}x ({344 * ratio}x{278 * ratio} device pixels), median of {CPU_RUNS} "
              f"{CPU_SECONDS} s runs (% of one core): game {used['game']:.2f}, bare page of that size repainting "
              f"every frame {used['bare']:.2f}, ratio {used['game'] / used['bare']:.2f}")


if __name__ == "__main__":
    main(*sys.argv[1:])

# page_session.py: the built page served on 127.0.0.1 and opened in Debian's
# headless Chromium, with what a test reads of it: the console, the requests,
# the storage and the pixels shown.
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FIELD_WIDTH = 344
FIELD_HEIGHT = 278
CARD = 32
# START's middle, where the desktop puts it: the play test checks the place.
START = (179, 215)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, probe, seconds=20, every=0.02):
    """Calls probe until it returns something true, and returns that; fails
    saying what was awaited once the seconds have passed."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(every)


class Picture:
    """RGB pixels, row by row: what a screen, canvas or file shows."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @staticmethod
    def from_rgba(width, height, rgba):
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
        return Picture(width, height, rgb)

    @staticmethod
    def from_file(path):
        """A picture the tests' probe reads: the committed GIFs, a screenshot."""
        return Picture.from_probe(["--file", path])

    @staticmethod
    def from_probe(source, env=os.environ):
        """A picture the end-to-end tests' probe takes (--window ID, on the
        display env names) or reads (--file PICTURE), handed over as PPM."""
        with tempfile.TemporaryDirectory(prefix="mokepi-picture-") as folder:
            ppm = os.path.join(folder, "picture.ppm")
            subprocess.run([os.environ["MOKEPI_PROBE"], *source, "--save", ppm], check=True, capture_output=True,
                           env={**env, "LC_ALL": "C"})
            with open(ppm, "rb") as saved:
                return Picture.from_ppm(saved.read())

    @staticmethod
    def from_ppm(ppm):
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            if ppm[at:at + 1] == b"#":
                at = ppm.index(b"\n", at)
                continue
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        check(fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM")
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, ppm[at + 1:at + 1 + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        start = (y * self.width + left) * 3
        return self.rgb[start:start + width * 3]

    def crop(self, left, top, width, height):
        return Picture(width, height, b"".join(self.row(y, left, width) for y in range(top, top + height)))

    def count(self, colour):
        c = bytes(colour)
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] == c)

    def find(self, template):
        """Every place where the template shows whole and exact, top-left corners."""
        first = template.row(0)
        rows = [template.row(y) for y in range(template.height)]
        found = []
        for y in range(self.height - template.height + 1):
            line = self.row(y)
            at = line.find(first)
            while at >= 0:
                if at % 3 == 0:
                    x = at // 3
                    if x + template.width <= self.width and all(
                            self.row(y + k, x, template.width) == rows[k] for k in range(1, template.height)):
                        found.append((x, y))
                at = line.find(first, at + 1)
        return found


class Server:
    """The page's folder on 127.0.0.1 at a free port, in a thread, recording
    every path asked for. It can stop and start again on the same port."""

    def __init__(self, folder):
        self.folder = folder
        self.paths = []
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.paths.append(self.path)
                super().do_GET()

        Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm",
                                  ".webmanifest": "application/manifest+json", ".js": "text/javascript"}
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port),
                                                     functools.partial(Handler, directory=self.folder))
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"


class Browser:
    """Headless Chromium through Debian's chromedriver, in a profile of its
    own, at one device pixel per CSS pixel. Every other host resolves to
    nothing, so that a stray request is caught and never leaves the machine."""

    def __init__(self, width=640, height=480):
        self.profile = tempfile.mkdtemp(prefix="mokepi-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                         "--force-device-scale-factor=1", "--no-first-run", "--no-default-browser-check",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Network.enable")
        # What the browser's own start page asked for is none of the page's.
        self.driver.get("about:blank")
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        self.console = []
        self.requests = []

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Each call through the driver leaves the page's heap a little fuller:
    # the debugger keeps every script it was given. Counted, so a test of
    # the heap can tell the page's share from its own.
    calls = 0

    def cdp(self, command, **params):
        self.calls += 1
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        self.calls += 1
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        self.calls += 1
        return self.driver.execute_async_script(script, *args)

    def open(self, url):
        self.driver.get(url)
        self.canvas_size()

    def canvas_size(self):
        """Waits for the game's canvas, and returns its size in device pixels."""
        return wait_until("the page's canvas", lambda: self.js(
            "const c = document.querySelector('canvas');"
            "return c && c.width > 0 ? [c.width, c.height] : null"))

    def collect_logs(self):
        """Console messages and requests since the last call, kept in
        self.console and self.requests."""
        for entry in self.driver.get_log("browser"):
            self.console.append(entry)
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])

    def console_complaints(self):
        self.collect_logs()
        return [f"{e['level']}: {e['message']}" for e in self.console if e["level"] in ("WARNING", "SEVERE")]

    def requests_off(self, origin):
        self.collect_logs()
        return [url for url in self.requests
                if not url.startswith(origin + "/") and urllib.parse.urlsplit(url).scheme not in ("data", "blob")]

    def stored(self):
        """Whatever the page keeps of the player: cookies, web storage, IndexedDB."""
        found = self.js_async(
            "const done = arguments[arguments.length - 1];"
            "const seen = {cookie: document.cookie, localStorage: localStorage.length,"
            "              sessionStorage: sessionStorage.length};"
            "indexedDB.databases().then(d => done({...seen, indexedDB: d.map(x => x.name)}));")
        found["cookies"] = [c["name"] for c in self.cdp("Network.getAllCookies")["cookies"]]
        return {k: v for k, v in found.items() if v}

    def check_kept_to_itself(self, origin):
        """Nothing asked of another origin, nothing stored, nothing in the
        console; returns how many requests the page made."""
        off = self.requests_off(origin)
        check(not off, f"the page asked other origins for {off}")
        stored = self.stored()
        check(not stored, f"the page stored {stored}")
        complaints = self.console_complaints()
        check(not complaints, f"the console holds complaints: {complaints}")
        return len(self.requests)

    def canvas_rect(self):
        """Where the canvas sits in the viewport, in CSS pixels."""
        return self.js("const r = document.querySelector('canvas').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]")

    def screenshot(self, left, top, width, height):
        """What the viewport shows in a rectangle, HTML over the canvas included."""
        shot = self.cdp("Page.captureScreenshot", format="png",
                        clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            png.write(base64.b64decode(shot["data"]))
            png.flush()
            return Picture.from_file(png.name)

    def field_screenshot(self):
        left, top, width, height = self.canvas_rect()
        check((round(width), round(height)) == (FIELD_WIDTH, FIELD_HEIGHT),
              f"the field shows at {width}x{height} CSS pixels, not at one per game pixel")
        return self.screenshot(left, top, width, height)

    def press(self, x, y, button="left", pointer="mouse"):
        """A press and release at a place of the field, in game pixels, as the
        platform's input delivers it: a mouse button, or a touch."""
        left, top, _, _ = self.canvas_rect()
        at = {"x": left + x + 0.5, "y": top + y + 0.5}
        if pointer == "touch":
            self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[at])
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return
        buttons = {"left": 1, "right": 2, "middle": 4, "back": 8, "forward": 16}[button]
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", button=button, buttons=buttons, clickCount=1, **at)
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", button=button, buttons=0, clickCount=1, **at)

    def key(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)

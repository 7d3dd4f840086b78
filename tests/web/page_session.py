# page_session.py: the built page served on 127.0.0.1 and opened in a
# browser, with what a test reads of it whatever the engine: the console, the
# requests, the storage and the pixels shown.
import functools
import http.server
import os
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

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
    every path asked for, every answer's status and the bytes it sent. It
    can stop and start again on the same port, and fail as networks do
    (answer): "error" answers 503, "portal" answers every path with a
    captive portal's own page, "silent" takes the connection and never
    answers."""

    PORTAL = b"<!DOCTYPE html><title>Wi-Fi</title><p>Log in to use the network.</p>"

    def __init__(self, folder):
        self.folder = folder
        self.paths = []
        self.answers = []
        self.sent = 0
        self.mode = "serve"
        self.released = threading.Event()
        self.port = 0
        self.httpd = None
        self.start()

    def answer(self, mode):
        """How the server answers from now on: "serve", or a failure."""
        self.mode = mode
        if mode == "silent":
            self.released.clear()
        else:
            self.released.set()

    def start(self):
        server = self

        class Counted:
            def __init__(self, stream):
                self.stream = stream

            def write(self, data):
                server.sent += len(data)
                return self.stream.write(data)

            def __getattr__(self, name):
                return getattr(self.stream, name)

        class Handler(http.server.SimpleHTTPRequestHandler):
            def setup(self):
                super().setup()
                self.wfile = Counted(self.wfile)

            def log_message(self, *args):
                pass

            def send_response(self, code, message=None):
                server.answers.append((self.path, code))
                super().send_response(code, message)

            def do_GET(self):
                server.paths.append(self.path)
                if server.mode == "silent":
                    server.released.wait()
                elif server.mode == "error":
                    self.send_error(503)
                elif server.mode == "portal":
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html")
                    self.send_header("Content-Length", str(len(Server.PORTAL)))
                    self.end_headers()
                    self.wfile.write(Server.PORTAL)
                else:
                    super().do_GET()

        Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm",
                                  ".webmanifest": "application/manifest+json", ".js": "text/javascript"}
        class Quiet(http.server.ThreadingHTTPServer):
            # A browser closed, or one the test stopped, hangs up on it.
            def handle_error(self, request, client_address):
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self.httpd = Quiet(("127.0.0.1", self.port), functools.partial(Handler, directory=self.folder))
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    @property
    def running(self):
        return self.httpd is not None

    def stop(self):
        self.released.set()
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"


class TrapProxy:
    """The proxy a browser is given for every host but 127.0.0.1: it answers
    nothing, so that nothing the browser asks of another host leaves the
    machine, and records the first line of each request."""

    def __init__(self):
        self.asked = []
        trap = self

        class Handler(socketserver.StreamRequestHandler):
            def handle(self):
                line = self.rfile.readline(2048).decode("latin-1").strip()
                if line:
                    trap.asked.append(line)

        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class VirtualDisplay:
    """A display of Xvfb's for a browser that needs one, large enough for a
    phone's screen at three device pixels to the CSS pixel."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                                         "-screen", "0", "2800x2800x24"], pass_fds=[write_end],
                                        stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        check(number, "Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        self.process.kill()
        self.process.wait()


# Before the page's own scripts: catches the module the page's script makes,
# so a test can ask it what its heap holds.
KEEP_MODULE = """
(() => {
  let create;
  Object.defineProperty(window, 'createMokepi', {configurable: true,
    get: () => create && ((...args) => create(...args).then(module => (window.mokepiModule = module))),
    set: (value) => { create = value; }});
})();
"""

# Before the page's own scripts, where the engine allows: what the page's
# script itself reports as wrong, and what the page's policy refused.
KEEP_COMPLAINTS = """
(() => {
  if (window.mokepiComplaints)
    return;
  const kept = window.mokepiComplaints = [];
  for (const level of ['warn', 'error']) {
    const original = console[level];
    console[level] = function (...args) { kept.push(level + ': ' + args.join(' ')); return original.apply(this, args); };
  }
  window.addEventListener('error', e => kept.push('error: ' + e.message));
  window.addEventListener('unhandledrejection', e => kept.push('unhandled rejection: ' + e.reason));
  document.addEventListener('securitypolicyviolation', e => kept.push('refused: ' + e.violatedDirective + ' ' + e.blockedURI));
})();
"""


class Browser:
    """What every engine's driver does for the tests: open the page, run a
    script in it, press it as a mouse or a finger, read its pixels, its
    console, its requests and its storage. Scripts are bodies of functions,
    given their arguments as `arguments`, returning what JSON can carry;
    an asynchronous one calls the last argument with its result."""

    engine = None
    # Each call through the driver leaves the page's heap a little fuller:
    # counted, so a test of the heap can tell the page's share from its own.
    calls = 0

    def __init__(self):
        self.init_scripts = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def js(self, script, *args):
        self.calls += 1
        return self.run_script(script, list(args))

    def js_async(self, script, *args):
        self.calls += 1
        return self.run_async_script(script, list(args))

    def add_init_script(self, source):
        """Runs source in every page this browser opens from now on, before
        the page's own scripts where the engine allows, and in the one open
        now."""
        self.init_scripts.append(source)
        self.install_init_script(source)
        self.js(source)

    def open(self, url):
        self.navigate(url)
        self.after_load()
        self.canvas_size()

    def reload(self):
        self.reload_page()
        self.after_load()
        self.canvas_size()

    def after_load(self):
        """Where an engine cannot run scripts before the page's own, they run
        as soon as the page has loaded."""

    def canvas_size(self):
        """Waits for the game's canvas, and returns its size in device pixels."""
        return wait_until("the page's canvas", lambda: self.js(
            "const c = document.querySelector('canvas');"
            "return c && c.width > 0 ? [c.width, c.height] : null"))

    def canvas_rect(self):
        """Where the canvas sits in the viewport, in CSS pixels."""
        return self.js("const r = document.querySelector('canvas').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]")

    def press(self, x, y, button="left", pointer="mouse"):
        """A press and release at a place of the field, in game pixels,
        whatever the field's scale, as the platform's input delivers it: a
        mouse button, or a touch."""
        left, top, width, height = self.canvas_rect()
        self.press_at(left + (x + 0.5) * width / FIELD_WIDTH, top + (y + 0.5) * height / FIELD_HEIGHT,
                      button, pointer)

    def stored(self):
        """Whatever the page keeps of the player: cookies, web storage, IndexedDB."""
        found = self.js_async(
            "const done = arguments[arguments.length - 1];"
            "const seen = {cookie: document.cookie, localStorage: localStorage.length,"
            "              sessionStorage: sessionStorage.length};"
            "indexedDB.databases().then(d => done({...seen, indexedDB: d.map(x => x.name)}));")
        found["cookies"] = self.cookies()
        return {k: v for k, v in found.items() if v}

    def complaints(self):
        """What the console holds at warning level or worse, the engine's own
        reports included where its driver tells them."""
        return self.engine_complaints() + (self.js("return window.mokepiComplaints || []") or [])

    def check_kept_to_itself(self, origin):
        """Nothing asked of another origin, nothing stored, nothing in the
        console; returns how many requests the page made, where the engine
        tells."""
        off = self.requests_off(origin)
        check(not off, f"the page asked other origins for {off}")
        stored = self.stored()
        check(not stored, f"the page stored {stored}")
        complaints = self.complaints()
        check(not complaints, f"the console holds complaints: {complaints}")
        return len(self.requests())

    def heap_in_use(self):
        """The bytes the game's module holds on its heap."""
        return self.js("return window.mokepiModule._mokepi_heap_in_use()")

    def device_picture(self):
        """What the viewport shows, in device pixels."""
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            png.write(self.screenshot_png())
            png.flush()
            return Picture.from_file(png.name)


ENGINES = ("chromium", "firefox", "webkit")


def open_browser(engine="chromium", width=640, height=480, ratio=1, phone=False):
    """A browser of the engine named, in a profile of its own, with a
    viewport of width x height CSS pixels at ratio device pixels to each;
    phone, where the engine can, lays pages out as a phone's browser does,
    by their viewport meta tag."""
    if engine == "chromium":
        from chromium import Chromium
        return Chromium(width, height, ratio, phone)
    if engine == "firefox":
        from firefox import Firefox
        return Firefox(width, height, ratio, phone)
    if engine == "webkit":
        from webkit import WebKit
        return WebKit(width, height, ratio, phone)
    raise Failure(f"no browser engine {engine!r}: name one of {', '.join(ENGINES)}")

# webkit.py: WebKitGTK, the engine of Safari and of every browser on an
# iPhone, through Debian's WebKitWebDriver and its MiniBrowser on a virtual
# display, spoken to in WebDriver's plain HTTP.
import base64
import glob
import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from page_session import Browser, Failure, TrapProxy, VirtualDisplay, check, wait_until

KEYS = {"Enter": "\ue007", "Escape": "\ue00c"}
BUTTONS = {"left": 0, "middle": 1, "right": 2, "back": 3, "forward": 4}


def mini_browser():
    found = sorted(glob.glob("/usr/lib/*/webkit*gtk*/MiniBrowser"))
    check(found, "no MiniBrowser: Debian's webkit2gtk-driver brings it")
    return found[-1]


class WebKit(Browser):
    """At a real device pixel ratio, GTK's whole-number scale. What its
    driver cannot do, the tests are told of here:
    - it runs no script before the page's own, so the init scripts run once
      a page has loaded, and the game's module cannot be caught;
    - it sends a touch as a mouse press;
    - it tells nothing of the console or of requests: the console is read
      from a browser of its own, outside automation (visit_outside_automation),
      and every host but 127.0.0.1 goes through a proxy that answers nothing
      and records what was asked;
    - its session keeps no HTTP cache, so a first visit's bytes are counted
      outside automation too;
    - MiniBrowser's window is no narrower than its toolbar, so a viewport is
      as near the size asked for as the window allows;
    - it lays pages out as a desktop browser does, whatever phone says."""

    engine = "webkit"

    def __init__(self, width, height, ratio, phone):
        super().__init__()
        self.home = tempfile.mkdtemp(prefix="mokepi-webkit-")
        self.display = VirtualDisplay()
        self.proxy = TrapProxy()
        self.env = {**os.environ, "DISPLAY": self.display.name, "GDK_SCALE": str(ratio), "GDK_BACKEND": "x11",
                    "XDG_DATA_HOME": os.path.join(self.home, "data"), "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                    "XDG_CONFIG_HOME": os.path.join(self.home, "config"), "XDG_RUNTIME_DIR": self.home}
        if os.geteuid() == 0:
            # Its web processes' sandbox, as Chromium's, is for users; as
            # root in a chroot it cannot be made.
            self.env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
        with socket.socket() as free:
            free.bind(("127.0.0.1", 0))
            port = free.getsockname()[1]
        self.log = open(os.path.join(self.home, "driver.log"), "w")
        self.driver = subprocess.Popen(["/usr/bin/WebKitWebDriver", f"--port={port}"], env=self.env,
                                       stdout=self.log, stderr=self.log)
        self.base = f"http://127.0.0.1:{port}"
        self.session = None
        try:
            wait_until("WebKitWebDriver", self.ready)
            self.session = "/session/" + self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": mini_browser(), "args": [
                    "--automation", f"--proxy=http://127.0.0.1:{self.proxy.port}", "--ignore-host=127.0.0.1"]}}}})[
                "sessionId"]
            self.set_viewport(width, height)
        except BaseException:
            self.close()
            raise

    def ready(self):
        check(self.driver.poll() is None, "WebKitWebDriver ended as it started")
        try:
            return self.call("GET", "/status")["ready"]
        except OSError:
            return False

    def close(self):
        try:
            if self.session:
                try:
                    self.call("DELETE", self.session)
                except (Failure, OSError):
                    pass
        finally:
            self.driver.terminate()
            try:
                self.driver.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.driver.kill()
                self.driver.wait()
            self.log.close()
            self.proxy.close()
            self.display.close()
            shutil.rmtree(self.home, ignore_errors=True)

    def call(self, method, path, body=None):
        request = urllib.request.Request(self.base + path, method=method,
                                         data=None if body is None else json.dumps(body).encode(),
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=300) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise Failure(f"WebKitWebDriver answered {method} {path} with {error.code}: {error.read()[:500]!r}")

    def run_script(self, script, args):
        return self.call("POST", self.session + "/execute/sync", {"script": script, "args": args})

    def run_async_script(self, script, args):
        return self.call("POST", self.session + "/execute/async", {"script": script, "args": args})

    def install_init_script(self, source):
        pass

    def after_load(self):
        for source in self.init_scripts:
            self.js(source)

    def navigate(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def reload_page(self):
        self.call("POST", self.session + "/refresh", {})

    def title(self):
        return self.call("GET", self.session + "/title")

    def current_url(self):
        return self.call("GET", self.session + "/url")

    def set_viewport(self, width, height):
        """Sizes the window so that its viewport is width x height, as near
        as the window may be."""
        outer = [width, height]
        for _ in range(3):
            got = self.call("POST", self.session + "/window/rect", {"x": 0, "y": 0, "width": outer[0],
                                                                    "height": outer[1]})
            inner = wait_until("the window's new size", lambda: self.js(
                "return document.readyState ? [innerWidth, innerHeight] : null"))
            if inner == [width, height]:
                return
            outer = [got["width"] + width - inner[0], got["height"] + height - inner[1]]

    def engine_complaints(self):
        return []

    def requests(self):
        return []

    def requests_off(self, origin):
        return list(self.proxy.asked)

    def cookies(self):
        return [c["name"] for c in self.call("GET", self.session + "/cookie")]

    def screenshot_png(self):
        return base64.b64decode(self.call("GET", self.session + "/screenshot"))

    def press_at(self, x, y, button, pointer):
        number = BUTTONS[button]
        self.call("POST", self.session + "/actions", {"actions": [{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": number}, {"type": "pointerUp", "button": number}]}]})

    def key(self, name):
        self.call("POST", self.session + "/actions", {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": KEYS[name]}, {"type": "keyUp", "value": KEYS[name]}]}]})

    def visit_outside_automation(self, url, server, quiet_s=4):
        """A first visit to the page in a MiniBrowser of its own, outside
        automation: one that keeps an HTTP cache, as a player's does, which
        the driver's session does not, and that writes its console out on
        its standard error.
        Returns what the console said at warning level or worse, from the
        start until the service worker has asked for the icons, which only
        it does, and quiet_s more, for what a browser reports a while after
        a load."""
        home = tempfile.mkdtemp(prefix="mokepi-webkit-visit-")
        env = {**self.env, "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CACHE_HOME": os.path.join(home, "cache"),
               "XDG_CONFIG_HOME": os.path.join(home, "config")}
        asked = len(server.paths)
        try:
            with open(os.path.join(home, "console.log"), "w+") as out:
                viewer = subprocess.Popen([mini_browser(), "--enable-write-console-messages-to-stdout=true",
                                           f"--proxy=http://127.0.0.1:{self.proxy.port}", "--ignore-host=127.0.0.1",
                                           url], env=env, stdout=out, stderr=out)
                try:
                    wait_until("the service worker to keep the icons", lambda: {"/icon-192.png", "/icon-512.png"} <= set(
                        server.paths[asked:]), seconds=60)
                    time.sleep(quiet_s)
                finally:
                    viewer.terminate()
                    try:
                        viewer.wait(timeout=20)
                    except subprocess.TimeoutExpired:
                        viewer.kill()
                        viewer.wait()
                out.seek(0)
                return [line.strip() for line in out if re.search(r"\bCONSOLE\b.* (WARN|ERROR) ", line)]
        finally:
            shutil.rmtree(home, ignore_errors=True)

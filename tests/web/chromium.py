# chromium.py: Debian's headless Chromium through its chromedriver, and
# through the DevTools protocol for what WebDriver does not say: the console,
# every request, input as the platform delivers it, the heap.
import base64
import json
import os
import shutil
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from page_session import KEEP_COMPLAINTS, KEEP_MODULE, Browser


class Chromium(Browser):
    """At a real device scale factor, not an emulated one, which is off by a
    device pixel or two at 3. Every other host resolves to nothing, so that
    a stray request is caught and never leaves the machine."""

    engine = "chromium"

    def __init__(self, width, height, ratio, phone):
        super().__init__()
        self.profile = tempfile.mkdtemp(prefix="mokepi-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                         f"--force-device-scale-factor={ratio}", "--no-first-run", "--no-default-browser-check",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.phone = phone
        self.cdp("Network.enable")
        self.set_viewport(width, height)
        # What the browser's own start page asked for is none of the page's.
        self.driver.get("about:blank")
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        self.console = []
        self.requested = []
        for source in (KEEP_COMPLAINTS, KEEP_MODULE):
            self.add_init_script(source)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **params):
        self.calls += 1
        return self.driver.execute_cdp_cmd(command, params)

    def run_script(self, script, args):
        return self.driver.execute_script(script, *args)

    def run_async_script(self, script, args):
        return self.driver.execute_async_script(script, *args)

    def install_init_script(self, source):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)

    def navigate(self, url):
        self.driver.get(url)

    def reload_page(self):
        self.driver.refresh()

    def title(self):
        return self.driver.title

    def current_url(self):
        return self.driver.current_url

    def set_viewport(self, width, height):
        """The viewport's size in CSS pixels, as a phone turned or a window
        resized gives it; a phone's lays the page out by its meta tag."""
        if self.phone:
            # Scale factor 0 keeps the real one.
            self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=0,
                     mobile=True, screenOrientation={"type": "portraitPrimary" if height > width else
                                                     "landscapePrimary", "angle": 0 if height > width else 90})
        else:
            self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=0,
                     mobile=False)

    def collect_logs(self):
        for entry in self.driver.get_log("browser"):
            self.console.append(entry)
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.requested.append(message["params"]["request"]["url"])

    def engine_complaints(self):
        self.collect_logs()
        return [f"{e['level']}: {e['message']}" for e in self.console if e["level"] in ("WARNING", "SEVERE")]

    def requests(self):
        self.collect_logs()
        return self.requested

    def requests_off(self, origin):
        return [url for url in self.requests()
                if not url.startswith(origin + "/") and urllib.parse.urlsplit(url).scheme not in ("data", "blob")]

    def cookies(self):
        return [c["name"] for c in self.cdp("Network.getAllCookies")["cookies"]]

    def js_heap(self):
        """The page's JavaScript heap after a collection."""
        self.cdp("HeapProfiler.collectGarbage")
        return self.cdp("Runtime.getHeapUsage")["usedSize"]

    def screenshot_png(self):
        return base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"])

    def press_at(self, x, y, button, pointer):
        at = {"x": x, "y": y}
        if pointer == "touch":
            self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[at])
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return
        buttons = {"left": 1, "right": 2, "middle": 4, "back": 8, "forward": 16}[button]
        self.cdp("Input.dispatchMouseEvent", type="mousePressed", button=button, buttons=buttons, clickCount=1, **at)
        self.cdp("Input.dispatchMouseEvent", type="mouseReleased", button=button, buttons=0, clickCount=1, **at)

    def key(self, name):
        code = {"Enter": 13, "Escape": 27}[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code)

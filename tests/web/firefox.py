# firefox.py: Debian's Firefox ESR, headless, spoken to in WebDriver BiDi,
# which it serves itself: no driver between, no browser downloaded.
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile

import websocket

from page_session import KEEP_COMPLAINTS, KEEP_MODULE, Browser, Failure, TrapProxy, check, wait_until

KEYS = {"Enter": "\ue007", "Escape": "\ue00c"}
BUTTONS = {"left": 0, "middle": 1, "right": 2, "back": 3, "forward": 4}
# Long enough for any command on a loaded machine; Firefox may never answer
# one, as it never does setViewport for a page a phone's layout has zoomed.
ANSWER_S = 60


class Firefox(Browser):
    """At a real device pixel ratio, set in its preferences. Every host but
    127.0.0.1 goes through a proxy that answers nothing, so that nothing the
    browser asks for itself leaves the machine; what the page asks for, its
    driver tells. phone turns on the viewport meta tag, as Firefox for
    Android lays pages out."""

    engine = "firefox"

    def __init__(self, width, height, ratio, phone):
        super().__init__()
        self.profile = tempfile.mkdtemp(prefix="mokepi-firefox-")
        self.proxy = TrapProxy()
        prefs = {
            "layout.css.devPixelsPerPx": str(ratio),
            "dom.meta-viewport.enabled": phone,
            "network.proxy.type": 1,
            "network.proxy.share_proxy_settings": True,
            "network.proxy.http": "127.0.0.1", "network.proxy.http_port": self.proxy.port,
            "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": self.proxy.port,
            "network.proxy.no_proxies_on": "127.0.0.1",
            "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
            "browser.shell.checkDefaultBrowser": False,
            # The browser's own errands, which it would run through the proxy.
            "services.settings.server": "data:,#remote-settings-dummy/v1",
            "app.update.disabledForTesting": True,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.server": "",
            "browser.safebrowsing.malware.enabled": False,
            "browser.safebrowsing.phishing.enabled": False,
            "extensions.update.enabled": False,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            user.writelines(f'user_pref("{k}", {json.dumps(v)});\n' for k, v in prefs.items())
        self.log_path = os.path.join(self.profile, "firefox.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                ["/usr/bin/firefox-esr", "--headless", "--no-remote", "--remote-debugging-port=0",
                 "--profile", self.profile], stdout=log, stderr=log, env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        try:
            url = wait_until("Firefox's WebDriver BiDi", self.listening, seconds=60)
            self.socket = websocket.create_connection(url + "/session", suppress_origin=True,
                                                      timeout=ANSWER_S)
            self.next_id = 0
            self.events = []
            self.command("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
            self.command("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])
            self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]
            self.set_viewport(width, height)
            for source in (KEEP_COMPLAINTS, KEEP_MODULE):
                self.add_init_script(source)
        except BaseException:
            self.close()
            raise

    def listening(self):
        check(self.process.poll() is None, "Firefox ended as it started")
        with open(self.log_path) as log:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", log.read())
        return found and found.group(1)

    def close(self):
        try:
            if getattr(self, "socket", None):
                try:
                    self.command("browser.close")
                except (Failure, OSError, websocket.WebSocketException):
                    pass
                self.socket.close()
        finally:
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.proxy.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def command(self, method, **params):
        """Sends one command and returns its result; the events that come
        meanwhile are kept in self.events."""
        self.next_id += 1
        sent = self.next_id
        self.socket.send(json.dumps({"id": sent, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise Failure(f"Firefox did not answer {method} in {ANSWER_S} s")
            if message.get("id") == sent:
                if message.get("type") == "error":
                    raise Failure(f"Firefox answered {method} with {message.get('error')}: {message.get('message')}")
                return message["result"]
            if message.get("type") == "event":
                self.events.append(message)

    def evaluate(self, declaration, args):
        result = self.command("script.callFunction", functionDeclaration=declaration, awaitPromise=True,
                              target={"context": self.context},
                              arguments=[{"type": "string", "value": json.dumps(args)}])
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise Failure(f"the script failed in the page: {details.get('text')}")
        return json.loads(result["result"]["value"])

    def run_script(self, script, args):
        return self.evaluate("(given) => JSON.stringify((function () {" + script + "\n}).apply(null, "
                             "JSON.parse(given)) ?? null)", args)

    def run_async_script(self, script, args):
        return self.evaluate("(given) => new Promise((done) => (function () {" + script + "\n}).apply(null, "
                             "[...JSON.parse(given), (value) => done(JSON.stringify(value ?? null))]))", args)

    def install_init_script(self, source):
        self.command("script.addPreloadScript", functionDeclaration="() => {" + source + "\n}")

    def navigate(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def reload_page(self):
        self.command("browsingContext.reload", context=self.context, wait="complete")

    def title(self):
        return self.js("return document.title")

    def current_url(self):
        return self.js("return location.href")

    def set_viewport(self, width, height):
        self.command("browsingContext.setViewport", context=self.context,
                     viewport={"width": width, "height": height})

    def drain(self):
        # Events still on their way come before the answer to this.
        self.command("browsingContext.getTree", maxDepth=0)

    def engine_complaints(self):
        self.drain()
        return [f"{e['params']['level']}: {e['params'].get('text')}" for e in self.events
                if e["method"] == "log.entryAdded" and e["params"]["level"] in ("warn", "error")]

    def requests(self):
        self.drain()
        return [e["params"]["request"]["url"] for e in self.events
                if e["method"] == "network.beforeRequestSent" and e["params"].get("context") == self.context]

    def requests_off(self, origin):
        return [url for url in self.requests() if not url.startswith(origin + "/")
                and not url.startswith(("data:", "blob:", "about:"))]

    def cookies(self):
        return [c["name"] for c in self.command("storage.getCookies")["cookies"]]

    def screenshot_png(self):
        return base64.b64decode(self.command("browsingContext.captureScreenshot", context=self.context,
                                             origin="viewport")["data"])

    def press_at(self, x, y, button, pointer):
        number = 0 if pointer == "touch" else BUTTONS[button]
        self.command("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": number}, {"type": "pointerUp", "button": number}]}])

    def key(self, name):
        self.command("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": KEYS[name]}, {"type": "keyUp", "value": KEYS[name]}]}])

"""A headless Chromium driven through chromedriver's WebDriver interface, for the test of the
user guide's Try it box (browser_test.py), and the checks' record of what failed."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


TYPE = "document.getElementById('try-lines').value = args[0];" \
       "document.getElementById('try-zone').value = args[1];" \
       "document.getElementById('try-run').click();"
LINK = "location.hash = args[0];"


def run_typed(browser, lines, tz):
    return browser.act(TYPE, lines, tz)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """One headless Chromium with its own profile, through chromedriver's WebDriver interface;
    `tz` is the TZ of its environment."""

    def __init__(self, chromium, chromedriver, tz, work):
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=work)
        port = free_port()
        self.base = f"http://127.0.0.1:{port}"
        self.opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        self.log = open(os.path.join(work, f"chromedriver-{tz.replace('/', '-')}.log"), "w")
        self.driver = subprocess.Popen([chromedriver, f"--port={port}"],
                                       env=dict(os.environ, TZ=tz), stdin=subprocess.DEVNULL,
                                       stdout=self.log, stderr=subprocess.STDOUT)
        self.session = None
        deadline = time.monotonic() + 30
        while True:
            try:
                if self.call("GET", "/status")["ready"]:
                    break
            except OSError:
                pass
            if time.monotonic() > deadline or self.driver.poll() is not None:
                raise RuntimeError(f"chromedriver did not start (see {self.log.name})")
            time.sleep(0.1)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={self.profile}",
                # No network: every name resolves to nothing, every connection goes to a proxy
                # that is not there.
                "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
                "--proxy-bypass-list=<-loopback>"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        capabilities = {"browserName": "chrome",
                        "goog:chromeOptions": {"binary": chromium, "args": args},
                        "timeouts": {"script": 30000, "pageLoad": 60000}}
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = f"/session/{answer['sessionId']}"

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with self.opener.open(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {method} {path}: {e.read().decode(errors='replace')}")

    def open(self, url):
        self.call("POST", self.session + "/url", {"url": "about:blank"})
        self.call("POST", self.session + "/url", {"url": url})

    def cdp(self, command, **params):
        """Runs a command of Chromium's DevTools protocol."""
        return self.call("POST", f"{self.session}/goog/cdp/execute",
                         {"cmd": command, "params": params})

    def phone(self, width, height):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=3, mobile=True)

    def script(self, source, *args):
        return self.call("POST", self.session + "/execute/sync", {"script": source, "args": args})

    # Runs `action` (a function body, given `args`) in the page and waits for the box's next run
    # to end; with no action, waits for the page's first run. Answers with the box's state.
    def act(self, action=None, *args):
        source = """
const done = arguments[arguments.length - 1];
const args = Array.from(arguments).slice(0, -1).map((a) => JSON.parse(a));
const box = document.getElementById("try-it");
const runs = () => Number((box && box.dataset.runs) || 0);
const action = %s;
const after = action === null ? 0 : runs();
if (action !== null) new Function("args", action)(args);
const text = (id) => document.getElementById(id);
const poll = () => runs() > after ? done(JSON.stringify({
  result: text("try-result").textContent,
  status: text("try-result").dataset.exitStatus,
  warnings: text("try-warnings").textContent,
  lines: text("try-lines").value,
  zone: text("try-zone").value,
})) : setTimeout(poll, 5);
poll();
""" % json.dumps(action)
        # The arguments and the answer as JSON texts inside WebDriver's JSON: that way an
        # unpaired surrogate, which WebDriver refuses, passes as an escape.
        return json.loads(self.call("POST", self.session + "/execute/async",
                                    {"script": source, "args": [json.dumps(a) for a in args]}))

    def close(self):
        try:
            if self.session:
                self.call("DELETE", self.session)
        finally:
            self.driver.terminate()
            try:
                self.driver.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.driver.kill()
                self.driver.wait()
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

"""Drives the web page (build/web/page/index.html) in Debian's headless Chromium, as a user would.

Used by the browser tests (tests/browser/run_browser.py), the screenshot of the README
(tools/screenshot_page.py) and the page's speed report (tools/benchmark.py --web). It needs the
Debian packages chromium, chromium-driver and python3-selenium; the last one is installed for
Debian's own Python (/usr/bin/python3), so run these scripts with that one.

    with WebPage(index_html) as page:
        shown = page.convert("/path/to/document.txt")   # what the page shows afterwards
        table = page.download("descarga")               # the bytes of the downloaded table
        page.choose_earlier("/path/to/earlier.txt")     # compared with the document shown
"""
import json
import os
import pathlib
import shutil
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# Chromium as root in a container, with nothing of its own going out: no sandbox (it needs user
# namespaces), no GPU, and none of the background services that would call home.
CHROMIUM_ARGUMENTS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                      "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync",
                      "--disable-default-apps", "--disable-extensions"]

# How long one conversion may take before the page is taken for stuck.
TIMEOUT = 120


def missing():
    """What this machine lacks to drive the page: a list of Debian package names, empty when
    nothing is missing."""
    lacking = []
    if not os.access(CHROMIUM, os.X_OK):
        lacking.append("chromium")
    if not os.access(CHROMEDRIVER, os.X_OK):
        lacking.append("chromium-driver")
    try:
        import selenium  # noqa: F401
    except ImportError:
        lacking.append("python3-selenium")
    return lacking


# What the page shows after a conversion, read in one go from the page itself.
READ_PAGE = """
const $ = (id) => document.getElementById(id);
const shown = (id) => !$(id).hidden;
return {
  busy: document.querySelector("main").getAttribute("aria-busy"),
  status: $("estado").textContent,
  error: shown("error") ? $("error").textContent : null,
  warnings: shown("seccion-avisos")
    ? Array.from(document.querySelectorAll("#avisos samp"), (e) => e.textContent) : [],
  prepare: shown("seccion-avisos") && shown("consejo") ? $("preparar").textContent : null,
  prepareOptions: $("opciones").textContent,
  prepared: shown("seccion-preparado"),
  preparedNote: shown("nota-preparado") ? $("nota-preparado").textContent : null,
  table: shown("seccion-tabla"),
  rowCount: $("cuenta-filas").textContent,
  noTable: shown("sin-tabla") ? $("sin-tabla").textContent : null,
  firstRows: shown("seccion-filas")
    ? Array.from($("filas").tBodies[0].rows,
                 (r) => Array.from(r.cells, (c) => c.textContent)) : [],
  header: Array.from($("filas").tHead.querySelectorAll("th"), (c) => c.textContent),
  summary: shown("seccion-resumen")
    ? Array.from($("resumen").querySelectorAll("tbody tr, tfoot tr"),
                 (r) => Array.from(r.cells, (c) => c.textContent)) : [],
  summaryHeader: Array.from($("resumen").tHead.querySelectorAll("th"), (c) => c.textContent),
  bars: document.querySelectorAll("#grafico .barra").length,
  focus: document.activeElement ? document.activeElement.id : null,
  headings: Array.from(document.querySelectorAll("main > section:not([hidden]) > h2"), (h) => h.id),
};
"""


class WebPage:
    """One headless Chromium with the page open from the disk (file://); one session serves any
    number of documents."""

    def __init__(self, index_html, width=1280, height=900):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.index = pathlib.Path(index_html).resolve()
        self.folder = self.index.parent
        self.profile = tempfile.mkdtemp(prefix="ovrgen-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in CHROMIUM_ARGUMENTS + [f"--user-data-dir={self.profile}/user",
                                              f"--window-size={width},{height}"]:
            options.add_argument(argument)
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.requests = []
        self.console = []
        self.driver.get(self.index.as_uri())
        # Chromium's own start page loads chrome:// resources before the page: the page's
        # requests are those from its own file on.
        self.collect_logs()
        own = [k for k, url in enumerate(self.requests) if url == self.index.as_uri()]
        self.requests = self.requests[own[0]:] if own else self.requests

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _wait_idle(self, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            busy = self.driver.execute_script(
                "return document.querySelector('main').getAttribute('aria-busy')")
            if busy == "false":
                return self.driver.execute_script(READ_PAGE)
            time.sleep(0.02)
        raise TimeoutError(f"the page was still busy after {timeout} s")

    def _start(self):
        # The page sets aria-busy to "true" when it starts and to "false" when it is done; taking
        # the attribute away first tells the end of this request from the state before it.
        self.driver.execute_script("document.querySelector('main').removeAttribute('aria-busy')")

    def convert(self, path, timeout=TIMEOUT):
        """Chooses the file `path` in the page's file chooser and waits for the page to finish;
        returns what it shows (READ_PAGE)."""
        from selenium.webdriver.common.by import By

        chooser = self.driver.find_element(By.ID, "archivo")
        # The same file chosen twice in a row would fire no change event.
        self.driver.execute_script("arguments[0].value = ''", chooser)
        self._start()
        chooser.send_keys(str(pathlib.Path(path).resolve()))
        return self._wait_idle(timeout)

    def choose_earlier(self, path, timeout=TIMEOUT):
        """Chooses the file `path` as the earlier draft, in its own file chooser, and waits for
        the page to finish comparing it with the document shown (or converting it alone);
        returns what the page shows (READ_PAGE)."""
        from selenium.webdriver.common.by import By

        chooser = self.driver.find_element(By.ID, "archivo-anterior")
        self.driver.execute_script("arguments[0].value = ''", chooser)
        self._start()
        chooser.send_keys(str(pathlib.Path(path).resolve()))
        return self._wait_idle(timeout)

    def prepare(self, timeout=TIMEOUT):
        """Presses the Prepare button and waits; returns what the page shows."""
        from selenium.webdriver.common.by import By

        self._start()
        self.driver.find_element(By.ID, "preparar").click()
        return self._wait_idle(timeout)

    def download(self, link_id, name, timeout=60):
        """Clicks the download link `link_id` and returns the bytes of the file it saves as
        `name`, which is then removed so that the next download takes the same name. A link in a
        folded <details> is reached as a user reaches it: its summary is clicked first."""
        from selenium.webdriver.common.by import By

        link = self.driver.find_element(By.ID, link_id)
        folded = self.driver.execute_script(
            "const d = arguments[0].closest('details'); return d && !d.open ? d : null", link)
        if folded is not None:
            folded.find_element(By.TAG_NAME, "summary").click()
        link.click()
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            others = [f for f in os.listdir(self.downloads) if f != name]
            if os.path.exists(path) and not any(f.endswith(".crdownload") for f in others):
                with open(path, "rb") as f:
                    data = f.read()
                os.remove(path)
                return data
            time.sleep(0.02)
        raise TimeoutError(f"{name} was not downloaded within {timeout} s "
                           f"(the folder holds {os.listdir(self.downloads)})")

    def timing(self):
        """The seconds that the page says its last conversion took."""
        status = self.driver.execute_script("return document.getElementById('estado').textContent")
        return float(status.rsplit(" in ", 1)[1].split(" s", 1)[0])

    def collect_logs(self):
        """Gathers the console's messages and the requests the browser has made since the last
        call, into self.console and self.requests."""
        for entry in self.driver.get_log("browser"):
            self.console.append(entry)
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])

    def outside_requests(self):
        """The requests that reached beyond the page's own files: any URL that is not a file of
        the page's folder, a blob: of the page or a data: URL."""
        self.collect_logs()
        own = self.folder.as_uri() + "/"
        return [url for url in self.requests
                if not (url.startswith(own) or url.startswith("blob:") or url.startswith("data:"))]

    def console_errors(self):
        """The console's messages of level SEVERE (errors, CSP violations, uncaught exceptions)."""
        self.collect_logs()
        return [entry for entry in self.console if entry.get("level") == "SEVERE"]

    def screenshot(self, path):
        """A picture of the whole page, as tall as its content, in PNG."""
        height = self.driver.execute_script("return document.documentElement.scrollHeight")
        width = self.driver.execute_script("return document.documentElement.scrollWidth")
        self.driver.set_window_size(max(width, 1280), height + 120)
        self.driver.save_screenshot(str(path))

#!/usr/bin/env python3
"""Makes the README's picture of the web page: the page of the web build converting the bundled
sample, in headless Chromium, the top of the page as a laptop shows it.

    /usr/bin/python3 tools/screenshot_page.py [--page INDEX_HTML] [--output PNG]

The page is build/web/page/index.html and the picture docs/page.png unless named.

Build the page first (cmake --workflow --preset web). Needs Debian's chromium, chromium-driver and
python3-selenium (see tools/web_page.py).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import web_page  # noqa: E402

# A laptop's window: wide enough for the ten columns, tall enough for the summary, the chart and
# the first few rows.
WIDTH, HEIGHT = 1280, 1700


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build", "web", "page", "index.html"),
                        help="the web build's page (default: %(default)s)")
    parser.add_argument("--output", default=os.path.join(ROOT, "docs", "page.png"),
                        help="the PNG to write (default: %(default)s)")
    args = parser.parse_args()
    lacking = web_page.missing()
    if lacking:
        raise SystemExit(f"install the Debian packages: {' '.join(lacking)}")
    if not os.path.isfile(args.page):
        raise SystemExit(f"no page at {args.page}: cmake --workflow --preset web")
    with web_page.WebPage(args.page, WIDTH, HEIGHT) as page:
        shown = page.convert(os.path.join(ROOT, "sample", "vx4417-strawman.txt"))
        if shown["error"] is not None:
            raise SystemExit(f"the page says: {shown['error']}")
        # The figure of the time differs from run to run; the picture shows none.
        page.driver.execute_script(
            "const e = document.getElementById('estado');"
            "e.textContent = e.textContent.replace(/ in [0-9.]+ s\\./, '.');")
        # The page puts the focus on the result; the picture shows the page without its ring.
        page.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        page.driver.save_screenshot(args.output)
    print(f"wrote {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The web page in a real browser: Debian's headless Chromium opens build/web/page/index.html
from the disk (file://), as a double-click does, and is given documents as a user gives them.

    run_browser.py --binary build/dev/ovrgen --page build/web/page/index.html

One browser session runs every check, each document compared with what the native program
(--binary) does with it in a fresh folder:

  - converted: the sample, every end-to-end input that the program converts
    (tests/e2e/cases/*/input.txt, or the case's "input_path"), an empty file, the sample's
    PDF-to-text form, and generated documents of both mixes (tools/gen_document.py) up to 2 MB,
    one of 20 MB, and ones with wrapped elements. The downloaded table must be the program's
    table byte for byte, the warning lines shown its standard-error lines (the program is given
    the document by the name the page was given it, which a warning may name); the download and
    the texts that name it must name the table as the program does (`ovrgen NAME`, and `ovrgen`
    alone for its own document); the row count and the first rows must agree with the table, the
    summary per area with `ovrgen --summary`; and the focus must be on the result, the heading
    of its first section;
  - not text: a binary file is converted as the program converts it, the warning that says what
    it is first, and Prepare not offered (the page reads a PDF's text itself: run_browser_pdf.py);
  - prepared: the PDF-to-text form of the sample, a UTF-16 document and a generated document with
    wrapped elements (as it is and in PDF-to-text form) offer Prepare with the options of the
    program's advice; after it the prepared document equals that of `ovrgen --prepare` with those
    options (for the PDF-to-text form, the sample; with wrapped elements, the document joined by
    hand), offered as NAME-prepared.txt, its note the program's line, and the table that of the
    prepared document, named as the program names the table of NAME-prepared.txt;
  - refused, each with its message, then the sample converted in the same page: a file over the
    page's size limit, and a document whose table needs more memory than the page gives the
    converter, the focus on the message;
  - the layout at a laptop's width (1366 CSS pixels) and a phone's (390): the table's download
    first in view, saying the table's name and row count; the chart's text at least the body's
    size, the descriptions of the first rows in sight at the start of their scroll region
    (labelled, and reached by the keyboard), the totals of all areas in view, no sideways
    scrolling of the page; on the phone the row cards labelled in words; and once a document is
    prepared, how it was read and prepared folded;
  - the keyboard reaches the file chooser first, every control has a label, every table a
    caption and header cells, and the page says that nothing leaves the machine and states the
    converter's limits;
  - nothing left the machine: every request the browser made was for the page's own files or a
    blob: of its own (Chrome's performance log), the page's Content-Security-Policy refuses a
    connection, and the console holds no error.

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when the browser, its
driver, Selenium or the page is missing (the test build makes the page where emscripten is
installed), unless OVRGEN_REQUIRE_BROWSER=1 makes that a failure; the output names what is
missing. Run it with Debian's Python (/usr/bin/python3), for which python3-selenium is installed.
"""
import argparse
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import (ADVICE, INPUT, SAMPLE, TESTS, WARNING, Report, lacking,  # noqa: E402
                           windows1252_text, without_page_numbers)
import gen_document  # noqa: E402
import make_pdf_text  # noqa: E402
import web_page  # noqa: E402

CASES = os.path.join(TESTS, "e2e", "cases")
# The page refuses documents over this size and gives the converter this much memory, as it says
# (web/ovrgen_web.cpp, web/CMakeLists.txt).
PAGE_LIMIT = 100 * 1000 * 1000
PAGE_LIMITS = "Documents of up to 100 MB; the converter gets up to 256 MiB of memory."
GENERATED = [(mix, size) for mix in sorted(gen_document.MIXES)
             for size in (200 * 1000, 2 * 1000 * 1000)] + [("guideline", 20 * 1000 * 1000)]
# Documents with wrapped elements (gen_document.py --wrap-elements), which the program advises to
# prepare with --join-wrapped.
WRAPPED_SIZE = 300 * 1000
# The levels of the outcomes as the summary names them (resumen.h), by their codes.
LEVELS = {"k": "k (knowledge)", "a": "a (application)", "e": "e (evaluation)",
          "a-e": "a-e (application and evaluation)", "-": "- (no level)"}


def native(binary, document, args=(), name=None):
    """The program run in a fresh folder: with no arguments on `document` as its input file, named
    as the page was given it (`ovrgen NAME`; the program's own document, and a document given no
    name, by `ovrgen` alone), with arguments on `document` as standard input. Returns (status,
    table or None, stdout, stderr, the name of the file the table went to or None)."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-") as work:
        name = name or INPUT
        if not args:
            with open(os.path.join(work, name), "wb") as f:
                f.write(document)
        command = [binary, *args] if args or name == INPUT else [binary, name]
        run = subprocess.run(command, cwd=work, input=document if args else b"",
                             capture_output=True, timeout=600)
        written = [f for f in os.listdir(work) if f != name]
        data = table_name = None
        if not args and len(written) == 1:
            table_name = written[0]
            with open(os.path.join(work, table_name), "rb") as f:
                data = f.read()
        return run.returncode, data, run.stdout, run.stderr, table_name


# The start of the program's line when it writes no table for a document (binary data, no row).
NO_TABLE = "ovrgen: no table written: "


def findings_and_advice(stderr):
    """The program's warning lines apart from its advice to prepare, and the options that the
    advice names (None when there is no advice)."""
    findings, options = [], None
    # The warnings are UTF-8, as the page decodes them.
    for line in stderr.decode("utf-8").split("\n"):
        if line.startswith(ADVICE):
            words = line[len(ADVICE):].split()
            options = [word for word in words[:words.index(">")] if word.startswith("--")]
        elif line.startswith(WARNING):
            findings.append(line)
    return findings, options


def rows_of(table):
    """The table's rows, the header line first, as a CSV reader reads them."""
    return list(csv.reader(io.StringIO(windows1252_text(table), newline="")))


def native_summary(binary, document):
    """`ovrgen --summary` on `document`: the level codes of its header, and its lines, each the
    area and its figures, as the page must show them (none when no area gave a row)."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-") as work:
        with open(os.path.join(work, "vx4417-strawman.txt"), "wb") as f:
            f.write(document)
        run = subprocess.run([binary, "--summary"], cwd=work, capture_output=True, timeout=600)
    header, *body = run.stdout.decode("cp1252").split("\n")[:-1]
    columns = header.split()
    count = len(columns) - 1
    rows = []
    for line in body:
        parts = line.rsplit(None, count)  # the area's name may hold blanks, or be empty
        rows.append([parts[0] if len(parts) > count else ""] + [int(n) for n in parts[-count:]])
    levels = columns[columns.index("Sub-items") + 1:columns.index("Core-Tier1")]
    return levels, rows if len(rows) > 1 else []


class Checks(Report):
    """The checks of the run, and the bytes of the downloads they compared."""

    def __init__(self):
        super().__init__()
        self.bytes_compared = 0


# The names that the page shows for its downloads: the links' download attributes and texts, and
# the header's sentence.
READ_NAMES = """
const $ = (id) => document.getElementById(id);
const header = document.querySelector("header .nombre-tabla");
return {
  table: $("descarga").download,
  tableLink: $("descarga").textContent.replace(/\\s+/g, " "),
  header: header ? header.textContent : null,
  prepared: $("enlace-preparado").download,
  preparedLink: $("enlace-preparado").textContent.replace(/\\s+/g, " "),
};
"""


def compare_names(page, table_name, prepared_name, failures):
    """The page names the table `table_name` (the file the program writes it to) in its link and
    its header, and the prepared document `prepared_name` in its link."""
    names = page.driver.execute_script(READ_NAMES)
    if names["table"] != table_name or names["header"] != table_name:
        failures.append(f"the table is offered as '{names['table']}' and the header names "
                        f"'{names['header']}', where the program writes it to '{table_name}'")
    if not names["tableLink"].startswith(f"Download {table_name} \u2014 "):
        failures.append(f"the table's download says '{names['tableLink']}', not 'Download "
                        f"{table_name} \u2014 ...'")
    if prepared_name is not None and names["prepared"] != prepared_name:
        failures.append(f"the prepared document is offered as '{names['prepared']}', expected "
                        f"'{prepared_name}'")
    if prepared_name is not None and f"({prepared_name})" not in names["preparedLink"]:
        failures.append(f"the prepared document's link says '{names['preparedLink']}', not "
                        f"'{prepared_name}'")
    return names


def download_label(table_name, table):
    """What the table's download must say for the program's `table`, written to `table_name`."""
    rows = len(rows_of(table)) - 1
    return f"Download {table_name} \u2014 {rows:,} {'row' if rows == 1 else 'rows'}"


def compare_table(page, want, table_name, failures):
    """The downloaded table against the program's `want`, and its name against `table_name`, the
    file the program writes it to; the download says both the name and the row count. Returns
    the number of bytes downloaded."""
    return len(download_table(page, want, table_name, failures))


def download_table(page, want, table_name, failures):
    """compare_table, returning the bytes downloaded."""
    names = compare_names(page, table_name, None, failures)
    label = download_label(table_name, want)
    if names["tableLink"].strip() != label:
        failures.append(f"the table's download says '{names['tableLink'].strip()}', not "
                        f"'{label}'")
    got = page.download("descarga", names["table"])
    if got != want:
        at = next((k for k, (a, b) in enumerate(zip(got, want)) if a != b),
                  min(len(got), len(want)))
        failures.append(f"downloaded table of {len(got)} bytes differs from the program's "
                        f"{len(want)} bytes at byte {at}: {got[at:at + 60]!r} against "
                        f"{want[at:at + 60]!r}")
    return got


def compare_shown(shown, table, stderr, summary, failures):
    """What the page shows against the program's table, standard error and summary
    (native_summary)."""
    if shown["error"] is not None:
        failures.append(f"the page says: {shown['error']}")
        return
    findings, options = findings_and_advice(stderr)
    if shown["warnings"] != findings:
        failures.append(f"warnings shown {shown['warnings']}, the program's {findings}")
    if (shown["prepare"] is not None) != (options is not None):
        failures.append(f"Prepare {'offered' if shown['prepare'] else 'not offered'}, while the "
                        f"program {'advises' if options is not None else 'does not advise'} it")
    want_options = f"(with {' '.join(options)})" if options else ""
    if options is not None and shown["prepareOptions"] != want_options:
        failures.append(f"options '{shown['prepareOptions']}', the advice's '{want_options}'")
    refused = [line[len(NO_TABLE):] for line in stderr.decode("utf-8").split("\n")
               if line.startswith(NO_TABLE)]
    if table is None:
        # `ovrgen FILE` wrote no table: the page offers none, and says why in the same words.
        why = refused[0].split(";")[0] if refused else None
        if why is None or shown["noTable"] != f"No table: {why}.":
            failures.append(f"the page shows '{shown['noTable']}' where the program writes no "
                            f"table: {refused}")
        return
    if shown["noTable"] is not None:
        failures.append(f"the page offers no table ('{shown['noTable']}'), the program wrote one")
    rows = rows_of(table)
    count = f"{len(rows) - 1:,} {'row' if len(rows) == 2 else 'rows'}"
    if shown["rowCount"] != count:
        failures.append(f"row count shown '{shown['rowCount']}', expected '{count}'")
    if shown["header"] != rows[0]:
        failures.append(f"column headers {shown['header']}, expected {rows[0]}")
    if shown["firstRows"] != rows[1:51]:
        failures.append(f"first rows differ: {shown['firstRows'][:2]} against {rows[1:3]}")
    levels, lines = summary
    shown_lines = [[line[0]] + [int(cell.replace(",", "")) for cell in line[1:]]
                   for line in shown["summary"]]
    if shown_lines != lines:
        failures.append(f"summary {shown['summary']}, `ovrgen --summary` gives {lines}")
    shown_levels = [h for h in shown["summaryHeader"] if h not in SUMMARY_FIXED]
    if lines and shown_levels != [LEVELS.get(code, code) for code in levels]:
        failures.append(f"summary levels {shown_levels}, `ovrgen --summary` gives {levels}")
    if lines and shown["bars"] != 2 * (len(lines) - 1):
        failures.append(f"{shown['bars']} bars in the chart for {len(lines) - 1} areas")
    # The focus is on the result: the heading of its first section shown, after the document's.
    if shown["focus"] != shown["headings"][1]:
        failures.append(f"the focus is on '{shown['focus']}', not on the result's first heading "
                        f"'{shown['headings'][1]}'")


SUMMARY_FIXED = {"Area", "Units", "Topics", "Sub-items", "Outcomes by level", "Core-Tier1 hours",
                 "Core-Tier2 hours"}


def documents_to_convert(work):
    """(name, path) of every document the page must convert as the program does."""
    documents = [("sample", SAMPLE)]
    seen = {os.path.realpath(SAMPLE)}
    for case in sorted(os.listdir(CASES)):
        settings = {}
        if os.path.isfile(os.path.join(CASES, case, "case.json")):
            with open(os.path.join(CASES, case, "case.json"), encoding="utf-8") as f:
                settings = json.load(f)
        path = os.path.realpath(os.path.join(CASES, case, settings.get("input_path", "input.txt")))
        if os.path.isfile(path) and path not in seen:
            seen.add(path)
            documents.append((f"e2e {case}", path))
    pdf = os.path.join(work, "pdf-text.txt")
    with open(SAMPLE, "rb") as f, open(pdf, "wb") as out:
        out.write(make_pdf_text.pdf_text(f.read(), 40, 4))
    documents.append(("sample as PDF-to-text output", pdf))
    for mix, size in GENERATED:
        path = os.path.join(work, f"{mix}-{size}.txt")
        with open(path, "wb") as f:
            for piece in gen_document.generate(size, 1, mix):
                f.write(piece)
        documents.append((f"generated {mix} {size / 1e6:g} MB", path))
    for mix in sorted(gen_document.MIXES):
        documents.append((f"generated {mix} with wrapped elements", wrapped_document(work, mix)))
    pdf = os.path.join(work, "wrapped-pdf-text.txt")
    with open(wrapped_document(work, "guideline"), "rb") as f, open(pdf, "wb") as out:
        out.write(make_pdf_text.pdf_text(f.read(), 40, 4, pad_margin=100))
    documents.append(("generated with wrapped elements, as PDF-to-text output", pdf))
    return documents


def wrapped_document(work, mix, wraps="wrapped"):
    """The generated document of `mix` with wrapped elements (or, with wraps="joined", the same
    joined by hand), written once into `work`."""
    path = os.path.join(work, f"{mix}-{wraps}.txt")
    if not os.path.exists(path):
        with open(path, "wb") as f:
            for piece in gen_document.generate(WRAPPED_SIZE, 1, mix, wraps):
                f.write(piece)
    return path


# Notes whether the progress bar shows during the next conversion.
WATCH_PROGRESS = """
window.progressShown = false;
const bar = document.getElementById("progreso");
new MutationObserver(() => { window.progressShown ||= !bar.hidden; })
  .observe(bar, { attributes: true });
"""


def check_conversions(page, binary, work, checks):
    for name, path in documents_to_convert(work):
        with open(path, "rb") as f:
            document = f.read()
        status, table, _, stderr, table_name = native(binary, document,
                                                      name=os.path.basename(path))
        if status != 0 or table is None:
            continue  # not a document that the program converts
        failures = []
        started = time.monotonic()
        page.driver.execute_script(WATCH_PROGRESS)
        shown = page.convert(path)
        compare_shown(shown, table, stderr, native_summary(binary, document), failures)
        if shown["error"] is None:
            checks.bytes_compared += compare_table(page, table, table_name, failures)
        seconds = page.timing() if shown["error"] is None else 0
        progress = page.driver.execute_script("return window.progressShown")
        if seconds > 1 and not progress:
            failures.append(f"the conversion took {seconds} s and showed no progress")
        checks.check(f"{name}: {len(document):,} bytes, table of {len(table):,} bytes, "
                      f"{seconds:.3f} s in the page{', progress shown' if progress else ''} "
                      f"({time.monotonic() - started:.1f} s in all)", failures)


# The widths the layout is checked at, in CSS pixels: a laptop's window and a phone's screen.
LAYOUT_WIDTHS = (1366, 390)

# What the layout shows at the current width: the text of the chart smaller than the body's (by
# its computed font size, or by its box, which a scaled drawing would shrink), the descriptions
# among the first rows that are out of sight or narrower than ten lines of the body's size with
# the rows' scroll container at its start, how many of each were looked at, whether the page
# itself is wider than the window, and the rows' scroll region's tab stop and label. Then the
# result as it first shows: the table's download (its text, its box against the window's, and
# the result's sections shown above it), the totals of all areas (their boxes against the
# window's width, and whether they are the summary table's last row), the labels that the row
# cards show before their cells (a ::before of each cell shown, the description's aside), and the
# folded section of how the text was read and prepared.
READ_LAYOUT = """
const body = parseFloat(getComputedStyle(document.body).fontSize);
const texts = Array.from(document.querySelectorAll("#grafico *")).filter((e) =>
  Array.from(e.childNodes).some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()));
const small = texts.filter((e) => parseFloat(getComputedStyle(e).fontSize) < body ||
                                  e.getBoundingClientRect().height < 0.9 * body)
  .map((e) => [e.textContent, getComputedStyle(e).fontSize, e.getBoundingClientRect().height]);
const table = document.getElementById("filas");
const column = Array.from(table.tHead.rows[0].cells)
  .findIndex((c) => c.textContent === "STR_DESCRIPTION");
const region = table.closest("[role=region]");
region.scrollLeft = 0;
const box = region.getBoundingClientRect();
const left = Math.max(0, box.left);
const right = Math.min(document.documentElement.clientWidth, box.right);
const cells = Array.from(table.tBodies[0].rows).slice(0, 10).map((r) => r.cells[column])
  .filter((c) => c.textContent !== "");
const hidden = cells.map((c) => [c.textContent, c.getBoundingClientRect()])
  .filter(([, r]) => r.left < left - 1 || r.right > right + 1 || r.width < 10 * body)
  .map(([text, r]) => [text.slice(0, 30), Math.round(r.left), Math.round(r.right)]);
const label = document.getElementById(region.getAttribute("aria-labelledby"));

const width = document.documentElement.clientWidth;
const download = document.getElementById("descarga");
const place = download.getBoundingClientRect();
const above = Array.from(document.querySelectorAll("main > section:not([hidden])"))
  .filter((s) => s.querySelector("#archivo") === null && s.id !== "seccion-tabla" &&
                 s.getBoundingClientRect().top < place.top)
  .map((s) => s.id);
const totals = Array.from(document.querySelectorAll("#totales dd"), (e) => e.textContent);
const totalsOut = Array.from(document.querySelectorAll("#totales dt, #totales dd"))
  .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > width; })
  .map((e) => e.textContent);
const lastRow = Array.from(document.querySelectorAll("#resumen tfoot td"), (c) => c.textContent);
const cards = getComputedStyle(table.tBodies[0].rows[0] || table).display === "flex";
const labels = new Set();
const unlabelled = [];
for (const row of Array.from(table.tBodies[0].rows).slice(0, 10)) {
  Array.from(row.cells).forEach((cell, k) => {
    if (k === column || getComputedStyle(cell).display === "none") return;
    const before = getComputedStyle(cell, "::before").content;
    const words = before.startsWith('"') ? before.slice(1, -1).trim() : "";
    if (words === "" || /^[A-Z_0-9]+$/.test(words)) unlabelled.push([k, before]);
    else labels.add(words);
  });
}
const details = document.getElementById("detalles-preparado");
return {
  body: body, texts: texts.length, small: small, cells: cells.length, hidden: hidden,
  pageWidth: document.documentElement.scrollWidth, width: window.innerWidth,
  regionTab: region.tabIndex, regionLabel: label ? label.textContent : "",
  download: download.textContent.replace(/\\s+/g, " ").trim(),
  downloadInView: place.top >= 0 && place.bottom <= window.innerHeight && place.left >= 0 &&
                  place.right <= width,
  above: above, totals: totals, totalsOut: totalsOut, lastRow: lastRow, cards: cards,
  labels: Array.from(labels), unlabelled: unlabelled.slice(0, 5),
  prepared: !document.getElementById("seccion-preparado").hidden,
  folded: !details.open,
  foldedShown: document.getElementById("enlace-preparado").checkVisibility(),
};
"""

# The labels that a phone's row cards show, in words.
CARD_LABELS = {"Area", "Unit", "Line", "Kind", "Level", "Core-Tier1 hours", "Core-Tier2 hours"}


def check_layout(page, binary, work, checks):
    """At a laptop's width and a phone's, the result shows first the table's download, with its
    name and row count, in view; the chart's text is at least the body's size, the first rows'
    descriptions are in sight at the start of their scroll region (which the keyboard reaches and
    which has a label), the totals of all areas are the summary's last row and in view without
    sideways scrolling, and the page itself needs no sideways scrolling. At the phone's width the
    row cards label their cells in words. Once a document is prepared, how it was read and
    prepared is folded."""
    documents = [("the sample", SAMPLE, False),
                 ("wrapped elements", wrapped_document(work, "guideline"), False),
                 ("wrapped elements, prepared", wrapped_document(work, "guideline"), True)]
    for width in LAYOUT_WIDTHS:
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 900, "deviceScaleFactor": 1, "mobile": width < 600})
        for name, path, prepare in documents:
            failures = []
            shown = page.convert(path)
            if prepare:
                shown = page.prepare() if shown["prepare"] is not None else shown
            if shown["error"] is not None:
                failures.append(f"the page says: {shown['error']}")
            found = page.driver.execute_script(READ_LAYOUT)
            if found["width"] != width:
                failures.append(f"the window is {found['width']} pixels wide, not {width}")
            if found["texts"] == 0 or found["small"]:
                failures.append(f"the chart's texts smaller than the body's {found['body']}px: "
                                f"{found['small']} ({found['texts']} texts)")
            if found["cells"] == 0 or found["hidden"]:
                failures.append(f"descriptions out of sight or narrow: {found['hidden']} "
                                f"({found['cells']} looked at)")
            if found["pageWidth"] > found["width"]:
                failures.append(f"the page is {found['pageWidth']} pixels wide in a window of "
                                f"{found['width']}")
            if found["regionTab"] != 0 or not found["regionLabel"].strip():
                failures.append(f"the rows' scroll region has tab index {found['regionTab']} and "
                                f"label '{found['regionLabel']}'")
            with open(path, "rb") as f:
                document = f.read()
            if prepare:
                options = findings_and_advice(native(binary, document)[3])[1] or []
                document = native(binary, document, ["--prepare", *options, "-"])[2]
                prepared_name = os.path.splitext(os.path.basename(path))[0] + "-prepared.txt"
                table_name = native(binary, document, name=prepared_name)[4]
            else:
                table_name = native(binary, document, name=os.path.basename(path))[4]
            _, table, _, _, _ = native(binary, document, name=os.path.basename(path))
            label = download_label(table_name, table)
            if found["download"] != label or not found["downloadInView"] or found["above"]:
                failures.append(f"the download says '{found['download']}' (expected '{label}'), "
                                f"{'in' if found['downloadInView'] else 'out of'} view, with "
                                f"{found['above']} above it")
            if not found["totals"] or found["totals"] != found["lastRow"]:
                failures.append(f"the totals {found['totals']} are not the summary's last row "
                                f"{found['lastRow']}")
            if found["totalsOut"]:
                failures.append(f"totals out of view: {found['totalsOut']}")
            if found["cards"] != (width < 600):
                failures.append(f"the first rows are {'cards' if found['cards'] else 'a table'} "
                                f"at {width} pixels")
            if found["cards"] and (found["unlabelled"] or set(found["labels"]) != CARD_LABELS):
                failures.append(f"the cards' labels are {sorted(found['labels'])}, expected "
                                f"{sorted(CARD_LABELS)}; cells without a label in words: "
                                f"{found['unlabelled']}")
            if found["prepared"] != prepare or (prepare and not found["folded"]) or (
                    prepare and found["foldedShown"]):
                failures.append(f"how the text was read and prepared: shown {found['prepared']}, "
                                f"folded {found['folded']}, its download visible "
                                f"{found['foldedShown']}")
            checks.check(f"layout at {width} pixels, {name}: '{found['download']}' in view first, "
                          f"the chart's text at {found['body']:g}px or more, {found['cells']} "
                          f"descriptions in sight, {len(found['totals'])} totals in view, "
                          f"{'cards labelled in words, ' if found['cards'] else ''}"
                          f"the page {found['pageWidth']} pixels wide", failures)
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_not_text(page, binary, work, checks):
    """A binary file: converted as the program converts it, the warning that says what it is
    first, naming the file as the user chose it, and Prepare not offered."""
    picture = os.path.join(work, "picture.png")
    with open(picture, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0")
    documents = [("binary file", picture, "is binary data, not text")]
    for name, path, says in documents:
        failures = []
        with open(path, "rb") as f:
            document = f.read()
        _, table, _, stderr, table_name = native(binary, document, name=os.path.basename(path))
        shown = page.convert(path)
        compare_shown(shown, table, stderr, native_summary(binary, document), failures)
        first = f"{WARNING}{os.path.basename(path)} {says}"
        if not shown["warnings"] or not shown["warnings"][0].startswith(first):
            failures.append(f"the first warning is not '{first}...': {shown['warnings']}")
        if shown["prepare"] is not None:
            failures.append("Prepare is offered")
        if table is not None:
            failures.append("the program wrote a table of binary data")
        checks.check(f"not text: {name}, no table, with its warning", failures)


def check_preparation(page, binary, work, checks):
    with open(SAMPLE, "rb") as f:
        sample = f.read()
    with open(wrapped_document(work, "guideline", "joined"), "rb") as f:
        joined = without_page_numbers(f.read())
    utf16 = os.path.join(CASES, "warn_utf16", "input.txt")
    # Each document, and what preparing it must give when that is known beforehand.
    documents = [
        ("sample as PDF-to-text output", os.path.join(work, "pdf-text.txt"), sample),
        ("UTF-16 document", utf16, None),
        ("wrapped elements", wrapped_document(work, "guideline"), joined),
        ("wrapped elements as PDF-to-text output",
         os.path.join(work, "wrapped-pdf-text.txt"), joined),
    ]
    for name, path, want_prepared in documents:
        failures = []
        with open(path, "rb") as f:
            document = f.read()
        shown = page.convert(path)
        if path == utf16 and not any("is UTF-16 text" in w for w in shown["warnings"][:1]):
            failures.append(f"the page does not say first that the document is UTF-16: "
                            f"{shown['warnings']}")
        # As a user follows the advice: Prepare with the options it names, and again while the
        # prepared document's own advice names others (wrapped elements show only once a
        # document in PDF-to-text form is prepared). Each time the page prepares the document
        # chosen, as the program does with those options, offers it as NAME-prepared.txt, and
        # its table as the program names the table of that file.
        prepared_name = os.path.splitext(os.path.basename(path))[0] + "-prepared.txt"
        advised = findings_and_advice(native(binary, document)[3])[1]
        steps, prepared = [], None
        while advised is not None and advised not in steps:
            steps.append(advised)
            if shown["prepare"] is None:
                failures.append(f"no Prepare button offered (warnings {shown['warnings']})")
                break
            _, _, prepared, note, _ = native(binary, document, ["--prepare", *advised, "-"])
            # The page's warnings name the document chosen; its table, the prepared document.
            _, table, _, stderr, _ = native(binary, prepared, name=os.path.basename(path))
            table_name = native(binary, prepared, name=prepared_name)[4]
            shown = page.prepare()
            compare_shown(shown, table, stderr, native_summary(binary, prepared), failures)
            want_note = note.decode("cp1252").rstrip("\n") or None
            if shown["preparedNote"] != want_note:
                failures.append(f"note '{shown['preparedNote']}', the program's '{want_note}'")
            if shown["error"] is not None:
                break
            checks.bytes_compared += compare_table(page, table, table_name, failures)
            names = compare_names(page, table_name, prepared_name, failures)
            got = page.download("enlace-preparado", names["prepared"])
            checks.bytes_compared += len(got)
            if got != prepared:
                failures.append(f"the prepared document ({len(got)} bytes) differs from that of "
                                f"--prepare {' '.join(advised)} ({len(prepared)} bytes)")
            advised = findings_and_advice(stderr)[1]
        if not steps:
            failures.append("the program does not advise to prepare the document")
        if want_prepared is not None and prepared != want_prepared:
            failures.append("preparing as advised does not give the document expected")
        done = ", then ".join("--prepare" + "".join(" " + o for o in options) for options in steps)
        checks.check(f"prepare {name}: {done}", failures)


def exhausting_document():
    """A document of about 2 MB whose table needs far more than 256 MiB: two "PL" units of 15,000
    outcomes each, every outcome of the second unit copied to every row of the first (225
    million rows)."""
    def word(n):
        letters = ""
        for _ in range(4):
            letters += chr(ord("a") + n % 26)
            n //= 26
        return letters

    lines = []
    for unit, hours in (("Alpha", "[4 Core-Tier1 hours; 6 Core-Tier2 hours] 2"),
                        ("Beta", "[3 Core-Tier1 hours; 4 Core-Tier2 hours] 2")):
        lines += [f"PL/{unit} Programming 1", hours, "Topics: 3", "Learning Outcomes: 4"]
        lines += [f"1. Write the {unit} program {word(n)} with care. [Application] 5"
                  for n in range(15000)]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def check_refusals(page, binary, work, checks):
    with open(SAMPLE, "rb") as f:
        sample = f.read()
    _, sample_table, _, _, sample_name = native(binary, sample)
    big = os.path.join(work, "too-large.txt")
    with open(big, "wb") as f:
        f.truncate(PAGE_LIMIT + 1)  # sparse: the page refuses it by its size alone
    bad = [
        ("file over the size limit", big, "the page converts documents of up to 100 MB"),
        ("document beyond the converter's memory", exhausting_document(),
         "needs more memory than the page gives the converter (256 MiB)"),
    ]
    for name, content, message in bad:
        failures = []
        path = content
        if isinstance(content, bytes):
            path = os.path.join(work, name.replace(" ", "-").replace("'", "") + ".txt")
            with open(path, "wb") as f:
                f.write(content)
        started = time.monotonic()
        shown = page.convert(path)
        if shown["error"] is None or message not in shown["error"]:
            failures.append(f"the page says '{shown['error']}' (status '{shown['status']}'), "
                            f"expected a message with '{message}'")
        if shown["table"]:
            failures.append("a table is offered")
        if shown["focus"] != "error":
            failures.append(f"the focus is on '{shown['focus']}', not on the message")
        # The page stays usable: the sample converts right after, in the same page.
        shown = page.convert(SAMPLE)
        compare_shown(shown, sample_table, b"", native_summary(binary, sample), failures)
        if shown["error"] is None:
            checks.bytes_compared += compare_table(page, sample_table, sample_name, failures)
        checks.check(f"refused: {name}, then the sample converts "
                      f"({time.monotonic() - started:.1f} s)", failures)


# Tries a connection from the page; resolves with the directive that refused it.
CONNECT = """
const done = arguments[arguments.length - 1];
document.addEventListener("securitypolicyviolation",
                          (e) => done(e.effectiveDirective), { once: true });
fetch("http://127.0.0.1:9/").catch(() => {});
setTimeout(() => done(null), 5000);
"""


def check_nothing_left(page, checks):
    failures = []
    outside = page.outside_requests()
    if outside:
        failures.append(f"requests beyond the page's own files: {outside}")
    errors = page.console_errors()
    if errors:
        failures.append(f"errors on the console: {[e['message'] for e in errors]}")
    own = len(page.requests)
    checks.check(f"no request beyond the page's own files ({own} requests, all local) and no "
                  f"error on the console", failures)
    failures = []
    refused = page.driver.execute_async_script(CONNECT)
    if refused != "connect-src":
        failures.append(f"a connection was not refused by connect-src: {refused}")
    checks.check("the Content-Security-Policy refuses a connection", failures)


def check_controls(page, checks):
    failures = []
    found = page.driver.execute_script("""
        const chooser = document.getElementById("archivo");
        return {
          type: chooser.type,
          labels: Array.from(chooser.labels, (l) => l.textContent.trim()),
          unlabelled: Array.from(document.querySelectorAll("input, button, progress"))
                        .filter((e) => e.labels.length === 0 && e.tagName !== "BUTTON")
                        .map((e) => e.id),
          tables: Array.from(document.querySelectorAll("table"),
                             (t) => [t.id, !!t.caption, t.querySelectorAll("th").length]),
          privacy: document.getElementById("privado").textContent,
          limits: document.getElementById("limites").textContent,
        };""")
    if found["type"] != "file" or not found["labels"]:
        failures.append(f"the chooser is not a labelled file input: {found}")
    if found["unlabelled"]:
        failures.append(f"controls without a label: {found['unlabelled']}")
    for table_id, caption, headers in found["tables"]:
        if not caption or headers == 0:
            failures.append(f"table {table_id} lacks a caption or header cells")
    if "never leaves this computer" not in found["privacy"]:
        failures.append(f"the page does not say that nothing leaves: {found['privacy']}")
    if not found["limits"].startswith(PAGE_LIMITS):
        failures.append(f"the page states its limits as '{found['limits']}'")
    checks.check("controls: a labelled file chooser, tables with captions and headers, the "
                  "sentence on privacy, the limits", failures)


def check_keyboard(page, checks):
    """On the page as it opens, the first Tab stop is the file chooser, whose Enter or Space
    opens the system's file dialog."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    focused = page.driver.execute_script("return document.activeElement.id")
    failures = [] if focused == "archivo" else [f"the first Tab stop is '{focused}'"]
    checks.check("keyboard: the first Tab stop is the file chooser", failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the native ovrgen to compare with")
    parser.add_argument("--page", required=True, help="the web build's index.html")
    args = parser.parse_args()
    missing = web_page.missing()
    if not os.path.isfile(args.page) and not shutil.which("emcc"):
        missing.append(f"the page {args.page}, which needs emscripten to be built (Debian "
                       "packages emscripten and node-acorn)")
    elif not os.path.isfile(args.page):
        missing.append(f"the page {args.page} (cmake --workflow --preset web builds it)")
    if missing:
        return lacking("OVRGEN_REQUIRE_BROWSER", f"missing {', '.join(missing)}")
    checks = Checks()
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-") as work, \
            web_page.WebPage(args.page) as page:
        check_keyboard(page, checks)
        check_conversions(page, os.path.abspath(args.binary), work, checks)
        check_layout(page, os.path.abspath(args.binary), work, checks)
        check_controls(page, checks)
        check_not_text(page, os.path.abspath(args.binary), work, checks)
        check_preparation(page, os.path.abspath(args.binary), work, checks)
        check_refusals(page, os.path.abspath(args.binary), work, checks)
        check_nothing_left(page, checks)
    print(f"{checks.bytes_compared:,} bytes of downloads compared in "
          f"{time.monotonic() - started:.0f} s")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())

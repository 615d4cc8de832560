#!/usr/bin/env python3
"""The page comparing two drafts in a real browser: Debian's headless Chromium opens
build/web/page/index.html from the disk and is given an earlier draft and a new one as a user
gives them, each pair held to `ovrgen --compare OLD NEW` of the same files.

    run_browser_compare.py --binary build/dev/ovrgen --page build/web/page/index.html

One browser session runs every check:

  - draft pairs made here from the sample (sample/vx4417-strawman.txt), each by edits of one
    kind: an outcome's level, an outcome reworded, a unit's hours, topics removed, added and
    moved to another unit, a unit renamed, an earlier draft with an outcome wrapped onto the next
    line (which it warns of), and a pair with no change (an empty line added); and,
    where Chromium can print, a pair of PDFs (tools/make_real_pdfs.py's HTML form of a made-up
    guideline, and the same with an outcome reworded and a topic removed). The program's change
    table of each pair must hold the kinds of change made, so that every pair tests what it says.
    The pairs are given in both orders, the earlier draft first or the document first. The
    change table offered must be the program's byte for byte, named as the program names it
    (NEW-changes.csv) and saying its row count; the summary per area shown must be the figures
    that the program prints, or its sentence when nothing changed; the changed elements shown
    must be the table's first rows, each with its kind of change, and the words reworded marked
    (<del> in the earlier draft, <ins> in the new one); the earlier draft's warnings must be
    the lines that the program writes under its name; the focus goes to the comparison when the
    earlier draft is chosen after the document;
  - the new draft prepared in the page (the wrapped earlier draft above given as the new one):
    the comparison is made again with the prepared document, and held to `ovrgen --compare OLD
    NEW-prepared.txt` on what `ovrgen --prepare` writes, its change table so named;
  - an earlier draft alone, before any document: the page says how many rows it gives and asks
    for the new draft;
  - earlier drafts with nothing to compare, each with the program's reason and no change table
    offered: one that gives no row, one of binary data, and a damaged PDF (the page's sentence
    about it);
  - "Stop comparing" takes the comparison away, and the next document is shown alone;
  - nothing left the machine and the console holds no error (run_browser.py's check).

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when the browser, its
driver, Selenium or the page is missing, unless OVRGEN_REQUIRE_BROWSER=1 makes that a failure.
Run it with Debian's Python (/usr/bin/python3).
"""
import argparse
import copy
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)
from runner_common import SAMPLE, WARNING, Report, lacking, windows1252_text  # noqa: E402
import make_real_pdfs  # noqa: E402
import run_browser  # noqa: E402
import web_page  # noqa: E402

with open(SAMPLE, "rb") as f:
    SAMPLE_BYTES = f.read()

# Each pair: its name (the drafts are NAME-old.txt and NAME-new.txt), the edits that make the
# earlier draft and the new one from the sample (each text replaced once; a line moved takes the
# margin number of the place it moves to, or the number would read as part of its text), and the
# kinds of change that the program's change table must name for it. The earlier draft of
# "wrapped" has an outcome wrapped onto the next line, whose warning and advice to prepare the
# program writes under its name.
PAIRS = [
    ("level", [],
     [(b"separation of concerns. [Knowledge] 120", b"separation of concerns. [Application] 120")],
     {"level"}),
    ("reworded", [],
     [(b"design a simple software system.", b"design a small software system.")],
     {"reworded"}),
    ("hours", [],
     [(b"[2 Core-Tier1 hours; 12 Core-Tier2 hours] 141",
       b"[3 Core-Tier1 hours; 10 Core-Tier2 hours] 141")],
     {"hours"}),
    ("topics", [],
     [(b"\x95 Time and space trade-offs in algorithms 147\r\n", b""),
      (b"\x95 Graphs and graph algorithms 158\r\n",
       b"\x95 Time and space trade-offs in algorithms 158\r\n"),
      (b"\x95 Parallel programming versus concurrent programming 167\r\n",
       b"\x95 Parallel programming versus concurrent programming 167\r\n"
       b"\x95 Speed-up and its limits on many cores 167\r\n")],
     {"removed", "added", "moved"}),
    ("renamed", [], [(b"SF/Parallelism 163", b"SF/Parallel Computing 163")], {"renamed"}),
    ("wrapped",
     [(b"12. Explain why the stack is needed in the recursive version. (comprehension) 152\r\n"
       b"\r\n",
       b"12. Explain why the stack is needed in the 152\r\n"
       b"recursive version. (comprehension) 153\r\n")],
     [], {"reworded", "level"}),
    ("unchanged", [], [(b"Working Sketch\r\n", b"Working Sketch\r\n\r\n")], set()),
]

# The changed elements that the page shows, the change table's first rows.
SHOWN = 200

# The reworded pair's marks: the word of the earlier draft struck out, the new one put in.
MARKED = ("simple", "small")

# Earlier drafts with nothing to compare: their name, their bytes, and what the page must say.
FAILING = [
    ("prose.txt", b"A few words about the drafts to come.\r\nNothing else yet.\r\n",
     "Nothing to compare: prose.txt gives no row."),
    ("binary.txt", b"PK\x03\x04\x00\x00binary\x00\x01\x02 data" * 4,
     "Nothing to compare: binary.txt is binary data, not text."),
    ("damaged.pdf", b"%PDF-1.4\n1 0 obj\n<< /Type /Catalog", "is a damaged PDF"),
]

# What the comparison section shows, read from the page in one go.
READ_CHANGES = """
const $ = (id) => document.getElementById(id);
const shown = (id) => !$(id).hidden;
return {
  section: shown("seccion-cambios"),
  between: $("cambios-entre").textContent,
  noTable: shown("sin-cambios-tabla") ? $("sin-cambios-tabla").textContent : null,
  download: shown("con-cambios") ? $("descarga-cambios").download : null,
  label: $("descarga-cambios").textContent.replace(/\\s+/g, " ").trim(),
  noChange: shown("sin-cambios") ? $("sin-cambios").textContent : null,
  summary: shown("region-resumen-cambios")
    ? Array.from($("resumen-cambios").querySelectorAll("tbody tr, tfoot tr"),
                 (r) => Array.from(r.cells, (c) => c.textContent)) : [],
  elements: Array.from($("cambios").tBodies[0].rows, (r) => ({
    cells: Array.from(r.cells, (c) => c.textContent),
    del: Array.from(r.querySelectorAll(".texto-cambio del"), (e) => e.textContent),
    ins: Array.from(r.querySelectorAll(".texto-cambio ins"), (e) => e.textContent),
  })),
  earlierWarnings: shown("seccion-avisos") && shown("grupo-avisos-anterior")
    ? Array.from(document.querySelectorAll("#avisos-anterior samp"), (e) => e.textContent) : [],
  earlierHeading: $("avisos-anterior-de").textContent,
  focus: document.activeElement ? document.activeElement.id : null,
};
"""


def edited(edits):
    """The sample with `edits` made, each text replaced once."""
    document = SAMPLE_BYTES
    for old, new in edits:
        if document.count(old) != 1:
            raise ValueError(f"{old!r} does not stand once in the sample")
        document = document.replace(old, new)
    return document


def pdf_pair(folder):
    """The PDFs of a made-up guideline and of its new draft, printed by Chromium from
    make_real_pdfs.py's HTML: in the new draft, the first outcome of the first unit has one word
    changed and the last topic of the last unit is gone. Returns their paths."""
    old = make_real_pdfs.guideline(1, "guideline")
    new = copy.deepcopy(old)
    first = new.areas[0].units[0]
    marker, outcomes = first.outcomes[0]
    words = outcomes[0].split(" ")
    words[1] = "carefully" if words[1] != "carefully" else "quickly"
    first.outcomes[0] = (marker, [" ".join(words)] + outcomes[1:])
    last = new.areas[-1].units[-1]
    marker, topics = last.topics[-1]
    last.topics[-1] = (marker, topics[:-1])
    paths = []
    for name, g in (("pdf-old", old), ("pdf-new", new)):
        html = os.path.join(folder, name + ".html")
        with open(html, "wb") as f:
            f.write(make_real_pdfs.html_bytes(g))
        paths.append(html)
    make_real_pdfs.chromium_to_pdf(paths)
    return [os.path.splitext(p)[0] + ".pdf" for p in paths]


def compare_natively(binary, old, new):
    """`ovrgen --compare OLD NEW` in a fresh folder, the drafts named as the page is given them.
    Returns its status, standard output and error (as text), and the change table's name and
    bytes (None when it wrote none)."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-compare-") as work:
        names = [os.path.basename(old), os.path.basename(new)]
        for path, name in zip((old, new), names):
            shutil.copy(path, os.path.join(work, name))
        run = subprocess.run([binary, "--compare", *names], cwd=work, capture_output=True,
                             timeout=600)
        written = [f for f in os.listdir(work) if f not in names]
        table_name = table = None
        if len(written) == 1:
            table_name = written[0]
            with open(os.path.join(work, table_name), "rb") as f:
                table = f.read()
    return (run.returncode, run.stdout.decode("cp1252"), run.stderr.decode("utf-8"), table_name,
            table)


# The figures of a line of the summary of changes.
FIGURES = 17


def summary_rows(stdout):
    """The program's summary of changes as rows: the area, then its figures; none when it says
    that nothing changed."""
    lines = stdout.split("\n")[:-1]
    if len(lines) == 1:
        return []
    rows = []
    for line in lines[2:]:
        parts = line.rsplit(None, FIGURES)
        rows.append([parts[0] if len(parts) > FIGURES else ""] + [int(n) for n in parts[-FIGURES:]])
    return rows


def named_lines(stderr, draft):
    """The program's lines about `draft` ("ovrgen: NAME: warning: ..."), as the page shows them
    under the draft's name ("ovrgen: warning: ...")."""
    prefix = f"ovrgen: {draft}: "
    return ["ovrgen: " + line[len(prefix):] for line in stderr.split("\n")
            if line.startswith(prefix)]


def table_rows(table):
    return list(csv.reader(io.StringIO(windows1252_text(table), newline="")))


def check_pair(page, binary, old, new, kinds, earlier_first, checks):
    """One pair in the page against the program; `kinds` the kinds of change it must show. The
    earlier draft is chosen before the document or after it, as `earlier_first` says."""
    name = f"{os.path.basename(old)} to {os.path.basename(new)}"
    status, stdout, stderr, table_name, table = compare_natively(binary, old, new)
    if status != 0 or table is None:
        checks.check(name, [f"the program failed ({status}): {stderr}"])
        return 0
    failures = []
    named = {kind for row in table_rows(table)[1:] for kind in row[0].split("+")}
    if not kinds <= named or (not kinds and named):
        failures.append(f"the program's table names {sorted(named)}, the pair was made for "
                        f"{sorted(kinds) or 'no change'}")
    if earlier_first:
        page.choose_earlier(old)
        shown = page.convert(new)
    else:
        shown = page.convert(new)
        page.choose_earlier(old)
    focus = "titulo-tabla" if earlier_first else "titulo-cambios"
    held_to_program(page, shown, (stdout, stderr, table_name, table), old, new, focus, failures)
    if os.path.basename(new).startswith("reworded"):
        found = page.driver.execute_script(READ_CHANGES)
        marks = [(e["del"], e["ins"]) for e in found["elements"]]
        if marks != [([MARKED[0]], [MARKED[1]])]:
            failures.append(f"the words marked are {marks}, not {MARKED}")
    order = "the earlier draft first" if earlier_first else "the document first"
    count = len(table_rows(table)) - 1
    checks.check(f"{name} ({order})", failures,
                 f"{count} {'change' if count == 1 else 'changes'}, {len(table)} bytes")
    return len(table)


def held_to_program(page, shown, native, old, new, focus, failures):
    """The comparison that the page shows (and `shown`, READ_PAGE of its document) against the
    program's `native` (standard output and error, the change table's name and bytes) for the
    drafts `old` and `new`: the change table offered by its name and row count, its bytes, the
    summary or the sentence that nothing changed, the first changed elements, each draft's
    warnings, and the focus on the heading `focus`."""
    stdout, stderr, table_name, table = native
    if shown["error"] is not None:
        failures.append(f"the page says: {shown['error']}")
    found = page.driver.execute_script(READ_CHANGES)
    if not found["section"] or found["download"] is None:
        failures.append(f"no change table offered: {found}")
        return
    if found["focus"] != focus:
        failures.append(f"the focus is on '{found['focus']}', not '{focus}'")
    if found["download"] != table_name:
        failures.append(f"the change table is offered as '{found['download']}', the program "
                        f"writes '{table_name}'")
    rows = table_rows(table)
    count = len(rows) - 1
    label = f"Download {table_name} \u2014 {count:,} {'change' if count == 1 else 'changes'}"
    if found["label"] != label:
        failures.append(f"the download says '{found['label']}', not '{label}'")
    got = page.download("descarga-cambios", found["download"])
    if got != table:
        at = next((k for k, (a, b) in enumerate(zip(got, table)) if a != b),
                  min(len(got), len(table)))
        failures.append(f"the change table downloaded ({len(got)} bytes) differs from the "
                        f"program's ({len(table)} bytes) at byte {at}: {got[at:at + 60]!r} "
                        f"against {table[at:at + 60]!r}")
    want_summary = summary_rows(stdout)
    if want_summary:
        shown_summary = [[r[0]] + [int(c.replace(",", "")) for c in r[1:]]
                         for r in found["summary"]]
        if shown_summary != want_summary or found["noChange"] is not None:
            failures.append(f"the summary shown {found['summary']} (and '{found['noChange']}'), "
                            f"the program's {want_summary}")
    elif found["noChange"] != stdout.rstrip("\n") or found["summary"]:
        failures.append(f"the page says '{found['noChange']}' with the summary "
                        f"{found['summary']}, the program '{stdout.rstrip()}'")
    shown_kinds = [e["cells"][0] for e in found["elements"]]
    if shown_kinds != [row[0] for row in rows[1:SHOWN + 1]]:
        failures.append(f"the changed elements shown are {shown_kinds}, the table's "
                        f"{[row[0] for row in rows[1:]]}")
    want_warnings = named_lines(stderr, os.path.basename(old))
    if found["earlierWarnings"] != want_warnings:
        failures.append(f"the earlier draft's warnings shown {found['earlierWarnings']}, the "
                        f"program's {want_warnings}")
    if want_warnings and not found["earlierHeading"].startswith(os.path.basename(old)):
        failures.append(f"the earlier draft's warnings stand under '{found['earlierHeading']}'")
    new_warnings = [line for line in named_lines(stderr, os.path.basename(new))
                    if not line.startswith(WARNING + "to fix this")]
    if shown["warnings"] != new_warnings:
        failures.append(f"the new draft's warnings shown {shown['warnings']}, the program's "
                        f"{new_warnings}")


def check_prepared(page, binary, work, old, wrapped, checks):
    """The new draft prepared in the page: the comparison is made again with the prepared
    document, as `ovrgen --compare OLD NEW-prepared.txt` makes it of what `ovrgen --prepare`
    writes with the options of the advice, and the change table is named after it."""
    failures = []
    new = os.path.join(work, "draft.txt")
    shutil.copy(wrapped, new)
    page.convert(new)
    page.choose_earlier(old)
    shown = page.prepare()
    prepared = os.path.join(work, "draft-prepared.txt")
    with open(prepared, "wb") as f:
        subprocess.run([binary, "--prepare", "--join-wrapped", new], stdout=f, check=True,
                       timeout=600)
    status, stdout, stderr, table_name, table = compare_natively(binary, old, prepared)
    if status != 0 or table is None:
        checks.check("the new draft prepared", [f"the program failed ({status}): {stderr}"])
        return 0
    held_to_program(page, shown, (stdout, stderr, table_name, table), old, prepared,
                    "titulo-tabla", failures)
    checks.check("the new draft prepared: compared again as NEW-prepared.txt", failures)
    return len(table)


def check_alone(page, binary, old, checks):
    """The earlier draft chosen before any document: the page converts it alone and says how many
    rows it gives, as `ovrgen OLD` does."""
    failures = []
    page.choose_earlier(old)
    found = page.driver.execute_script(READ_CHANGES)
    _, table, _, _, _ = run_browser.native(binary, open(old, "rb").read(),
                                           name=os.path.basename(old))
    count = len(table_rows(table)) - 1
    want = (f"The earlier draft {os.path.basename(old)} gives {count:,} rows. Choose the document "
            f"above, the new draft, to see what changed.")
    if found["between"] != want or found["download"] is not None:
        failures.append(f"the page says '{found['between']}' (offering {found['download']}), "
                        f"not '{want}'")
    checks.check("an earlier draft alone", failures)


def check_failing(page, binary, work, new, checks):
    """Earlier drafts with nothing to compare: the program's reason, no change table; then the
    earlier draft given up with "Stop comparing"."""
    for name, data, says in FAILING:
        failures = []
        old = os.path.join(work, name)
        with open(old, "wb") as f:
            f.write(data)
        status, _, stderr, table_name, _ = compare_natively(binary, old, new)
        if status != 1 or table_name is not None:
            failures.append(f"the program gave status {status} and wrote {table_name}")
        reason = says.removeprefix("Nothing to compare: ").rstrip(".")
        if says.startswith("Nothing") and f"ovrgen: nothing to compare: {reason}\n" not in stderr:
            failures.append(f"the program says {stderr!r}, not '{reason}'")
        page.choose_earlier(old)
        found = page.driver.execute_script(READ_CHANGES)
        if found["noTable"] is None or says not in found["noTable"] or found["download"]:
            failures.append(f"the page says '{found['noTable']}' (offering {found['download']}), "
                            f"not '{says}'")
        checks.check(f"earlier draft {name}: nothing to compare", failures)
    failures = []
    page.driver.find_element("id", "olvidar-anterior").click()
    page.convert(new)
    found = page.driver.execute_script(READ_CHANGES)
    if found["section"]:
        failures.append("the comparison is still shown after Stop comparing")
    checks.check("Stop comparing: the next document is shown alone", failures)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the native ovrgen to compare with")
    parser.add_argument("--page", required=True, help="the web build's index.html")
    args = parser.parse_args()
    missing = web_page.missing()
    if not os.path.isfile(args.page):
        missing.append(f"the page {args.page} (cmake --workflow --preset web builds it)")
    if missing:
        return lacking("OVRGEN_REQUIRE_BROWSER", f"missing {', '.join(missing)}")
    binary = os.path.abspath(args.binary)
    checks = run_browser.Checks()
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-compare-") as work, \
            web_page.WebPage(args.page) as page:
        drafts = []
        for name, old_edits, new_edits, kinds in PAIRS:
            paths = [os.path.join(work, f"{name}-{side}.txt") for side in ("old", "new")]
            for path, data in zip(paths, (edited(old_edits), edited(new_edits))):
                with open(path, "wb") as f:
                    f.write(data)
            drafts.append((paths, kinds))
        check_alone(page, binary, drafts[0][0][0], checks)
        for k, ((old, new), kinds) in enumerate(drafts):
            checks.bytes_compared += check_pair(page, binary, old, new, kinds, k % 2 == 0, checks)
        wrapped = next(paths[0] for paths, _ in drafts if "wrapped" in paths[0])
        checks.bytes_compared += check_prepared(page, binary, work, drafts[0][0][0], wrapped,
                                                checks)
        if shutil.which(make_real_pdfs.CHROMIUM) and shutil.which("pdftotext"):
            old, new = pdf_pair(work)
            checks.bytes_compared += check_pair(page, binary, old, new, {"reworded", "removed"},
                                                False, checks)
        else:
            checks.skip("a pair of PDFs", "Chromium or pdftotext is missing")
        check_failing(page, binary, work, drafts[0][0][1], checks)
        run_browser.check_nothing_left(page, checks)
    print(f"{checks.bytes_compared:,} bytes of change tables compared")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())

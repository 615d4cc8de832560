#!/usr/bin/env python3
"""The web page reading PDFs in a real browser: Debian's headless Chromium opens
build/web/page/index.html from the disk and is given PDF files as a user gives them.

    run_browser_pdf.py --binary build/dev/ovrgen --page build/web/page/index.html [--cache FOLDER]
                       [--formats FORMAT ... | all]

One browser session runs every check:

  - the real PDFs: tools/make_real_pdfs.py writes made-up guidelines (seeds 1 to 3, both mixes)
    as OpenDocument and Word files and LibreOffice makes their PDFs; with --formats, also those
    of its other producers (HTML through Chromium, LaTeX through pdflatex, ...), for seed 1.
    The page is given each PDF and held to the program given the same PDF: the table it offers,
    named after the PDF (NAME.pdf gives NAME.csv), must be byte for byte the table of `ovrgen
    NAME.pdf`, the prepared document it offers (NAME-prepared.txt) byte for byte what `ovrgen
    --prepare NAME.pdf` writes, and its warnings, its offer to prepare, its row count, first
    rows and summary those of the program (run_browser.py's compare_shown); its rows must also
    be exactly the rows of the clean document's table (every row and no bogus one, compared as
    multisets by tests/realpdf/run_realpdf.py's rows(): NUM_SEC and the digits aside). The page
    must say which page it is reading ("Reading page 1 of N") and offer the words it read as
    NAME.html, in pdftotext -bbox's form with a <page> for each page, each page holding the
    words that `pdftotext -bbox-layout` finds there, each side of a box within one and a half
    times the height of poppler's box (a word's place in a line comes from its characters' share
    of PDF.js's piece, not from its glyphs);
  - PDFs it cannot read, each with its one sentence (the one `ovrgen NAME.pdf` writes, in the
    console's words), the focus on it, no table offered, and then the sample converted in the
    same page as the program converts it: a PDF locked with a password (LibreOffice's export
    with one), a scanned PDF (a page holding one picture and no text, written here), a damaged
    one (a real PDF cut in half) and a PDF without pages (tests/e2e/cases/warn_pdf); after them
    a real PDF is read again;
  - nothing left the machine: every request was for the page's own files or a blob: of its own,
    and the console holds no error (run_browser.py's check).

The PDFs are kept in --cache (by default browser-pdfs beside the binary), and made again only
when tools/make_real_pdfs.py or tools/gen_document.py changes, so that a second run takes
seconds. Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when the browser,
its driver, Selenium, the page, LibreOffice, pdftotext or python-docx is missing, unless
OVRGEN_REQUIRE_BROWSER=1 makes that a failure. Run it with Debian's Python (/usr/bin/python3).
"""
import argparse
import collections
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "realpdf"))
sys.path.insert(0, HERE)
from runner_common import SAMPLE, TESTS, Failure, lacking  # noqa: E402
import make_real_pdfs  # noqa: E402
import run_browser  # noqa: E402
import run_realpdf  # noqa: E402
import web_page  # noqa: E402

TOOLS = os.path.join(os.path.dirname(TESTS), "tools")
# What the page says of each PDF it cannot read.
SAYS = {
    "locked": "is a PDF locked with a password",
    "scanned": "has no text, only images of its pages (a scanned document): run OCR (text "
               "recognition) on it to make a PDF with text, then choose that.",
    "damaged": "is a damaged PDF, or not one that can be read",
}
PASSWORD_EXPORT = ('pdf:writer_pdf_Export:{"EncryptFile":{"type":"boolean","value":"true"},'
                   '"DocumentOpenPassword":{"type":"string","value":"made-up-password"}}')

# Notes every text of the page's status line during the next conversion.
WATCH_STATUS = """
window.statusTexts = [];
const status = document.getElementById("estado");
new MutationObserver(() => window.statusTexts.push(status.textContent))
  .observe(status, { childList: true, characterData: true, subtree: true });
"""


def stamp():
    """What the cached PDFs were made from: the two generators' own bytes."""
    digest = hashlib.sha256()
    for name in ("make_real_pdfs.py", "gen_document.py"):
        with open(os.path.join(TOOLS, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def real_pdfs(folder, formats):
    """The real PDFs of `formats` and the clean documents in `folder`, made unless the folder holds
    those of the same generators and formats; returns make_real_pdfs.make()'s list."""
    stamp_path = os.path.join(folder, "stamp")
    want = stamp() + " " + " ".join(formats)
    if os.path.isfile(stamp_path):
        with open(stamp_path, encoding="ascii") as f:
            made = make_real_pdfs.kept(folder) if f.read() == want else None
        if made is not None:
            return made
    shutil.rmtree(folder, ignore_errors=True)
    made = make_real_pdfs.make(folder, formats=formats, say=lambda line: print(line, flush=True))
    locked_pdf(folder, made[0])
    with open(stamp_path, "w", encoding="ascii") as f:
        f.write(want)
    return made


def locked_pdf(folder, entry):
    """The first OpenDocument guideline exported by LibreOffice as a PDF locked with a password,
    into FOLDER/locked/."""
    out = os.path.join(folder, "locked")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="ovrgen-soffice-") as profile:
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", PASSWORD_EXPORT, "--outdir", out, entry["odt"] + ".odt"],
                       check=True, capture_output=True, timeout=600)
    return os.path.join(out, entry["name"] + ".pdf")


def scanned_pdf():
    """A one-page PDF whose page holds one picture (8 by 8 grey pixels) and no text, as a scanner
    makes them: the objects, then the cross-reference table with their offsets."""
    pixels = zlib.compress(bytes(range(0, 256, 4)))
    content = b"q 400 0 0 400 100 300 cm /Im1 Do Q"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        b"/Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
        b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n" % len(pixels)
        + pixels + b"\nendstream",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
    ]
    pdf = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    table = len(pdf)
    pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, table)
    return pdf


def program(binary, pdf):
    """What the program gives for `pdf`, named as the page was given it: the table of `ovrgen
    NAME.pdf` (None when it wrote none), its standard error, and the standard output of `ovrgen
    --prepare NAME.pdf`."""
    name = os.path.basename(pdf)
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-pdf-") as work:
        shutil.copy(pdf, os.path.join(work, name))
        converted = run_realpdf.run(binary, work, [name])
        table = None
        path = os.path.join(work, os.path.splitext(name)[0] + ".csv")
        if os.path.isfile(path):
            with open(path, "rb") as f:
                table = f.read()
        prepared = run_realpdf.run(binary, work, ["--prepare", name])
    return table, converted.stderr, prepared.stdout


# A page or a word of pdftotext -bbox's form.
WORD = re.compile(rb'<page [^>]*>|<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" '
                  rb'yMax="([^"]*)">([^<]*)</word>')


def words(xhtml):
    """The pages of pdftotext -bbox's form, each a list of its words: (text, xMin, yMin, xMax,
    yMax), the text as it is written (escaped)."""
    pages = []
    for match in WORD.finditer(xhtml):
        if match.group(0).startswith(b"<page"):
            pages.append([])
        elif pages:
            pages[-1].append((match.group(5),) + tuple(float(v) for v in match.group(1, 2, 3, 4)))
    return pages


# How far a side of a word's box may stand from poppler's, in shares of the height of poppler's
# box. A word's place in its line is its characters' share of PDF.js's piece (palabras_pdf.js):
# on the real PDFs of every producer the farthest was 1.25 (a line of LaTeX's bitmap fonts),
# most within 0.5.
BOX_NEAR = 1.5


def compare_words(got, pdf, failures):
    """The page's words `got` against those of `pdftotext -bbox-layout` on `pdf`: the same words
    on each page (the same cuts), each paired with the nearest word of its text, the sides of its
    box within BOX_NEAR of the height of poppler's box. Returns the largest difference between
    paired sides, in points."""
    run = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True,
                         check=True, timeout=120)
    want = words(run.stdout)
    if len(got) != len(want):
        failures.append(f"the words read hold {len(got)} pages, pdftotext's {len(want)}")
    largest = 0.0
    for number, (ours, theirs) in enumerate(zip(got, want), 1):
        only_ours = collections.Counter(w[0] for w in ours)
        only_theirs = collections.Counter(w[0] for w in theirs)
        only_ours, only_theirs = only_ours - only_theirs, only_theirs - only_ours
        if only_ours or only_theirs:
            failures.append(f"page {number}: words only in the page's {list(only_ours)[:5]}, "
                            f"only in pdftotext's {list(only_theirs)[:5]}")
            continue
        left = list(theirs)
        far = []
        for word in ours:
            same = [w for w in left if w[0] == word[0]]
            pair = min(same, key=lambda w: abs(w[1] - word[1]) + abs(w[2] - word[2]))
            left.remove(pair)
            difference = max(abs(a - b) for a, b in zip(word[1:], pair[1:]))
            largest = max(largest, difference)
            if difference > BOX_NEAR * (pair[4] - pair[2]):
                far.append((word[0].decode("utf-8", "replace"), round(difference, 2)))
        if far:
            failures.append(f"page {number}: boxes further than {BOX_NEAR:g} times their "
                            f"height from poppler's: {far[:5]}")
    return largest


def compare_rows(got, want, against, failures):
    """The page's rows `got` against `want`, as multisets."""
    missing = sum((want - got).values())
    bogus = sum((got - want).values())
    if missing or bogus:
        failures.append(f"against {against}: {missing} of {sum(want.values())} rows missing, "
                        f"{bogus} bogus; first missing {list(want - got)[:1]}, first bogus "
                        f"{list(got - want)[:1]}")


def check_real_pdfs(page, binary, made, formats, checks):
    for entry in made:
        with tempfile.TemporaryDirectory(prefix="ovrgen-browser-pdf-") as work:
            clean = run_realpdf.reference(binary, work, entry["clean"])
        for form in (f for f in formats if f in entry):
            pdf = entry[form] + ".pdf"
            name = os.path.basename(pdf)
            base = os.path.splitext(name)[0]
            failures = []
            page.driver.execute_script(WATCH_STATUS)
            started = time.monotonic()
            shown = page.convert(pdf)
            seconds = time.monotonic() - started
            if shown["error"] is not None:
                checks.fail(f"PDF {form}/{name}", [f"the page says: {shown['error']}"])
                continue
            names = run_browser.compare_names(page, base + ".csv", base + "-prepared.txt",
                                              failures)
            want, stderr, want_prepared = program(binary, pdf)
            if want is None:
                failures.append(f"`ovrgen {name}` wrote no table: {stderr[-300:]!r}")
                table = page.download("descarga", names["table"])
            else:
                run_browser.compare_shown(shown, want, stderr,
                                          run_browser.native_summary(binary, want_prepared),
                                          failures)
                table = run_browser.download_table(page, want, base + ".csv", failures)
            checks.bytes_compared += len(table)
            got = run_realpdf.rows(table)
            compare_rows(got, clean, "the clean document's table", failures)
            prepared = page.download("enlace-preparado", names["prepared"])
            checks.bytes_compared += len(prepared)
            if prepared != want_prepared:
                at = next((k for k, (a, b) in enumerate(zip(prepared, want_prepared)) if a != b),
                          min(len(prepared), len(want_prepared)))
                failures.append(f"the prepared document ({len(prepared)} bytes) differs from "
                                f"that of `ovrgen --prepare {name}` ({len(want_prepared)} bytes) "
                                f"at byte {at}: {prepared[at:at + 60]!r} against "
                                f"{want_prepared[at:at + 60]!r}")
            pages = page.driver.execute_script(
                "return window.statusTexts.filter((t) => t.startsWith('Reading page '))")
            if not pages or not pages[0].startswith("Reading page 1 of "):
                failures.append(f"the page did not say which page it read: {pages}")
            words_name = page.driver.execute_script(
                "return document.getElementById('enlace-palabras').download")
            read = (page.download("enlace-palabras", words_name)
                    if words_name == base + ".html" else b"")
            count = int(pages[-1].split(" of ")[1]) if pages else 0
            if words_name != base + ".html" or read.count(b"<page ") != count:
                failures.append(f"the words read are offered as '{words_name}' with "
                                f"{read.count(b'<page ')} pages for {count}")
            largest = compare_words(words(read), pdf, failures)
            checks.bytes_compared += len(read)
            checks.check(f"PDF {form}/{name}: {sum(got.values())} rows, the table and the "
                         f"prepared document as the program's, the words as pdftotext's within "
                         f"{largest:.1f} pt, {count} pages in {seconds:.2f} s", failures)


def as_console(sentence):
    """The page's sentence about a PDF it cannot read as the console words it: without "here",
    telling what to do on the console, without a full stop."""
    return (sentence.replace(" be read here", " be read")
            .replace("then choose that.", "then run ovrgen on that"))


def check_unreadable(page, binary, folder, made, work, checks):
    with open(SAMPLE, "rb") as f:
        sample = f.read()
    _, sample_table, _, _, sample_name = run_browser.native(binary, sample)
    scanned = os.path.join(work, "scanned.pdf")
    with open(scanned, "wb") as f:
        f.write(scanned_pdf())
    damaged = os.path.join(work, "damaged.pdf")
    with open(made[0]["docx"] + ".pdf", "rb") as f, open(damaged, "wb") as out:
        whole = f.read()
        out.write(whole[:len(whole) // 2])
    documents = [
        ("locked with a password", os.path.join(folder, "locked", made[0]["name"] + ".pdf"),
         SAYS["locked"]),
        ("scanned", scanned, SAYS["scanned"]),
        ("damaged", damaged, SAYS["damaged"]),
        ("without pages", os.path.join(TESTS, "e2e", "cases", "warn_pdf", "guideline.pdf"),
         SAYS["damaged"]),
    ]
    for what, path, says in documents:
        failures = []
        shown = page.convert(path)
        first = f"{os.path.basename(path)} {says}"
        if shown["error"] is None or not shown["error"].startswith(first):
            failures.append(f"the page says '{shown['error']}' (status '{shown['status']}'), "
                            f"expected '{first}...'")
        if shown["table"]:
            failures.append("a table is offered")
        # The program says the same of the same PDF, in the console's words.
        _, said, _ = program(binary, path)
        console = said.decode("utf-8").rstrip("\n")
        if shown["error"] is not None and console != "ovrgen: " + as_console(shown["error"]):
            failures.append(f"the program says '{console}'")
        if shown["focus"] != "error":
            failures.append(f"the focus is on '{shown['focus']}', not on the message")
        shown = page.convert(SAMPLE)
        if shown["error"] is not None:
            failures.append(f"then the sample: {shown['error']}")
        else:
            checks.bytes_compared += run_browser.compare_table(page, sample_table, sample_name,
                                                               failures)
        checks.check(f"PDF {what}: its sentence, then the sample converts", failures)
    # PDF.js's worker, dropped after the damaged PDF, serves the next PDF again.
    shown = page.convert(made[0]["odt"] + ".pdf")
    checks.check("a PDF read after those", [] if shown["error"] is None else [shown["error"]])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the native ovrgen to compare with")
    parser.add_argument("--page", required=True, help="the web build's index.html")
    parser.add_argument("--cache", help="where the PDFs are kept (browser-pdfs beside --binary)")
    parser.add_argument("--formats", nargs="+", choices=("all",) + make_real_pdfs.ALL_FORMATS,
                        default=list(make_real_pdfs.FORMATS),
                        help="the formats of real PDFs besides odt and docx, which the PDFs it "
                             "cannot read are made from, or all that this machine can make "
                             "(default: odt docx)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    chosen = tuple(args.formats)
    if "all" in chosen:
        # Every format whose producer this machine has; the others are named and left out.
        chosen = tuple(f for f in make_real_pdfs.ALL_FORMATS
                       if f in make_real_pdfs.FORMATS or not make_real_pdfs.missing_tools((f,)))
        for form in sorted(set(make_real_pdfs.ALL_FORMATS) - set(chosen)):
            print(f"SKIP PDFs of {form}: missing "
                  f"{', '.join(make_real_pdfs.missing_tools((form,)))}", flush=True)
    formats = tuple(dict.fromkeys(make_real_pdfs.FORMATS + chosen))
    missing = web_page.missing() + make_real_pdfs.missing_tools(formats)
    if not os.path.isfile(args.page):
        missing.append(f"the page {args.page} (cmake --workflow --preset web builds it)")
    if missing:
        return lacking("OVRGEN_REQUIRE_BROWSER", f"missing {', '.join(missing)}")
    folder = os.path.abspath(args.cache or os.path.join(os.path.dirname(binary), "browser-pdfs"))
    checks = run_browser.Checks()
    started = time.monotonic()
    try:
        made = real_pdfs(folder, formats)
    except (subprocess.SubprocessError, OSError, RuntimeError) as error:
        checks.fail("making the PDFs", [f"{type(error).__name__}: {error}"])
        return checks.status()
    with tempfile.TemporaryDirectory(prefix="ovrgen-browser-pdf-") as work, \
            web_page.WebPage(args.page) as page:
        try:
            check_real_pdfs(page, binary, made, formats, checks)
            check_unreadable(page, binary, folder, made, work, checks)
        except Failure as failure:
            checks.fail("the program", [str(failure)])
        run_browser.check_nothing_left(page, checks)
    print(f"{checks.bytes_compared:,} bytes of downloads compared in "
          f"{time.monotonic() - started:.0f} s")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())

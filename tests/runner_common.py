"""What the test runners share: the program's file names, messages and table header, the run of the
program on one document in a fresh folder, and the loop that reports each case and the run's
exit status.

The runners of tests/e2e, tests/hostile, tests/failures, tests/db, tests/browser and
tests/realpdf import it after putting tests/ on sys.path; importing it puts tools/ there too, for
the document generators (gen_document, make_pdf_text, make_real_pdfs) and the page's driver
(web_page).

Each case prints one line as it ends ("ok   NAME", "FAIL NAME" with one indented line per fault,
"SKIP NAME: reason"), and the run ends with "N passed, N failed, N skipped". The exit status is 1
when a case failed, 77 when nothing passed and something was skipped (CTest's
SKIP_RETURN_CODE, so that a test that could check nothing here shows as skipped), and 0 otherwise.
"""
import codecs
import os
import re
import subprocess
import sys
import tempfile

TESTS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TESTS)
sys.path.insert(0, os.path.join(ROOT, "tools"))

# The program's two files, relative to the folder it runs in, and its two messages, which it
# prints on standard output without a line end (src/mensajes.h).
INPUT = "vx4417-strawman.txt"
OUTPUT = "OvrGen.csv"
READ_ERROR = b"Error! No se puede leer el archivo vx4417-strawman.txt."
WRITE_ERROR = b"Error! No se puede crear (o modificar) el archivo OvrGen.csv."

# The table's ten columns, and its header line without the CR LF that ends it.
COLUMNS = ["ID_KU", "STR_KA", "STR_KU", "NUM_SEC", "COD_T", "STR_LG", "COD_LEVEL", "NUM_TIER_1",
           "NUM_TIER_2", "STR_DESCRIPTION"]
HEADER = ",".join(COLUMNS).encode("ascii")

# The start of every line the program writes about a document on standard error, and of its
# advice to prepare the document: one command line, its names quoted for the shell, which runs
# `ovrgen --prepare OPTIONS DOCUMENT > PREPARED && ovrgen PREPARED`.
WARNING = "ovrgen: warning: "
ADVICE_COMMAND = "ovrgen --prepare "
ADVICE = WARNING + "to fix this, run: " + ADVICE_COMMAND

# The bundled sample document.
SAMPLE = os.path.join(ROOT, "sample", INPUT)


def windows1252_text(data):
    """The bytes `data` read as Windows-1252 the way a browser's TextDecoder("windows-1252") and
    ovrgen --utf8 read them: Python's cp1252 refuses the five bytes that Windows-1252 leaves
    undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which they take for the control characters of the
    same number."""
    return data.decode("cp1252", errors="ovrgen-c1")


codecs.register_error("ovrgen-c1",
                      lambda error: (error.object[error.start:error.end].decode("latin-1"),
                                     error.end))


# A page number of tools/make_pdf_text.py and the generators («- 2 -»), on a line of its own.
PAGE_NUMBER = re.compile(rb"(?m)^- \d+ -(?=\r$)")


def without_page_numbers(document):
    """`document` with its page numbers («- 2 -») as the empty lines that --prepare leaves."""
    return PAGE_NUMBER.sub(b"", document)

# The exit status of a test that could not run here.
SKIP = 77


class Failure(Exception):
    """A check that did not hold; the text says what was found."""


class Skipped(Exception):
    """A case that cannot run on this machine; the text says why."""


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Report:
    """The cases of one run: each printed as it ends, and counted for the closing line and the
    exit status."""

    def __init__(self):
        self.passed = self.failed = self.skipped = 0

    def ok(self, name, summary=None):
        self.passed += 1
        say(f"ok   {name}" + (f": {summary}" if summary else ""))

    def fail(self, name, faults):
        self.failed += 1
        say(f"FAIL {name}")
        for fault in faults:
            say("  " + fault)

    def skip(self, name, reason):
        self.skipped += 1
        say(f"SKIP {name}: {reason}")

    def check(self, name, faults, summary=None):
        """A case whose checks gave the list `faults`, empty when it passed."""
        if faults:
            self.fail(name, faults)
        else:
            self.ok(name, summary)

    def run(self, name, case, *args):
        """Runs `case(*args)`, which returns a summary (or None) or raises Failure or Skipped."""
        try:
            summary = case(*args)
        except Failure as failure:
            self.fail(name, [str(failure)])
        except Skipped as reason:
            self.skip(name, str(reason))
        else:
            self.ok(name, summary)

    def status(self):
        """Prints the closing line and returns the run's exit status."""
        say(f"{self.passed} passed, {self.failed} failed, {self.skipped} skipped")
        if self.failed:
            return 1
        return SKIP if self.skipped and not self.passed else 0


def say(line):
    # Flushed at once, so that a long run shows its progress and a killed one what it had done.
    print(line, flush=True)


def lacking(variable, what):
    """The exit status of a run that cannot check anything on this machine for want of `what`:
    SKIP, or 1 where the environment sets `variable` to 1 (as CI does with
    OVRGEN_REQUIRE_DATABASES and OVRGEN_REQUIRE_BROWSER)."""
    if os.environ.get(variable) == "1":
        say(f"FAIL: {what}, and {variable}=1 requires it")
        return 1
    say(f"SKIP: {what}")
    return SKIP


def convert(binary, document, folder=None, timeout=600, **options):
    """Runs the program without arguments on the bytes `document`, written as INPUT into `folder`
    (a fresh temporary folder when None), with an empty standard input. Returns the finished run
    (its stdout and stderr as bytes) and the bytes of the table it left, None when there is none.
    `options` go to subprocess.run (preexec_fn, say)."""
    if folder is None:
        with tempfile.TemporaryDirectory(prefix="ovrgen-") as work:
            return convert(binary, document, work, timeout, **options)
    with open(os.path.join(folder, INPUT), "wb") as f:
        f.write(document)
    result = subprocess.run([binary], cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=timeout, **options)
    table = os.path.join(folder, OUTPUT)
    if not os.path.isfile(table):
        return result, None
    with open(table, "rb") as f:
        return result, f.read()


def formats_here(forms, missing_tools, report):
    """The formats among `forms` whose programs this machine has (`missing_tools([form])` names
    what one lacks, as tools/make_real_pdfs.py's missing_tools does); each of the others is a
    skipped case, or a failed one where OVRGEN_REQUIRE_REALPDF=1 requires them."""
    formats = []
    for form in forms:
        missing = missing_tools([form])
        if not missing:
            formats.append(form)
        elif os.environ.get("OVRGEN_REQUIRE_REALPDF") == "1":
            report.fail(form, [f"missing {', '.join(missing)}, and OVRGEN_REQUIRE_REALPDF=1 "
                               "requires it"])
        else:
            report.skip(form, f"missing {', '.join(missing)}")
    return formats

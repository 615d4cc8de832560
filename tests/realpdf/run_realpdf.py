#!/usr/bin/env python3
"""How many rows survive the way from a word processor's PDF to the table.

    run_realpdf.py --binary PATH [--strict | --strict-layout] [--rounds N] [--keep FOLDER]

tools/make_real_pdfs.py writes made-up guidelines (seeds 1 to 3, both mixes) as OpenDocument and
Word files, LibreOffice makes their PDFs and pdftotext their text, with -layout ("layout") and
without it ("raw"); it also writes each guideline as the clean document the converter reads
directly. For each PDF text the suite does what a user does: it converts the text with the real
ovrgen, and while the program advises preparing the document, it follows the advice, at most
--rounds times (3 by default). A round is one `ovrgen --prepare OPTIONS DOC > OUT`, with the
options that the advice names, then `ovrgen OUT`. The third kind of text, "pdf", is the PDF
itself: `ovrgen FILE.pdf` reads it through pdftotext -layout and prepares it with every option it
needs, so it is held to the strict standard always: every row of the clean document, no bogus
row, and no advice left after that one run.

The table of the last run is compared with the table of the clean document, row by row as a
multiset, ignoring NUM_SEC (the line numbers differ) and, in the descriptions, the digits and
blanks (the number stripping removes the numbers near the margin numbers, which differ too, some
with the blank before or after them: "from 1NF through 3NF" may keep "from NF throughNF") and the
hyphens (pdftotext without -layout drops the hyphen at the end of a line, "Go-Back-" then "N"
giving "Go-BackN", which nothing after it can know). Each document gives:

  expected   the rows of the clean document's table
  recovered  the rows of the last table that the clean table has
  missing    expected rows that the last table lacks
  bogus      rows of the last table that the clean table lacks
  rounds     rounds of advice followed; "3+" when the program still advised after the last
  silent     "yes" when the last run said nothing (no "ovrgen: warning:" line) but rows are missing

A per-document table and the totals by format and text follow the cases.

The suite fails when a tool fails: a generator, soffice or pdftotext, ovrgen ending with a status
other than 0, writing to standard output or leaving no table, an advice line it cannot read, or a
clean document that does not convert quietly. Lost rows fail it only with --strict or with
OVRGEN_REALPDF_STRICT=1 in the environment: then every document must recover every row, give no
bogus row, and stop advising within the rounds. --strict-layout holds the texts made with -layout
to that, which the preparation brings back whole, and counts the others. Every document, held or
not, must stop advising within the rounds, and a last run that loses rows must say so. Without soffice, pdftotext or python-docx it
skips (status 77), unless OVRGEN_REQUIRE_REALPDF=1 makes that a failure.
"""
import argparse
import collections
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import (ADVICE, COLUMNS, WARNING, Failure, Report, lacking,  # noqa: E402
                           say)
import make_real_pdfs  # noqa: E402

TEXTS = ("layout", "raw", "pdf")
# The kinds of text that are always held to the strict standard.
STRICT_TEXTS = ("pdf",)
SECTION = COLUMNS.index("NUM_SEC")
DESCRIPTION = COLUMNS.index("STR_DESCRIPTION")
IGNORED = re.compile(r"[0-9\s-]+")
ADVICE_LINE = re.compile(re.escape(ADVICE) + r"(.*) > (\S+)', then 'ovrgen \2'")


def run(binary, work, args, stdout=subprocess.PIPE):
    return subprocess.run([binary] + args, cwd=work, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=300)


def rows(table):
    """The table's rows as a multiset of keys: every column but NUM_SEC, the description without
    digits, blanks and hyphens."""
    reader = csv.reader(io.StringIO(table.decode("cp1252"), newline=""))
    header = next(reader, None)
    if header != COLUMNS:
        raise Failure(f"the table's header is {header!r}")
    keys = collections.Counter()
    for row in reader:
        row[DESCRIPTION] = IGNORED.sub("", row[DESCRIPTION])
        del row[SECTION]
        keys[tuple(row)] += 1
    return keys


def convert(binary, work, document):
    """Converts `document` (a file of `work`) with `ovrgen DOCUMENT`; returns its table's bytes
    and the lines of its standard error."""
    result = run(binary, work, [document])
    said = result.stderr.decode("utf-8", "replace")
    if result.returncode != 0 or result.stdout:
        raise Failure(f"ovrgen {document}: status {result.returncode}, stdout "
                      f"{result.stdout[:200]!r}, stderr {said[:300]!r}")
    table = os.path.join(work, os.path.splitext(document)[0] + ".csv")
    if not os.path.isfile(table):
        raise Failure(f"ovrgen {document} left no table")
    with open(table, "rb") as f:
        return f.read(), said.splitlines()


def advice(lines, document):
    """The options of --prepare that the advice among `lines` names, or None without advice."""
    for line in lines:
        if not line.startswith(ADVICE):
            continue
        m = ADVICE_LINE.fullmatch(line)
        words = m.group(1).split() if m else []
        if not words or words[-1] != document or not all(w.startswith("--") for w in words[:-1]):
            raise Failure(f"cannot read the advice {line!r}")
        return words[:-1]
    return None


def follow(binary, work, document, most):
    """Converts `document`, then follows the advice at most `most` rounds. Returns the last table,
    the last run's standard error, the rounds followed and whether advice was still given."""
    table, said = convert(binary, work, document)
    rounds = 0
    while True:
        options = advice(said, document)
        if options is None:
            return table, said, rounds, False
        if rounds == most:
            return table, said, rounds, True
        rounds += 1
        prepared = f"round{rounds}.txt"
        with open(os.path.join(work, prepared), "wb") as out:
            result = run(binary, work, ["--prepare"] + options + [document], stdout=out)
        if result.returncode != 0:
            raise Failure(f"ovrgen --prepare {' '.join(options + [document])}: status "
                          f"{result.returncode}, stderr {result.stderr[:300]!r}")
        document = prepared
        table, said = convert(binary, work, document)


class Figures:
    def __init__(self, expected, got, rounds, still, said):
        common = expected & got
        self.expected = sum(expected.values())
        self.recovered = sum(common.values())
        self.missing = self.expected - self.recovered
        self.bogus = sum(got.values()) - self.recovered
        self.rounds = rounds
        self.still = still  # advice given after the last round
        self.silent = self.missing > 0 and not any(line.startswith(WARNING) for line in said)

    def rounds_text(self):
        return f"{self.rounds}+" if self.still else str(self.rounds)

    def summary(self):
        return (f"{self.recovered}/{self.expected} rows, {self.missing} missing, {self.bogus} "
                f"bogus, {self.rounds_text()} round{'' if self.rounds_text() == '1' else 's'}"
                + (", silent loss" if self.silent else ""))

    def unsaid(self):
        """What holds against every document: a loss that the last run does not warn about, or
        advice still given after the rounds."""
        return self.faults() if self.silent else self.advised()

    def advised(self):
        return [f"still advised after {self.rounds} rounds"] if self.still else []

    def faults(self):
        """What --strict holds against this document."""
        out = []
        if self.missing:
            out.append(f"{self.missing} of {self.expected} rows missing"
                       + (", and the last run said nothing" if self.silent else ""))
        if self.bogus:
            out.append(f"{self.bogus} bogus rows")
        return out + self.advised()


def reference(binary, work, clean):
    """The rows of the clean document's table; it must convert without a warning but the one
    about the digits that the number rule takes (its margin numbers count from 1), which the
    comparison ignores."""
    shutil.copy(clean, os.path.join(work, "clean.txt"))
    table, said = convert(binary, work, "clean.txt")
    warnings = [line for line in said if line.startswith(WARNING) and "lose digits" not in
                line and "loses digits" not in line and not line.startswith(ADVICE)]
    if warnings:
        raise Failure(f"the clean document warns: {warnings[0]}")
    keys = rows(table)
    if not keys:
        raise Failure("the clean document gives no rows")
    return keys


def measure(binary, text, expected, most):
    """The figures of `text`, a PDF's text or the PDF itself, converted as guideline.txt or
    guideline.pdf."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-") as work:
        document = "guideline" + os.path.splitext(text)[1]
        shutil.copy(text, os.path.join(work, document))
        table, said, rounds, still = follow(binary, work, document, most)
        return Figures(expected, rows(table), rounds, still, said)


def print_table(results):
    """The per-document figures, then their totals by format and text, and over all."""
    say("")
    head = f"{'document':<22} {'text':<7} {'expected':>8} {'recovered':>9} {'missing':>7} " \
           f"{'bogus':>6} {'rounds':>6} {'silent':>6}"
    say(head)
    say("-" * len(head))
    for (form, name, text), f in results:
        say(f"{form + '/' + name:<22} {text:<7} {f.expected:>8} {f.recovered:>9} {f.missing:>7} "
            f"{f.bogus:>6} {f.rounds_text():>6} {'yes' if f.silent else '':>6}")
    say("")
    say(f"{'totals':<22} {'text':<7} {'expected':>8} {'recovered':>9} {'missing':>7} "
        f"{'bogus':>6} {'rounds':>6} {'silent':>6}  recovered")
    groups = [(form, text) for form in make_real_pdfs.FORMATS for text in TEXTS]
    groups.append(("all", "all"))
    for form, text in groups:
        chosen = [f for (fo, _, te), f in results
                  if form in ("all", fo) and text in ("all", te)]
        if not chosen:
            continue
        expected = sum(f.expected for f in chosen)
        recovered = sum(f.recovered for f in chosen)
        rounds = sorted({f.rounds_text() for f in chosen})
        share = 100.0 * recovered / expected if expected else 0.0
        say(f"{form:<22} {text:<7} {expected:>8} {recovered:>9} "
            f"{sum(f.missing for f in chosen):>7} {sum(f.bogus for f in chosen):>6} "
            f"{'/'.join(rounds):>6} {sum(f.silent for f in chosen):>6}  {share:5.1f} %")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    parser.add_argument("--strict", action="store_true",
                        help="fail on lost or bogus rows (also OVRGEN_REALPDF_STRICT=1)")
    parser.add_argument("--strict-layout", action="store_true",
                        help="fail on lost or bogus rows of the texts made with -layout")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of advice to follow")
    parser.add_argument("--keep", metavar="FOLDER",
                        help="write the generated files there and keep them")
    args = parser.parse_args()
    strict = args.strict or os.environ.get("OVRGEN_REALPDF_STRICT") == "1"
    binary = os.path.abspath(args.binary)

    missing = make_real_pdfs.missing_tools()
    if missing:
        return lacking("OVRGEN_REQUIRE_REALPDF", f"missing {', '.join(missing)}")

    report = Report()
    with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-set-") as scratch:
        folder = os.path.abspath(args.keep) if args.keep else scratch
        try:
            made = make_real_pdfs.make(folder, say=say)
        except (subprocess.SubprocessError, OSError, RuntimeError) as error:
            report.fail("generation", [f"{type(error).__name__}: {error}"])
            return report.status()
        results = []
        for entry in made:
            try:
                with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-") as work:
                    expected = reference(binary, work, entry["clean"])
            except Failure as failure:
                report.fail(f"clean/{entry['name']}", [str(failure)])
                continue
            for form in make_real_pdfs.FORMATS:
                for text in TEXTS:
                    case = f"{form}/{entry['name']} {text}"
                    source = f"{entry[form]}.pdf" if text == "pdf" else \
                        f"{entry[form]}.{text}.txt"
                    # The PDF itself must need no advice after its one run.
                    most = 0 if text in STRICT_TEXTS else args.rounds
                    try:
                        figures = measure(binary, source, expected, most)
                    except (Failure, subprocess.SubprocessError, OSError) as error:
                        report.fail(case, [str(error)])
                        continue
                    results.append(((form, entry["name"], text), figures))
                    held = strict or (args.strict_layout and text == "layout") or \
                        text in STRICT_TEXTS
                    report.check(case, figures.faults() if held else figures.unsaid(),
                                 figures.summary())
        print_table(results)
    if not strict:
        held = "the -layout texts' are enforced, the others'" if args.strict_layout else "they are"
        say(f"(lost rows: {held} counted, not enforced: --strict or OVRGEN_REALPDF_STRICT=1 "
            "enforces them all)")
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

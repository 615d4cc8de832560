#!/usr/bin/env python3
"""How many rows survive the way from a producer's PDF to the table.

    run_realpdf.py --binary PATH [--strict | --strict-layout] [--count-only] [--rounds N]
                   [--formats FORMAT ...] [--keep FOLDER | --kept FOLDER]

tools/make_real_pdfs.py writes made-up guidelines (seeds 1 to 3, both mixes) in every format it
knows (odt and docx for every seed; their variants, HTML printed by Chromium and LaTeX typeset by
pdflatex for the first seed: see that script), makes their PDFs and has pdftotext write their
text, with -layout ("layout") and without it ("raw"), mupdf's `mutool draw -F txt` ("mutool") and
pdfminer's pdf2txt ("pdfminer"); it also writes each guideline as the clean
document the converter reads directly. For each PDF text the suite does what a user does: it
converts the text with the real ovrgen, and while the program advises preparing the document, it
follows the advice, at most --rounds times (3 by default). A round is one `ovrgen --prepare
OPTIONS DOC > OUT`, with the options that the advice names, then `ovrgen OUT`. The third kind of
text, "pdf", is the PDF itself: `ovrgen FILE.pdf` reads it and prepares it with every option it
needs, so it is held to the strict standard always, in every format: every row of the clean
document, every digit of its descriptions, no bogus row, and no advice left after that one run.

The table of the last run is compared with the table of the clean document, row by row as a
multiset, ignoring NUM_SEC (the line numbers differ) and, in the descriptions, the digits and
blanks (the number stripping removes the numbers near the margin numbers, which differ too, some
with the blank before or after them: "from 1NF through 3NF" may keep "from NF throughNF") and the
hyphens (pdftotext without -layout drops the hyphen at the end of a line, "Go-Back-" then "N"
giving "Go-BackN", which nothing after it can know). A second, stricter comparison ignores the
blanks only, against the clean document prepared as its own advice says (renumbered, so that no
digit of its texts is taken for a margin number): every row, digits included. Each document
gives:

  expected   the rows of the clean document's table
  recovered  the rows of the last table that the clean table has
  missing    expected rows that the last table lacks
  bogus      rows of the last table that the clean table lacks
  digits     the rows of the last table that the clean table has, digits and hyphens compared
  rounds     rounds of advice followed; "3+" when the program still advised after the last
  silent     "yes" when the last run said nothing (no "ovrgen: warning:" line) but rows are missing

A per-document table and the totals by format and text, by text and over all follow the cases.

The suite fails when a tool fails: a generator, soffice, Chromium, pdflatex or pdftotext, ovrgen
ending with a status other than 0 (or 1 when it says it wrote no table, for a text that gives no
row), writing to standard output or leaving no table, an advice line it cannot read, or a clean
document that does not convert quietly (after its advice, for the
digits). Lost rows of the texts fail it only with --strict or with OVRGEN_REALPDF_STRICT=1 in the
environment: then every document must recover every row, give no bogus row, and stop advising
within the rounds. --strict-layout holds to that the texts made with -layout of the first two
formats, odt and docx, which the preparation brings back whole, and counts the others. Every
text of those two formats, held or not, must stop advising within the rounds, and a last run that
loses rows must say so. The texts of the tools without a layout mode (raw, mutool, pdfminer) are
held in every format to one round: following the advice once settles the document, and a row
missing or bogus after it must be named by a warning of that kind (a format and tool of
KNOWN_UNWARNED, where the warnings do not reach yet, is counted and named in the report); the texts of the newer producers are counted only. --count-only fails on none of that, nor on the program failing on a text (counted as
every row lost): it takes the figures, before and after a change of the program.

Without soffice, pdftotext or python-docx it skips (status 77); a format whose program (Chromium,
pdflatex) is missing is a skipped case. OVRGEN_REQUIRE_REALPDF=1 makes either a failure.

With --keep FOLDER the generated set stays in FOLDER, laid out as make_real_pdfs.make() says:
FOLDER/clean/NAME.txt, and FOLDER/FORMAT/NAME.pdf with its .layout.txt and .raw.txt, NAME being
MIX-SEED ("guideline-1"), with FOLDER/entries.json, its index; --kept FOLDER measures that set
again without making it, as when a change of the program is measured before and after. A test that reads the PDFs can
take a kept set's entries with make_real_pdfs.kept(FOLDER), or make its own with
make_real_pdfs.make(folder, formats=make_real_pdfs.ALL_FORMATS), which returns the same entries.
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
from runner_common import formats_here as machine_formats  # noqa: E402
from runner_common import (ADVICE, COLUMNS, WARNING, Failure, Report, expect,  # noqa: E402
                           lacking, say)
import make_real_pdfs  # noqa: E402

TEXTS = ("layout", "raw", "mutool", "pdfminer", "pdf")
# The kinds of text that are always held to the strict standard, digits included.
STRICT_TEXTS = ("pdf",)
# The texts of the tools without a layout mode, held in every format to what the advice promises:
# one round of it settles the document, and every row lost or bogus after it is warned about, by
# a warning that names that kind of loss (LOSS_WORDS, BOGUS_WORDS).
WARNED_TEXTS = ("raw", "mutool", "pdfminer")
# What a warning says of rows missing, and of bogus rows.
LOSS_WORDS = re.compile(r"no row|or none|lost|not recognised|lose their last word")
BOGUS_WORDS = re.compile(r"bogus|a row of its own")
# The formats whose text of a tool without a layout mode still loses rows that no warning names:
# counted, and named in the report, until the warnings and the preparation reach them. None is
# left: every other format and text is held.
KNOWN_UNWARNED = frozenset()
SECTION = COLUMNS.index("NUM_SEC")
DESCRIPTION = COLUMNS.index("STR_DESCRIPTION")
IGNORED = re.compile(r"[0-9\s-]+")
# What the comparison with digits ignores in a description: blanks alone.
BLANKS = re.compile(r"\s+")
# What ovrgen says when the document gives no row, so that it writes no table.
NO_TABLE = "ovrgen: no table written: "
ADVICE_LINE = re.compile(re.escape(ADVICE) + r"(.*) > (\S+) && ovrgen \2")


def run(binary, work, args, stdout=subprocess.PIPE):
    return subprocess.run([binary] + args, cwd=work, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=300)


def rows(table, digits=False):
    """The table's rows as a multiset of keys: every column but NUM_SEC, the description without
    digits, blanks and hyphens; with `digits`, without its blanks only. A conversion that wrote no
    table (None) has none."""
    if table is None:
        return collections.Counter()
    reader = csv.reader(io.StringIO(table.decode("cp1252"), newline=""))
    header = next(reader, None)
    if header != COLUMNS:
        raise Failure(f"the table's header is {header!r}")
    keys = collections.Counter()
    ignored = BLANKS if digits else IGNORED
    for row in reader:
        row[DESCRIPTION] = ignored.sub("", row[DESCRIPTION])
        del row[SECTION]
        keys[tuple(row)] += 1
    return keys


def convert(binary, work, document):
    """Converts `document` (a file of `work`) with `ovrgen DOCUMENT`; returns its table's bytes
    and the lines of its standard error. A text that gives no row writes no table (status 1, and
    a line that says so): its table is None, and the advice, if any, is still followed."""
    result = run(binary, work, [document])
    said = result.stderr.decode("utf-8", "replace")
    if (result.returncode == 1 and not result.stdout and
            any(line.startswith(NO_TABLE + document) for line in said.splitlines())):
        return None, said.splitlines()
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
    """What one text gave against its clean document: `expected` and `got` are the rows of the
    two tables without digits, `exact` and `got_exact` with them (rows(table, digits=True))."""

    def __init__(self, expected, got, rounds, still, said, exact, got_exact, error=None):
        common = expected & got
        self.expected = sum(expected.values())
        self.recovered = sum(common.values())
        self.missing = self.expected - self.recovered
        self.bogus = sum(got.values()) - self.recovered
        # Every row, digits included: the rows of the clean table, prepared as its advice says
        # so that it keeps every digit, that this table has too.
        self.exact = sum((exact & got_exact).values())
        self.inexact = self.expected - self.exact
        self.rounds = rounds
        self.still = still  # advice given after the last round
        self.silent = self.missing > 0 and not any(line.startswith(WARNING) for line in said)
        warnings = [line for line in said if line.startswith(WARNING) and
                    not line.startswith(ADVICE)]
        # A loss of a kind that no warning names: rows missing, or bogus rows.
        self.unnamed = ([f"{self.missing} rows missing, no warning names lost rows"]
                        if self.missing and not any(LOSS_WORDS.search(w) for w in warnings)
                        else [])
        if self.bogus and not any(BOGUS_WORDS.search(w) for w in warnings):
            self.unnamed.append(f"{self.bogus} bogus rows, no warning names bogus rows")
        self.error = error  # the converter's failure, in --count-only, when it gave no table

    @classmethod
    def failed(cls, expected, exact, error):
        """The figures of a text that the converter failed on: every row lost."""
        nothing = collections.Counter()
        return cls(expected, nothing, 0, False, [], exact, nothing, error)

    def rounds_text(self):
        return f"{self.rounds}+" if self.still else str(self.rounds)

    def summary(self):
        if self.error:
            return f"0/{self.expected} rows: {self.error}"
        return (f"{self.recovered}/{self.expected} rows, {self.missing} missing, {self.bogus} "
                f"bogus, {self.exact} with every digit, {self.rounds_text()} "
                f"round{'' if self.rounds_text() == '1' else 's'}"
                + (", silent loss" if self.silent else ""))

    def unsaid(self):
        """What holds against every document: a loss that the last run does not warn about, or
        advice still given after the rounds."""
        return self.faults() if self.silent else self.advised()

    def advised(self):
        return [f"still advised after {self.rounds} rounds"] if self.still else []

    def faults(self, digits=False):
        """What --strict holds against this document; with `digits`, also a row whose digits
        differ from the clean document's."""
        out = [self.error] if self.error else []
        if self.missing:
            out.append(f"{self.missing} of {self.expected} rows missing"
                       + (", and the last run said nothing" if self.silent else ""))
        if self.bogus:
            out.append(f"{self.bogus} bogus rows")
        if digits and self.inexact:
            out.append(f"{self.inexact} of {self.expected} rows without every digit")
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


def reference_digits(binary, work, clean, most):
    """The rows of the clean document's table with their digits: the document prepared as its
    advice says (its margin numbers renumbered out of the way of the texts' numbers), which must
    then convert without a warning."""
    shutil.copy(clean, os.path.join(work, "clean.txt"))
    table, said, _, still = follow(binary, work, "clean.txt", most)
    warnings = [line for line in said if line.startswith(WARNING)]
    if still or warnings:
        raise Failure(f"the clean document, prepared as advised, still warns: {warnings[:1]}")
    return rows(table, digits=True)


def measure(binary, text, expected, most, exact):
    """The figures of `text`, a PDF's text or the PDF itself, converted as guideline.txt or
    guideline.pdf."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-") as work:
        document = "guideline" + os.path.splitext(text)[1]
        shutil.copy(text, os.path.join(work, document))
        table, said, rounds, still = follow(binary, work, document, most)
        return Figures(expected, rows(table), rounds, still, said, exact,
                       rows(table, digits=True))


COLUMNS_HEAD = (f"{'text':<7} {'expected':>8} {'recovered':>9} {'missing':>7} {'bogus':>6} "
                f"{'digits':>6} {'rounds':>6} {'silent':>6}")


def print_table(results, formats):
    """The per-document figures, then their totals by format and text, by text over every
    format, and over all. "digits" counts the rows recovered with every digit."""
    say("")
    head = f"{'document':<30} {COLUMNS_HEAD}"
    say(head)
    say("-" * len(head))
    for (form, name, text), f in results:
        say(f"{form + '/' + name:<30} {text:<7} {f.expected:>8} {f.recovered:>9} {f.missing:>7} "
            f"{f.bogus:>6} {f.exact:>6} {f.rounds_text():>6} {'yes' if f.silent else '':>6}")
    say("")
    say(f"{'totals':<30} {COLUMNS_HEAD}  recovered  digits")
    groups = [(form, text) for form in formats for text in TEXTS]
    groups += [("all", text) for text in TEXTS] + [("all", "all")]
    for form, text in groups:
        chosen = [f for (fo, _, te), f in results
                  if form in ("all", fo) and text in ("all", te)]
        if not chosen:
            continue
        expected = sum(f.expected for f in chosen)
        recovered = sum(f.recovered for f in chosen)
        exact = sum(f.exact for f in chosen)
        rounds = sorted({f.rounds_text() for f in chosen})
        share = 100.0 * recovered / expected if expected else 0.0
        exact_share = 100.0 * exact / expected if expected else 0.0
        say(f"{form:<30} {text:<7} {expected:>8} {recovered:>9} "
            f"{sum(f.missing for f in chosen):>7} {sum(f.bogus for f in chosen):>6} {exact:>6} "
            f"{'/'.join(rounds):>6} {sum(f.silent for f in chosen):>6}  {share:7.1f} % "
            f"{exact_share:5.1f} %")


# Texts with every character that the LaTeX documents escape, and those of the vocabulary beyond
# ASCII, one paragraph each: typeset by pdflatex and read back by pdftotext, each must come back as
# it was, or a fault of the writer would pass for one of the converter.
TEX_TEXTS = (
    "a\\b {c} $d & e # f ^ g _ h % i ~ j",
    '"Last-Writer-Wins" l--m <n> |o| Go-Back-N',
    "\u2018p\u2019 \u201cStop-and-Wait\u201d \u2013 na\u00efve caf\u00e9",
    "[Core-Tier1]",
)


def check_tex_texts():
    """TEX_TEXTS through make_real_pdfs.tex_text, pdflatex and pdftotext."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-tex-") as work:
        tex = os.path.join(work, "texts.tex")
        body = "\n\n".join(make_real_pdfs.tex_text(t) for t in TEX_TEXTS)
        with open(tex, "w", encoding="utf-8") as f:
            f.write("\\documentclass{article}\\usepackage[T1]{fontenc}\\pagestyle{empty}\n"
                    f"\\begin{{document}}\n{body}\n\\end{{document}}\n")
        make_real_pdfs.pdflatex_to_pdf([tex])
        make_real_pdfs.pdf_text(os.path.join(work, "texts.pdf"))
        with open(os.path.join(work, "texts.raw.txt"), encoding="utf-8") as f:
            got = [line for line in f.read().replace("\f", "").splitlines() if line]
    faults = [f"{want!r} came back as {line!r}" for want, line in zip(TEX_TEXTS, got)
              if want != line]
    if len(got) != len(TEX_TEXTS):
        faults.append(f"{len(TEX_TEXTS)} texts came back as {len(got)} lines: {got!r}")
    expect(not faults, "; ".join(faults))


def held_faults(figures, form, text, args):
    """What this run holds against one text: every fault where it is strict (the PDF itself
    always, with its digits; the -layout texts of the first two formats with --strict-layout;
    every text with --strict), otherwise, for the first two formats, a loss the program did not
    warn about and advice still given after the rounds."""
    if text in STRICT_TEXTS:
        return figures.faults(digits=True)
    if text in WARNED_TEXTS and not args.strict:
        if (form, text) in KNOWN_UNWARNED:
            return figures.advised()
        return figures.unnamed + figures.advised()
    if args.strict or (args.strict_layout and text == "layout" and
                       form in make_real_pdfs.FORMATS):
        return figures.faults()
    # The text road of the newer producers (a text of their PDF through --prepare) is counted,
    # not held: its warnings and advice are yet to be made to fit those texts.
    if form not in make_real_pdfs.FORMATS:
        return []
    return figures.unsaid()


def formats_here(report):
    """The formats of the suite this machine can make (runner_common.formats_here)."""
    return machine_formats(make_real_pdfs.ALL_FORMATS, make_real_pdfs.missing_tools, report)


def run_cases(binary, made, formats, args, report):
    """Measures every text of every format made of each guideline; returns the figures as
    [((format, name, text), Figures)]."""
    results = []
    for entry in made:
        try:
            with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-") as work:
                expected = reference(binary, work, entry["clean"])
            with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-") as work:
                exact = reference_digits(binary, work, entry["clean"], args.rounds)
        except Failure as failure:
            report.fail(f"clean/{entry['name']}", [str(failure)])
            continue
        for form in formats:
            if form not in entry:
                continue
            for text in TEXTS:
                case = f"{form}/{entry['name']} {text}"
                source = f"{entry[form]}.pdf" if text == "pdf" else f"{entry[form]}.{text}.txt"
                # The PDF itself must need no advice after its one run.
                # The PDF itself must need no advice after its one run, the texts of the tools
                # without a layout mode none after one round.
                most = 0 if text in STRICT_TEXTS else 1 if text in WARNED_TEXTS else args.rounds
                try:
                    figures = measure(binary, source, expected, most, exact)
                except (Failure, subprocess.SubprocessError, OSError) as error:
                    if not args.count_only:
                        report.fail(case, [str(error)])
                        continue
                    figures = Figures.failed(expected, exact, str(error))
                results.append(((form, entry["name"], text), figures))
                faults = held_faults(figures, form, text, args)
                if not faults and (form, text) in KNOWN_UNWARNED and figures.unnamed:
                    report.ok(case, f"{figures.summary()} (a known gap: "
                              f"{'; '.join(figures.unnamed)})")
                    continue
                if args.count_only and faults:
                    report.ok(case, f"{figures.summary()} (counted: {'; '.join(faults)})")
                    continue
                report.check(case, faults, figures.summary())
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    parser.add_argument("--strict", action="store_true",
                        help="fail on lost or bogus rows (also OVRGEN_REALPDF_STRICT=1)")
    parser.add_argument("--strict-layout", action="store_true",
                        help="fail on lost or bogus rows of the -layout texts of odt and docx")
    parser.add_argument("--count-only", action="store_true",
                        help="count the rows of every text and fail on no lost row, nor on the "
                        "program failing on a text (counted as every row lost): for figures")
    parser.add_argument("--formats", nargs="+", choices=make_real_pdfs.ALL_FORMATS,
                        help="the formats to make and measure (by default every one)")
    parser.add_argument("--rounds", type=int, default=3, help="rounds of advice to follow")
    parser.add_argument("--keep", metavar="FOLDER",
                        help="write the generated files there and keep them")
    parser.add_argument("--kept", metavar="FOLDER",
                        help="read the set that an earlier --keep FOLDER left, not making one")
    args = parser.parse_args()
    args.strict = args.strict or os.environ.get("OVRGEN_REALPDF_STRICT") == "1"
    binary = os.path.abspath(args.binary)

    missing = make_real_pdfs.missing_tools()
    if missing:
        return lacking("OVRGEN_REQUIRE_REALPDF", f"missing {', '.join(missing)}")

    report = Report()
    formats = formats_here(report)
    if args.formats:
        formats = [form for form in formats if form in args.formats]
    with tempfile.TemporaryDirectory(prefix="ovrgen-realpdf-set-") as scratch:
        folder = os.path.abspath(args.keep) if args.keep else scratch
        try:
            made = make_real_pdfs.kept(args.kept) if args.kept else None
            if args.kept and made is None:
                raise RuntimeError(f"{args.kept} holds no set made with --keep")
            made = made or make_real_pdfs.make(folder, formats=formats, say=say)
        except (subprocess.SubprocessError, OSError, RuntimeError) as error:
            report.fail("generation", [f"{type(error).__name__}: {error}"])
            return report.status()
        results = run_cases(binary, made, formats, args, report)
        if "latex" in formats:
            report.run("latex escaped texts", check_tex_texts)
        print_table(results, formats)
    if args.count_only:
        say("(--count-only: lost rows and the program's failures are counted, none enforced)")
    elif not args.strict:
        held = "the -layout texts' of odt and docx are enforced, the others'" \
            if args.strict_layout else "they are"
        say(f"(lost rows of the texts: {held} counted, not enforced: --strict or "
            "OVRGEN_REALPDF_STRICT=1 enforces them all; the PDFs' are always enforced)")
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

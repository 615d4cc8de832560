#!/usr/bin/env python3
"""--prepare --join-wrapped puts generated wrapped elements back as they were joined by hand.

    join_wrapped_generated.py --binary PATH

Each document (tools/gen_document.py --wrap-elements, 300 kB, seeds 1 to 3, both mixes) has about
a third of its bullet topics, sub-items and numbered outcomes continued on the next lines in the
three ways (a small letter, also after a hyphen; an outcome's level tag; a bracket that closes
there), some over three lines; the generator also writes the same document joined by hand
(--joined). For each, the real ovrgen must:

  - prepare the wrapped form with --join-wrapped into the joined form, byte for byte, and so too
    its PDF-to-text form (tools/make_pdf_text.py: UTF-8, LF, form feeds, indentation, margin
    numbers padded to the right);
  - leave the wrapped form as it is without --join-wrapped, and the joined form as it is with it,
    but for the page numbers («- 2 -»), which --prepare leaves as empty lines;
  - convert the prepared document into the table of the joined one, a table that differs from
    the one of the wrapped form converted as it is;
  - warn, converting the wrapped form, that as many elements continue on the next line as the
    joined form has joined, and say nothing of the kind on the joined form.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import WARNING, Report, convert, without_page_numbers  # noqa: E402
import gen_document  # noqa: E402
import make_pdf_text  # noqa: E402

SIZE = 300 * 10**3
SEEDS = (1, 2, 3)
MARGIN = re.compile(rb" \d+$")


def ways(wrapped, joined):
    """How many continuation lines of each way the wrapped form holds."""
    count = collections.Counter()
    w, j = wrapped.split(b"\r\n"), joined.split(b"\r\n")
    for k, (line, joined_line) in enumerate(zip(w, j)):
        if not line or joined_line:
            continue
        count["in all"] += 1
        if line[:1].islower():
            count["small letter"] += 1
        if line[:1] in (b"[", b"("):
            count["level tag"] += 1
        if line.startswith(b"Evaluation]"):
            count["tag cut in two"] += 1
        if MARGIN.sub(b"", w[k - 1]).endswith(b"-"):
            count["after a hyphen"] += 1
        if not j[k - 1]:
            count["third line"] += 1
    return count


def run(binary, work, args, stdin=None):
    return subprocess.run([binary] + args, cwd=work, stdin=stdin or subprocess.DEVNULL,
                          capture_output=True, timeout=600)


def prepare(binary, work, document, join):
    path = os.path.join(work, "mydoc.txt")
    with open(path, "wb") as f:
        f.write(document)
    result = run(binary, work, ["--prepare"] + (["--join-wrapped"] if join else []) + [path])
    if result.returncode or result.stderr:
        return None, f"status {result.returncode}, stderr {result.stderr[:300]!r}"
    return result.stdout, ""


def table(binary, work, document):
    return converted(binary, work, document)[0]


def converted(binary, work, document):
    """The table of `document` and what the conversion said on standard error."""
    result, table = convert(binary, document, work)
    return table, result.stderr


WRAPS = re.compile(re.escape(WARNING.encode()) + rb"(\d+) elements? continues? on the next line")


def joined_elements(wrapped, joined):
    """How many element lines the joined form has joined: those that differ and are not empty."""
    return sum(1 for w, j in zip(wrapped.split(b"\r\n"), joined.split(b"\r\n")) if w != j and j)


def check(binary, work, mix, seed):
    """The failures for one document, empty when it passes."""
    wrapped = b"".join(gen_document.generate(SIZE, seed, mix, wraps="wrapped"))
    joined = b"".join(gen_document.generate(SIZE, seed, mix, wraps="joined"))
    failures = []
    count = ways(wrapped, joined)
    for way in ("small letter", "level tag", "tag cut in two", "after a hyphen", "third line"):
        if not count[way]:
            failures.append(f"the wrapped form has no continuation of the way: {way}")
    pdf = make_pdf_text.pdf_text(wrapped, page_lines=40, indent=4, pad_margin=100)
    for label, document, join, want in (
            ("wrapped form, joined", wrapped, True, without_page_numbers(joined)),
            ("its PDF-to-text form, joined", pdf, True, without_page_numbers(joined)),
            ("wrapped form, not joined", wrapped, False, without_page_numbers(wrapped)),
            ("joined form, joined again", joined, True, without_page_numbers(joined))):
        got, error = prepare(binary, work, document, join)
        if error:
            failures.append(f"{label}: {error}")
        elif got != want:
            n = next((n for n, (g, w) in enumerate(zip(got.split(b"\r\n"), want.split(b"\r\n")))
                      if g != w), None)
            failures.append(f"{label}: differs at line {n}")
    prepared, _ = prepare(binary, work, wrapped, True)
    joined_table = table(binary, work, joined)
    if prepared is not None and table(binary, work, prepared) != joined_table:
        failures.append("the prepared document's table is not the joined document's")
    wrapped_table, said = converted(binary, work, wrapped)
    if wrapped_table == joined_table:
        failures.append("the wraps do not change the table: the test shows nothing")
    found = WRAPS.search(said)
    want = joined_elements(wrapped, joined)
    if not found or int(found.group(1)) != want:
        failures.append(f"the wrapped form should warn of {want} elements, said {said[:300]!r}")
    if WRAPS.search(converted(binary, work, joined)[1]):
        failures.append("the joined form still warns of wrapped elements")
    return failures, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    report = Report()
    for mix, seed in ((m, s) for m in sorted(gen_document.MIXES) for s in SEEDS):
        with tempfile.TemporaryDirectory(prefix="ovrgen-join-") as work:
            failures, count = check(binary, work, mix, seed)
        report.check(f"{mix} seed {seed}", failures, "continuation lines " +
                     ", ".join(f"{way} {n}" for way, n in sorted(count.items())))
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

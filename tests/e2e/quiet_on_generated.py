#!/usr/bin/env python3
"""No false alarm: the real ovrgen on generated documents of both mixes says nothing but the truth.

    quiet_on_generated.py --binary PATH

Each document (tools/gen_document.py, 2 MB, seeds 1 to 3, both mixes) is laid out as the real input
is, page breaks with their running headers and page numbers included. Each runs in a fresh temporary
folder twice: as generated, and with a form feed at the start of every page's first line (its
running header), as PDF-to-text tools write a page break. Both runs must end with status 0,
nothing on standard output, and give the same table: a form feed before a running header changes
nothing and is no reason to warn. The generated documents cut some two-level tags over two lines,
as such tools do ("[Application," then "Evaluation]"), which is a true loss: on standard error
they may say only that, with the advice to prepare with --join-wrapped. Prepared so, each document
must convert with nothing said at all.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import ADVICE, INPUT, WARNING, Report, convert  # noqa: E402
import gen_document  # noqa: E402

SIZE = 2 * 10**6
SEEDS = (1, 2, 3)
HEADERS = (gen_document.PAGE_HEADER.encode("cp1252"), gen_document.DIGITS_HEADER.encode("cp1252"))


def with_form_feeds(document):
    lines = document.split(b"\r\n")
    return b"\r\n".join(b"\f" + line if line in HEADERS else line for line in lines)


def prepared(binary, document):
    """The document as `ovrgen --prepare --join-wrapped --renumber -` writes it."""
    result = subprocess.run([binary, "--prepare", "--join-wrapped", "--renumber", "-"],
                            input=document,
                            capture_output=True, timeout=600, check=True)
    return result.stdout


WRAPS = re.compile(re.escape(WARNING.encode()) +
                   rb"\d+ elements? continues? on the next line, [^\n]*\n" +
                   rb"(?:" + re.escape(WARNING.encode()) +
                   rb"\d+ descriptions? loses? digits of [^\n]*\n)?" +
                   re.escape(f"{ADVICE}--join-wrapped ".encode()) + rb"(?:--renumber )?" +
                   re.escape(f"{INPUT} > vx4417-strawman-prepared.txt "
                             f"&& ovrgen vx4417-strawman-prepared.txt\n".encode()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    args = parser.parse_args()
    report = Report()
    binary = os.path.abspath(args.binary)
    for mix, seed in ((m, s) for m in sorted(gen_document.MIXES) for s in SEEDS):
        document = b"".join(gen_document.generate(SIZE, seed, mix))
        tables = []
        for label, text in (("as generated", document),
                            ("form feeds before running headers", with_form_feeds(document)),
                            ("prepared with --join-wrapped", prepared(binary, document))):
            result, table = convert(binary, text)
            if not label.startswith("prepared"):
                tables.append(table)
            said = result.stderr
            if not label.startswith("prepared") and WRAPS.fullmatch(said):
                said = b""
            faults = []
            if result.returncode or result.stdout or said:
                faults.append(f"status {result.returncode}, stdout {result.stdout[:300]!r}, "
                              f"stderr {result.stderr[:600]!r}")
            report.check(f"{mix} seed {seed}, {label}", faults, f"{len(text)} bytes, " +
                         ("nothing said" if not result.stderr else "only the wrapped elements"))
        report.check(f"{mix} seed {seed}: the form feeds leave the table as it is",
                     [] if tables[0] == tables[1] else ["the form feeds changed the table"])
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The advice to prepare is a command to paste: run as it stands, it prepares and converts.

    pasteable_advice.py --binary PATH

A document whose elements wrap and whose margin numbers are missing (the advice names both options
of --prepare) is converted under names that a shell would take apart unquoted: blanks, a leading
"-" that the program would take for an option, and a quote, "$", a backquote, parentheses and "*".
The text after "run: " in the advice is handed to `sh -c` literally, in the document's folder and
with the program first on the PATH: it must end with status 0, write the prepared document and its
table under the names the advice gave, and give no further advice.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import ADVICE, ADVICE_COMMAND, WARNING, Report, expect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The text that a PDF-to-text tool made of a word processor's guideline: UTF-8, indented, without
# margin numbers, its elements wrapped.
DOCUMENT = os.path.join(HERE, "cases", "prepare_word_pdf_text", "word.txt")
NAMES = ("my guideline 2024.txt", "-draft.txt", "it's $HOME `x` (1) *.txt")
RUN = WARNING + "to fix this, run: "


def case(binary, name):
    with tempfile.TemporaryDirectory(prefix="ovrgen-advice-") as work:
        with open(DOCUMENT, "rb") as f, open(os.path.join(work, name), "wb") as out:
            out.write(f.read())
        first = subprocess.run([binary, "--", name], cwd=work, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=300)
        said = first.stderr.decode("utf-8").splitlines()
        advice = [line for line in said if line.startswith(ADVICE)]
        # As it stands the document gives no row, so no table is written (status 1).
        expect(first.returncode == 1 and len(advice) == 1,
               f"ovrgen -- {name!r}: status {first.returncode}, stderr {said!r}")
        command = advice[0][len(RUN):]
        expect(command.startswith(ADVICE_COMMAND), f"the advice {advice[0]!r}")
        env = dict(os.environ, PATH=os.path.dirname(binary) + os.pathsep + os.environ["PATH"])
        second = subprocess.run(["sh", "-c", command], cwd=work, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=300, env=env)
        again = second.stderr.decode("utf-8").splitlines()
        expect(second.returncode == 0, f"sh -c {command!r}: status {second.returncode}, "
                                       f"stderr {again!r}")
        expect(not any(line.startswith(RUN) for line in again) and
               not any(line.startswith(WARNING) for line in again),
               f"sh -c {command!r} still warns: {again!r}")
        stem = os.path.splitext(name)[0]
        made = sorted(os.listdir(work))
        expect(made == sorted([name, stem + "-prepared.txt", stem + "-prepared.csv"]),
               f"sh -c {command!r} left {made!r}")
        return command


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    report = Report()
    for name in NAMES:
        report.run(f"the advice for {name!r}", case, binary, name)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

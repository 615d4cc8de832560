#!/usr/bin/env python3
"""The README's example of --compare is what the program prints and writes.

    readme_compare.py --binary PATH

The README shows `ovrgen --compare vx4417-strawman.txt draft-2.txt` on the bundled sample and a
draft of it with six edits (the end-to-end case compare_drafts' new.txt): the summary and the line
on standard error as a terminal shows them, then some rows of draft-2-changes.csv. The command is
run in a fresh folder; its output must be the README's block, and each row the README shows must be
a row of the change table.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
COMMAND = "ovrgen --compare vx4417-strawman.txt draft-2.txt"


def readme_blocks():
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Comparing two drafts"):]
    return re.findall(r"```text\n(.*?)```", section, re.S)[:2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    binary = os.path.abspath(parser.parse_args().binary)
    shown, rows = readme_blocks()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(ROOT, "sample", "vx4417-strawman.txt"), folder)
        shutil.copy(os.path.join(HERE, "cases", "compare_drafts", "new.txt"),
                    os.path.join(folder, "draft-2.txt"))
        run = subprocess.run([binary] + COMMAND.split()[1:], cwd=folder, capture_output=True)
        terminal = f"$ {COMMAND}\n" + run.stdout.decode() + run.stderr.decode()
        with open(os.path.join(folder, "draft-2-changes.csv"), encoding="cp1252", newline="") as f:
            table = f.read().split("\r\n")
    failures = []
    if run.returncode != 0:
        failures.append(f"status {run.returncode}")
    if terminal != shown:
        failures.append(f"the README shows:\n{shown}\nthe program prints:\n{terminal}")
    failures += [f"row not in the change table: {row}" for row in rows.splitlines()
                 if row not in table]
    for failure in failures:
        print("FAIL:", failure)
    print("README's --compare example:", "differs" if failures else "as the program gives it")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

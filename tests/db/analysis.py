#!/usr/bin/env python3
"""Runs the README's recipes for analysing the table on the bundled sample, and checks their
figures against the ones worked out by hand from the sample's table.

    analysis.py pandas|sql --binary PATH

The recipes are taken from README.md itself, from the code blocks that follow the markers
"<!-- recipe: pandas -->" and "<!-- recipe: sql -->", so the README cannot drift from what works.
The real ovrgen converts sample/vx4417-strawman.txt in a fresh temporary folder; the pandas recipe
runs there on OvrGen.csv, the SQL recipe in the sqlite3 shell after the README's .import.

Exit status 0 when the figures match, 1 when not, 77 when pandas or sqlite3 is missing (a failure
with OVRGEN_REQUIRE_DATABASES=1, as in CI).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import OUTPUT, ROOT, SAMPLE, Report, convert, lacking  # noqa: E402

# Worked out by hand from the sample's table: the unit rows' hours summed per area, and each
# outcome counted once (the PL copies at the end of the table repeat the NUM_SEC of the outcomes
# of Functional Programming and of Event-Driven and Reactive Programming).
HOURS = {"AL": (2, 12), "PL": (7, 12), "SE": (10, 4), "SF": (0, 3)}
LEVELS = {
    ("AL", "a"): 2, ("AL", "e"): 1, ("AL", "k"): 3,
    ("PL", "a"): 4, ("PL", "k"): 4,
    ("SE", "-"): 1, ("SE", "a"): 2, ("SE", "a-e"): 1, ("SE", "e"): 1, ("SE", "k"): 4,
    ("SF", "a"): 1, ("SF", "k"): 1,
}


def recipe(name):
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    found = re.search(r"<!-- recipe: %s -->\n```\w+\n(.*?)```" % name, readme, re.S)
    if not found:
        sys.exit(f"README.md has no recipe {name!r}")
    return found.group(1)


def by_pandas(folder):
    try:
        import pandas  # noqa: F401
    except ImportError:
        return None
    scope = {}
    here = os.getcwd()
    os.chdir(folder)
    try:
        exec(recipe("pandas"), scope)
    finally:
        os.chdir(here)
    hours = {area: (int(row.NUM_TIER_1), int(row.NUM_TIER_2))
             for area, row in scope["hours_per_area"].iterrows()}
    table = scope["outcomes_per_level"]
    levels = {(area, level): int(table.loc[area, level])
              for area in table.index for level in table.columns if table.loc[area, level]}
    return hours, levels


def by_sql(folder):
    sqlite = shutil.which("sqlite3")
    if sqlite is None:
        return None
    database = os.path.join(folder, "atlas.db")
    subprocess.run([sqlite, database, f".import --csv {OUTPUT} ovrgen"], cwd=folder, check=True)
    out = subprocess.run([sqlite, "-separator", "|", database], input=recipe("sql"), cwd=folder,
                         check=True, capture_output=True, text=True).stdout
    # Both queries give rows of three fields: an area's two sums of hours, or an area, a level code
    # (never a number) and its count.
    hours, levels = {}, {}
    for area, second, third in (line.split("|") for line in out.splitlines()):
        if second.isdigit():
            hours[area] = (int(second), int(third))
        else:
            levels[(area, second)] = int(third)
    return hours, levels


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("how", choices=["pandas", "sql"])
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()
    report = Report()
    with tempfile.TemporaryDirectory(prefix="ovrgen-analysis-") as folder:
        with open(SAMPLE, "rb") as f:
            result, _ = convert(os.path.abspath(args.binary), f.read(), folder)
        if result.returncode:
            report.fail(args.how, [f"ovrgen ended with status {result.returncode}"])
            return report.status()
        figures = by_pandas(folder) if args.how == "pandas" else by_sql(folder)
    if figures is None:
        return lacking("OVRGEN_REQUIRE_DATABASES",
                       f"{'pandas' if args.how == 'pandas' else 'sqlite3'} is not installed")
    hours, levels = figures
    faults = []
    if hours != HOURS:
        faults.append(f"hours per area {hours}, worked out by hand {HOURS}")
    if levels != LEVELS:
        faults.append(f"outcomes per level {levels}, worked out by hand {LEVELS}")
    report.check(args.how, faults, "the figures match")
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

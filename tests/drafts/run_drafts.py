#!/usr/bin/env python3
"""Two drafts of a made-up guideline, edited in recorded ways, compared by the real program: the
change table must tell exactly the recorded edits, no more, no fewer.

    run_drafts.py --binary PATH --road text|realpdf [--seeds N] [--mixes MIX ...] [--keep FOLDER]

tools/gen_drafts.py makes OLD, deep-copies it into NEW, edits NEW (hours, levels, rewordings,
elements added, removed and moved, a change of tier, units renamed, added and removed) and records
each edit as the change rows it must give. For each seed and mix, in a fresh temporary folder:

  text      the drafts as clean documents in the prepared form (old.txt, new.txt), compared with
            `ovrgen --compare old.txt new.txt` (seeds 1 to 60 by default, both mixes);
  realpdf   the drafts written by the producers of tools/make_real_pdfs.py and made PDFs by them
            (odt and docx through LibreOffice for seeds 1 to 6 by default, html through Chromium
            for seed 1 and latex through pdflatex for seeds 1 and 2), compared with
            `ovrgen --compare old.pdf new.pdf`: the PDF road recovers every row, so the same
            exactness holds.

On the text road the same comparison also runs with `--utf8 -o changes-utf8.csv`: the same summary,
and the same table in UTF-8. Each comparison must end with status 0, say on standard error that the
changes were written ("ovrgen: changes written to new-changes.csv (N rows)", N the rows recorded)
and nothing else but the PDF road's lines that say how it read each PDF (no warning), and write
new-changes.csv beside new, its lines ending in CR LF, its header the fourteen columns, its text
Windows-1252. Its rows, read by the csv module, must be the recorded rows as a multiset, each
matched by CHANGE, STR_KA, STR_KU, COD_T and its two descriptions compared by
gen_drafts.description_key (letters and characters beyond ASCII, level tags and digits aside), and
where the edit fixes them, by its levels and hours. The summary on standard output must give, for
each area and for all, the units added, removed and renamed, the hours before and after, and the
topics and outcomes added, removed, reworded, moved and with a changed level, as the recorded rows
and the drafts' hours make them.

At the end it prints, per kind of edit, the edits recorded, those reported exactly, those missed
(a row missing or with other columns), and, per kind of change, the rows the table gave that no
edit recorded. A case that fails names its seed and mix, the rows missing and the rows extra.
--keep FOLDER keeps each case's drafts, PDFs and table there.

The realpdf road needs soffice, pdftotext and python-docx: without them it skips (status 77), and a
format whose program (Chromium, pdflatex) is missing is a skipped case, unless
OVRGEN_REQUIRE_REALPDF=1 makes either a failure.
"""
import argparse
import collections
import concurrent.futures
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import Report, lacking, say  # noqa: E402
from runner_common import formats_here as machine_formats  # noqa: E402
import gen_drafts  # noqa: E402
import make_real_pdfs  # noqa: E402

TEXT_SEEDS = 60
PDF_SEEDS = 6
# The formats of the realpdf road, and how many of the first seeds each takes (at most --seeds).
PDF_FORMATS = {"odt": None, "docx": None, "html": 1, "latex": 2}
COLUMNS = ["CHANGE", "STR_KA", "STR_KU", "COD_T", "OLD_SEC", "NEW_SEC", "OLD_LEVEL", "NEW_LEVEL",
           "OLD_TIER_1", "NEW_TIER_1", "OLD_TIER_2", "NEW_TIER_2", "OLD_DESCRIPTION",
           "NEW_DESCRIPTION"]
HEADER = ",".join(COLUMNS).encode("ascii") + b"\r\n"
TABLE = "new-changes.csv"
UTF8_TABLE = "changes-utf8.csv"  # the table of the same comparison with --utf8 -o
WRITTEN = "ovrgen: changes written to " + TABLE + " ({} rows)"
# What the PDF road says of each draft it reads.
READ_PDF = "ovrgen: read the words of "
# The columns an edit may fix beside those that identify its row.
CHECKED = ("OLD_LEVEL", "NEW_LEVEL", "OLD_TIER_1", "NEW_TIER_1", "OLD_TIER_2", "NEW_TIER_2")

# The summary's columns after the area: units added, removed, renamed; Core-Tier1 before, after;
# Core-Tier2 before, after; topics and outcomes, each added, removed, reworded, moved, level.
ELEMENT_CHANGES = ("added", "removed", "reworded", "moved", "level")
SUMMARY_FIGURES = 3 + 4 + 2 * len(ELEMENT_CHANGES)
ALL_AREAS = "All areas"
NO_CHANGE = "No change: "


def key(row):
    """What identifies a row of the change table, recorded or read."""
    return (row["CHANGE"], row["STR_KA"], row["STR_KU"], row["COD_T"],
            gen_drafts.description_key(row["OLD_DESCRIPTION"]),
            gen_drafts.description_key(row["NEW_DESCRIPTION"]))


def shown(row):
    described = " -> ".join(d for d in (row["OLD_DESCRIPTION"], row["NEW_DESCRIPTION"]) if d)
    checked = " ".join(f"{c}={row[c]}" for c in CHECKED if c in row)
    return (f"{row['CHANGE']} {row['STR_KA']}/{row['STR_KU']} {row['COD_T']} {described!r}"
            + (f" [{checked}]" if checked else ""))


def read_table(data):
    """The change table's rows as dicts; its faults of form as a list."""
    faults = []
    if not data.startswith(HEADER):
        faults.append(f"the table begins {data[:len(HEADER)]!r}, not the header")
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        faults.append("a line of the table does not end in CR LF")
    reader = csv.reader(io.StringIO(data.decode("cp1252"), newline=""))
    header = next(reader, None)
    rows = []
    for fields in reader:
        if len(fields) != len(COLUMNS):
            faults.append(f"a row of {len(fields)} fields: {fields!r}")
            continue
        rows.append(dict(zip(COLUMNS, fields)))
    if header != COLUMNS:
        faults.append(f"the header is {header!r}")
    return rows, faults


class Tally:
    """The edits recorded, reported exactly and missed, per kind; the rows no edit recorded, per
    kind of change."""

    def __init__(self):
        self.recorded = collections.Counter()
        self.exact = collections.Counter()
        self.missed = collections.Counter()
        self.extra = collections.Counter()

    def add(self, other):
        for name in ("recorded", "exact", "missed", "extra"):
            getattr(self, name).update(getattr(other, name))

    def print(self, title):
        say("")
        say(f"{title}: edits recovered")
        say(f"  {'edit':<14} {'recorded':>8} {'exact':>8} {'missed':>8}")
        for kind in sorted(self.recorded):
            say(f"  {kind:<14} {self.recorded[kind]:>8} {self.exact[kind]:>8} "
                f"{self.missed[kind]:>8}")
        say(f"  {'all':<14} {sum(self.recorded.values()):>8} {sum(self.exact.values()):>8} "
            f"{sum(self.missed.values()):>8}")
        extra = ", ".join(f"{change} {n}" for change, n in sorted(self.extra.items())) or "none"
        say(f"  rows no edit recorded: {sum(self.extra.values())} ({extra})")


def match(edits, rows, tally):
    """Holds the table's rows to the recorded edits; returns the faults."""
    left = collections.defaultdict(list)
    for row in rows:
        left[key(row)].append(row)
    faults = []
    for edit in edits:
        tally.recorded[edit["kind"]] += 1
        wrong = []
        for want in edit["rows"]:
            found = left.get(key(want))
            if not found:
                wrong.append(f"missing: {shown(want)}")
                continue
            got = found.pop(0)
            differ = [f"{c} {got[c]!r} (recorded {want[c]!r})" for c in CHECKED
                      if c in want and got[c] != want[c]]
            if differ:
                wrong.append(f"{shown(want)}: {', '.join(differ)}")
        if wrong:
            tally.missed[edit["kind"]] += 1
            faults += [f"{edit['kind']}: {w}" for w in wrong]
        else:
            tally.exact[edit["kind"]] += 1
    for extra in (row for found in left.values() for row in found):
        tally.extra[extra["CHANGE"]] += 1
        faults.append(f"extra: {shown(extra)}")
    return faults


def expected_summary(edits, hours):
    """{area: [figures]} as the summary must give them, and the total under ALL_AREAS."""
    figures = {}
    for area, (t1_old, t2_old, t1_new, t2_new) in hours.items():
        figures[area] = [0] * SUMMARY_FIGURES
        figures[area][3:7] = [t1_old, t1_new, t2_old, t2_new]
    for row in (row for edit in edits for row in edit["rows"]):
        changes = row["CHANGE"].split("+")
        area = figures[row["STR_KA"]]
        if row["COD_T"] == "k":
            for n, change in enumerate(("added", "removed", "renamed")):
                area[n] += change in changes
            continue
        first = 7 if row["COD_T"] == "t" else 7 + len(ELEMENT_CHANGES)
        for n, change in enumerate(ELEMENT_CHANGES):
            area[first + n] += change in changes
    figures[ALL_AREAS] = [sum(column) for column in zip(*figures.values())]
    return figures


def read_summary(text):
    """{area: [figures]} of the summary's lines after its two header lines; faults as a list."""
    lines = text.splitlines()
    if lines and lines[0].startswith(NO_CHANGE):
        return {}, []
    figures, faults = {}, []
    for line in lines[2:]:
        words = line.split()
        numbers = words[-SUMMARY_FIGURES:]
        if len(words) <= SUMMARY_FIGURES or not all(n.isdigit() for n in numbers):
            faults.append(f"a summary line of no known form: {line!r}")
            continue
        figures[" ".join(words[:-SUMMARY_FIGURES])] = [int(n) for n in numbers]
    return figures, faults


def check_summary(text, edits, hours):
    want = expected_summary(edits, hours)
    got, faults = read_summary(text)
    for area in sorted(set(want) | set(got)):
        if want.get(area) != got.get(area):
            faults.append(f"summary of {area}: {got.get(area)}, expected {want.get(area)}")
    return faults


def compare(binary, work, old, new, edits, hours, tally, pdf):
    """Runs `ovrgen --compare OLD NEW` in `work` and holds what it gives to the edits; returns
    the faults."""
    result = subprocess.run([binary, "--compare", old, new], cwd=work, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=300)
    said = result.stderr.decode("utf-8", "replace").splitlines()
    rows_recorded = sum(len(e["rows"]) for e in edits)
    faults = []
    if result.returncode != 0:
        faults.append(f"status {result.returncode}: {said[-3:]!r}")
    if not said or said[-1] != WRITTEN.format(rows_recorded):
        faults.append(f"standard error ends {said[-1:]!r}, not {WRITTEN.format(rows_recorded)!r}")
    # The text road says nothing else; the PDF road may say how it read each PDF, nothing more.
    others = [line for line in said[:-1] if not pdf or not line.startswith(READ_PDF)]
    if others:
        faults.append(f"standard error says more: {others[:3]!r}")
    path = os.path.join(work, TABLE)
    if not os.path.isfile(path):
        return faults + [f"no {TABLE}"]
    with open(path, "rb") as f:
        table = f.read()
    rows, form = read_table(table)
    faults += form + match(edits, rows, tally)
    faults += check_summary(result.stdout.decode("cp1252"), edits, hours)
    return faults + (same_in_utf8(binary, work, old, new, result, table, rows_recorded)
                     if not pdf else [])


def same_in_utf8(binary, work, old, new, first, table, rows):
    """The same comparison with --utf8 -o: the same summary, the same table in UTF-8."""
    result = subprocess.run([binary, "--compare", "--utf8", "-o", UTF8_TABLE, old, new],
                            cwd=work, stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
    said = result.stderr.decode("utf-8", "replace")
    faults = []
    written = WRITTEN.replace(TABLE, UTF8_TABLE).format(rows) + "\n"
    if result.returncode != 0 or said != written:
        faults.append(f"--utf8 -o {UTF8_TABLE}: status {result.returncode}, stderr {said!r}")
    if result.stdout != first.stdout:
        faults.append("--utf8 -o: another summary")
    path = os.path.join(work, UTF8_TABLE)
    if not os.path.isfile(path):
        return faults + [f"--utf8 -o: no {UTF8_TABLE}"]
    with open(path, "rb") as f:
        if f.read().decode("utf-8") != table.decode("cp1252"):
            faults.append(f"{UTF8_TABLE} is not {TABLE} in UTF-8")
    return faults


def cases(seeds, mixes):
    return [(mix, seed) for mix in mixes for seed in range(1, seeds + 1)]


def run_text(binary, args, report):
    tally = Tally()
    for mix, seed in cases(args.seeds or TEXT_SEEDS, args.mixes):
        d = gen_drafts.drafts(seed, mix)
        with tempfile.TemporaryDirectory(prefix="ovrgen-drafts-") as work:
            gen_drafts.write(work, d)
            case = Tally()
            faults = compare(binary, work, "old.txt", "new.txt", d.edits, d.hours, case, False)
            tally.add(case)
            keep(args, work, f"text/{mix}-{seed}")
        report.check(f"text {mix}-{seed}", faults,
                     f"{sum(case.exact.values())}/{len(d.edits)} edits exact")
    return tally


def keep(args, work, name):
    if args.keep:
        shutil.copytree(work, os.path.join(args.keep, name), dirs_exist_ok=True)


def pdf_formats(report):
    """The formats of the realpdf road this machine can make (runner_common.formats_here)."""
    return machine_formats(PDF_FORMATS, make_real_pdfs.missing_tools, report)


def make_pdfs(folder, made, formats, seeds):
    """Writes each draft of `made` ({(mix, seed): Drafts}) in each format that takes its seed, as
    FOLDER/FORMAT/MIX-SEED/old.EXT and new.EXT, and makes their PDFs, two calls at a time;
    returns {(format, mix, seed): that folder}."""
    files = {form: [] for form in formats}
    folders = {}
    for (mix, seed), d in made.items():
        for form in formats:
            if seed > (PDF_FORMATS[form] or seeds):
                continue
            producer = make_real_pdfs.PRODUCERS[form]
            place = os.path.join(folder, form, f"{mix}-{seed}")
            os.makedirs(place)
            for name, g in (("old", d.old), ("new", d.new)):
                path = os.path.join(place, f"{name}.{producer.extension}")
                with open(path, "wb") as f:
                    f.write(producer.write(g))
                files[form].append(path)
            folders[(form, mix, seed)] = place
    jobs = make_real_pdfs.jobs_of(files)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(lambda job: job[0]([path for _, path in job[1]]), jobs))
    return folders


def run_realpdf(binary, args, report):
    tally = Tally()
    formats = pdf_formats(report)
    seeds = args.seeds or PDF_SEEDS
    made = {(mix, seed): gen_drafts.drafts(seed, mix) for mix, seed in cases(seeds, args.mixes)}
    with tempfile.TemporaryDirectory(prefix="ovrgen-drafts-pdf-") as folder:
        try:
            folders = make_pdfs(folder, made, formats, seeds)
        except (subprocess.SubprocessError, OSError, RuntimeError) as error:
            report.fail("the drafts' PDFs", [f"{type(error).__name__}: {error}"])
            return tally
        for (form, mix, seed), place in folders.items():
            d = made[(mix, seed)]
            with tempfile.TemporaryDirectory(prefix="ovrgen-drafts-") as work:
                for name in ("old.pdf", "new.pdf"):
                    shutil.copy(os.path.join(place, name), work)
                case = Tally()
                faults = compare(binary, work, "old.pdf", "new.pdf", d.edits, d.hours, case, True)
                tally.add(case)
                keep(args, work, f"{form}/{mix}-{seed}")
            report.check(f"{form} {mix}-{seed}", faults,
                         f"{sum(case.exact.values())}/{len(d.edits)} edits exact")
    return tally


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    parser.add_argument("--road", choices=("text", "realpdf"), required=True)
    parser.add_argument("--seeds", type=int,
                        help=f"seeds 1 to N (text: {TEXT_SEEDS}, realpdf: {PDF_SEEDS})")
    parser.add_argument("--mixes", nargs="+", choices=make_real_pdfs.MIXES,
                        default=list(make_real_pdfs.MIXES))
    parser.add_argument("--keep", metavar="FOLDER", help="keep every case's files there")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    report = Report()
    if args.road == "text":
        tally = run_text(binary, args, report)
    else:
        missing = make_real_pdfs.missing_tools(("odt", "docx"))
        if missing:
            return lacking("OVRGEN_REQUIRE_REALPDF", f"missing {', '.join(missing)}")
        tally = run_realpdf(binary, args, report)
    tally.print(f"{args.road} road")
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Hostile inputs, end to end: the real ovrgen on documents no author would write.

Each case builds its input at test time in a fresh temporary folder, runs the program there, and
checks what must hold for any input:
  - exit status 0 and nothing on standard output;
  - "OvrGen.csv" is valid CSV (RFC 4180, read strictly): the header line first, exactly as the
    program writes it, then records of exactly ten columns, each ending in CR LF;
  - for a large input, the peak resident memory of the run stays within 3 times the input size
    (not checked for a sanitizer build, whose runtime keeps memory of its own);
and then whatever the case itself promises.

Usage: run_hostile.py --binary PATH [--sanitized] CASE...   (CASE "all" runs every case)
"""
import argparse
import os
import re
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from runner_common import COLUMNS, HEADER, INPUT, OUTPUT, Failure, Report, expect  # noqa: E402
import gen_document  # noqa: E402

MEMORY_FACTOR = 3
LARGE_INPUT = 4 * 2**20  # below this the program's own baseline would dominate the ratio
REGRESSIONS = os.path.join(HERE, "fuzz_regressions")

# A unit whose topics have begun: the lines after it run against a live parser state.
OPEN_UNIT = b"SE/Hostile Unit 1\r\n[3 Core-Tier1 hours; 2 Core-Tier2 hours] 2\r\nTopics: 3\r\n"


# ----------------------------------------------------------------------------------------------
# Strict CSV reading.

FIELD = re.compile(rb'"(?:[^"]|"")*"|[^",\r\n]*')


def read_csv(data):
    """The records of `data` as lists of bytes fields; raises Failure at the first fault."""
    records = []
    p, n = 0, len(data)
    while p < n:
        fields = []
        while True:
            m = FIELD.match(data, p)
            raw = m.group(0)
            fields.append(raw[1:-1].replace(b'""', b'"') if raw.startswith(b'"') else raw)
            p = m.end()
            if data.startswith(b",", p):
                p += 1
                continue
            if data.startswith(b"\r\n", p):
                p += 2
                break
            where = data[max(0, p - 40):p + 40]
            raise Failure(f"not valid CSV at byte {p} of record {len(records) + 1}: {where!r}")
        records.append(fields)
    return records


def read_table(path):
    with open(path, "rb") as f:
        data = f.read()
    expect(data.startswith(HEADER + b"\r\n"), f"{OUTPUT} does not start with the header line")
    records = read_csv(data)
    for k, record in enumerate(records):
        expect(len(record) == 10, f"record {k + 1} has {len(record)} columns, not 10")
    return [dict(zip(COLUMNS, record)) for record in records[1:]]


# ----------------------------------------------------------------------------------------------
# Running the program.

# The program is started from a fresh, minimal interpreter rather than from this process: a child
# inherits the peak memory of the process it was forked from (Linux keeps the larger of the two
# across exec), and this process holds the generated documents. The launcher forks, runs the
# program with its standard output in a file, and reports the status and the peak memory.
LAUNCHER = r"""
import os, sys
out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
pid = os.fork()
if pid == 0:
    try:
        os.dup2(out, 1)
        os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
        os.execv(sys.argv[2], sys.argv[2:])
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024)
"""


def run(binary, work):
    """Runs the program in `work`; returns (status, stdout bytes, peak RSS in bytes)."""
    out_path = os.path.join(work, "stdout")
    report = subprocess.run([sys.executable, "-S", "-c", LAUNCHER, out_path, binary], cwd=work,
                            capture_output=True, text=True, check=True).stdout.split()
    with open(out_path, "rb") as f:
        stdout = f.read()
    return int(report[0]), stdout, int(report[1])


def check_case(name, build, binary, sanitized):
    with tempfile.TemporaryDirectory(prefix=f"ovrgen-hostile-{name}-") as work:
        document = os.path.join(work, INPUT)
        after = build(document)
        size = os.path.getsize(document)
        status, stdout, peak = run(binary, work)
        expect(status == 0, f"exit status {status}")
        expect(stdout == b"", f"standard output {stdout[:200]!r}")
        rows = read_table(os.path.join(work, OUTPUT))
        if size >= LARGE_INPUT and not sanitized:
            expect(peak <= MEMORY_FACTOR * size,
                   f"peak memory {peak / 2**20:.1f} MiB is {peak / size:.2f} times the input of "
                   f"{size / 2**20:.1f} MiB (at most {MEMORY_FACTOR})")
        if after:
            after(rows)
        return f"{size} bytes in, {len(rows)} rows out, peak {peak / 2**20:.1f} MiB"


# ----------------------------------------------------------------------------------------------
# The cases. Each writes its document and returns a check of the rows, or None.

def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def expect_rows(count):
    def check(rows):
        expect(len(rows) == count, f"{len(rows)} rows, expected {count}")
    return check


def long_line_cr_only(path):
    """A realistic 64 MiB document whose lines end in a bare CR (old Mac files): one single line
    to the converter, without any line feed."""
    with open(path, "wb") as f:
        written = 0
        for piece in gen_document.generate(64 * 2**20, seed=4417):
            piece = piece.replace(b"\r\n", b"\r")
            f.write(piece)
            written += len(piece)
    return expect_rows(0)  # the line starts with no area code, so no unit is ever open


def long_line_outcome(path):
    """A 64 MiB line without any line end that starts like a numbered outcome and is full of what
    the cleaning steps look for: list numbers, margin numbers, level tags, a "Topics:" heading."""
    rng = random.Random(64)
    words = [b"explain", b"the", b"use", b"of", b"[Knowledge]", b"(42)", b"12.", b"7", b"120",
             b"design", b"Topics:", b"o", b"\x95", b"", b"3.", b"(application)"]
    parts, size = [b"1. Explain "], 11
    target = 64 * 2**20
    while size < target:
        word = rng.choice(words) + b" "
        parts.append(word)
        size += len(word)
    write(path, b"".join(parts)[:target])
    return None


def nul_bytes(path):
    write(path, bytes(16 * 2**20))
    return expect_rows(0)


def random_bytes(path):
    write(path, random.Random(4417).randbytes(8 * 2**20))
    return None


def corrupted_document(path):
    """A realistic 8 MiB document with one byte in fifty replaced by a random byte: line ends
    appear and vanish, markers and numbers break in every possible place."""
    rng = random.Random(50)
    data = bytearray(b"".join(gen_document.generate(8 * 2**20, seed=50)))
    for k in range(0, len(data), 50):
        data[k + rng.randrange(50) if k + 50 <= len(data) else k] = rng.randrange(256)
    write(path, bytes(data))

    def check(rows):
        expect(len(rows) > 10000, f"only {len(rows)} rows from a mostly intact document")
    return check


def long_rows(path):
    """Rows far larger than the blocks the record list is kept in: bullet topics of several
    mebibytes, one with quotes to double, inside an open unit."""
    rng = random.Random(7)
    words = [b"design", b"of", b"systems", b"with", b"\"quoted\"", b"words,", b"and", b"commas"]
    topics = []
    for size in (3 * 2**20, 5 * 2**20 + 17, 2**20 + 1):
        parts, n = [], 0
        while n < size:
            word = rng.choice(words)
            parts.append(word)
            n += len(word) + 1
        topics.append(b" ".join(parts))
    write(path, OPEN_UNIT + b"".join(b"\x95 " + t + b"\r\n" for t in topics))

    def check(rows):
        got = [row["STR_DESCRIPTION"] for row in rows[1:]]
        expect(got == topics, "the long topics did not come back whole: lengths "
               f"{[len(g) for g in got]}, expected {[len(t) for t in topics]}")
    return check


def slash_lines(path):
    """After an open unit, lines of nothing but "/": each is a unit header with an empty area
    code, so no row can follow the unit's own."""
    lines = [b"/" * (1 + k % 9) for k in range(200000)]
    write(path, OPEN_UNIT + b"\r\n".join(lines) + b"\r\n")
    return expect_rows(1)


def bracket_lines(path):
    """After an open unit, lines of nothing but "[": hour annotations without hours, which change
    no value that a row carries."""
    lines = [b"[" * (1 + k % 9) for k in range(200000)]
    write(path, OPEN_UNIT + b"\r\n".join(lines) + b"\r\n")
    return expect_rows(1)


def digit_lines(path):
    """After an open unit, lines of nothing but digits, short and long: those of 19 digits or
    more are taken as plain outcomes."""
    rng = random.Random(19)
    lines = [str(rng.randrange(10 ** rng.randint(1, 60))).encode() for _ in range(200000)]
    write(path, OPEN_UNIT + b"\r\n".join(lines) + b"\r\n")

    def check(rows):
        expect(len(rows) > 1, "no outcome rows from the long digit lines")
        for row in rows[1:]:
            expect(row["COD_T"] == b"o" and row["COD_LEVEL"] == b"-",
                   f"a digit line gave {row}")
    return check


HUGE = [b"99999999999999999999", b"-99999999999999999999", b"18446744073709551616",
        b"2147483648", b"-2147483649", b"2147483647", b"-2147483648", b"4294967295"]


def huge_numbers(path):
    """Numbers far beyond 32 bits after the "]" of hour annotations, and in the topics and
    outcomes that follow; and a base near the 32-bit limit whose window of margin numbers
    crosses it."""
    out = []
    for k, number in enumerate(HUGE):
        out += [b"SE/Huge Unit %d %s" % (k, number),
                b"[3 Core-Tier1 hours] " + number,
                b"Topics: " + number,
                b"\x95 Topic with a huge number %d %s" % (k, number),
                b"o sub-item %s %s" % (number, number),
                b"[Core-Tier2] " + number,
                b"1. Outcome with a huge number %d. [Knowledge] %s" % (k, number),
                b"%s. Outcome numbered %d with it (application) %s" % (number, k, number)]
    # Base 2147483600: its window reaches 2147483674, 26 short of the 32-bit limit.
    out += [b"SE/Edge Unit 2147483599",
            b"[2 Core-Tier1 hours] 2147483600",
            b"Topics: 2147483601",
            b"\x95 Topic near the top 2147483602",
            b"1. Outcome near the top. [Knowledge] 2147483674",
            b"2. Last outcome near the top. [Application] 2147483675"]
    write(path, b"\r\n".join(out) + b"\r\n")

    def check(rows):
        units = {row["STR_KU"] for row in rows}
        expect(len(units) == len(HUGE) + 1, f"rows for {len(units)} units: {sorted(units)}")
        edge = [(row["COD_T"], row["STR_DESCRIPTION"]) for row in rows
                if row["STR_KU"] == b"Edge Unit"]
        expect(edge == [(b"k", b""), (b"t", b"Topic near the top"),
                        (b"o", b"Outcome near the top."),
                        (b"o", b"Last outcome near the top. 2147483675")],
               f"the margin numbers near the 32-bit limit were not cleaned as expected: {edge}")
    return check


def units_without_topics(path):
    """Thousands of units, "PL" ones among them, with hours, bullets and outcomes but never a
    "Topics:" heading: no unit is ever opened, so the table stays empty."""
    out = []
    for k in range(20000):
        area = b"PL" if k % 3 == 0 else b"SE"
        out += [b"%s/Closed Unit %d %d" % (area, k, 10 * k),
                b"[3 Core-Tier1 hours; 2 Core-Tier2 hours] %d" % (10 * k + 1),
                b"\x95 A topic that is never written %d" % (10 * k + 2),
                b"o a sub-item that is never written %d" % (10 * k + 3),
                b"Learning Outcomes: %d" % (10 * k + 4),
                b"1. An outcome that is never written. [Knowledge] %d" % (10 * k + 5),
                b"2. Another outcome never written (application) %d" % (10 * k + 6)]
    write(path, b"\r\n".join(out) + b"\r\n")
    return expect_rows(0)


def pl_area(path):
    """A "PL" area with hundreds of outcomes, with units of another area between its units and
    more "PL" units after the first one without core hours. Checks that the program appends
    exactly one row per (T, O) pair of the redistribution, with the right content."""
    annotations = [b"[3 Core-Tier1 hours; 2 Core-Tier2 hours]", b"[2 Core-Tier1 hours]",
                   b"[4 Core-Tier2 hours]", b"[1 Core-Tier1 and 2 Core-Tier2 hours]"]
    tags = [b"[Knowledge]", b"[Application]", b"[Evaluation]", b"(comprehension)", b""]
    rng = random.Random(5)
    out, margin = [], 100

    def line(text):
        nonlocal margin
        out.append(b"%s %d" % (text, margin))
        margin += 1

    def unit(area, name, annotation, outcomes):
        line(b"%s/%s" % (area, name))
        line(annotation)
        line(b"Topics:")
        line(b"\x95 The first topic of %s" % name)
        line(b"Learning Outcomes:")
        for k in range(1, outcomes + 1):
            line(b"%d. Outcome %d of %s, with words to clean. %s" % (k, k, name, rng.choice(tags)))

    for u in range(40):
        unit(b"PL", b"Unit %d" % u, annotations[u % len(annotations)], 6 + u % 9)
        if u % 10 == 4:
            unit(b"SE", b"Other %d" % u, annotations[0], 3)
    unit(b"PL", b"Elective Unit", b"[Elective]", 5)  # both tiers "0": the selection stops here
    for u in range(5):
        unit(b"PL", b"Late Unit %d" % u, annotations[0], 4)
    write(path, b"\r\n".join(out) + b"\r\n")

    # The pairs are counted here again, in Python, from the table the real program wrote: the unit
    # tests and the fuzz target compare the C++ code with its C++ reference (tests/referencia), and
    # this case checks the program's output end to end without either.
    def check(rows):
        # The line loop emits at most one row per line, so its rows have strictly increasing line
        # numbers; the first appended row copies an earlier outcome and breaks the rise.
        read = 1
        while read < len(rows) and int(rows[read]["NUM_SEC"]) > int(rows[read - 1]["NUM_SEC"]):
            read += 1
        loop, appended = rows[:read], rows[read:]
        selected = []
        for row in loop:
            if row["STR_KA"] != b"PL":
                continue
            if row["COD_T"] == b"k" and row["NUM_TIER_1"] == b"0" and row["NUM_TIER_2"] == b"0":
                break
            if row["COD_T"] in (b"k", b"o"):
                selected.append(row)
        outcomes = sum(1 for row in selected if row["COD_T"] == b"o")
        expect(outcomes >= 300, f"only {outcomes} PL outcomes were selected")
        expected = []
        for t, T in enumerate(selected):
            for O in selected[t:]:
                if O["COD_T"] == b"o" and O["STR_KU"] != T["STR_KU"]:
                    expected.append(dict(O, STR_KA=T["STR_KA"], STR_KU=T["STR_KU"]))
        expect(len(appended) == len(expected),
               f"{len(appended)} rows appended, the (T, O) pairs give {len(expected)}")
        for k, (got, want) in enumerate(zip(appended, expected)):
            expect(got == want, f"appended row {k + 1} is {got}, expected {want}")
    return check


CASES = {
    "long_line_cr_only": long_line_cr_only,
    "long_line_outcome": long_line_outcome,
    "nul_bytes": nul_bytes,
    "random_bytes": random_bytes,
    "corrupted_document": corrupted_document,
    "long_rows": long_rows,
    "slash_lines": slash_lines,
    "bracket_lines": bracket_lines,
    "digit_lines": digit_lines,
    "huge_numbers": huge_numbers,
    "units_without_topics": units_without_topics,
    "pl_area": pl_area,
}


def check_prepared(binary, source):
    """An input of the --prepare target, through `ovrgen --prepare`: status 0 and a document with
    CR LF line ends only, no form feed and no line that begins with a blank or a tab; or, for a
    PDF file or binary data, status 1, the refusal on standard error and nothing written."""
    result = subprocess.run([binary, "--prepare", source], stdin=subprocess.DEVNULL,
                            capture_output=True)
    refused = result.stderr.startswith(b"ovrgen: " + source.encode()) and (
        b" is a PDF file" in result.stderr or b" is binary data" in result.stderr)
    if refused:
        expect(result.returncode == 1 and result.stdout == b"",
               f"--prepare refused with status {result.returncode} and wrote "
               f"{len(result.stdout)} bytes")
        return
    expect(result.returncode == 0, f"--prepare: exit status {result.returncode}")
    text = result.stdout
    expect(b"\f" not in text, "--prepare: a form feed")
    expect(text.replace(b"\r\n", b"").count(b"\n") == 0, "--prepare: an LF without its CR")
    expect(text.replace(b"\r\n", b"").count(b"\r") == 0, "--prepare: a CR alone")
    for line in text.split(b"\r\n"):
        expect(not line.startswith((b" ", b"\t")), "--prepare: a line begins with a blank or tab")


def replay_regressions(report, binary, sanitized):
    """Every document that ever made the whole-conversion or the --prepare fuzz target fail, through
    the real program, each a case of its own; an input of the --prepare target also through
    `ovrgen --prepare`. (The primitives target's finds are no documents; the test suite replays
    them through that target's own replay program.)"""
    names = sorted(n for n in os.listdir(REGRESSIONS)
                   if n.startswith(("ovrgen_fuzz-", "ovrgen_fuzz_preparar-"))) \
        if os.path.isdir(REGRESSIONS) else []
    if not names:
        report.skip("fuzz_regressions", "no document of a fuzz target to replay")
    for name in names:
        report.run(f"fuzz_regressions/{name}", replay, name, binary, sanitized)


def replay(name, binary, sanitized):
    source = os.path.join(REGRESSIONS, name)

    def build(path):
        with open(source, "rb") as f:
            write(path, f.read())
        return None
    summary = check_case(name, build, binary, sanitized)
    if name.startswith("ovrgen_fuzz_preparar-"):
        check_prepared(binary, source)
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    parser.add_argument("--sanitized", action="store_true",
                        help="the program runs under a sanitizer: do not check its memory")
    parser.add_argument("cases", nargs="+",
                        help=f"cases to run: {', '.join(CASES)}, fuzz_regressions or all")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    names = list(CASES) + ["fuzz_regressions"] if args.cases == ["all"] else args.cases
    for name in names:
        if name != "fuzz_regressions" and name not in CASES:
            parser.error(f"no case {name!r}")
    report = Report()
    for name in names:
        if name == "fuzz_regressions":
            replay_regressions(report, binary, args.sanitized)
        else:
            report.run(name, check_case, name, CASES[name], binary, args.sanitized)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

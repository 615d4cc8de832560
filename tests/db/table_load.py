#!/usr/bin/env python3
"""Checks that OvrGen.csv loads into real databases with every field intact.

    table_load.py CHECK --binary PATH INPUT...

Each INPUT is a curriculum document. The real ovrgen runs on it in a fresh temporary folder, and
the table it writes is read with Python's csv module: those rows are what the converter meant to
write. For the fixture of this folder, those rows must also equal the values stated below, field
by field. CHECK is one of

  table     the layout of the file: header, ten fields per row, the constant columns, and the
            exact bytes of the file rebuilt from the rows with the table's quoting rules
  sqlite    loaded with the sqlite3 shell (.import --csv) and read back byte for byte
  postgres  loaded with COPY ... (FORMAT csv, HEADER true, ENCODING 'WIN1252') into a throwaway
            server that this script starts and stops, and read back as Unicode text
  spreadsheet  opened in LibreOffice Calc, headless, as Windows-1252 CSV with every column as
            text, saved again as UTF-8 CSV, and every cell read back as Unicode text
  pandas    read with pandas.read_csv(encoding="cp1252", dtype=str, keep_default_na=False) and
            compared as Unicode text, every field

The table check also reads the file with the csv module as a user would (encoding="cp1252",
newline=""), and the SQLite check reads the table back through Python's sqlite3 module with
text_factory decoding Windows-1252, as the README shows.

Every check runs again on the table of `ovrgen --utf8 -o OvrGen-utf8.csv` in the same folder, read
as UTF-8 (COPY ... ENCODING 'UTF8', Calc's character set UTF-8, encoding="utf-8", SQLite's own
text): it must give the same text as the Windows-1252 table, field by field, and the table check
holds its bytes to the Windows-1252 table's, each character in UTF-8.

Exit status 0 when every input passes, 1 on a failure, 77 when the database (or LibreOffice, or
pandas) is not installed; with OVRGEN_REQUIRE_DATABASES=1 in the environment (as in CI) a missing
one is a failure.
"""
import argparse
import csv
import glob
import os
import pathlib
import pwd
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import (COLUMNS, HEADER, OUTPUT, Failure, Report, Skipped,  # noqa: E402
                           convert, lacking)

# These two columns are quoted on every row; the others only when their text needs it.
ALWAYS_QUOTED = {"STR_KU", "STR_DESCRIPTION"}

# What the converter must make of fixtures/awkward_text.txt, field by field, as bytes. The
# descriptions hold commas, double quotes (also at both ends), a CR inside a line, a CR at the
# very end of a field, a tab, and the Windows-1252 bytes 0x93 0x94 (curly quotes), 0x95 (bullet)
# and 0x96 (dash). STR_KA "A,B" and NUM_TIER_1 '"2"' are columns that are bare on ordinary rows
# and must be quoted here. The third unit's two-digit Core-Tier1 count leaves NUM_TIER_2 as "2 ",
# with its blank, which a loader that guesses numbers would turn into 2.
FIXTURE = "awkward_text.txt"
UNIT_1 = (b"A,B", b'Design "Quoted", Units')
UNIT_2 = (b"XY", b"Second Unit")
UNIT_3 = (b"ZZ", b"Hours Unit")
FIXTURE_ROWS = [
    # STR_KA, STR_KU, NUM_SEC, COD_T, COD_LEVEL, NUM_TIER_1, NUM_TIER_2, STR_DESCRIPTION
    (*UNIT_1, b"2", b"k", b"n", b"8", b"3", b""),
    (*UNIT_1, b"3", b"t", b"n", b"8", b"0", b"Use \x93quoted\x94 words, commas \x96 dashes"),
    (*UNIT_1, b"4", b"t", b"n", b"8", b"0", b'"Quoted at both ends"'),
    (*UNIT_1, b"5", b"t", b"n", b"8", b"0", b"Line one\rline two"),
    (*UNIT_1, b"6", b"t", b"n", b"8", b"0", b"Ends in a CR\r"),
    (*UNIT_1, b"7", b"t", b"n", b"8", b"0",
     b'Commas, "quotes", \x95 bullets and \x93curly\x94 ones, all at once'),
    (*UNIT_1, b"9", b"o", b"k", b"8", b"0", b'Explain \x93why\x94, not just "how".'),
    (*UNIT_1, b"10", b"o", b"a", b"8", b"0", b"Compare a \x96 b with c, d."),
    (*UNIT_2, b"13", b"k", b"n", b'"2"', b"0", b""),
    (*UNIT_2, b"14", b"t", b"n", b'"2"', b"0", b"Tab\tand semicolon; stay as they are"),
    (*UNIT_3, b"17", b"k", b"n", b"12", b"2 ", b""),
    (*UNIT_3, b"18", b"t", b"n", b"12", b"0", b"Hours that a spreadsheet must keep as text"),
]


# The table of --utf8, and how each reader is told the encoding of either table.
UTF8_TABLE = "OvrGen-utf8.csv"
ENCODINGS = {
    "cp1252": {"postgres": "WIN1252", "calc": 1},
    "utf-8": {"postgres": "UTF8", "calc": 76},
}


def run_converter_utf8(binary, work):
    """Runs ovrgen --utf8 on the document that run_converter left in `work`, its table written to
    UTF8_TABLE by -o; returns the path of that table."""
    result = subprocess.run([binary, "--utf8", "-o", UTF8_TABLE], cwd=work,
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if result.returncode != 0 or result.stdout:
        raise Failure(f"ovrgen --utf8 ended with status {result.returncode} and printed "
                      f"{result.stdout!r}")
    return os.path.join(work, UTF8_TABLE)


def encoded(rows, encoding):
    """The rows as the table in `encoding` holds their bytes."""
    if encoding == "cp1252":
        return rows
    return [[field.decode("cp1252").encode(encoding) for field in row] for row in rows]


def run_converter(binary, document, work):
    """Runs ovrgen on `document` in the folder `work`; returns the path of the table it wrote."""
    with open(document, "rb") as f:
        result, _ = convert(binary, f.read(), work, timeout=120)
    if result.returncode != 0 or result.stdout:
        raise Failure(f"ovrgen ended with status {result.returncode} and printed {result.stdout!r}")
    return os.path.join(work, OUTPUT)


def read_rows(path):
    """The rows of the table as lists of ten byte strings, header excluded.

    latin-1 maps each byte to one character and back, so no byte is lost or refused whatever the
    document held; newline='' leaves CRs inside quoted fields to the csv module."""
    with open(path, encoding="latin-1", newline="") as f:
        try:
            records = list(csv.reader(f, strict=True))
        except csv.Error as error:
            raise Failure(f"not a valid CSV table: {error}")
    if not records or records[0] != COLUMNS:
        raise Failure(f"header is {records[:1]!r}")
    rows = [[field.encode("latin-1") for field in record] for record in records[1:]]
    for number, row in enumerate(rows, start=1):
        if len(row) != len(COLUMNS):
            raise Failure(f"row {number} has {len(row)} fields: {row!r}")
    return rows


def quote(field):
    return b'"' + field.replace(b'"', b'""') + b'"'


def needs_quotes(field):
    return any(c in field for c in (b",", b'"', b"\r", b"\n"))


def rebuild(rows):
    """The bytes of the table as the converter lays it out: CR LF after every line, STR_KU and
    STR_DESCRIPTION always quoted, every other column quoted only when it has to be."""
    lines = [HEADER]
    for row in rows:
        fields = []
        for name, field in zip(COLUMNS, row):
            fields.append(quote(field) if name in ALWAYS_QUOTED or needs_quotes(field) else field)
        lines.append(b",".join(fields))
    return b"".join(line + b"\r\n" for line in lines)


def first_difference(got, want, label):
    if len(got) != len(want):
        return f"{label}: {len(got)} rows, expected {len(want)}"
    for number, (g, w) in enumerate(zip(got, want), start=1):
        for name, gf, wf in zip(COLUMNS, g, w):
            if gf != wf:
                return f"{label}: row {number}, {name} is {gf!r}, expected {wf!r}"
    return None


def as_text(rows):
    """The rows as a user reading the table as Windows-1252 text sees them."""
    return [[field.decode("cp1252") for field in row] for row in rows]


def check_table(path, rows, encoding):
    # The README's way with the csv module.
    with open(path, encoding=encoding, newline="") as f:
        records = list(csv.reader(f))
    problem = first_difference(records[1:], as_text(rows), f"csv with encoding {encoding}")
    if problem or records[0] != COLUMNS:
        raise Failure(problem or f"csv read the header {records[0]!r}")
    with open(path, "rb") as f:
        written = f.read()
    rebuilt = rebuild(encoded(rows, encoding))
    if written != rebuilt:
        at = next(i for i, (a, b) in enumerate(zip(written + b"\0", rebuilt + b"\0")) if a != b)
        raise Failure(f"the file differs from its rows laid out again, at byte {at}: "
                      f"{written[max(0, at - 30):at + 30]!r} against "
                      f"{rebuilt[max(0, at - 30):at + 30]!r}")
    for number, row in enumerate(rows, start=1):
        if row[0] != b"0" or row[5] != b"en":
            raise Failure(f"row {number}: ID_KU {row[0]!r} and STR_LG {row[5]!r}, "
                          "expected 0 and en")


def check_fixture(rows, document):
    """For the fixture of this folder, the rows read from the table against the stated ones."""
    if os.path.basename(document) != FIXTURE:
        return
    want = [[b"0", ka, ku, sec, t, b"en", level, t1, t2, d]
            for ka, ku, sec, t, level, t1, t2, d in FIXTURE_ROWS]
    problem = first_difference(rows, want, "against the stated fixture rows")
    if problem:
        raise Failure(problem)


# ---- SQLite ---------------------------------------------------------------------------------


def check_sqlite(path, rows, work, encoding):
    shell = shutil.which("sqlite3")
    if not shell:
        raise Skipped("the sqlite3 shell is not installed (Debian package sqlite3)")
    database = os.path.join(work, f"table-{encoding}.db")
    # .import creates the table from the header line, every column as TEXT, and stores the
    # field bytes as they are: it does not decode them.
    result = subprocess.run([shell, "-bail", database, f".import --csv {path} ovrgen"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if result.returncode != 0 or result.stdout:
        raise Failure(f"sqlite3 .import ended with status {result.returncode}: {result.stdout!r}")
    connection = sqlite3.connect(database)
    try:
        connection.text_factory = bytes
        columns = [c[1].decode("ascii") for c in connection.execute("PRAGMA table_info(ovrgen)")]
        if columns != COLUMNS:
            raise Failure(f"SQLite took the columns {columns!r} from the header")
        names = ", ".join(COLUMNS)
        loaded = [list(r) for r in connection.execute(f"SELECT {names} FROM ovrgen ORDER BY rowid")]
        types = connection.execute(
            "SELECT DISTINCT " + " || ',' || ".join(f"typeof({n})" for n in COLUMNS) +
            " FROM ovrgen").fetchall()
    finally:
        connection.close()
    problem = first_difference(loaded, encoded(rows, encoding), "SQLite")
    if problem:
        raise Failure(problem)
    # The README's way from Python: the stored bytes decoded as Windows-1252, and the UTF-8 table's
    # as SQLite's own text.
    connection = sqlite3.connect(database)
    try:
        if encoding == "cp1252":
            connection.text_factory = lambda b: b.decode("cp1252")
        decoded = [list(r) for r in connection.execute("SELECT * FROM ovrgen ORDER BY rowid")]
    finally:
        connection.close()
    problem = first_difference(decoded, as_text(rows), f"SQLite read from Python as {encoding}")
    if problem:
        raise Failure(problem)
    if types and types != [(b",".join([b"text"] * len(COLUMNS)),)]:
        raise Failure(f"SQLite stored values of the types {types!r}, expected text only")


# ---- PostgreSQL -----------------------------------------------------------------------------


def postgres_bindir():
    """The newest server installed under /usr/lib/postgresql (Debian's layout); PG_BINDIR wins.
    Only full paths are used: a pg_ctl found on PATH may be something else."""
    if os.environ.get("PG_BINDIR"):
        bindir = os.environ["PG_BINDIR"]
        return bindir if os.path.exists(os.path.join(bindir, "initdb")) else None
    found = [os.path.dirname(p) for p in glob.glob("/usr/lib/postgresql/*/bin/initdb")]
    versions = [(int(v), p) for p in found if (v := p.split("/")[4]).isdigit()]
    return max(versions)[1] if versions else None


class Server:
    """A throwaway PostgreSQL cluster in a temporary folder, reachable only through a Unix socket
    in that folder. The server and its files run as the postgres user when this runs as root,
    since the server refuses to run as root."""

    def __init__(self, bindir, top):
        self.bindir = bindir
        self.data = os.path.join(top, "data")
        self.sockets = os.path.join(top, "sockets")
        self.log = os.path.join(top, "server.log")
        self.started = False
        self.as_user = []
        os.chmod(top, 0o755)
        for folder in (self.data, self.sockets):
            os.mkdir(folder, 0o700)
        if os.geteuid() == 0:
            try:
                account = pwd.getpwnam("postgres")
            except KeyError:
                raise Skipped("running as root and there is no postgres user to run the server")
            runuser = shutil.which("runuser")
            if not runuser:
                raise Skipped("running as root and runuser (util-linux) is missing")
            self.as_user = [runuser, "-u", "postgres", "--"]
            for path in (self.data, self.sockets):
                os.chown(path, account.pw_uid, account.pw_gid)
            with open(self.log, "w"):
                pass
            os.chown(self.log, account.pw_uid, account.pw_gid)

    def run(self, program, *arguments):
        command = self.as_user + [os.path.join(self.bindir, program), *arguments]
        return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=120, cwd="/")

    def start(self):
        result = self.run("initdb", "-D", self.data, "-U", "postgres", "-A", "trust", "-E", "UTF8",
                          "--locale=C", "--no-sync")
        if result.returncode != 0:
            raise Failure(f"initdb failed:\n{result.stdout.decode(errors='replace')}")
        # No TCP at all: the socket in the temporary folder is the only way in.
        options = f"-c listen_addresses='' -k {self.sockets} -c fsync=off"
        self.started = True
        result = self.run("pg_ctl", "start", "-D", self.data, "-l", self.log, "-w", "-t", "60",
                          "-o", options)
        if result.returncode != 0:
            raise Failure(f"the server did not start:\n{result.stdout.decode(errors='replace')}"
                          f"\n{self.server_log()}")

    def server_log(self):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def stop(self):
        if not self.started:
            return
        result = self.run("pg_ctl", "stop", "-D", self.data, "-m", "fast", "-w", "-t", "60")
        if result.returncode == 0:
            return
        # pg_ctl could not stop it: end the server process of this cluster, and only that one.
        try:
            with open(os.path.join(self.data, "postmaster.pid")) as f:
                os.kill(int(f.readline()), 9)
        except (OSError, ValueError):
            pass

    def sql(self, statements):
        """Runs SQL through psql; returns its unaligned output, one line per result row."""
        command = [os.path.join(self.bindir, "psql"), "-X", "-q", "-At", "-F", "\t",
                   "-v", "ON_ERROR_STOP=1", "-h", self.sockets, "-U", "postgres", "-d", "postgres",
                   "-c", statements]
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=120)
        if result.returncode != 0:
            raise Failure(f"psql failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode("ascii").splitlines()


def check_postgres(server, path, rows, table, encoding):
    os.chmod(os.path.dirname(path), 0o755)
    os.chmod(path, 0o644)
    columns = ", ".join(f'"{name}"' for name in COLUMNS)
    definitions = ", ".join(f'"{name}" text' for name in COLUMNS)
    literal = path.replace("'", "''")
    # The serial column numbers the rows in file order, so the order is checked as well.
    server.sql(f"CREATE TABLE {table} (row_number serial, {definitions}); "
               f"COPY {table} ({columns}) FROM '{literal}' "
               f"WITH (FORMAT csv, HEADER true, ENCODING '{ENCODINGS[encoding]['postgres']}');")
    # Each field comes back as the hex of its UTF-8 bytes: exact, whatever it holds.
    fields = ", ".join(
        f"coalesce(encode(convert_to(\"{name}\", 'UTF8'), 'hex'), 'NULL')" for name in COLUMNS)
    lines = server.sql(f"SELECT {fields} FROM {table} ORDER BY row_number;")
    loaded = [[None if h == "NULL" else bytes.fromhex(h).decode("utf-8") for h in line.split("\t")]
              for line in lines]
    # WIN1252 becomes Unicode on the way in: 0x93 is U+201C, 0x95 U+2022, and so on.
    want = [[field.decode("cp1252") for field in row] for row in rows]
    problem = first_difference(loaded, want, "PostgreSQL")
    if problem:
        raise Failure(problem)


# ---- LibreOffice Calc -----------------------------------------------------------------------

# The options of Calc's CSV filter are a comma-separated list of tokens, by position. On opening:
# field separator 44 (comma), text delimiter 34 (double quote), the character set (1 Windows-1252,
# 76 UTF-8), start at line 1 (the header is a row like the others), then the type of every column, "column
# number/2", where 2 is Text: without it Calc guesses numbers and the NUM_TIER_2 "2 " that a
# two-digit Core-Tier1 count leaves becomes the number 2.
CALC_OPEN = ("Text - txt - csv (StarCalc):44,34,{charset},1," +
             "/".join(f"{column}/2" for column in range(1, len(COLUMNS) + 1)))
# On saving: comma, double quote, character set 76 (UTF-8), from line 1, no column types,
# language 0, every text cell in quotes, then no special numbers, the cell contents rather than
# their display, no formulas and no trimming of blanks.
CALC_SAVE = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,false,false,false"


def calc_cell(field):
    """The text that Calc holds for a field of the table, as it saves it.

    Calc keeps every character of the field but one: a CR inside a quoted field (the converter
    writes those where a description held a lone CR) becomes a line break within the cell, which
    Calc saves as LF. A cell cannot hold a CR, so that is as close as a spreadsheet comes."""
    return field.decode("cp1252").replace("\r", "\n")


def run_calc(soffice, profile, table, outdir, encoding):
    """Opens `table` in a headless Calc and saves it as UTF-8 CSV in `outdir`.

    Calc starts a helper process of its own: it runs in a session of its own, and on a time-out
    that whole session is ended, nothing else."""
    command = [soffice, f"-env:UserInstallation={pathlib.Path(profile).as_uri()}", "--headless",
               "--invisible", "--norestore", "--nolockcheck", "--nodefault",
               f"--infilter={CALC_OPEN.format(charset=ENCODINGS[encoding]['calc'])}", "--convert-to", CALC_SAVE, "--outdir", outdir, table]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=240)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise Failure("LibreOffice did not finish within 240 s")
    saved = os.path.join(outdir, os.path.basename(table))
    # soffice ends with status 0 even when it could not convert: the saved file is the proof.
    if process.returncode != 0 or not os.path.isfile(saved):
        raise Failure(f"LibreOffice ended with status {process.returncode} and saved nothing: "
                      f"{output.decode(errors='replace')}")
    return saved


def check_spreadsheet(soffice, profile, path, rows, work, encoding):
    outdir = os.path.join(work, f"calc-{encoding}")
    os.mkdir(outdir)
    saved = run_calc(soffice, profile, path, outdir, encoding)
    with open(saved, encoding="utf-8", newline="") as f:
        try:
            records = list(csv.reader(f, strict=True))
        except (csv.Error, UnicodeDecodeError) as error:
            raise Failure(f"Calc saved a table that cannot be read back: {error}")
    if not records or records[0] != COLUMNS:
        raise Failure(f"Calc saved the header {records[:1]!r}")
    want = [[calc_cell(field) for field in row] for row in rows]
    problem = first_difference(records[1:], want, "LibreOffice Calc")
    if problem:
        raise Failure(problem)


def find_soffice():
    for name in ("soffice", "libreoffice"):
        found = shutil.which(name)
        if found:
            return found
    raise Skipped("LibreOffice is not installed (Debian package libreoffice-calc-nogui)")


# ---- pandas ---------------------------------------------------------------------------------


def check_pandas(path, rows, encoding):
    try:
        import pandas
    except ImportError:
        raise Skipped("pandas is not installed for this Python (Debian package python3-pandas)")
    # As text, with no value taken for missing: an empty description stays "", an hour count such
    # as "3 " keeps its blank.
    frame = pandas.read_csv(path, encoding=encoding, dtype=str, keep_default_na=False)
    if list(frame.columns) != COLUMNS:
        raise Failure(f"pandas took the columns {list(frame.columns)!r}")
    problem = first_difference(frame.values.tolist(), as_text(rows), "pandas")
    if problem:
        raise Failure(problem)


# ---- driver ---------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=["table", "sqlite", "postgres", "spreadsheet", "pandas"])
    parser.add_argument("--binary", required=True, help="path of the ovrgen program")
    parser.add_argument("documents", nargs="+", help="curriculum documents to convert")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    # A test runner that gives up on us sends SIGTERM: leave through the finally below, so the
    # server is stopped and the temporary folder removed all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))

    report = Report()
    server = None
    top = tempfile.mkdtemp(prefix="ovrgen-db-")
    try:
        if args.check == "postgres":
            bindir = postgres_bindir()
            if not bindir:
                raise Skipped("no PostgreSQL server under /usr/lib/postgresql (Debian package "
                              "postgresql); set PG_BINDIR to use another one")
            server = Server(bindir, top)
            server.start()
        if args.check == "spreadsheet":
            # A profile of its own, so that runs side by side neither share nor lock one.
            soffice = find_soffice()
            profile = os.path.join(top, "calc-profile")
        for number, document in enumerate(args.documents):
            name = os.path.basename(document)
            work = os.path.join(top, f"run{number}")
            os.mkdir(work)
            # A Skipped of a check goes on to the handler below: the whole check cannot run here.
            try:
                table = run_converter(binary, document, work)
                rows = read_rows(table)
                check_fixture(rows, document)
                tables = {"cp1252": table, "utf-8": run_converter_utf8(binary, work)}
                for encoding, path in tables.items():
                    if args.check == "table":
                        check_table(path, rows, encoding)
                    elif args.check == "sqlite":
                        check_sqlite(path, rows, work, encoding)
                    elif args.check == "spreadsheet":
                        check_spreadsheet(soffice, profile, path, rows, work, encoding)
                    elif args.check == "pandas":
                        check_pandas(path, rows, encoding)
                    else:
                        table_name = f"ovrgen_{number}_{encoding.replace('-', '')}"
                        check_postgres(server, path, rows, table_name, encoding)
            except Failure as failure:
                report.fail(name, [str(failure)])
                continue
            report.ok(name, f"{len(rows)} rows")
    except Skipped as reason:
        return lacking("OVRGEN_REQUIRE_DATABASES", f"{args.check}: {reason}")
    except Failure as failure:
        report.fail(args.check, [str(failure)])
    finally:
        if server:
            server.stop()
        shutil.rmtree(top, ignore_errors=True)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Failures while the table is written, end to end: the real ovrgen, and a user's earlier table.

A run that fails or is ended part-way must leave an existing "OvrGen.csv" exactly as it was, and
no file of its own beside it; a run that succeeds replaces the table as a whole. Each case puts
an earlier table in a fresh temporary folder, makes the run fail in one way (a file-size limit, a
small file system, a read-only file system, a signal, too little memory) or meet an unusual
"OvrGen.csv" (a symbolic link, a FIFO, a read-only table, a folder that takes no new file), and
checks the folder afterwards. A run that fails prints the program's message naming the table on
standard output and, on standard error, the table, its folder and the cause in the system's words.

Usage: run_failures.py --binary PATH [--sanitized] CASE...   (CASE "all" runs every case)

Exit status 0 when every case passes, 1 on a failure, 77 when every case given had to skip (a
case that needs root, say, on a machine where the tests run as another user).
"""
import argparse
import contextlib
import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import (HEADER, INPUT, OUTPUT, READ_ERROR, WARNING, WRITE_ERROR,  # noqa: E402
                           Failure, Report, Skipped, convert, expect)
import gen_document  # noqa: E402

EARLIER = b"ID_KU,STR_KA\r\n0,XX\r\n" + b"an earlier table that must survive\r\n" * 100
NOBODY = 65534


def document(size, seed=7):
    return b"".join(gen_document.generate(size, seed))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def strays(folder):
    """Files that a run left beside the table: anything named like it but the table itself."""
    return sorted(n for n in os.listdir(folder) if n.startswith(OUTPUT) and n != OUTPUT)


def run(binary, folder, args=(), **options):
    return subprocess.run([binary, *args], cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=600, **options)


def not_warnings(stderr):
    """Standard error without the warnings about the document (the generated documents have some):
    what a run says about itself."""
    return b"".join(line for line in stderr.splitlines(keepends=True)
                    if not line.startswith(WARNING.encode()))


def cannot_write(folder, cause, table=OUTPUT):
    """What a run says on standard error when its table cannot be written: the table, the folder
    it is in, and the cause, the system's words for the errno (strerror)."""
    return (f"ovrgen: cannot write the table {table} in {os.path.realpath(folder)} "
            f"({cause})\n").encode()


def new_table(binary, data):
    """The complete table that `data` gives, from a run in a folder of its own."""
    result, table = convert(binary, data)
    expect(result.returncode == 0, f"a plain run ended with status {result.returncode}")
    return table


def expect_refused(result, folder, stderr, message=WRITE_ERROR, table=EARLIER):
    """The run failed with `message` and status 1, wrote `stderr` on standard error (None: not
    checked here), and the folder holds `table` (None: no table) and nothing else of the run's."""
    expect(result.returncode == 1, f"status {result.returncode}, expected 1")
    expect(result.stdout == message, f"printed {result.stdout!r}")
    expect(stderr is None or not_warnings(result.stderr) == stderr,
           f"standard error {result.stderr!r}, expected {stderr!r} after the warnings")
    path = os.path.join(folder, OUTPUT)
    if table is None:
        expect(not os.path.lexists(path), "a table was left where there was none")
    else:
        expect(read(path) == table, "the earlier table was changed")
    expect(not strays(folder), f"files left behind: {strays(folder)}")


def expect_replaced(result, folder, table):
    expect(result.returncode == 0, f"status {result.returncode}, printed {result.stdout!r}")
    expect(result.stdout == b"", f"printed {result.stdout!r}")
    expect(read(os.path.join(folder, OUTPUT)) == table, "the table is not the new one")
    expect(not strays(folder), f"files left behind: {strays(folder)}")


def as_other_user():
    """preexec_fn that runs the program as an ordinary user, so that file permissions hold for
    it; None when the tests already run as one. The caller gives that user the folder."""
    if os.geteuid() != 0:
        return None

    def drop():
        os.setgroups([])
        os.setgid(NOBODY)
        os.setuid(NOBODY)
    return drop


def give_away(folder, *paths):
    """Hands `paths` to the user that as_other_user() runs as."""
    if os.geteuid() == 0:
        for path in paths:
            os.chown(os.path.join(folder, path), NOBODY, NOBODY)


# ----------------------------------------------------------------------------------------------
# The cases. Each takes the binary and the sanitizer flag and raises Failure or Skipped.

def file_size_limit(binary, sanitized):
    """A disk that fills part-way, emulated with RLIMIT_FSIZE: the table of a 3 MB document does
    not fit in 1 MB. With SIGXFSZ ignored by whoever started the program, and with its default
    action (which a shell's `ulimit -f` leaves): the write message either way, never a core dump
    or a cut-off table."""
    data = document(3 * 10**6)
    limit = 2**20
    for ignore in (True, False):
        for earlier in (EARLIER, None):
            def limited():
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN if ignore else signal.SIG_DFL)
            with tempfile.TemporaryDirectory() as folder:
                write(os.path.join(folder, INPUT), data)
                if earlier is not None:
                    write(os.path.join(folder, OUTPUT), earlier)
                try:
                    expect_refused(run(binary, folder, preexec_fn=limited), folder,
                                   cannot_write(folder, "File too large"), table=earlier)
                except Failure as failure:
                    raise Failure(f"SIGXFSZ {'ignored' if ignore else 'default'}, "
                                  f"{'with' if earlier else 'without'} an earlier table: "
                                  f"{failure}") from None


@contextlib.contextmanager
def tmpfs():
    """A fresh 2 MiB tmpfs (root only), mounted on a temporary folder for the time of the block:
    a real file system that can run out of room or be made read-only."""
    if os.geteuid() != 0:
        raise Skipped("mounting a tmpfs needs root")
    with tempfile.TemporaryDirectory() as folder:
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", folder],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if mounted.returncode != 0:
            raise Skipped(f"cannot mount a tmpfs here: {mounted.stderr.decode().strip()}")
        try:
            yield folder
        finally:
            subprocess.run(["umount", folder], check=True)


def small_file_system(binary, sanitized):
    """A real file system that fills up part-way: a 2 MiB tmpfs (root only), filled until 100 KB
    are left, so that the table of a 300 KB document does not fit. Once there is room again the
    same run replaces the table."""
    data = document(300_000)
    with tmpfs() as folder:
        write(os.path.join(folder, INPUT), data)
        write(os.path.join(folder, OUTPUT), EARLIER)
        room = os.statvfs(folder)
        write(os.path.join(folder, "filler"), b"f" * (room.f_bavail * room.f_frsize - 100_000))
        expect_refused(run(binary, folder), folder,
                       cannot_write(folder, "No space left on device"))
        os.remove(os.path.join(folder, "filler"))
        expect_replaced(run(binary, folder), folder, new_table(binary, data))


def signals(binary, sanitized):
    """Ended part-way. SIGKILL at moments spread over a whole run, and when the new table is
    being written: afterwards "OvrGen.csv" is the earlier table or the complete new one. SIGTERM
    and SIGINT at the same moments also leave no temporary file behind."""
    # Big enough that the table takes a while to write; smaller under a sanitizer, which is
    # slower several times over.
    data = document((8 if sanitized else 40) * 10**6)
    complete = new_table(binary, data)
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), data)
        start = time.perf_counter()
        expect_replaced(run(binary, folder), folder, complete)
        whole = time.perf_counter() - start
    moments = [whole * k / 8 for k in range(1, 10)] + ["writing", "half written"]
    for sig in (signal.SIGKILL, signal.SIGTERM, signal.SIGINT):
        for moment in moments:
            with tempfile.TemporaryDirectory() as folder:
                write(os.path.join(folder, INPUT), data)
                write(os.path.join(folder, OUTPUT), EARLIER)
                child = subprocess.Popen([binary], cwd=folder, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL)
                wait_for(folder, moment, child, len(complete))
                child.send_signal(sig)
                child.communicate(timeout=600)
                table = read(os.path.join(folder, OUTPUT))
                when = moment if isinstance(moment, str) else f"{moment:.3f} s"
                where = f"{signal.Signals(sig).name} at {when}"
                expect(table in (EARLIER, complete), f"{where}: the table is neither the earlier "
                       f"nor the new one ({len(table)} bytes)")
                expect(child.returncode in (0, -sig), f"{where}: status {child.returncode}")
                if sig != signal.SIGKILL:
                    expect(not strays(folder), f"{where}: files left behind: {strays(folder)}")


def wait_for(folder, moment, child, size):
    """Waits `moment` seconds, or until a temporary table appears ("writing") or holds half of
    `size` bytes ("half written"), or until the child has ended."""
    if not isinstance(moment, str):
        time.sleep(moment)
        return
    deadline = time.monotonic() + 120
    while child.poll() is None and time.monotonic() < deadline:
        for name in strays(folder):
            try:
                written = os.path.getsize(os.path.join(folder, name))
            except FileNotFoundError:
                continue
            if moment == "writing" or written >= size // 2:
                return
        time.sleep(0.0005)


def out_of_memory(binary, sanitized):
    """A document with a line larger than the memory the program may have (RLIMIT_AS): the read
    message and status 1, not an abort; the earlier table untouched."""
    if sanitized:
        raise Skipped("a sanitizer runtime reserves address space of its own")
    limit = 96 * 2**20
    line = b"1. " + b"x" * (128 * 2**20)

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), b"SE/Unit 1\r\n" + line + b"\r\n")
        write(os.path.join(folder, OUTPUT), EARLIER)
        result = run(binary, folder, preexec_fn=limited)
        expect(result.returncode >= 0, f"ended by signal {-result.returncode}")
        expect_refused(result, folder, f"ovrgen: cannot read {INPUT} in {os.path.realpath(folder)} "
                       "(too large for the memory available); to convert a document of another "
                       "name, run 'ovrgen FILE'\n".encode(), message=READ_ERROR)


def large_document_little_memory(binary, sanitized):
    """A document larger than the memory the program may have, whose lines are short and give few
    rows: it converts as usual. The record list makes room for the whole document before reading,
    and that room must never be what stops a conversion that fits."""
    if sanitized:
        raise Skipped("a sanitizer runtime reserves address space of its own")
    limit = 96 * 2**20
    unit = b"SE/Unit 1\r\n[2 Core-Tier1 hours] 1\r\nTopics:\r\n"
    filler = b"a line that no rule takes\r\n" * (160 * 2**20 // 27)

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), unit + filler)
        write(os.path.join(folder, OUTPUT), EARLIER)
        result = run(binary, folder, preexec_fn=limited)
        expect(result.returncode == 0, f"exit status {result.returncode}, stdout "
                                       f"{result.stdout!r}")
        expect(read(os.path.join(folder, OUTPUT)) ==
               HEADER + b"\r\n0,SE,\"Unit\",2,k,en,n,2,0,\"\"\r\n", "the table")


def pl_document(units, outcomes):
    """A "PL" area of `units` units with hours, each with `outcomes` outcomes: the redistribution
    copies every outcome to every earlier unit once per row of that unit: (outcomes + 1) *
    outcomes * units * (units - 1) / 2 rows in all."""
    lines = []
    for u in range(units):
        lines += [b"PL/Unit %d 9001" % u, b"[3 Core-Tier1 hours] 9002", b"Topics: 9003"]
        lines += [b"%d. Outcome %d of unit %d in words. [Knowledge] 9004" % (o + 1, o, u)
                  for o in range(outcomes)]
    return b"\r\n".join(lines) + b"\r\n"


def redistribution_out_of_memory(binary, sanitized):
    """A small document whose "PL" copies need more memory than the program may have: it was read,
    so the run ends with the table's message, one line on standard error that names the cause and
    the number of copies, the warning about that number, status 1, and the earlier table as it
    was."""
    if sanitized:
        raise Skipped("a sanitizer runtime reserves address space of its own")
    limit = 192 * 2**20

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), pl_document(60, 60))
        write(os.path.join(folder, OUTPUT), EARLIER)
        result = run(binary, folder, preexec_fn=limited)
        expect(result.returncode >= 0, f"ended by signal {-result.returncode}")
        expect_refused(result, folder, None)
        lines = result.stderr.decode("cp1252").splitlines()
        expect(len(lines) == 2, f"standard error {result.stderr!r}")
        copies = 61 * 60 * 60 * 59 // 2
        expect(f"copied to its earlier units {copies} times" in lines[0], f"warning {lines[0]!r}")
        expect(lines[1].startswith("ovrgen: the table cannot be made: memory ran out") and
               f"({copies} copies)" in lines[1], f"cause {lines[1]!r}")


def symbolic_links(binary, sanitized):
    """"OvrGen.csv" a link: the file it points to is replaced, beside its own folder's files,
    and the link stays a link, also when it points to a file that does not exist yet. A link to
    a device is written directly: /dev/null takes the table, /dev/full refuses it."""
    data = document(200_000)
    table = new_table(binary, data)
    for target in ("kept/table.csv", "kept/missing.csv"):
        with tempfile.TemporaryDirectory() as folder:
            write(os.path.join(folder, INPUT), data)
            os.mkdir(os.path.join(folder, "kept"))
            if not target.endswith("missing.csv"):
                write(os.path.join(folder, target), EARLIER)
            os.symlink(target, os.path.join(folder, OUTPUT))
            result = run(binary, folder)
            expect(result.returncode == 0 and result.stdout == b"",
                   f"link to {target}: status {result.returncode}, printed {result.stdout!r}")
            expect(os.readlink(os.path.join(folder, OUTPUT)) == target,
                   f"link to {target}: the link was replaced")
            expect(read(os.path.join(folder, target)) == table, f"link to {target}: wrong table")
            expect(sorted(os.listdir(os.path.join(folder, "kept"))) == [target[5:]],
                   f"link to {target}: files left behind in its folder")
    for device, status in (("/dev/null", 0), ("/dev/full", 1)):
        with tempfile.TemporaryDirectory() as folder:
            write(os.path.join(folder, INPUT), data)
            os.symlink(device, os.path.join(folder, OUTPUT))
            result = run(binary, folder)
            expect(result.returncode == status, f"link to {device}: status {result.returncode}")
            expect(result.stdout == (WRITE_ERROR if status else b""),
                   f"link to {device}: printed {result.stdout!r}")
            cause = cannot_write(folder, "No space left on device") if status else b""
            expect(not_warnings(result.stderr) == cause,
                   f"link to {device}: standard error {result.stderr!r}")
            expect(os.readlink(os.path.join(folder, OUTPUT)) == device,
                   f"link to {device}: the link was replaced")
            expect(not strays(folder), f"link to {device}: files left behind: {strays(folder)}")


def fifo(binary, sanitized):
    """"OvrGen.csv" a FIFO: written directly, so whoever reads it gets the whole table."""
    data = document(300_000)
    table = new_table(binary, data)
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), data)
        os.mkfifo(os.path.join(folder, OUTPUT))
        received = []
        reader = threading.Thread(target=lambda: received.append(read(os.path.join(folder,
                                                                                    OUTPUT))),
                                  daemon=True)
        reader.start()
        result = run(binary, folder)
        reader.join(timeout=60)
        expect(result.returncode == 0, f"status {result.returncode}, printed {result.stdout!r}")
        expect(received == [table], "the reader of the FIFO did not get the table")
        expect(stat.S_ISFIFO(os.lstat(os.path.join(folder, OUTPUT)).st_mode),
               "the FIFO was replaced")


def permissions(binary, sanitized):
    """A replaced table keeps the permission bits of the one before; a new one gets those of any
    new file (0666 less the umask). A table that the user may not write is not replaced."""
    data = document(100_000)
    table = new_table(binary, data)
    for mode in (0o640, 0o604, 0o666):
        with tempfile.TemporaryDirectory() as folder:
            write(os.path.join(folder, INPUT), data)
            write(os.path.join(folder, OUTPUT), EARLIER, mode)
            expect_replaced(run(binary, folder), folder, table)
            kept = stat.S_IMODE(os.stat(os.path.join(folder, OUTPUT)).st_mode)
            expect(kept == mode, f"mode {mode:o} became {kept:o}")
    with tempfile.TemporaryDirectory() as folder:
        write(os.path.join(folder, INPUT), data)
        expect_replaced(run(binary, folder, preexec_fn=lambda: os.umask(0o027)), folder, table)
        made = stat.S_IMODE(os.stat(os.path.join(folder, OUTPUT)).st_mode)
        expect(made == 0o640, f"a new table under umask 027 has mode {made:o}")
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        write(os.path.join(folder, INPUT), data, 0o644)
        write(os.path.join(folder, OUTPUT), EARLIER, 0o444)
        give_away(folder, ".", OUTPUT)
        expect_refused(run(binary, folder, preexec_fn=as_other_user()), folder,
                       cannot_write(folder, "Permission denied"))


def unwritable_folder(binary, sanitized):
    """A folder where no new file can be made: a writable table in it is written in place, as a
    plain open would; without a table the run fails with the write message, and 'ovrgen
    guideline.txt' with the message that names guideline.csv, the table it could not make."""
    data = document(100_000)
    table = new_table(binary, data)
    for earlier in (EARLIER, None):
        with tempfile.TemporaryDirectory() as folder:
            write(os.path.join(folder, INPUT), data, 0o644)
            write(os.path.join(folder, "guideline.txt"), data, 0o644)
            if earlier is not None:
                write(os.path.join(folder, OUTPUT), earlier, 0o666)
                give_away(folder, OUTPUT)
            os.chmod(folder, 0o555)
            try:
                result = run(binary, folder, preexec_fn=as_other_user())
                named = run(binary, folder, ["guideline.txt"], preexec_fn=as_other_user())
            finally:
                os.chmod(folder, 0o755)
            if earlier is None:
                expect_refused(result, folder, cannot_write(folder, "Permission denied"),
                               table=None)
            else:
                expect_replaced(result, folder, table)
            expect(named.returncode == 1, f"'ovrgen guideline.txt': status {named.returncode}")
            expect(named.stdout == b"Error! No se puede crear (o modificar) el archivo "
                                   b"guideline.csv.",
                   f"'ovrgen guideline.txt' printed {named.stdout!r}")
            expect(not_warnings(named.stderr) ==
                   cannot_write(folder, "Permission denied", "guideline.csv"),
                   f"'ovrgen guideline.txt': standard error {named.stderr!r}")
            left = sorted(n for n in os.listdir(folder) if n.startswith("guideline."))
            expect(left == ["guideline.txt"], f"'ovrgen guideline.txt' left {left}")


def read_only_file_system(binary, sanitized):
    """A file system mounted read-only (root only): with an earlier table or without, bare and
    with a named document, the run fails with the message that names its table and the cause
    "Read-only file system", and leaves the folder as it was."""
    data = document(100_000)
    for earlier in (EARLIER, None):
        with tmpfs() as folder:
            write(os.path.join(folder, INPUT), data)
            write(os.path.join(folder, "guideline.txt"), data)
            if earlier is not None:
                write(os.path.join(folder, OUTPUT), earlier)
            subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
            expect_refused(run(binary, folder), folder,
                           cannot_write(folder, "Read-only file system"), table=earlier)
            named = run(binary, folder, ["guideline.txt"])
            expect(named.returncode == 1 and named.stdout ==
                   b"Error! No se puede crear (o modificar) el archivo guideline.csv." and
                   not_warnings(named.stderr) ==
                   cannot_write(folder, "Read-only file system", "guideline.csv"),
                   f"'ovrgen guideline.txt': status {named.returncode}, printed "
                   f"{named.stdout!r}, standard error {named.stderr!r}")


CASES = {f.__name__: f for f in (file_size_limit, small_file_system, read_only_file_system,
                                 signals, out_of_memory, large_document_little_memory,
                                 redistribution_out_of_memory, symbolic_links, fifo, permissions,
                                 unwritable_folder)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--sanitized", action="store_true",
                        help="the binary runs under a sanitizer runtime")
    parser.add_argument("cases", nargs="+", choices=[*CASES, "all"])
    args = parser.parse_args()
    names = list(CASES) if "all" in args.cases else args.cases
    binary = os.path.abspath(args.binary)
    report = Report()
    for name in names:
        report.run(name, CASES[name], binary, args.sanitized)
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs the real ovrgen binary on end-to-end cases and checks what a user would see.

Each case is a folder under cases/:
  input.txt     the input document, copied as "vx4417-strawman.txt" (absent: no input file)
                ("input_path" in case.json names another file, relative to the case folder)
  expected.csv  the exact bytes that "OvrGen.csv" must hold afterwards
  case.json     optional settings, all with defaults:
    "input":    "file" (input.txt, the default when it exists), "missing", or "directory"
    "output":   "file" (the default), "directory" (OvrGen.csv is a folder), or "dev_full"
                (OvrGen.csv is a symbolic link to /dev/full, so every write fails)
    "existing": a file of the case copied to "OvrGen.csv" before the run
    "expected": "expected.csv" (the default), "existing" (the file must be left byte for byte as
                it was), "none" (no OvrGen.csv may exist afterwards), or "unchecked"
    "args":     the command-line arguments, none by default
    "files":    {"name": "path"}: files of the case copied into the folder under these names (a name
                may have folders in it)
    "after":    {"name": "path"}: other files of the folder that must hold exactly these bytes
                afterwards
    "stdin":    a file of the case fed to standard input (by default it is empty)
    "stdout":   the exact standard output, "" by default
    "stdout_path": a file of the case that holds the exact standard output, instead of "stdout"
    "stdout_to": a file of the run's folder that standard output goes to, emptied first as a
                shell's "> NAME" does (or kept, with "stdout_append": true, as ">> NAME" does);
                what it holds after the run is the standard output that is checked (under wine,
                Windows' cmd makes the redirection)
    "stderr_path": a file of the case that holds the exact standard error, instead of "stderr"
    "stderr":   the exact standard error, "" by default; "{folder}" in it stands for the folder the
                program runs in, as the program names it
    "status":   the exit status, 0 by default
    "runs":     how many times the program runs in the same folder, 1 by default
    "table":    the name of the table that "output", "existing" and "expected" are about,
                "OvrGen.csv" by default ("mydoc.csv" for a case that runs 'ovrgen mydoc.txt')
    "stdout_full": true to give the program /dev/full as standard output, so that every write to it
                fails (then "stdout" is not checked)
    "posix_only": true when the case needs Linux-only files such as /dev/full
    "path":     folders of the case (relative to it) that make up the whole PATH of the run, as for
                a stand-in pdftotext (fake_pdftotext/); the PATH is left as it is under wine,
                whose Windows programs search a PATH of their own

Every run happens in a fresh temporary directory. With --wine the binary is a Windows .exe that
runs under wine; cases marked posix_only are then skipped. The Windows program writes its messages
in text mode, so there every LF of the expected standard output and error is a CR LF; the output
of --prepare (a "stdout_path" file) is binary on both.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from runner_common import INPUT, OUTPUT, Report  # noqa: E402


def load_case(folder):
    settings = {}
    path = os.path.join(folder, "case.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            settings = json.load(f)
    settings.setdefault("input_path", "input.txt")
    has_input = os.path.exists(os.path.join(folder, settings["input_path"]))
    settings.setdefault("input", "file" if has_input else "missing")
    settings.setdefault("output", "file")
    settings.setdefault("expected", "expected.csv")
    settings.setdefault("args", [])
    settings.setdefault("files", {})
    settings.setdefault("stdout", "")
    settings.setdefault("stderr", "")
    settings.setdefault("status", 0)
    settings.setdefault("runs", 1)
    settings.setdefault("posix_only", False)
    settings.setdefault("table", OUTPUT)
    return settings


def prepare(folder, settings, work):
    if settings["input"] == "file":
        shutil.copyfile(os.path.join(folder, settings["input_path"]), os.path.join(work, INPUT))
    elif settings["input"] == "directory":
        os.mkdir(os.path.join(work, INPUT))
    table = os.path.join(work, settings["table"])
    if settings["output"] == "directory":
        os.mkdir(table)
    elif settings["output"] == "dev_full":
        os.symlink("/dev/full", table)
    if "existing" in settings:
        shutil.copyfile(os.path.join(folder, settings["existing"]), table)
    for name, path in settings["files"].items():
        os.makedirs(os.path.dirname(os.path.join(work, name)), exist_ok=True)
        shutil.copyfile(os.path.join(folder, path), os.path.join(work, name))


def command(binary, wine):
    return ["wine", binary] if wine else [binary]


# A wine that hangs (a dialog waiting for a display, a prefix being set up again) must end the
# case instead of the whole run; the program itself finishes in well under a second.
WINE_TIMEOUT = 300


def run_once(binary, wine, work, folder, settings):
    env = dict(os.environ)
    if wine:
        env["WINEDEBUG"] = "-all"
    elif "path" in settings:
        env["PATH"] = os.pathsep.join(os.path.abspath(os.path.join(folder, p))
                                      for p in settings["path"])
    # Output goes to files, not pipes: that is how the program's console output is captured
    # under wine too. Standard input is never the terminal, so the program never waits for Enter.
    stdin = settings.get("stdin")
    # "stdout_to" makes standard output a file of the folder, as a shell's redirection does.
    argv = command(binary, wine) + settings["args"]
    stdout_to = settings.get("stdout_to")
    out_path = os.path.join(work, stdout_to) if stdout_to else None
    append = settings.get("stdout_append", False)
    if stdout_to and wine:
        # A file that Python opens reaches the program under wine as a handle that Windows calls
        # cannot ask about, so Windows' own shell makes the redirection, as a user's would.
        line = " ".join([windows_path(binary)] + settings["args"] + [">>" if append else ">",
                                                                    stdout_to])
        argv = ["wine", "cmd", "/c", line]
        out_file = tempfile.TemporaryFile()
    elif stdout_to:
        out_file = open(out_path, "ab" if append else "wb")
    elif settings.get("stdout_full"):
        out_file = open("/dev/full", "wb")
    else:
        out_file = tempfile.TemporaryFile()
    with out_file as out, tempfile.TemporaryFile() as err, \
            open(os.path.join(folder, stdin) if stdin else os.devnull, "rb") as inp:
        status = subprocess.call(argv, cwd=work, stdin=inp, stdout=out, stderr=err, env=env,
                                 timeout=WINE_TIMEOUT if wine else None)
        err.seek(0)
        if stdout_to:
            out.close()
            with open(out_path, "rb") as f:
                return status, f.read(), err.read()
        if settings.get("stdout_full"):
            return status, b"", err.read()
        out.seek(0)
        return status, out.read(), err.read()


def windows_path(path):
    """The path of a Linux file as a Windows program under wine names it."""
    return "Z:" + path.replace("/", "\\")


def expected_stream(folder, settings, key, wine, work):
    """The exact bytes expected on standard output ("stdout") or error ("stderr")."""
    if key == "stdout" and "stdout_path" in settings:
        with open(os.path.join(folder, settings["stdout_path"]), "rb") as f:
            return f.read()
    if key == "stderr" and "stderr_path" in settings:
        with open(os.path.join(folder, settings["stderr_path"]), "rb") as f:
            text = f.read()
        return text.replace(b"\n", b"\r\n") if wine else text
    # Under wine the program sees the folder through the drive Z:, with backslashes.
    where = "Z:" + work.replace("/", "\\") if wine else work
    text = settings[key].replace("{folder}", where)
    return (text.replace("\n", "\r\n") if wine else text).encode("cp1252")


def check(folder, settings, binary, wine):
    """Returns a list of failures, empty when the case passes."""
    failures = []
    with tempfile.TemporaryDirectory(prefix="ovrgen-e2e-") as work:
        work = os.path.realpath(work)
        prepare(folder, settings, work)
        try:
            for _ in range(settings["runs"]):
                status, stdout, stderr = run_once(binary, wine, work, folder, settings)
        except subprocess.TimeoutExpired:
            return [f"no exit within {WINE_TIMEOUT} s under wine"]
        if status != settings["status"]:
            failures.append(f"exit status {status}, expected {settings['status']}")
        for key, got in (("stdout", stdout), ("stderr", stderr)):
            if key == "stdout" and settings.get("stdout_full"):
                continue
            want = expected_stream(folder, settings, key, wine, work)
            if got != want:
                failures.append(f"{key} {got[:600]!r}, expected {want[:600]!r}")
        # The table is made under another name and renamed into place; nothing of that may stay.
        for name, path in settings.get("after", {}).items():
            with open(os.path.join(folder, path), "rb") as f:
                want = f.read()
            there = os.path.join(work, name)
            if not os.path.isfile(there) or open(there, "rb").read() != want:
                failures.append(f"{name} does not hold the bytes of {path}")
        table = settings["table"]
        strays = sorted(n for n in os.listdir(work) if n.startswith(table) and n != table)
        if strays:
            failures.append(f"files left beside the table: {strays}")
        out_path = os.path.join(work, table)
        if settings["expected"] == "unchecked":
            return failures
        if settings["expected"] == "none":
            if os.path.lexists(out_path):
                failures.append(f"{table} exists but must not")
            return failures
        name = settings["existing"] if settings["expected"] == "existing" else settings["expected"]
        with open(os.path.join(folder, name), "rb") as f:
            want = f.read()
        if not os.path.isfile(out_path):
            failures.append(f"{table} is missing or not a file")
            return failures
        with open(out_path, "rb") as f:
            got = f.read()
        if got != want:
            failures.append(describe_difference(got, want))
    return failures


def describe_difference(got, want):
    got_lines, want_lines = got.split(b"\n"), want.split(b"\n")
    for n, (g, w) in enumerate(zip(got_lines, want_lines), start=1):
        if g != w:
            return f"{OUTPUT} differs at line {n}:\n  got  {g!r}\n  want {w!r}"
    return f"{OUTPUT} has {len(got_lines)} lines, expected {len(want_lines)}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True,
                        help="path of ovrgen (or ovrgen.exe with --wine)")
    parser.add_argument("--wine", action="store_true", help="run a Windows build under wine")
    parser.add_argument("cases", nargs="*", help="case folders (default: every case)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    here = os.path.dirname(os.path.abspath(__file__))
    folders = args.cases or sorted(
        os.path.join(here, "cases", name) for name in os.listdir(os.path.join(here, "cases")))
    report = Report()
    for folder in folders:
        settings = load_case(folder)
        name = os.path.basename(os.path.normpath(folder))
        if args.wine and settings["posix_only"]:
            report.skip(name, "needs Linux-only files")
            continue
        report.check(name, check(folder, settings, binary, args.wine))
    return report.status()


if __name__ == "__main__":
    sys.exit(main())

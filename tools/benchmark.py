#!/usr/bin/env python3
"""Whole-run speed of ovrgen on generated documents, as ratios to yardsticks timed in the same run.

Builds nothing: it runs an existing release binary (by default build/release/ovrgen; build it
with `cmake --preset release && cmake --build --preset release`). For each mix of
tools/gen_document.py (the guideline mix and the outcome-heavy one) and each size it writes a
document into a temporary folder and, run after run in turn on that same file, times:

  - the converter (read, convert, write OvrGen.csv), each run a fresh child process;
  - with --baseline PATH, another build of the converter, alternating with the first;
  - the awk yardstick, which applies none of the rules and only cuts each line's trailing number
    and quotes it:  awk '{sub(/ [0-9]+\r?$/, ""); gsub(/"/, "\"\""); print "0,\"" $0 "\""}'
    writing to a file;
  - `wc -l`, the machine's speed of reading the file.

Timings on a shared machine drift from minute to minute; ratios of runs taken in turn do not, so
the verdict is on ratios: the medians of converter/awk and converter/wc -l, and with --baseline
the median of the per-round ratios converter/baseline. It also prints the peak resident memory
of the converter (ru_maxrss) and its ratio to the input, and the time the converter spends in
fsync and fdatasync, from one more run under strace ("n/a" when the build makes no such call).

With --callgrind it also runs the converter (and the baseline) and the awk yardstick (mawk, the
awk that the figures are kept for) once each under valgrind's callgrind on the same document and
reports the instructions each executed per byte of input, and their ratio. Instruction counts do
not drift with the machine's load: the same build on the same document gives the same count.

The bars, each checked where this run measured it:
  - time: on documents of real size (up to 2 MB) the converter takes at most the awk yardstick's
    time (median of the pairs taken in turn; run at least 21 of them);
  - instructions (--callgrind): at most 0.6 times the awk yardstick's (the aim is 0.4);
  - memory: on documents of 100 MB or more, a peak of at most 1.5 times the input (below that the
    program's own few megabytes weigh more than the document).
With --web it instead times the web page (build/web/page/index.html, or the page named) in
headless Chromium against the converter, run after run in turn on the same document: the page's
own figure for a conversion (the document read, converted and its table in hand as a Blob, which
the page shows) against the converter's whole run as above. It reports the medians, the median of
the per-round ratios page/converter, and the bytes that the page loads; the bar: at most 3 times
the converter's time on documents of real size. It needs Debian's chromium, chromium-driver and
python3-selenium, so run it with /usr/bin/python3 (see tools/web_page.py).
With --web-pdf it times the page on a guideline PDF of 40 pages (tools/make_real_pdfs.py's
guidelines in one OpenDocument file, made a PDF by LibreOffice), from the file given to the table
in hand, PDF.js's reading included, against the console's way for the same PDF, `ovrgen FILE.pdf`.
The bar: the page at most 3 times the console's time. It also needs LibreOffice and poppler-utils
(pdftotext, pdfinfo).
With --pdf it times `ovrgen FILE.pdf` on a guideline PDF of about 50 pages, made the same way,
against `pdftotext -bbox-layout FILE.pdf OUT` alone, the words that the program reads from
pdftotext's pipe and lays out itself: run after run in turn, each a fresh child process, after one
unmeasured run of each. It reports both medians and the median of the per-round ratios
ovrgen/pdftotext with their spread (the least and greatest round, and the quartiles), and the
same for processor time, which the machine's load sways less (ovrgen's includes the pdftotext it
starts and waits for). The bar, on wall time: at
most 1.3 times pdftotext's time, that is the layout and the conversion at most 30 % on top of the
reading of the PDF (run at least 21 rounds). With --callgrind it also counts, one run each, the
instructions of ovrgen's own process (callgrind without --trace-children does not follow it into
the pdftotext it starts) and of `pdftotext -bbox-layout FILE.pdf -`, as ovrgen starts it.

With --compare it times `ovrgen --compare OLD NEW` against converting both drafts, `ovrgen OLD`
then `ovrgen NEW`, on two drafts of each mix and size (by default 2 MB): OLD is the generated
document, NEW the same bytes with COMPARE_EDITS lines of topics, sub-items and outcomes edited,
drawn by the seed: a third with one word replaced by another of the vocabulary, a third removed
and a third moved to another place of the document (draft_edits()). Each round runs the three,
each a fresh child process, after one unmeasured run of each, and gives the ratio of the
comparison's time to the two conversions' together; it reports their medians and the median of
the rounds' ratios with their spread. With --callgrind it also counts, one run each, the
instructions of the comparison and of the two conversions, and their ratio: the figure to quote,
since it does not drift with the machine's load. No bar: the figures are reported.

With --check the exit status is 1 when a bar is missed; otherwise the figures are only reported.
MB here is 1,000,000 bytes.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import gen_document  # noqa: E402

INPUT = "vx4417-strawman.txt"
OUTPUT = "OvrGen.csv"
MB = 1_000_000

BAR_TIME, REAL_SIZE = 1.0, 2 * MB
BAR_INSTRUCTIONS, AIM_INSTRUCTIONS = 0.6, 0.4
BAR_MEMORY, MEMORY_SIZE = 1.5, 100 * MB
BAR_WEB = 3.0
BAR_PDF, PDF_PAGES = 1.3, 50
MIXES = ("guideline", "outcomes")

# The yardstick: what any converter must at least do, cut the margin number and quote the line.
AWK_PROGRAM = r'''{sub(/ [0-9]+\r?$/, ""); gsub(/"/, "\"\""); print "0,\"" $0 "\""}'''
AWK_OUTPUT = "awk.csv"


# Each run is started from a fresh, minimal interpreter: a child inherits the peak memory of the
# process it was forked from (Linux keeps the larger of the two across exec), and this process
# is far larger than the program's own baseline. The launcher forks, times the child from fork to
# exit, and reports its status, its peak resident memory, the wall time and the processor time,
# user and system, of the child and of the children it waited for (ovrgen's pdftotext).
LAUNCHER = r"""
import os, sys, time
null = os.open(os.devnull, os.O_WRONLY)
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    try:
        os.dup2(null, 1)
        os.dup2(null, 2)
        os.execvp(sys.argv[1], sys.argv[1:])
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
elapsed = time.perf_counter() - start
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024, elapsed,
      usage.ru_utime + usage.ru_stime)
"""


def run_child(argv, cwd):
    """Runs one child; returns (wall seconds, exit status, peak RSS in bytes, processor
    seconds)."""
    report = subprocess.run([sys.executable, "-S", "-c", LAUNCHER] + argv, cwd=cwd,
                            capture_output=True, text=True, check=True).stdout.split()
    return float(report[2]), int(report[0]), int(report[1]), float(report[3])


def write_document(path, size, seed, mix):
    with open(path, "wb") as f:
        for piece in gen_document.generate(size, seed, mix):
            f.write(piece)
    return os.path.getsize(path)


def fsync_seconds(binary, cwd):
    """The time one run spends in fsync and fdatasync, summed from strace's <secs>; None when
    the run makes no such call, "no strace" when strace is missing."""
    if shutil.which("strace") is None:
        return "no strace"
    log = os.path.join(cwd, "strace.log")
    subprocess.run(["strace", "-f", "-T", "-e", "trace=fsync,fdatasync", "-o", log, binary],
                   cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(log) as f:
        calls = [re.search(r"<(\d+\.\d+)>\s*$", line) for line in f
                 if re.search(r"\b(fsync|fdatasync)\(", line)]
    os.remove(log)
    seconds = [float(m.group(1)) for m in calls if m]
    return sum(seconds) if seconds else None


def callgrind_instructions(argv, cwd, what, output=os.devnull):
    """The instructions one run of `argv` executes, its standard output written to `output`,
    from callgrind's "Collected" line. The program is started directly, not through a shell,
    so that the count is the program's own."""
    with open(output, "wb") as out:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] +
                             argv, cwd=cwd, stdout=out, stderr=subprocess.PIPE, text=True)
    found = re.search(r"Collected\s*:\s*(\d+)", run.stderr)
    if run.returncode != 0 or found is None:
        raise SystemExit(f"{what} under callgrind ended with status {run.returncode}")
    return int(found.group(1))


def run_ok(argv, cwd, what):
    """Runs one child that must succeed; returns (wall seconds, peak RSS, processor seconds)."""
    elapsed, status, peak, cpu = run_child(argv, cwd)
    if status != 0:
        raise SystemExit(f"{what} ended with status {status}")
    return elapsed, peak, cpu


def measure(binary, baseline, mix, size, runs, seed, work, callgrind):
    folder = os.path.join(work, f"{mix}{size}")
    os.mkdir(folder)
    document = os.path.join(folder, INPUT)
    nbytes = write_document(document, size, seed, mix)
    awk = ["sh", "-c", f"exec awk '{AWK_PROGRAM}' {INPUT} > {AWK_OUTPUT}"]
    wc = ["wc", "-l", INPUT]

    # One run of each first, unmeasured: the file is in the page cache for every measured run,
    # for the converter and the yardsticks alike, so all of them read from memory.
    contenders = [("ovrgen", [binary])] + ([("baseline", [baseline])] if baseline else [])
    contenders += [("awk", awk), ("wc", wc)]
    for name, argv in contenders:
        run_ok(argv, folder, f"{name} on the {mix} {size // MB} MB document")
    output_bytes = os.path.getsize(os.path.join(folder, OUTPUT))
    times = {name: [] for name, _ in contenders}
    peaks = []
    for _ in range(runs):
        for name, argv in contenders:
            elapsed, peak, _ = run_ok(argv, folder, name)
            times[name].append(elapsed)
            if name == "ovrgen":
                peaks.append(peak)
    fsync = fsync_seconds(binary, folder)
    instructions = {}
    if callgrind:
        for name, argv in [("ovrgen", [binary])] + ([("baseline", [baseline])] if baseline else []):
            instructions[name] = callgrind_instructions(argv, folder, name)
        # The yardstick's figures are mawk's, whatever `awk` is on this machine.
        instructions["awk"] = callgrind_instructions(
            ["mawk", AWK_PROGRAM, INPUT], folder, "mawk", os.path.join(folder, AWK_OUTPUT))
    shutil.rmtree(folder)

    median = {name: statistics.median(t) for name, t in times.items()}
    result = {
        "label": f"{mix} {size / MB:g} MB",
        "input": nbytes,
        "output": output_bytes,
        "median": median["ovrgen"],
        "min": min(times["ovrgen"]),
        "max": max(times["ovrgen"]),
        "mbps": nbytes / MB / median["ovrgen"],
        "peak": max(peaks),
        "ratio": max(peaks) / nbytes,
        "awk": median["awk"],
        "wc": median["wc"],
        "vs_awk": statistics.median(a / b for a, b in zip(times["ovrgen"], times["awk"])),
        "vs_wc": statistics.median(a / b for a, b in zip(times["ovrgen"], times["wc"])),
        "fsync": fsync,
    }
    for name, count in instructions.items():
        result[f"ir_{name}"] = count / nbytes
    if baseline:
        result["baseline"] = median["baseline"]
        result["vs_baseline"] = statistics.median(
            a / b for a, b in zip(times["ovrgen"], times["baseline"]))
    return result


def fsync_cell(r):
    if r["fsync"] is None:
        return "n/a"
    if isinstance(r["fsync"], str):
        return r["fsync"]
    return f"{r['fsync']:.4f}"


def show(results):
    rows = [
        ("input size (MB)", lambda r: f"{r['input'] / MB:.1f}"),
        ("output size (MB)", lambda r: f"{r['output'] / MB:.1f}"),
        ("ovrgen median (s)", lambda r: f"{r['median']:.3f}"),
        ("ovrgen min..max (s)", lambda r: f"{r['min']:.3f}..{r['max']:.3f}"),
        ("ovrgen in fsync (s)", fsync_cell),
        ("throughput (MB/s)", lambda r: f"{r['mbps']:.1f}"),
        ("peak RSS (MB)", lambda r: f"{r['peak'] / MB:.1f}"),
        ("peak RSS / input", lambda r: f"{r['ratio']:.2f}x"),
        ("awk median (s)", lambda r: f"{r['awk']:.3f}"),
        ("wc -l median (s)", lambda r: f"{r['wc']:.4f}"),
        ("ovrgen / awk", lambda r: f"{r['vs_awk']:.3f}"),
        ("ovrgen / wc -l", lambda r: f"{r['vs_wc']:.1f}"),
    ]
    if "baseline" in results[0]:
        rows += [("baseline median (s)", lambda r: f"{r['baseline']:.3f}"),
                 ("ovrgen / baseline", lambda r: f"{r['vs_baseline']:.3f}")]
    if "ir_ovrgen" in results[0]:
        rows += [("ovrgen instr/byte", lambda r: f"{r['ir_ovrgen']:.1f}")]
        if "ir_baseline" in results[0]:
            rows += [("baseline instr/byte", lambda r: f"{r['ir_baseline']:.1f}")]
        rows += [("awk instr/byte", lambda r: f"{r['ir_awk']:.1f}"),
                 ("ovrgen / awk (instr)", lambda r: f"{r['ir_ovrgen'] / r['ir_awk']:.3f}")]
    print(f"{'':22}" + "".join(f"{r['label']:>20}" for r in results))
    for label, cell in rows:
        print(f"{label:22}" + "".join(f"{cell(r):>20}" for r in results))


def verdict(results):
    """Prints each bar that this run measured, met or missed; returns whether all were met."""
    checks = []
    real = [r for r in results if r["input"] <= REAL_SIZE * 1.05]
    if real:
        worst = max(r["vs_awk"] for r in real)
        checks.append((f"time {worst:.3f}x the awk yardstick at worst on documents of real size "
                       f"(bar {BAR_TIME:g})", worst <= BAR_TIME))
    counted = [r for r in results if "ir_ovrgen" in r]
    if counted:
        worst = max(r["ir_ovrgen"] / r["ir_awk"] for r in counted)
        checks.append((f"instructions {worst:.3f}x the awk yardstick's at worst (bar "
                       f"{BAR_INSTRUCTIONS:g}, aim {AIM_INSTRUCTIONS:g})",
                       worst <= BAR_INSTRUCTIONS))
    large = [r for r in results if r["input"] >= MEMORY_SIZE * 0.95]
    if large:
        worst = max(r["ratio"] for r in large)
        checks.append((f"peak memory {worst:.2f}x the input at worst on documents of 100 MB or "
                       f"more (bar {BAR_MEMORY:g}x)", worst <= BAR_MEMORY))
    for text, met in checks:
        print(f"{text}: {'meets' if met else 'MISSES'} the bar")
    return all(met for _, met in checks)


def measure_web(binary, page, mix, size, runs, seed, work):
    """The page against the converter on one document, in turn; the page must give the same
    table."""
    folder = os.path.join(work, f"web-{mix}{size}")
    os.mkdir(folder)
    document = os.path.join(folder, INPUT)
    nbytes = write_document(document, size, seed, mix)
    # One run of each first, unmeasured: the file is in the page cache, and the page's WebAssembly
    # has been compiled by its optimising tier, as it is after a user's first document.
    run_ok([binary], folder, f"ovrgen on the {mix} {size // MB} MB document")
    for _ in range(2):
        shown = page.convert(document)
        if shown["error"] is not None:
            raise SystemExit(f"the page says: {shown['error']}")
    with open(os.path.join(folder, OUTPUT), "rb") as f:
        if page.download("descarga", OUTPUT) != f.read():
            raise SystemExit(f"the page's table of the {mix} document differs from ovrgen's")
    native, web = [], []
    for _ in range(runs):
        native.append(run_ok([binary], folder, "ovrgen")[0])
        page.convert(document)
        web.append(page.timing())
    shutil.rmtree(folder)
    return {
        "label": f"{mix} {size / MB:g} MB",
        "input": nbytes,
        "native": statistics.median(native),
        "page": statistics.median(web),
        "page_min": min(web),
        "page_max": max(web),
        "vs_native": statistics.median(w / n for w, n in zip(web, native)),
    }


def show_web(results, loads):
    rows = [
        ("input size (MB)", lambda r: f"{r['input'] / MB:.1f}"),
        ("ovrgen median (s)", lambda r: f"{r['native']:.3f}"),
        ("page median (s)", lambda r: f"{r['page']:.3f}"),
        ("page min..max (s)", lambda r: f"{r['page_min']:.3f}..{r['page_max']:.3f}"),
        ("page / ovrgen", lambda r: f"{r['vs_native']:.2f}"),
    ]
    print(f"{'':22}" + "".join(f"{r['label']:>20}" for r in results))
    for label, cell in rows:
        print(f"{label:22}" + "".join(f"{cell(r):>20}" for r in results))
    print("the page loads " + ", ".join(f"{name} {n:,}" for name, n in loads.items()) +
          f": {sum(loads.values()):,} bytes")


def verdict_web(results):
    real = [r for r in results if r["input"] <= REAL_SIZE * 1.05]
    if not real:
        return True
    worst = max(r["vs_native"] for r in real)
    met = worst <= BAR_WEB
    print(f"page {worst:.2f}x the converter's time at worst on documents of real size (bar "
          f"{BAR_WEB:g}): {'meets' if met else 'MISSES'} the bar")
    return met


def run_web(binary, index, args, sizes, mixes):
    import web_page

    lacking = web_page.missing()
    if lacking:
        raise SystemExit(f"--web needs the Debian packages {' '.join(lacking)}; run it with "
                         "/usr/bin/python3")
    if not os.path.isfile(index):
        raise SystemExit(f"no page at {index}: cmake --workflow --preset web")
    folder = os.path.dirname(index)
    loads = {name: os.path.getsize(os.path.join(folder, name))
             for name in ("index.html", "style.css", "page.js", "worker.js")}
    print(f"binary {binary}, page {index}, {args.runs} runs per document, seed {args.seed}")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work, \
            web_page.WebPage(index) as page:
        results = [measure_web(binary, page, mix, size, args.runs, args.seed, work)
                   for mix in mixes for size in sizes]
    show_web(results, loads)
    return verdict_web(results)


def guideline_pdf(folder, pages):
    """A guideline PDF of about `pages` pages: the areas of tools/make_real_pdfs.py's guidelines of
    seeds 1, 2, ... in one OpenDocument file, which LibreOffice makes a PDF. Returns its path and
    its page count."""
    import math
    import make_real_pdfs

    count, got = 1, 0
    while True:
        g = make_real_pdfs.guideline(1, "guideline")
        for seed in range(2, count + 1):
            g.areas += make_real_pdfs.guideline(seed, "guideline").areas
        odt = os.path.join(folder, "guideline.odt")
        with open(odt, "wb") as f:
            f.write(make_real_pdfs.odt_bytes(g))
        make_real_pdfs.to_pdf([odt], folder)
        pdf = os.path.join(folder, "guideline.pdf")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True)
        got = int(re.search(r"^Pages:\s+(\d+)", info.stdout, re.M).group(1))
        if got >= pages:
            return pdf, got
        count = max(count + 1, math.ceil(count * pages / got))


def pdf_tools_missing():
    """The programs that making and reading a guideline PDF needs and this machine lacks."""
    return [t for t in ("soffice", "pdftotext", "pdfinfo") if shutil.which(t) is None]


def run_web_pdf(binary, index, args):
    """The page against the console on a guideline PDF of 40 pages, in turn: the page's own figure
    (from the file given to the table in hand, the reading of the PDF by PDF.js included) against
    the console's way for the same PDF, `ovrgen FILE.pdf`."""
    import web_page

    lacking = web_page.missing() + pdf_tools_missing()
    if lacking:
        raise SystemExit(f"--web-pdf needs {' '.join(lacking)}; run it with /usr/bin/python3")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work, \
            web_page.WebPage(index) as page:
        pdf, pages = guideline_pdf(work, 40)
        console = [binary, os.path.basename(pdf)]
        run_ok(console, work, "ovrgen on the guideline PDF")  # unmeasured, as the page's first two
        for _ in range(2):  # unmeasured, as in measure_web
            shown = page.convert(pdf)
            if shown["error"] is not None:
                raise SystemExit(f"the page says: {shown['error']}")
        native, web = [], []
        for _ in range(args.runs):
            native.append(run_ok(console, work, "ovrgen on the guideline PDF")[0])
            page.convert(pdf)
            web.append(page.timing())
        ratio = statistics.median(w / n for w, n in zip(web, native))
        size = os.path.getsize(pdf)
    print(f"a guideline PDF of {pages} pages ({size:,} bytes), {args.runs} runs")
    print(f"console (ovrgen {os.path.basename(pdf)}): median {statistics.median(native):.3f} s")
    print(f"page (PDF.js, then the layout and conversion): median "
          f"{statistics.median(web):.3f} s, {min(web):.3f}..{max(web):.3f} s")
    met = ratio <= BAR_WEB
    print(f"page / console {ratio:.2f} (bar {BAR_WEB:g}): {'meets' if met else 'MISSES'} the bar")
    return met


def quartiles(values):
    """The first and third quartiles of `values` (at least two)."""
    cuts = statistics.quantiles(values, n=4, method="inclusive")
    return cuts[0], cuts[2]


def run_pdf(binary, args):
    """`ovrgen FILE.pdf` against `pdftotext -bbox-layout FILE.pdf OUT` alone on a guideline PDF of
    about PDF_PAGES pages, in turn; with --callgrind, the instructions of each, one run each."""
    lacking = pdf_tools_missing()
    if lacking:
        raise SystemExit(f"--pdf needs {' '.join(lacking)}: apt-get install libreoffice-writer "
                         "poppler-utils")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work:
        pdf, pages = guideline_pdf(work, PDF_PAGES)
        name = os.path.basename(pdf)
        ovrgen = [binary, name]
        # The yardstick writes its XHTML to a file, as ovrgen writes its table to one.
        pdftotext = ["pdftotext", "-bbox-layout", name, "words.html"]
        # One run of each first, unmeasured: the PDF is in the page cache for every measured run.
        run_ok(ovrgen, work, f"ovrgen {name}")
        run_ok(pdftotext, work, "pdftotext -bbox-layout")
        # The table of a PDF is named after it.
        with open(os.path.join(work, os.path.splitext(name)[0] + ".csv"), "rb") as f:
            rows = f.read().count(b"\n")
        times = {"ovrgen": [], "pdftotext": []}
        cpu = {"ovrgen": [], "pdftotext": []}
        for _ in range(args.runs):
            for key, argv in (("ovrgen", ovrgen), ("pdftotext", pdftotext)):
                elapsed, _, seconds = run_ok(argv, work, " ".join(argv[:2]))
                times[key].append(elapsed)
                cpu[key].append(seconds)
        instructions = {}
        if args.callgrind:
            instructions["ovrgen"] = callgrind_instructions(ovrgen, work, "ovrgen")
            instructions["pdftotext"] = callgrind_instructions(
                ["pdftotext", "-bbox-layout", name, "-"], work, "pdftotext -bbox-layout")
        size = os.path.getsize(pdf)
    ratios = [a / b for a, b in zip(times["ovrgen"], times["pdftotext"])]
    ratio = statistics.median(ratios)
    print(f"binary {binary}, a guideline PDF of {pages} pages ({size:,} bytes, a table of {rows} "
          f"rows), {args.runs} rounds in turn")
    for label, key in (("ovrgen FILE.pdf", "ovrgen"), ("pdftotext -bbox-layout", "pdftotext")):
        t = times[key]
        print(f"{label:24} median {statistics.median(t):.3f} s, {min(t):.3f}..{max(t):.3f} s")
    spread = (f", quartiles {quartiles(ratios)[0]:.3f}..{quartiles(ratios)[1]:.3f}"
              if len(ratios) >= 2 else "")
    print(f"ovrgen / pdftotext: median of the rounds {ratio:.3f}, {min(ratios):.3f}.."
          f"{max(ratios):.3f}{spread}")
    # Processor time drifts less than wall time with the machine's load, so it shows whether a
    # missed bar is the program's cost or the machine's; the bar stays on wall time.
    cpu_ratios = [a / b for a, b in zip(cpu["ovrgen"], cpu["pdftotext"]) if b > 0]
    if cpu_ratios:
        print(f"processor time (user and system, pdftotext's within ovrgen's): ovrgen "
              f"{statistics.median(cpu['ovrgen']):.3f} s, pdftotext "
              f"{statistics.median(cpu['pdftotext']):.3f} s, median of the rounds' ratios "
              f"{statistics.median(cpu_ratios):.3f}, {min(cpu_ratios):.3f}..{max(cpu_ratios):.3f}")
    if instructions:
        own, reader = instructions["ovrgen"], instructions["pdftotext"]
        print(f"instructions: ovrgen's own process {own:,}, pdftotext -bbox-layout {reader:,}; "
              f"ovrgen's own {own / reader:.3f}x pdftotext's, {own / (own + reader):.1%} of "
              f"the whole")
    met = ratio <= BAR_PDF
    print(f"ovrgen {ratio:.3f}x pdftotext -bbox-layout's time (bar {BAR_PDF:g}): "
          f"{'meets' if met else 'MISSES'} the bar")
    return met


# How many element lines NEW changes of OLD in --compare, and the words a rewording replaces.
COMPARE_EDITS = 24
COMPARE_WORDS = gen_document.ADJECTIVES


def element_kind(line):
    """What a line of a generated document is: "t" a topic, "s" a sub-item, "o" a numbered
    outcome, None anything else."""
    if line.startswith(b"\x95 "):
        return "t"
    if line.startswith(b"o "):
        return "s"
    return "o" if re.match(rb"\d+\. ", line) else None


def draft_edits(document, seed):
    """NEW for --compare: `document` (bytes, CR LF lines) with COMPARE_EDITS lines of topics,
    sub-items and outcomes, drawn by `seed`, edited: a third with one of the vocabulary's
    adjectives replaced by another, a third removed, a third moved to the place of another line
    of its kind (a topic among topics, where the rules still take it for one). Returns NEW's
    bytes."""
    import random

    rng = random.Random(f"benchmark --compare {seed}")
    lines = document.split(b"\r\n")
    elements = [n for n, line in enumerate(lines) if element_kind(line)]
    chosen = rng.sample(elements, COMPARE_EDITS)
    third = COMPARE_EDITS // 3
    reworded, removed, moved = chosen[:third], set(chosen[third:2 * third]), chosen[2 * third:]
    for n in reworded:
        words = lines[n].split(b" ")
        spots = [k for k, w in enumerate(words) if w.decode("cp1252") in COMPARE_WORDS]
        if spots:
            k = rng.choice(spots)
            words[k] = rng.choice([w for w in COMPARE_WORDS if w != words[k].decode()]).encode()
            lines[n] = b" ".join(words)
    # Each moved line goes before another line of its kind, drawn among those left in place.
    places = {}
    for n in moved:
        kind = element_kind(lines[n])
        places[rng.choice([e for e in elements if element_kind(lines[e]) == kind
                           and e not in removed and e not in moved and e not in places])] = n
    out = []
    for n, line in enumerate(lines):
        if n in places:
            out.append(lines[places[n]])
        if n not in removed and n not in moved:
            out.append(line)
    return b"\r\n".join(out)


def measure_compare(binary, mix, size, args, work):
    """The comparison of two drafts against the conversion of both, in turn; with --callgrind the
    instructions of each."""
    folder = os.path.join(work, f"compare-{mix}{size}")
    os.mkdir(folder)
    old = os.path.join(folder, "old.txt")
    nbytes = write_document(old, size, args.seed, mix)
    with open(old, "rb") as f:
        new = draft_edits(f.read(), args.seed)
    with open(os.path.join(folder, "new.txt"), "wb") as f:
        f.write(new)
    compare = [binary, "--compare", "old.txt", "new.txt"]
    convert_old, convert_new = [binary, "old.txt"], [binary, "new.txt"]
    said = subprocess.run(compare, cwd=folder, capture_output=True, text=True, errors="replace")
    if said.returncode != 0:
        raise SystemExit(f"ovrgen --compare ended with status {said.returncode}: {said.stderr}")
    changes = re.search(r"changes written to \S+ \((\d+) rows\)", said.stderr)
    for argv in (convert_old, convert_new):  # unmeasured, as the comparison's run above
        run_ok(argv, folder, " ".join(argv[1:]))
    times = {"compare": [], "both": []}
    for _ in range(args.runs):
        times["compare"].append(run_ok(compare, folder, "ovrgen --compare")[0])
        times["both"].append(run_ok(convert_old, folder, "ovrgen old.txt")[0]
                             + run_ok(convert_new, folder, "ovrgen new.txt")[0])
    result = {"label": f"{mix} {size / MB:g} MB", "input": nbytes, "new": len(new),
              "changes": changes.group(1) if changes else "?",
              "compare": statistics.median(times["compare"]),
              "both": statistics.median(times["both"]),
              "ratios": [a / b for a, b in zip(times["compare"], times["both"])]}
    if args.callgrind:
        result["ir_compare"] = callgrind_instructions(compare, folder, "ovrgen --compare")
        result["ir_both"] = sum(callgrind_instructions(argv, folder, " ".join(argv))
                                for argv in (convert_old, convert_new))
    shutil.rmtree(folder)
    return result


def run_compare(binary, args, sizes, mixes):
    print(f"binary {binary}, {args.runs} rounds per pair of drafts, seed {args.seed}; NEW is OLD "
          f"with {COMPARE_EDITS} element lines reworded, removed or moved among their kind")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work:
        for mix in mixes:
            for size in sizes:
                r = measure_compare(binary, mix, size, args, work)
                ratios = r["ratios"]
                spread = (f", quartiles {quartiles(ratios)[0]:.3f}..{quartiles(ratios)[1]:.3f}"
                          if len(ratios) >= 2 else "")
                print(f"{r['label']}: OLD {r['input']:,} bytes, NEW {r['new']:,} bytes, "
                      f"{r['changes']} change rows")
                print(f"  ovrgen --compare OLD NEW       median {r['compare']:.3f} s")
                print(f"  ovrgen OLD; ovrgen NEW         median {r['both']:.3f} s")
                print(f"  compare / both (time)          median of the rounds "
                      f"{statistics.median(ratios):.3f}, {min(ratios):.3f}..{max(ratios):.3f}"
                      f"{spread}")
                if "ir_compare" in r:
                    print(f"  instructions: compare {r['ir_compare']:,}, both {r['ir_both']:,}, "
                          f"compare / both {r['ir_compare'] / r['ir_both']:.3f}")
    return True


def default_page():
    """The web build's page."""
    return os.path.join(ROOT, "build", "web", "page", "index.html")


def default_binary():
    """The release build's program, at the top of its build folder."""
    return os.path.join(ROOT, "build", "release", "ovrgen")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=default_binary(),
                        help="the ovrgen to measure (default: %(default)s)")
    parser.add_argument("--baseline", metavar="PATH",
                        help="another ovrgen build, run in turn with the first; prints the ratio")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per size (default 5)")
    parser.add_argument("--mixes", default=",".join(MIXES),
                        help="comma-separated document mixes (default: %(default)s)")
    parser.add_argument("--sizes",
                        help="comma-separated document sizes, a bare number meaning MB, as in "
                             "--sizes 2,10 (default: 10MB,100MB; with --compare 2MB)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the documents (default 1)")
    parser.add_argument("--check", action="store_true", help="exit 1 when the bar is missed")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count the instructions per byte of the converter, the "
                             "baseline and the awk yardstick (mawk) under valgrind's callgrind, "
                             "one run each")
    parser.add_argument("--web", nargs="?", const=default_page(), metavar="INDEX_HTML",
                        help="time the web page against the converter instead (default page: "
                             "build/web/page/index.html)")
    parser.add_argument("--web-pdf", nargs="?", const=default_page(), metavar="INDEX_HTML",
                        help="time the web page against the console on a guideline PDF of 40 "
                             "pages instead (default page: build/web/page/index.html)")
    parser.add_argument("--compare", action="store_true",
                        help="time `ovrgen --compare OLD NEW` against `ovrgen OLD; ovrgen NEW` on "
                             "two drafts of each mix and size instead")
    parser.add_argument("--pdf", action="store_true",
                        help="time `ovrgen FILE.pdf` against `pdftotext -bbox-layout` alone on a "
                             "guideline PDF of about 50 pages instead")
    args = parser.parse_args()

    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        raise SystemExit(f"no program at {binary}: build the release preset first, "
                         "or name one with --binary")
    baseline = os.path.abspath(args.baseline) if args.baseline else None
    if baseline and not os.access(baseline, os.X_OK):
        raise SystemExit(f"no program at {baseline}")
    default_sizes = "2MB" if args.compare else "10MB,100MB"
    sizes = [gen_document.parse_size(s + "MB" if s.strip().isdigit() else s)
             for s in (args.sizes or default_sizes).split(",")]
    if args.callgrind:
        # --pdf compares with pdftotext, --compare with the conversions, not with awk.
        for tool in ("valgrind",) if args.pdf or args.compare else ("valgrind", "mawk"):
            if shutil.which(tool) is None:
                raise SystemExit(f"--callgrind needs {tool}: apt-get install {tool}")
    mixes = args.mixes.split(",")
    if args.compare:
        run_compare(binary, args, sizes, mixes)
        return 0
    if args.pdf:
        ok = run_pdf(binary, args)
        return 0 if ok or not args.check else 1
    if args.web_pdf:
        ok = run_web_pdf(binary, os.path.abspath(args.web_pdf), args)
        return 0 if ok or not args.check else 1
    if args.web:
        ok = run_web(binary, os.path.abspath(args.web), args, sizes, mixes)
        return 0 if ok or not args.check else 1
    print(f"binary {binary}" + (f", baseline {baseline}" if baseline else "") +
          f", {args.runs} runs per document, seed {args.seed}")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work:
        results = [measure(binary, baseline, mix, size, args.runs, args.seed, work, args.callgrind)
                   for mix in mixes for size in sizes]
    show(results)
    ok = verdict(results)
    return 0 if ok or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())

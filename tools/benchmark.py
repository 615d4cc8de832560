#!/usr/bin/env python3
"""Whole-run throughput of ovrgen on generated documents of 10 MB and 100 MB.

Builds nothing: it runs an existing release binary (by default build/release/ovrgen; build it
with `cmake --preset release && cmake --build --preset release`). For each size it writes a
document with tools/gen_document.py into a temporary folder, runs the program there several
times, each run a fresh child process, and prints side by side:

  - the median wall time of a whole run (read, convert, write OvrGen.csv) and its throughput;
  - the peak resident memory of the run (ru_maxrss of that child) and its ratio to the input;
  - the median time of `wc -l` on the same file, the machine's speed of reading it, and how many
    times longer the conversion takes.

The bar: at least 100 MB/s end to end and a peak memory of at most 3 times the input (the aim is
200 MB/s and 2 times). With --check the exit status is 1 when the bar is missed; otherwise the
figures are only reported. MB here is 1,000,000 bytes.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import gen_document  # noqa: E402

INPUT = "vx4417-strawman.txt"
OUTPUT = "OvrGen.csv"
MB = 1_000_000

BAR_MBPS, AIM_MBPS = 100.0, 200.0
BAR_MEMORY, AIM_MEMORY = 3.0, 2.0


# Each run is started from a fresh, minimal interpreter: a child inherits the peak memory of the
# process it was forked from (Linux keeps the larger of the two across exec), and this process
# is far larger than the program's own baseline. The launcher forks, times the child from fork to
# exit, and reports its status, its peak resident memory and the wall time.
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
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss * 1024, elapsed)
"""


def run_child(argv, cwd):
    """Runs one child; returns (wall seconds, exit status, peak RSS in bytes)."""
    report = subprocess.run([sys.executable, "-S", "-c", LAUNCHER] + argv, cwd=cwd,
                            capture_output=True, text=True, check=True).stdout.split()
    return float(report[2]), int(report[0]), int(report[1])


def write_document(path, size, seed):
    with open(path, "wb") as f:
        for piece in gen_document.generate(size, seed):
            f.write(piece)
    return os.path.getsize(path)


def measure(binary, size, runs, seed, work):
    folder = os.path.join(work, f"doc{size}")
    os.mkdir(folder)
    document = os.path.join(folder, INPUT)
    nbytes = write_document(document, size, seed)

    # One run first, unmeasured: the file is in the page cache for every measured run, as it is
    # for `wc -l`, so both read from memory and the comparison is fair.
    _, status, _ = run_child([binary], folder)
    if status != 0:
        raise SystemExit(f"{binary} ended with status {status} on the {size // MB} MB document")
    times, peaks = [], []
    for _ in range(runs):
        elapsed, status, peak = run_child([binary], folder)
        if status != 0:
            raise SystemExit(f"{binary} ended with status {status}")
        times.append(elapsed)
        peaks.append(peak)
    wc_times = [run_child(["wc", "-l", INPUT], folder)[0] for _ in range(runs)]
    output_bytes = os.path.getsize(os.path.join(folder, OUTPUT))
    shutil.rmtree(folder)

    median = statistics.median(times)
    wc_median = statistics.median(wc_times)
    return {
        "input": nbytes,
        "output": output_bytes,
        "median": median,
        "min": min(times),
        "max": max(times),
        "mbps": nbytes / MB / median,
        "peak": max(peaks),
        "ratio": max(peaks) / nbytes,
        "wc": wc_median,
        "wc_mbps": nbytes / MB / wc_median,
        "slower": median / wc_median,
    }


def show(sizes, results):
    rows = [
        ("input size (MB)", lambda r: f"{r['input'] / MB:.1f}"),
        ("output size (MB)", lambda r: f"{r['output'] / MB:.1f}"),
        ("ovrgen median (s)", lambda r: f"{r['median']:.3f}"),
        ("ovrgen min..max (s)", lambda r: f"{r['min']:.3f}..{r['max']:.3f}"),
        ("throughput (MB/s)", lambda r: f"{r['mbps']:.1f}"),
        ("peak RSS (MB)", lambda r: f"{r['peak'] / MB:.1f}"),
        ("peak RSS / input", lambda r: f"{r['ratio']:.2f}x"),
        ("wc -l median (s)", lambda r: f"{r['wc']:.4f}"),
        ("wc -l speed (MB/s)", lambda r: f"{r['wc_mbps']:.0f}"),
        ("ovrgen / wc -l time", lambda r: f"{r['slower']:.1f}x"),
    ]
    header = "".join(f"{gen_document_label(s):>18}" for s in sizes)
    print(f"{'':24}{header}")
    for label, cell in rows:
        print(f"{label:24}" + "".join(f"{cell(r):>18}" for r in results))
    if len(results) >= 2:
        first, last = results[0], results[-1]
        print(f"{'time grows by':24}{last['median'] / first['median']:>18.2f}x"
              f" for {last['input'] / first['input']:.2f}x the input (linear: equal factors)")


def gen_document_label(size):
    return f"{size / MB:g} MB"


def verdict(results):
    worst_mbps = min(r["mbps"] for r in results)
    worst_ratio = max(r["ratio"] for r in results)
    ok = worst_mbps >= BAR_MBPS and worst_ratio <= BAR_MEMORY
    print(f"throughput {worst_mbps:.1f} MB/s (bar {BAR_MBPS:g}, aim {AIM_MBPS:g}): "
          f"{'meets' if worst_mbps >= BAR_MBPS else 'MISSES'} the bar")
    print(f"peak memory {worst_ratio:.2f}x the input (bar {BAR_MEMORY:g}x, aim {AIM_MEMORY:g}x): "
          f"{'meets' if worst_ratio <= BAR_MEMORY else 'MISSES'} the bar")
    return ok


def default_binary():
    """The release build's program, at the top of its build folder."""
    return os.path.join(ROOT, "build", "release", "ovrgen")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=default_binary(),
                        help="the ovrgen to measure (default: %(default)s)")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per size (default 5)")
    parser.add_argument("--sizes", default="10MB,100MB",
                        help="comma-separated document sizes (default: %(default)s)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the documents (default 1)")
    parser.add_argument("--check", action="store_true", help="exit 1 when the bar is missed")
    args = parser.parse_args()

    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        raise SystemExit(f"no program at {binary}: build the release preset first, "
                         "or name one with --binary")
    sizes = [gen_document.parse_size(s) for s in args.sizes.split(",")]
    print(f"binary {binary}, {args.runs} runs per size, seed {args.seed}")
    with tempfile.TemporaryDirectory(prefix="ovrgen-bench-") as work:
        results = [measure(binary, size, args.runs, args.seed, work) for size in sizes]
    show(sizes, results)
    ok = verdict(results)
    return 0 if ok or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())

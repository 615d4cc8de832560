#!/usr/bin/env bash
# Fuzzes the converter for a bounded time: builds the `fuzz` preset (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer), seeds a fresh corpus with every document the
# tests already use, and runs the fuzz target.
#
# Usage: tools/fuzz.sh [SECONDS]      (default 120)
#
# When the fuzzer finds an input that crashes, breaks a promise of the target, leaks, runs out of
# memory or hangs, the input is copied into tests/hostile/fuzz_regressions/ (named after its
# SHA-1) and the script fails. From then on the hostile test suite replays that file through the
# real program on every test run, so a fault once found stays covered.
set -euo pipefail

seconds="${1:-120}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
fuzzer="$root/build/fuzz/fuzz/ovrgen_fuzz"
regressions="$root/tests/hostile/fuzz_regressions"

work="$(mktemp -d -t ovrgen-fuzz.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

# Seeds: the end-to-end inputs, the sample document and every earlier finding.
n=0
for seed in tests/e2e/cases/*/input.txt sample/*.txt "$regressions"/*; do
  [[ -f "$seed" && "$(basename "$seed")" != .gitkeep ]] || continue
  cp "$seed" "$work/corpus/seed-$n"
  n=$((n + 1))
done
echo "fuzzing for ${seconds}s from $n seed documents"

status=0
"$fuzzer" "$work/corpus" \
  -dict="$root/fuzz/ovrgen.dict" \
  -max_total_time="$seconds" \
  -max_len=16384 \
  -timeout=20 \
  -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  >"$work/fuzz.log" 2>&1 || status=$?
tail -n 25 "$work/fuzz.log"

found=0
for artifact in "$work"/artifacts/*; do
  [[ -f "$artifact" ]] || continue
  name="$(sha1sum "$artifact" | cut -c1-40)"
  kind="$(basename "$artifact")"
  kind="${kind%%-*}"
  mkdir -p "$regressions"
  cp "$artifact" "$regressions/$kind-$name"
  echo "FOUND ($kind): kept as tests/hostile/fuzz_regressions/$kind-$name"
  od -A d -c "$artifact" | head -n 20
  found=$((found + 1))
done

if ((status != 0 || found != 0)); then
  echo "fuzzing failed (fuzzer status $status, $found input(s) kept); full log above" >&2
  exit 1
fi
echo "fuzzing passed: no crash, no sanitizer report, no broken promise in ${seconds}s"

#!/usr/bin/env bash
# Fuzzes the converter for a bounded time: builds the `fuzz` preset (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs its four targets one after the other, the
# time split evenly between them:
#
#   ovrgen_fuzz             the whole conversion: a valid table that reads back as the rows, no
#                           description twice in a row, and the redistribution's rule;
#   ovrgen_fuzz_primitivas  the search, replacement, huella skip and number stripping against their
#                           reference versions (tests/referencia);
#   ovrgen_fuzz_preparar    --prepare (CR LF line ends only, no form feed, no indented line, no
#                           padding), with and without --join-wrapped (the same lines, changed
#                           only where an element continues), and the warnings' checks;
#   ovrgen_fuzz_pdf         the reading of pdftotext -bbox-layout's words and their layout (words
#                           with text and finite boxes; CR LF line ends only, every line ending in
#                           its margin number from 100001 in order; the same text every time).
#
# Each starts from its minimised corpus in the repository (fuzz/corpus/TARGET/); the whole
# conversion and --prepare also from every document the tests already use, and the PDF layout from
# the inputs it once failed on (tests/hostile/fuzz_regressions/).
#
# The PDF layout takes inputs up to 32 KB, twice the others' bound: pdftotext's XHTML spends some
# 100 bytes on each word's box, and the furniture that the layout takes away only shows over
# several pages.
#
# Usage: tools/fuzz.sh [--merge] [SECONDS]      (default 120 in all)
#
# --merge adds what the run found that reaches new code to fuzz/corpus/TARGET/ (libFuzzer's
# -merge=1, which keeps the corpus minimal); commit the new files. Without it the corpus in the
# repository is left as it is.
#
# When the fuzzer finds an input that crashes, breaks a promise of a target, leaks, runs out of
# memory or hangs, the input is copied into tests/hostile/fuzz_regressions/ (named after the target
# and its SHA-1) and the script fails. From then on the test suite replays that file through the
# replay program of its target on every test run (and the whole conversion's finds also through
# the real program, in the hostile suite), so a fault once found stays covered.
set -euo pipefail

merge=0
if [[ "${1:-}" == "--merge" ]]; then
  merge=1
  shift
fi
seconds="${1:-120}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 4)); then
  echo "usage: $0 [--merge] [SECONDS]   (at least 4)" >&2
  exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
regressions="$root/tests/hostile/fuzz_regressions"

work="$(mktemp -d -t ovrgen-fuzz.XXXXXX)"
trap 'rm -rf "$work"' EXIT

failed=0
# fuzz TARGET SECONDS MAX_LEN [SEED FILES...]
fuzz() {
  local target="$1" budget="$2" max_len="$3"
  shift 3
  local fuzzer="$root/build/fuzz/fuzz/$target"
  local corpus="$work/$target/corpus" artifacts="$work/$target/artifacts"
  local kept="$root/fuzz/corpus/$target"
  mkdir -p "$corpus" "$artifacts"
  local n=0 seed
  for seed in "$kept"/* "$@"; do
    [[ -f "$seed" && "$(basename "$seed")" != .gitkeep ]] || continue
    cp "$seed" "$corpus/seed-$n"
    n=$((n + 1))
  done
  echo "== $target: fuzzing for ${budget}s from $n seed inputs"

  local status=0
  "$fuzzer" "$corpus" \
    -dict="$root/fuzz/ovrgen.dict" \
    -max_total_time="$budget" \
    -max_len="$max_len" \
    -timeout=20 \
    -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" \
    -print_final_stats=1 \
    >"$work/$target.log" 2>&1 || status=$?
  tail -n 12 "$work/$target.log"

  local found=0 artifact name kind
  for artifact in "$artifacts"/*; do
    [[ -f "$artifact" ]] || continue
    name="$(sha1sum "$artifact" | cut -c1-40)"
    kind="$(basename "$artifact")"
    kind="${kind%%-*}"
    mkdir -p "$regressions"
    cp "$artifact" "$regressions/$target-$kind-$name"
    echo "FOUND ($target, $kind): kept as tests/hostile/fuzz_regressions/$target-$kind-$name"
    od -A d -c "$artifact" | head -n 20
    found=$((found + 1))
  done
  if ((status != 0 || found != 0)); then
    echo "$target failed (fuzzer status $status, $found input(s) kept)" >&2
    failed=1
    return
  fi
  if ((merge)); then
    mkdir -p "$kept"
    local before
    before=$(find "$kept" -type f | wc -l)
    "$fuzzer" -merge=1 -max_len="$max_len" "$kept" "$corpus" >"$work/$target.merge.log" 2>&1
    echo "$target: corpus of $before files now $(find "$kept" -type f | wc -l) (fuzz/corpus/$target)"
  fi
}

quarter=$((seconds / 4))
seeds=()
for seed in tests/e2e/cases/*/input.txt tests/e2e/cases/*/*text.txt tests/e2e/cases/*/mydoc.txt \
  sample/*.txt \
  "$regressions"/ovrgen_fuzz-* "$regressions"/ovrgen_fuzz_preparar-*; do
  [[ -f "$seed" && "$(basename "$seed")" != .gitkeep ]] && seeds+=("$seed")
done
fuzz ovrgen_fuzz "$quarter" 16384 "${seeds[@]}"
fuzz ovrgen_fuzz_primitivas "$quarter" 512
fuzz ovrgen_fuzz_preparar "$quarter" 16384 "${seeds[@]}"
pdf_seeds=()
for seed in "$regressions"/ovrgen_fuzz_pdf-*; do
  [[ -f "$seed" ]] && pdf_seeds+=("$seed")
done
fuzz ovrgen_fuzz_pdf "$((seconds - 3 * quarter))" 32768 "${pdf_seeds[@]}"

if ((failed)); then
  echo "fuzzing failed; the logs are above" >&2
  exit 1
fi
echo "fuzzing passed: no crash, no sanitizer report, no broken promise, no reference that disagrees in ${seconds}s"

#!/usr/bin/env bash
# Line and branch coverage of the converter's code (src/ only) over the whole test suite.
#
# Usage: tools/coverage.sh
#
# Builds the `coverage` preset (Debug, gcov), clears earlier counts, runs every test, and then
# prints gcovr's per-file tables of uncovered lines and branches and a summary, and writes a
# browsable report to build/coverage/html/index.html. Branches that only exist for exceptions
# thrown by the standard library, and branches the compiler proved unreachable, are left out.
# The script fails when a test fails, after printing the report all the same.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build/coverage"

if ! command -v gcovr >/dev/null 2>&1; then
  echo "Installing gcovr"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends gcovr
fi

cmake --preset coverage >/dev/null
cmake --build --preset coverage
find "$build" -name '*.gcda' -delete  # counts of earlier runs would inflate the figures

tests_status=0
ctest --preset coverage || tests_status=$?

# gcov must come from the compiler that built the counters.
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
gcov_tool=gcov
version="$("$compiler" -dumpversion 2>/dev/null | cut -d. -f1)"
if [[ -n "$version" ]] && command -v "gcov-$version" >/dev/null 2>&1; then
  gcov_tool="gcov-$version"
fi

# gcov runs once, into a JSON trace; the reports are drawn from it.
trace="$build/coverage.json"
gcovr --root "$root" --filter "$root/src/" --object-directory "$build" \
  --exclude-directories '.*/CMakeFiles/[0-9][^/]*/CompilerId.*' \
  --gcov-executable "$gcov_tool" --exclude-throw-branches --exclude-unreachable-branches \
  --json "$trace"
report=(--root "$root" --add-tracefile "$trace")
mkdir -p "$build/html"
echo
echo "== Line coverage of src/ (Missing: line numbers that never ran)"
gcovr "${report[@]}" --txt
echo
echo "== Branch coverage of src/ (Missing: lines with a branch direction never taken)"
gcovr "${report[@]}" --branches --txt
echo
gcovr "${report[@]}" --html-details "$build/html/index.html" --print-summary
echo "HTML report: $build/html/index.html"

if ((tests_status != 0)); then
  echo "some tests failed (ctest status $tests_status); the figures above count what ran" >&2
  exit "$tests_status"
fi

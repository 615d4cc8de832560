#!/usr/bin/env bash
# Builds the Windows program (preset "windows", MinGW-w64, statically linked) and runs every
# end-to-end case against ovrgen.exe under wine, so the table, the messages and the exit statuses
# of the Windows build are checked against the same expected bytes as the Linux build.
#
# Usage: tools/windows_check.sh [case folder ...]     (default: every case)
#
# Wine gets a throwaway prefix in a temporary folder, works as root and needs no display; the
# prefix and its wineserver are removed again on the way out, whatever happens.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

missing=()
need() {
  local package=$1
  shift
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 && return 0
  done
  missing+=("$package ($1)")
}
need cmake cmake
need ninja-build ninja
need g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++
need wine wine
need wine64 wineboot
need wine64 wineserver
need python3 python3
if ((${#missing[@]})); then
  echo "windows_check: missing tools; install the Debian packages: ${missing[*]}" >&2
  exit 1
fi

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }

# ---- build ------------------------------------------------------------------------------------
start=$(now)
cmake --preset windows >/dev/null
cmake --build --preset windows
exe=build/windows/ovrgen.exe
test -f "$exe"
build_time=$(elapsed "$start" "$(now)")
echo "windows_check: build took $build_time"

# ---- wine -------------------------------------------------------------------------------------
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/ovrgen-wine.XXXXXX")
export WINEPREFIX
# shellcheck disable=SC2317  # reached through the EXIT trap
cleanup() {
  # Ends only the wineserver of this prefix, then throws the prefix away.
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko: the converter is a console program and their installers would ask questions.
export WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=${HOME:-$WINEPREFIX}
unset DISPLAY WAYLAND_DISPLAY

start=$(now)
wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1 || {
  echo "windows_check: wineboot failed:" >&2
  cat "$WINEPREFIX/wineboot.log" >&2
  exit 1
}
wineserver -w
init_time=$(elapsed "$start" "$(now)")
echo "windows_check: wine prefix ready in $init_time"

start=$(now)
status=0
python3 tests/e2e/run_e2e.py --wine --binary "$exe" "$@" || status=$?
run_time=$(elapsed "$start" "$(now)")
echo "windows_check: build $build_time, wine prefix $init_time, end-to-end run $run_time"
exit "$status"

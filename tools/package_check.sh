#!/usr/bin/env bash
# Builds the three release packages and checks each one as a user would meet it:
#
#   ovrgen-<version>-Linux.tar.gz  exactly the program, the manual page, the README, the licence,
#                                  the copyright file, the changelog and the sample document in
#                                  share/doc/ovrgen/examples/; the unpacked program converts that
#                                  sample as the manual page says to try it
#   ovrgen_<version>_amd64.deb     its control fields (dpkg-deb --info) and files, and lintian
#                                  finds no error in it; unpacked with dpkg -x, its program
#                                  converts the sample it carries
#   ovrgen-<version>-win64.zip     exactly ovrgen.exe, README.md and LICENSE in one folder, a
#                                  program that imports only DLLs that come with Windows, and
#                                  that converts the sample under wine from the unpacked folder
#   ovrgen-<version>-web.zip       exactly the page (index.html, its scripts, style.css, PDF.js and
#                                  its notice), README.md and LICENSE in one folder; the unpacked
#                                  page, opened from the disk in headless Chromium, converts the
#                                  sample with no request beyond its folder and no error on the
#                                  console
#
# Every table must equal the sample's golden table tests/e2e/cases/sample/expected.csv byte for
# byte, so the Linux and the Windows packages and the page write the same bytes.
#
# Usage: tools/package_check.sh
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

missing=()
need() {
  command -v "$2" >/dev/null 2>&1 || missing+=("$1 ($2)")
}
need cmake cmake
need ninja-build ninja
need g++-mingw-w64-x86-64 x86_64-w64-mingw32-g++
need binutils-mingw-w64-x86-64 x86_64-w64-mingw32-objdump
need dpkg-dev dpkg-shlibdeps
need unzip unzip
need groff-base groff
need lintian lintian
need wine wine
need wine64 wineboot
need wine64 wineserver
need emscripten emcc
need chromium chromium
need chromium-driver chromedriver
# Debian's Selenium is installed for Debian's own Python.
/usr/bin/python3 -c "import selenium" 2>/dev/null || missing+=("python3-selenium (/usr/bin/python3)")
if ((${#missing[@]})); then
  echo "package_check: missing tools; install the Debian packages: ${missing[*]}" >&2
  exit 1
fi

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }
fail() {
  echo "package_check: FAIL: $*" >&2
  exit 1
}
ok() { echo "package_check: ok   $*"; }

sample=$root/sample/vx4417-strawman.txt
golden=$root/tests/e2e/cases/sample/expected.csv

work=$(mktemp -d "${TMPDIR:-/tmp}/ovrgen-packages.XXXXXX")
WINEPREFIX=$work/wine
export WINEPREFIX
# shellcheck disable=SC2317  # reached through the EXIT trap
cleanup() {
  # Ends only the wineserver of this prefix (when one was started), then throws it all away.
  if [[ -d $WINEPREFIX ]]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a converter in a folder that holds a copy of a sample document (the repository's, or the one
# a package carries), and compares the table with the golden one. The command is run with that
# folder as its working directory, as a user runs it.
convert_sample() {
  local label=$1 document=$2 folder=$3
  shift 3
  [[ -f $document ]] || fail "$label: the sample $document is missing"
  cp "$document" "$folder/vx4417-strawman.txt"
  rm -f "$folder/OvrGen.csv"
  local output status=0
  output=$(cd "$folder" && "$@" 2>/dev/null </dev/null) || status=$?
  [[ $status == 0 && -z $output ]] || fail "$label: exit status $status, printed '$output'"
  cmp -s "$folder/OvrGen.csv" "$golden" ||
    fail "$label: the sample's table differs from tests/e2e/cases/sample/expected.csv"
  ok "$label: the sample's table is the golden one"
}

# The exact list of files (not folders) in an archive listing, one path a line, sorted.
expect_files() {
  local label=$1 want=$2 got=$3
  [[ $got == "$want" ]] || fail "$label holds other files than expected:
$got
expected:
$want"
  ok "$label holds exactly: $(paste -sd ' ' <<<"$want")"
}

# ---- build ------------------------------------------------------------------------------------
start=$(now)
rm -f build/release/ovrgen[-_]* build/windows/ovrgen-* build/web/ovrgen-*
cmake --preset release >/dev/null
cmake --build --preset release --target package >"$work/release-package.log" 2>&1 ||
  { cat "$work/release-package.log"; fail "the Linux packages were not built"; }
cmake --preset windows >/dev/null
cmake --build --preset windows --target package >"$work/windows-package.log" 2>&1 ||
  { cat "$work/windows-package.log"; fail "the Windows package was not built"; }
cmake --preset web >/dev/null
cmake --build --preset web --target package >"$work/web-package.log" 2>&1 ||
  { cat "$work/web-package.log"; fail "the web package was not built"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
[[ -n $version ]] || fail "no project version in build/release/CMakeCache.txt"
tarball=build/release/ovrgen-$version-Linux.tar.gz
deb=build/release/ovrgen_${version}_amd64.deb
zip=build/windows/ovrgen-$version-win64.zip
webzip=build/web/ovrgen-$version-web.zip
for package in "$tarball" "$deb" "$zip" "$webzip"; do
  [[ -f $package ]] || fail "$package was not made"
done
build_time=$(elapsed "$start" "$(now)")
echo "package_check: packages of version $version built in $build_time"

# ---- tarball ----------------------------------------------------------------------------------
start=$(now)
top=ovrgen-$version-Linux
expect_files "$tarball" "$(printf '%s\n' "$top/bin/ovrgen" "$top/share/doc/ovrgen/LICENSE" \
  "$top/share/doc/ovrgen/README.md" "$top/share/doc/ovrgen/changelog.gz" \
  "$top/share/doc/ovrgen/copyright" "$top/share/doc/ovrgen/examples/vx4417-strawman.txt" \
  "$top/share/man/man1/ovrgen.1.gz")" \
  "$(tar -tzf "$tarball" | grep -v '/$' | sort)"
mkdir "$work/tar" "$work/tar-run"
tar -xzf "$tarball" -C "$work/tar"
[[ -x $work/tar/$top/bin/ovrgen ]] || fail "$tarball: bin/ovrgen is not executable"
convert_sample "$tarball" "$work/tar/$top/share/doc/ovrgen/examples/vx4417-strawman.txt" \
  "$work/tar-run" "$work/tar/$top/bin/ovrgen"

# ---- Debian package ---------------------------------------------------------------------------
dpkg-deb --info "$deb" >"$work/deb-info" || fail "dpkg-deb cannot read $deb"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == ovrgen ]] || fail "$deb: Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "$deb: Version is '$(field Version)'"
[[ $(field Architecture) == amd64 ]] || fail "$deb: Architecture is '$(field Architecture)'"
[[ $(field Maintainer) == *@* ]] || fail "$deb: Maintainer is '$(field Maintainer)'"
description=$(field Description)
[[ $description == *OvrGen.csv* && $description == *MIT* ]] ||
  fail "$deb: the description names neither the table nor the licence: $description"
# The program carries its C++ runtime (src/CMakeLists.txt), so the C library is all it needs.
depends=$(field Depends)
[[ $depends == *"libc6 "* ]] || fail "$deb: Depends '$depends' lacks libc6"
[[ $depends != *libstdc++* ]] || fail "$deb: Depends '$depends' names the C++ runtime it carries"
ok "$deb: Package, Version $version, Maintainer, Description; Depends: $depends"
expect_files "$deb" "$(printf '%s\n' ./usr/bin/ovrgen ./usr/share/doc/ovrgen/LICENSE \
  ./usr/share/doc/ovrgen/README.md ./usr/share/doc/ovrgen/changelog.gz \
  ./usr/share/doc/ovrgen/copyright ./usr/share/doc/ovrgen/examples/vx4417-strawman.txt \
  ./usr/share/man/man1/ovrgen.1.gz)" \
  "$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)"
mkdir "$work/deb" "$work/deb-run"
dpkg -x "$deb" "$work/deb"
zcat "$work/deb/usr/share/man/man1/ovrgen.1.gz" | groff -man -ww -z ||
  fail "$deb: the manual page has faults"
# Debian's own checks of a package. lintian notes that it runs as root (as CI does) on standard
# error; its findings go to standard output, one a line, an error's beginning with "E:".
lintian_status=0
lintian_report=$(lintian "$deb" 2>"$work/lintian.err") || lintian_status=$?
((lintian_status <= 1)) || fail "lintian could not check $deb: $(cat "$work/lintian.err")"
if ((lintian_status)) || grep -q '^E:' <<<"$lintian_report"; then
  fail "lintian finds errors in $deb:
$lintian_report"
fi
ok "$deb: lintian finds no error${lintian_report:+ (other findings: $(wc -l <<<"$lintian_report"))}"
convert_sample "$deb" "$work/deb/usr/share/doc/ovrgen/examples/vx4417-strawman.txt" \
  "$work/deb-run" "$work/deb/usr/bin/ovrgen"
linux_time=$(elapsed "$start" "$(now)")

# ---- Windows zip ------------------------------------------------------------------------------
start=$(now)
top=ovrgen-$version-win64
expect_files "$zip" "$(printf '%s\n' "$top/LICENSE" "$top/README.md" "$top/ovrgen.exe")" \
  "$(unzip -Z1 "$zip" | grep -v '/$' | sort)"
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
exe=$work/zip/$top/ovrgen.exe
# A user's machine has the DLLs of Windows itself and nothing of MinGW's: the C++ and GCC
# runtimes must be linked in.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -f)
while read -r dll; do
  case ${dll,,} in
  kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll | shell32.dll | ws2_32.dll) ;;
  *) fail "$zip: ovrgen.exe needs $dll, which Windows does not ship" ;;
  esac
done <<<"$imports"
ok "$zip: ovrgen.exe imports only $(paste -sd ' ' <<<"$imports")"

# Wine as in tools/windows_check.sh: a throwaway 64-bit prefix, no display, no Mono or Gecko.
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=${HOME:-$work}
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot failed"; }
wineserver -w
# The document goes beside the program in the unpacked folder, and the program runs there, as
# on a Windows machine where both sit in the folder the zip was extracted to.
convert_sample "$zip (under wine)" "$sample" "$work/zip/$top" timeout 300 wine ovrgen.exe
windows_time=$(elapsed "$start" "$(now)")

# ---- web zip ----------------------------------------------------------------------------------
start=$(now)
top=ovrgen-$version-web
expect_files "$webzip" "$(printf '%s\n' "$top/LICENSE" "$top/README.md" "$top/index.html" \
  "$top/page.js" "$top/palabras_pdf.js" "$top/pdf-trabajador.js" "$top/pdf.js" \
  "$top/pdfjs-LICENSE.txt" "$top/style.css" "$top/worker.js")" \
  "$(unzip -Z1 "$webzip" | grep -v '/$' | sort)"
mkdir "$work/web"
unzip -q "$webzip" -d "$work/web"
# The page as a user opens it after unpacking: index.html straight from the disk.
/usr/bin/python3 - "$work/web/$top/index.html" "$sample" "$work/web-table.csv" <<'EOF' ||
import sys
sys.path.insert(0, "tools")
import web_page
page_file, document, table = sys.argv[1:]
with web_page.WebPage(page_file) as page:
    shown = page.convert(document)
    if shown["error"] is not None:
        sys.exit(f"the page says: {shown['error']}")
    with open(table, "wb") as f:
        f.write(page.download("descarga", "OvrGen.csv"))
    if page.outside_requests() or page.console_errors():
        sys.exit(f"requests {page.outside_requests()}, console {page.console_errors()}")
EOF
  fail "$webzip: the unpacked page did not convert the sample"
cmp -s "$work/web-table.csv" "$golden" ||
  fail "$webzip: the sample's table differs from tests/e2e/cases/sample/expected.csv"
ok "$webzip: the unpacked page, opened from the disk, gives the sample's golden table"
web_time=$(elapsed "$start" "$(now)")

echo "package_check: build $build_time, tarball and .deb $linux_time, zip under wine $windows_time," \
  "web zip in Chromium $web_time"

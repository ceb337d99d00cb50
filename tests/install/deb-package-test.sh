#!/usr/bin/env bash
# `cpack -G DEB` in the build folder: a package named course whose Depends names the
# Debian package of every shared library the program links (as dpkg-shlibdeps finds
# them), holding the program, the demo course, the desktop entry and the icon under /usr.
# Usage: tests/install/deb-package-test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "Debian package: $1" >&2
  exit 1
}
source "$(dirname "$0")/../support/skip.sh"
for tool in dpkg-deb dpkg-shlibdeps objdump ldd; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (not a Debian machine?)"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
}
debs=("$work"/course_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack wrote no course_*.deb"

# The package holding a file, under its path or the other one of a merged /usr.
owner() {
  { dpkg -S "$1" || dpkg -S "${1#/usr}" || dpkg -S "/usr$1"; } 2>/dev/null | sed -n '1s/:.*//p'
}

depends=$(dpkg-deb -f "$deb" Depends)
# Each library the program links itself (not those they link), as it finds it at run time.
objdump -p "$build/course" | awk '$1 == "NEEDED" { print $2 }' >"$work/needed"
ldd "$build/course" | awk '$2 == "=>" { print $1, $3 }' | grep -wFf "$work/needed" >"$work/libraries"
while read -r library path; do
  package=$(owner "$path")
  [ -n "$package" ] || fail "the program links $path, which no installed package holds"
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package (for $library): $depends"
done <"$work/libraries"
[ "$(wc -l <"$work/libraries")" -eq "$(wc -l <"$work/needed")" ] ||
  fail "ldd did not find every library the program links: $(cat "$work/needed")"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/course ./usr/share/applications/course.desktop \
  ./usr/share/icons/hicolor/scalable/apps/course.svg \
  ./usr/share/course/courses/demo/course.toml ./usr/share/course/courses/demo/walkthrough.keys; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
echo "Debian package: $(basename "$deb"), Depends: $depends"

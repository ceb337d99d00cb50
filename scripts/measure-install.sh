#!/usr/bin/env bash
# Measures installing the course: `cmake --install` into a scratch prefix (wall time, and
# the installed size with and without the web runtime), `cpack -G DEB` (wall time, the
# package's size and its Installed-Size), and, as root with --deb, the Debian package
# installed with apt-get, the walkthrough played from /usr/bin/course and the package
# removed (tests/install/deb-install-test.sh), each the best of RUNS runs.
# Usage: scripts/measure-install.sh [BUILD_DIR] [RUNS] [--deb]
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-3}
deb_too=${3:-}
[ -f "$build/CPackConfig.cmake" ] || { echo "no configured build in $build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")

# The best wall time of RUNS runs of a command, in seconds.
best() {
  local fastest=""
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    fastest=$(echo "$start $end ${fastest:-999}" | awk '{ t = $2 - $1; print (t < $3 ? t : $3) }')
  done
  printf '%.2f s' "$fastest"
}

# Into an empty prefix each time: an install over an earlier one skips its files.
fresh_install() {
  rm -rf "$work/prefix"
  cmake --install "$build" --prefix "$work/prefix"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "cmake --install: $(best fresh_install)"
echo "installed: $(du -sh "$work/prefix" | cut -f1), of which the web runtime" \
  "$(du -sh "$work/prefix/share/course/web" 2>/dev/null | cut -f1 || echo "0 (not built)")"
echo "cpack -G DEB: $(best cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb")"
deb=$(ls "$work"/deb/course_*.deb)
echo "package: $(du -h "$deb" | cut -f1), Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
if [ "$deb_too" = --deb ]; then
  echo "apt-get install, play, remove: $(best "$here/../tests/install/deb-install-test.sh" "$deb")"
fi

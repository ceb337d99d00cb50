#!/usr/bin/env bash
# The Debian package installed into the machine as an administrator does it (apt-get
# install ./course_*.deb, as root, with its dependencies), the walkthrough of the demo
# course played headless from /usr/bin/course with no course named, and the package
# removed again, taking /usr/bin/course with it. For CI's fresh machine.
# Usage: tests/install/deb-install-test.sh COURSE_DEB
set -euo pipefail

deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "Debian package install: $1" >&2
  exit 1
}

DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install $deb failed"; }
cd "$work"
status=0
/usr/bin/course play --front headless --learner "Pat Lee" --state-dir "$work/state" \
  --keys-file /usr/share/course/courses/demo/walkthrough.keys >"$work/out" 2>&1 || status=$?
DEBIAN_FRONTEND=noninteractive apt-get remove -y course >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get remove course failed"; }
[ "$status" -eq 0 ] || { cat "$work/out" >&2; fail "/usr/bin/course play ended with $status"; }
grep -Eq '"finished": ?true' "$work/state/demo/pat-lee.save.json" ||
  fail "the walkthrough did not finish the installed demo course"
[ ! -e /usr/bin/course ] || fail "removing the package left /usr/bin/course"
echo "Debian package install: installed $(basename "$deb"), played the walkthrough from" \
  "/usr/bin/course, removed it"

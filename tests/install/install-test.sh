#!/usr/bin/env bash
# `cmake --install BUILD --prefix PREFIX` as a user runs it, and the installed program as
# a user meets it: the program in PREFIX/bin, the demo course (package, sources and
# walkthrough) and the web runtime (when built) in PREFIX/share/course, a valid desktop
# entry and its icon; PREFIX/bin/course plays the demo with no course named, from another
# folder, makes a new course from the demo's sources, and packages the demo for the web
# with no runtime named.
# Usage: tests/install/install-test.sh BUILD_DIR WEB_RUNTIME_DIR
set -euo pipefail

build=$(realpath "$1")
web_runtime=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "install: $1" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}
data=$prefix/share/course
for file in bin/course share/applications/course.desktop \
  share/icons/hicolor/scalable/apps/course.svg share/course/courses/demo/course.toml \
  share/course/courses/demo/course.txt share/course/courses/demo/course.txt.labels.json \
  share/course/courses/demo/KLGO.SCR share/course/courses/demo/walkthrough.keys \
  share/course/courses/demo/text/course.src share/course/courses/demo/pictures/KLGO.png; do
  [ -f "$prefix/$file" ] || fail "PREFIX/$file was not installed"
done
[ -x "$prefix/bin/course" ] || fail "PREFIX/bin/course is not executable"
[ ! -e "$data/courses/demo/CMakeFiles" ] || fail "CMake's own files were installed with the demo"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/course.desktop" ||
    fail "the desktop entry is not valid"
else
  echo "install: desktop-file-validate is not installed; the desktop entry was not validated"
fi
grep -qx "Exec=course play" "$prefix/share/applications/course.desktop" ||
  fail "the desktop entry does not start course play"

# From a folder of its own, so that nothing of the build tree is at hand.
cd "$work"
status=0
"$prefix/bin/course" play --front headless --learner "Pat Lee" --state-dir "$work/state" \
  --keys-file "$data/courses/demo/walkthrough.keys" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/out" >&2; fail "the installed course play ended with $status"; }
grep -Eq '"finished": ?true' "$work/state/demo/pat-lee.save.json" ||
  fail "the walkthrough did not finish the installed demo course"

"$prefix/bin/course" new "$work/mine" >"$work/out" 2>&1 ||
  { cat "$work/out" >&2; fail "the installed course new failed"; }
for file in course.toml KLGO.SCR text/course.src pictures/KLGO.png; do
  [ -f "$work/mine/$file" ] || fail "the installed course new made no $file"
done

if [ -f "$web_runtime/course.wasm" ]; then
  [ -f "$data/web/course.wasm" ] || fail "the web runtime was built but not installed"
  env -u COURSE_WEB_RUNTIME "$prefix/bin/course" package web "$work/site" >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "the installed course package web failed"; }
  cmp -s "$data/web/course.wasm" "$work/site/course.wasm" ||
    fail "the web package does not hold the installed runtime"
fi
echo "install: program, demo course, desktop entry and icon installed; the installed" \
  "program played the walkthrough"

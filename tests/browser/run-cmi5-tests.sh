#!/usr/bin/env bash
# The cmi5 package's tests (tests/browser/cmi5): the package launched from a test LMS into a
# real Learning Record Store (npm's xapi-statements), both on 127.0.0.1, in Chromium.
# Skipped, with the reason, where the browser build, the npm packages or the tools are
# missing: CTest counts exit 77 as skipped.
# Environment: COURSE_BINARY (the course program), COURSE_WEB_RUNTIME (build-web/web).
set -euo pipefail
cd "$(dirname "$0")"

source ../support/skip.sh
runtime=${COURSE_WEB_RUNTIME:-../../build-web/web}
[ -f "$runtime/course.wasm" ] ||
  skip "no web runtime in $runtime (build it: cmake --preset web && cmake --build --preset web)"
[ -d node_modules/playwright-core ] && [ -d node_modules/xapi-statements ] &&
  [ -d node_modules/xapi-validation ] ||
  skip "the npm packages are not installed (run: npm ci in tests/browser)"
for tool in chromium unzip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --checks)"
done
export COURSE_WEB_RUNTIME=$(cd "$runtime" && pwd)
exec node --test --test-concurrency=1 cmi5/*.test.mjs

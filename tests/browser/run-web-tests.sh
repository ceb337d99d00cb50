#!/usr/bin/env bash
# The web package's tests in Chromium and Firefox (tests/browser/web). Skipped, with the
# reason, where the browser build or the browsers are missing, so that the suite still
# runs on a machine without Emscripten: CTest counts exit 77 as skipped.
# Usage: run-web-tests.sh [TEST_FILE...] (relative to tests/browser; all of web/ when none)
# Environment: COURSE_BINARY (the course program), COURSE_WEB_RUNTIME (build-web/web).
set -euo pipefail
cd "$(dirname "$0")"

source ../support/skip.sh
runtime=${COURSE_WEB_RUNTIME:-../../build-web/web}
[ -f "$runtime/course.wasm" ] ||
  skip "no web runtime in $runtime (build it: cmake --preset web && cmake --build --preset web)"
[ -d node_modules/playwright-core ] && [ -d node_modules/puppeteer-core ] ||
  skip "the npm packages are not installed (run: npm ci in tests/browser)"
for browser in chromium firefox-esr; do
  command -v "$browser" >/dev/null || skip "$browser is not installed (scripts/install-deps.sh --checks)"
done
export COURSE_WEB_RUNTIME=$(cd "$runtime" && pwd)
if [ $# -eq 0 ]; then
  set -- web/
fi
exec node --test --test-concurrency=1 "$@"

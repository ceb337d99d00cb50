#!/usr/bin/env bash
# The web package's tests in Chromium and Firefox (tests/browser/web). Skipped, with the
# reason, where the browser build or the browsers are missing, so that the suite still
# runs on a machine without Emscripten: CTest counts exit 77 as skipped.
# Usage: run-web-tests.sh [TEST_FILE...] (relative to tests/browser; all of web/ when none)
# Environment: COURSE_BINARY (the course program), COURSE_WEB_RUNTIME (build-web/web).
set -euo pipefail
cd "$(dirname "$0")"

source suite-needs.sh
need_web_runtime
need_npm_packages playwright-core puppeteer-core
need_tools chromium firefox-esr
if [ $# -eq 0 ]; then
  set -- web/
fi
exec node --test --test-concurrency=1 "$@"

#!/usr/bin/env bash
# The cmi5 package's tests (tests/browser/cmi5): the package launched from a test LMS into a
# real Learning Record Store (npm's xapi-statements), both on 127.0.0.1, in Chromium.
# Skipped, with the reason, where the browser build, the npm packages or the tools are
# missing: CTest counts exit 77 as skipped.
# Environment: COURSE_BINARY (the course program), COURSE_WEB_RUNTIME (build-web/web).
set -euo pipefail
cd "$(dirname "$0")"

source suite-needs.sh
need_web_runtime
need_npm_packages playwright-core xapi-statements xapi-validation
need_tools chromium unzip
exec node --test --test-concurrency=1 cmi5/*.test.mjs

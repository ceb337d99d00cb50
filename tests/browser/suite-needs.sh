# Sourced by the browser suites' scripts (run-*-tests.sh, from tests/browser): what each
# suite needs, each missing one a skip with the reason (tests/support/skip.sh), so that the
# suite still runs on a machine without them. Sets COURSE_WEB_RUNTIME to the runtime's
# absolute path. Environment: COURSE_WEB_RUNTIME (default: the source tree's build-web/web).
source ../support/skip.sh

# The web runtime that `cmake --preset web` builds.
need_web_runtime() {
  local runtime=${COURSE_WEB_RUNTIME:-../../build-web/web}
  [ -f "$runtime/course.wasm" ] ||
    skip "no web runtime in $runtime (build it: cmake --preset web && cmake --build --preset web)"
  COURSE_WEB_RUNTIME=$(cd "$runtime" && pwd)
  export COURSE_WEB_RUNTIME
}

# npm packages of tests/browser/package.json.
need_npm_packages() {
  for package in "$@"; do
    [ -d "node_modules/$package" ] ||
      skip "the npm packages are not installed (run: npm ci in tests/browser)"
  done
}

# Programs on PATH.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --checks)"
  done
}

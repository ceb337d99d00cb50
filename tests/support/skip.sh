# Sourced by the suite's script tests: `skip REASON` ends the test as skipped (CTest's
# SKIP_RETURN_CODE 77), saying why on its output and in a note that the suite's summary
# prints (tests/skipped-reasons.sh; COURSE_SKIP_NOTES and COURSE_TEST_NAME come from
# tests/CMakeLists.txt).
skip() {
  echo "skipped: $1"
  if [ -n "${COURSE_SKIP_NOTES:-}" ] && [ -n "${COURSE_TEST_NAME:-}" ]; then
    mkdir -p "$COURSE_SKIP_NOTES"
    echo "$COURSE_TEST_NAME: $1" >"$COURSE_SKIP_NOTES/$COURSE_TEST_NAME"
  fi
  exit 77
}

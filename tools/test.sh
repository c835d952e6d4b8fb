#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; ends with CTest's summary and, when a test
# failed, with what each failure said, so the reason stands at the end of a long log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
cd build
status=0
ctest --output-on-failure --parallel "$(nproc)" || status=$?
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
  echo "What the failed tests said:"
  grep -E -B8 -A2 '^(FAIL!|QFATAL|XPASS) ' Testing/Temporary/LastTest.log \
    | grep -E '^(FAIL!|QFATAL|XPASS|QWARN|QCRITICAL|   Loc:)' | grep -v ' mpv: ' | head -n 80 || true
fi
exit "$status"

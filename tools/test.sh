#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
cd build
exec ctest --output-on-failure --parallel "$(nproc)"

#!/usr/bin/env bash
# Sets up, builds and runs every test. Window tests get a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
cd build
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --no-tests=error -j"$(nproc)"

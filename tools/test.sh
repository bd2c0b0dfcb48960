#!/usr/bin/env bash
# Sets up, builds and runs every test: the Linux tests (window tests on a virtual display), the Windows
# deliverables cross-built and run under Wine, and the sanitizer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
(cd build && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --no-tests=error -j"$(nproc)")
# The Windows deliverables, cross-built and run under Wine.
bash tools/windows/test.sh
# The tests again under AddressSanitizer with UndefinedBehaviorSanitizer, and the cross-thread test under
# ThreadSanitizer; each build compiles JUCE's modules again.
bash tools/sanitize.sh

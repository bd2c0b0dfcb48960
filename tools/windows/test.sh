#!/usr/bin/env bash
# Sets up, cross-builds the Windows deliverables and runs their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/windows/setup.sh
bash tools/windows/build.sh
bash tools/windows/wine-tests.sh

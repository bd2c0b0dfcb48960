#!/usr/bin/env bash
# Sets up, builds, and installs the plug-in into ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
cmake --install build

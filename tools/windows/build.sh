#!/usr/bin/env bash
# Cross-builds the Windows deliverables and the tests that run under Wine into build-win/ (Release).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/windows/deps.sh build-win/deps
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake -DZOLTA_WINDOWS_DEPS="$PWD/build-win/deps" \
  -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
cmake --build build-win -j"$(nproc)"

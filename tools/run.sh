#!/usr/bin/env bash
# Sets up, builds and starts the standalone program. It plays through JACK when a JACK server runs, else
# through ALSA; the audio button chooses the device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
exec "build/BrumexZolta_artefacts/Release/Standalone/Brumex Zolta"

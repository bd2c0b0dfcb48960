#!/usr/bin/env bash
# Installs the Debian packages listed in tools/debian-packages.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
  $(grep -v '^#' tools/debian-packages.txt)

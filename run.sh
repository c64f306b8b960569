#!/usr/bin/env bash
# Install what is missing, build, and start the player with the given files.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing
build
exec ./build/tonequill "$@"

#!/usr/bin/env bash
# Install what is missing, build, and start the player with the given files.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
source "$top/tools/setup.sh"
install_missing
(cd "$top" && build)
# Started from the caller's folder, so relative file names on the command line stay right.
exec "$top/build/tonequill" "$@"

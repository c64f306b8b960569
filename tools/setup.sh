#!/usr/bin/env bash
# Shared by run.sh and test.sh: install the Debian packages that are missing, then build.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev qt6-webengine-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
  gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-alsa fluid-soundfont-gm
  libcdio-dev libtag1-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  # the sound server the volume tests start
  pulseaudio pulseaudio-utils
  # what the scripts in bench/ drive and measure with
  gstreamer1.0-tools xvfb openbox trayer xdotool x11-utils python3
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

build() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONEQUILL_WERROR=ON
  cmake --build "$top/build" -j"$(nproc)"
}

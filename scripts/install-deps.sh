#!/usr/bin/env bash
# Installs the Debian packages that Zandrel builds, runs and tests with, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev libxcb1-dev
  libgtest-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  # The tests of a FAT folder (a USB stick).
  dosfstools fusefat
  # The tests that need a real X server with a window manager, and the session-end stress
  # tool, drive it through XTest; and Qt's X11 plugin.
  xvfb openbox libxcb-xtest0-dev qt6-qpa-plugins
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"

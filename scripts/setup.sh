#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsqlite3-dev libquazip1-qt6-dev libsodium-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool
)

# A package removed but not purged still answers dpkg -s; only "install ok installed" counts.
installed() {
  dpkg -s "$1" 2>/dev/null | grep '^Status: install ok installed$' >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages: ${missing[*]}. Install them as root, or install sudo." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  # sudo drops the environment, so the setting goes through env.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

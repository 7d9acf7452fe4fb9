#!/usr/bin/env bash
# Installs what Lumora needs to build, run and test on Debian 12.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-qpa-plugins
  libgl-dev libgl1-mesa-dri libglx-mesa0
  libsqlcipher-dev sqlcipher
  libqt6sql6-odbc unixodbc unixodbc-dev tdsodbc
  odbc-postgresql postgresql
  fonts-noto-cjk qt6-translations-l10n
  xvfb xauth
  qt6-websockets-dev
  qt6-charts-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

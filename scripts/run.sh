#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Lumora with its demo question bank and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set). Lumora is a desktop program and needs one." >&2
  echo "On a machine without a screen, run it in a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' $root/build/dist/lumora" >&2
  exit 2
fi
exec "$root/build/dist/lumora"

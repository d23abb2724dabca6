#!/usr/bin/env bash
# Starts the game in a window when a display is there, otherwise headless.
set -euo pipefail
binary="$1"
shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "No display found: running headless; the game taps its way from the menu into timer mode and plays itself for 60 s of game time."
exec "$binary" --headless --autoplay --seconds 60 "$@"

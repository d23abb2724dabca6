#!/usr/bin/env bash
# Records N seconds of autoplay as a player hears it, in a window under Xvfb through SDL's
# disk audio driver, and prints the peak, clipping, the RMS of the music alone and of the
# loudest 100 ms, how far every strike stands above the music and the longest silence.
#   scripts/measure-sound.sh [seconds, default 60]
# XVFB_DISPLAY=:N uses an X server already running there instead of starting one; KEEP=DIR
# keeps the recording (sound.raw: 32-bit float, stereo, 44100 Hz) and its trace there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/measure-sound.sh [seconds]" >&2
  exit 2
fi
if [ -z "${XVFB_DISPLAY:-}" ] && ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: apt-get install -y xvfb" >&2
  exit 1
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-8}" --target sidestrike sound-meter >/dev/null

work="${KEEP:-$(mktemp -d)}"
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
rm -f "$work/sound.raw" "$work/trace.txt" "$work/prefs.json"

# A fresh player: the menu, then timer mode from its first run.
run=(build/release/sidestrike --autoplay --seconds "$seconds" --prefs "$work/prefs.json")
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  SIDESTRIKE_SOUND_TRACE="$work/trace.txt"
if [ -n "${XVFB_DISPLAY:-}" ]; then
  DISPLAY="$XVFB_DISPLAY" "${run[@]}" >"$work/out" 2>&1
else
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" >"$work/out" 2>&1
fi
grep '^summary:' "$work/out" || true
# The first sound of every landed strike (and of an enemy's blow) is one of Audio/Hit1..5.
build/release/tools/sound-meter/sound-meter "$work/sound.raw" "$work/trace.txt" \
  --strikes "Audio/Hit"

#!/usr/bin/env bash
# Plays ten minutes of game time headless and prints how much faster than real time
# that ran and the peak memory it took. Goals: at least 200x, at most 100 MB.
#   scripts/measure-autoplay.sh [binary] [game seconds]
set -euo pipefail
binary="${1:-build/release/sidestrike}"
gameSec="${2:-600}"
cpu="${CPU:-2}"  # one core, so other work on the machine does not spread the run

if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing: apt-get install -y time" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
/usr/bin/time -f "%e %M" -o "$work/time" "${pin[@]}" "$binary" --headless --autoplay \
  --seconds "$gameSec" --prefs "$work/prefs.json" >"$work/out" 2>&1
read -r wallSec peakKb <"$work/time"
grep '^summary:' "$work/out" || true
awk -v wall="$wallSec" -v game="$gameSec" -v kb="$peakKb" 'BEGIN {
  printf "wall-clock: %.2f s for %d s of game time\n", wall, game
  printf "speed: %.1fx real time (goal >= 200x)\n", game / (wall > 0 ? wall : 0.01)
  printf "peak memory: %.1f MB maximum resident set (goal <= 100 MB)\n", kb / 1024
}'

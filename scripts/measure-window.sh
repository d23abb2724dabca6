#!/usr/bin/env bash
# Plays a minute of autoplay in a real window under Xvfb (Mesa's llvmpipe: a machine with
# no GPU) and prints what a player would feel: the first frame's delay after launch, the
# longest frame after it, the frames over 33 ms, frames per second and the peak memory.
# Goals: first frame within 250 ms, no frame over 33 ms, at least 58 fps, at most 120 MB.
#   scripts/measure-window.sh [binary] [seconds]
# XVFB_DISPLAY (default :96) is the display used; a server already there is reused.
# SIZE (default 1280x720) is the screen's size.
set -euo pipefail
# A sanitizer build leaves libdbus's allocations (SDL's D-Bus use) at exit; they are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary="${1:-build/release/sidestrike}"
runSec="${2:-60}"
display="${XVFB_DISPLAY:-:96}"
size="${SIZE:-1280x720}"

for tool in /usr/bin/time Xvfb xdpyinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: apt-get install -y time xvfb x11-utils" >&2
    exit 1
  fi
done
work="$(mktemp -d)"
xvfbPid=""
cleanup() {
  if [ -n "$xvfbPid" ]; then kill "$xvfbPid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if ! DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfbPid=$!
  for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
fi

DISPLAY="$display" /usr/bin/time -f "%e %M" -o "$work/time" "$binary" --autoplay \
  --seconds "$runSec" --prefs "$work/prefs.json" >"$work/out" 2>&1 || {
  cat "$work/out" >&2
  exit 1
}
summary="$(grep '^summary:' "$work/out" || true)"
echo "$summary"
read -r wallSec peakKb <"$work/time"
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$summary"; }
awk -v wall="$wallSec" -v kb="$peakKb" -v frames="$(field frames)" \
  -v first="$(field first_frame_ms)" -v slowest="$(field slowest_ms)" \
  -v over="$(field over33)" 'BEGIN {
  if (first == "" || slowest == "") { print "no window summary (did a window open?)"; exit 1 }
  # Frames after the first, over the time from the first frame to the end of the run.
  shown = wall - first / 1000
  printf "first frame: %.1f ms after launch (goal <= 250 ms)\n", first
  printf "slowest frame after the first: %.1f ms; frames over 33 ms: %d (goal 0)\n", slowest, over
  printf "frames per second: %.1f (goal >= 58)\n", (frames - 1) / (shown > 0 ? shown : 1)
  printf "peak memory: %.1f MB maximum resident set (goal <= 120 MB)\n", kb / 1024
}'

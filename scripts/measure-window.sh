#!/usr/bin/env bash
# Plays a minute of autoplay in a real window under Xvfb (Mesa's llvmpipe: a machine with
# no GPU) and prints what a player would feel: the first frame's delay after launch, the
# longest frame after it, the frames over 33 ms, frames per second, the render phase and
# the processor time a frame takes, and the peak memory; then, on the same display, the floor
# of a 1280x720 software frame that only writes every pixel and shows it.
# Goals: first frame within 250 ms, no frame over 33 ms, at least 58 fps, at most 120 MB.
#   scripts/measure-window.sh [binary] [seconds]
# XVFB_DISPLAY is the display used (a server already there is reused); by default a new
# server on a free display. SIZE (default 1280x720) is the screen's size. CPUS (say 0-1)
# pins the game to those cores.
set -euo pipefail
# A sanitizer build leaves libdbus's allocations (SDL's D-Bus use) at exit; they are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary="${1:-build/release/sidestrike}"
runSec="${2:-60}"
display="${XVFB_DISPLAY:-}"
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

source "$(dirname "$0")/start-xvfb.sh"
if [ -z "$display" ]; then
  startXvfb "$size" "$work"
  display="$xvfbDisplay"
elif ! DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfbPid=$!
fi
for _ in $(seq 50); do
  DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")

DISPLAY="$display" SIDESTRIKE_FRAME_TRACE="$work/trace" /usr/bin/time -f "%e %M %U %S" \
  -o "$work/time" "${pin[@]}" "$binary" --autoplay \
  --seconds "$runSec" --prefs "$work/prefs.json" >"$work/out" 2>&1 || {
  cat "$work/out" >&2
  exit 1
}
# The floor on the same display: a software-renderer frame that writes every pixel and
# shows it (bench/bench_window.cpp, built next to the game), when it is there.
floorMs=""
floorBench="$(dirname "$binary")/bench_window"
if [ -x "$floorBench" ]; then
  floorMs="$(DISPLAY="$display" "${pin[@]}" "$floorBench" --benchmark_filter=windowFloorThroughTexture \
    --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /windowFloorThroughTexture/ { printf "%.3f", $3 / 1000 }')"
fi
summary="$(grep '^summary:' "$work/out" || true)"
echo "$summary"
read -r wallSec peakKb userSec sysSec <"$work/time"
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$summary"; }
# The render phase's mean over the frames of the street (the trace's column "render").
renderMs="$(awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "render") c = i; next }
  $NF == "play" && c { s += $c; n++ } END { if (n) printf "%.2f", s / n; else print "" }' \
  "$work/trace")"
awk -v wall="$wallSec" -v kb="$peakKb" -v frames="$(field frames)" -v cpu="$userSec $sysSec" \
  -v render="$renderMs" -v floor="$floorMs" \
  -v first="$(field first_frame_ms)" -v slowest="$(field slowest_ms)" \
  -v over="$(field over33)" 'BEGIN {
  if (first == "" || slowest == "") { print "no window summary (did a window open?)"; exit 1 }
  # Frames after the first, over the time from the first frame to the end of the run.
  shown = wall - first / 1000
  printf "first frame: %.1f ms after launch (goal <= 250 ms)\n", first
  printf "slowest frame after the first: %.1f ms; frames over 33 ms: %d (goal 0)\n", slowest, over
  printf "frames per second: %.1f (goal >= 58)\n", (frames - 1) / (shown > 0 ? shown : 1)
  printf "peak memory: %.1f MB maximum resident set (goal <= 120 MB)\n", kb / 1024
  split(cpu, t, " ")
  printf "processor time a frame: %.2f ms (user and system, all threads)\n", (t[1] + t[2]) * 1000 / frames
  if (render != "") printf "render phase in the street: %.2f ms a frame on average\n", render
  if (floor != "") {
    printf "SDL floor in a 1280x720 window (write every pixel, copy, present): %.2f ms", floor
    if (render != "" && floor > 0) printf "; the render phase is %.1fx it", render / floor
    printf "\n"
  }
}'

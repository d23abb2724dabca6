#!/usr/bin/env bash
# How soon after launch a player sees the first complete picture in a window: the game
# starts under Xvfb (1280x720, no GPU) and tools/screen-watch reads the screen again and
# again, compares each new picture with the settled one and prints when the first came and
# the first complete one (within 3% of its pixels, as an animated fighter differs). Goal:
# the first picture is complete, within 100 ms of launch.
#   scripts/measure-first-frame.sh [binary] [runs] [game options...]
# By default the street in timer mode (--scene 2, standing still) with a fresh cache; COLD=0 keeps one
# cache over the runs (every run after the first then finds its tiles there). STRIP names
# a PNG for the pictures of the first STRIP_MS (200) ms of the last run, four a row.
set -euo pipefail
binary="${1:-build/release/sidestrike}"
runs="${2:-3}"
shift $(($# > 2 ? 2 : $#))
gameArgs=("$@")
[ ${#gameArgs[@]} -eq 0 ] && gameArgs=(--scene 2)
watcher="$(dirname "$binary")/tools/screen-watch/screen-watch"
[ -x "$watcher" ] || { echo "no $watcher: build the tools (apt-get install libx11-dev libxext-dev)" >&2; exit 1; }

work="$(mktemp -d)"
xvfbPid=""
cleanup() {
  if [ -n "$xvfbPid" ]; then kill "$xvfbPid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/start-xvfb.sh"
startXvfb 1280x720 "$work"
export DISPLAY="$xvfbDisplay"

for run in $(seq "$runs"); do
  [ "${COLD:-1}" = 1 ] && rm -rf "$work/cache"
  strip=()
  [ "$run" = "$runs" ] && [ -n "${STRIP:-}" ] && strip=(--strip "$STRIP" --strip-ms "${STRIP_MS:-200}")
  XDG_CACHE_HOME="$work/cache" "$watcher" "${strip[@]}" -- "$binary" "${gameArgs[@]}" \
    --prefs "$work/prefs-$run.json" >"$work/watch-$run" 2>&1 || true
  [ "$run" = "$runs" ] && grep '^picture' "$work/watch-$run" || true
  echo "run $run: $(grep -E '^(reads|first_)' "$work/watch-$run" | tr '\n' ' ')"
done

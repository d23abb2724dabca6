#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for FUZZ_SECONDS each (default 60), FUZZ_JOBS
# at a time (default 4), each seeded from the real assets, and prints each target's count
# of executions. A crash stops that target, leaves its input under build/fuzz/artifacts/
# and makes the script fail; the input then becomes a regression test in tests/.
#   scripts/fuzz.sh [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Leaks inside libraries we do not build are suppressed by name; ours still fail a run.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-4}"
bin=build/fuzz/fuzz
work=build/fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$bin"/fuzz_*; do targets+=("$(basename "$t")"); done
fi

# Seeds: the files each parser reads in the game.
seed() {
  local target="$1" corpus="$work/corpus/$1"
  mkdir -p "$corpus"
  case "$target" in
    fuzz_preference_text)
      printf '%s' '{"coins": 100, "coin": 12, "IsFirst": 1, "color0": 1, "DailyReward": "2026-12-23 10:00:00"}' \
        >"$corpus/seed-prefs.json" ;;
    fuzz_wave_string)
      local i=0
      grep -o '"[0-9.,-]*-[0-9.,-]*"' game/waves/WaveScripts.cpp game/waves/MasterGenerator.cpp |
        cut -d: -f2- | tr -d '"' | sort -u | while read -r wave; do
          i=$((i + 1))
          printf '%s' "$wave" >"$corpus/seed-wave-$i"
        done ;;
    fuzz_settings) cp assets/settings.json "$corpus/seed-settings.json" ;;
    fuzz_calendar_date)
      printf '%s' '2026-03-09' >"$corpus/seed-day"
      printf '%s' '2024-02-29' >"$corpus/seed-leap-day" ;;
    fuzz_animation_clip) find assets -name '*.clip.json' -exec cp {} "$corpus/" \; ;;
    fuzz_animator_controller) find assets -name '*.controller.json' -exec cp {} "$corpus/" \; ;;
    fuzz_rig) find assets -name '*.rig.json' -exec cp {} "$corpus/" \; ;;
    fuzz_sound_recipe) find assets -name '*.sound.json' -exec cp {} "$corpus/" \; ;;
    fuzz_music_pattern) find assets -name '*.music.json' -exec cp {} "$corpus/" \; ;;
    fuzz_replay) cp tests/fixtures/replays/*.replay "$corpus/" ;;
    fuzz_svg_root) find assets -name '*.svg' | sort | head -40 | xargs -I{} cp {} "$corpus/" ;;
  esac
}

# JSON syntax and every field name the parsers look for, so mutations reach past the
# "unknown field" checks.
dictionary() {
  {
    printf '%s\n' '"{"' '"}"' '"["' '"]"' '":"' '","' '"\""' '"true"' '"false"' '"null"' \
      '"-1"' '"0.5"' '"1e400"' '"4294967296"'
    grep -ho '"[A-Za-z#]\+"' engine/audio/*.cpp engine/animation/*.cpp game/core/Settings.cpp |
      sort -u | sed 's/^"\(.*\)"$/"\\"\1\\""/'
  } >"$work/json.dict"
  # The replay's words: its header line, body kinds and the names of keys and buttons.
  grep -ho '"[a-z0-9-]\+"' engine/input/ReplayFile.cpp | sort -u >"$work/replay.dict"
  printf '%s\n' '"\x0A"' '" "' '"frames\x0A"' '"sidestrike-replay 1\x0A"' >>"$work/replay.dict"
  # The root element's syntax and the attributes the sprite reads.
  printf '%s\n' '"<svg"' '">"' '"/>"' '"=\""' '"\x27"' '" viewBox="' '" width="' '" height="' \
    '" data-ppu="' '" data-pivot="' '" preserveAspectRatio="' '"1e38"' '"-0"' '","' >"$work/svg.dict"
}

run() {
  local target="$1"
  local artifacts="$work/artifacts/$target/"
  local dict=()
  mkdir -p "$artifacts" "$work/logs"
  seed "$target"
  case "$target" in
    fuzz_wave_string | fuzz_calendar_date) ;;
    fuzz_replay) dict=(-dict="$work/replay.dict") ;;
    fuzz_svg_root) dict=(-dict="$work/svg.dict") ;;
    *) dict=(-dict="$work/json.dict") ;;
  esac
  if "$bin/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 "${dict[@]}" -artifact_prefix="$artifacts" "$work/corpus/$target" \
      >"$work/logs/$target.log" 2>&1; then
    echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/logs/$target.log" |
      grep -o '[0-9]*$') executions in ${seconds} s, no crash"
  else
    echo "$target: FAILED, see $work/logs/$target.log and $artifacts"
    return 1
  fi
}

dictionary
export -f run seed
export seconds bin work
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'

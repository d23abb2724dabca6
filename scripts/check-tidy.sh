#!/usr/bin/env bash
# Runs clang-tidy (the bugprone and performance checks of .clang-tidy) over every C++ file
# of the project that the clang tree compiles; fails on any finding.
#   scripts/check-tidy.sh [build dir, default build/clang]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/clang}"
jobs="${JOBS:-$(nproc)}"
if ! command -v run-clang-tidy >/dev/null 2>&1; then
  echo "check-tidy: run-clang-tidy is missing (scripts/install-deps.sh installs clang-tidy)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; configure it first (cmake --preset clang)" >&2
  exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/(app|engine|game|server|tools|tests|bench)/" \
  >"$log" 2>&1; then
  # Each finding once, though a header's shows up for every file that includes it.
  grep -E '(warning|error):' "$log" | sed -E 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
  echo "check-tidy: clang-tidy found the problems above" >&2
  exit 1
fi
echo "check-tidy: no findings"

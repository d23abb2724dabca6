#!/usr/bin/env bash
# Fails when an engine file includes a layer above its own, or SDL outside the SDL backend and
# the browser backend built on it.
# The order, lowest first (ARCHITECTURE.md explains it); a folder may include its own
# files and those of lower layers, never a sibling's or a higher one's.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(
  "math"
  "platform"
  "store"
  "time"
  "scene"
  "physics audio tween render"
  "animation input"
  "ui"
  "frame"
  "backend demo"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

bad=0
while IFS=: read -r file line text; do
  own="${file#engine/}"
  own="${own%%/*}"
  if [[ -z "${rank[$own]+set}" ]]; then
    echo "check-layers: $file: engine/$own/ has no place in the layer order" >&2
    bad=1
    continue
  fi
  if [[ "$text" =~ \#include[[:space:]]*\"(game|app|tools|tests|bench)/ ]]; then
    echo "check-layers: $file:$line: the engine includes ${BASH_REMATCH[1]}/: $text" >&2
    bad=1
  elif [[ "$text" =~ \#include[[:space:]]*\"engine/([^/\"]+)/ ]]; then
    target="${BASH_REMATCH[1]}"
    if [[ -z "${rank[$target]+set}" ]]; then
      echo "check-layers: $file:$line: engine/$target/ has no place in the layer order" >&2
      bad=1
    elif [[ "$target" != "$own" && ${rank[$target]} -ge ${rank[$own]} ]]; then
      echo "check-layers: $file:$line: $own/ includes $target/, which is not below it: $text" >&2
      bad=1
    fi
  elif [[ "$text" =~ \#include[[:space:]]*\<(SDL|fontconfig/) && "$file" != engine/backend/sdl/* &&
    "$file" != engine/backend/web/* ]]; then
    echo "check-layers: $file:$line: SDL outside engine/backend/sdl/ and web/: $text" >&2
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#include' engine/)

if [[ $bad -ne 0 ]]; then exit 1; fi
echo "check-layers: every engine include points down, SDL stays in engine/backend/{sdl,web}/"

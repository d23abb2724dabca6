#!/usr/bin/env bash
# Fails when an engine or game file includes a layer above its own, when the engine includes
# the game, or when SDL is included outside the SDL backend and the browser backend built on it.
# The orders, lowest first (ARCHITECTURE.md explains them); a folder may include its own
# files and those of lower layers, never a sibling's or a higher one's.
set -euo pipefail
cd "$(dirname "$0")/.."

engine_layers=(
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

# The files directly in game/ (GameSetup, the wiring of the layers' events) form the top
# layer: they may include every folder, and no folder includes them.
game_layers=(
  "core"
  "sdk"
  "services"
  "combat"
  "waves"
  "flow"
  "presentation rewards"
  "online"
  "scenes"
  "(top)"
)

bad=0

# check_tree ROOT LAYERS_ARRAY FORBIDDEN_ROOTS: every include of ROOT/<folder>/ points down
# the layers; none names one of FORBIDDEN_ROOTS (a regex alternative such as "app|tests").
check_tree() {
  local root=$1 forbidden=$3
  local -n order=$2
  local -A rank=()
  local i folder
  for i in "${!order[@]}"; do
    for folder in ${order[$i]}; do rank[$folder]=$i; done
  done
  local file line text own target
  while IFS=: read -r file line text; do
    own="${file#"$root"/}"
    if [[ "$own" == */* ]]; then own="${own%%/*}"; else own="(top)"; fi
    if [[ -z "${rank[$own]+set}" ]]; then
      if [[ "$own" == "(top)" ]]; then
        echo "check-layers: $file: files directly in $root/ have no place in the layer order" >&2
      else
        echo "check-layers: $file: $root/$own/ has no place in the layer order" >&2
      fi
      bad=1
      continue
    fi
    if [[ "$text" =~ \#include[[:space:]]*\"($forbidden)/ ]]; then
      echo "check-layers: $file:$line: the $root includes ${BASH_REMATCH[1]}/: $text" >&2
      bad=1
    elif [[ "$text" =~ \#include[[:space:]]*\"$root/([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      if [[ "$target" == */* ]]; then target="${target%%/*}"; else target="(top)"; fi
      if [[ -z "${rank[$target]+set}" ]]; then
        echo "check-layers: $file:$line: $root/$target/ has no place in the layer order" >&2
        bad=1
      elif [[ "$target" != "$own" && ${rank[$target]} -ge ${rank[$own]} ]]; then
        # The top layer's files sit directly in the root folder: named by it.
        [[ "$target" == "(top)" ]] && target=$root
        echo "check-layers: $file:$line: $own/ includes $target/, which is not below it: $text" >&2
        bad=1
      fi
    elif [[ "$text" =~ \#include[[:space:]]*\<(SDL|fontconfig/) && "$file" != engine/backend/sdl/* &&
      "$file" != engine/backend/web/* ]]; then
      echo "check-layers: $file:$line: SDL outside engine/backend/sdl/ and web/: $text" >&2
      bad=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#include' "$root/")
}

check_tree engine engine_layers "game|app|tools|tests|bench|server"
check_tree game game_layers "app|tools|tests|bench|server"

if [[ $bad -ne 0 ]]; then exit 1; fi
echo "check-layers: every engine and game include points down, SDL stays in engine/backend/{sdl,web}/"

#!/usr/bin/env bash
# Fails when the game keeps a mutable static outside its owners' `Statics` structs, or when
# an owner is missing from game::resetGameStatics(), which would let one test's state leak
# into the next. The pattern (ARCHITECTURE.md, "Game-wide state"):
#   struct Statics { int field = 0; ... };   // in the owner class
#   static Statics statics;
#   inline Owner::Statics Owner::statics;    // after the class
#   Owner::statics = {};                     // in resetGameStatics()
set -euo pipefail
cd "$(dirname "$0")/.."

bad=0
# Static data that is not constant: every `static` line that declares no function.
while IFS=: read -r file line text; do
  echo "check-statics: $file:$line: a mutable static outside a Statics struct: $text" >&2
  bad=1
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*static[[:space:]]' game/ |
  grep -vE ':[[:space:]]*static[[:space:]]+(constexpr|const)[[:space:]]' |
  grep -vE ':[[:space:]]*static[[:space:]]+Statics[[:space:]]+statics;' |
  grep -vE '\(' || true)

reset=game/GameSetup.cpp
owners=0
while read -r owner; do
  owners=$((owners + 1))
  if ! grep -qE "^[[:space:]]*${owner}::statics = \{\};" "$reset"; then
    echo "check-statics: $owner keeps statics that resetGameStatics() in $reset does not reset" >&2
    bad=1
  fi
done < <(grep -rhoE --include='*.h' '^inline [A-Za-z_]+::Statics [A-Za-z_]+::statics;' game/ |
  sed -E 's/^inline ([A-Za-z_]+)::Statics.*/\1/' | sort -u)

if [[ $bad -ne 0 ]]; then exit 1; fi
echo "check-statics: the game's statics are in $owners Statics structs, all reset together"

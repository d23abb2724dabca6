#!/usr/bin/env bash
# Runs the browser tests of tests/web (Node's test runner, puppeteer-core driving Debian's
# Chromium) against what `cmake --build --preset web` built. Installs the npm packages
# from the committed lock first, after checking that the lock fetches nothing from
# anywhere but the npm registry.
#   scripts/web-test.sh [test files...]   (default: every tests/web/*.test.mjs)
set -euo pipefail
cd "$(dirname "$0")/../tests/web"

# A lock may name each package's tarball address; every address must be the registry's.
registry="$(npm config get registry)"
registry="${registry%/}/"
strays="$(grep -Eo '"resolved": *"[^"]*"' package-lock.json | sed -E 's/"resolved": *"(.*)"/\1/' |
  awk -v registry="$registry" 'index($0, registry) != 1' || true)"
if [ -n "$strays" ]; then
  echo "web-test: package-lock.json fetches from outside the npm registry ($registry):" >&2
  echo "$strays" >&2
  exit 1
fi

# npm ci again only when the lock changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --ignore-scripts --no-audit --no-fund --prefer-offline
fi

if [ $# -eq 0 ]; then set -- ./*.test.mjs; fi
exec node --test "$@"

#!/usr/bin/env bash
# Installs what the browser build and its tests need, when missing: Debian's emscripten,
# the build tools, Chromium and Node, and a deb-src entry beside the existing deb entry so
# that `apt-get source` can fetch the libraries the browser build compiles itself.
# As root it does the work; otherwise it prints the commands to run and stops.
set -euo pipefail

packages=(build-essential dpkg-dev cmake ninja-build emscripten chromium fonts-dejavu-core fonts-comic-neue
  nlohmann-json3-dev libcli11-dev python3-fonttools)
# Node comes from Debian unless one is already there (the machine image may bring its own).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sources_dir=/etc/apt/sources.list.d
src_entry="$sources_dir/sidestrike-deb-src"

# apt-get source works once any deb-src entry for Debian's archive is there.
have_deb_src() {
  apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Package:'
}

# The deb-src twin of every enabled deb entry in Debian's own source files, in the same
# format: deb822 stanzas from *.sources, one-line entries from sources.list.
deb_src_entry() {
  if [ -f "$sources_dir/debian.sources" ]; then
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        n = split($0, lines, "\n"); types = ""; body = ""; enabled = 1
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) { types = lines[i]; continue }
          if (lines[i] ~ /^Enabled:[ \t]*no/) enabled = 0
          body = body lines[i] "\n"
        }
        if (enabled && types ~ /[ \t]deb([ \t]|$)/) printf "Types: deb-src\n%s\n", body
      }' "$sources_dir/debian.sources"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' /etc/apt/sources.list
  fi
}

entry_file() {
  if [ -f "$sources_dir/debian.sources" ]; then echo "$src_entry.sources"; else echo "$src_entry.list"; fi
}

need_src=0
have_deb_src || need_src=1

[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The browser build needs root for its set-up. Run:" >&2
  [ ${#missing[@]} -ne 0 ] && echo "  sudo apt-get install -y ${missing[*]}" >&2
  if [ $need_src -eq 1 ]; then
    echo "  and add these lines as $(entry_file), then sudo apt-get update:" >&2
    deb_src_entry | sed 's/^/    /' >&2
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ $need_src -eq 1 ]; then
  entry="$(deb_src_entry)"
  if [ -z "$entry" ]; then
    echo "install-web-tools: found no deb entry for Debian in $sources_dir/debian.sources or /etc/apt/sources.list" >&2
    exit 1
  fi
  echo "Adding the deb-src entry $(entry_file)"
  printf '%s\n' "$entry" >"$(entry_file)"
fi
apt-get update -q
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ! have_deb_src; then
  echo "install-web-tools: apt still finds no source packages after adding $(entry_file)" >&2
  exit 1
fi

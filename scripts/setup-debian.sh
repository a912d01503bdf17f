#!/usr/bin/env bash
# Installs what building and testing Swivel needs on a Debian machine, when it
# is missing. Safe to run again: it installs nothing that is already there.
set -euo pipefail
need=(cmake ninja-build g++ libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libc-bin unifont libpng-dev
      libx11-dev libxtst-dev xvfb xdotool dpkg-dev pkg-config libxcb-imdkit-dev xterm libgtk-3-dev)
missing=()
for p in "${need[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

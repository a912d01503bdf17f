#!/usr/bin/env bash
# The main job: builds Swivel and runs the bundled demo on the emulated
# desktop: the sample key sets for the demo editor MEMO, keys typed into it,
# what MEMO received and what the engine's monitor said.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "Building Swivel (build/release)..."
if ! cmake --build build/release -j"$(nproc)" > build/release-build.log 2>&1; then
  cat build/release-build.log
  exit 1
fi
sim=build/release/desktop/swivel-sim
if [ -x "$sim" ]; then
  exec "$sim" desktop/demo/demo.sws
fi
echo "Swivel is built (build/release); the simulator is not part of this build yet."

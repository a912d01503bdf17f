#!/usr/bin/env bash
# The main job: builds Swivel and starts it: with an X display, the emulated
# desktop in a window (swivel) with the editor SWIVEL and the demo editor MEMO,
# to type into with your own keyboard; without one, the bundled scripted demo
# (the sample key sets for MEMO, keys typed into it, what MEMO received and
# what the engine's monitor said) and snapshots of the editor and MEMO.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
. scripts/jobs.sh
jobs=$(swivel_jobs)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the two programs the demo runs; ./run-tests.sh builds the rest.
echo "Building swivel and swivel-sim in build/release with $jobs jobs" \
     "(CMAKE_BUILD_PARALLEL_LEVEL=N sets another number; the log: build/release-build.log)"
if ! cmake --build build/release -j"$jobs" --target swivel swivel-sim 2>&1 |
     tee build/release-build.log | awk '
       match($0, /^\[[0-9]+\/[0-9]+\]/) {
         split(substr($0, 2, RLENGTH - 2), n, "/")
         step = int(n[1] * 10 / n[2])
         if (step > shown) { shown = step; printf "  %3d%%  (%s of %s steps)\n", step * 10, n[1], n[2]; fflush() }
       }'; then
  grep -E -A5 'error|FAILED' build/release-build.log | head -n 60
  echo "The build failed; the whole log is in build/release-build.log."
  exit 1
fi
sim=$PWD/build/release/desktop/swivel-sim
swivel=$PWD/build/release/desktop/swivel/swivel
# With a display: the desktop in a window, typed into with your own keyboard.
if [ -n "${DISPLAY:-}" ] && [ -x "$swivel" ]; then
  echo "Starting swivel on $DISPLAY: tick the run box of MEMO's key set in the editor, then type"
  echo "into MEMO (Ctrl+F, Ctrl+B, Ctrl+G...); close the editor or the window to end."
  status=0
  "$swivel" "$@" || status=$?
  [ "$status" -ne 2 ] && exit "$status"
  echo "The display cannot be used; running the scripted demo instead."
fi
if [ ! -x "$sim" ]; then
  echo "Swivel is built (build/release); the simulator is not part of this build yet."
  exit 0
fi
# Without one: the scripted demo, and snapshots of the desktop it shows.
"$sim" desktop/demo/demo.sws
mkdir -p build/demo
(cd build/demo && "$sim" "$OLDPWD/desktop/demo/desktop.sws" >/dev/null)
echo
echo "No X display, so the demo ran scripted. Snapshots of the desktop after ticking the run box"
echo "in the editor and typing into MEMO:"
echo "  build/demo/desktop.png (the screen), build/demo/swivel.png (the editor's window),"
echo "  build/demo/memo.png (MEMO's window)."
echo "With a display (or Xvfb :1 & DISPLAY=:1), ./run-demo.sh starts swivel in a window."

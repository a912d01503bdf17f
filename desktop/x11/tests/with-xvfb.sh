#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: with-xvfb.sh CMD [ARG...].
# Exits 77 (the tests' "skipped") with a message when Xvfb cannot start; else
# with the command's status.
set -uo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (Debian: xvfb; scripts/setup-debian.sh installs it)"
  exit 77
fi
dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 2048x1600x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "SKIPPED: Xvfb did not start: $(tail -n 1 "$dir/log")"
  exit 77
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"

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
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT

# Xvfb picks a free display itself and writes its number; two servers
# starting at once can both take the same number, and the one that ends
# first then removes the other's socket. So the tests' servers start one at
# a time, each only once it answers.
exec 9>"${TMPDIR:-/tmp}/swivel-xvfb.lock"
flock -w 60 9 || true
Xvfb -displayfd 3 -screen 0 2048x1600x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "SKIPPED: Xvfb did not start: $(tail -n 1 "$dir/log")"
  exit 77
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
if command -v xdotool >/dev/null 2>&1; then
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.05
  done
fi
flock -u 9
exec 9>&-
"$@"

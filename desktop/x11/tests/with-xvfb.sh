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

. "$(dirname "$0")/xvfb.sh"
if ! start_xvfb "$dir" 2048x1600; then
  echo "SKIPPED: Xvfb did not start: $(tail -n 1 "$dir/xvfb.log")"
  exit 77
fi
"$@"

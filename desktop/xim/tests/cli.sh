#!/usr/bin/env bash
# swivel-xim's command line, without a display.
# usage: cli.sh SWIVEL-XIM MAN-DIR
set -uo pipefail
bridge=$1 man=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$bridge" --help >"$tmp/help" || fail "--help"
head -n 1 "$tmp/help" | grep -q "^usage: swivel-xim" || fail "--help"
"$bridge" --version | grep -qx "swivel-xim [0-9]*\.[0-9]*\.[0-9]*" || fail "--version"
for o in $(grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u); do
  grep -q -- "$(echo "$o" | sed 's/-/\\\\-/g')" "$man/swivel-xim.1" || fail "the manual page lacks $o"
done

# No display: says so, status 2, nothing made.
env -u DISPLAY "$bridge" --root "$tmp/root" 2>"$tmp/err" >/dev/null
status=$?
[ "$status" -eq 2 ] || fail "without a display it exits $status, not 2"
grep -q "no X display" "$tmp/err" || fail "unclear: $(cat "$tmp/err")"
[ ! -e "$tmp/root" ] || fail "it made its folder without a display"

for args in "--layout de" "--layout" "--root" "--root ''" "--bogus" "--monitor extra"; do
  eval "set -- $args"
  env -u DISPLAY "$bridge" "$@" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" -eq 2 ] || fail "swivel-xim $args exits $status, not 2"
  grep -q "^swivel-xim: " "$tmp/err" || fail "swivel-xim $args gives no reason"
done
echo "command line as expected"

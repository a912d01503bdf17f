#!/usr/bin/env bash
# swivel's and swivel-sim's command lines, without a display.
# usage: cli.sh SWIVEL SWIVEL-SIM MAN-DIR
set -uo pipefail
swivel=$1 sim=$2 man=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

for p in "$swivel" "$sim"; do
  n=$(basename "$p")
  "$p" --help >"$tmp/help" || fail "$n --help"
  head -n 1 "$tmp/help" | grep -q "^usage: $n" || fail "$n --help"
  "$p" --version | grep -qx "$n [0-9]*\.[0-9]*\.[0-9]*" || fail "$n --version"
  # The manual page tells of every option the help names.
  for o in $(grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u); do
    grep -q -- "$(echo "$o" | sed 's/-/\\\\-/g')" "$man/$n.1" || fail "$man/$n.1 lacks $o"
  done
done

# No display: one line that says so and how to get one, status 2, nothing made.
env -u DISPLAY "$swivel" --root "$tmp/root" 2>"$tmp/err" >/dev/null
status=$?
[ "$status" -eq 2 ] || fail "without a display swivel exits $status, not 2"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "without a display swivel says more than one line"
grep -q "no X display" "$tmp/err" && grep -q Xvfb "$tmp/err" || fail "unclear: $(cat "$tmp/err")"
[ ! -e "$tmp/root" ] || fail "swivel made its folder without a display"

# Wrong command lines.
for args in "--scale 0" "--scale 9" "--scale 2x" "--screen 800" "--screen 100x100" "--layout de" \
            "--root" "--bogus" "--scale 8 --screen 4096x4096" "--screen 1025x1024 --scale 8" \
            "--scale 3 --screen 2731x600" "--screen 4097x200" "--record" "--start" \
            "--start D:\\APPS\\NOTE.EXE" "--start NOTE.EXE" \
            "--start C:\\APPS\\MEMO.EXE" "--start C:\\A\\N.EXE --start C:\\B\\n.exe"; do
  # shellcheck disable=SC2086
  DISPLAY=:0 "$swivel" $args >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" -eq 2 ] || fail "swivel $args exits $status, not 2"
  grep -q "^swivel: " "$tmp/err" || fail "swivel $args gives no reason"
done
DISPLAY=:0 "$swivel" --scale 8 --screen 4096x4096 >/dev/null 2>"$tmp/err"
grep -q "32768x32768 pixels.*at most 8192x8192" "$tmp/err" || fail "a window too large, unclear: $(cat "$tmp/err")"
echo "command lines as expected"

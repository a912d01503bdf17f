#!/usr/bin/env bash
# swivel-xim --record with a real xterm (on the display with-xvfb.sh gives):
# keys typed with xdotool, converted for it; the bridge ended by SIGTERM, the
# recording whole, owner-only, with MEMO standing in for xterm under its name;
# the replay and --compare give it the same key set, and one rule changed
# tells that rule's effect on what it received.
# usage: record.sh SWIVEL-XIM XIM-FILEWATCH SWIVEL-SIM
set -uo pipefail
bridge=$1 watch=$2 sim=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill $p 2>/dev/null; done; wait 2>/dev/null; rm -rf "$tmp"' EXIT
. "$here/common.sh"

root=$tmp/root
make_root "$root" "$here/xterm-keys.txt" run
rec=$tmp/day.sws
"$bridge" --root "$root" --layout us101 --record "$rec" >/dev/null 2>"$tmp/err" &
bpid=$!
pids+=($bpid)
wait_line "$tmp/err" "serving XMODIFIERS=@im=swivel" || fail "the bridge does not start"
start_term xterm "$tmp/a" 0
pids+=($term)
xdotool type --delay 30 "xay"
xdotool key --delay 30 ctrl+x h
printf 'xbyHi' >"$tmp/want"
expect_file "$tmp/a" "$tmp/want"
kill -TERM $bpid
wait $bpid
status=$?
[ "$status" -eq 143 ] || fail "the bridge ended by SIGTERM exits $status"

[ "$(stat -c %a "$rec")" = 600 ] || fail "the recording is readable by others"
head -n 1 "$rec" | grep -q 'everything typed, passwords included' || fail "the first line does not warn"
for line in 'layout us101' 'file C:\SWIVEL\XTERM.DEF <<END_OF_FILE' 'start C:\X11\XTERM.EXE' 'focus XTERM.EXE' \
            'down Ctrl' 'down X' 'up H'; do
  grep -qxF "$line" "$rec" || fail "the recording lacks the line $line: $(cat "$rec")"
done
grep -q '^# XTERM.EXE is a program the replay does not run: MEMO stands in' "$rec" || fail "no note of the stand-in"
grep -q '^# the end of the session' "$rec" || fail "the recording is not whole"

# MEMO under xterm's name gets xterm's key set in the replay.
iconv -f CP932 -t UTF-8 "$root/C/SWIVEL/XTERM.DEF" | sed 's/^a\t-->\tb/a\t-->\tc/' | iconv -f UTF-8 -t CP932 \
  >"$tmp/edited.def"
printf 'show text XTERM.EXE\n' >>"$rec"
"$sim" "$rec" >"$tmp/replay" 2>"$tmp/err.replay" || fail "the recording does not replay: $(cat "$tmp/err.replay")"
grep -qxF '"xbyHi"' "$tmp/replay" || fail "MEMO standing in for xterm holds $(tail -n 1 "$tmp/replay")"
"$sim" --compare "C:\\SWIVEL\\XTERM.DEF=$tmp/edited.def" "$rec" >"$tmp/cmp" 2>"$tmp/err.cmp"
[ $? -eq 1 ] || fail "--compare with a's rule changed exits otherwise: $(cat "$tmp/cmp")"
grep -qxF '  text after:  "xcyHi"' "$tmp/cmp" || fail "$(cat "$tmp/cmp")"
echo "a session through the bridge recorded, replayed with MEMO standing in, compared"

#!/usr/bin/env bash
# swivel --xim with XMODIFIERS=@im=swivel set for the whole session: the
# window comes up (it does not take its own bridge as its input method); the
# run box of xterm's key set ticked in the editor's window converts in a real
# xterm at once, and unticking it stops that; keys typed in the window go to
# MEMO, not to the xterm typed into before; a second swivel --xim is refused.
# usage: editor.sh SWIVEL XIM-FILEWATCH X11-CLOSE-WINDOW
set -uo pipefail
swivel=$1 watch=$2 closewin=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
export XMODIFIERS=@im=swivel

# xterm's key set alone, so that its run box is the first row's.
awk '/^\[start\]/ { n++ } n < 2' "$here/xterm-keys.txt" >"$tmp/keys.txt"
root=$tmp/root
make_root "$root" "$tmp/keys.txt"
"$swivel" --xim --root "$root" --layout us101 --print-memo-text >"$tmp/memo" 2>"$tmp/err" &
spid=$!
pids+=($spid)
sw=$(window_of $spid) || fail "swivel --xim shows no window"
sleep 0.5

start_term xterm "$tmp/a" 900
pids+=($term)
xterm_win=$win
: >"$tmp/want"
typed() {   # KEYS WANT: typed into the xterm, WANT more in its file
  xdotool windowfocus --sync "$xterm_win"
  sleep 0.2
  xdotool type --delay 30 "$1"
  printf '%s' "$2" >>"$tmp/want"
  expect_file "$tmp/a" "$tmp/want"
}
run_box() {   # a click on the run box of xterm's key set, in the editor's window
  xdotool windowfocus --sync "$sw"
  xdotool mousemove --window "$sw" 29 90 click 1
  sleep 0.3
}
typed "xa" "xa"
run_box
typed "xa" "xb"
run_box
typed "xa" "xa"

# A second bridge beside it is refused, with a status of its own, and
# leaves its folder alone.
"$swivel" --xim --root "$tmp/root2" >/dev/null 2>"$tmp/err2"
status=$?
[ $status -eq 6 ] || fail "a second swivel --xim exited with $status, not 6"
grep -q "is taken" "$tmp/err2" || fail "a second swivel --xim says: $(cat "$tmp/err2")"
[ ! -e "$tmp/root2" ] || fail "a second swivel --xim made its folder"

# Into MEMO through the window, after the xterm had the keys.
xdotool windowfocus --sync "$sw"
xdotool mousemove --window "$sw" 470 300 click 1
sleep 0.3
xdotool type --delay 30 "ab"
sleep 0.5
"$closewin" "$sw" || fail "cannot close swivel's window"
for _ in $(seq 100); do kill -0 $spid 2>/dev/null || break; sleep 0.1; done
wait $spid
status=$?
[ $status -eq 0 ] || fail "swivel --xim exited with $status"
[ "$(cat "$tmp/memo")" = "ab" ] || fail "MEMO holds \"$(cat "$tmp/memo")\", not \"ab\""
cmp -s "$tmp/a" "$tmp/want" || fail "the xterm got keys typed in swivel's window: $(od -An -c "$tmp/a")"
tr -d '\r' <"$root/C/WINDOWS/SWIVEL.INI" | grep -qx "status0=0 XTERM.EXE Xterm" ||
  fail "the settings do not hold xterm's key set unticked"
echo "swivel --xim with its editor: ok"

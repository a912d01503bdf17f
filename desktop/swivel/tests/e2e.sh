#!/usr/bin/env bash
# swivel in a real X window (on the display with-xvfb.sh gives): the sample
# key set switched on in the editor by clicks, keys typed into MEMO through
# the window with xdotool, converted by it;
# the window closed as a window manager closes it; then the same on the same
# folder, the window destroyed outright; then a close with a key set changed,
# which waits for the person's answer to the save question; then a start
# whose key set file has a fault, its box answered before MEMO comes up.
# usage: e2e.sh SWIVEL SWIVEL-SIM X11-CLOSE-WINDOW DESKTOP.SWS
set -uo pipefail
swivel=$1 sim=$2 closewin=$3 demo=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

root=$tmp/root
scale=2
"$swivel" --root "$root" --scale $scale --snapshot-on-exit "$tmp/shot.png" --print-memo-text \
  >"$tmp/out" 2>"$tmp/err" &
pid=$!
w=$(window_of $pid) || fail "swivel shows no window"
xdotool windowfocus --sync "$w"
click() {   # a point of the emulated screen, through the scaled window
  xdotool mousemove --window "$w" $(($1 * scale)) $(($2 * scale)) click 1
  sleep 0.2
}
# The points desktop/demo/desktop.sws clicks: the editor's run box of the
# sample key set for MEMO, then MEMO beside the editor.
click 29 90
click 470 300
# Ctrl+A is Home and Ctrl+F Right for MEMO in the sample key set, Ctrl+G a greeting.
xdotool type --delay 20 "ab"
xdotool key --delay 20 ctrl+a ctrl+f
xdotool type --delay 20 "x"
xdotool key --delay 20 ctrl+g
sleep 0.5
"$closewin" "$w" || fail "cannot ask the window to close"
ended $pid || fail "swivel did not end after its window was closed"
[ "$status" -eq 0 ] || fail "swivel exited with $status"
text=$(cat "$tmp/out")
[ "$text" = "axこんにちはb" ] || fail "MEMO holds \"$text\", not \"axこんにちはb\""

# The screen is the one the scripted desktop shows after the same clicks and
# keys (the README's snapshot).
(cd "$tmp" && "$sim" "$demo" >/dev/null 2>"$tmp/err.sim") || fail "swivel-sim did not run"
cmp -s "$tmp/shot.png" "$tmp/desktop.png" || fail "the screen at exit is not the scripted desktop's"

# The editor wrote its settings as it closed: its placement and the run state
# ticked for MEMO; the engine its load list and the scan codes of the real
# keys it saw (A 0x1E, F 0x21).
ini=$root/C/WINDOWS/SWIVEL.INI
[ -f "$ini" ] || fail "no SWIVEL.INI"
tr -d '\r' <"$ini" >"$tmp/ini"
for line in x=0 y=0 w=400 h=400 'status0=1 MEMO.EXE Emacs' 'LoadDefineFile0=C:\SWIVEL\SWIVEL.DEF' \
            VkToOem65=30 VkToOem70=33; do
  grep -qxF "$line" "$tmp/ini" || fail "SWIVEL.INI lacks $line: $(cat "$tmp/ini")"
done
[ -f "$root/C/SWIVEL/SWIVEL.HLP" ] || fail "no help file beside the editor"

# The folder persists: the person's key sets are kept, the run state comes
# back, and a window destroyed (not asked to close) still ends the programs
# cleanly, so that the editor writes its placement again.
printf '// mine\r\n' >>"$root/C/SWIVEL/SWIVEL.DEF"
sed -i '/^x=/d' "$ini"
"$swivel" --root "$root" --layout us101 --scale 2 >"$tmp/out2" 2>"$tmp/err2" &
pid=$!
w=$(window_of $pid) || fail "swivel shows no window on its second start"
xdotool windowclose "$w"
ended $pid || fail "swivel did not end after its window was destroyed"
[ "$status" -eq 0 ] || fail "swivel exited with $status after its window was destroyed"
tail -n 1 "$root/C/SWIVEL/SWIVEL.DEF" | grep -q mine || fail "the key sets were written over"
tr -d '\r' <"$ini" >"$tmp/ini"
grep -qx 'x=0' "$tmp/ini" || fail "no placement in SWIVEL.INI after the window was destroyed"
grep -qxF 'status0=1 MEMO.EXE Emacs' "$tmp/ini" || fail "the run state was not kept: $(cat "$tmp/ini")"

# A close asked while a key set has unsaved changes: the editor's save
# question shows in the window and waits for the person (longer than any
# grace period), Cancel keeps the desktop running, No ends it without writing.
cp "$root/C/SWIVEL/SWIVEL.DEF" "$tmp/def.before"
"$swivel" --root "$root" --scale $scale >"$tmp/out3" 2>"$tmp/err3" &
pid=$!
w=$(window_of $pid) || fail "swivel shows no window on its third start"
xdotool windowfocus --sync "$w"
# (Each step is given time to be taken whole before the next arrives, since
# a click goes to the window under it when it comes.)
click 200 10            # the editor's caption: it takes the keys
sleep 1
xdotool key alt+s       # its key settings view, the chosen key set open
sleep 1
click 200 178           # the remarks field
xdotool type --delay 20 "x"
sleep 1
"$closewin" "$w" || fail "cannot ask the window to close"
sleep 6
kill -0 $pid 2>/dev/null || fail "swivel ended with a changed key set before the person answered"
xdotool key Escape      # Cancel: the editor stays, and so does the desktop
sleep 1
kill -0 $pid 2>/dev/null || fail "swivel ended although the save question was cancelled"
"$closewin" "$w" || fail "cannot ask the window to close again"
sleep 3
xdotool key n           # No: closed without saving
ended $pid || fail "swivel did not end after the save question was answered No"
[ "$status" -eq 0 ] || fail "swivel exited with $status after the save question"
cmp -s "$root/C/SWIVEL/SWIVEL.DEF" "$tmp/def.before" || fail "answered No, the key sets were written"

# A key set file with a fault, on a new folder: the engine's box comes up as
# the editor starts and takes the keys (Enter answers it) before MEMO comes
# up, and only then is MEMO typed into.
root4=$tmp/root4
mkdir -p "$root4/C/SWIVEL"
printf '[start]\r\nname: Bad\r\nprogram: MEMO.EXE    memo\r\nlist:\r\nCtrl+Q\t-->\tNoSuchKey\t// bad\r\n' \
  >"$root4/C/SWIVEL/SWIVEL.DEF"
"$swivel" --root "$root4" --print-memo-text >"$tmp/out4" 2>"$tmp/err4" &
pid=$!
w=$(window_of $pid) || fail "swivel shows no window with a faulty key set file"
xdotool windowfocus --sync "$w"
sleep 1
xdotool key Return      # the box's OK
sleep 1
xdotool type --delay 20 "ab"
sleep 0.5
"$closewin" "$w" || fail "cannot ask the window to close"
ended $pid || fail "swivel did not end after the start-up box was answered"
[ "$status" -eq 0 ] || fail "swivel exited with $status after the start-up box"
[ "$(cat "$tmp/out4")" = "ab" ] || fail "MEMO holds \"$(cat "$tmp/out4")\", not \"ab\": the box did not come first"
echo "swivel: keys through the window converted, the screen and the settings as expected"

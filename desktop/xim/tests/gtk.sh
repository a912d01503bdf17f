#!/usr/bin/env bash
# swivel-xim with a real GTK 3 program (the tests' entry, which writes its
# text when its window is closed), typed into with xdotool: its key set
# converts a key, two keys and Japanese text; then a GTK program with no key
# set gets every key as typed.
# usage: gtk.sh SWIVEL-XIM XIM-FILEWATCH XIM-GTKENTRY X11-CLOSE-WINDOW
set -uo pipefail
bridge=$1 watch=$2 entry=$3 closewin=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

start_bridge --monitor

# type_into EXE OUT KEYS...: the entry started, typed into, closed; its text in OUT.
type_into() {
  local exe=$1 out=$2 g w
  shift 2
  # GTK keeps what it allocated to the end: not the bridge's leaks.
  ASAN_OPTIONS=detect_leaks=0 GTK_IM_MODULE=xim XMODIFIERS=@im=swivel "$exe" "$out" 2>"$tmp/err-gtk" &
  g=$!
  pids+=($g)
  w=$(window_of $g) || fail "the GTK entry shows no window"
  xdotool windowfocus --sync "$w"
  sleep 0.5
  xdotool type --delay 30 "xay"
  xdotool key --delay 30 "$@"
  sleep 0.5
  "$closewin" "$w" || fail "cannot close the GTK entry"
  wait $g || fail "the GTK entry exited with $?"
}

type_into "$entry" "$tmp/a" ctrl+x h j
[ "$(cat "$tmp/a")" = "xbyHi日本語のテキスト" ] || fail "the GTK entry holds \"$(cat "$tmp/a")\""
grep -qF "program name: XIM-GTKENTRY.EXE (in C:\\X11)" "$tmp/monitor" || fail "the monitor does not name XIM-GTKENTRY.EXE"
# The bridge's own keys are not taken for typed ones: H and i come once each.
[ "$(grep -c "元ｷｰ=I" "$tmp/monitor")" -eq 0 ] || fail "a key the bridge made went through the engine again"

cp "$entry" "$tmp/otherentry"
type_into "$tmp/otherentry" "$tmp/b" j ctrl+x h
[ "$(cat "$tmp/b")" = "xayjh" ] || fail "the GTK entry with no key set holds \"$(cat "$tmp/b")\""
echo "GTK 3 through the bridge: ok"

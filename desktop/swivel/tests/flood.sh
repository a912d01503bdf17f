#!/usr/bin/env bash
# Keys faster than the desktop takes them, through a real X window (on the
# display with-xvfb.sh gives): xdotool at full speed behind the sample key
# set's half-second pause, every letter arriving in MEMO in order; and a held
# Ctrl with a flood behind the pause, Ctrl never left down once released.
# usage: flood.sh SWIVEL
set -uo pipefail
swivel=$1
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

# MEMO's text, read back: swivel prints it as it ends (its window destroyed).
expect_text() {   # expect_text WANT-FILE WHAT
  xdotool windowclose "$w"
  ended $pid 30 || fail "swivel did not end"
  pid=
  [ "$status" -eq 0 ] || fail "swivel exited with $status"
  cmp -s "$tmp/out" "$1" || fail "$2: MEMO holds $(wc -c <"$tmp/out") bytes: $(cat -A "$tmp/out" | head -c 300)"
}
runs=0
start() {   # on a new folder each time, so that the click ticks the run box
  runs=$((runs + 1))
  "$swivel" --root "$tmp/root$runs" --print-memo-text >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  w=$(window_of $pid) || fail "swivel shows no window"
  xdotool windowfocus --sync "$w"
  # The editor's run box of the sample key set for MEMO, then MEMO itself
  # (the points desktop/demo/desktop.sws clicks).
  xdotool mousemove --window "$w" 29 90 click 1
  sleep 0.3
  xdotool mousemove --window "$w" 470 300 click 1
  sleep 0.3
}

# A flood of letters, all at once: typed while swivel is stopped, they wait
# at the X server and come in one burst, many times what the desktop's input
# queue holds. None lost, none out of order.
flood=$(python3 -c 'import random; r=random.Random(5); print("".join(r.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(1000)))')
start
kill -STOP $pid
xdotool type --delay 0 "$flood"
kill -CONT $pid
sleep 5
settled $pid
printf '%s\n' "$flood" >"$tmp/want"
expect_text "$tmp/want" "the flood's $(wc -c <"$tmp/want") bytes"

# 1,000 letters at full speed behind Ctrl+J (Enter, half a second, two
# spaces): none lost, none out of order.
letters=$(python3 -c 'import random; r=random.Random(23); print("".join(r.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(1000)))')
start
xdotool key ctrl+j
xdotool type --delay 0 "$letters"
sleep 4
settled $pid
printf '\n  %s\n' "$letters" >"$tmp/want"
expect_text "$tmp/want" "not the 1,004 bytes typed"

# Ctrl+J (its Ctrl let go at once, during the pause) and a flood of letters
# behind it, 20 times over: Ctrl never stays down, so that every letter
# arrives as a letter.
start
want=
for i in $(seq 20); do
  run=$(python3 -c 'import random; r=random.Random('"$i"'); print("".join(r.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(30)))')
  xdotool key ctrl+j
  xdotool type --delay 0 "$run"
  want="$want"$'\n'"  $run"
  sleep 0.8
done
sleep 1
settled $pid
printf '%s\n' "$want" >"$tmp/want"
expect_text "$tmp/want" "Ctrl stayed down"
echo "flood: every key through the window arrived, in order; Ctrl never stuck"

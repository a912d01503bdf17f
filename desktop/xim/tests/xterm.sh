#!/usr/bin/env bash
# swivel-xim with real xterms (on the display with-xvfb.sh gives), typed into
# with xdotool, what they got read back from the files cat wrote: the test
# key sets converting for xterm (a key, two keys held and let through, Shift
# and Ctrl in the destination, Japanese text, a pause of half a second);
# keys held down repeating converted, and nothing left down after them;
# a program with no key set getting every key as typed, and the rest of
# another's output when it takes the focus meanwhile; 2,000 keys at
# xdotool's full speed; a client killed while its output runs, and the next
# one served; a second bridge refused; the settings kept at the end.
# usage: xterm.sh SWIVEL-XIM XIM-FILEWATCH
set -uo pipefail
bridge=$1 watch=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

start_bridge --monitor

# The key set converting for xterm.
start_term xterm "$tmp/a" 0
pids+=($term)
xterm_a=$win
xdotool type --delay 30 "xay"
xdotool key --delay 30 ctrl+x h ctrl+x k z w j
printf 'xbyHi\030kY\002日本語のテキスト' >"$tmp/want"
expect_file "$tmp/a" "$tmp/want"
grep -qF "元ｷｰ=A  --> B" "$tmp/monitor" || fail "the monitor shows no conversion of A: $(head -c 300 "$tmp/monitor")"
grep -qF "program name: XTERM.EXE (in C:\\X11)" "$tmp/monitor" || fail "the monitor does not name XTERM.EXE"

# The pause between 1 and 2, as the file sees them arrive.
xdotool key p
times=$("$watch" "$tmp/a" $(($(wc -c <"$tmp/want") + 2)) 5000) || fail "the pause's keys do not arrive"
gap=$(echo "$times" | awk 'NR == 1 { t = $2 } END { print $2 - t }')
[ "$(echo "$times" | wc -l)" -ge 2 ] || fail "1 and 2 arrived together: $times"
[ "$gap" -ge 400 ] && [ "$gap" -le 600 ] || fail "the pause took $gap ms, not 500 ms within 100"
printf '12' >>"$tmp/want"
expect_file "$tmp/a" "$tmp/want"

# Keys held down: the server's auto-repeat reaches the program converted,
# every repeat (at least a few in 1.5 s), and nothing stays down after the
# release: the Shift of z's destination neither, so x comes lower case.
before=$(wc -c <"$tmp/a")
xdotool keydown a; sleep 1.5; xdotool keyup a
xdotool keydown z; sleep 1.5; xdotool keyup z
xdotool type --delay 30 "x."
for _ in $(seq 100); do [ "$(tail -c 1 "$tmp/a")" = . ] && break; sleep 0.1; done
held=$(tail -c +$((before + 1)) "$tmp/a")
echo "$held" | grep -Eqx 'b{4,}Y{4,}x\.' || fail "keys held down gave '$held', not b and Y repeated, then x."
printf '%s' "$held" >>"$tmp/want"
expect_file "$tmp/a" "$tmp/want"

# 2,000 keys as fast as xdotool sends them; every one arrives, in order, a
# converted one among them.
text=$(for i in $(seq 100); do printf 'Grab a quick brown fox %04d\n' $i; done | tr -d '\n' | head -c 2000)
xdotool type --delay 0 "$text"
printf '%s' "$text" | tr 'aw' 'b\002' >>"$tmp/want"
expect_file "$tmp/a" "$tmp/want" 60000

# A program with no key set: every key as it was typed.
cp "$(command -v xterm)" "$tmp/otherterm"
start_term "$tmp/otherterm" "$tmp/b" 500
pids+=($term)
xdotool type --delay 30 "xayzwjp"
xdotool key --delay 30 ctrl+x h
printf 'xayzwjp\030h' >"$tmp/wantb"
expect_file "$tmp/b" "$tmp/wantb"
grep -qF "program name: OTHERTERM.EXE (in C:\\X11)" "$tmp/monitor" || fail "the monitor does not name OTHERTERM.EXE"
other=$win

# The focus moved to another program while output runs: as the engine
# delivers each key it posted to the window with the focus when the key
# arrives, the rest of the output goes to that program, and the keys typed
# there during the pause come after it.
xdotool windowfocus --sync "$xterm_a"
sleep 0.2
xdotool key p
"$watch" "$tmp/a" $(($(wc -c <"$tmp/want") + 1)) 3000 >/dev/null || fail "the pause's first key does not arrive"
xdotool windowfocus --sync "$other"
xdotool type --delay 30 "xy"
printf '1' >>"$tmp/want"
printf '2xy' >>"$tmp/wantb"
expect_file "$tmp/b" "$tmp/wantb"
expect_file "$tmp/a" "$tmp/want"
kill $term

# A client killed while its output is under way: the rest of it goes
# nowhere, and the next client is served.
start_term xterm "$tmp/c" 0
killed=$term
xdotool key p
"$watch" "$tmp/c" 1 3000 >/dev/null || fail "the pause's first key does not arrive"
kill -9 $killed
wait $killed 2>/dev/null
start_term xterm "$tmp/d" 0
pids+=($term)
xdotool type --delay 30 "xay"
printf 'xby' >"$tmp/wantd"
sleep 0.6   # past the killed client's pause
expect_file "$tmp/d" "$tmp/wantd"
kill -0 $bpid 2>/dev/null || fail "the bridge ended with its client"

# A second bridge on the same display is refused and leaves its folder alone.
"$bridge" --root "$tmp/root2" >"$tmp/out2" 2>"$tmp/err2"
status=$?
[ $status -eq 6 ] || fail "a second bridge exited with $status, not 6"
grep -q "is taken" "$tmp/err2" || fail "a second bridge says: $(cat "$tmp/err2")"
[ ! -e "$tmp/root2" ] || fail "a second bridge made its folder"

# Ended by a signal: the settings are kept as the editor writes them.
kill -TERM $bpid
wait $bpid
status=$?
[ $status -eq 143 ] || fail "the bridge ended by SIGTERM exited with $status, not 143"
tr -d '\r' <"$root/C/WINDOWS/SWIVEL.INI" | grep -qx "status0=1 XTERM.EXE Xterm" ||
  fail "the settings lost the chosen key set: $(cat "$root/C/WINDOWS/SWIVEL.INI" | head -n 12)"
echo "xterm through the bridge: ok"

#!/usr/bin/env bash
# A session recorded through the real window (on the display with-xvfb.sh
# gives) and replayed: two programs with key sets of their own, keys typed
# with xdotool, a two-key sequence held back and let through, literal text,
# a pause with a key typed during it, a click that moves the focus. The
# recording replays to the same texts; --compare with a copy that changes one
# rule tells exactly that rule's effect; wrong input is refused.
# usage: record.sh SWIVEL SWIVEL-SIM X11-CLOSE-WINDOW SAMPLE.DEF
set -uo pipefail
swivel=$1 sim=$2 closewin=$3 sample=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; cat "$tmp"/err* 2>/dev/null; exit 1; }
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-debian.sh installs it)"

# The sample key sets for MEMO and one of its own for NOTE.EXE (MEMO under
# another name), both switched on; Shift-JIS with DOS line ends.
root=$tmp/root
mkdir -p "$root/C/SWIVEL" "$root/C/WINDOWS"
sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }
{ sjis <"$sample"; printf '[start]\nname: Note\nprogram: NOTE.EXE    ノート\nlist:\nCtrl+G\t-->\tさようなら\n' | sjis; } \
  >"$root/C/SWIVEL/SWIVEL.DEF"
printf '[SWIVEL]\r\nstatus0=1 MEMO.EXE Emacs\r\nstatus1=1 NOTE.EXE Note\r\n' >"$root/C/WINDOWS/SWIVEL.INI"
cp "$root/C/SWIVEL/SWIVEL.DEF" "$tmp/same.def"
# One rule changed: MEMO's greeting.
iconv -f CP932 -t UTF-8 "$tmp/same.def" | sed 's/こんにちは/こんばんは/' | iconv -f UTF-8 -t CP932 >"$tmp/edited.def"

"$swivel" --root "$root" --start 'C:\APPS\NOTE.EXE' --record "$tmp/day.sws" --print-memo-text \
  >"$tmp/out" 2>"$tmp/err" &
pid=$!
w=
for _ in $(seq 100); do
  w=$(xdotool search --onlyvisible --pid "$pid" --name '^Swivel' 2>/dev/null | head -n 1)
  [ -n "$w" ] && break
  kill -0 "$pid" 2>/dev/null || fail "swivel ended at once"
  sleep 0.1
done
[ -n "$w" ] || fail "swivel shows no window"
xdotool windowfocus --sync "$w"
sleep 0.5
# NOTE, started last, has the focus: its own greeting.
xdotool type --delay 30 "note"
xdotool key --delay 30 ctrl+g
sleep 0.3
# MEMO's caption, clear of NOTE and the editor: MEMO takes the focus.
xdotool mousemove --window "$w" 450 145 click 1
sleep 0.3
xdotool type --delay 30 "ab"
# Ctrl+X is held back for the next key; q completes no rule, so both go on.
xdotool key --delay 30 ctrl+x q ctrl+g
# Enter, half a second's pause, two spaces; z, typed during the pause, after them.
xdotool key --delay 30 ctrl+j z
sleep 1.5
"$closewin" "$w" || fail "cannot ask the window to close"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "swivel did not end"; }
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "swivel exited with $status"
want='abqこんにちは
  z'
[ "$(cat "$tmp/out")" = "$want" ] || fail "MEMO holds \"$(cat "$tmp/out")\", not \"$want\""

rec=$tmp/day.sws
[ "$(stat -c %a "$rec")" = 600 ] || fail "the recording is readable by others: $(stat -c %a "$rec")"
head -n 1 "$rec" | grep -q 'everything typed, passwords included' || fail "the first line does not warn: $(head -n 1 "$rec")"
for line in 'profile SWIVEL.INI SWIVEL status1 "1 NOTE.EXE Note"' 'file C:\SWIVEL\SWIVEL.DEF <<END_OF_FILE' \
            'start C:\SWIVEL\SWIVEL.EXE' 'start C:\APPS\MEMO.EXE' 'start C:\APPS\NOTE.EXE' \
            'focus NOTE.EXE' 'focus MEMO.EXE' 'down Ctrl' 'down X' 'up Q' \
            'expect text MEMO.EXE "abqこんにちは\n  z"' 'expect text NOTE.EXE "noteさようなら"'; do
  grep -qxF "$line" "$rec" || fail "the recording lacks the line $line"
done
grep -q '^# a mouse button pressed at ' "$rec" || fail "the click is not noted in the recording"
grep -q '^wait [0-9]' "$rec" || fail "the recording has no waits"

# The replay gives every program the same text (its expect lines hold).
"$sim" "$rec" >"$tmp/replay" 2>"$tmp/err.replay" || fail "the replay differs from the session: $(cat "$tmp/err.replay")"

# Compared with a copy the same: nothing differs; with one rule changed:
# exactly that rule's effect, in MEMO alone.
"$sim" --compare "C:\\SWIVEL\\SWIVEL.DEF=$tmp/same.def" "$rec" >"$tmp/same" 2>"$tmp/err.same"
status=$?
[ "$status" -eq 0 ] || fail "--compare with the same key sets exits $status: $(cat "$tmp/same")"
grep -q '^MEMO.EXE: the same' "$tmp/same" && grep -q '^NOTE.EXE: the same' "$tmp/same" || fail "$(cat "$tmp/same")"
"$sim" --compare "C:\\SWIVEL\\SWIVEL.DEF=$tmp/edited.def" "$rec" >"$tmp/cmp" 2>"$tmp/err.cmp"
status=$?
[ "$status" -eq 1 ] || fail "--compare with an edited rule exits $status: $(cat "$tmp/cmp")"
grep -q '^MEMO.EXE: differs from message ' "$tmp/cmp" || fail "MEMO's difference is not told: $(cat "$tmp/cmp")"
grep -q '^NOTE.EXE: the same' "$tmp/cmp" || fail "NOTE is said to differ: $(cat "$tmp/cmp")"
grep -qxF '  text after:  "abqこんばんは\n  z"' "$tmp/cmp" || fail "the text after is not told: $(cat "$tmp/cmp")"
# In the received keys, one line goes and one comes: the greeting's.
keys=$(sed -n '/^--- MEMO.EXE received keys/,$p' "$tmp/cmp" | grep -v '^NOTE.EXE')
[ "$(echo "$keys" | grep -c '^-[^-]')" -eq 1 ] && [ "$(echo "$keys" | grep -c '^+[^+]')" -eq 1 ] ||
  fail "the keys' diff is not the one rule's: $keys"
echo "$keys" | grep -q '^-.*"こんにちは"' && echo "$keys" | grep -q '^+.*"こんばんは"' || fail "$keys"

# --with replays on the copy: its expect for MEMO fails, status 1.
"$sim" --with "C:\\SWIVEL\\SWIVEL.DEF=$tmp/edited.def" "$rec" >/dev/null 2>"$tmp/err.with"
status=$?
[ "$status" -eq 1 ] || fail "--with an edited rule exits $status"
grep -q 'expect text MEMO.EXE failed' "$tmp/err.with" || fail "$(cat "$tmp/err.with")"

# Wrong input: a path not on the drive, a file that is no script.
"$sim" --with "D:\\SWIVEL.DEF=$tmp/edited.def" "$rec" >/dev/null 2>"$tmp/err.bad"
[ $? -eq 2 ] && grep -q "not a file on the desktop's drive" "$tmp/err.bad" || fail "$(cat "$tmp/err.bad")"
printf '\x89PNG\r\n\x1a\n\0\0' >"$tmp/not.sws"
"$sim" "$tmp/not.sws" >/dev/null 2>"$tmp/err.bad"
[ $? -eq 2 ] && grep -q "is not a script" "$tmp/err.bad" || fail "$(cat "$tmp/err.bad")"
rm -f "$tmp"/err*
echo "recorded through the window, replayed to the same texts, compared with one rule changed"

#!/bin/sh
# swivel-sim's --with and --compare on a session written as swivel --record
# writes one (no display needed): the same copy compares the same, a copy
# with one rule changed tells that rule's effect and fails the replay's
# expectation, and wrong input is refused with status 2.
# usage: replay.sh SWIVEL-SIM
sim=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cat >"$tmp/day.sws" <<'SWS'
# A swivel session recording: it holds everything typed, passwords included. Keep it to yourself.
layout jp106
keytime 0
profile SWIVEL.INI SWIVEL status0 "1 MEMO.EXE Mine"
file C:\SWIVEL\SWIVEL.DEF <<END_OF_FILE
[start]
name: Mine
program: MEMO.EXE    memo
list:
Ctrl+G	-->	こんにちは
Ctrl+F	-->	Right
END_OF_FILE
start C:\SWIVEL\SWIVEL.EXE
start C:\APPS\MEMO.EXE
focus MEMO.EXE
down A
wait 0.05
up A
wait 0.1
down Ctrl
wait 0.02
down G
wait 0.03
up G
wait 0.01
up Ctrl
wait 0.2
down B
wait 0.04
up B
expect text MEMO.EXE "aこんにちはb"
SWS
printf '[start]\r\nname: Mine\r\nprogram: MEMO.EXE    memo\r\nlist:\r\nCtrl+G\t-->\tこんにちは\r\nCtrl+F\t-->\tRight\r\n' |
  iconv -f UTF-8 -t CP932 >"$tmp/same.def"
printf '[start]\r\nname: Mine\r\nprogram: MEMO.EXE    memo\r\nlist:\r\nCtrl+G\t-->\tこんばんは\r\nCtrl+F\t-->\tRight\r\n' |
  iconv -f UTF-8 -t CP932 >"$tmp/edited.def"

"$sim" "$tmp/day.sws" >/dev/null 2>"$tmp/err" || fail "the session does not replay: $(cat "$tmp/err")"
"$sim" --compare "C:\\SWIVEL\\SWIVEL.DEF=$tmp/same.def" "$tmp/day.sws" >"$tmp/out" 2>&1
[ $? -eq 0 ] || fail "the same copy differs: $(cat "$tmp/out")"
grep -qx 'MEMO.EXE: the same ([0-9]* messages)' "$tmp/out" || fail "$(cat "$tmp/out")"

"$sim" --compare "C:\\SWIVEL\\SWIVEL.DEF=$tmp/edited.def" "$tmp/day.sws" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "an edited rule compares the same: $(cat "$tmp/out")"
cat >"$tmp/want" <<EOF2
  as recorded:  WM_IME_REPORT 0140 "こんにちは"
  with the copy: WM_IME_REPORT 0140 "こんばんは"
  text before: "aこんにちはb"
  text after:  "aこんばんはb"
--- MEMO.EXE text as recorded
+++ MEMO.EXE text with C:\\SWIVEL\\SWIVEL.DEF=$tmp/edited.def
@@ -1 +1 @@
-aこんにちはb
+aこんばんはb
EOF2
sed -n '2,10p' "$tmp/out" | cmp -s - "$tmp/want" || { diff "$tmp/want" "$tmp/out"; fail "the comparison is not as expected"; }
grep -q '^MEMO.EXE: differs from message [0-9]* on$' "$tmp/out" || fail "$(cat "$tmp/out")"
[ "$(grep -c '^-[^-]' "$tmp/out")" -eq 2 ] && [ "$(grep -c '^+[^+]' "$tmp/out")" -eq 2 ] ||
  fail "more than the one rule's effect: $(cat "$tmp/out")"

# A session whose replay as recorded already differs is told so.
sed 's/^expect text MEMO.EXE .*/expect text MEMO.EXE "other"/' "$tmp/day.sws" >"$tmp/off.sws"
"$sim" --compare "C:\\SWIVEL\\SWIVEL.DEF=$tmp/same.def" "$tmp/off.sws" >/dev/null 2>"$tmp/err"
grep -q 'replayed as recorded, MEMO.EXE holds "aこんにちはb", not "other"' "$tmp/err" || fail "$(cat "$tmp/err")"

"$sim" --with "C:\\SWIVEL\\SWIVEL.DEF=$tmp/edited.def" "$tmp/day.sws" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || fail "--with an edited rule does not fail the expectation"
grep -q 'expect text MEMO.EXE failed' "$tmp/err" || fail "$(cat "$tmp/err")"
# A copy of a file the script does not write comes first: here it changes nothing.
"$sim" --with "C:\\SWIVEL\\OTHER.DEF=$tmp/edited.def" "$tmp/day.sws" >/dev/null 2>"$tmp/err" ||
  fail "a copy of another file changed the replay: $(cat "$tmp/err")"

for args in "--with D:\\X.DEF=$tmp/same.def" "--with SWIVEL.DEF=$tmp/same.def" "--compare C:\\X.DEF" \
            "--with C:\\X.DEF=$tmp/missing.def" "--compare C:\\X.DEF=$tmp/same.def --root $tmp/r"; do
  # shellcheck disable=SC2086
  "$sim" $args "$tmp/day.sws" >/dev/null 2>"$tmp/err"
  [ $? -eq 2 ] || fail "swivel-sim $args does not exit 2"
  grep -q '^swivel-sim: ' "$tmp/err" || fail "swivel-sim $args gives no reason: $(cat "$tmp/err")"
done
printf '\211PNG\r\n\032\n\000\000' >"$tmp/not.sws"
"$sim" "$tmp/not.sws" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] && grep -q 'is not a script' "$tmp/err" || fail "a picture is taken for a script: $(cat "$tmp/err")"
echo "replayed, compared and refused as expected"

#!/bin/sh
# compare.sh SIM SCRIPT.sws: runs the script on a fresh desktop and compares its
# transcript (standard output and errors together) with SCRIPT.out, byte for
# byte. The exit status must be 0, or the one a "# exit status: N" line names.
sim=$1
script=$2
expected=${script%.sws}.out
want=$(sed -n 's/^# exit status: \([0-9]*\)$/\1/p' "$script" | head -n 1)
[ -n "$want" ] || want=0
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
cd "$(dirname "$script")" || exit 1
"$sim" "$(basename "$script")" >"$actual" 2>&1
status=$?
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, expected $want"
  cat "$actual"
  exit 1
fi
if ! cmp -s "$expected" "$actual"; then
  echo "the transcript differs from $expected:"
  diff -u "$expected" "$actual"
  exit 1
fi

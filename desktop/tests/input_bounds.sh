#!/bin/sh
# input_bounds.sh SIM CHECK: what the programs read whole is bounded. A
# script past 16 MiB, from a file, a device or standard input, and a
# definition file past 8 MiB are refused with the reason and exit status 2,
# without reading on; a file just within the bound is read.
sim=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The refusal must come long before an endless source could fill the memory.
bounded() { timeout 120 "$@"; }

out=$(bounded "$check" /dev/zero 2>&1); status=$?
[ "$status" -eq 2 ] || fail "check /dev/zero: exit $status: $out"
echo "$out" | grep -q "^/dev/zero:.*error: cannot open the file: it is longer than 8 MiB (8388608 bytes), the most a definition file may be" ||
  fail "check /dev/zero: $out"

# One byte past the bound, beside a good file that is still checked.
printf '[start]\r\nname: A\r\nprogram: MEMO.EXE\r\nlist:\r\na\t-->\tb\r\n' >"$work/good.def"
head -c 8388609 /dev/zero | tr '\0' ' ' >"$work/big.def"
out=$(bounded "$check" "$work/big.def" "$work/good.def" 2>&1); status=$?
[ "$status" -eq 2 ] || fail "check big.def: exit $status: $out"
echo "$out" | grep -q "big.def.*longer than 8 MiB" || fail "check big.def: $out"
echo "$out" | grep -q "good.def" && fail "good.def has findings: $out"
# Exactly the bound: read, and clean of that finding.
head -c 8388608 /dev/zero | tr '\0' ' ' >"$work/edge.def"
out=$(bounded "$check" "$work/edge.def" 2>&1)
echo "$out" | grep -q "longer than 8 MiB" && fail "edge.def refused: $out"

out=$(bounded "$sim" /dev/zero 2>&1); status=$?
[ "$status" -eq 2 ] || fail "sim /dev/zero: exit $status: $out"
echo "$out" | grep -q "^swivel-sim: /dev/zero is longer than 16 MiB (16777216 bytes), the most a script may be" ||
  fail "sim /dev/zero: $out"
out=$(bounded "$sim" /dev/urandom 2>&1); status=$?
[ "$status" -eq 2 ] || fail "sim /dev/urandom: exit $status: $out"
echo "$out" | grep -q "^swivel-sim: /dev/urandom is longer than 16 MiB" || fail "sim /dev/urandom: $out"
out=$(bounded "$sim" - </dev/zero 2>&1); status=$?
[ "$status" -eq 2 ] || fail "sim stdin: exit $status: $out"
echo "$out" | grep -q "^swivel-sim: the script on standard input is longer than 16 MiB" ||
  fail "sim stdin: $out"
out=$(yes '# a comment' | bounded "$sim" 2>&1); status=$?
[ "$status" -eq 2 ] || fail "sim endless pipe: exit $status: $out"
echo "$out" | grep -q "standard input is longer than 16 MiB" || fail "sim endless pipe: $out"
# A --with file is a definition file: bounded as one.
echo "engine start" >"$work/ok.sws"
out=$(bounded "$sim" --with 'C:\SWIVEL\SWIVEL.DEF=/dev/zero' "$work/ok.sws" 2>&1); status=$?
[ "$status" -eq 2 ] || fail "sim --with /dev/zero: exit $status: $out"
echo "$out" | grep -q "/dev/zero is longer than 8 MiB (8388608 bytes), the most a definition file may be" ||
  fail "sim --with /dev/zero: $out"
# A long script within the bound still runs.
{ head -c 16000000 /dev/zero | tr '\0' '#'; printf '\nengine start\n'; } >"$work/long.sws"
out=$(bounded "$sim" "$work/long.sws" 2>&1); status=$?
[ "$status" -eq 0 ] || fail "long.sws: exit $status: $(echo "$out" | tail -c 300)"
echo ok

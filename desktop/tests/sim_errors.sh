#!/bin/sh
# sim_errors.sh SIM: the simulator's own errors. A folder given as the script
# is a wrong script (2); a root folder that cannot be made or written stops
# the boot with the folder and the reason (3).
sim=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$sim" "$work" 2>&1); status=$?
[ "$status" -eq 2 ] || fail "folder as script: exit $status: $out"
echo "$out" | grep -q "is a folder, not a script" || fail "folder as script: $out"

echo "engine start" >"$work/ok.sws"
: >"$work/file"
out=$("$sim" --root "$work/file/sub" "$work/ok.sws" 2>&1); status=$?
[ "$status" -eq 3 ] || fail "root under a file: exit $status: $out"
echo "$out" | grep -q "the desktop does not boot: cannot write in the folder $work/file/sub: " ||
  fail "root under a file: $out"

# A folder without write permission (root may write anywhere: not checked then).
if [ "$(id -u)" -ne 0 ]; then
  mkdir "$work/ro" && chmod a-w "$work/ro"
  out=$("$sim" --root "$work/ro" "$work/ok.sws" 2>&1); status=$?
  [ "$status" -eq 3 ] || fail "read-only root: exit $status: $out"
  echo "$out" | grep -q "cannot write in the folder $work/ro: Permission denied" || fail "read-only root: $out"
fi
echo ok

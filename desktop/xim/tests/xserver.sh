#!/usr/bin/env bash
# The X server killed under swivel-xim, and then under swivel --xim, while an
# xterm is a client: each ends by itself, with status 4, and the settings are
# written whole.
# The test starts its own virtual display (Xvfb), to kill it.
# usage: xserver.sh SWIVEL-XIM XIM-FILEWATCH SWIVEL
set -uo pipefail
bridge=$1 watch=$2 swivel=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
. "$here/../../x11/tests/xvfb.sh"
xvfb=
trap 'for p in "${pids[@]}"; do kill $p 2>/dev/null; done; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed (scripts/setup-debian.sh installs it)"; exit 77; }

# kill_server_under KIND: on a display of its own, swivel-xim (bridge) or
# swivel --xim (swivel) serving an xterm, then the X server killed.
kill_server_under() {
rm -f "$tmp/a"
start_xvfb "$tmp" 1280x1024 || { echo "SKIPPED: Xvfb did not start: $(tail -n 1 "$tmp/xvfb.log")"; exit 77; }

if [ "$1" = bridge ]; then
  start_bridge
else
  root=$tmp/root-swivel
  make_root "$root" "$here/xterm-keys.txt" run
  XMODIFIERS=@im=swivel "$swivel" --xim --root "$root" --layout us101 >/dev/null 2>"$tmp/err" &
  bpid=$!
  pids+=($bpid)
  window_of $bpid >/dev/null || fail "swivel --xim shows no window"
fi
start_term xterm "$tmp/a" 0
pids+=($term)
xdotool type --delay 30 "xa"
printf 'xb' >"$tmp/want"
expect_file "$tmp/a" "$tmp/want"

kill -KILL $xvfb
wait $xvfb 2>/dev/null
xvfb=
status=
for _ in $(seq 100); do
  kill -0 $bpid 2>/dev/null || { wait $bpid; status=$?; break; }
  sleep 0.1
done
[ -n "$status" ] || fail "$1 still runs 10 s after the X server went"
[ "$status" -eq 4 ] || fail "$1 exited with $status after the X server went, not 4"
[ "$1" = swivel ] || grep -q "went away" "$tmp/err" || fail "the bridge does not say the X server went: $(cat "$tmp/err")"
ini=$(tr -d '\r' <"$root/C/WINDOWS/SWIVEL.INI")
echo "$ini" | grep -qx "status0=1 XTERM.EXE Xterm" || fail "the settings lost the chosen key set"
echo "$ini" | grep -qx "VkToOem255=0" || fail "the settings are not written whole"
}

kill_server_under bridge
kill_server_under swivel
echo "the X server gone: ok"

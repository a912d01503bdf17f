#!/usr/bin/env bash
# swivel at the edges of its screen sizes and scales (on the display
# with-xvfb.sh gives): each starts, shows a window of the size times the
# scale and ends cleanly, with the screen of the size asked for.
# usage: bounds.sh SWIVEL
set -uo pipefail
swivel=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

# scale, screen, the window's size
for edge in "8 1024x1024 8192x8192" "2 4096x4096 8192x8192" "1 320x200 320x200" "3 2730x200 8190x600"; do
  read -r scale screen window <<<"$edge"
  "$swivel" --root "$tmp/root" --scale "$scale" --screen "$screen" --snapshot-on-exit "$tmp/shot.png" \
    >/dev/null 2>"$tmp/err" &
  pid=$!
  w=$(window_of $pid) || fail "--scale $scale --screen $screen: no window"
  got=$(xdotool getwindowgeometry "$w" | sed -n 's/^ *Geometry: //p')
  [ "$got" = "$window" ] || fail "--scale $scale --screen $screen: a window of $got, not $window"
  xdotool windowclose "$w"
  ended $pid 60 || fail "--scale $scale --screen $screen: swivel did not end"
  [ "$status" -eq 0 ] || fail "--scale $scale --screen $screen: swivel exited with $status"
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$tmp/shot.png")
  [ "$size" = "$screen" ] || fail "--scale $scale --screen $screen: the screen was $size"
done
echo "swivel at the edges of its sizes and scales as expected"

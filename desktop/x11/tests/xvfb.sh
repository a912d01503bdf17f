# Sourced: start_xvfb DIR WxH starts an Xvfb of its own and sets $xvfb (its
# pid) and DISPLAY; false, with Xvfb's last line in DIR/xvfb.log, when it
# does not start. Xvfb picks a free display itself and writes its number;
# two servers starting at once can both take the same number, and the one
# that ends first then removes the other's socket. So servers start one at a
# time, each only once it answers.
start_xvfb() {
  local dir=$1 size=$2
  rm -f "$dir/display"
  exec 9>"${TMPDIR:-/tmp}/swivel-xvfb.lock"
  flock -w 60 9 || true
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$dir/display" ]; then
    flock -u 9
    exec 9>&-
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$dir/display")"
  if command -v xdotool >/dev/null 2>&1; then
    for _ in $(seq 100); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && break
      sleep 0.05
    done
  fi
  flock -u 9
  exec 9>&-
}

# What the tests of swivel in a real X window share; sourced once $tmp is set.
fail() { echo "FAILED: $*"; cat "$tmp"/err* 2>/dev/null; exit 1; }
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-debian.sh installs it)"

window_of() {   # the pid's window, once mapped (30 s: a start under the sanitizers on a busy machine is slow)
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --pid "$1" --name '^Swivel' 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
ended() {   # ended PID [SECONDS]: waits (10 s) for the pid to end; its status in $status
  for _ in $(seq $((${2:-10} * 10))); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; status=$?; return 0; }
    sleep 0.1
  done
  kill "$1"; return 1
}
settled() {   # settled PID: waits (30 s at most) until the pid has used no more than a tick or two of CPU in a second: its input and output are through
  local last now
  last=$(awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 0
  for _ in $(seq 30); do
    sleep 1
    now=$(awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ $((now - last)) -le 2 ] && return 0
    last=$now
  done
}

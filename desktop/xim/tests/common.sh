# Shared by the bridge's tests: a desktop folder with the test key sets
# switched on for xterm, and real programs started, found and typed into.
# Needs $here (the tests' folder) and $watch (xim-filewatch); gives $tmp, a
# folder gone at the end with every process put in $pids.
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill $p 2>/dev/null; done; wait 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; for f in "$tmp"/err*; do [ -s "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }; done; exit 1; }
for tool in xdotool xterm iconv; do
  command -v $tool >/dev/null || fail "$tool is not installed (scripts/setup-debian.sh installs it)"
done
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# make_root DIR KEYS.txt [RUN]: the key sets loaded; with RUN, switched on.
make_root() {
  mkdir -p "$1/C/SWIVEL" "$1/C/WINDOWS"
  iconv -f UTF-8 -t CP932 "$2" >"$1/C/SWIVEL/XTERM.DEF" || fail "cannot write the key sets"
  {
    printf '[SWIVEL]\r\nLoadDefineFile0=C:\\SWIVEL\\XTERM.DEF\r\n'
    [ -n "${3:-}" ] && printf 'status0=1 XTERM.EXE Xterm\r\nstatus1=1 XIM-GTKENTRY.EXE Entry\r\n'
  } >"$1/C/WINDOWS/SWIVEL.INI"
}

# wait_line FILE TEXT: up to 10 s for a line of FILE holding TEXT.
wait_line() {
  for _ in $(seq 100); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# start_bridge [ARGS...]: swivel-xim ($bridge) on a new folder $root with the
# test key sets switched on, monitoring into $tmp/monitor; its pid in $bpid.
start_bridge() {
  root=$tmp/root
  make_root "$root" "$here/xterm-keys.txt" run
  "$bridge" --root "$root" --layout us101 "$@" >"$tmp/monitor" 2>"$tmp/err" &
  bpid=$!
  pids+=($bpid)
  wait_line "$tmp/err" "serving XMODIFIERS=@im=swivel" || fail "the bridge does not start"
}

# window_of PID: the process's first visible window, waited for up to 10 s.
window_of() {
  local w=
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# start_term EXE OUT X: a terminal whose typed keys go raw into OUT, at x
# position X; its window in $win, its pid in $term.
start_term() {
  : >"$2"
  XMODIFIERS=@im=swivel "$1" -geometry 40x8+"$3"+0 -e sh -c "stty raw -echo; exec cat > '$2'" \
    2>/dev/null &
  term=$!
  win=$(window_of $term) || fail "$1 shows no window"
  xdotool windowfocus --sync "$win"
  sleep 0.3
}

# expect_file FILE EXPECTED [TIMEOUT_MS]: FILE grows to EXPECTED's size and
# then holds it byte for byte.
expect_file() {
  local want
  want=$(wc -c <"$2")
  "$watch" "$1" "$want" "${3:-10000}" >/dev/null
  sleep 0.2
  local at
  at=$(cmp "$1" "$2" 2>&1 | grep -o 'byte [0-9]*' | grep -o '[0-9]*')
  [ -z "$at" ] && [ "$(wc -c <"$1")" -eq "$want" ] && return 0
  at=${at:-$want}
  fail "$(basename "$1") differs from byte $at on: $(tail -c +"$at" "$1" | head -c 60 | od -An -c), not $(tail -c +"$at" "$2" | head -c 60 | od -An -c)"
}

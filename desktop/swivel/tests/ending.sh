#!/usr/bin/env bash
# swivel ended from outside (on the display with-xvfb.sh gives, and on one of
# its own for the server's end): SIGTERM, SIGHUP and SIGINT, the connection
# closed by the server (xkill, a window manager's forced close) and the X
# server killed. Each time the programs end as at a close: MEMO's text is
# printed, the editor and the engine write their settings (SWIVEL.INI read
# back), and the exit status is the one --help gives.
# usage: ending.sh SWIVEL
set -uo pipefail
swivel=$1
tmp=$(mktemp -d)
pid= xvfb=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.sh"

# how: what ends it; want: the exit status.
check() {
  local how=$1 want=$2 root=$tmp/root-$1
  "$swivel" --root "$root" --print-memo-text >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  w=$(window_of $pid) || fail "$how: swivel shows no window"
  xdotool windowfocus --sync "$w"
  xdotool type --delay 20 "ab"
  sleep 0.5
  if [ "$how" = changed ]; then
    # A key set changed and not saved: the editor's caption, its key settings
    # view, a letter typed into the remarks field.
    xdotool mousemove --window "$w" 200 10 click 1
    sleep 1
    xdotool key alt+s
    sleep 1
    xdotool mousemove --window "$w" 200 178 click 1
    sleep 0.2
    xdotool type --delay 20 "x"
    sleep 1
  fi
  case $how in
    term) kill -TERM $pid ;;
    hup) kill -HUP $pid ;;
    int) kill -INT $pid ;;
    xkill | changed) xdotool windowkill "$w" ;;
    server) kill "$xvfb" ;;
  esac
  ended $pid 20 || fail "$how: swivel did not end"
  pid=
  [ "$status" -eq "$want" ] || fail "$how: swivel exited with $status, not $want"
  grep -q "AddressSanitizer\|runtime error" "$tmp/err" && fail "$how: $(cat "$tmp/err")"
  [ "$(cat "$tmp/out")" = "ab" ] || fail "$how: MEMO held \"$(cat "$tmp/out")\", not \"ab\""
  local ini=$root/C/WINDOWS/SWIVEL.INI
  [ -f "$ini" ] || fail "$how: no SWIVEL.INI"
  tr -d '\r' <"$ini" >"$tmp/ini"
  # The editor's placement and the engine's load list and scan codes (A 0x1E).
  for line in x=0 w=400 'LoadDefineFile0=C:\SWIVEL\SWIVEL.DEF' VkToOem65=30; do
    grep -qxF "$line" "$tmp/ini" || fail "$how: SWIVEL.INI lacks $line: $(cat "$tmp/ini")"
  done
}

check term 143
check hup 129
check int 130
check xkill 4
# Nobody is left to answer the save question: it takes its default, Yes.
check changed 4
iconv -f cp932 -t utf-8 "$tmp/root-changed/C/SWIVEL/SWIVEL.DEF" | grep -q "^comment: Emacs-stylex " ||
  fail "changed: the key set changed was not saved"

# A server of its own, to be killed under swivel.
. "$(dirname "$0")/../../x11/tests/xvfb.sh"
start_xvfb "$tmp" 1024x768 || fail "a second Xvfb did not start: $(tail -n 1 "$tmp/xvfb.log")"
check server 4
xvfb=
echo "swivel ended cleanly by signals, xkill and the X server's end, its settings written"

#!/bin/sh
# SWIVEL.INI is written to the disk at most once by any one command: through
# the scripted demo, and at the first shutdown of the engine on a fresh root.
# usage: ini_writes.sh SWIVEL-SIM DEMO-FOLDER
sim=$1
demo=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
check() {
  what=$1
  shift
  report=$("$@" 2>&1 >/dev/null) || fail "$what: the run failed: $report"
  echo "$what: $report"
  case "$report" in
    *"at most 0 by one command"* | *"at most 1 by one command"*) ;;
    *) fail "$what: $report" ;;
  esac
  case "$report" in
    *"written 0 times"*) fail "$what: SWIVEL.INI never written" ;;
  esac
}
check "the demo" sh -c "cd '$demo' && '$sim' --count-writes SWIVEL.INI demo.sws"
check "the first shutdown" sh -c "printf 'engine start\nengine stop\n' | '$sim' --count-writes SWIVEL.INI -"
check "the editor's first run" sh -c "printf 'start C:\\\\SWIVEL\\\\SWIVEL.EXE\nclose SWIVEL.EXE\n' | '$sim' --count-writes SWIVEL.INI -"

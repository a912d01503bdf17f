#!/bin/sh
# compare.sh SIM SCRIPT.sws: runs the script twice, each time in a fresh
# folder; the timeline small.png it draws must be the same both times and
# byte for byte the one beside the script.
sim=$1
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
golden=${script%.sws}.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  mkdir "$work/$run"
  if ! (cd "$work/$run" && "$sim" "$script" >out.txt 2>&1); then
    echo "run $run failed:"
    cat "$work/$run/out.txt"
    exit 1
  fi
done
cmp "$work/1/small.png" "$work/2/small.png" || { echo "two runs drew different pictures"; exit 1; }
cmp "$golden" "$work/1/small.png" || { echo "the picture differs from $golden"; exit 1; }

#!/bin/sh
# golden_snapshots.sh SIM GOLDEN SCRIPT.sws NAME...: runs the script in a
# fresh folder and compares each NAME.png it wrote, byte for byte, with the
# golden picture GOLDEN/NAME.png; UPDATE_GOLDEN=1 takes a change of look
# knowingly.
sim=$1
golden=$2
script=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
"$sim" "$script" >out.txt 2>&1 || { cat out.txt; exit 1; }
status=0
for f in "$@"; do
  if [ -n "$UPDATE_GOLDEN" ]; then cp "$f.png" "$golden/$f.png"; fi
  cmp -s "$f.png" "$golden/$f.png" || { echo "$f.png differs from $golden/$f.png"; status=1; }
done
exit $status

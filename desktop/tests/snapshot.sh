#!/bin/sh
# snapshot.sh SIM: a script choosing its screen size writes a snapshot of that
# size, and the same script run again writes the same bytes.
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
printf 'screen 640 480\nsettle\nsnapshot one.png\nsnapshot two.png\n' >s.sws
"$sim" s.sws >out.txt 2>&1 || { cat out.txt; exit 1; }
mv one.png first.png
"$sim" s.sws >/dev/null 2>&1 || exit 1
# Width and height are the eight bytes after "IHDR".
size=$(od -A n -t x1 -j 16 -N 8 one.png)
[ "$(echo $size)" = "00 00 02 80 00 00 01 e0" ] || { echo "size bytes: $size"; exit 1; }
cmp -s first.png one.png || { echo "two runs wrote different bytes"; exit 1; }
cmp -s one.png two.png || { echo "two snapshots of one screen differ"; exit 1; }
printf 'snapshot %s/no/such/folder/x.png\n' "$dir" >bad.sws
"$sim" bad.sws >bad.txt 2>&1
[ $? -eq 2 ] && grep -q "cannot write" bad.txt || { cat bad.txt; exit 1; }

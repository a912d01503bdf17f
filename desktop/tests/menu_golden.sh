#!/bin/sh
# menu_golden.sh SIM GOLDEN: MEMO's frame with its caption, its menu bar and
# the File popup open (by Alt+F, the first item lit) must look exactly as the
# golden snapshot. A change of look updates the golden knowingly:
#   menu_golden.sh SIM GOLDEN update
sim=$1
golden=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
printf 'screen 440 340\nstart C:\\APPS\\MEMO.EXE menu "MEMO"\npress Alt+F\nsnapshot menu.png\n' >s.sws
"$sim" s.sws >out.txt 2>&1 || { cat out.txt; exit 1; }
if [ "$3" = update ]; then cp menu.png "$golden"; exit 0; fi
cmp -s menu.png "$golden" || { echo "menu.png differs from $golden"; exit 1; }

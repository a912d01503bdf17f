#!/bin/sh
# frames.sh SIM GOLDEN: a frame with its caption (MEMO with text and caret)
# and a minimised frame, snapshotted and compared byte for byte with the
# golden pictures; a change of look updates them knowingly.
sim=$1
golden=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
cat >s.sws <<'SCRIPT'
start C:\APPS\MEMO.EXE
type "Frame"
ime commit "日本語"
snapshot frame.png MEMO.EXE
click screen 385 26
snapshot minimised.png MEMO.EXE
SCRIPT
"$sim" s.sws >out.txt 2>&1 || { cat out.txt; exit 1; }
status=0
for f in frame minimised; do
  if [ -n "$UPDATE_GOLDEN" ]; then cp "$f.png" "$golden/$f.png"; fi
  cmp -s "$f.png" "$golden/$f.png" || { echo "$f.png differs from $golden/$f.png"; status=1; }
done
exit $status

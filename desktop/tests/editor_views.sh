#!/bin/sh
# editor_views.sh SIM GOLDEN: the editor freshly started on the sample key
# sets, each of its four views snapshotted and compared byte for byte with
# the golden pictures; UPDATE_GOLDEN=1 takes a change of look knowingly.
sim=$1
golden=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
cat >s.sws <<'SCRIPT'
start C:\SWIVEL\SWIVEL.EXE
snapshot editor-select.png SWIVEL.EXE
menu SWIVEL.EXE "ｷｰ設定(&S)"
snapshot editor-keyset.png SWIVEL.EXE
menu SWIVEL.EXE "削除(&D)" "ﾛｰﾄﾞ定義ﾌｧｲﾙ(&L)"
snapshot editor-ldfil.png SWIVEL.EXE
menu SWIVEL.EXE "ﾓﾆﾀｰ(&M)"
snapshot editor-moniter.png SWIVEL.EXE
SCRIPT
"$sim" s.sws >out.txt 2>&1 || { cat out.txt; exit 1; }
status=0
for f in editor-select editor-keyset editor-ldfil editor-moniter; do
  if [ -n "$UPDATE_GOLDEN" ]; then cp "$f.png" "$golden/$f.png"; fi
  cmp -s "$f.png" "$golden/$f.png" || { echo "$f.png differs from $golden/$f.png"; status=1; }
done
exit $status

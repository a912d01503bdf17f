#!/usr/bin/env bash
# The layer check catches each crossing the tree once had, and passes what
# the table allows.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
s=$here
cat >"$tmp/deps" <<DEPS
a.o: #deps 3, deps mtime 1 (VALID)
    $s/platform/src/dialogs/dlgkeys.cpp
    /usr/include/stdc-predef.h
    $s/platform/src/user/windowlist.h
    $s/platform/src/user/windows.h
b.o: #deps 2, deps mtime 1 (VALID)
    $s/locallib/src/strtoken.cpp
    $s/framework/include/framework/window.h
c.o: #deps 2, deps mtime 1 (VALID)
    $s/desktop/frontend/png.cpp
    $s/platform/src/gdi/image.h
d.o: #deps 2, deps mtime 1 (VALID)
    $s/controls/win3/src/ccmbbox.cpp
    $s/editor/include/editor/editor.h
e.o: #deps 2, deps mtime 1 (VALID)
    $s/nowhere/a.cpp
    $s/platform/include/platform/win.h
f.o: #deps 4, deps mtime 1 (VALID)
    $s/platform/src/commdlg/filedlgwin.cpp
    $s/platform/src/user/windowlist.h
    $s/platform/src/dialogs/dialog.h
    $s/build/platform/platform_cdlg_txt/texts.h
g.o: #deps 2, deps mtime 1 (VALID)
    $s/controls/win3/src/ccmbbox.cpp
    $s/framework/include/framework/combobox.h
DEPS
status=0
"$here/scripts/check-layers.sh" "$tmp/deps" "$here" >"$tmp/out" || status=$?
cat >"$tmp/expected" <<'OUT'
platform/src/dialogs/dlgkeys.cpp: includes platform/src/user/windows.h (platform/src/dialogs may not)
locallib/src/strtoken.cpp: includes framework/include/framework/window.h (locallib may not)
desktop/frontend/png.cpp: includes platform/src/gdi/image.h (desktop may not)
controls/win3/src/ccmbbox.cpp: includes editor/include/editor/editor.h (controls/win3 may not)
nowhere/a.cpp: no row of the table holds it
5 layer crossings
OUT
diff -u "$tmp/expected" "$tmp/out" || { echo "FAILED: the check reported otherwise"; exit 1; }
[ "$status" -eq 1 ] || { echo "FAILED: exit status $status, not 1"; exit 1; }
echo "the layer check catches every crossing"

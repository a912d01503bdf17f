#!/usr/bin/env bash
# Checks every compiled source file of a build against the tree's table of
# what each folder may include (cmake/layers.txt), from the headers the
# compiler really found (ninja's dependency log).
# usage: check-layers.sh BUILD-DIR SOURCE-DIR [TABLE]
#        check-layers.sh DEPS-FILE SOURCE-DIR [TABLE]   (a saved log, for its test)
set -euo pipefail
src=$(cd "$2" && pwd) table=${3:-$src/cmake/layers.txt}
if [ -f "$1" ]; then
  build=$src/build
  deps() { cat "$1"; }
else
  build=$(cd "$1" && pwd)
  command -v ninja >/dev/null || { echo "SKIPPED: ninja is not installed"; exit 77; }
  [ -f "$build/build.ninja" ] || { echo "SKIPPED: $build is not a Ninja build"; exit 77; }
  deps() { ninja -C "$build" -t deps; }
fi
deps "$1" | awk -v src="$src/" -v build="$build/" -v table="$table" '
  function rel(p) { return substr(p, length(src) + 1) }
  function inTree(p) { return index(p, src) == 1 && index(p, build) != 1 }
  function under(p, f) { return p == f || index(p, f "/") == 1 }
  # The row of the longest folder holding path p; "" when none does.
  function rowOf(p,   i, best) {
    best = ""
    for (i = 1; i <= rows; i++)
      if (under(p, folder[i]) && length(folder[i]) > length(best)) best = folder[i]
    return best
  }
  function allowed(r, h,   n, a, i) {
    if (under(h, r)) return !((r SUBSEP h) in never)
    n = split(may[r], a, " ")
    for (i = 1; i <= n; i++) if (under(h, a[i])) return !((r SUBSEP h) in never)
    return 0
  }
  BEGIN {
    while ((getline line < table) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      n = split(line, w, /[ \t]+/)
      folder[++rows] = w[1]; may[w[1]] = ""
      for (i = 2; i <= n; i++)
        if (substr(w[i], 1, 1) == "!") never[w[1] SUBSEP substr(w[i], 2)] = 1
        else may[w[1]] = may[w[1]] " " w[i]
    }
    if (!rows) { print "no rows in " table; exit 2 }
  }
  /^[^ \t]/ { first = 1; source = ""; next }
  {
    sub(/^[ \t]+/, "")
    if (first) { first = 0; if (inTree($0)) { source = rel($0); row = rowOf(source) }; next }
    if (source == "" || !inTree($0)) next
    h = rel($0)
    if (row == "") { if (!(source in unlisted)) { unlisted[source] = 1; print source ": no row of the table holds it"; bad++ }; next }
    if (!allowed(row, h)) { print source ": includes " h " (" row " may not)"; bad++ }
    checked++
  }
  END {
    if (bad) { print bad " layer crossings"; exit 1 }
    if (!checked) { print "no source file was checked"; exit 1 }
    print "layers hold: " checked " includes checked"
  }'

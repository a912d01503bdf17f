#!/usr/bin/env bash
# Installs a build into a temporary folder and builds its Debian package,
# then checks what they hold and that the installed programs run from there.
# usage: check-package.sh BUILD-DIR SOURCE-DIR
set -uo pipefail
build=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

check_tree() {   # the installed files under a prefix
  local p=$1
  for f in bin/swivel bin/swivel-sim bin/swivel-check bin/swivel-xim lib/swivel/libswivwin.so lib/swivel/libswivellb.so \
           share/man/man1/swivel.1.gz share/man/man1/swivel-sim.1.gz share/man/man1/swivel-check.1.gz \
           share/man/man1/swivel-xim.1.gz \
           share/swivel/samples/SWIVEL.DEF share/swivel/samples/SWIVEL.HLP \
           share/swivel/samples/demo.sws share/doc/swivel/README.md share/doc/swivel/copyright; do
    [ -e "$p/$f" ] || fail "$f is not installed"
  done
  for m in "$p"/share/man/man1/*; do
    gzip -t "$m" 2>/dev/null || fail "$m is not a compressed manual page"
    zcat "$m" | grep -q '^\.TH ' || fail "$m holds no manual page"
  done
  "$p/bin/swivel" --help >"$tmp/help" 2>&1 || fail "the installed swivel --help fails"
  grep -q -- '--root' "$tmp/help" || fail "the installed swivel --help says nothing of --root"
  # The checker reads the installed sample key sets: clean or warnings only.
  local st=0
  "$p/bin/swivel-check" "$p/share/swivel/samples/SWIVEL.DEF" >"$tmp/check" 2>&1 || st=$?
  [ "$st" -le 1 ] || fail "the installed swivel-check fails on the sample ($st): $(cat "$tmp/check")"
  # The programs find their libraries from where they are, not from the build.
  (cd "$tmp" && "$p/bin/swivel-sim" --version >/dev/null) || fail "the installed swivel-sim does not run"
  env -u LD_LIBRARY_PATH ldd "$p/bin/swivel" >"$tmp/ldd"
  grep -q "$p/bin/../lib/swivel/libswivwin.so" "$tmp/ldd" ||
    fail "the installed swivel does not take its own libswivwin.so"
  (cd "$p/share/swivel/samples" && "$p/bin/swivel-sim" demo.sws >"$tmp/demo.out") ||
    fail "the installed demo does not run"
  cmp -s "$tmp/demo.out" "$src/desktop/demo/demo.out" || fail "the installed demo prints otherwise"
  cmp -s "$p/share/swivel/samples/SWIVEL.HLP" "$src/editor/help/SWIVEL.HLP" ||
    fail "the installed help file is not the editor's"
}

cmake --install "$build" --prefix "$tmp/inst" >/dev/null || fail "cmake --install"
check_tree "$tmp/inst"

(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb made"
deps=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libstdc++6 libx11-6 libpng16-16; do
  echo "$deps" | grep -q "$d" || fail "the package does not depend on $d: $deps"
done
dpkg-deb --contents "$deb" >"$tmp/contents" || fail "dpkg-deb --contents"
grep -q "\./usr/bin/swivel$" "$tmp/contents" || fail "the package holds no usr/bin/swivel"
dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
check_tree "$tmp/root/usr"
# What a distribution ships: stripped programs and libraries.
for f in "$tmp"/root/usr/bin/* "$tmp"/root/usr/lib/swivel/*.so; do
  readelf -S "$f" 2>/dev/null | grep -q -E '\.symtab|\.debug_info' && fail "$(basename "$f") is not stripped"
done
echo "installed and packaged: $(basename "$deb")"

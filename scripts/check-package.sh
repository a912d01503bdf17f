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
           share/man/man1/swivel.1 share/man/man1/swivel-sim.1 share/man/man1/swivel-xim.1 share/swivel/samples/SWIVEL.DEF \
           share/swivel/samples/SWIVEL.HLP \
           share/swivel/samples/demo.sws share/doc/swivel/README.md; do
    [ -e "$p/$f" ] || fail "$f is not installed"
  done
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
echo "installed and packaged: $(basename "$deb")"

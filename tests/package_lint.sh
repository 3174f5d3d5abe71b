#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch folder, checks what it holds and what
# it asks for, and runs lintian on it: any error or warning fails.
# Usage: tests/package_lint.sh CPackConfig.cmake SOURCE_DIR SCRATCH
set -u
[ $# -eq 3 ] || { echo "usage: $0 CPACK_CONFIG SOURCE_DIR SCRATCH" >&2; exit 2; }
config=$1 src=$2 scratch=$3
status=0
fail() { echo "package: FAIL: $*" >&2; status=1; }

rm -rf "$scratch" && mkdir -p "$scratch"
if ! cpack -G DEB --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "package: FAIL: cpack" >&2
  exit 1
fi
debs=("$scratch"/brackle_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: FAIL: no single brackle_*.deb in $scratch" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Fields: the libraries come from dpkg-shlibdeps, the fonts and soundfont from us.
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for p in libsdl2-2.0-0 libfluidsynth3 libsdl2-ttf-2.0-0 fonts-liberation libc6; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done
[ "$(field Recommends)" = fluid-soundfont-gm ] || fail "Recommends is '$(field Recommends)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# The files where the game and the desktop look for them.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/games/brackle ./usr/share/man/man6/brackle.6.gz
          ./usr/share/applications/org.brackle.Brackle.desktop
          ./usr/share/metainfo/org.brackle.Brackle.metainfo.xml
          ./usr/share/doc/brackle/copyright ./usr/share/doc/brackle/changelog.Debian.gz)
for n in 16 32 48 64 128 256; do expected+=("./usr/share/icons/hicolor/${n}x${n}/apps/org.brackle.Brackle.png"); done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$contents" || fail "missing $f"
done
# Every file of data/ is installed as it is, and nothing else sits beside them.
dpkg-deb -x "$deb" "$scratch/root"
for f in "$src"/data/*; do
  cmp -s "$f" "$scratch/root/usr/share/games/brackle/$(basename "$f")" || fail "data/$(basename "$f") not installed as it is"
done
[ "$(ls "$scratch/root/usr/share/games/brackle" | wc -l)" -eq "$(ls "$src/data" | wc -l)" ] ||
  fail "usr/share/games/brackle does not hold exactly the files of data/"

lintian --fail-on error,warning --display-info --pedantic --color never "$deb" 2>&1 | grep -v '^running with root privileges' \
  >"$scratch/lintian.log"
lintian_status=${PIPESTATUS[0]}
cat "$scratch/lintian.log"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (exit status $lintian_status)"

[ $status -eq 0 ] && echo "package: contents, fields and lintian are clean"
exit $status

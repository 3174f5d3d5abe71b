#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage in a scratch folder, checks what it holds and
# what it asks for, that its program carries Debian's hardening and no trace of the folder it
# was built in, and runs lintian on all that the build wrote: any error or warning fails.
# Usage: tests/packaging/package_lint.sh SOURCE_DIR SCRATCH
set -u
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR SCRATCH" >&2; exit 2; }
src=$1 scratch=$2
status=0
fail() { echo "package: FAIL: $*" >&2; status=1; }

SECONDS=0
deb=$("$src/packaging/build_deb.sh" "$src" "$scratch") || { echo "package: FAIL: the package did not build" >&2; exit 1; }
scratch=$(realpath "$scratch")
echo "package: $(basename "$deb") built in $SECONDS s"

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

# Stack protector, fortified calls, PIE, read-only relocations bound at start-up. Control flow
# protection cannot be had on Debian 12: its C library's start files carry no IBT or SHSTK mark,
# so the linker leaves it off every program.
hardening-check --nocfprotection "$scratch/root/usr/games/brackle" >"$scratch/hardening.log" 2>&1
hardening_status=$?
sed 's/^/package: /' "$scratch/hardening.log"
[ "$hardening_status" -eq 0 ] || fail "hardening-check found a missing protection (exit status $hardening_status)"

# The folder of the build, neither in the program nor in its debug symbols.
dpkg-deb -x "$scratch"/brackle-dbgsym_*.deb "$scratch/root-dbgsym"
leaks=$(grep -rlaF "$scratch" "$scratch/root" "$scratch/root-dbgsym")
[ -z "$leaks" ] || fail "the build folder $scratch is named in: $leaks"

# Everything the build wrote: the package, its debug symbols and the .buildinfo.
lintian --fail-on error,warning --display-info --pedantic --color never "$scratch"/brackle_*.changes 2>&1 |
  grep -v '^running with root privileges' >"$scratch/lintian.log"
lintian_status=${PIPESTATUS[0]}
cat "$scratch/lintian.log"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (exit status $lintian_status)"

[ $status -eq 0 ] && echo "package: contents, fields, hardening and lintian are clean"
exit $status

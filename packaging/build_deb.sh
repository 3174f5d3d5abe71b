#!/usr/bin/env bash
# Builds the Debian package as a Debian builder does (dpkg-buildpackage -us -uc -b on debian/),
# from a copy of the source tree in OUT/brackle-VERSION: dpkg-buildpackage writes beside the
# tree it builds, so the .deb, its debug symbols, .buildinfo and .changes land in OUT and the
# work tree stays as it was. The copy holds the files git tracks, as they are in the work tree,
# all with the time of the copy: the package must not depend on either.
# Usage: packaging/build_deb.sh SOURCE_DIR OUT [JOBS]; prints the path of the .deb.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 SOURCE_DIR OUT [JOBS]" >&2; exit 2; }
src=$(realpath "$1") out=$2 jobs=${3:-$(nproc)}

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
tree=$out/brackle-${version%-*}
mkdir "$tree"
(
  cd "$src"
  git ls-files -z | while IFS= read -r -d '' f; do
    if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
  done | tar --null --no-recursion -T - -cf -
) | tar -xmf - -C "$tree"

if ! (cd "$tree" && dpkg-buildpackage -us -uc -b -J"$jobs") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "build_deb: dpkg-buildpackage failed (log: $out/build.log)" >&2
  exit 1
fi
deb=$out/brackle_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || { echo "build_deb: no $deb" >&2; exit 1; }
echo "$deb"

#!/usr/bin/env bash
# Builds the Debian package a second time, in another folder and at another time, and compares
# it with the first build byte for byte: the package and its debug symbols must be identical.
# Usage: tests/packaging/package_reproducible.sh SOURCE_DIR FIRST_BUILD SCRATCH
# (FIRST_BUILD is the folder in which tests/packaging/package_lint.sh built it)
set -u
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR FIRST_BUILD SCRATCH" >&2; exit 2; }
src=$1 first=$2 scratch=$3
status=0
fail() { echo "reproducible: FAIL: $*" >&2; status=1; }

ls "$first"/brackle_*.deb >/dev/null 2>&1 || { echo "reproducible: FAIL: no first build in $first" >&2; exit 1; }
SECONDS=0
deb=$("$src/packaging/build_deb.sh" "$src" "$scratch") || { echo "reproducible: FAIL: the package did not build" >&2; exit 1; }
echo "reproducible: built again in $SECONDS s in $(dirname "$deb")"

for again in "$(dirname "$deb")"/*.deb; do
  name=$(basename "$again")
  if cmp "$first/$name" "$again"; then
    echo "reproducible: $name is identical ($(stat -c %s "$again") bytes)"
  else
    # Where they part, for a first look (diffoscope shows all of it).
    diff <(dpkg-deb -c "$first/$name") <(dpkg-deb -c "$again") | head -n 20 >&2
    fail "$name differs between $first and $(dirname "$again")"
  fi
done
[ "$(ls "$first"/*.deb | wc -l)" -eq "$(ls "$(dirname "$deb")"/*.deb | wc -l)" ] || fail "the two builds made different packages"

[ $status -eq 0 ] && echo "reproducible: two builds in two folders are byte for byte the same"
exit $status

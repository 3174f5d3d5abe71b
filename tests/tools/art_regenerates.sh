#!/usr/bin/env bash
# Regenerates all art into a scratch folder and compares it with the committed files,
# both ways, so every committed picture, sound and song has its source in tools/art.
set -eu
art=$1 root=$2 scratch=$3
rm -rf "$scratch"
"$art" --out "$scratch" >/dev/null
status=0
for dir in resources/bitmaps resources/sounds resources/icons; do
  if ! diff -rq "$scratch/$dir" "$root/$dir"; then status=1; fi
done
# data/ also holds files made elsewhere; only the generated ones are compared.
for f in "$scratch"/data/*; do
  if ! cmp -s "$f" "$root/data/$(basename "$f")"; then
    echo "differs or missing: data/$(basename "$f")"; status=1
  fi
done
[ $status -eq 0 ] && echo "art: regenerated files match the committed ones"
exit $status

#!/usr/bin/env bash
# Every C++ source in the tree is as .clang-format lays it out. Prints the files that are not
# and how to fix them.
# Usage: tests/source_format.sh SOURCE_ROOT
set -u
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
[ ${#bad[@]} -eq 0 ] && exit 0
printf 'not formatted: %s\n' "${bad[@]}"
echo "fix with: clang-format -i ${bad[*]}"
exit 1

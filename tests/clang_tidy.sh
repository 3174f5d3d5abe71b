#!/usr/bin/env bash
# clang-tidy, with the checks of .clang-tidy, over every source of platform/ and tools/ that the
# native build compiles (its compile_commands.json), two at a time. Any warning fails, and is
# printed with the file it came from. The game folders and the tests are left out; so are the
# web backend's files, which only emscripten compiles.
# Usage: tests/clang_tidy.sh SOURCE_ROOT BUILD_DIR
set -u
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_ROOT BUILD_DIR" >&2; exit 2; }
root=$(realpath "$1") build=$(realpath "$2")
command -v clang-tidy >/dev/null || { echo "clang-tidy is missing: run scripts/setup" >&2; exit 1; }
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "no $db: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2; exit 1; }

mapfile -t files < <(grep -o '"file": *"[^"]*"' "$db" | sed 's/^"file": *"//; s/"$//' |
  grep -E "^$root/(platform|tools)/" | grep -v "^$root/platform/web/" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "no platform or tools sources in $db" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$SECONDS
# The build's own warnings are the compiler's business (and -Werror would make them errors here).
printf '%s\0' "${files[@]}" |
  xargs -0 -P 2 -n 1 clang-tidy -p "$build" --quiet --extra-arg=-Wno-error --extra-arg=-Wno-unknown-warning-option \
    >"$out" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -qE '(warning|error):' "$out"; then
  cat "$out"
  echo "clang-tidy: $(grep -cE ': (warning|error):' "$out") findings in ${#files[@]} files (fix them, or say in .clang-tidy why a check goes)"
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean in $((SECONDS - start)) s"

#!/usr/bin/env bash
# Game code talks to the system only through the game-facing headers of platform/: it may
# include the C++ standard library, its own headers, resources/ids.h and those, never SDL,
# POSIX, a backend or the headers the platform keeps to itself (gdi_internal.h, backend.h, timing.h, ...).
# Its folders are layers, each including only from itself and the folders after it in
# $game; shell/globals.h (the state every folder shares) is open to all.
# Usage: tests/game_headers.sh SOURCE_ROOT
set -u
root=$(realpath "$1")
std=" algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits cmath
 compare concepts cstddef cstdint cstdio cstdlib cstring ctime deque exception filesystem format fstream functional
 initializer_list iomanip ios iosfwd iostream istream iterator limits list map memory new numbers numeric optional
 ostream queue random ranges ratio set span sstream stack stdexcept string string_view system_error tuple
 type_traits typeinfo unordered_map unordered_set utility variant vector "
std=" $(echo $std) "
game="shell scoring course controls mascot draw sound"
# The platform's calls as the game knows them; a new header joins this list only if game
# code is meant to call what it declares.
api=" types.h window.h message.h timer.h dialog.h menu.h gdi.h resource.h file.h sound.h "
# A folder's place in the order, 0 for the top.
rank() { local i=0 d; for d in $game; do [ "$d" = "$1" ] && echo $i; i=$((i + 1)); done; }
bad=0
for dir in $game; do
  while IFS= read -r hit; do
    file=${hit%%:*} text=${hit#*:*:}
    name=${file#"$root"/}
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")
    if [[ "$text" =~ include[[:space:]]*\< ]]; then
      [[ "$std" == *" $header "* ]] || { echo "$name includes <$header>"; bad=1; }
      continue
    fi
    # A quoted name is looked up beside the file, then from the top of the tree.
    path=$(realpath -m "$(dirname "$file")/$header")
    [ -e "$path" ] || path=$(realpath -m "$root/$header")
    where=${path#"$root"/}
    case "$where" in
      resources/ids.h) ;;  # the numbers the game shares with its resource script
      platform/*)
        [[ "$where" != */*/* && "$api" == *" ${where#platform/} "* ]] ||
          { echo "$name includes \"$header\", which the platform keeps to itself"; bad=1; } ;;
      shell/globals.h | shell/globals.def) ;;
      */*)
        if [[ " $game " != *" ${where%%/*} "* || ! -e "$path" ]]; then
          echo "$name includes \"$header\", which is not game code"; bad=1
        elif [ "$(rank "${where%%/*}")" -lt "$(rank "$dir")" ]; then
          echo "$name includes \"$header\", from a folder above $dir/ (the order is: $game)"; bad=1
        fi ;;
      *) echo "$name includes \"$header\", which is not a header of the game"; bad=1 ;;
    esac
  done < <(find "$root/$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 |
           xargs -0 -r grep -Hn -E '^[[:space:]]*#[[:space:]]*include')
done
[ $bad -eq 0 ] && echo "game code includes only the standard library, its own headers, the layers below it and the platform's calls"
exit $bad

#!/usr/bin/env bash
# Game code talks to the system only through platform/: it may include the C++ standard
# library and the project's own headers, never SDL, POSIX or a backend.
set -u
root=$1
std=" algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits cmath
 compare concepts cstddef cstdint cstdio cstdlib cstring ctime deque exception filesystem format fstream functional
 initializer_list iomanip ios iosfwd iostream istream iterator limits list map memory new numbers numeric optional
 ostream queue random ranges ratio set span sstream stack stdexcept string string_view system_error tuple
 type_traits typeinfo unordered_map unordered_set utility variant vector "
std=" $(echo $std) "
bad=0
for dir in shell draw course controls scoring sound mascot; do
  while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(sed -E 's/.*#include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$hit")
    case "$hit" in
      *'#include <'*)
        if [[ "$std" != *" $header "* ]]; then echo "$file includes <$header>"; bad=1; fi ;;
      *)
        case "$header" in
          *platform/sdl/*|*platform/headless/*|*SDL*) echo "$file includes \"$header\""; bad=1 ;;
        esac ;;
    esac
  done < <(grep -Hn '#include' "$root/$dir"/*.h "$root/$dir"/*.cpp 2>/dev/null)
done
[ $bad -eq 0 ] && echo "game code includes only the standard library and its own headers"
exit $bad

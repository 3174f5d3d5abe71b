#!/usr/bin/env bash
# Plays every tests/scripts/NAME.script through brackle-headless in a fresh directory and
# checks that the lines of NAME.expect appear in its output, in order, each as a substring
# of one output line. A line "exit N" in the .expect file checks the exit status instead;
# a line "! TEXT" says that no output line between the matches around it holds TEXT.
# The directory holds the songs and the help file, as the play directory does, unless the
# script has a line "# without songs".
set -u
headless=$(realpath "$1") dir=$(realpath "$2") data=$(realpath "$(dirname "$0")/../data")
failed=0 passed=0
for script in "$dir"/*.script; do
  name=$(basename "$script" .script)
  work=$(mktemp -d)
  grep -q '^# without songs' "$script" || cp "$data"/* "$work"/
  out="$work/output"
  (cd "$work" && "$headless" "$script" >"$out" 2>&1)
  status=$?
  ok=1 line_no=0 reason=""
  want_status=0
  absent=()
  # Lines FROM..TO (TO empty: to the end) must hold none of the absent texts.
  check_absent() {
    local a segment
    for a in "${absent[@]}"; do
      if [ -z "$2" ]; then segment=$(tail -n +"$1" "$out")
      elif [ "$2" -ge "$1" ]; then segment=$(sed -n "$1,$2p" "$out")
      else segment=""; fi
      if grep -q -F -- "$a" <<<"$segment"; then ok=0; reason="present: $a"; return; fi
    done
    absent=()
  }
  while IFS= read -r want || [ -n "$want" ]; do
    [ -z "$want" ] && continue
    case "$want" in
      "#"*) continue ;;
      "exit "*) want_status=${want#exit }; continue ;;
      "! "*) absent+=("${want#! }"); continue ;;
    esac
    # Find the wanted text on the line of the last match or after it.
    start=$((line_no > 0 ? line_no : 1))
    found=$(tail -n +$start "$out" | grep -n -F -m1 -- "$want" | cut -d: -f1)
    if [ -z "$found" ]; then ok=0; reason="missing: $want"; break; fi
    after=$((line_no + 1))
    line_no=$((start + found - 1))
    check_absent "$after" $((line_no - 1))
    [ $ok -eq 1 ] || break
  done <"$dir/$name.expect"
  [ $ok -eq 1 ] && check_absent $((line_no > 0 ? line_no + 1 : 1)) ""
  if [ $ok -eq 1 ] && [ "$status" != "$want_status" ]; then ok=0; reason="exit status $status, wanted $want_status"; fi
  if [ $ok -eq 1 ]; then
    passed=$((passed + 1)); echo "ok   $name"
  else
    failed=$((failed + 1)); echo "FAIL $name: $reason"; sed 's/^/     | /' "$out" | cut -c1-400 | tail -20
  fi
  rm -rf "$work"
done
echo "scripts: $passed passed, $failed failed"
[ $failed -eq 0 ]

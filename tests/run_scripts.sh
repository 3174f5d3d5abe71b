#!/usr/bin/env bash
# Plays every tests/scripts/NAME.script through brackle-headless in a fresh directory and
# checks that the lines of NAME.expect appear in its output, in order, each as a substring
# of one output line. A line "exit N" in the .expect file checks the exit status instead.
set -u
headless=$(realpath "$1") dir=$(realpath "$2")
failed=0 passed=0
for script in "$dir"/*.script; do
  name=$(basename "$script" .script)
  work=$(mktemp -d)
  out="$work/output"
  (cd "$work" && "$headless" "$script" >"$out" 2>&1)
  status=$?
  ok=1 line_no=0 reason=""
  want_status=0
  while IFS= read -r want || [ -n "$want" ]; do
    [ -z "$want" ] && continue
    case "$want" in
      "#"*) continue ;;
      "exit "*) want_status=${want#exit }; continue ;;
    esac
    # Find the wanted text on the line of the last match or after it.
    start=$((line_no > 0 ? line_no : 1))
    found=$(tail -n +$start "$out" | grep -n -F -m1 -- "$want" | cut -d: -f1)
    if [ -z "$found" ]; then ok=0; reason="missing: $want"; break; fi
    line_no=$((start + found - 1))
  done <"$dir/$name.expect"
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

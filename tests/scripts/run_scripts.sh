#!/usr/bin/env bash
# Plays every tests/scripts/NAME.script through brackle-headless in a fresh directory and
# checks its output against NAME.expect, line by line in order:
#   TEXT         a later output line (after the one that matched the line before) holds
#                TEXT; no output line is matched twice, so two equal lines want two events.
#   A ... B      fragments separated by " ... " (space, three dots, space): one later
#                output line holds A, B, ... in that order (e.g. parts of one state line).
#   ! TEXT       no output line between the matches around it holds TEXT (or the
#                fragments A ... B, in order).
#   exit N       the exit status is N instead of 0.
#   # ...        a comment.
# Any sanitizer report in the output fails the script, whatever the .expect file says.
# The directory holds the songs and the help file, as the play directory does, unless the
# script has a line "# without songs".
set -u
headless=$(realpath "$1") dir=$(realpath "$2") data=$(realpath "$(dirname "$0")/../../data")

# Prints nothing when OUTPUT (exit status STATUS) meets EXPECT, else the reason it does not.
check() {  # EXPECT OUTPUT STATUS
  awk -v status="$3" -v output="$2" '
    # Whether line s holds the fragments of want, in order.
    function holds(s, want,   frag, at, found, sep) {
      sep = " ... "
      while (1) {
        at = index(want, sep)
        frag = at ? substr(want, 1, at - 1) : want
        found = index(s, frag)
        if (!found) return 0
        s = substr(s, found + length(frag))
        if (!at) return 1
        want = substr(want, at + length(sep))
      }
    }
    # Output lines from..to must hold none of the absent texts.
    function none(from, to,   i, k) {
      for (k = 1; k <= nabsent; k++)
        for (i = from; i <= to; i++)
          if (holds(out[i], absent[k])) { reason = "present: " absent[k] " (output line " i ")"; return 0 }
      nabsent = 0
      return 1
    }
    BEGIN { while ((getline line < output) > 0) out[++n] = line }
    reason != "" { next }
    /^$/ || /^#/ { next }
    /^exit / { want_status = substr($0, 6) + 0; next }
    /^! / { absent[++nabsent] = substr($0, 3); next }
    {
      for (i = last + 1; i <= n && !holds(out[i], $0); i++) {}
      if (i > n) { reason = "missing: " $0 (last ? " (after output line " last ")" : ""); next }
      if (!none(last + 1, i - 1)) next
      last = i
    }
    END {
      for (i = 1; i <= n; i++)
        if (out[i] ~ /^==[0-9]+==ERROR: |^SUMMARY: [A-Za-z]*Sanitizer|: runtime error: /) {
          print "sanitizer report: " out[i]; exit
        }
      if (reason == "") none(last + 1, n)
      if (reason == "" && status != want_status + 0) reason = "exit status " status ", wanted " want_status + 0
      if (reason != "") print reason
    }' "$1"
}

failed=0 passed=0
for script in "$dir"/*.script; do
  name=$(basename "$script" .script)
  work=$(mktemp -d)
  grep -q '^# without songs' "$script" || cp "$data"/* "$work"/
  out="$work/output"
  (cd "$work" && "$headless" "$script" >"$out" 2>&1)
  status=$?
  reason=$(check "$dir/$name.expect" "$out" "$status")
  if [ -z "$reason" ]; then
    passed=$((passed + 1)); echo "ok   $name"
  else
    failed=$((failed + 1)); echo "FAIL $name: $reason"; sed 's/^/     | /' "$out" | cut -c1-400 | tail -20
  fi
  rm -rf "$work"
done
echo "scripts: $passed passed, $failed failed"
[ $failed -eq 0 ]

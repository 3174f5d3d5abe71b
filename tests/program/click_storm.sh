#!/usr/bin/env bash
# Click storms over a putt and the sequence after it, on every hole: one player plays up to
# the hole with the putts of tests/scripts/course_in_par.script, then putts into the cup
# (that hole's last in-par putt) or into its water or lava, and every STEP ms of the motion
# and of the monitor sequence clicks Putt, a power button or the dial, opens and closes a
# dialog, or sends a menu command, in turn (OFFSET shifts the turn). After the storm has
# settled the game must be one a player could reach: the ball on the hole picture, every
# putt that started (each plays "PuttSnd" once) counted as one stroke, and either the
# course over or the putt free, which a click on Putt must then start.
# Usage: tests/program/click_storm.sh BRACKLE_HEADLESS [STEP [OFFSETS [HOLES]]]
#   the short form by default; tools/soak_game.sh runs every millisecond, all offsets.
set -u
headless=$(realpath "$1") step=${2:-29} offsets=${3:-"0 3 6"} holes=${4:-"1 2 3 4 5"}
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
# A failing run's script and output stay in the folder (KEEP=1 keeps it anyway).
keep=${KEEP:-}
trap '[ -n "$keep" ] || rm -rf "$work"' EXIT
cp "$here/../../data"/* "$work"/

# Where the window manager has the main window's controls (brackle-headless --raw of
# "button Putt", "button Up", "button Down" and "button Options").
putt="444 382" up="233 363" down="233 401" options="180 16"
# Points of the dial all round its centre, so each click aims elsewhere.
mapfile -t dial < <(awk 'BEGIN { for (k = 0; k < 11; k++) printf "%d %d\n", 388 + 17 * cos(k * 0.571), 382 - 17 * sin(k * 0.571) }')
actions=10
action() {  # N
  case $(($1 % actions)) in
    0) echo "click $putt" ;;
    1) echo "click $up" ;;
    2) echo "click $down" ;;
    3) echo "click ${dial[$1 % ${#dial[@]}]}" ;;
    4) printf 'menu About\nkey Return\n' ;;
    5) printf 'menu High Scores\nkey Return\n' ;;
    6) printf 'menu Options\nkey Escape\n' ;;
    7) printf 'click %s\nkey Escape\n' "$options" ;;
    8) echo "menu Rules" ;;
    9) printf 'click %s\nclick %s\n' "$putt" "$putt" ;;
  esac
}
# Into the water or lava from each tee: aim, power.
hazard=("99 9" "22 13" "26 13" "5 9" "101 13")
# The in-par putts of the course: hole, power, aim.
plan=$(awk '/^# hole/ { h = $3 } /^power/ { p = $2 } /^aim/ { print h, p, $2 }' "$here/../scripts/course_in_par.script")

# One run: hole H (1-5), KIND cup or hazard, storm every STEP ms from OFFSET.
write() {  # H KIND OFFSET
  local h=$1 kind=$2 offset=$3 last window n=0
  printf 'wait 5000\nmenu New\nwait 300\nkey Return\nwait 500\n'
  last=$(awk -v h="$h" '$1 == h' <<<"$plan" | wc -l)
  while read -r ph p a; do
    if ((ph < h)) || { [ "$kind" = cup ] && ((ph == h && --last > 0)); }; then
      printf 'power %s\naim %s\nbutton Putt\nwait 12000\n' "$p" "$a"
    fi
  done <<<"$plan"
  if [ "$kind" = cup ]; then
    read -r a p < <(awk -v h="$h" '$1 == h { a = $3; p = $2 } END { print a, p }' <<<"$plan")
    window=12000
  else
    read -r a p <<<"${hazard[h - 1]}"
    window=6000
  fi
  printf 'state\npower %s\naim %s\nbutton Putt\n' "$p" "$a"
  for ((t = 0; t < window; t += step)); do
    echo "wait $step"
    action $((offset + n++))
  done
  printf 'wait 20000\nstate\nclick %s\nwait 1\nstate\nwait 20000\nstate\n' "$putt"
}

# Checks the output of one run: prints the faults found.
check() {  # OUTPUT
  awk '
    function num(k,   m) { if (!match(line, "\"" k "\":-?[0-9.]+")) return "none"; return substr(line, RSTART + length(k) + 3, RLENGTH - length(k) - 3) + 0 }
    function fault(s) { print "state " n ": " s; bad = 1 }
    / sound PuttSnd/ { putts++ }
    /^\{/ {
      line = $0; n++
      match(line, /"PlayerScore":\[\[[0-9,]*\]/)
      split(substr(line, RSTART + 16, RLENGTH - 17), score, ",")
      hole = num("CurrentHole"); over = num("CurrentPlayer") >= num("TotalNumPlayers")
      counted = over ? 0 : num("Strokes")
      for (i = 1; i <= (over ? 5 : hole); i++) counted += score[i]
      if (counted != putts) fault(putts " putts started, " counted " strokes counted")
      x = num("BallX"); y = num("BallY")
      if (x < 200 || x > 347 || y < 84 || y > 300) fault("ball at " x "," y ", off the hole picture")
      free = !over && num("CurrBallAnim") == 0 && line ~ /"ButtonSt":\[[0-9]+,[0-9]+,0,0,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,[0-9]+,0,/ && line ~ /"dialog":null/
      if (n == 2 || n == 4) {
        if (!over && !free) fault("the putt is locked: " substr(line, index(line, "\"CurrBallAnim\""), 60) " ... " substr(line, index(line, "\"ButtonSt\""), 60) " ... " substr(line, index(line, "\"timers\"")))
        settled = putts; was_over = over
      }
      if (n == 3 && !was_over && putts != settled + 1) fault("a click on Putt started " putts - settled " putts")
    }
    END { if (n != 4) print "4 state lines wanted, " n " found" }' "$1"
}

failed=0 runs=0
for h in $holes; do
  for kind in hazard cup; do
    for offset in $offsets; do
      write "$h" "$kind" "$offset" >"$work/storm.script"
      (cd "$work" && "$headless" storm.script >output 2>&1)
      status=$? runs=$((runs + 1))
      faults=$(check "$work/output")
      [ -n "${VERBOSE:-}" ] && echo "hole $h $kind $offset: $(grep -c " sound PuttSnd" "$work/output") putts; $(grep "^\{" "$work/output" | tail -1 | grep -o "\"CurrentHole\":[0-9]*,\"CurrentPlayer\":[0-9]*,\"TotalNumPlayers\":[0-9]*,\"Strokes\":[0-9]*\|\"PlayerScore\":\[\[[0-9,]*\]\|\"dialog\":[^,]*" | tr "\n" " ")"
      if [ $status -ne 0 ] || grep -q 'Sanitizer\|runtime error' "$work/output" || [ -n "$faults" ]; then
        failed=1
        echo "FAIL hole $h, $kind, every $step ms from action $offset (status $status):"
        { echo "$faults"; grep -m3 'Sanitizer\|runtime error\|brackle-headless:' "$work/output"; } | sed 's/^/     /' | cut -c1-300
        cp "$work/storm.script" "$work/failed-h$h-$kind-$offset.script"
        cp "$work/output" "$work/failed-h$h-$kind-$offset.output"
        keep=1
      fi
    done
  done
done
echo "storms: $runs runs of every $step ms, $([ $failed -eq 0 ] && echo "all held" || echo "some failed")"
[ -n "$keep" ] && echo "kept $work"
exit $failed

#!/usr/bin/env bash
# Plays GAMES new games (each with a putt into the lava and its hazard sequence) and opens
# and closes each dialog of the menu TIMES times in all, in rounds of one game and a share
# of the openings, on the headless backend. The window manager must hold as many window
# records, and the program as many graphics objects, after the last round as after the
# first, at the same point of the round: a finished game or a closed dialog leaves nothing
# behind. Prints the figures, with the driver's resident memory after the first round and
# after the last, which is not judged here (tools/soak_game.sh runs the long form).
# Usage: tests/program/dialogs_freed.sh BRACKLE_HEADLESS [TIMES [GAMES]]
set -u
headless=$(realpath "$1") times=${2:-100} games=${3:-10}
data=$(realpath "$(dirname "$0")/../../data")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cp "$data"/* "$work"/

# menu command, the key that closes the dialog, its template
dialogs=("999 Return AbtDlgProc" "1002 Escape OptionsDlg" "998 Return HighScoreDlg" "1001 Return NewGameDlg")
game() { printf 'menu New\nwait 100\nkey Return\nwait 500\naim 99\npower 9\nbutton Putt\nwait 3500\n'; }
opening() { printf 'menu %s\nwait 20\nkey %s\nwait 20\n' "$1" "$2"; }
# Openings of each dialog in round R (0-based), so that the rounds share TIMES evenly.
share() { echo $((($1 + 1) * times / games - $1 * times / games)); }

# States: the title screen; per dialog its first opening (open, closed); then in the first
# and in the last round the state after the game and after each dialog's last closing.
{
  echo "wait 6000"
  echo "state"
  for d in "${dialogs[@]}"; do
    read -r id close _ <<<"$d"
    printf 'menu %s\nwait 20\nstate\nkey %s\nwait 20\nstate\n' "$id" "$close"
  done
  for ((r = 0; r < games; r++)); do
    game
    ((r == 0 || r == games - 1)) && echo "state"
    for d in "${dialogs[@]}"; do
      read -r id close _ <<<"$d"
      for ((i = 0; i < $(share $r); i++)); do opening "$id" "$close"; done
      ((r == 0 || r == games - 1)) && echo "state"
    done
    ((r == 0 || r == games - 1)) && echo "memory"
  done
} >"$work/soak.script"

(cd "$work" && "$headless" soak.script >output 2>&1) || { echo "FAIL: the driver stopped: $(tail -n 3 "$work/output")"; exit 1; }
mapfile -t states < <(grep '^{' "$work/output")
mapfile -t memory < <(grep '^memory ' "$work/output" | cut -d' ' -f2)
rounds=$((games > 1 ? 2 : 1))
[ ${#states[@]} -eq $((1 + 2 * ${#dialogs[@]} + rounds * (1 + ${#dialogs[@]}))) ] || { echo "FAIL: ${#states[@]} state lines"; exit 1; }
[ ${#memory[@]} -eq $rounds ] && [ "${memory[0]}" -gt 0 ] 2>/dev/null || { echo "FAIL: no resident memory from the driver"; exit 1; }
field() { grep -o "\"$1\":[^,}]*" <<<"$2" | cut -d: -f2; }

failed=0
n=1
for d in "${dialogs[@]}"; do
  read -r _ _ name <<<"$d"
  before=${states[n - 1]} open=${states[n]}
  n=$((n + 2))
  if [ "$(field dialog "$open")" != "\"$name\"" ] || [ "$(field windows "$open")" -le "$(field windows "$before")" ]; then
    echo "FAIL $name: did not open (dialog $(field dialog "$open"), $(field windows "$open") windows)"
    failed=1
  fi
done
# The same point of the first and the last round.
what=("a game" "${dialogs[@]}")
for ((k = 0; k <= ${#dialogs[@]}; k++)); do
  first=${states[n + k]} last=${states[n + (rounds - 1) * (1 + ${#dialogs[@]}) + k]}
  label=${what[k]##* }
  ((k == 0)) && label="a game"
  for f in windows objects; do
    a=$(field $f "$first") b=$(field $f "$last")
    [ "$a" = "$b" ] || { echo "FAIL after $label: $f $a in the first round, $b in round $games"; failed=1; }
  done
done
start=$(field windows "${states[0]}") end=$(field windows "${states[-1]}")
[ "$start" = "$end" ] || { echo "FAIL: $start windows on the title screen, $end at the end"; failed=1; }
echo "$games games, $times openings of each of ${#dialogs[@]} dialogs:" \
  "after the first round $(field windows "${states[n]}") windows, $(field objects "${states[n]}") objects, ${memory[0]} kB resident;" \
  "after the last $(field windows "${states[-1]}") windows, $(field objects "${states[-1]}") objects, ${memory[-1]} kB resident"
exit $failed

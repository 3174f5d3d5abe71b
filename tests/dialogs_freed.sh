#!/usr/bin/env bash
# Opens and closes each dialog of the menu many times on the headless backend and checks
# that the window manager holds as many window records, and the program as many graphics
# objects, after the last closing as after the first: a closed dialog leaves nothing behind.
# Usage: tests/dialogs_freed.sh BRACKLE_HEADLESS [TIMES]
set -u
headless=$(realpath "$1") times=${2:-100}
data=$(realpath "$(dirname "$0")/../data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/* "$work"/

# menu command, the key that closes the dialog, its template
dialogs=("999 Return AbtDlgProc" "1002 Escape OptionsDlg" "998 Return HighScoreDlg" "1001 Return NewGameDlg")
{
  echo "wait 6000"
  echo "state"
  for d in "${dialogs[@]}"; do
    read -r id close _ <<<"$d"
    printf 'menu %s\nwait 20\nstate\nkey %s\nwait 20\nstate\n' "$id" "$close"
    for ((i = 1; i < times; i++)); do printf 'menu %s\nwait 20\nkey %s\nwait 20\n' "$id" "$close"; done
    echo "state"
  done
} >"$work/soak.script"

(cd "$work" && "$headless" soak.script >output 2>&1) || { echo "FAIL: the driver stopped: $(tail -n 3 "$work/output")"; exit 1; }
mapfile -t states < <(grep '^{' "$work/output")
[ ${#states[@]} -eq $((1 + 3 * ${#dialogs[@]})) ] || { echo "FAIL: ${#states[@]} state lines"; exit 1; }
field() { grep -o "\"$1\":[^,}]*" <<<"$2" | cut -d: -f2; }

failed=0
n=1
for d in "${dialogs[@]}"; do
  read -r _ _ name <<<"$d"
  before=${states[n - 1]} open=${states[n]} first=${states[n + 1]} last=${states[n + 2]}
  n=$((n + 3))
  if [ "$(field dialog "$open")" != "\"$name\"" ] || [ "$(field windows "$open")" -le "$(field windows "$before")" ]; then
    echo "FAIL $name: did not open (dialog $(field dialog "$open"), $(field windows "$open") windows)"
    failed=1
    continue
  fi
  same=1
  for what in windows objects; do
    a=$(field $what "$first") b=$(field $what "$last")
    if [ "$a" != "$b" ]; then
      echo "FAIL $name: $what $a after the first closing, $b after $times"
      same=0 failed=1
    fi
  done
  [ $same -eq 1 ] && echo "ok   $name: $(field windows "$last") windows, $(field objects "$last") objects after $times openings"
done
start=$(field windows "${states[0]}") end=$(field windows "${states[n - 1]}")
[ "$start" = "$end" ] || { echo "FAIL: $start windows at the start, $end at the end"; failed=1; }
exit $failed

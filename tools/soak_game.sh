#!/usr/bin/env bash
# The long forms of the game's soak tests, with their figures: 100 new games and 1000 dialog
# openings in one run (graphics objects, window records and resident memory at the start
# and the end), and the click storms at every millisecond of every hole's putts.
# Usage: tools/soak_game.sh [BUILD]
set -u
root=$(realpath "$(dirname "$0")/..")
build=$(realpath "${1:-$root/build}")
failed=0
start=$SECONDS
"$root/tests/program/dialogs_freed.sh" "$build/brackle-headless" 250 100 || failed=1
echo "soak: games and dialogs took $((SECONDS - start)) s"
start=$SECONDS
"$root/tests/program/click_storm.sh" "$build/brackle-headless" 1 "0 1 2 3 4 5 6 7 8 9" || failed=1
echo "soak: click storms took $((SECONDS - start)) s"
exit $failed

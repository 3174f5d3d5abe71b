#!/usr/bin/env bash
# The installed game end to end: started from its installed place under a private Xvfb with
# an empty HOME, played through the five holes by xdotool with tests/program/installed_game.script,
# which the headless driver plays first and writes out with its named input as raw clicks.
# The client area at three moments must match the headless driver's shots pixel for pixel,
# and the player's file must land, with the name and the score, in $HOME/.local/share/brackle.
# Usage: tests/program/installed_game.sh BUILD_DIR HEADLESS SCRIPT DATA_DIR
# (the game is installed from BUILD_DIR with `cmake --install` into a temporary prefix)
# Needs Xvfb, xdotool, xwininfo and ImageMagick (import, convert, compare).
set -u
. "$(dirname "$0")/../private_xvfb.sh"

session_name=installed

[ $# -eq 4 ] || { echo "usage: $0 BUILD_DIR HEADLESS SCRIPT DATA_DIR" >&2; exit 2; }
build=$(realpath "$1") headless=$(realpath "$2") script=$(realpath "$3") data=$(realpath "$4")

private_session installed

# --- the headless driver's shots of the same script ------------------------------------------
mkdir "$work/headless" "$work/real"
cp "$data"/* "$work/headless"/
(cd "$work/headless" && "$headless" --raw raw.script "$script" >output 2>&1) || fail "the headless run failed: $(tail -n 5 "$work/headless/output")"
shots=$(awk '$1 == "shot" {print $2}' "$script")
for s in $shots; do [ -s "$work/headless/$s" ] || fail "the headless run made no $s"; done
step "headless shots: $(echo $shots)"

# --- the installed game, with an empty home ---------------------------------------------------
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
game="$work/prefix/games/brackle"
[ -x "$game" ] || fail "no program installed at games/brackle"
for f in "$data"/*; do
  cmp -s "$f" "$work/prefix/share/games/brackle/$(basename "$f")" || fail "$(basename "$f") is not installed in share/games/brackle"
done
step "installed into $work/prefix"
mkdir -p "$work/home" "$work/cwd"
(
  cd "$work/cwd" || exit 127
  unset XDG_DATA_HOME XDG_CONFIG_HOME
  export HOME="$work/home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  exec "$game" --zoom 1
) >"$work/game.log" 2>&1 &
game_pid=$!
wid=$(game_window)
[ -n "$wid" ] || fail "no game window within 20 s: $(head -n 5 "$work/game.log")"
window_geometry "$wid" || fail "xwininfo lost the window"
zoom=$((win_w / 480))
[ "$zoom" -ge 1 ] || fail "a window narrower than the game"
step "window $wid at $win_x,$win_y, zoom $zoom"

at_x() { echo $((win_x + $1 * zoom + zoom / 2)); }
at_y() { echo $((win_y + ($1 + 20) * zoom + zoom / 2)); }
# The client area (below the 20-pixel menu bar) at 1x.
grab() {
  import -window root "ppm:$work/screen.ppm" 2>>"$work/import.log" || fail "import could not grab the screen"
  convert "$work/screen.ppm" -crop "$((480 * zoom))x$((428 * zoom))+$win_x+$((win_y + 20 * zoom))" +repage \
    -sample 480x428\! "png24:$1" 2>>"$work/import.log" || fail "convert could not cut the client area out"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# --- the same script by hand -------------------------------------------------------------------
while IFS= read -r line || [ -n "$line" ]; do
  set -- $line
  [ $# -gt 0 ] || continue
  case "$1" in
    "#"*) ;;
    wait) sleep "$(awk -v ms="$2" 'BEGIN {printf "%.3f", ms / 1000}')" ;;
    click) xdotool mousemove "$(at_x "$2")" "$(at_y "$3")" click 1 || fail "xdotool could not click $2 $3" ;;
    # Keys go to the window under the pointer (there is no window manager).
    key) xdotool mousemove "$(at_x 300)" "$(at_y 300)" key "$2" || fail "xdotool could not press $2" ;;
    type) xdotool mousemove "$(at_x 300)" "$(at_y 300)" type --delay 20 "${line#type }" || fail "xdotool could not type" ;;
    shot)
      # The title's mascot blinks at random moments: wait for it to stand still.
      n=0
      while :; do
        grab "$work/real/$2"
        d=$(differing "$work/real/$2" "$work/headless/$2")
        [ "$d" = 0 ] && break
        n=$((n + 1))
        [ "$n" -lt 25 ] || fail "$2: $d pixels differ from the headless driver's (kept in $work/real)"
        sleep 0.2
      done
      step "$2 matches the headless driver's pixel for pixel"
      ;;
    *) fail "unknown script command: $line" ;;
  esac
  kill -0 "$game_pid" 2>/dev/null || [ "$1" = click ] || fail "the game ended early: $(tail -n 5 "$work/game.log")"
done <"$work/headless/raw.script"

# --- it leaves by itself, and the player's file is in the player's home ---------------------------
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running after Exit"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status: $(tail -n 5 "$work/game.log")"
jub="$work/home/.local/share/brackle/start.jub"
[ -f "$jub" ] || fail "no start.jub in \$HOME/.local/share/brackle (home holds: $(cd "$work/home" && find . | tr '\n' ' '))"
[ "$(stat -c %s "$jub")" -eq 399 ] || fail "start.jub is $(stat -c %s "$jub") bytes"
cmp -s "$jub" "$work/headless/start.jub" || fail "start.jub differs from the headless run's"
grep -q "Robin Green" "$jub" || fail "the name is not in start.jub"
# The course in 11 strokes enters the table at place 6: its score field is at 370 + 3 * 5.
[ "$(dd if="$jub" bs=1 skip=385 count=2 2>/dev/null)" = 11 ] || fail "the score 11 is not in place 6 of start.jub"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into its working directory: $(ls -A "$work/cwd")"
step "exit 0; start.jub in \$HOME/.local/share/brackle with the name and the score, as the headless run wrote it"

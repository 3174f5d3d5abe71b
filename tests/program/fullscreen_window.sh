#!/usr/bin/env bash
# The command line and fullscreen of the real game: --bogus and no display each end with one
# line. Under a private Xvfb (1920x1080) with no window manager to carry fullscreen out,
# --fullscreen, Alt+Enter and F11 leave a window that shows the whole frame, and Exit is
# where it is drawn. With a window manager, --zoom 1 gives a 480x448 window, Alt+Enter
# covers the screen with the game drawn at zoom 2 centred on black, a click at the mapped
# place raises the power, F11 and Alt+Enter leave an open dialog alone while they switch, the
# window comes back at zoom 1, and Exit still ends the program cleanly. At --zoom 2, after a
# storm of presses and after each press that follows, the state the window manager shows,
# the window's size and what is drawn agree.
# Usage: tests/program/fullscreen_window.sh BRACKLE_BINARY
# Needs Xvfb (xvfb), evilwm, xdotool, xwininfo and xprop (x11-utils), import (imagemagick).
set -u
. "$(dirname "$0")/../private_xvfb.sh"

session_name=fullscreen

[ $# -eq 1 ] || { echo "usage: $0 BRACKLE_BINARY" >&2; exit 2; }
program_under_test "$1"
need_tools Xvfb evilwm xdotool xwininfo xprop import od

# A private X server, at first with no window manager; the runs with no display leave it out.
screen_w=1920 screen_h=1080
private_session fullscreen "${screen_w}x$screen_h"
# The game is run from a copy in the scratch folder, where the files it keeps beside itself
# or in its working folder go.
mkdir "$work/run"
cp "$game" "$work/run/brackle" || { echo "fullscreen: cannot copy $game" >&2; exit 2; }
game=$work/run/brackle

# --- no window at all: a bad word, and no display ------------------------------------------
# run_alone EXPECTED_STATUS TEXT -- ENV...: the program must end by itself with that status and
# one line on standard error that starts with TEXT, and print nothing on standard output.
run_alone() {
  local want=$1 text=$2 status lines
  shift 3
  (cd "$work/run" && exec timeout 10 env "$@" "$game" ${args[@]+"${args[@]}"}) >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  [ "$status" -eq "$want" ] || fail "${args[*]:-(no arguments)} with $*: status $status, expected $want: $(head -c 300 "$work/err")"
  [ "$lines" -eq 1 ] && [ "$(head -c ${#text} "$work/err")" = "$text" ] ||
    fail "${args[*]:-(no arguments)} with $*: expected one line starting \"$text\", got: $(head -c 300 "$work/err")"
  [ ! -s "$work/out" ] || fail "${args[*]:-(no arguments)} printed on standard output: $(head -c 200 "$work/out")"
  step "${args[*]:-(no arguments)}: status $status, \"$(cat "$work/err")\" OK"
}
no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/none" HOME="$work")
args=(--bogus)
run_alone 2 "brackle: unknown option --bogus; usage: brackle" -- "${no_display[@]}"
args=()
run_alone 1 "brackle: no display: " -- "${no_display[@]}"
[ ! -e "$work/.local" ] || fail "a start with no display made the player's folder"

# --- the private X server, at first with no window manager -------------------------------------
step "Xvfb on $DISPLAY (${screen_w}x$screen_h)"

# start_game ARGS...: the game in the background, and its window's id in wid.
start_game() {
  (
    cd "$work/run" || exit 127
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" HOME="$work"
    exec "$game" "$@"
  ) >"$work/game.log" 2>&1 &
  game_pid=$!
  wid=$(game_window)
  if [ -z "$wid" ]; then
    local alive="the game runs"
    kill -0 "$game_pid" 2>/dev/null || alive="the game has ended"
    kill -0 "$xvfb_pid" 2>/dev/null || alive="$alive, the X server has ended"
    fail "no window named \"Brackle 1.0\" within 20 s ($alive): $(head -n 5 "$work/game.log")"
  fi
}

# The window's place and size; the frame (menu bar and client, 480x448) sits in it at
# (fx,fy) in screen pixels, zoom z.
geometry() {
  window_geometry "$wid" || fail "xwininfo lost the window"
}
# Waits up to 5 s for the window to become WxH.
await_size() {
  for _ in $(seq 50); do
    geometry
    [ "$win_w" -eq "$1" ] && [ "$win_h" -eq "$2" ] && return 0
    sleep 0.1
  done
  fail "$3: the window is ${win_w}x$win_h, expected $1x$2"
}
# Where the frame belongs in the window as it really is now: the largest whole zoom that
# fits, centred.
lay_out() {
  geometry
  z=$((win_w / 480 < win_h / 448 ? win_w / 480 : win_h / 448))
  [ "$z" -ge 1 ] || z=1
  fx=$((win_x + (win_w - 480 * z) / 2)) fy=$((win_y + (win_h - 448 * z) / 2))
}
# 1 when X shows the window fullscreen, else 0.
shown_fullscreen() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -c _NET_WM_STATE_FULLSCREEN; }

shot="$work/screen.ppm"
header="P6
$screen_w $screen_h
255
"
snap() {
  import -window root -depth 8 "ppm:$shot" 2>"$work/import.log" || fail "import could not grab the screen: $(cat "$work/import.log")"
  [ "$(head -c ${#header} "$shot")" = "${header%$'\n'}" ] || fail "unexpected screen grab header in $shot"
}
screen_px() {
  local r g b
  read -r r g b < <(od -An -tu1 -j $((${#header} + ($2 * screen_w + $1) * 3)) -N3 "$shot")
  echo "$r $g $b"
}
# A frame pixel is z x z screen pixels, which must all agree.
frame_px() {
  local first="" p dy i row
  for ((dy = 0; dy < z; dy++)); do
    # shellcheck disable=SC2207
    row=($(od -An -tu1 -w$((3 * z)) -j $((${#header} + ((fy + $2 * z + dy) * screen_w + fx + $1 * z) * 3)) -N$((3 * z)) "$shot"))
    for ((i = 0; i < 3 * z; i += 3)); do
      p="${row[i]:-} ${row[i + 1]:-} ${row[i + 2]:-}"
      if [ -z "$first" ]; then first=$p; elif [ "$p" != "$first" ]; then echo "uneven($first/$p)"; return; fi
    done
  done
  echo "$first"
}
client_px() { frame_px "$1" $(($2 + 20)); }
at_client() { echo $((fx + $1 * z + z / 2)) $((fy + ($2 + 20) * z + z / 2)); }
is_green() { awk '{exit !(/^[0-9]+ [0-9]+ [0-9]+$/ && $2 > $1 + 40 && $2 > $3 + 40)}' <<<"$1"; }
# Keys go to the focused window: the one under the pointer, with or without a window manager.
keys() { xdotool mousemove $(at_client 300 300) sleep 0.1 key "$@" || fail "xdotool could not press $*"; }

# The logo of the title screen, about 5 s in; then the logo of the about box over it.
await_green() {  # what x y
  for _ in $(seq 80); do
    snap
    is_green "$(client_px "$2" "$3")" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(tail -n 5 "$work/game.log")"
    sleep 0.25
  done
  fail "$1 did not appear (client ($2,$3) is ($(client_px "$2" "$3")))"
}
# Frame (0,0) is the menu bar's grey and frame (479,447) the same grey of the client's bottom
# right, each a solid z x z block; where the window leaves a border, the screen just outside
# the frame's corners is black. Empty when so, else what was seen.
frame_misplaced() {
  local tl br
  tl=$(frame_px 0 0) br=$(frame_px 479 447)
  if [ "$tl" != "192 192 192" ] || [ "$br" != "192 192 192" ]; then
    echo "corners ($tl) and ($br)"
  elif [ "$fx" -gt "$win_x" ] && [ "$(screen_px $((fx - 1)) $fy)" != "0 0 0" ]; then
    echo "border left of the frame ($(screen_px $((fx - 1)) $fy))"
  elif [ "$fy" -gt "$win_y" ] && [ "$(screen_px $((fx + 480 * z - 1)) $((fy - 1)))" != "0 0 0" ]; then
    echo "border above the frame ($(screen_px $((fx + 480 * z - 1)) $((fy - 1))))"
  fi
}
# The game's menu opened with Alt+G within 10 s: its title "Game" turns navy. Keys are
# handled in order, so once it shows, the keys pressed before it were handled too; then
# Escape closes it.
menu_opens_after() {  # what keys...
  local what=$1 until=$((SECONDS + 10))
  shift
  lay_out
  keys "$@" alt+g
  while [ "$SECONDS" -le "$until" ]; do
    lay_out
    snap
    [ "$(frame_px 6 3)" = "0 0 128" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(tail -n 5 "$work/game.log")"
    sleep 0.1
  done
  [ "$(frame_px 6 3)" = "0 0 128" ] ||
    fail "$what: the open menu is not where the layout puts the frame (zoom $z from ($fx,$fy) in the ${win_w}x$win_h window): frame (6,3) is ($(frame_px 6 3)), $(frame_misplaced)"
  keys Escape
  for _ in $(seq 40); do
    snap
    [ "$(frame_px 6 3)" = "192 192 192" ] && break
    sleep 0.1
  done
  [ "$(frame_px 6 3)" = "192 192 192" ] || fail "$what: Escape did not close the menu"
}
# The game ends by itself with status 0 when Exit is clicked where it is drawn.
click_exit() {
  lay_out
  xdotool mousemove $(at_client 420 16) click 1 || fail "xdotool could not click Exit"
  await_exit "$1"
}

# Waits up to 10 s for X to show the state WANT (1: fullscreen) with the window the screen's
# size, or 960x896 for a window at --zoom 2. Then the game has handled every key before a menu
# key, which opens the menu where the frame is laid out in the window as it is; and still the
# state and size are the same and the whole frame is drawn there: nothing is left to come.
settled() {  # want what
  local shown until=$((SECONDS + 10))
  if [ "$1" -eq 1 ]; then size=${screen_w}x$screen_h; else size=960x896; fi
  for (( ; ; )); do
    shown=$(shown_fullscreen)
    geometry
    [ "$shown" -eq "$1" ] && [ "${win_w}x$win_h" = "$size" ] && break
    [ "$SECONDS" -le "$until" ] ||
      fail "$2: X shows fullscreen $shown with the window ${win_w}x$win_h at ($win_x,$win_y), expected fullscreen $1 at $size"
    sleep 0.1
  done
  menu_opens_after "$2"
  shown=$(shown_fullscreen)
  lay_out
  [ "$shown" -eq "$1" ] && [ "${win_w}x$win_h" = "$size" ] && [ -z "$(frame_misplaced)" ] ||
    fail "$2: once every key was handled, X shows fullscreen $shown with the window ${win_w}x$win_h, expected fullscreen $1 at $size; the frame at zoom $z from ($fx,$fy): $(frame_misplaced)"
}

# --- no window manager: fullscreen asked for, nobody to carry it out ------------------------
# The window stays at its zoom and shows the whole frame: --fullscreen from the start, then
# after Alt+Enter and F11, with the window's size as X has it.
start_game --fullscreen --zoom 2
await_size 960 896 "--fullscreen --zoom 2 with no window manager"
for press in "" alt+Return F11; do
  [ -z "$press" ] || keys "$press"
  settled 0 "${press:---fullscreen} with no window manager"
done
step "no window manager: --fullscreen, Alt+Enter and F11 leave the 960x896 window, the whole frame at zoom 2 OK"
click_exit "no window manager"
step "no window manager: Exit where it is drawn, status 0 OK"

# --- a window manager, which is what carries out fullscreen --------------------------------
evilwm -fn fixed >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || fail "evilwm ended: $(cat "$work/wm.log")"
  sleep 0.1
done
step "evilwm on $DISPLAY"

start_game --zoom 1
await_size 480 448 "--zoom 1"
fx=$win_x fy=$win_y z=1
step "--zoom 1: window ${win_w}x$win_h OK"

await_green "the title's logo" 255 230
step "title is up"
corner_tl=$(frame_px 0 0) corner_br=$(frame_px 479 447)
[ "$corner_tl" = "192 192 192" ] || fail "frame (0,0) at zoom 1 is ($corner_tl), expected the menu bar's grey"

# --- Alt+Enter: the whole screen, the game at zoom 2 in the middle ---------------------------
keys alt+Return
await_size "$screen_w" "$screen_h" "Alt+Enter"
[ "$win_x" -eq 0 ] && [ "$win_y" -eq 0 ] || fail "fullscreen window at $win_x,$win_y, expected 0,0"
z=2 fx=$(((screen_w - 480 * 2) / 2)) fy=$(((screen_h - 448 * 2) / 2))
sleep 0.3
snap
[ "$(frame_px 0 0)" = "$corner_tl" ] && [ "$(frame_px 479 447)" = "$corner_br" ] ||
  fail "the frame's corners at zoom 2 from ($fx,$fy) are ($(frame_px 0 0)) and ($(frame_px 479 447)), expected ($corner_tl) and ($corner_br)"
for p in "0 0" "$((fx - 1)) $fy" "$fx $((fy - 1))" "$((fx + 960)) $((fy + 895))" "$((fx + 959)) $((fy + 896))" \
  "$((screen_w - 1)) $((screen_h - 1))" "0 $((screen_h / 2))" "$((screen_w / 2)) 0"; do
  # shellcheck disable=SC2086
  [ "$(screen_px $p)" = "0 0 0" ] || fail "the border at screen ($p) is ($(screen_px $p)), expected black"
done
is_green "$(client_px 255 230)" || fail "no logo at zoom 2 (client (255,230) is ($(client_px 255 230)))"
step "Alt+Enter: ${win_w}x$win_h, frame at zoom 2 from ($fx,$fy), black border, corners OK"

# --- a click at the mapped place: power-up lights meter segment 4 --------------------------
# Segment k's two coloured rows are y 416-5k and 417-5k; 1..3 are lit at start.
segment() { echo "$(client_px 196 $((416 - 5 * $1)))/$(client_px 196 $((417 - 5 * $1)))"; }
lit=$(segment 3) unlit=$(segment 5)
[ "$(segment 4)" = "$unlit" ] && [ "$lit" != "$unlit" ] || fail "segment 4 ($(segment 4)) should look like unlit 5 ($unlit) before the click"
# Clicks on the border are nobody's: beside the button, and above the menu's title "Game"
# (which turns navy when its menu opens).
xdotool mousemove $((fx - 3)) $(at_client 232 362 | cut -d' ' -f2) click 1 mousemove $((fx + 20)) $((fy - 6)) click 1
xdotool mousemove $(at_client 232 362) click 1 || fail "xdotool could not click power-up"
for _ in $(seq 20); do
  sleep 0.2
  snap
  [ "$(segment 4)" = "$lit" ] && break
done
[ "$(segment 4)" = "$lit" ] || fail "segment 4 did not light after the click on power-up at zoom 2: ($(segment 4))"
[ "$(segment 5)" = "$unlit" ] || fail "one click lit more than one segment: segment 5 is ($(segment 5))"
[ "$(frame_px 6 3)" = "192 192 192" ] || fail "a click on the border above \"Game\" opened its menu: frame (6,3) is ($(frame_px 6 3))"
step "click on power-up at zoom 2: segment 4 lit, segment 5 unlit; clicks on the border do nothing OK"

# --- the keys switch under a dialog without pressing its default button ------------------------
keys alt+h a
await_green "the about box's logo" 257 179
keys F11
await_size 480 448 "F11"
fx=$win_x fy=$win_y z=1
sleep 0.3
snap
is_green "$(client_px 257 179)" || fail "F11 closed the about box (client (257,179) is ($(client_px 257 179)))"
[ "$(frame_px 0 0)" = "$corner_tl" ] || fail "frame (0,0) at zoom 1 after F11 is ($(frame_px 0 0))"
step "F11: back to a 480x448 window, the about box still open OK"
keys alt+KP_Enter
await_size "$screen_w" "$screen_h" "Alt+Enter over the about box"
keys alt+Return
await_size 480 448 "Alt+Enter again"
fx=$win_x fy=$win_y
sleep 0.3
snap
is_green "$(client_px 257 179)" || fail "Alt+Enter closed the about box (client (257,179) is ($(client_px 257 179)))"
keys Return
for _ in $(seq 20); do
  snap
  is_green "$(client_px 257 179)" || break
  sleep 0.2
done
is_green "$(client_px 257 179)" && fail "Return did not close the about box"
step "Alt+Enter there and back: window ${win_w}x$win_h, the about box stayed until Return OK"

# --- Exit ends the program by itself, cleanly ---------------------------------------------
click_exit "with a window manager"
step "Exit: status 0 OK"

# --- a storm of presses: then, after each press, what X shows and what is drawn agree -------
# At zoom 2, where the window is 960x896 and the frame's zoom the same in both states.
start_game --zoom 2
await_size 960 896 "--zoom 2"
settled 0 "--zoom 2"
xdotool mousemove $(at_client 300 300) sleep 0.1 key --delay 5 $(printf 'F11 %.0s' $(seq 199)) ||
  fail "xdotool could not press F11 199 times"
settled 1 "199 F11 presses 5 ms apart"
step "199 F11 presses: fullscreen, ${win_w}x$win_h, the frame at zoom $z from ($fx,$fy) OK"
want=1  # 199 presses from a window
for press in F11 alt+Return F11 alt+Return; do
  want=$((1 - want))
  keys "$press"
  settled "$want" "$press after the storm"
  step "$press: fullscreen $want, ${win_w}x$win_h, the frame at zoom $z from ($fx,$fy) OK"
done

click_exit "after the storm"
step "Exit after the storm: status 0 OK"
echo "fullscreen: PASS"

#!/usr/bin/env bash
# Runs the real game in a real X window (a private Xvfb), waits for the title, reads a few
# exact pixels back from the screen, drags held buttons off over the menu bar and above the
# window, clicks the power-up button, tries the menu over the about and new-game dialogs,
# clicks Exit, and checks that the program leaves by itself with status 0 and its settings
# file written. The game is a copy in a play folder of its own, as the build lays it out, and
# is started from another folder: it must find its songs and keep its settings beside itself.
# Usage: tests/program/smoke_window.sh BRACKLE_BINARY
# Needs Xvfb (xvfb), xdotool, xwininfo (x11-utils), import and convert (imagemagick).
set -u
. "$(dirname "$0")/../private_xvfb.sh"

session_name=smoke

[ $# -eq 1 ] || { echo "usage: $0 BRACKLE_BINARY" >&2; exit 2; }
program_under_test "$1"
need_tools Xvfb xdotool xwininfo import convert od

# --- a private X server on the first free display from :91 -------------------------------
private_session smoke
step "Xvfb on $DISPLAY, screen $(xdotool getdisplaygeometry)"

# --- the game, in a play folder of its own, started from another ------------------------------
mkdir "$work/run" "$work/play"
cp "$game" "$work/play/brackle"
cp "$(dirname "$game")"/*.mid "$(dirname "$game")"/*.hlp "$work/play" || fail "no songs or help beside $game"
(
  cd "$work/run" || exit 127
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" HOME="$work"
  exec "$work/play/brackle"
) >"$work/game.log" 2>&1 &
game_pid=$!
step "started $work/play/brackle (pid $game_pid) in $work/run"

wid=$(game_window)
if [ -z "$wid" ]; then
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window came up: $(head -n 15 "$work/game.log")"
  fail "no window named \"Brackle 1.0\" within 20 s"
fi
window_geometry "$wid" || fail "xwininfo lost the window"
step "window $wid at $win_x,$win_y size ${win_w}x$win_h"
zoom=$((win_w / 480))
[ "$zoom" -ge 1 ] && [ "$win_w" -eq $((480 * zoom)) ] && [ "$win_h" -eq $((448 * zoom)) ] ||
  fail "window ${win_w}x$win_h is not 480x448 (428 client + 20 menu) times a whole zoom"
# 1280x1024 less the frame allowance leaves room for exactly 2x.
[ "$zoom" -eq 2 ] || fail "zoom $zoom on a 1280x1024 screen, expected 2"
step "zoom $zoom: OK"

# --- reading the screen back ---------------------------------------------------------------
shot="$work/screen.ppm"
screen_w=1280 screen_h=1024
header="P6
$screen_w $screen_h
255
"
header_len=${#header}
snap() {
  import -window root -depth 8 "ppm:$shot" 2>"$work/import.log" || fail "import could not grab the screen: $(cat "$work/import.log")"
  [ "$(head -c "$header_len" "$shot")" = "${header%$'\n'}" ] || fail "unexpected screen grab header in $shot"
}
# "r g b" of device pixel (x,y) of the window (frame: menu bar included) in the last snap.
device_px() {
  local off=$((header_len + ((win_y + $2) * screen_w + win_x + $1) * 3))
  od -An -tu1 -j "$off" -N3 "$shot" | awk '{print $1, $2, $3}'
}
# A client pixel is zoom x zoom device pixels under the 20-pixel menu bar; all must agree.
client_px() {
  local cx=$1 cy=$2 first="" p dx dy
  for ((dy = 0; dy < zoom; dy++)); do
    for ((dx = 0; dx < zoom; dx++)); do
      p=$(device_px $((cx * zoom + dx)) $(((cy + 20) * zoom + dy)))
      if [ -z "$first" ]; then first=$p; elif [ "$p" != "$first" ]; then echo "uneven($first/$p)"; return; fi
    done
  done
  echo "$first"
}
frame_px() { client_px "$1" $(($2 - 20)); }
expect_px() {  # what x y "r g b"
  local got
  got=$(client_px "$2" "$3")
  [ "$got" = "$4" ] || fail "$1: client ($2,$3) is ($got), expected ($4)"
  step "$1: client ($2,$3) = ($got) OK"
}
click_client() {
  xdotool mousemove $((win_x + $1 * zoom + zoom / 2)) $((win_y + ($2 + 20) * zoom + zoom / 2)) click 1 ||
    fail "xdotool could not click client ($1,$2)"
}
is_green() { awk '{exit !(/^[0-9]+ [0-9]+ [0-9]+$/ && $2 > $1 + 40 && $2 > $3 + 40)}' <<<"$1"; }
# Device point of a client pixel, for xdotool; client y below 0 is the menu bar and above.
dev_x() { echo $((win_x + $1 * zoom + zoom / 2)); }
dev_y() { echo $((win_y + ($1 + 20) * zoom + zoom / 2)); }
# Keys go to the window under the pointer (no window manager): park it on the course panel.
keys() { xdotool mousemove "$(dev_x 300)" "$(dev_y 300)" key "$@" || fail "xdotool could not press $*"; sleep 0.3; }

# --- the title screen ---------------------------------------------------------------------
# Two points inside the green letters of the logo, which appears about 5 s in.
title_up=0
for _ in $(seq 80); do
  snap
  a=$(client_px 255 230) b=$(client_px 263 230)
  if is_green "$a" && is_green "$b"; then title_up=1; break; fi
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the title came up: $(tail -n 5 "$work/game.log")"
  sleep 0.25
done
[ "$title_up" -eq 1 ] || fail "the Brackle logo did not appear within 20 s (client (255,230) is ($a))"
step "title is up: logo pixels ($a) and ($b) OK"

expect_px "course panel, black outline corner" 180 54 "0 0 0"
expect_px "course panel, black outline top" 300 54 "0 0 0"
expect_px "course panel, dark bevel" 181 55 "128 128 128"
expect_px "course panel, white bevel bottom" 300 325 "255 255 255"
expect_px "course panel, grey inside" 300 100 "192 192 192"
expect_px "course panel, grey under the logo" 200 300 "192 192 192"
expect_px "meter box, black outline" 180 346 "0 0 0"
got=$(frame_px 470 8)
[ "$got" = "192 192 192" ] || fail "menu bar grey: frame (470,8) is ($got)"
got=$(frame_px 470 19)
[ "$got" = "0 0 0" ] || fail "menu bar black bottom line: frame (470,19) is ($got)"
step "menu bar grey with its black bottom line OK"

# --- a held button keeps the mouse over the menu bar and above the window -------------------
# Options, (120,0)-(240,32), lies right under the menu bar. Its up look is white at its
# top-left corner and grey at its bottom-right one; the down look is the other way round.
options_look() { echo "$(client_px 121 1)/$(client_px 238 30)"; }
up_look="255 255 255/128 128 128" down_look="128 128 128/255 255 255"
[ "$(options_look)" = "$up_look" ] || fail "Options does not look up before the press: ($(options_look))"
xdotool mousemove "$(dev_x 180)" "$(dev_y 16)" mousedown 1 || fail "xdotool could not press Options"
sleep 0.3
snap
[ "$(options_look)" = "$down_look" ] || fail "Options does not look down while held: ($(options_look))"
xdotool mousemove "$(dev_x 180)" "$(dev_y -10)"
sleep 0.3
snap
[ "$(options_look)" = "$up_look" ] || fail "Options held and dragged onto the menu bar still looks down: ($(options_look))"
step "Options held, dragged onto the menu bar: drawn up ($(options_look)) OK"
xdotool mousemove "$(dev_x 180)" "$(dev_y 18)"
sleep 0.3
snap
[ "$(options_look)" = "$down_look" ] || fail "Options dragged back in from the menu bar does not look down: ($(options_look))"
# Above the window: the top of the screen over it.
xdotool mousemove "$(dev_x 180)" $((win_y / 2)) mouseup 1
sleep 0.5
snap
[ "$(options_look)" = "$up_look" ] || fail "Options released above the window still looks down: ($(options_look))"
a=$(client_px 255 230)
is_green "$a" || fail "releasing Options above the window opened something over the title (client (255,230) is ($a))"
step "back in, then released above the window: drawn up, no dialog OK"

# --- one click on power-up lights meter segment 4 on both bars ------------------------------
# Segment k's two coloured rows are y 416-5k and 417-5k; 1..3 are lit at start.
segment() { echo "$(client_px "$1" $((416 - 5 * $2)))/$(client_px "$1" $((417 - 5 * $2)))"; }
for bar in 196 268; do
  lit=$(segment $bar 3) seg4=$(segment $bar 4) unlit=$(segment $bar 5)
  [ "$seg4" = "$unlit" ] && [ "$seg4" != "$lit" ] ||
    fail "meter bar x=$bar before the click: segment 4 ($seg4) should look like unlit 5 ($unlit), not lit 3 ($lit)"
done
unlit13=$(segment 196 13)
step "meter before: segment 4 unlit ($seg4), segment 3 lit ($lit)"
click_client 232 362
lit_now=0
for _ in $(seq 20); do
  sleep 0.25
  snap
  ok=1
  for bar in 196 268; do [ "$(segment $bar 4)" = "$(segment $bar 3)" ] || ok=0; done
  [ "$ok" -eq 1 ] && { lit_now=1; break; }
done
[ "$lit_now" -eq 1 ] || fail "segment 4 did not light after clicking power-up: ($(segment 196 4)) vs lit ($(segment 196 3))"
for bar in 196 268; do
  [ "$(segment $bar 5)" = "$unlit" ] || fail "one click lit more than one segment: segment 5 on x=$bar is ($(segment $bar 5))"
done
step "power-up click: segment 4 lit ($(segment 196 4)) on both bars, segment 5 still unlit OK"

# --- a held power button that leaves upwards stops repeating -------------------------------
# Straight from power-up onto the menu bar, released above the window: no move ever lands
# in the client area, so only the button's hold on the mouse can stop the repeat.
xdotool mousemove "$(dev_x 232)" "$(dev_y 362)" mousedown 1 mousemove "$(dev_x 232)" "$(dev_y -10)" \
  mousemove "$(dev_x 232)" $((win_y / 2)) mouseup 1 || fail "xdotool could not drag power-up"
sleep 0.3
snap
meter_then="$(segment 196 5) $(segment 196 13)"
sleep 1
snap
meter_now="$(segment 196 5) $(segment 196 13)"
[ "$(segment 196 13)" = "$unlit13" ] || fail "power-up released above the window repeated on to 13 ($(segment 196 13))"
[ "$meter_now" = "$meter_then" ] || fail "the meter still moves after power-up was released above the window"
step "power-up dragged off upwards and released: the meter stopped, segment 13 unlit OK"

# --- a modal dialog shuts the menu -----------------------------------------------------------
# The title "Game" turns navy and its popup hangs from the bar's bottom line when it opens.
menu_look() { echo "$(frame_px 6 3)/$(frame_px 4 30)"; }
menu_shut="192 192 192/$(frame_px 4 30)"
[ "$(menu_look)" = "$menu_shut" ] || fail "the menu is not shut before the about box: ($(menu_look))"
keys alt+h a
about_up=0
for _ in $(seq 20); do
  snap
  a=$(client_px 257 179) b=$(client_px 265 179)
  if is_green "$a" && is_green "$b"; then about_up=1; break; fi
  sleep 0.25
done
[ "$about_up" -eq 1 ] || fail "Help, About... did not open the about box (its logo at client (257,179) is ($a))"
step "about box open"
keys alt+g
snap
[ "$(menu_look)" = "$menu_shut" ] || fail "Alt+G over the about box opened the menu: ($(menu_look))"
xdotool mousemove "$(dev_x 20)" "$(dev_y -10)" click 1
sleep 0.3
snap
[ "$(menu_look)" = "$menu_shut" ] || fail "a click on Game over the about box opened the menu: ($(menu_look))"
step "over the about box, Alt+G and a click on Game leave the menu shut ($(menu_look)) OK"
keys Return
snap
a=$(client_px 255 230)
is_green "$a" || fail "Return did not close the about box (client (255,230) is ($a))"
keys alt+g
snap
[ "$(menu_look)" != "$menu_shut" ] || fail "Alt+G does not open the menu once the about box is closed"
keys Escape
snap
[ "$(menu_look)" = "$menu_shut" ] || fail "Escape did not shut the menu: ($(menu_look))"
step "about box closed with Return: Alt+G opens the menu again, Escape shuts it OK"

# --- Alt+letter over the new-game dialog: the menu stays shut, the name takes no letter -----
# The name field is the 146 x 24 box at client (288,84), white where the name leaves room.
name_field() {
  convert "ppm:$shot" -crop "$((146 * zoom))x$((24 * zoom))+$((win_x + 288 * zoom))+$((win_y + (84 + 20) * zoom))" \
    +repage rgb:- | cksum
}
click_client 60 16
name_up=0
for _ in $(seq 20); do
  snap
  [ "$(client_px 425 100)" = "255 255 255" ] && { name_up=1; break; }
  sleep 0.25
done
[ "$name_up" -eq 1 ] || fail "New Game did not open the new-game dialog (client (425,100) is ($(client_px 425 100)))"
name_before=$(name_field)
keys alt+g
snap
[ "$(menu_look)" = "$menu_shut" ] || fail "Alt+G over the new-game dialog opened the menu: ($(menu_look))"
[ "$(name_field)" = "$name_before" ] || fail "Alt+G over the new-game dialog typed into the name field"
keys Return
step "over the new-game dialog, Alt+G leaves the menu shut and the name as it was OK"

# --- Exit ends the program by itself --------------------------------------------------------
click_client 420 16
step "clicked Exit"
await_exit "Exit"
step "program exited with status 0 OK"
[ -f "$work/play/start.jub" ] || fail "no start.jub beside the program"
[ -e "$work/run/start.jub" ] && fail "start.jub written into the working directory"
size=$(stat -c %s "$work/play/start.jub")
[ "$size" -eq 399 ] || fail "start.jub is $size bytes, expected 399"
grep -q "^brackle: the soundtrack" "$work/game.log" && fail "the songs beside the program were not found: $(grep '^brackle:' "$work/game.log")"
step "start.jub written beside the program, 399 bytes, songs found OK"
echo "smoke: PASS"

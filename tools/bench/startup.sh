#!/usr/bin/env bash
# Start-up benchmark of the real-window game, under a private Xvfb (1280x1024, so 2x zoom).
# Each run reports:
#   first frame  ms from process start to the first frame presented in the main window
#                (the program's own BRACKLE_REPORT_FIRST_FRAME=1 line; 10 ms clock ticks),
#                after one uncounted warm-up start; the caller's HOME and its caches are used
#   idle CPU     % of one core used over 10 s of the title screen once the logo is up, with
#                the title song playing (SDL's disk audio driver, into /dev/null)
#   peak RSS     VmHWM of the process
# Usage: tools/bench/startup.sh BRACKLE_BINARY [RUNS (default 3)] [IDLE_SECONDS (default 10)]
# A measurement, not a test: it exits non-zero only when it cannot measure.
set -u
. "$(dirname "$0")/../../tests/private_xvfb.sh"

[ $# -ge 1 ] || { echo "usage: $0 BRACKLE_BINARY [RUNS] [IDLE_SECONDS]" >&2; exit 2; }
game=$(realpath "$1" 2>/dev/null) && [ -x "$game" ] || { echo "bench: not an executable: $1" >&2; exit 2; }
runs=${2:-3} idle=${3:-10}
for tool in Xvfb xdotool xwininfo import od; do
  command -v "$tool" >/dev/null || { echo "bench: missing tool $tool (run scripts/setup)" >&2; exit 2; }
done
ticks=$(getconf CLK_TCK)

work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-bench.XXXXXX")
xvfb_pid="" game_pid=""
cleanup() {
  stop "$game_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
die() {
  echo "bench: $*" >&2
  exit 1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# --- a private X server on the first free display from :91 ---------------------------------
start_private_xvfb "$work/xvfb.log"
[ -n "$display" ] || die "no Xvfb would start on :91..:140"
export DISPLAY=$display

shot="$work/screen.ppm"
header="P6
1280 1024
255
"
# "r g b" of client pixel (x,y) of the window at (wx,wy) with zoom z, in a fresh grab.
client_px() {
  local wx=$1 wy=$2 z=$3 cx=$4 cy=$5
  import -window root -depth 8 "ppm:$shot" 2>/dev/null || return 1
  od -An -tu1 -j $((${#header} + ((wy + (cy + 20) * z) * 1280 + wx + cx * z) * 3)) -N3 "$shot" | awk '{print $1, $2, $3}'
}
cpu_ticks() { awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }

# Starts the game in a scratch directory DIR and waits for its first-frame line; sets
# game_pid and first (or the reason in first, returning 1).
start_game() {
  local dir=$1
  mkdir "$dir"
  : >"$dir/stderr"
  # The songs and help sit beside the game, as in the play directory; copied before the
  # clock starts, since the clock starts when the subshell below is forked.
  cp "$(dirname "$game")"/*.mid "$(dirname "$game")"/*.hlp "$dir" 2>/dev/null
  (
    cd "$dir" || exit 127
    # The disk driver plays in real time into nothing, so the songs cost what they cost.
    export BRACKLE_REPORT_FIRST_FRAME=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
    exec "$game"
  ) 2>"$dir/stderr" >"$dir/stdout" &
  game_pid=$!
  first=""
  for _ in $(seq 200); do
    first=$(awk '$1 == "first-frame-ms" {print $2; exit}' "$dir/stderr")
    [ -n "$first" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || { first="the game ended early: $(tail -n 5 "$dir/stderr")"; return 1; }
    sleep 0.1
  done
  first="no first-frame-ms line within 20 s (is BRACKLE_REPORT_FIRST_FRAME in this build?)"
  return 1
}

echo "bench: $game on $DISPLAY (1280x1024), $runs runs, ${idle} s idle each"
# The first start after boot or a rebuild pays for cold caches (files, the GL shader cache).
start_game "$work/warm-up" || die "warm-up: $first"
echo "warm-up start (not counted): first frame $first ms"
stop "$game_pid"
game_pid=""
printf '%-4s %16s %14s %14s\n' run "first frame ms" "idle CPU %" "peak RSS MiB"
results=()
for r in $(seq "$runs"); do
  start_game "$work/run$r" || die "run $r: $first"
  wid=$(timeout 20 xdotool search --sync --name '^Brackle 1\.0$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || die "run $r: no window \"Brackle 1.0\""
  info=$(xwininfo -id "$wid")
  wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  z=$(($(awk '/^ *Width:/ {print $2}' <<<"$info") / 480))

  # The title screen is idle once the green of the logo is up (about 5 s in).
  up=0
  for _ in $(seq 80); do
    px=$(client_px "$wx" "$wy" "$z" 255 230) || die "run $r: import could not grab the screen"
    if awk '{exit !(/^[0-9]+ [0-9]+ [0-9]+$/ && $2 > $1 + 40 && $2 > $3 + 40)}' <<<"$px"; then up=1; break; fi
    sleep 0.25
  done
  [ "$up" -eq 1 ] || die "run $r: the title did not come up within 20 s"
  sleep 1

  t0=$(now_ms) c0=$(cpu_ticks "$game_pid")
  sleep "$idle"
  t1=$(now_ms) c1=$(cpu_ticks "$game_pid")
  cpu=$(awk -v c=$((c1 - c0)) -v hz="$ticks" -v ms=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ms / 1000)}')
  hwm=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$game_pid/status")
  printf '%-4s %16s %14s %14s\n' "$r" "$first" "$cpu" "$hwm"
  results+=("$first $cpu $hwm")

  stop "$game_pid"
  game_pid=""
done

median() { printf '%s\n' "${results[@]}" | awk -v k="$1" '{print $k}' | sort -n | sed -n "$(((runs + 1) / 2))p"; }
echo "median: first frame $(median 1) ms (aim < 150), idle CPU $(median 2) % (aim < 1), peak RSS $(median 3) MiB"

#!/usr/bin/env bash
# Start-up benchmark of the real-window game, under a private Xvfb (1280x1024, so 2x zoom),
# for one program or two side by side (a new build and an old one, started in turns).
# Usage: tools/bench/startup.sh [-n RUNS (default 5)] [-i IDLE_SECONDS (default 10)] NEW [OLD]
#
# Each run starts each program twice, each time in a scratch directory of its own with the
# songs and help beside it, and the caller's HOME and caches (XDG_DATA_HOME is a scratch
# folder, so an installed game's settings are not touched):
#   song on   no settings file, so the built-in settings: the title song plays
#   song off  a settings file whose soundtrack byte (offset 4) is "0", made from the one the
#             warm-up start wrote
# and reports, per run and as the median of the runs:
#   splash ms       from process start to the splash on the screen (the program's own
#                   BRACKLE_REPORT_FIRST_FRAME=1 line, "-" when it has none)
#   first frame ms  from process start to the first frame of the main window (the same)
#                   Both count from the kernel's start time, which is in 10 ms clock ticks.
#   CPU on %, CPU off %
#                   % of one core used over IDLE_SECONDS of the title screen once the logo
#                   is up, song on and song off (SDL's disk audio driver, into /dev/null)
#   RSS on MiB, RSS off MiB
#                   peak resident memory (VmHWM) at the end of that idle time
# then the median time of each start-up step the program reports ("startup-step NAME MS").
# The first start of each program (a warm-up, not counted) pays for cold caches.
# A measurement, not a test: it exits non-zero only when it cannot measure.
set -u
. "$(dirname "$0")/common.sh"

usage() {
  echo "usage: $0 [-n RUNS] [-i IDLE_SECONDS] NEW_BINARY [OLD_BINARY]" >&2
  exit 2
}
runs=5 idle=10
while getopts n:i: opt; do
  case $opt in
    n) runs=$OPTARG ;;
    i) idle=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[[ $runs =~ ^[1-9][0-9]*$ && $idle =~ ^[1-9][0-9]*$ ]] || usage
labels=(NEW OLD)
bench_games "$@"
bench_needs Xvfb xdotool xwininfo import od
ticks=$(getconf CLK_TCK)
private_session bench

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

# start_game GAME DIR [SETTINGS_FILE]: starts GAME in the new scratch directory DIR and waits
# for its first-frame line; sets game_pid, first and splash (or the reason in first,
# returning 1).
start_game() {
  local game=$1 dir=$2 settings=${3:-}
  mkdir -p "$dir/data"
  : >"$dir/stderr"
  # The songs and help sit beside the game, as in the play directory; copied before the
  # clock starts, since the clock starts when the subshell below is forked.
  cp "$(dirname "$game")"/*.mid "$(dirname "$game")"/*.hlp "$dir" 2>/dev/null
  game=$(bench_copy "$game" "$dir") || die "cannot copy $1"
  if [ -n "$settings" ]; then
    cp "$settings" "$dir/start.jub"
    mkdir -p "$dir/data/brackle" && cp "$settings" "$dir/data/brackle/start.jub"
  fi
  (
    cd "$dir" || exit 127
    # The disk driver plays in real time into nothing, so the songs cost what they cost.
    export BRACKLE_REPORT_FIRST_FRAME=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
      XDG_DATA_HOME="$dir/data"
    exec "$game"
  ) 2>"$dir/stderr" >"$dir/stdout" &
  game_pid=$!
  first="" splash=""
  for _ in $(seq 200); do
    first=$(awk '$1 == "first-frame-ms" {print $2; exit}' "$dir/stderr")
    if [ -n "$first" ]; then
      splash=$(awk '$1 == "splash-ms" {print $2; exit}' "$dir/stderr")
      splash=${splash:--}
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || { first="the game ended early: $(tail -n 5 "$dir/stderr")"; return 1; }
    sleep 0.1
  done
  first="no first-frame-ms line within 20 s (is BRACKLE_REPORT_FIRST_FRAME in this build?)"
  return 1
}

# idle_title WHAT: waits for the title screen of the game just started, then sets cpu (% of
# one core over the idle time) and hwm (MiB).
idle_title() {
  local what=$1 wid info wx wy z up px t0 t1 c0 c1
  wid=$(game_window)
  [ -n "$wid" ] || die "$what: no window \"Brackle 1.0\""
  info=$(xwininfo -id "$wid")
  wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  z=$(($(awk '/^ *Width:/ {print $2}' <<<"$info") / 480))
  # The title screen is idle once the green of the logo is up (about 5 s in).
  up=0
  for _ in $(seq 80); do
    px=$(client_px "$wx" "$wy" "$z" 255 230) || die "$what: import could not grab the screen"
    if awk '{exit !(/^[0-9]+ [0-9]+ [0-9]+$/ && $2 > $1 + 40 && $2 > $3 + 40)}' <<<"$px"; then up=1; break; fi
    sleep 0.25
  done
  [ "$up" -eq 1 ] || die "$what: the title did not come up within 20 s"
  sleep 1
  t0=$(now_ms) c0=$(cpu_ticks "$game_pid")
  sleep "$idle"
  t1=$(now_ms) c1=$(cpu_ticks "$game_pid")
  cpu=$(awk -v c=$((c1 - c0)) -v hz="$ticks" -v ms=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ms / 1000)}')
  hwm=$(hwm "$game_pid")
}

end_game() {
  stop "$game_pid"
  game_pid=""
}

echo "bench: $runs runs, ${idle} s idle each, on $DISPLAY (1280x1024)"
for k in "${!games[@]}"; do echo "bench: ${labels[k]} ${games[k]}"; done
# The first start after boot or a rebuild pays for cold caches (files, the GL shader cache);
# it also writes the settings file from which the song-off file is made.
off_jub="$work/song-off.jub"
for k in "${!games[@]}"; do
  start_game "${games[k]}" "$work/warm-up$k" || die "${labels[k]} warm-up: $first"
  echo "bench: ${labels[k]} warm-up start (not counted): splash $splash ms, first frame $first ms"
  # The file is written at start when it is missing; give a slow disk a moment.
  for _ in $(seq 50); do
    jub=$(ls "$work/warm-up$k/start.jub" "$work/warm-up$k/data/brackle/start.jub" 2>/dev/null | head -n 1)
    [ -n "$jub" ] && [ "$(stat -c %s "$jub")" -ge 399 ] && break
    sleep 0.1
  done
  end_game
  if [ ! -f "$off_jub" ] && [ -n "$jub" ]; then
    [ "$(od -An -c -j 4 -N 1 "$jub" | tr -d ' ')" = 1 ] || die "the settings file the game wrote has no soundtrack flag \"1\" at offset 4"
    cp "$jub" "$off_jub"
    printf 0 | dd of="$off_jub" bs=1 seek=4 conv=notrunc status=none
  fi
done
[ -f "$off_jub" ] || die "the warm-up start wrote no start.jub"

columns='%-6s %-4s %9s %14s %9s %10s %11s %12s\n'
printf "$columns" run prog "splash ms" "first frame ms" "CPU on %" "CPU off %" "RSS on MiB" "RSS off MiB"
results="$work/results"
: >"$results"
for r in $(seq "$runs"); do
  # Turn about, so neither program always starts on a machine the other has just left.
  order=("${!games[@]}")
  if [ $((r % 2)) -eq 0 ] && [ "${#games[@]}" -eq 2 ]; then order=(1 0); fi
  for k in "${order[@]}"; do
    label=${labels[k]}
    start_game "${games[k]}" "$work/run$r-$k-on" || die "$label run $r: $first"
    idle_title "$label run $r, song on"
    cpu_on=$cpu hwm_on=$hwm s=$splash f=$first
    awk -v p="$label" '$1 == "startup-step" {print "step", p, $2, $3}' "$work/run$r-$k-on/stderr" >>"$results"
    end_game
    start_game "${games[k]}" "$work/run$r-$k-off" "$off_jub" || die "$label run $r, song off: $first"
    idle_title "$label run $r, song off"
    end_game
    printf "$columns" "$r" "$label" "$s" "$f" "$cpu_on" "$cpu" "$hwm_on" "$hwm"
    echo "run $label $s $f $cpu_on $cpu $hwm_on $hwm" >>"$results"
  done
done

# The median of a column of numbers ("-" when there are none).
median() { sort -n | awk '$1 != "-" {v[++n] = $1} END {if (n) print v[int((n + 1) / 2)]; else print "-"}'; }
for k in "${!games[@]}"; do
  label=${labels[k]}
  row=()
  for col in 3 4 5 6 7 8; do row+=("$(awk -v p="$label" -v c="$col" '$1 == "run" && $2 == p {print $c}' "$results" | median)"); done
  printf "$columns" median "$label" "${row[@]}"
done

# Each step's median time, in the order the steps come.
if grep -q '^step ' "$results"; then
  echo "start-up steps, median ms from process start:"
  printf '  %-22s' step
  for k in "${!games[@]}"; do printf ' %8s' "${labels[k]}"; done
  echo
  awk '$1 == "step" && !seen[$3]++ {print $3}' "$results" | while read -r step; do
    printf '  %-22s' "$step"
    for k in "${!games[@]}"; do
      printf ' %8s' "$(awk -v p="${labels[k]}" -v s="$step" '$1 == "step" && $2 == p && $3 == s {print $4}' "$results" | median)"
    done
    echo
  done
fi

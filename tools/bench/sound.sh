#!/usr/bin/env bash
# Sound benchmark of the real-window game under a private Xvfb, SDL's disk audio driver
# standing in for the speaker. Each run starts the game three times:
#   title RSS, game RSS  VmHWM with the title song playing, and 5 s after a new game has
#                        started the game song (effects and soundtrack on)
#   CPU song, CPU off    % of one core over IDLE s of the title screen once the Intro is over,
#                        with the title song, and with the soundtrack off in the options
#   first sound          ms from the title song's play command to its first audible sample
#                        (effects off, so nothing else is heard)
# With a second game binary, each run measures both, one after the other, and the medians
# stand side by side.
# Usage: tools/bench/sound.sh BRACKLE [RUNS (default 5)] [IDLE_SECONDS (default 10)] [OTHER_BRACKLE]
# A measurement, not a test: it exits non-zero only when it cannot measure.
set -u
. "$(dirname "$0")/common.sh"

[ $# -ge 1 ] || { echo "usage: $0 BRACKLE [RUNS] [IDLE_SECONDS] [OTHER_BRACKLE]" >&2; exit 2; }
bench_games "$1" ${4:+"$4"}
runs=${2:-5} idle=${3:-10}
headless=$(dirname "${games[0]}")/../brackle-headless
level=$(dirname "${games[0]}")/../brackle-audio-level
bench_needs Xvfb xdotool xwininfo "$headless" "$level"
ticks=$(getconf CLK_TCK)
private_session soundbench

cpu_over() {
  local t0 c0 t1 c1
  t0=$(now_ms) c0=$(cpu_ticks "$game_pid")
  sleep "$1"
  t1=$(now_ms) c1=$(cpu_ticks "$game_pid")
  awk -v c=$((c1 - c0)) -v hz="$ticks" -v ms=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ms / 1000)}'
}
# Waits until the game's trace holds PATTERN COUNT times.
wait_for() {  # DIR PATTERN COUNT
  for _ in $(seq 300); do
    [ "$(grep -c -- "$2" "$1/log")" -ge "$3" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || die "the game ended: $(tail -n 3 "$1/log")"
    sleep 0.1
  done
  die "no \"$2\" within 30 s"
}
# DIR GAME [CLICKS...]: a fresh play directory, its options set by clicks in the dialog.
prepare() {
  local dir=$1 game=$2; shift 2
  mkdir -p "$dir"
  cp "$(dirname "$game")"/*.mid "$(dirname "$game")"/*.hlp "$dir"
  [ $# -gt 0 ] || return 0
  { echo "wait 100"; echo "menu 1002"; echo "wait 100"
    for c in "$@"; do echo "click $c"; done
    echo "key Return"; echo "wait 100"; } >"$dir/options.script"
  (cd "$dir" && "$headless" options.script >/dev/null 2>&1) || die "could not write the settings"
}
start() {  # DIR GAME AUDIOFILE
  local run
  run=$(bench_copy "$2" "$1") || die "cannot copy $2"
  (cd "$1" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$3" BRACKLE_TRACE=1 HOME="$1" exec "$run") \
    >"$1/log" 2>&1 &
  game_pid=$!
}
finish() {
  stop "$game_pid"
  game_pid=""
}

one_run() {  # N GAME: prints "titleRSS gameRSS cpuSong cpuOff first"
  local d=$work/run$1-$3 game=$2 title_rss game_rss cpu_song cpu_off first song on wid info wx wy z
  # 1. Title song, then a new game.
  prepare "$d/both" "$game"
  start "$d/both" "$game" /dev/null
  wait_for "$d/both" 'mci "play midi' 1
  # The Intro ends about 7 s in: measure once only the song plays.
  sleep 4
  cpu_song=$(cpu_over "$idle")
  title_rss=$(hwm "$game_pid")
  wid=$(game_window)
  [ -n "$wid" ] || die "no window"
  info=$(xwininfo -id "$wid")
  wx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  wy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  z=$(($(awk '/^ *Width:/ {print $2}' <<<"$info") / 480))
  xdotool mousemove $((wx + 60 * z)) $((wy + (16 + 20) * z)) click 1
  sleep 0.5
  xdotool type --delay 20 Robin
  xdotool key Return
  wait_for "$d/both" 'mci "open game.mid' 1
  sleep 5
  game_rss=$(hwm "$game_pid")
  finish
  # 2. Soundtrack off: the title screen after the Intro.
  prepare "$d/off" "$game" "260 142"
  start "$d/off" "$game" /dev/null
  wait_for "$d/off" 'timer 6 killed' 1
  sleep 8
  cpu_off=$(cpu_over "$idle")
  finish
  # 3. Effects off: when the title song is first heard.
  prepare "$d/first" "$game" "260 94"
  start "$d/first" "$game" "$d/first/out.raw"
  wait_for "$d/first" 'mci "play midi' 1
  sleep 3
  finish
  song=$(sed -n 's/^t=\([0-9]*\) mci "play midi.*/\1/p' "$d/first/log" | head -n 1)
  # A device open only while something plays starts its file when it opens.
  on=$(sed -n 's/^t=\([0-9]*\) audio on$/\1/p' "$d/first/log" | tail -n 1)
  first=$("$level" "$d/first/out.raw" 44100 2 0 999999 | awk '{print $4}')
  [ "$first" -ge 0 ] && first=$((first + ${on:-0} - song))
  echo "$title_rss $game_rss $cpu_song $cpu_off $first"
}

echo "bench: ${games[*]} on $DISPLAY, $runs runs, ${idle} s idle each"
printf '%-4s %-8s %12s %12s %10s %10s %12s\n' run game "title MiB" "game MiB" "CPU song" "CPU off" "first ms"
declare -A results
for r in $(seq "$runs"); do
  for i in "${!games[@]}"; do
    line=$(one_run "$r" "${games[$i]}" "$i") || exit 1
    results[$i]+="$line"$'\n'
    printf '%-4s %-8s %12s %12s %10s %10s %12s\n' "$r" "#$((i + 1))" $line
  done
done
median() { printf '%s' "${results[$1]}" | awk -v k="$2" 'NF {print $k}' | sort -n | sed -n "$(((runs + 1) / 2))p"; }
for i in "${!games[@]}"; do
  echo "median #$((i + 1)) ${games[$i]}: title $(median "$i" 1) MiB, game $(median "$i" 2) MiB," \
    "CPU song $(median "$i" 3) %, CPU off $(median "$i" 4) %, first sound $(median "$i" 5) ms"
done

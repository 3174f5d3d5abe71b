#!/usr/bin/env bash
# The real game with SDL's disk audio driver, so what would reach the speaker lands in a
# file: the "Intro" effect and the title song must be audible, and nothing at all when
# both are switched off in the options (not even the door at exit). The device is open only
# while something plays: each opening starts the file anew, at the time the trace gives it.
# A device that never opens and a soundfont that is a pipe do not keep SIGTERM from ending
# the game. Each run's folder holds a copy of the game, which keeps its files beside itself.
# Usage: tests/program/sound_reaches_speaker.sh BRACKLE BRACKLE_HEADLESS BRACKLE_AUDIO_LEVEL
set -u
game=$(realpath "$1") headless=$(realpath "$2") level=$(realpath "$3")
data=$(realpath "$(dirname "$0")/../../data")
work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-sound.XXXXXX")
failed=0
trap '[ $failed -eq 0 ] && rm -rf "$work" || echo "sound: kept $work" >&2' EXIT
fail() { echo "sound: FAIL: $*" >&2; failed=1; exit 1; }

# The options dialog writes the settings file: click the check boxes (by name) to switch off.
settings() {  # DIR BOXES...
  local dir=$1; shift
  { echo "wait 100"; echo "menu Options"; echo "wait 100"
    for c in "$@"; do echo "button $c"; done
    echo "key Return"; echo "wait 100"; } >"$dir/options.script"
  (cd "$dir" && "$headless" options.script >options.log 2>&1) || fail "could not write the settings: $(cat "$dir/options.log")"
}

# Runs the game until its trace shows PATTERN COUNT times (default once), then HOLD_MS more,
# then asks it to close. ENV: more variables for the game.
play() {  # DIR PATTERN HOLD_MS [COUNT [ENV...]]
  local dir=$1 pattern=$2 hold=$3 count=${4:-1} pid waited=0
  shift $(($# < 4 ? $# : 4))
  cp "$game" "$dir/brackle"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" BRACKLE_TRACE=1 \
     HOME="$dir" exec env "$@" "$dir/brackle") >"$dir/log" 2>&1 &
  pid=$!
  until [ "$(grep -c -- "$pattern" "$dir/log")" -ge "$count" ]; do
    sleep 0.1; waited=$((waited + 1))
    [ $waited -lt 300 ] || { kill -9 $pid; fail "no \"$pattern\" within 30 s: $(cat "$dir/log")"; }
  done
  sleep "$(awk -v ms="$hold" 'BEGIN { print ms / 1000 }')"
  kill -TERM $pid
  # The sound's end is waited for 2 s at most, however it is stuck.
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { kill -9 $pid; fail "the game still ran 10 s after SIGTERM ($dir/log)"; }
  wait $pid || fail "the game ended with status $? ($dir/log): $(tail -n 30 "$dir/log")"
}

at() { sed -n "s/^t=\([0-9]*\) .*$1.*/\1/p" "$2/log" | head -n 1; }   # PATTERN DIR
# The file holds what was played since the device last opened.
opened() { sed -n 's/^t=\([0-9]*\) audio on$/\1/p' "$1/log" | tail -n 1; }   # DIR
# DIR FROM TO VAR...: reads peak, rms, count and first into the variables named, with the
# times those of the game's clock.
measure() {
  local m on
  [ -s "$1/out.raw" ] || fail "no audio was written"
  on=$(opened "$1")
  [ -n "$on" ] || fail "audio was written, but the trace never opened the device"
  m=$("$level" "$1/out.raw" 44100 2 $(($2 - on < 0 ? 0 : $2 - on)) $(($3 - on))) ||
    fail "brackle-audio-level failed on $1/out.raw"
  read -r "${@:4}" <<<"$m"
  # The first audible sample, on the game's clock.
  if [ $# -ge 7 ] && [ "$7" != _ ] && [ "${!7}" -ge 0 ]; then printf -v "$7" %d $((${!7} + on)); fi
}
# The disk driver can fall behind the clock on a busy machine, never ahead of it, so a
# sound lands in the file at or somewhat before its logged time: allow it 1.5 s.
lag=1500
# A sound is heard within moments of its time; a build that runs the game slower (the
# ThreadSanitizer build) allows more through BRACKLE_SOUND_SLACK_MS.
slack=${BRACKLE_SOUND_SLACK_MS:-0}

# 1. Effects on, soundtrack off: silence until the mascot opens its eyes, then "Intro".
d="$work/effects"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Soundtrack
play "$d" "sound Intro" 1500
intro=$(at "sound Intro" "$d")
measure "$d" 0 999999 _ _ _ first
[ "$first" -ge $((intro - lag)) ] && [ "$first" -le $((intro + 300 + slack)) ] ||
  fail "the first sound is at $first ms, the Intro was played at $intro ms"
measure "$d" "$first" $((first + 1000)) peak rms _
echo "sound: Intro played at $intro ms, heard from $first ms: peak $peak, rms $rms"
[ "$rms" -gt 500 ] || fail "the Intro effect is silent (peak $peak, rms $rms)"

# 2. Effects off, soundtrack on: the title song once timer 6 has started it.
d="$work/song"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Effects
# Loading the soundfont takes most of a second, more on a busy machine, and some seconds
# more in a slower build.
play "$d" 'mci "play midi' $((6000 + 10 * slack))
song=$(at 'mci "play midi' "$d")
measure "$d" 0 999999 _ _ _ first
[ "$first" -ge 0 ] || fail "the title song is silent"
[ "$first" -ge $((song - lag)) ] || fail "sound at $first ms, before the title song at $song ms, with effects off"
measure "$d" "$first" 999999 peak rms count _
echo "sound: title song started at $song ms, heard from $first ms: peak $peak, rms $rms over $((count / 88)) ms"
[ "$rms" -gt 300 ] || fail "the title song is silent (peak $peak, rms $rms)"

# 3. Both off: nothing from start to exit, and the device is never opened for it.
d="$work/quiet"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Effects Soundtrack
play "$d" "timer 6 killed" 2000
grep -q 'mci "\(open\|play\)' "$d/log" && fail "the soundtrack was started while off"
grep -q '^t=[0-9]* audio on$' "$d/log" && fail "the device was opened with nothing to play"
[ -e "$d/out.raw" ] && fail "audio was written with effects and soundtrack off"
echo "sound: both off: the device stayed closed"

# 4. Effects only: once the Intro is over the device closes; the door at exit opens it again
# and is heard from its first moment.
d="$work/door"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Soundtrack
play "$d" "audio off" 0
door=$(at "sound Door" "$d")
[ -n "$door" ] || fail "no door at exit"
[ "$(opened "$d")" -ge "$door" ] || fail "the door played on a device left open since the Intro"
measure "$d" "$door" $((door + 700)) peak rms _ first
echo "sound: door played at $door ms on a device opened at $(opened "$d") ms, heard from $first ms: peak $peak, rms $rms"
[ "$first" -ge "$door" ] && [ "$first" -le $((door + 100 + slack)) ] || fail "the door is heard from $first ms, played at $door ms"
[ "$rms" -gt 500 ] || fail "the door is silent (peak $peak, rms $rms)"

# 5. The title song's end comes back to the game, which plays it again: on a disk driver
# that does not wait for the clock, the song is over in moments.
d="$work/loop"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Effects
play "$d" 'mci "play midi from 1 notify"' 0 2 SDL_DISKAUDIODELAY=0
echo "sound: the title song ended and started again at $(sed -n 's/^t=\([0-9]*\) mci "play midi.*/\1/p' "$d/log" | tail -n 1) ms"
# 6. Pipes nobody reads from or writes to: the device's file, which holds the sound thread in
# its opening once the title song starts, and then the soundfont, which is never opened.
d="$work/stuck"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Effects; mkfifo "$d/speaker.raw"
play "$d" 'mci "play midi' 1000 1 SDL_DISKAUDIOFILE="$d/speaker.raw"
grep -q '^t=[0-9]* audio on$' "$d/log" && fail "the device opened on a pipe nobody reads"
echo "sound: a device stuck in its opening: SIGTERM ended the game"
d="$work/pipe"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" Effects; mkfifo "$d/font.sf2"
play "$d" 'mci "play midi' 1000 1 BRACKLE_SOUNDFONT="$d/font.sf2"
grep -q "^brackle: the soundfont $d/font.sf2 is not a regular file" "$d/log" || fail "the pipe was not named: $(cat "$d/log")"
echo "sound: a soundfont that is a pipe: said in one line, and SIGTERM ended the game"
echo "sound: OK"

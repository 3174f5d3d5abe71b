#!/usr/bin/env bash
# The real game with SDL's disk audio driver, so what would reach the speaker lands in a
# file: the "Intro" effect and the title song must be audible, and nothing at all when
# both are switched off in the options (not even the door at exit).
# Usage: tests/sound_reaches_speaker.sh BRACKLE BRACKLE_HEADLESS BRACKLE_AUDIO_LEVEL
set -u
game=$(realpath "$1") headless=$(realpath "$2") level=$(realpath "$3")
data=$(realpath "$(dirname "$0")/../data")
work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-sound.XXXXXX")
failed=0
trap '[ $failed -eq 0 ] && rm -rf "$work" || echo "sound: kept $work" >&2' EXIT
fail() { echo "sound: FAIL: $*" >&2; failed=1; exit 1; }

# The options dialog writes the settings file: click the check boxes to switch off.
settings() {  # DIR CLICKS...
  local dir=$1; shift
  { echo "wait 100"; echo "menu 1002"; echo "wait 100"
    for c in "$@"; do echo "click $c"; done
    echo "key Return"; echo "wait 100"; } >"$dir/options.script"
  (cd "$dir" && "$headless" options.script >options.log 2>&1) || fail "could not write the settings: $(cat "$dir/options.log")"
}

# Runs the game until its trace shows PATTERN, then HOLD_MS more, then asks it to close.
play() {  # DIR PATTERN HOLD_MS
  local dir=$1 pattern=$2 hold=$3 pid waited=0
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/out.raw" BRACKLE_TRACE=1 \
     HOME="$dir" exec "$game") >"$dir/log" 2>&1 &
  pid=$!
  until grep -q -- "$pattern" "$dir/log"; do
    sleep 0.1; waited=$((waited + 1))
    [ $waited -lt 300 ] || { kill -9 $pid; fail "no \"$pattern\" within 30 s: $(cat "$dir/log")"; }
  done
  sleep "$(awk -v ms="$hold" 'BEGIN { print ms / 1000 }')"
  kill -TERM $pid
  wait $pid || fail "the game ended with status $? ($dir/log)"
  [ -s "$dir/out.raw" ] || fail "no audio was written"
}

at() { sed -n "s/^t=\([0-9]*\) .*$1.*/\1/p" "$2/log" | head -n 1; }   # PATTERN DIR
# DIR FROM TO VAR...: reads peak, rms, count and first into the variables named.
measure() {
  local m
  m=$("$level" "$1/out.raw" 44100 2 "$2" "$3") || fail "brackle-audio-level failed on $1/out.raw"
  read -r "${@:4}" <<<"$m"
}
# The disk driver can fall behind the clock on a busy machine, never ahead of it, so a
# sound lands in the file at or somewhat before its logged time: allow it 1.5 s.
lag=1500

# 1. Effects on, soundtrack off: silence until the mascot opens its eyes, then "Intro".
d="$work/effects"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" "260 142"
play "$d" "sound Intro" 1500
intro=$(at "sound Intro" "$d")
measure "$d" 0 999999 _ _ _ first
[ "$first" -ge $((intro - lag)) ] && [ "$first" -le $((intro + 300)) ] ||
  fail "the first sound is at $first ms, the Intro was played at $intro ms"
measure "$d" "$first" $((first + 1000)) peak rms _
echo "sound: Intro played at $intro ms, heard from $first ms: peak $peak, rms $rms"
[ "$rms" -gt 500 ] || fail "the Intro effect is silent (peak $peak, rms $rms)"

# 2. Effects off, soundtrack on: the title song once timer 6 has started it.
d="$work/song"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" "260 94"
# Loading the soundfont takes most of a second, more on a busy machine.
play "$d" 'mci "play midi' 6000
song=$(at 'mci "play midi' "$d")
measure "$d" 0 999999 _ _ _ first
[ "$first" -ge 0 ] || fail "the title song is silent"
[ "$first" -ge $((song - lag)) ] || fail "sound at $first ms, before the title song at $song ms, with effects off"
measure "$d" "$first" 999999 peak rms count _
echo "sound: title song started at $song ms, heard from $first ms: peak $peak, rms $rms over $((count / 88)) ms"
[ "$rms" -gt 300 ] || fail "the title song is silent (peak $peak, rms $rms)"

# 3. Both off: nothing from start to exit.
d="$work/quiet"; mkdir "$d"; cp "$data"/* "$d"; settings "$d" "260 94" "260 142"
play "$d" "timer 6 killed" 2000
measure "$d" 0 999999 peak rms count _
echo "sound: both off: peak $peak over $((count / 88)) ms"
[ "$peak" -eq 0 ] || fail "sound with effects and soundtrack off (peak $peak)"
grep -q 'mci "\(open\|play\)' "$d/log" && fail "the soundtrack was started while off"
echo "sound: OK"

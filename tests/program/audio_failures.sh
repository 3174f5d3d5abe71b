#!/usr/bin/env bash
# A whole game played through the real audio layer while the machine's audio fails in
# each way it can: the game's own log is the same as on the silent backend, and the
# player is told at most one line about it, and exactly one when the songs are at fault.
# A soundfont that is a pipe, and a device that never opens, do not keep the game from
# ending (each run has a minute).
# Usage: tests/program/audio_failures.sh BRACKLE_HEADLESS SCRIPT
set -u
headless=$(realpath "$1") script=$(realpath "$2")
data=$(realpath "$(dirname "$0")/../../data")
work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-audio.XXXXXX")
failed=0
trap '[ $failed -eq 0 ] && rm -rf "$work" || echo "audio: kept $work" >&2' EXIT

run() {  # NAME SONGS(good/broken/none) ENV... : runs the script in a fresh directory
  local name=$1 songs=$2; shift 2
  mkdir "$work/$name"
  case $songs in
    good) cp "$data"/* "$work/$name" ;;
    # Cut short: they start like songs.
    broken) for f in midi.mid game.mid; do head -c 300 "$data/$f" >"$work/$name/$f"; done ;;
    # Whole songs that count time in SMPTE frames, which the synthesiser refuses as it plays.
    smpte) for f in midi.mid game.mid; do
        { head -c 12 "$data/$f"; printf '\347\050'; tail -c +15 "$data/$f"; } >"$work/$name/$f"
      done ;;
  esac
  (cd "$work/$name" && env "$@" timeout -k 5 60 "$headless" --audio "$script" >out 2>err)
  echo $? >"$work/$name/status"
}

mkdir "$work/plain"; cp "$data"/* "$work/plain"
(cd "$work/plain" && "$headless" "$script" >out 2>err) || { failed=1; echo "audio: the plain run failed" >&2; cat "$work/plain/err" >&2; exit 1; }

run no-device good SDL_AUDIODRIVER=no-such-driver BRACKLE_SOUNDFONT=/no/such.sf2
# The sound library of a machine whose card is gone, which has much to say about it.
run no-card good SDL_AUDIODRIVER=alsa AUDIODEV=brackle-no-such-card
run no-soundfont good SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 BRACKLE_SOUNDFONT=/no/such.sf2
run broken-songs broken SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0
run no-songs none SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0
run smpte-songs smpte SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0
# Pipes nobody writes to or reads from: opening one waits for ever.
mkfifo "$work/soundfont.sf2" "$work/speaker.raw"
run fifo-soundfont good SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 \
  BRACKLE_SOUNDFONT="$work/soundfont.sf2"
run stuck-device good SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw" SDL_DISKAUDIODELAY=0

for name in no-device no-card no-soundfont broken-songs no-songs smpte-songs fifo-soundfont stuck-device; do
  dir="$work/$name"
  status=$(cat "$dir/status")
  # SDL's disk driver announces itself; that is the test's doing, not the game's.
  complaints=$(grep -v '^CRITICAL: ' "$dir/err" | wc -l)
  said_songs=$(grep -c '^brackle: the soundtrack midi.mid ' "$dir/err")
  if [ "$status" != 0 ]; then failed=1; echo "FAIL $name: status $status"; cat "$dir/err"
  elif [ "$complaints" -gt 1 ]; then failed=1; echo "FAIL $name: $complaints lines on standard error"; cat "$dir/err"
  elif [[ $name == *-songs ]] && [ "$said_songs" != 1 ]; then
    failed=1; echo "FAIL $name: not one line about the songs"; cat "$dir/err"
  elif [ $name = fifo-soundfont ] && ! grep -q "^brackle: the soundfont .* is not a regular file" "$dir/err"; then
    failed=1; echo "FAIL $name: the pipe was not named"; cat "$dir/err"
  # Without the files only the opening of the songs fails; the game itself is the same.
  elif ! diff <(sed 's/ failed$//' "$dir/out") <(sed 's/ failed$//' "$work/plain/out") >/dev/null; then
    failed=1; echo "FAIL $name: the game went differently"; diff "$work/plain/out" "$dir/out" | head
  else echo "ok   $name: $(grep -v '^CRITICAL: ' "$dir/err" | head -n 1)"
  fi
done
[ $failed -eq 0 ]

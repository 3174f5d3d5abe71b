#!/usr/bin/env bash
# The game where it cannot save: on a full file system, in a folder the player cannot write,
# over a file the player cannot write, and where "start.jub" is a folder or a link to /dev/null. Each case plays one script through the headless driver
# that saves four times (options OK, the last name of a new game, the high-score table's OK
# twice): the script must reach its end in the state it asked for, the player's file must be
# as it was (or still missing), no temporary file may be left, and at most one line may go to
# standard error however often the save fails. Single failed saves are covered by jub_test.
# Root plays as the user nobody, as root writes through permission bits; the full file system
# is a small tmpfs in a mount namespace of the test's own.
# Usage: tests/program/saving_trouble.sh BRACKLE_HEADLESS
set -u
headless=$(realpath "$1")
root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
chmod 0755 "$root"

cat >"$root/play.script" <<'EOF'
wait 100
menu Options
wait 20
button Effects
button OK
wait 20
menu New
wait 20
type Kim
key Return
wait 20
menu High Scores
wait 20
key Return
wait 20
menu High Scores
wait 20
key Return
wait 20
state
EOF
# Sound effects off, the new name, one player on the course, no dialog left open.
want_state='"AnimFlag":2,.*"CheckSt":\[0,0,1,1,0,0,0,0\].*"PlayerName":\["Kim",.*"dialog":null'

# A 399-byte settings file of the player's, as a previous run left it.
(cd "$root" && printf 'wait 100\n' >seed.script && "$headless" seed.script >/dev/null 2>&1) || exit 1
cp "$root/start.jub" "$root/seed.jub"

if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  give() { chown 65534:65534 "$@"; }  # the player's own
else
  as_player=()
  give() { :; }
fi

# Each case: its name, and the commands that make its folder (the working directory).
# The file the player had is the one there after these commands, if any.
cases=(
  "a full file system, the player's file on it|fill_up; cp ../seed.jub start.jub; give . start.jub; fill"
  "a full file system, no file yet|fill_up; give .; fill"
  "a folder the player cannot write, no file yet|chmod 0555 ."
  "the player's own read-only file|cp ../seed.jub start.jub; chmod 0444 start.jub; give . start.jub"
  "a folder in the file's place|mkdir start.jub; give . start.jub"
  "a link to /dev/null in the file's place|ln -s /dev/null start.jub; give ."
)

mount_note=""
fill_up() {  # a 64 KiB tmpfs over the case's folder
  mount -t tmpfs -o size=64k,mode=0755 brackle-full "$PWD" 2>/dev/null && cd "$PWD" || return 1
}
fill() { head -c 1M /dev/zero >filler 2>/dev/null; chmod a+r filler; }
# What is at a path: a link and its target, a folder, a file's bytes, or "missing".
what_is() {
  if [ -L "$1" ]; then echo "link to $(readlink "$1")"
  elif [ -d "$1" ]; then echo "folder"
  elif [ -e "$1" ]; then od -An -c "$1"
  else echo "missing"; fi
}

# Plays one case in the folder $1; prints nothing when it passes, else why it did not.
play_case() {
  local dir=$1 setup=$2
  mkdir -p "$dir" && cd "$dir" || return 1
  eval "$setup" || { echo "SKIP cannot set up"; return 0; }
  local had
  had=$(what_is start.jub)
  "${as_player[@]}" "$headless" ../play.script >../out 2>../err
  local status=$? now
  now=$(what_is start.jub)
  [ $status -eq 0 ] || echo "the game stopped with status $status: $(tail -n 2 ../err)"
  grep -q "$want_state" ../out || echo "the state at the end is not the one played: $(grep '^{' ../out | cut -c1-200)"
  [ "$now" = "$had" ] || echo "the player's file changed: $(head -c 60 <<<"$now")"
  local left
  left=$(find . -maxdepth 1 -name 'start.jub.*tmp' ! -type d -printf '%f ')
  [ -z "$left" ] || echo "a save's temporary file left behind: $left"
  local lines
  lines=$(wc -l <../err)
  [ "$lines" -le 1 ] || echo "$lines lines on standard error: $(sort ../err | uniq -c | head -3 | tr -s ' ')"
}
export -f play_case fill_up fill give what_is
export headless want_state
export as_player_s="${as_player[*]}"

failed=0 n=0
for row in "${cases[@]}"; do
  name=${row%%|*} setup=${row#*|}
  n=$((n + 1))
  dir="$root/case$n"
  mkdir -p "$dir"
  if [[ $setup == fill_up* ]]; then
    # The mount lives and dies with a namespace of its own; without one the case is skipped.
    if [ "$(id -u)" -eq 0 ]; then ns=(unshare -m --propagation private); else ns=(unshare -rm --propagation private); fi
    if ! "${ns[@]}" sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' - "$dir" 2>/dev/null; then
      echo "skip $name: this machine lets the test mount no tmpfs"
      continue
    fi
    reason=$("${ns[@]}" bash -c 'as_player=($as_player_s); play_case "$1" "$2"' - "$dir" "$setup")
  else
    reason=$(as_player=("${as_player[@]}"); play_case "$dir" "$setup")
  fi
  if [ -z "$reason" ]; then
    echo "ok   $name"
  elif [[ $reason == SKIP* ]]; then
    echo "skip $name: ${reason#SKIP }"
  else
    failed=1
    echo "FAIL $name:"
    sed 's/^/     /' <<<"$reason"
  fi
done
exit $failed

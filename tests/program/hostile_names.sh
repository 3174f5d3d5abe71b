#!/usr/bin/env bash
# Hostile player names typed into the new-game field: every byte from 0x80 to 0xFF that
# Windows-1252 gives a character, printf conversions, quotes and a backslash, and a name
# longer than the 25 characters a name slot holds. Three four-player games (the putts of
# tests/scripts/fourgame.script, totals 32 to 35) start from a settings file whose table
# takes any total, so every name enters it. After each game the names must stand in the
# table and the player slots exactly as typed (the long one cut to 25), in "start.jub" byte
# for byte in Windows-1252; a second run in the same folder must read them back exactly
# and, closing the table with OK, write the same file again.
# The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no
# character a player could type; they stand in the file's first table name instead, which
# must come through the games and the rewriting unchanged.
# Usage: tests/program/hostile_names.sh BRACKLE_HEADLESS
set -u
headless=$(realpath "$1") here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Typed, and stored (empty: as typed). Twelve characters of these fill the field's width.
games=(
  "€‚ƒ„…†‡ˆ‰Š‹Œ|" "Ž‘’“”•–—˜™š›|" "œžŸ ¡¢£¤¥¦§¨|" "©ª«¬­®¯°±²³´|"
  "µ¶·¸¹º»¼½¾¿À|" "ÁÂÃÄÅÆÇÈÉÊËÌ|" "ÍÎÏÐÑÒÓÔÕÖ×Ø|" "ÙÚÛÜÝÞßàáâãä|"
  "åæçèéêëìíîïð|" "ñòóôõö÷øùúûü|" 'ýþÿ %s%n"\%x|' "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii|iiiiiiiiiiiiiiiiiiiiiiiii"
)
undefined=$'\x81\x8d\x8f\x90\x9d' undefined_utf8=$'\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d'

# A 26-byte name slot holding TEXT (bytes) and NULs.
slot() { printf '%s' "$1"; head -c $((26 - $(printf '%s' "$1" | wc -c))) /dev/zero; }
seed() {
  printf '\0\0\0%s' 113
  for p in 1 2 3 4; do slot "P$p"; done
  slot "$undefined"
  for k in 1 2 3 4 5 6 7 8 9; do slot "Seed$k"; done
  printf '1\0\0'
  for k in 1 2 3 4 5 6 7 8; do printf '99\0'; done
  printf '99'
}
# A JSON array of names, as the state line writes it.
json() {
  local out="" n
  for n in "$@"; do
    n=${n//\\/\\\\}
    out+=${out:+,}\"${n//\"/\\\"}\"
  done
  printf '[%s]' "$out"
}
array() { grep -o "\"$1\":\[.*\],\"$2\"" <<<"$3" | sed "s/^\"$1\"://; s/,\"$2\"\$//"; }
# The bytes of name slot K at OFFSET of the file, up to its NUL, as hex.
field_hex() { od -An -tx1 -v -j $(($2 + 26 * $3)) -N 26 "$1" | tr -s ' \n' '\n' | awk 'NF { if ($1 == "00") exit; printf "%s ", $1 }'; }
hex() { printf '%s' "$1" | iconv -f UTF-8 -t CP1252 | od -An -tx1 -v | tr -d ' \n' | sed 's/\(..\)/\1 /g'; }

failed=0
fail() { echo "FAIL game $((g + 1)): $*"; failed=1; }
for g in 0 1 2; do
  dir="$work/game$g"
  mkdir -p "$dir"
  cp "$here/../../data"/* "$dir"/
  seed >"$dir/start.jub"
  typed=() stored=()
  for k in 0 1 2 3; do
    IFS='|' read -r t s <<<"${games[4 * g + k]}"
    typed+=("$t") stored+=("${s:-$t}")
  done
  {
    printf 'wait 5000\nmenu Options\nwait 100\nbutton Players4\nbutton OK\nwait 100\nmenu New\nwait 100\n'
    for t in "${typed[@]}"; do printf 'type %s\nkey Return\nwait 100\n' "$t"; done
    # The files of its calls are found beside fourgame.script, not beside play.script.
    sed -n '/^# hole 1, player 1/,$p' "$here/../scripts/fourgame.script" | grep -v '^state\|^pixel' |
      sed "s|^call |call $here/../scripts/|"
    printf 'key Return\nwait 100\nstate\nkey Return\nwait 100\nstate\n'
  } >"$dir/play.script"
  printf 'wait 5000\nstate\nmenu High Scores\nwait 100\nstate\nkey Return\nwait 100\n' >"$dir/again.script"

  (cd "$dir" && "$headless" play.script >play.out 2>&1) || { fail "the game stopped: $(tail -n 2 "$dir/play.out")"; continue; }
  cp "$dir/start.jub" "$dir/played.jub"
  (cd "$dir" && "$headless" again.script >again.out 2>&1) || { fail "the second run stopped: $(tail -n 2 "$dir/again.out")"; continue; }
  mapfile -t played < <(grep '^{' "$dir/play.out")
  mapfile -t again < <(grep '^{' "$dir/again.out")
  [ ${#played[@]} -eq 2 ] && [ ${#again[@]} -eq 2 ] || { fail "${#played[@]} and ${#again[@]} state lines"; continue; }

  table=$(json "$undefined_utf8" "${stored[@]}" Seed1 Seed2 Seed3 Seed4 Seed5)
  players=$(json "${stored[@]}" "")
  grep -q '"HighScores":\[1,32,33,34,35,99,99,99,99,99,' <<<"${played[0]}" || fail "totals: $(grep -o '"HighScores":[^]]*' <<<"${played[0]}")"
  grep -q '"dialog":"HighDlg"' <<<"${played[0]}" || fail "the table did not open after the game"
  for state in "${played[0]}" "${played[1]}" "${again[0]}" "${again[1]}"; do
    # The eleventh slot is the table update's scratch entry.
    names=$(array HighScoreNames HighNamesFlag "$state")
    [ "${names%,\"*\"]}]" = "$table" ] || fail "table $names, wanted $table"
    [ "$(array PlayerName HighScores "$state")" = "$players" ] || fail "players $(array PlayerName HighScores "$state"), wanted $players"
  done
  grep -q '"dialog":"HighScoreDlg"' <<<"${again[1]}" || fail "the table did not open from the menu"
  [ "$(wc -c <"$dir/played.jub")" -eq 399 ] || fail "the file has $(wc -c <"$dir/played.jub") bytes"
  for k in 0 1 2 3; do
    want=$(hex "${stored[k]}")
    [ "$(field_hex "$dir/played.jub" 6 $k)" = "$want" ] || fail "player $((k + 1)) on disk: $(field_hex "$dir/played.jub" 6 $k), wanted $want"
    [ "$(field_hex "$dir/played.jub" 110 $((k + 1)))" = "$want" ] || fail "table entry $((k + 2)) on disk: $(field_hex "$dir/played.jub" 110 $((k + 1))), wanted $want"
  done
  [ "$(field_hex "$dir/played.jub" 110 0)" = "81 8d 8f 90 9d " ] || fail "table entry 1 on disk: $(field_hex "$dir/played.jub" 110 0)"
  cmp -s "$dir/played.jub" "$dir/start.jub" || fail "the second run wrote another file"
  [ $failed -eq 0 ] && echo "ok   game $((g + 1)): ${stored[*]}"
done
exit $failed

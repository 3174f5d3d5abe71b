#!/usr/bin/env bash
# The browser edition end to end (tests/web/plays.js): the headless driver plays the script
# first and writes it out with raw clicks and its shots; headless Chromium then plays the
# page `make web` built. Skipped (77) when there is no site or no browser test tools yet.
# With AFTER_RELOAD the driver then plays that script on the files the first left, and the
# browser plays it after "Play again" reloads the page. --no-storage, --offline and --phone go
# to plays.js.
# Usage: tests/web/web_plays.sh [--no-storage|--offline] [--phone] SITE_DIR HEADLESS SCRIPT DATA_DIR [AFTER_RELOAD]
set -u
flags=()
while case "${1:-}" in --no-storage|--offline|--phone) true ;; *) false ;; esac; do flags+=("$1") && shift; done
[ $# -eq 4 ] || [ $# -eq 5 ] || { echo "usage: $0 [--no-storage|--offline] [--phone] SITE_DIR HEADLESS SCRIPT DATA_DIR [AFTER_RELOAD]" >&2; exit 2; }
site=$1 headless=$(realpath "$2") script=$(realpath "$3") data=$(realpath "$4") after=${5:+$(realpath "$5")}
tests=$(realpath "$(dirname "$0")")
[ -f "$site/index.html" ] || { echo "web: skipped: no site in $site (make web builds it)"; exit 77; }
[ -d "$tests/node_modules/puppeteer-core" ] || { echo "web: skipped: no browser test tools (scripts/setup web)"; exit 77; }
command -v chromium >/dev/null || { echo "web: skipped: no chromium (scripts/setup web)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-web.XXXXXX")
cp "$data"/* "$work"/
(cd "$work" && "$headless" --raw raw.script "$script" >output 2>&1) || { echo "web: FAIL: the headless run failed" >&2; exit 1; }
# The menu bar as the desktop draws it, shut and with its Game menu open, and the help window
# of Help > Index at 560 x 520, for the page's own.
printf 'frame menubar.png\nframe menubar-game.png g\nmenu Index\nwait 100\nhelpview help.png 560 520\n' \
  >"$work/menubar.script"
(cd "$work" && "$headless" menubar.script >menubar.output 2>&1) || { echo "web: FAIL: the headless run of the menu bar failed" >&2; exit 1; }
if [ -n "$after" ]; then
  (cd "$work" && "$headless" --raw raw-reload.script "$after" >output-reload 2>&1) ||
    { echo "web: FAIL: the headless run after the reload failed" >&2; exit 1; }
fi
if node "$tests/plays.js" ${flags[@]+"${flags[@]}"} "$(realpath "$site")" "$work"; then
  rm -rf "$work"
else
  echo "web: kept $work" >&2
  exit 1
fi

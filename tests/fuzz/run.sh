#!/usr/bin/env bash
# Runs the file readers' harnesses one after the other: first every committed seed and every
# input that ever failed, once each, then fuzzing for SECONDS each on a copy of the seeds kept
# in the build folder (it grows from run to run). Prints each harness's executions, coverage
# and corpus; fails on the first crash, leaving the input in BUILD/fuzz-crashes/HARNESS/.
# usage: run.sh BUILD SECONDS [HARNESS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(jub help help_window song)

# Leaks inside system libraries (SDL's display) are not ours: the same list as the sanitizer build.
export LSAN_OPTIONS="suppressions=$here/../lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The harnesses' scratch folders go in one of ours, in memory where there is a choice, and
# go with it: libFuzzer leaves some ways without running the harness's exit handlers.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$shm/brackle-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

for h in "${harnesses[@]}"; do
  fuzzer=$build/tests/fuzz/fuzz-$h
  [ -x "$fuzzer" ] || { echo "fuzz: no harness $fuzzer" >&2; exit 1; }
  seeds=$here/corpus/$h
  [ -d "$seeds" ] || seeds=$here/corpus/${h%%_*}  # the window lays out the help file's seeds
  regressions=$here/regressions/$h
  work=$build/fuzz-corpus/$h
  crashes=$build/fuzz-crashes/$h
  log=$build/fuzz-$h.log
  mkdir -p "$work" "$crashes"
  for f in "$seeds"/*; do [ -e "$work/${f##*/}" ] || cp "$f" "$work/"; done

  mapfile -t known < <(find "$seeds" "$regressions" -type f 2>/dev/null | sort)
  if ! "$fuzzer" -timeout=30 "${known[@]}" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz $h: a committed seed or regression input fails (log: $log)" >&2
    exit 1
  fi
  echo "fuzz $h: ${#known[@]} seeds and regression inputs pass"

  if ! "$fuzzer" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
       -artifact_prefix="$crashes/" "$work" >"$log" 2>&1; then
    grep -m1 -A30 'ERROR\|brackle fuzz:' "$log" >&2 || tail -n 40 "$log" >&2
    echo "fuzz $h: failed; the input is in $crashes/ (log: $log)." >&2
    echo "fuzz $h: once fixed, add it to tests/fuzz/regressions/$h/." >&2
    exit 1
  fi
  done_line=$(grep 'DONE' "$log" | tail -n1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$done_line")
  rate=$(sed -n 's/.* exec\/s: \([0-9]*\).*/\1/p' <<<"$done_line")
  echo "fuzz $h: $runs executions in $seconds s ($rate/s), cov $cov, ft $ft, corpus $corp"
done
echo "fuzz: ${#harnesses[@]} passed, 0 failed"

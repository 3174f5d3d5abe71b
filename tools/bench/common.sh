# Sourced by the benchmarks: the games to measure and readings of a running game from /proc;
# the scratch folder and the private X server are private_session's.
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/private_xvfb.sh"

die() {
  echo "bench: $*" >&2
  exit 1
}

# bench_games BINARY...: sets games to their full paths, or exits 2.
bench_games() {
  local g p
  games=()
  for g in "$@"; do
    p=$(realpath "$g" 2>/dev/null) && [ -x "$p" ] || { echo "bench: not an executable: $g" >&2; exit 2; }
    games+=("$p")
  done
}

# bench_needs TOOL...: exits 2 unless each is a command.
bench_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "bench: missing $tool (build it, or run scripts/setup)" >&2; exit 2; }
  done
}

# bench_copy GAME DIR: the game to start in DIR. A build-tree game keeps its files beside
# itself, so it runs as a copy in DIR with the songs and help; an installed one runs as it is.
bench_copy() {
  local game=$1 dir=$2
  if [ -d "$(dirname "$game")/../share/games/brackle" ]; then
    echo "$game"
  else
    cp "$game" "$dir/brackle" && echo "$dir/brackle"
  fi
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# CPU time of a process so far, in clock ticks (user + system).
cpu_ticks() { awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
# Peak resident memory of a process so far, in MiB.
hwm() { awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

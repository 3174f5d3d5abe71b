# Sourced by the real-window tests and the benchmarks: a private X server on
# the first free display from :91, so runs side by side never share one.

# A run names itself first (session_name=NAME, which private_session sets too): step and fail
# speak in that name, and fail marks the run failed, so that its folder is kept.
step() { echo "$session_name: $*"; }
fail() {
  echo "$session_name: FAIL: $*" >&2
  failed=1
  exit 1
}

# need_tools TOOL...: each on PATH, or the run stops with status 2 and names the missing one.
need_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "$session_name: missing tool $tool (run scripts/setup)" >&2; exit 2; }
  done
}

# program_under_test PATH: the program's absolute path in game, or status 2 when it is none.
program_under_test() {
  game=$(realpath "$1" 2>/dev/null) || { echo "$session_name: no such program: $1" >&2; exit 2; }
  [ -x "$game" ] || { echo "$session_name: not an executable: $game" >&2; exit 2; }
}

# Ends a process politely, then for good.
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# game_window: the id of the game's window once it is there, waiting up to 20 s; empty when
# none came. xdotool gives up at a window that goes while it looks (the splash closing as the
# window opens), so it looks again.
game_window() {
  local wid="" until=$((SECONDS + 20))
  while [ -z "$wid" ] && [ "$SECONDS" -lt "$until" ]; do
    wid=$(timeout $((until - SECONDS)) xdotool search --sync --name '^Brackle 1\.0$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] || sleep 0.1
  done
  echo "$wid"
}

# await_exit WHAT: the game in game_pid, just told to exit, must end by itself within 10 s
# with status 0 (its output in $work/game.log); the caller's fail reports otherwise.
await_exit() {
  local status
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "$1: the program still runs 10 s after Exit"
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$1: the program exited with status $status: $(tail -n 5 "$work/game.log")"
}

# start_private_xvfb LOGFILE [WxH (default 1280x1024)]: sets display and xvfb_pid, or leaves
# display empty.
start_private_xvfb() {
  local log=$1 screen=${2:-1280x1024} n
  display="" xvfb_pid=""
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      # The lock names the server that won the number; another run may have raced us to it.
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] &&
        DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        display=":$n"
        return 0
      fi
      sleep 0.1
    done
    stop "$xvfb_pid"
    xvfb_pid=""
  done
}

# private_session NAME [WxH (default 1280x1024)]: what every real-window run starts with: a
# scratch folder in work (brackle-NAME.XXXXXX) and a private X server on DISPLAY. At the exit
# the game (game_pid), the window manager (wm_pid) and the server (xvfb_pid) are stopped, and
# the folder goes, or is kept and named when failed is 1; an interrupt is a failure. With no
# server to be had it says so, with the server's log, and exits 1.
private_session() {
  session_name=$1
  work=$(mktemp -d "${TMPDIR:-/tmp}/brackle-$1.XXXXXX")
  xvfb_pid="" wm_pid="" game_pid="" failed=0 display=""
  trap end_private_session EXIT
  trap 'failed=1; exit 1' INT TERM
  start_private_xvfb "$work/xvfb.log" "${2:-1280x1024}"
  if [ -z "$display" ]; then
    failed=1
    echo "$session_name: FAIL: no Xvfb would start on :91..:140" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=$display
}

# Ends only what the run started, by pid; a game that ignores the polite signal is killed.
end_private_session() {
  stop "$game_pid"
  stop "$wm_pid"
  stop "$xvfb_pid"
  if [ "$failed" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "$session_name: kept $work (last screen: $work/screen.ppm, game output: $work/game.log)" >&2
  fi
}

# window_geometry WID: the window's place and size on the screen in win_x, win_y, win_w and
# win_h; status 1 when the window is gone.
window_geometry() {
  local g
  g=$(xwininfo -id "$1") || return 1
  win_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$g")
  win_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$g")
  win_w=$(awk '/^ *Width:/ {print $2}' <<<"$g")
  win_h=$(awk '/^ *Height:/ {print $2}' <<<"$g")
}

# Sourced by the real-window tests and the benchmarks: a private X server on
# the first free display from :91, so runs side by side never share one.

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

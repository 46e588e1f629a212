# shellcheck shell=bash
# Sourced by the figure scripts after tests/e2e/xvfb.sh: the steps that start
# and end busy play, in one place.
#   start_play GAME WORK START-X START-Y [OPTION...]
#       a fresh progress file at level 1 of 10 in WORK (which holds the busy
#       level); the game started there with the options, the title's start
#       picture clicked at (START-X, START-Y), the game window given the
#       keyboard and, after a second of play, fire held. Sets APP_PID and
#       GAME_WINDOW.
#   end_play
#       fire let go, the game ended.
#   cpu_ticks PID
#       CPU time (user + system) of a process so far, in clock ticks.
#   cpu_ns PID
#       time on a CPU of a process's living threads so far, in nanoseconds:
#       exact, where clock ticks charge each tick to whoever runs at it, which
#       for a process that wakes briefly a few dozen times a second is off by
#       a tenth over a minute.

cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

cpu_ns() {
  cat "/proc/$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f\n", ns }'
}

start_play() {
  local game=$1 work=$2 start_x=$3 start_y=$4
  shift 4
  printf '1\r\n10' >"$work/User/Userdata.usd"
  (cd "$work" && exec "$game" "$@") 2>/dev/null &
  APP_PID=$!
  wait_for_window Form2 >/dev/null || fail "no title window"
  xdotool mousemove --sync "$start_x" "$start_y" click 1
  GAME_WINDOW=$(wait_for_window Form1) || fail "no game window with $*"
  xdotool windowfocus --sync "$GAME_WINDOW"
  sleep 1
  xdotool keydown space
}

end_play() {
  xdotool keyup space
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

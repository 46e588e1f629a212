# Sourced by the end-to-end tests: starts a private X server of 1920 x 1080
# and points DISPLAY at it; the server stops when the test's shell exits.
# Also gives the small helpers every test needs.

start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  trap 'stop_xvfb' EXIT
}

stop_xvfb() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}

# wait_for_window NAME: prints the id of the first visible window named NAME.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

# pixel_at FILE X Y: prints the colour at (X, Y) of a screenshot as "r,g,b".
pixel_at() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]\n' info:
}

# screenshot FILE: the whole screen.
screenshot() {
  import -window root "$1"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# shellcheck shell=bash
# Sourced after xvfb.sh: a Wayland desktop inside the private X server.
#
# Weston runs in a window of the X server with its X11 back end. Its headless
# back end has no seat, so no key or pointer could reach a client there (and
# Xwayland stops on the first key a test sends it); through the X11 back end
# xdotool's keys and clicks on the X server reach weston as a real seat's, and
# the X server's screenshots show weston's output.
#
#   start_weston           WAYLAND_SOCKET: the compositor's socket name
#   WESTON_OUTPUTS=N       N outputs (1), each WESTON_SIZE (1920x1080), each
#                          in a window of its own at the X server's top-left
#   start_weston xwayland  also XWAYLAND_DISPLAY: Xwayland's display for X11 clients
#   WESTON_PID             the compositor's process

e2e_socket_up() {
  [ -S "$XDG_RUNTIME_DIR/$1" ]
}

e2e_xwayland_up() {
  XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_LOGS/weston.out" | tail -n 1)
  [ -n "$XWAYLAND_DISPLAY" ]
}

start_weston() {
  local options=()
  [ "${1:-}" != xwayland ] || options+=(--xwayland)
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  on_exit 'rm -rf "$XDG_RUNTIME_DIR"'
  WAYLAND_SOCKET=wayland-e2e-$$
  local size=${WESTON_SIZE:-1920x1080}
  weston --backend=x11-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" --output-count="${WESTON_OUTPUTS:-1}" --socket="$WAYLAND_SOCKET" \
    --idle-time=0 "${options[@]}" >"$E2E_LOGS/weston.out" 2>&1 &
  WESTON_PID=$!
  on_exit "kill $WESTON_PID 2>/dev/null"
  wait_until "$E2E_WAIT" e2e_socket_up "$WAYLAND_SOCKET" || { cat "$E2E_LOGS/weston.out" >&2; fail "weston did not start within $E2E_WAIT s"; }
  # Weston's X11 back end moves its pointer by the X pointer's moves, from its
  # own top-left, and clamps it there: with the X pointer at the top-left too,
  # both go together from now on, whenever weston begins to listen.
  xdotool mousemove 0 0
  if [ "${1:-}" = xwayland ]; then
    wait_until "$E2E_WAIT" e2e_xwayland_up || { cat "$E2E_LOGS/weston.out" >&2; fail "weston started no Xwayland"; }
  fi
}

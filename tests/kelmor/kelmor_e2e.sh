# shellcheck shell=bash
# Sourced by the repair utility's end-to-end tests, which are called as
#   bash SCRIPT PROJECTKELMOR PROGRESS_READER
# Starts a private X server and gives the steps the tests share. The program
# runs in a fresh working folder, $WORK; everything else the tests need lives
# in $AUX, outside it.
set -euo pipefail

KELMOR=$(realpath "$1")
READER=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb.sh"

start_xvfb
WORK=$(mktemp -d)
AUX=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$WORK" "$AUX"' EXIT

# The button as designed, in client pixels.
BUTTON_LEFT=136
BUTTON_TOP=168
BUTTON_WIDTH=473
BUTTON_HEIGHT=25

# start_kelmor: starts the program in $WORK and sets KELMOR_WINDOW.
start_kelmor() {
  (cd "$WORK" && exec "$KELMOR") >"$AUX/kelmor.log" 2>&1 &
  APP_PID=$!
  KELMOR_WINDOW=$(wait_for_window Kelmor) || fail "the window Kelmor did not appear"
}

# client_origin: the screen position of the window's client area, "x y".
# With no window manager there is no frame and it is the window's own position.
client_origin() {
  xwininfo -id "$KELMOR_WINDOW" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

click_button() {
  local x y
  read -r x y < <(client_origin)
  xdotool mousemove --sync $((x + BUTTON_LEFT + BUTTON_WIDTH / 2)) $((y + BUTTON_TOP + BUTTON_HEIGHT / 2)) click 1
}

# hex_of FILE: the file's bytes in hexadecimal, e.g. "310d0a3130".
hex_of() {
  od -An -v -tx1 "$1" | tr -d ' \n'
}

# expect_bytes FILE HEX: waits a little for FILE to hold exactly the bytes HEX.
expect_bytes() {
  for _ in $(seq 50); do
    [ -f "$1" ] && [ "$(hex_of "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "$1 holds '$([ -f "$1" ] && hex_of "$1")', not '$2'"
}

expect_running() {
  kill -0 "$APP_PID" 2>/dev/null || fail "the program has ended"
  xdotool search --onlyvisible --name '^Kelmor$' >/dev/null || fail "the window Kelmor is gone"
}

# expect_no_box: no box titled with the program's name is on screen.
expect_no_box() {
  ! xdotool search --onlyvisible --name '^Projectkelmor$' >/dev/null 2>&1 || fail "a box is open"
}

# close_box: presses Enter in the open box and waits until it is gone.
close_box() {
  local box
  box=$(wait_for_window Projectkelmor) || fail "no box to close"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Projectkelmor$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the box did not close"
}

# start_reader: the game's side, holding $WORK/User/Userdata.usd open for
# reading until stop_reader.
start_reader() {
  mkfifo "$AUX/hold"
  (cd "$WORK" && exec "$READER") <"$AUX/hold" >"$AUX/reader.out" &
  READER_PID=$!
  exec 4>"$AUX/hold"
  for _ in $(seq 50); do
    grep -qx holding "$AUX/reader.out" && return 0
    sleep 0.1
  done
  fail "the reader does not hold the file: $(cat "$AUX/reader.out")"
}

# stop_reader: lets the reader finish and sets READER_SAID to its last line.
stop_reader() {
  [ -n "${READER_PID:-}" ] || return 0
  exec 4>&-
  wait "$READER_PID" || true
  READER_PID=
  READER_SAID=$(tail -n 1 "$AUX/reader.out")
}

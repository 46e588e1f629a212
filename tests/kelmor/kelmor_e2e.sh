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

WORK=$(mktemp -d)
AUX=$(mktemp -d)
on_exit 'rm -rf "$WORK" "$AUX"'
start_xvfb

# Every lookup of the utility's windows goes through these names.
MAIN_WINDOW=Kelmor
ERROR_BOX=Projectkelmor

# The button as designed, in client pixels.
BUTTON_LEFT=136
BUTTON_TOP=168
BUTTON_WIDTH=473
BUTTON_HEIGHT=25

# start_kelmor: starts the program in $WORK and sets KELMOR_WINDOW.
start_kelmor() {
  start_program ProjectKelmor "$WORK" "$KELMOR"
  KELMOR_WINDOW=$(wait_for_window "$MAIN_WINDOW") || fail "the window $MAIN_WINDOW did not appear"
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
  click_at $((x + BUTTON_LEFT + BUTTON_WIDTH / 2)) $((y + BUTTON_TOP + BUTTON_HEIGHT / 2))
}

expect_bytes() {
  wait_for_bytes "$1" "$2" "the progress file"
}

expect_running() {
  kill -0 "$APP_PID" 2>/dev/null || fail "the program has ended"
  [ -n "$(find_windows "$MAIN_WINDOW")" ] || fail "the window $MAIN_WINDOW is gone"
}

# expect_no_box: no box titled with the program's name is on screen.
expect_no_box() {
  [ -z "$(find_windows "$ERROR_BOX")" ] || fail "a box is open"
}

# expect_box WHAT: the error box comes up.
expect_box() {
  wait_for_window "$ERROR_BOX" >/dev/null || fail "no error box $1"
}

# close_box: the open box has the keyboard, centred on the screen; Enter
# closes it and gives the keyboard back to the window.
close_box() {
  expect_box_up "$ERROR_BOX"
  close_box_to "$ERROR_BOX" "$KELMOR_WINDOW"
}

reader_holds() {
  grep -qx holding "$AUX/reader.out"
}

# start_reader: the game's side, holding $WORK/User/Userdata.usd open for
# reading until stop_reader.
start_reader() {
  mkfifo "$AUX/hold"
  (cd "$WORK" && exec "$READER") <"$AUX/hold" >"$AUX/reader.out" 2>>"$E2E_LOGS/progress_reader.log" &
  READER_PID=$!
  exec 4>"$AUX/hold"
  on_exit stop_reader
  wait_until "$E2E_WAIT" reader_holds || fail "the reader does not hold the file: $(cat "$AUX/reader.out")"
}

# stop_reader: lets the reader finish and sets READER_SAID to its last line.
stop_reader() {
  [ -n "${READER_PID:-}" ] || return 0
  exec 4>&-
  wait "$READER_PID" || true
  READER_PID=
  READER_SAID=$(tail -n 1 "$AUX/reader.out")
}

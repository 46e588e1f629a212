#!/usr/bin/env bash
# End-to-end tests of both programs on a Wayland desktop (weston).
#   wayland.sh VANTOR KELMOR ASSETS SCENARIO
# With E2E_WAYLAND=xwayland an X display (weston's Xwayland) is reachable
# besides the Wayland one, as on most Wayland desktops: the programs must run
# as its X11 clients. Otherwise only Wayland is there, and they run natively.
# Wayland tells a client nothing of other windows, so everything is checked on
# the screen: keys and clicks go through the compositor as a seat's would.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=weston.sh
. "$here/weston.sh"
# shellcheck source=screens.sh
. "$here/screens.sh"

vantor=$1
kelmor=$2
assets=$3
scenario=$4
mode=${E2E_WAYLAND:-native}

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
shot=$work/screen.png
# Parked at the bottom right: the level never ends and nothing is hit.
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"

start_xvfb
start_weston "$mode"

# start_on_desktop NAME COMMAND...: as start_program, as the desktop would
# start it: no window system chosen for it.
start_on_desktop() {
  local name=$1
  shift
  if [ "$mode" = xwayland ]; then
    start_program "$name" "$work" env -u QT_QPA_PLATFORM DISPLAY="$XWAYLAND_DISPLAY" WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$@"
  else
    start_program "$name" "$work" env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$@"
  fi
}

# The compositor draws the pointer into its output: it is kept off the pictures.
park_pointer() {
  xdotool mousemove 1919 1079
}

# On Xwayland the program's windows are X11 windows with their own names.
e2e_xwayland_window() {
  [ -n "$(DISPLAY=$XWAYLAND_DISPLAY xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

expect_client_kind() {
  [ "$mode" = xwayland ] || return 0
  wait_until "$E2E_WAIT" e2e_xwayland_window "$1" || fail "no X11 window $1 on Xwayland: the program did not run as an X11 client"
}

# colour_count FILE R,G,B: how many pixels have exactly that colour.
colour_count() {
  convert "$1" -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# A box's face has Qt's own window colour, which no form and no picture has;
# window decorations drawn by the program may have it too, so the box is told
# by how much more of it there is than before: expect_box_from takes that count.
expect_box_from() {
  screenshot "$shot"
  BOX_BASELINE=$(colour_count "$shot" 239,239,239)
}

box_shown() {
  screenshot "$shot"
  [ "$(colour_count "$shot" 239,239,239)" -gt $((BOX_BASELINE + 5000)) ]
}

box_gone() {
  screenshot "$shot"
  [ "$(colour_count "$shot" 239,239,239)" -lt $((BOX_BASELINE + 100)) ]
}

# The utility's window: a form of the button-face colour.
kelmor_shown() {
  screenshot "$shot"
  [ "$(colour_count "$shot" 240,240,240)" -gt 100000 ]
}

# close_box: Enter, which the compositor gives the box, closes it.
close_box() {
  xdotool key Return
  wait_until "$E2E_WAIT" box_gone || fail "Enter does not close the box"
}

start_playing() {
  park_pointer
  start_on_desktop ProjectVantor "$vantor"
  wait_for_screen title_shown
  expect_client_kind Vantor
  start_picture
  park_pointer
  WHY="no frame with the full health bar"
  wait_for_screen frame_shown
}

case $scenario in
play)
  printf '1\r\n10' >"$work/User/Userdata.usd"
  start_playing
  # Held Space: one laser at once, then one every 250 ms (200 px apart); paused
  # with Space still down, the picture keeps the lasers as they flew.
  xdotool keydown space
  sleep 1.6
  xdotool key p
  xdotool keyup space
  sleep 0.5
  screenshot "$shot"
  gaps=$(laser_gaps "$shot")
  echo "gaps between lasers: $gaps"
  [ "$(wc -w <<<"$gaps")" -ge 3 ] || fail "held Space gave too few lasers: gaps $gaps"
  for gap in $gaps; do
    [ "$gap" -ge 120 ] && [ "$gap" -le 280 ] || fail "held Space does not give one laser every 200 px: gaps $gaps"
  done
  xdotool key Escape
  wait_for_screen title_shown
  exit_picture
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  ;;

missing-level)
  printf '2\r\n10' >"$work/User/Userdata.usd"
  park_pointer
  start_on_desktop ProjectVantor "$vantor"
  wait_for_screen title_shown
  expect_box_from
  start_picture
  park_pointer
  wait_for_screen box_shown
  close_box
  wait_for_screen button_face_shown
  xdotool key Escape
  wait_for_screen title_shown
  ;;

kelmor)
  # The button has the keyboard from the start: Enter presses it.
  printf 'x' >"$work/User/Userdata.usd"
  start_on_desktop ProjectKelmor "$kelmor"
  wait_for_screen kelmor_shown
  expect_client_kind Kelmor
  xdotool key Return
  wait_for_bytes "$work/User/Userdata.usd" 310d0a3130 "Enter on the utility"
  # With its folder gone the next press shows the error box, and the utility
  # goes on after it.
  rm -r "$work/User"
  expect_box_from
  xdotool key Return
  wait_for_screen box_shown
  close_box
  kill -0 "$APP_PID" 2>/dev/null || fail "the utility ended after the box"
  ;;

x11-client)
  # Where an X display is reachable the game is its X11 client. (Weston's own
  # X window manager places X11 windows itself and does not keep the full-screen
  # state they ask for, so the screen is not checked here.)
  start_on_desktop ProjectVantor "$vantor"
  expect_client_kind Vantor
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario ($mode)"

#!/usr/bin/env bash
# End-to-end tests of --screen on a desktop of two monitors: weston with two
# 1024 x 768 outputs, screen0 and screen1, shown side by side on the private X
# server. The game named the second one puts the title and the game window there.
#   screen.sh PROGRAM ASSETS SCENARIO
# Scenarios:
#   native     on Wayland, --screen=screen1 (the compositor's output name)
#   native-fit the same with --scale=fit: the game's frame scaled by Qt to
#              1024 x 630 from row 69 of the output, black above and below
#   xwayland   as an X11 client of weston's Xwayland, --screen=XWAYLAND1 (its RandR name)
#   xwayland-late-wm
#              the same with weston's X window manager held while the title
#              window is made, as a busy desktop may be: it reads the window's
#              requests only once the window has asked for full screen
#   unknown    a name no monitor has: one line on standard error, the primary monitor
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
assets=$2
scenario=$3
export XVFB_SCREEN=2048x768 WESTON_OUTPUTS=2 WESTON_SIZE=1024x768
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=weston.sh
. "$here/weston.sh"

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
shot=$work/screen.png
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
printf '1\r\n10' >"$work/User/Userdata.usd"

start_xvfb
start_weston "$([[ $scenario = xwayland* ]] && echo xwayland || echo native)"

e2e_second_output_window() {
  SECOND=$(xwininfo -root -children | awk '/"Weston Compositor - screen1"/ { print $1; exit }')
  [ -n "$SECOND" ]
}
# Both output windows open at the X server's top-left: the second goes to its right.
wait_until "$E2E_WAIT" e2e_second_output_window || fail "weston opened no second output"
xdotool windowmove "$SECOND" 1024 0

# title_on LEFT: the title's background (rows 100 to 415, which the word pictures
# leave alone) fills the output whose left edge is LEFT. Sets WHY.
title_on() {
  local error
  screenshot "$shot"
  convert "$shot" -crop "1024x316+$1+100" +repage "$work/shown.png"
  convert "$assets/title-background.jpg" -crop 1024x316+0+100 +repage "$work/picture.png"
  error=$(compare -metric RMSE "$work/shown.png" "$work/picture.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  WHY="the title is not on the output at x $1 (RMSE $error)"
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.05) }'
}

# The full health bar at its unscaled place on the output at x LEFT.
frame_on() {
  screenshot "$shot"
  pixels_are "$shot" "$(($1 + 500)) 758 0,255,0 health bar on the output at x $1"
}

# shot_shows CHECK...: a new screenshot, checked as pixels_are does.
shot_shows() {
  screenshot "$shot"
  pixels_are "$shot" "$@"
}

# The program's X11 windows lie on the second Xwayland output, from x 1024.
e2e_x11_window_on_second() {
  local id x
  id=$(DISPLAY=$XWAYLAND_DISPLAY find_windows "$1" | head -n 1)
  [ -n "$id" ] || return 1
  eval "$(DISPLAY=$XWAYLAND_DISPLAY xdotool getwindowgeometry --shell "$id" | grep -E '^[XY]=')"
  WINDOW_X=$X WINDOW_Y=$Y
  WHY="window $1 at x $X"
  [ "$X" -ge 1024 ]
}

# e2e_x11_asks_full_screen ROLE: the program's X11 window of that role, shown
# or not yet, has asked for full screen.
e2e_x11_asks_full_screen() {
  local id
  for id in $(DISPLAY=$XWAYLAND_DISPLAY xdotool search --classname . 2>/dev/null); do
    DISPLAY=$XWAYLAND_DISPLAY xprop -id "$id" WM_WINDOW_ROLE _NET_WM_STATE 2>/dev/null | tr '\n' ' ' |
      grep -q "\"$1\".*_NET_WM_STATE_FULLSCREEN" && return 0
  done
  return 1
}

# Weston's X window manager places X11 windows itself, keeping the output but
# not the full-screen state: the windows' places are what is checked, and the
# start picture is clicked where the window came to lie.
expect_x11_windows_on_second() {
  wait_for_screen e2e_x11_window_on_second Form2
  click_at $((WINDOW_X + 233)) $((WINDOW_Y + 487))
  wait_for_screen e2e_x11_window_on_second Form1
}

start_on_xwayland() {
  start_program ProjectVantor "$work" env -u QT_QPA_PLATFORM DISPLAY="$XWAYLAND_DISPLAY" WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$program" --mute --screen=XWAYLAND1
}

case $scenario in
native)
  start_program ProjectVantor "$work" env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$program" --mute --screen=screen1
  wait_for_screen title_on 1024
  click_at $((1024 + 233)) 487
  wait_for_screen frame_on 1024
  ;;
native-fit)
  start_program ProjectVantor "$work" env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$program" --mute --screen=screen1 --scale=fit
  # The title's frame is the output's size: fit leaves it as it is.
  wait_for_screen title_on 1024
  click_at $((1024 + 233)) 487
  # The health bar's middle (500, 758) at (394, 666); torpedo cell 1 (312, 715) at (246, 632).
  wait_for_screen shot_shows "$((1024 + 394)) 666 0,255,0 scaled health bar" "$((1024 + 246)) 632 0,0,255 scaled torpedo cell" \
    "$((1024 + 500)) 30 0,0,0 band above" "$((1024 + 500)) 740 0,0,0 band below"
  ;;
xwayland)
  start_on_xwayland
  expect_x11_windows_on_second
  ;;
xwayland-late-wm)
  # Xwayland starts with its first client; the window manager comes with it.
  DISPLAY=$XWAYLAND_DISPLAY wait_until "$E2E_WAIT" e2e_wm_running || fail "weston's X window manager did not start"
  kill -STOP "$WESTON_PID"
  # Run before the compositor is stopped at the end: a held process waits for TERM.
  on_exit "kill -CONT $WESTON_PID 2>/dev/null"
  start_on_xwayland
  wait_until "$E2E_WAIT" e2e_x11_asks_full_screen Form2 || fail "the title window asked for no full screen"
  kill -CONT "$WESTON_PID"
  expect_x11_windows_on_second
  ;;
unknown)
  start_program ProjectVantor "$work" env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET" "$program" --mute --screen=HDMI-9
  wait_for_screen title_on 0
  [ "$(grep -c "no screen named 'HDMI-9'" "$E2E_LOGS/ProjectVantor.log")" -eq 1 ] || fail "no line about the unknown screen: $(cat "$E2E_LOGS/ProjectVantor.log")"
  ;;
*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario"

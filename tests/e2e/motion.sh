#!/usr/bin/env bash
# End-to-end tests of the frames shown between two ticks, with busy loops on
# every core, at 1920 x 1080 in fit.
#   motion.sh PROGRAM ASSETS SCREEN-CHANGES SCENARIO
# Scenarios:
#   x11-smooth     on a private X server in smooth: a strip of the play area
#                  changes far more often than the 20 ticks a second
#   x11-tick       the same in tick: the strip changes once a tick, no more
#   wayland-smooth natively on weston in smooth, counted on the X server
#                  that shows weston's output
#   wayland-tick   the same in tick: what is counted there is the game's frames
# In each, the level then ends and Enter saves the progress file.
# SCREEN-CHANGES is the reader of tests/e2e/ScreenChanges.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=weston.sh
. "$here/weston.sh"
# shellcheck source=busy-load.sh
. "$here/busy-load.sh"

program=$1
assets=$2
screen_changes=$3
scenario=$4
on_exit stop_busy_load

# Seconds the strip is read for.
MEASURED=5
# Smooth shows a frame at every refresh (60 a second where the server names
# no rate); loaded, the game may miss some, but one a tick would be 20.
SMOOTH_LEAST=35
# One frame a tick, with a little room for a tick's frame written in two
# parts; fewer than half the ticks would mean the strip shows no play.
TICK_MOST=22
TICK_LEAST=10

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User" "$work/config"
export XDG_CONFIG_HOME=$work/config
printf '1\r\n10' >"$work/User/Userdata.usd"
# Far right and low, flying left 4 pixels a tick and firing nothing: the level
# ends once it has gone past the left edge, some 20 s in.
printf '%s\r\n' 1300 600 100 0 -4 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"

# In fit the 1300 x 800 frame is scaled by 1080/800 and centred: its left edge
# is at x 82. frame_at X Y: the screen pixel of frame pixel (X, Y).
frame_at() {
  echo $((82 + $1 * 1080 / 800)) $(($2 * 1080 / 800))
}

# yellow_count FILE WxH+X+Y: pixels in the area that are clearly yellow.
yellow_count() {
  convert "$1" -crop "$2" +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The level-end picture (200 x 120 at frame pixel 350, 300) is shown. Sets WHY.
level_end_shown() {
  local shot=$work/screen.png x y yellow
  screenshot "$shot"
  read -r x y < <(frame_at 350 300)
  yellow=$(yellow_count "$shot" "270x162+$x+$y")
  WHY="$yellow yellow pixels where the level-end picture belongs"
  [ "$yellow" -gt 400 ]
}

# The scaled full health bar (frame pixel 500, 758) is green: play has begun.
playing() {
  local shot=$work/screen.png x y
  screenshot "$shot"
  read -r x y < <(frame_at 500 758)
  [ "$(pixel_at "$shot" "$x" "$y")" = "0,255,0" ]
}

# count_changes: how many times a second a strip of tiles across the play
# area's top (frame rows 40 to 80) changed; prints the measurement too.
count_changes() {
  local left top right bottom result changes reads seconds
  read -r left top < <(frame_at 0 40)
  read -r right bottom < <(frame_at 1300 80)
  result=$("$screen_changes" "$MEASURED" "$left" "$top" $((right - left)) $((bottom - top))) ||
    fail "the strip could not be read"
  read -r _ changes _ reads _ seconds <<<"$result"
  echo "$scenario: $changes changes in $reads readings over $seconds s" >&2
  awk -v c="$changes" -v s="$seconds" 'BEGIN { printf "%.1f\n", c / s }'
}

# start_game MODE: the game from its launch to the first frames of play, on
# Wayland where weston runs; the player clicks the start picture.
start_game() {
  if [ -n "${WAYLAND_SOCKET:-}" ]; then
    start_program ProjectVantor "$work" env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_SOCKET" \
      "$program" --scale=fit --motion="$1"
  else
    start_program ProjectVantor "$work" "$program" --scale=fit --motion="$1"
  fi
  # The title in fit: its 1024 x 768 scaled to 1440 x 1080 from x 240; the
  # start picture's middle is title pixel (233, 487).
  wait_until "$E2E_WAIT" e2e_title_up || fail "no title within $E2E_WAIT s"
  click_at $((240 + 233 * 1080 / 768)) $((487 * 1080 / 768))
  [ -z "${WAYLAND_SOCKET:-}" ] || xdotool mousemove 1919 1079
  WHY="no frame of play"
  wait_for_screen playing
}

# The title is up in fit: the top of its background, scaled by 1080/768 from
# x 240, matches the picture.
e2e_title_up() {
  local shot=$work/screen.png error
  screenshot "$shot"
  convert "$shot" -crop 1440x585+240+0 +repage -resize '1024x416!' "$work/shown.png"
  convert "$assets/title-background.jpg" -crop 1024x416+0+0 +repage "$work/picture.png"
  error=$(compare -metric RMSE "$work/shown.png" "$work/picture.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.08) }'
}

# finish_level: the level ends with its picture; Enter saves the next level.
finish_level() {
  E2E_WAIT=60 wait_for_screen level_end_shown
  [ "$(od -An -tx1 "$work/User/Userdata.usd" | tr -d ' \n')" = 310d0a3130 ] || fail "the progress file changed before Enter"
  xdotool key Return
  wait_for_bytes "$work/User/Userdata.usd" 320d0a3130 "after Enter"
  kill -0 "$APP_PID" 2>/dev/null || fail "the game ended"
  ! grep -i -E 'error|fatal|abort' "$E2E_LOGS/ProjectVantor.log" || fail "the game reported an error"
}

start_xvfb
mode=${scenario#*-}
case $scenario in
x11-smooth | x11-tick) ;;
wayland-smooth | wayland-tick)
  start_weston
  # Weston composes each frame in software and draws it again on the X
  # server, competing with the game and the busy loops: fewer frames reach
  # the screen than on X11, still well above one a tick.
  SMOOTH_LEAST=28
  ;;
*) fail "no scenario $scenario" ;;
esac

start_busy_load
start_game "$mode"
rate=$(count_changes)
echo "$scenario: the strip changed $rate times a second" >&2
if [ "$mode" = tick ]; then
  awk -v r="$rate" -v least="$TICK_LEAST" -v most="$TICK_MOST" 'BEGIN { exit !(r > least && r <= most) }' ||
    fail "in tick the strip changed $rate times a second, not once a tick"
else
  awk -v r="$rate" -v least="$SMOOTH_LEAST" 'BEGIN { exit !(r > least) }' ||
    fail "in smooth the strip changed $rate times a second, no more than $SMOOTH_LEAST"
fi
finish_level
echo "ok: $scenario ($rate changes a second)"

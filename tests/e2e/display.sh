#!/usr/bin/env bash
# End-to-end tests of the game's display modes on a private X server.
#   display.sh PROGRAM ASSETS SCENARIO [SCREEN MODE GAME-TARGET TITLE-TARGET]
# Scenarios:
#   scaled       the title and a first frame in MODE on a SCREEN (WxH) X
#                server, the mode given on the command line; the frame and the
#                title fill their TARGET rectangles (left,top,right,bottom) and
#                clicks go where the pictures are shown
#   from-file    the same, the mode read from the settings file
#   bad-file     a settings file with a bad value, and a folder in its place:
#                the game starts unscaled with one line on standard error
#   bad-option   --scale with a bad value: one line and status 2
# and, with three more arguments FROM-SCREEN FROM-GAME-TARGET FROM-TITLE-TARGET:
#   resized      the title in MODE on a FROM-SCREEN X server, whose resolution
#                then changes to SCREEN: the title moves to its TARGET there and
#                takes clicks there; the frame likewise; back to FROM-SCREEN
#                during play, the frame and then the title follow again
#   monitor-gone two monitors, SCREEN at the top-left (the primary one) and
#                FROM-SCREEN (WxH+X+Y) beside it, which the game is told to use;
#                that monitor goes away during play: the game and then the
#                title move to the primary one, their pictures and clicks too
# The targets are the monitor's own coordinates.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
assets=$2
scenario=$3
screen=${4:-1920x1080}
mode=${5:-none}
from_screen=${8:-}
export XVFB_SCREEN=$screen
case $scenario in
resized) XVFB_SCREEN=$from_screen ;;
# Both monitors side by side, the primary one at the top-left.
monitor-gone)
  IFS=x+ read -r from_width from_height from_x _ <<<"$from_screen"
  XVFB_SCREEN=$((from_x + from_width))x$((from_height > ${screen#*x} ? from_height : ${screen#*x}))
  ;;
esac
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=screens.sh
. "$here/screens.sh"

# use_screen WxH[+X+Y] GAME-TARGET TITLE-TARGET: the monitor the windows are on
# now and where their frames lie on it; sets the screen_* and the targets,
# which are the screen's from here on.
use_screen() {
  local width height x y
  IFS=x+ read -r width height x y <<<"$1"
  screen_left=${x:-0} screen_top=${y:-0}
  screen_right=$((screen_left + width)) screen_bottom=$((screen_top + height))
  IFS=, read -r game_left game_top game_right game_bottom <<<"$2"
  IFS=, read -r title_left title_top title_right title_bottom <<<"$3"
  game_left=$((game_left + screen_left)) game_right=$((game_right + screen_left))
  game_top=$((game_top + screen_top)) game_bottom=$((game_bottom + screen_top))
  title_left=$((title_left + screen_left)) title_right=$((title_right + screen_left))
  title_top=$((title_top + screen_top)) title_bottom=$((title_bottom + screen_top))
}
use_screen "$screen" "${6:-0,0,1300,800}" "${7:-0,0,1024,768}"

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User" "$work/config"
shot=$work/screen.png
export XDG_CONFIG_HOME=$work/config

# Starts at x -90 flying left: the first frame ends the level.
printf '%s\r\n' -90 600 100 0 -20 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
printf '1\r\n10' >"$work/User/Userdata.usd"

# on_game X Y / on_title X Y: the screen pixel that shows the middle of frame pixel (X, Y).
on_game() {
  echo $((game_left + (2 * $1 + 1) * (game_right - game_left) / 2600)) $((game_top + (2 * $2 + 1) * (game_bottom - game_top) / 1600))
}
on_title() {
  echo $((title_left + (2 * $1 + 1) * (title_right - title_left) / 2048)) $((title_top + (2 * $2 + 1) * (title_bottom - title_top) / 1536))
}

# bands_are COLOUR LEFT TOP RIGHT BOTTOM: the bands around a target have the
# colour (points a few pixels off each edge, where the screen has room for a band).
bands_are() {
  local checks=() colour=$1 middle_x=$((($2 + $4) / 2)) middle_y=$((($3 + $5) / 2))
  [ $(($2 - screen_left)) -lt 4 ] || checks+=("$(($2 - 3)) $middle_y $colour left band")
  [ $(($3 - screen_top)) -lt 4 ] || checks+=("$middle_x $(($3 - 3)) $colour top band")
  [ $((screen_right - $4)) -lt 4 ] || checks+=("$(($4 + 2)) $middle_y $colour right band")
  [ $((screen_bottom - $5)) -lt 4 ] || checks+=("$middle_x $(($5 + 2)) $colour bottom band")
  [ ${#checks[@]} -eq 0 ] || pixels_are "$shot" "${checks[@]}"
}
# Scaled, black around both windows; unscaled, each window's own colour.
game_band_colour=0,0,0
[ "$mode" != none ] || game_band_colour=240,240,240

# The title's background, where the word pictures leave it, matches the picture
# scaled to the target. Sets WHY.
scaled_title_shown() {
  screenshot "$shot"
  local width=$((title_right - title_left)) height=$((title_bottom - title_top)) shown_height error
  shown_height=$((416 * height / 768))
  convert "$shot" -crop "${width}x${shown_height}+$title_left+$title_top" +repage -resize "1024x416!" "$work/shown.png"
  convert "$assets/title-background.jpg" -crop 1024x416+0+0 +repage "$work/picture.png"
  error=$(compare -metric RMSE "$work/shown.png" "$work/picture.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  WHY="the title background differs from its picture by $error (RMSE)"
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.08) }' || return 1
  WHY="bands around the title"
  bands_are 0,0,0 "$title_left" "$title_top" "$title_right" "$title_bottom"
}

# yellow_count FILE WxH+X+Y: pixels in the area that are clearly yellow.
yellow_count() {
  convert "$1" -crop "$2" +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The first frame and the level-end picture over it, at their scaled places. Sets WHY.
scaled_frame_shown() {
  screenshot "$shot"
  local checks=() cell x y
  read -r x y < <(on_game 500 758)
  checks+=("$x $y 0,255,0 health bar")
  read -r x y < <(on_game 1012 758)
  checks+=("$x $y 0,255,0 health bar's right end")
  for cell in 1 6; do
    read -r x y < <(on_game $((200 + 75 * cell + 37)) 715)
    checks+=("$x $y 0,0,255 torpedo cell $cell")
  done
  pixels_are "$shot" "${checks[@]}" || return 1
  # The ship at its start (30, 200): its hull, rows 37 to 61 of its picture, is bright.
  local left top right bottom share
  read -r left top < <(on_game 32 237)
  read -r right bottom < <(on_game 122 262)
  share=$(convert "$shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -colorspace Gray -threshold 25% -format '%[fx:mean]' info:)
  WHY="the ship's hull is not at its scaled place (bright share $share)"
  awk -v s="$share" 'BEGIN { exit !(s > 0.3) }' || return 1
  WHY="bands around the game's frame"
  bands_are "$game_band_colour" "$game_left" "$game_top" "$game_right" "$game_bottom" || return 1
  # The level-end picture (200 x 120 at 350, 300): its two lines of yellow text.
  local yellow
  read -r left top < <(on_game 350 300)
  read -r right bottom < <(on_game 549 419)
  yellow=$(yellow_count "$shot" "$((right - left))x$((bottom - top))+$left+$top")
  WHY="$yellow yellow pixels where the level-end picture belongs"
  [ "$yellow" -gt $((300 * (right - left) / 200)) ]
}

start_game() {
  start_program ProjectVantor "$work" "$program" "$@"
}

# click_start: a click on the start picture where the title shows it now.
click_start() {
  local x y
  read -r x y < <(on_title 233 487)
  click_at "$x" "$y"
}

e2e_output() {
  xrandr | awk '/ connected/ { print $1; exit }'
}

# set_resolution WxH: the X server's one output and its screen change to that
# size, as when the player picks another resolution.
set_resolution() {
  local output
  output=$(e2e_output)
  xrandr --newmode "$1" 0 "${1%x*}" 0 0 0 "${1#*x}" 0 0 0 2>/dev/null || true
  xrandr --addmode "$output" "$1" 2>/dev/null || true
  xrandr --output "$output" --mode "$1" --fb "$1" || fail "the X server cannot change its resolution to $1"
}

# add_monitor NAME WxH+X+Y [OUTPUT]: a RandR monitor, which clients see as one
# screen; the one that takes the output is the primary one.
add_monitor() {
  local width height x y
  IFS=x+ read -r width height x y <<<"$2"
  xrandr --setmonitor "$1" "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$x+$y" "${3:-none}" >/dev/null ||
    fail "the X server makes no monitor $1"
}

case $scenario in
scaled | from-file)
  start_xvfb
  if [ "$scenario" = from-file ]; then
    mkdir "$work/config/vantor"
    printf '[display]\nscale=%s\n' "$mode" >"$work/config/vantor/vantor.conf"
    start_game
  else
    start_game --scale="$mode"
  fi
  focus Form2
  wait_for_screen scaled_title_shown
  # Where the start picture's middle would be unscaled: on a band or on the
  # background when scaled, so nothing happens.
  if [ "$mode" != none ]; then
    read -r x y < <(on_title 233 487)
    if [ "$x" -ne 233 ] || [ "$y" -ne 487 ]; then
      click_at 233 487
      # Nothing to wait for: a wrong start would show the game within this second.
      sleep 1
      [ -n "$(find_windows Form2)" ] && [ -z "$(find_windows Form1)" ] || fail "a click beside the scaled start picture started the game"
    fi
  fi
  click_start
  wait_until_gone Form2
  focus Form1
  wait_for_screen scaled_frame_shown
  # The cross-hair and Escape still work as unscaled: back to the title.
  xdotool key Escape
  wait_for_screen scaled_title_shown
  ;;

resized)
  start_xvfb
  use_screen "$from_screen" "$9" "${10}"
  start_game --scale="$mode"
  focus Form2
  wait_for_screen scaled_title_shown
  set_resolution "$screen"
  use_screen "$screen" "$6" "$7"
  wait_for_screen scaled_title_shown
  click_start
  wait_until_gone Form2
  focus Form1
  wait_for_screen scaled_frame_shown
  set_resolution "$from_screen"
  use_screen "$from_screen" "$9" "${10}"
  wait_for_screen scaled_frame_shown
  xdotool key Escape
  wait_for_screen scaled_title_shown
  ;;

monitor-gone)
  start_xvfb
  add_monitor primary "$screen+0+0" "$(e2e_output)"
  add_monitor beside "$from_screen"
  use_screen "$from_screen" "$9" "${10}"
  start_game --scale="$mode" --screen=beside
  focus Form2
  wait_for_screen scaled_title_shown
  click_start
  wait_until_gone Form2
  focus Form1
  wait_for_screen scaled_frame_shown
  xrandr --delmonitor beside
  use_screen "$screen" "$6" "$7"
  wait_for_screen scaled_frame_shown
  xdotool key Escape
  wait_for_screen scaled_title_shown
  # The start picture takes clicks at its new place.
  click_start
  wait_until_gone Form2
  wait_for_screen scaled_frame_shown
  ;;

bad-file)
  mkdir -p "$work/config/vantor"
  printf '[display]\nscale=huge\n' >"$work/config/vantor/vantor.conf"
  start_xvfb
  start_game
  focus Form2
  wait_for_screen title_shown
  # Killed, the program's status is that of the signal: not a failure here.
  stop_program "$APP_PID" || true
  [ "$(grep -c vantor.conf "$E2E_LOGS/ProjectVantor.log")" -eq 1 ] || fail "not one line about the bad value: $(cat "$E2E_LOGS/ProjectVantor.log")"
  grep -q "scale: 'huge'" "$E2E_LOGS/ProjectVantor.log" || fail "the line does not name the bad value"
  : >"$E2E_LOGS/ProjectVantor.log"
  rm "$work/config/vantor/vantor.conf"
  mkdir "$work/config/vantor/vantor.conf"
  start_game
  focus Form2
  wait_for_screen title_shown
  stop_program "$APP_PID" || true
  [ "$(grep -c vantor.conf "$E2E_LOGS/ProjectVantor.log")" -eq 1 ] || fail "not one line about the folder: $(cat "$E2E_LOGS/ProjectVantor.log")"
  ;;

bad-option)
  status=0
  err=$("$program" --scale=huge 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "a bad --scale ended with status $status"
  [ "$err" = "ProjectVantor: 'huge' is not a value of --scale (one of none, integer, fit)" ] || fail "a bad --scale printed '$err'"
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario $screen $mode"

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
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
assets=$2
scenario=$3
screen=${4:-1920x1080}
mode=${5:-none}
export XVFB_SCREEN=$screen
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=screens.sh
. "$here/screens.sh"

IFS=, read -r game_left game_top game_right game_bottom <<<"${6:-0,0,1300,800}"
IFS=, read -r title_left title_top title_right title_bottom <<<"${7:-0,0,1024,768}"
screen_width=${screen%x*}
screen_height=${screen#*x}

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
  [ "$2" -lt 4 ] || checks+=("$(($2 - 3)) $middle_y $colour left band")
  [ "$3" -lt 4 ] || checks+=("$middle_x $(($3 - 3)) $colour top band")
  [ $((screen_width - $4)) -lt 4 ] || checks+=("$(($4 + 2)) $middle_y $colour right band")
  [ $((screen_height - $5)) -lt 4 ] || checks+=("$middle_x $(($5 + 2)) $colour bottom band")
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
  read -r x y < <(on_title 233 487)
  click_at "$x" "$y"
  wait_until_gone Form2
  focus Form1
  wait_for_screen scaled_frame_shown
  # The cross-hair and Escape still work as unscaled: back to the title.
  xdotool key Escape
  wait_for_screen scaled_title_shown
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

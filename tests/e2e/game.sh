#!/usr/bin/env bash
# End-to-end tests of the game program on a private X server.
#   game.sh PROGRAM ASSETS SCENARIO
# Each scenario runs the real program in a working folder of its own with
# small level files written here, drives it with xdotool and checks the
# screen's pixels and the progress file's bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"

program=$1
assets=$2
scenario=$3

# One enemy record: ten number lines with CR LF.
enemy() {
  printf '%s\r\n' "$@"
}
# Parked at the bottom right: the level never ends and nothing is hit.
calm_level() { enemy 1200 600 100 0 0 0 0 0 0 -1; }
# Starts at x -90 flying left: the first frame ends the level.
quick_level() { enemy -90 600 100 0 -20 0 0 0 0 -1; }

work=$(mktemp -d)
cleanup_work() { rm -rf "$work"; }
mkdir "$work/Levels" "$work/User"

start_xvfb
trap 'stop_xvfb; cleanup_work' EXIT

start_game() {
  (cd "$work" && exec "$program") &
  APP_PID=$!
}

# wait_for_exit: sets EXIT_STATUS to the program's exit status; fails after 10 s.
# Not for a command substitution: only this shell can wait for the program.
wait_for_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      EXIT_STATUS=0
      wait "$APP_PID" || EXIT_STATUS=$?
      APP_PID=
      return 0
    fi
    sleep 0.1
  done
  fail "the game is still running"
}

# wait_until_gone NAME: no visible window of that name is left.
wait_until_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "window $1 is still shown"
}

click_at() {
  xdotool mousemove --sync "$1" "$2" click 1
}

# focus NAME: gives the keyboard to the window (there is no window manager).
focus() {
  local id
  id=$(wait_for_window "$1") || fail "no window $1"
  xdotool windowfocus --sync "$id"
}

# expect_full_screen NAME: the window lies at (0, 0) and covers the 1920 x 1080 screen.
expect_full_screen() {
  local id geometry
  id=$(wait_for_window "$1") || fail "no window $1"
  geometry=$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
  [ "$geometry" = "X=0 Y=0 WIDTH=1920 HEIGHT=1080 " ] || fail "window $1 does not fill the screen: $geometry"
}

start_picture() { click_at $((72 + 161)) $((416 + 71)); }
exit_picture() { click_at $((64 + 161)) $((576 + 71)); }

# expect_pixels FILE CHECK...: each CHECK is "X Y r,g,b WHAT"; one ImageMagick
# run reads them all.
expect_pixels() {
  local file=$1 format="" check x y want what got i=0
  shift
  for check in "$@"; do
    read -r x y _ <<<"$check"
    format+="%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]\n"
  done
  mapfile -t got < <(convert "$file" -format "$format" info:)
  for check in "$@"; do
    read -r x y want what <<<"$check"
    [ "${got[$i]:-}" = "$want" ] || fail "$what: pixel ($x, $y) is ${got[$i]:-unreadable}, expected $want"
    i=$((i + 1))
  done
}

# bright_share FILE WxH+X+Y: the share of pixels in the area brighter than a quarter.
bright_share() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 25% -format '%[fx:mean]' info:
}

# yellow_count FILE WxH+X+Y: pixels in the area that are clearly yellow.
yellow_count() {
  convert "$1" -crop "$2" +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# expect_progress BYTES-AS-PRINTF WHAT: waits up to 5 s for the progress file to hold exactly these bytes.
expect_progress() {
  local want
  want=$(mktemp)
  printf "$1" >"$want"
  for _ in $(seq 50); do
    cmp -s "$want" "$work/User/Userdata.usd" && { rm -f "$want"; return 0; }
    sleep 0.1
  done
  rm -f "$want"
  fail "$2: progress file is $(od -An -c "$work/User/Userdata.usd")"
}

shot=$work/screen.png

# retry TRIES COMMAND...: runs the command until it succeeds, 0.2 s apart.
# The screen is checked this way: a busy machine may show a frame late.
retry() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# A frame has been shown: the full health bar is there. Leaves the screenshot in $shot.
frame_shown() {
  screenshot "$shot"
  [ "$(pixel_at "$shot" 500 758)" = "0,255,0" ]
}

# Starts the game from the title at level 1 of 10 and waits for its first frames.
start_playing() {
  printf '1\r\n10' >"$work/User/Userdata.usd"
  start_game
  focus Form2
  start_picture
  wait_until_gone Form2
  focus Form1
  retry 25 frame_shown || fail "no frame shown"
}

# The title's three pictures unscaled at their places: the background where the
# two word pictures leave it uncovered, and the word pictures whole. Sets $why.
title_shown() {
  local placed differing
  screenshot "$shot"
  for placed in "title-background.jpg 1024x416+0+0 1024x416+0+0" "title-background.jpg 630x352+394+416 630x352+394+416" \
                "title-play.jpg 322x143+72+416 322x143+0+0" "title-exit.jpg 322x143+64+576 322x143+0+0"; do
    set -- $placed
    convert "$shot" -crop "$2" +repage "$work/shown.png"
    convert "$assets/$1" -crop "$3" +repage "$work/picture.png"
    differing=$(compare -metric AE -fuzz 4% "$work/shown.png" "$work/picture.png" null: 2>&1 || true)
    [ "${differing%% *}" -lt 100 ] 2>/dev/null || { why="$1 is not shown at $2 ($differing pixels differ)"; return 1; }
  done
}

# The mission-accomplished picture is at (350, 300) and nowhere beside it. Sets $why.
message_shown() {
  screenshot "$shot"
  local at_message beside
  at_message=$(yellow_count "$shot" 200x120+350+300)
  beside=$(yellow_count "$shot" 200x120+700+300)
  why="$at_message yellow pixels at (350, 300), $beside beside it"
  [ "$at_message" -gt 300 ] && [ "$beside" -eq 0 ]
}

message_gone() {
  screenshot "$shot"
  [ "$(yellow_count "$shot" 200x120+350+300)" -eq 0 ]
}

# The game window shows only its own colour.
button_face_shown() {
  screenshot "$shot"
  [ "$(pixel_at "$shot" 600 400)" = "240,240,240" ]
}

case $scenario in
title)
  start_game
  expect_full_screen Form2
  retry 25 title_shown || fail "$why"
  expect_pixels "$shot" "1500 300 0,0,0 right of the background" "300 1000 0,0,0 below the background"
  ;;

start)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  expect_full_screen Form1
  checks=(
    # Full health: the bar from x 24 to 1023 on rows 748 to 767, outlined in black.
    "500 758 0,255,0 health bar"
    "1020 760 0,255,0 health bar's right end"
    "24 758 0,0,0 health bar's outline"
    "1023 758 0,0,0 health bar's outline"
    # Beyond the back buffer the window keeps the button-face colour.
    "1600 400 240,240,240 right of the frame"
    "400 900 240,240,240 below the frame"
  )
  # Six torpedo cells, 75 pixels apart from x 275, on rows 700 to 729.
  for cell in 1 2 3 4 5 6; do
    left=$((200 + 75 * cell))
    checks+=("$((left + 37)) 715 0,0,255 torpedo cell $cell" "$left 715 0,0,0 outline of torpedo cell $cell")
  done
  expect_pixels "$shot" "${checks[@]}"
  [ "$(pixel_at "$shot" $((725 + 37)) 715)" != "0,0,255" ] || fail "a seventh torpedo cell"
  ;;

move)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  # The hull spans rows 35 to 63 of the ship's 100 x 100 picture at (30, 200).
  before=$(bright_share "$shot" 90x25+32+237)
  xdotool keydown Down
  sleep 1
  xdotool keyup Down
  # About 20 steps of 10 pixels: the hull has left its place for somewhere
  # between rows 300 and 700.
  ship_moved() {
    screenshot "$work/moved.png"
    after=$(bright_share "$work/moved.png" 90x25+32+237)
    lower=$(bright_share "$work/moved.png" 90x400+32+300)
    awk -v b="$before" -v a="$after" -v l="$lower" 'BEGIN { exit !(b > 0.3 && a < 0.1 && l > 0.02) }'
  }
  retry 10 ship_moved \
    || fail "the ship did not move down (bright share at its start $before before, $after after; $lower below)"
  ;;

level-end)
  quick_level >"$work/Levels/LevVTR1.lvl"
  calm_level >"$work/Levels/LevVTR2.lvl"
  start_playing
  retry 25 message_shown || fail "no mission-accomplished picture: $why"
  expect_progress '1\r\n10' "before Enter"
  xdotool key Return
  expect_progress '2\r\n10' "after Enter"
  retry 25 message_gone || fail "the picture stays after Enter"
  ;;

escape)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  xdotool key Escape
  wait_for_window Form2 >/dev/null || fail "Escape does not show the title"
  wait_until_gone Form1
  expect_progress '1\r\n10' "after Escape"
  # The game can be started again from the title.
  focus Form2
  start_picture
  wait_for_window Form1 >/dev/null || fail "no second start"
  ;;

exit)
  start_game
  focus Form2
  exit_picture
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  ;;

exit-while-playing)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  xdotool key Escape
  focus Form2
  exit_picture
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  expect_progress '1\r\n10' "after the exit"
  ;;

missing-level)
  printf '2\r\n10' >"$work/User/Userdata.usd"
  start_game
  focus Form2
  start_picture
  box=$(wait_for_window Projectvantor) || fail "no error box"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_until_gone Projectvantor
  focus Form1
  retry 25 button_face_shown || fail "the game window does not show its own colour"
  expect_pixels "$shot" "600 400 240,240,240 game window with no play" "1600 900 240,240,240 game window with no play"
  xdotool key Escape
  wait_for_window Form2 >/dev/null || fail "Escape does not lead back to the title"
  wait_until_gone Form1
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario"

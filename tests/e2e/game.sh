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
# shellcheck source=screens.sh
. "$here/screens.sh"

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

# Every lookup of the program's windows goes through these names.
TITLE_WINDOW=Form2
GAME_WINDOW=Form1
ERROR_BOX=Projectvantor

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
shot=$work/screen.png
# The player's settings file, which a scenario may write.
export XDG_CONFIG_HOME=$work/config
settings_file=$XDG_CONFIG_HOME/vantor/vantor.conf
mkdir -p "$(dirname "$settings_file")"

start_xvfb

# start_game [OPTION]...
start_game() {
  start_program ProjectVantor "$work" "$program" "$@"
}

# expect_full_screen NAME: the window lies at (0, 0) and covers the 1920 x 1080 screen.
expect_full_screen() {
  local id geometry
  id=$(wait_for_window "$1") || fail "no window $1"
  geometry=$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
  [ "$geometry" = "X=0 Y=0 WIDTH=1920 HEIGHT=1080 " ] || fail "window $1 does not fill the screen: $geometry"
}


# bright_share FILE WxH+X+Y: the share of pixels in the area brighter than a quarter.
bright_share() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 25% -format '%[fx:mean]' info:
}

# yellow_count FILE WxH+X+Y: pixels in the area that are clearly yellow.
yellow_count() {
  convert "$1" -crop "$2" +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# progress_is BYTES-AS-PRINTF WHAT: waits for the progress file to hold exactly these bytes.
progress_is() {
  wait_for_bytes "$work/User/Userdata.usd" "$(printf "$1" | od -An -v -tx1 | tr -d ' \n')" "$2"
}


# Starts the game from the title at level 1 of 10 and waits for its first frames.
start_playing() {
  printf '1\r\n10' >"$work/User/Userdata.usd"
  start_game
  focus "$TITLE_WINDOW"
  start_picture
  wait_until_gone "$TITLE_WINDOW"
  focus "$GAME_WINDOW"
  WHY="no frame with the full health bar"
  wait_for_screen frame_shown
}


# The mission-accomplished picture is at (350, 300) and nowhere beside it. Sets WHY.
message_shown() {
  screenshot "$shot"
  local at_message beside
  at_message=$(yellow_count "$shot" 200x120+350+300)
  beside=$(yellow_count "$shot" 200x120+700+300)
  WHY="$at_message yellow pixels at (350, 300), $beside beside it"
  [ "$at_message" -gt 300 ] && [ "$beside" -eq 0 ]
}

# level_end_picture_is PICTURE: the level-end frame of PICTURE (one of the
# messages sheets in the assets) is what lies at (350, 300): drawing its opaque
# pixels over the screen there changes next to nothing. Sets WHY.
level_end_picture_is() {
  local differing
  screenshot "$shot"
  convert "$shot" -crop 200x120+350+300 +repage "$work/shown.png"
  convert "$assets/$1" -crop 200x120+0+0 +repage "$work/picture.png"
  convert "$work/shown.png" "$work/picture.png" -composite "$work/drawn.png"
  differing=$(compare -metric AE -fuzz 4% "$work/shown.png" "$work/drawn.png" null: 2>&1 || true)
  WHY="$1 differs from the level-end picture in $differing pixels"
  [ "${differing%% *}" -lt 50 ] 2>/dev/null
}

message_gone() {
  screenshot "$shot"
  [ "$(yellow_count "$shot" 200x120+350+300)" -eq 0 ]
}


# The ship's hull spans rows 35 to 63 of its 100 x 100 picture at x 30.
# hull_share Y: how much of the hull's band is bright with the ship at Y.
hull_share() {
  bright_share "$shot" "90x25+32+$(($1 + 37))"
}

# The ship rests at the top, where Up stops it, and has left its start at y 200.
ship_at_top() {
  screenshot "$shot"
  local top start
  top=$(hull_share 0) start=$(hull_share 200)
  WHY="the ship did not reach the top (bright share of the hull's band $top at the top, $start at the start)"
  awk -v t="$top" -v s="$start" 'BEGIN { exit !(t > 0.3 && s < 0.1) }'
}

case $scenario in
title)
  start_game
  expect_full_screen "$TITLE_WINDOW"
  wait_for_screen title_shown
  expect_pixels "$shot" "1500 300 0,0,0 right of the background" "300 1000 0,0,0 below the background"
  ;;

title-en)
  start_game --language=en
  LANGUAGE_SUFFIX=-en
  wait_for_screen title_shown
  ;;

start)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  expect_full_screen "$GAME_WINDOW"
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
  # The surfaces live in memory shared with the X server, where it has MIT-SHM.
  shared=$(grep -c -E 'memfd:surface|SYSV' "/proc/$APP_PID/maps" || true)
  if [[ "${XVFB_ARGS:-}" == *"-extension MIT-SHM"* ]]; then
    [ "$shared" -eq 0 ] || fail "shared surfaces on a server without MIT-SHM"
  else
    [ "$shared" -gt 0 ] || fail "no surface in shared memory"
  fi
  ;;

move)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  # At the start (30, 200) the hull is there and the top is dark.
  [ "$(awk -v t="$(hull_share 0)" -v s="$(hull_share 200)" 'BEGIN { print (t < 0.1 && s > 0.3) }')" = 1 ] ||
    fail "the ship is not at its start: hull band $(hull_share 200) at y 200, $(hull_share 0) at the top"
  # Held, Up moves the ship 10 pixels a step until it stops at the top.
  xdotool keydown Up
  wait_for_screen ship_at_top
  xdotool keyup Up
  ;;

level-end)
  quick_level >"$work/Levels/LevVTR1.lvl"
  calm_level >"$work/Levels/LevVTR2.lvl"
  start_playing
  wait_for_screen message_shown
  progress_is '1\r\n10' "before Enter"
  xdotool key Return
  progress_is '2\r\n10' "after Enter"
  WHY="the picture stays after Enter"
  wait_for_screen message_gone
  ;;

level-end-en-from-file)
  # English from the settings file alone: the title and the level-end picture.
  printf '[game]\nlanguage=en\n' >"$settings_file"
  quick_level >"$work/Levels/LevVTR1.lvl"
  printf '1\r\n10' >"$work/User/Userdata.usd"
  start_game
  LANGUAGE_SUFFIX=-en
  wait_for_screen title_shown
  focus "$TITLE_WINDOW"
  start_picture
  wait_for_screen message_shown
  wait_for_screen level_end_picture_is messages-en.png
  ! level_end_picture_is messages.png || fail "the level-end picture is the Russian one too"
  ;;

expose)
  # The picture drawn once on the stopped game window comes back when the
  # window is shown again: the surface is retained.
  quick_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  wait_for_screen message_shown
  id=$(wait_for_window "$GAME_WINDOW")
  xdotool windowunmap --sync "$id"
  xdotool windowmap --sync "$id"
  wait_for_screen message_shown
  WHY="the frame is gone after the window was shown again"
  wait_for_screen frame_shown
  ;;

escape)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  xdotool key Escape
  wait_for_window "$TITLE_WINDOW" >/dev/null || fail "Escape does not show the title"
  wait_until_gone "$GAME_WINDOW"
  progress_is '1\r\n10' "after Escape"
  # The game can be started again from the title.
  focus "$TITLE_WINDOW"
  start_picture
  wait_for_window "$GAME_WINDOW" >/dev/null || fail "no second start"
  ;;

exit)
  start_game
  focus "$TITLE_WINDOW"
  exit_picture
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  ;;

exit-while-playing)
  calm_level >"$work/Levels/LevVTR1.lvl"
  start_playing
  xdotool key Escape
  focus "$TITLE_WINDOW"
  exit_picture
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
  progress_is '1\r\n10' "after the exit"
  ;;

box)
  # A line of level 2 is no number: the message comes up over the full-screen
  # game after Enter, which the player can answer from the keyboard at once.
  quick_level >"$work/Levels/LevVTR1.lvl"
  enemy 1200 600 1x0 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR2.lvl"
  start_playing
  game=$(wait_for_window "$GAME_WINDOW") || fail "no game window"
  wait_for_screen message_shown
  xdotool key Return
  expect_box_up "$ERROR_BOX"
  close_box_to "$ERROR_BOX" "$game"
  expect_full_screen "$GAME_WINDOW"
  # The keys reach the game again: Escape leads back to the title.
  xdotool key Escape
  wait_for_window "$TITLE_WINDOW" >/dev/null || fail "Escape does not lead back to the title"
  # What the desktop shows of the windows: the program's name, and a class
  # that groups them with the launcher.
  title=$(wait_for_window "$TITLE_WINDOW") || fail "no title window"
  for id in "$title" "$game"; do
    names=$(xprop -id "$id" WM_NAME WM_CLASS | tr '\n' ' ')
    [ "$names" = 'WM_NAME(STRING) = "Vantor" WM_CLASS(STRING) = "vantor", "Vantor" ' ] || fail "window names: $names"
  done
  ;;

missing-level)
  printf '2\r\n10' >"$work/User/Userdata.usd"
  start_game
  focus "$TITLE_WINDOW"
  start_picture
  focus "$ERROR_BOX"
  # Enter goes down in the box and comes up in the game window, as a player's
  # key does: its release must not try the missing level again. (Held that
  # long, the key would repeat into the game window: the server is told not to.)
  xset r off
  xdotool keydown Return
  wait_until_gone "$ERROR_BOX"
  focus "$GAME_WINDOW"
  xdotool keyup Return
  wait_for_screen button_face_shown
  ! wait_until 3 e2e_window_shown "$ERROR_BOX" >/dev/null || fail "the Enter that closed the box showed it again"
  xdotool key Escape
  wait_for_window "$TITLE_WINDOW" >/dev/null || fail "Escape does not lead back to the title"
  wait_until_gone "$GAME_WINDOW"
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario"

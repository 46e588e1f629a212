#!/usr/bin/env bash
# The game under a file-size limit of three bytes, below the five of its
# progress file:
#   file-size-limit.sh PROGRAM ASSETS
# It starts and shows its windows, its surfaces in System V shared memory
# since the limit refuses the memfd way, and Enter after a level's end shows
# the error box, leaving the old progress byte for byte with nothing beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=screens.sh
. "$here/screens.sh"

program=$1
assets=$2

# screens.sh keeps its crops in $work; the game plays in $folder, so that
# nothing but the game's own files is there.
work=$(mktemp -d)
folder=$(mktemp -d)
on_exit 'rm -rf "$work" "$folder"'
shot=$work/screen.png
mkdir "$folder/Levels" "$folder/User"
# Level 1 ends with its first frame: its one enemy starts off screen flying left.
printf '%s\r\n' -90 600 100 0 -20 0 0 0 0 -1 >"$folder/Levels/LevVTR1.lvl"
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$folder/Levels/LevVTR2.lvl"
printf '1\r\n10' >"$folder/User/Userdata.usd"
progress=$(hex_of "$folder/User/Userdata.usd")

TITLE_WINDOW=Form2
GAME_WINDOW=Form1
ERROR_BOX=Projectvantor

# The level-end picture: clearly yellow pixels at (350, 300).
message_shown() {
  local yellow
  screenshot "$shot"
  yellow=$(convert "$shot" -crop 200x120+350+300 +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  WHY="$yellow yellow pixels where the level-end picture goes"
  [ "$yellow" -gt 300 ]
}

start_xvfb
# Only the game runs under the limit, and with the limit's signal at its
# default whatever this test inherited; screenshots and tools run without it.
start_program ProjectVantor "$folder" env --default-signal=XFSZ prlimit --fsize=3 "$program"
focus "$TITLE_WINDOW"
wait_for_screen title_shown

start_picture
wait_until_gone "$TITLE_WINDOW"
game=$(wait_for_window "$GAME_WINDOW") || fail "no game window"
focus_window "$game"
wait_for_screen message_shown
! grep -q 'memfd:surface' "/proc/$APP_PID/maps" || fail "a surface in memory the limit should have refused"
[ "$(grep -c SYSV "/proc/$APP_PID/maps" || true)" -gt 0 ] || fail "no surface in System V shared memory"

xdotool key Return
expect_box_up "$ERROR_BOX"
[ "$(hex_of "$folder/User/Userdata.usd")" = "$progress" ] ||
  fail "the progress file holds $(hex_of "$folder/User/Userdata.usd") after the failed save"
[ "$(ls -A "$folder/User")" = Userdata.usd ] || fail "beside the progress file: $(ls -A "$folder/User")"
[ "$(ls -A "$folder" | tr '\n' ' ')" = "Levels User " ] || fail "in the game's folder: $(ls -A "$folder")"
close_box_to "$ERROR_BOX" "$game"

# The game goes on: Escape leads back to the title.
xdotool key Escape
wait_for_window "$TITLE_WINDOW" >/dev/null || fail "Escape does not lead back to the title"
kill -0 "$APP_PID" 2>/dev/null || fail "the game has ended"
echo "ok: file-size limit"

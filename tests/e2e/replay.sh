#!/usr/bin/env bash
# End-to-end tests of replays on a private X server, with busy loops on every core.
#   replay.sh PROGRAM SCENARIO
# played-MOTION: a level played by keys leaves one replay; the program shows
# it with --motion=MOTION and its last frame is the run's, pixel for pixel,
# and nothing is written. bad-file: a file that is no replay is one line,
# status 2 and no window.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=busy-load.sh
. "$here/busy-load.sh"

program=$1
scenario=$2

GAME_WINDOW=Form1
TITLE_WINDOW=Form2

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
printf '1\r\n10' >"$work/User/Userdata.usd"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
replays=$XDG_DATA_HOME/vantor/replays
shot=$work/screen.png

# One enemy record: ten number lines with CR LF.
enemy() { printf '%s\r\n' "$@"; }
# Two ships that fire at the ship's height as they pass; the second one,
# last in the file, leaves the screen after about seven seconds and ends the
# level, well after the keys below: keys after the level's end are no part of
# its replay, and P would start the frame tick again.
{
  enemy 1000 200 100 0 -20 0 5 5 2 8
  enemy 2600 400 400 1 -20 0 5 5 2 8
} >"$work/Levels/LevVTR1.lvl"

start_xvfb
start_busy_load
on_exit stop_busy_load

# The level-end picture at (350, 300). Sets WHY.
yellow_count() {
  convert "$1" -crop "$2" +repage -fx 'r>0.6 && g>0.5 && b<0.4 ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}
level_ended() {
  screenshot "$shot"
  local at_message
  at_message=$(yellow_count "$shot" 200x120+350+300)
  WHY="$at_message yellow pixels at the level-end picture's place"
  [ "$at_message" -gt 300 ]
}

replay_count() { find "$replays" -maxdepth 1 -name '*_level-1.replay' 2>/dev/null | wc -l; }

# e2e_same_screen FILE: the screen now is FILE, pixel for pixel. Sets WHY.
e2e_same_screen() {
  screenshot "$work/now.png"
  local differing
  differing=$(compare -metric AE "$1" "$work/now.png" null: 2>&1 || true)
  WHY="the screen differs from the run's last frame in $differing pixels"
  [ "$differing" = 0 ]
}

case $scenario in
played-*)
  motion=${scenario#played-}
  printf '[display]\nmotion=%s\n' "$motion" | { mkdir -p "$XDG_CONFIG_HOME/vantor" && cat >"$XDG_CONFIG_HOME/vantor/vantor.conf"; }
  start_program ProjectVantor "$work" "$program" --mute
  focus "$TITLE_WINDOW"
  click_at $((72 + 161)) $((416 + 71))
  wait_until_gone "$TITLE_WINDOW"
  focus "$GAME_WINDOW"
  # Up and Space held a while, a torpedo, a pause, then down to the bottom.
  xdotool keydown Up keydown space
  sleep 0.7
  xdotool key alt
  xdotool keyup Up keyup space
  xdotool key p
  sleep 0.4
  xdotool key p
  xdotool keydown Down
  sleep 0.6
  xdotool keyup Down
  wait_for_screen level_ended
  wait_until "$E2E_WAIT" test "$(replay_count)" = 1 || fail "no replay of level 1 in $replays"
  # The picture stays: the last frame of the run.
  screenshot "$work/run.png"
  # Escape after the level's end records nothing more; the title's lower picture quits.
  xdotool key Escape
  focus "$TITLE_WINDOW"
  click_at $((64 + 161)) $((576 + 71))
  wait_for_exit
  progress=$(hex_of "$work/User/Userdata.usd")
  before=$(stat -c %y "$work/User/Userdata.usd")
  file=$(find "$replays" -name '*.replay')
  head -n 1 "$file" | grep -qx 'vantor-replay 1' || fail "the replay does not start with its magic line"

  # Shown again in the same motion mode: the same last frame, and nothing written.
  start_program ProjectVantor "$work" "$program" --mute --replay "$file"
  focus "$GAME_WINDOW"
  wait_for_screen e2e_same_screen "$work/run.png"
  # P pauses and resumes and other keys do nothing at the end; Escape ends the program.
  xdotool key p key Down key space
  e2e_same_screen "$work/run.png" || fail "after keys at the end: $WHY"
  xdotool key Escape
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"
  [ "$(hex_of "$work/User/Userdata.usd")" = "$progress" ] || fail "the progress file changed"
  after=$(stat -c %y "$work/User/Userdata.usd")
  [ "$after" = "$before" ] || fail "the progress file was written"
  [ "$(replay_count)" = 1 ] || fail "watching recorded another replay"
  ;;

bad-file)
  printf 'vantor-replay 1\nversion 0\n' >"$work/cut.replay"
  status=0
  (cd "$work" && "$program" --replay cut.replay) >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "status $status for a cut replay"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "not one line: $(cat "$work/err")"
  grep -q '^ProjectVantor: cut.replay: ' "$work/err" || fail "the line does not name the file: $(cat "$work/err")"
  [ -z "$(find_windows "$GAME_WINDOW")" ] || fail "a window opened"
  [ ! -e "$replays" ] || fail "something was written in $replays"
  ;;

*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "ok: $scenario"

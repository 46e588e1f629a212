#!/usr/bin/env bash
# End-to-end tests of the game's music through a private sound server with a
# null sink, whose monitor is recorded: digital silence is all zeros.
#   music.sh PROGRAM SCENARIO
# heard:     the title plays its piece, and a quiet level (an enemy parked out
#            of the way, no key pressed) plays its own.
# volume-0:  with [sound] music-volume=0 the sink records silence on the title
#            and in a quiet level, while a laser is still heard.
# muted:     with [sound] mute=true nothing is opened or heard on the title,
#            in a level or with a laser.
# Every scenario runs with a busy loop on every core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=busy-load.sh
. "$here/busy-load.sh"
# shellcheck source=sound-server.sh
. "$here/sound-server.sh"

program=$1
scenario=$2

case $scenario in
heard) settings="" ;;
volume-0) settings=$'[sound]\nmusic-volume=0\n' ;;
muted) settings=$'[sound]\nmute=true\n' ;;
*) fail "no scenario $scenario" ;;
esac
# The player's own music folder is empty: the game's pieces play.
prepare_sound_work "$settings"
# One enemy parked at the bottom right that never fires: the level never ends
# and nothing in it sounds.
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"

start_xvfb
start_sound_server "$work/pulse"
on_exit stop_busy_load
start_busy_load

(cd "$work" && exec "$program") 2>"$work/stderr" &
APP_PID=$!
on_exit "stop_program $APP_PID"
focus Form2

# A second of the sink's samples (44100 Hz, 16-bit mono).
second=88200
no_stream_for_two_seconds() {
  local deadline=$((EPOCHSECONDS + 2))
  while [ "$EPOCHSECONDS" -le "$deadline" ]; do
    ! streams_playing || return 1
    sleep 0.1
  done
}
health_bar_full() {
  screenshot "$work/shot.png"
  [ "$(pixel_at "$work/shot.png" 500 758)" = "0,255,0" ]
}
start_level() {
  click_at $((72 + 161)) $((416 + 71))
  focus Form1
  wait_until "$E2E_WAIT" health_bar_full || fail "no frame of the level shown"
  # The start picture's click has long been heard by then.
  sleep 1
}

case $scenario in
heard)
  wait_until "$E2E_WAIT" streams_playing || fail "no stream open on the title"
  sink_heard || fail "the title's music is not heard"
  start_level
  sink_heard || fail "a quiet level's music is not heard"
  ;;
volume-0)
  # The sound device is open by then, to tell whether there is one.
  wait_until "$E2E_WAIT" streams_playing || fail "no stream open on the title"
  peak=$(sink_peak "$second")
  [ "$peak" -eq 0 ] || fail "the title is heard with music-volume=0 (peak $peak)"
  start_level
  peak=$(sink_peak "$second")
  [ "$peak" -eq 0 ] || fail "a quiet level is heard with music-volume=0 (peak $peak)"
  xdotool keydown space
  sink_heard || fail "a laser is not heard with music-volume=0"
  xdotool keyup space
  ;;
muted)
  no_stream_for_two_seconds || fail "a stream opened on the muted title"
  start_level
  xdotool keydown space
  no_stream_for_two_seconds || fail "a stream opened in a muted level"
  peak=$(sink_peak "$second")
  xdotool keyup space
  [ "$peak" -eq 0 ] || fail "the muted game is heard (peak $peak)"
  ;;
esac

kill -0 "$APP_PID" || fail "the game ended while playing"
xdotool key Escape
focus Form2
click_at $((64 + 161)) $((576 + 71))
wait_for_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
[ ! -s "$work/stderr" ] || fail "the game printed: $(cat "$work/stderr")"
echo "ok: music $scenario"

#!/usr/bin/env bash
# End-to-end tests of the game's sound on a private X server with no sound
# device at all (no sound server to reach, no sound card) but, where the
# scenario starts one, a private sound server.
#   sound.sh PROGRAM SCENARIO
# no-device:    the game starts and plays as ever, with its shots, hits and
#               explosions, says once on standard error that it has no sound,
#               and ends normally.
# muted-env:    with VANTOR_MUTE=1 it does not look for a device and says nothing.
# muted-option: the same with --mute.
# dummy-device: on SDL's dummy output, which takes samples at the pace of a
#               real device: nothing is said, the device is open while shots
#               and explosions sound, closed once the title has been silent
#               a while, and opened again by the next game's sounds.
# sound-server: through a private sound server with a null sink: the same,
#               seen as the game's stream on the server, and the sink plays
#               the game's sounds; then the server is stopped in the middle
#               of a game, which goes on and says once that it has no sound.
# Every scenario runs with a busy loop on every core, and with the music off:
# these are the effects' checks (music.sh has the music's).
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

prepare_sound_work $'[sound]\nmusic=false\n'
start_xvfb

# Eight enemies flying into the ship's laser line while firing: every kind
# of sound is asked for within a few seconds. The last enemy, which ends the
# level once it has flown past, is three minutes away and never fires: the
# ship keeps firing, and sounding, however slowly the checks run.
{
  for i in 0 1 2 3 4 5 6 7; do
    printf '%s\r\n' $((1300 + 60 * i)) 180 100 0 -10 0 1 5 6 10
  done
  printf '%s\r\n' 40000 600 100 0 -10 0 0 0 0 1000000
} >"$work/Levels/LevVTR1.lvl"

# No sound server can be reached and none is started for us.
export PULSE_SERVER="unix:$work/no-server"
server=""
if [ "$scenario" = sound-server ]; then
  start_sound_server "$work/pulse"
  server=$SOUND_SERVER_PID
fi
options=()
case $scenario in
muted-env) export VANTOR_MUTE=1 ;;
muted-option) options=(--mute) ;;
dummy-device) export SDL_AUDIODRIVER=dummy ;;
esac
device_checks=""
[ "$scenario" != dummy-device ] && [ "$scenario" != sound-server ] || device_checks=1
on_exit stop_busy_load
start_busy_load

# Standard error alone, apart from the program's log.
(cd "$work" && exec "$program" "${options[@]}") 2>"$work/stderr" &
APP_PID=$!
on_exit "stop_program $APP_PID"

shot=$work/shot.png
health_bar_full() {
  screenshot "$shot"
  [ "$(pixel_at "$shot" 500 758)" = "0,255,0" ]
}
frames_change() {
  screenshot "$work/b.png"
  [ "$(compare -metric AE "$shot" "$work/b.png" null: 2>&1 || true)" != 0 ]
}
one_line_said() {
  [ "$(wc -l <"$work/stderr")" -ge 1 ]
}
# SDL feeds an open device from a thread of its own, named after it; a
# sound server lists the game's stream while it is open.
device_open() {
  if [ -n "$server" ]; then
    streams_playing
  else
    grep -qs '^SDLAudio' /proc/"$APP_PID"/task/*/comm
  fi
}
device_closed() {
  ! device_open
}

# Plays a while and goes back to the title: lasers, repeat lasers, a torpedo,
# hits and explosions; the enemies fire back. The fire key goes down with the
# first frame, before the enemies come near, however slowly the checks run.
focus Form2
click_at $((72 + 161)) $((416 + 71))
focus Form1
xdotool keydown space
wait_until "$E2E_WAIT" health_bar_full || fail "no frame shown"
wait_until "$E2E_WAIT" frames_change || fail "the frames stopped"
xdotool key alt
screenshot "$shot"
wait_until "$E2E_WAIT" frames_change || fail "the frames stopped"
[ -z "$device_checks" ] || wait_until "$E2E_WAIT" device_open || fail "no sound device open while playing"
if [ -n "$server" ]; then
  # The server's sink plays the shots and explosions, not silence.
  sink_heard || fail "the sound server's sink heard nothing of the game"
fi
xdotool keyup space
kill -0 "$APP_PID" || fail "the game ended while playing"
xdotool key Escape
focus Form2
[ "$scenario" != no-device ] || wait_until "$E2E_WAIT" one_line_said || fail "nothing said about the missing sound"

if [ -n "$device_checks" ]; then
  wait_until "$E2E_WAIT" device_closed || fail "the sound device stays open on a silent title"
  # The start picture's click and the new game's first sounds open it again.
  click_at $((72 + 161)) $((416 + 71))
  wait_until "$E2E_WAIT" device_open || fail "the sound device was not opened again"
  focus Form1
  if [ -n "$server" ]; then
    # The server goes away in the middle of the game, sounds keep being asked for.
    stop_program "$server"
    xdotool keydown space
    wait_until "$E2E_WAIT" one_line_said || fail "nothing said about the lost sound"
    screenshot "$shot"
    wait_until "$E2E_WAIT" frames_change || fail "the frames stopped once the sound server was gone"
    xdotool keyup space
  fi
  xdotool key Escape
  focus Form2
fi

# Out through the exit picture.
click_at $((64 + 161)) $((576 + 71))
wait_for_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"

lines=$(wc -l <"$work/stderr")
case $scenario in
no-device | sound-server)
  [ "$lines" -eq 1 ] && grep -q '^ProjectVantor: no sound: ' "$work/stderr" \
    || fail "expected one line about the missing sound, got: $(cat "$work/stderr")"
  ;;
muted-env | muted-option | dummy-device)
  [ "$lines" -eq 0 ] || fail "the game printed: $(cat "$work/stderr")"
  ;;
*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: sound $scenario"

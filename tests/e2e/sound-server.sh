# A private sound server with one null sink, "nothing", for the sound tests:
# sourced after xvfb.sh.
#   start_sound_server FOLDER: starts it with its files in FOLDER (made here),
#     points PULSE_SERVER at it and sets SOUND_SERVER_PID; it is stopped when
#     the test ends.
#   sink_peak BYTES: the largest sample, by size, of the next BYTES bytes the
#     sink plays (16-bit mono through its monitor); 0 is digital silence.
#   sink_heard: whether the sink plays anything louder than a whisper now,
#     listening until a loud sample comes or E2E_WAIT runs out.
#   streams_playing: whether any program has a stream open on the server.
#   prepare_sound_work SETTINGS: a fresh folder in $work, removed when the
#     test ends, where the game finds an empty Levels folder for the test's
#     level, a progress file at level 1 of 10 and SETTINGS as its settings
#     file; its own config, data and runtime folders are exported as XDG's.

start_sound_server() {
  local folder=$1
  mkdir -m 700 "$folder"
  printf '%s\n' 'load-module module-null-sink sink_name=nothing' 'set-default-sink nothing' \
    'load-module module-native-protocol-unix auth-anonymous=1' >"$folder/default.pa"
  XDG_RUNTIME_DIR=$folder HOME=$folder pulseaudio -n -F "$folder/default.pa" \
    --exit-idle-time=-1 --daemonize=no --log-target=stderr 2>"$E2E_LOGS/pulseaudio.log" &
  SOUND_SERVER_PID=$!
  on_exit 'stop_program "$SOUND_SERVER_PID"'
  export PULSE_SERVER="unix:$folder/pulse/native"
  sound_server_up() { [ -S "$folder/pulse/native" ]; }
  wait_until "$E2E_WAIT" sound_server_up || fail "the sound server did not start"
}

sink_peak() {
  { timeout "$E2E_WAIT" parec --device=nothing.monitor --format=s16le --channels=1 --raw 2>/dev/null || true; } |
    head -c "$1" | od -An -v -td2 -w2 | awk '{ a = $1 < 0 ? -$1 : $1; if (a > peak) peak = a } END { print peak + 0 }'
}

sink_heard() {
  local loud
  # However slowly the recorder starts, it listens until a loud sample comes.
  loud=$(timeout "$E2E_WAIT" parec --device=nothing.monitor --format=s16le --channels=1 --raw 2>/dev/null |
    od -An -v -td2 -w2 | awk '$1 > 1000 || $1 < -1000 { print "loud"; exit }') || true
  [ "$loud" = loud ]
}

streams_playing() {
  [ -n "$(pactl list short sink-inputs)" ]
}

prepare_sound_work() {
  work=$(mktemp -d)
  on_exit 'rm -rf "$work"'
  mkdir -p "$work/Levels" "$work/User" "$work/config/vantor" "$work/data" "$work/run"
  chmod 700 "$work/run"
  printf '1\r\n10' >"$work/User/Userdata.usd"
  printf '%s' "$1" >"$work/config/vantor/vantor.conf"
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
}

#!/usr/bin/env bash
# The sound figures, for scripts/figures, on a private sound server with a
# null sink, with a busy loop on every core:
#   - for each buffering (the stream's latency and request, in frames), the
#     latency the server reports for the stream while effects play (its
#     buffer plus its sink's, median and most), and the underruns it told of;
#   - the same through SDL's PulseAudio driver for each of SDL's periods, the
#     underruns read from the server's log;
#   - the sound device's CPU a second with the title's silence (the device
#     closed), effects alone, music alone, and effects with music.
# Goals: at most 30 ms of buffer and sink latency with no underrun; music at
# most 1% of one core more.
#   [SDL_PERIODS="256 512 1024"] [CPU_SECONDS=N] sound.sh BUILD-FOLDER WORK-FOLDER SECONDS [LATENCY:REQUEST ...]
# With no bufferings given, the game's own; without SDL_PERIODS, SDL's own
# (empty: none). CPU_SECONDS (SECONDS unless given; 0: none) for each CPU
# figure. Without pulseaudio, says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../..
build=$1
work=$2
seconds=$3
shift 3
stream=$build/tests/figures/sound_stream
music=$top/assets/music/level10.xm
# shellcheck source=../e2e/busy-load.sh
. "$here/../e2e/busy-load.sh"

command -v pulseaudio >/dev/null || { echo "no pulseaudio: no sound figures"; exit 0; }
folder=$work/sound-figures
mkdir -m 700 "$folder"
printf '%s\n' 'load-module module-null-sink sink_name=nothing' 'set-default-sink nothing' \
  'load-module module-native-protocol-unix auth-anonymous=1' >"$folder/default.pa"
XDG_RUNTIME_DIR=$folder HOME=$folder pulseaudio -n -F "$folder/default.pa" \
  --exit-idle-time=-1 --daemonize=no --log-target=stderr --log-level=debug >/dev/null 2>"$folder/log" &
server=$!
trap 'stop_busy_load || true; kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
until [ -S "$folder/pulse/native" ]; do
  kill -0 "$server" 2>/dev/null || { echo "no sound server: $(tail -1 "$folder/log")"; exit 0; }
  sleep 0.1
done
export PULSE_SERVER=unix:$folder/pulse/native

# The server's buffer and sink latency for the one stream, in microseconds,
# twice a second while $1 runs, from when it starts its count: a null sink
# that had nothing to play takes a new stream in after up to two seconds.
sample_latency() {
  sleep 3
  while kill -0 "$1" 2>/dev/null; do
    pactl list sink-inputs 2>/dev/null |
      awk '/Buffer Latency:/ { b = $3 } /Sink Latency:/ { s = $3 } END { if (b != "") print b + s }'
    sleep 0.5
  done
}

# The server's underruns of every stream since its log had $1 lines: once
# an underrun ends, it asks its sink to mix again. A stream starts as one.
underruns_since() {
  tail -n +"$(($1 + 1))" "$folder/log" | grep -c 'rewind due to end of underrun' || true
}

latency_line() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no latency read"; exit }
    printf "buffer + sink latency median %.1f ms, most %.1f ms", v[int((NR + 1) / 2)] / 1000, v[NR] / 1000 }'
}

# Plays "$@" through the stream program for the figures' seconds while the
# latency is sampled: its output is left in $folder/out, the latency in
# $folder/latency and in $underruns those the server logged meanwhile, the
# stream's own start not counted.
measure_stream() {
  local lines pid sampler
  lines=$(wc -l <"$folder/log")
  ${SOUND_RUN:-} "$stream" "$seconds" "$@" >"$folder/out" 2>&1 &
  pid=$!
  sample_latency "$pid" >"$folder/latency" &
  sampler=$!
  wait "$pid" || true
  wait "$sampler" || true
  underruns=$(($(underruns_since "$lines") - 1))
}

start_busy_load
echo "== sound server latency and underruns, effects with music, busy loops on $(nproc) cores, ${seconds} s each"
[ $# -gt 0 ] || set -- ""
for buffering in "$@"; do
  args=(effects music "$music")
  [ -z "$buffering" ] || args+=(buffer "${buffering%:*}" "${buffering#*:}")
  measure_stream "${args[@]}"
  echo "$(cat "$folder/out") ($underruns in the server's log); $(latency_line <"$folder/latency")"
done
sdl_period=$(sed -n 's/.*ChosenPeriod = \([0-9]*\);.*/\1/p' "$top/src/platform/sound/device/SdlOutput.h")
for period in ${SDL_PERIODS-$sdl_period}; do
  SDL_AUDIODRIVER=pulseaudio measure_stream effects music "$music" sdl "$period"
  echo "$(cat "$folder/out"), $underruns underruns; $(latency_line <"$folder/latency")"
done
echo "load average meanwhile: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
stop_busy_load || true

cpu_seconds=${CPU_SECONDS:-$seconds}
[ "$cpu_seconds" -gt 0 ] || exit 0
echo "== the sound device's CPU, ${cpu_seconds} s each (goal: music at most 1% of one core more)"
for what in "silence:" "effects:effects" "music:music $music" "effects with music:effects music $music"; do
  # shellcheck disable=SC2086
  echo "${what%%:*}: $("$stream" "$cpu_seconds" ${what#*:} 2>&1)"
done
echo "load average meanwhile: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"

#!/usr/bin/env bash
# The display modes' cost, for scripts/figures: on private X servers of
# 1920 x 1080 and 3840 x 2160, first the present step alone in each way of
# scaling (the server's RENDER extension, or a scaler in the program), then the
# game on a busy level in each mode, the same run: CPU of the game and of the
# X server per frame, as multiples of one 1300 x 800 memcpy, and the two
# together per screen pixel shown over what the unscaled mode spends.
# Goal: scaled at most 1.5 times the unscaled mode per screen pixel shown.
#   display.sh BUILD-FOLDER WORK-FOLDER SECONDS-OF-PLAY
# WORK-FOLDER holds the busy level and a progress file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
work=$2
seconds=$3
game=$build/ProjectVantor
clock_ticks=$(getconf CLK_TCK)
export E2E_TIME_LIMIT=${E2E_TIME_LIMIT:-$((120 + 6 * (seconds + 10)))}
# shellcheck source=../e2e/xvfb.sh
. "$here/../e2e/xvfb.sh"

# shellcheck source=play.sh
. "$here/play.sh"

# One mode on the current server: plays SECONDS with fire held; prints a line.
play_mode() {
  local mode=$1 memcpy before server_before after server_after
  start_play "$game" "$work" "$2" "$3" --mute --scale="$mode"
  memcpy=$("$build/tests/figures/frame_memcpy")
  before=$(cpu_ticks "$APP_PID")
  server_before=$(cpu_ticks "$XVFB_PID")
  sleep "$seconds"
  after=$(cpu_ticks "$APP_PID")
  server_after=$(cpu_ticks "$XVFB_PID")
  end_play
  awk -v mode="$mode" -v g=$((after - before)) -v s=$((server_after - server_before)) -v t="$clock_ticks" \
      -v n="$seconds" -v m="$memcpy" -v shown="$4" '
    BEGIN {
      frames = 20 * n
      game = g / t * 1e6 / frames / m; server = s / t * 1e6 / frames / m
      printf "%-8s shown %5.2fx  game %6.2f  server %6.2f  together %6.2f memcpys a frame\n", mode, shown, game, server, game + server
      print game + server > "/dev/stderr"
    }' 2>"$work/together-$mode"
}

for screen in 1920x1080 3840x2160; do
  export XVFB_SCREEN=$screen
  start_xvfb
  echo "== present step alone on $screen (load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores)"
  "$build/tests/figures/scaling_cost" "$XVFB_PID" 200
  echo "== the game on the busy level, fire held, $seconds s a mode, on $screen"
  # The start picture's middle (233, 487) on each mode's title, and the
  # screen pixels the game's frame covers over its own 1300 x 800.
  case $screen in
  1920x1080) integer="681 643 1.00" fit="568 685 1.82" ;;
  3840x2160) integer="1362 1286 4.00" fit="1137 1371 7.29" ;;
  esac
  play_mode none 233 487 1.00
  play_mode integer $integer
  play_mode fit $fit
  none=$(cat "$work/together-none")
  for mode in integer fit; do
    read -r _ _ shown <<<"${!mode}"
    awk -v mode="$mode" -v t="$(cat "$work/together-$mode")" -v none="$none" -v shown="$shown" \
      'BEGIN { printf "%-8s per screen pixel shown: %.2f times none (goal at most 1.5)\n", mode, t / shown / none }'
  done
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  stop_xvfb
done

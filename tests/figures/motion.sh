#!/usr/bin/env bash
# The ways of showing motion on a private 1920 x 1080 X server, the game on
# the busy level with fire held, in `none` and in `fit`: frames shown a second
# and the spread of the times between them, how many of them reached the
# window at the vertical blank (Present), and CPU of the game and the X
# server a second, smooth and predicted as multiples of tick. In fit, smooth
# once more with the scaled frames as pixmaps shown at the vertical blank:
# what a server that draws in software would pay for them.
# Goals: frames a second at least the refresh rate less 5 %; CPU at most 2
# times tick, never more than 3.
#   motion.sh GAME FRAME-TIMES-TOOL WORK-FOLDER SECONDS-OF-PLAY
# WORK-FOLDER holds the busy level and a progress file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
frame_times=$(realpath "$2")
work=$3
seconds=$4
export E2E_TIME_LIMIT=${E2E_TIME_LIMIT:-$((120 + 8 * (seconds + 10)))}
# shellcheck source=../e2e/xvfb.sh
. "$here/../e2e/xvfb.sh"

# shellcheck source=play.sh
. "$here/play.sh"

# Plays SECONDS in one way of scaling and of motion; prints a line and keeps
# the CPU a second in WORK/cpu-SCALE-MOTION. MOTION "smooth-aside": smooth,
# each scaled frame a pixmap shown at the vertical blank (as on a server that
# draws with a GPU) on this server, which draws in software.
play() {
  local scale=$1 motion=$2 start_x=$3 start_y=$4 before server_before after server_after times aside=0
  [ "$motion" != smooth-aside ] || aside=1
  VANTOR_SCALED_ASIDE=$aside start_play "$game" "$work" "$start_x" "$start_y" --mute --scale="$scale" --motion="${motion%-aside}"
  before=$(cpu_ns "$APP_PID")
  server_before=$(cpu_ns "$XVFB_PID")
  times=$("$frame_times" "$GAME_WINDOW" "$seconds")
  after=$(cpu_ns "$APP_PID")
  server_after=$(cpu_ns "$XVFB_PID")
  end_play
  awk -v g=$((after - before)) -v s=$((server_after - server_before)) -v n="$seconds" \
    'BEGIN { printf "%.4f %.4f\n", g / 1e9 / n, s / 1e9 / n }' >"$work/cpu-$scale-$motion"
  read -r game_cpu server_cpu <"$work/cpu-$scale-$motion"
  printf '%-5s %-9s CPU a second: game %.3f + server %.3f = %.3f; %s; load %s\n' "$scale" "$motion" "$game_cpu" \
    "$server_cpu" "$(awk -v a="$game_cpu" -v b="$server_cpu" 'BEGIN { print a + b }')" "$times" "$(cut -d' ' -f1 /proc/loadavg)"
}

export XVFB_SCREEN=1920x1080
start_xvfb
echo "== $seconds s a run on $XVFB_SCREEN (load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores)"
for scale in none fit; do
  case $scale in
  none) at="233 487" ;;
  fit) at="568 685" ;;
  esac
  motions="tick smooth predicted"
  [ "$scale" = none ] || motions="$motions smooth-aside"
  for motion in $motions; do
    # shellcheck disable=SC2086
    play "$scale" "$motion" $at
  done
  for motion in ${motions#tick }; do
    awk -v mode="$scale $motion" -v m="$(cat "$work/cpu-$scale-$motion")" -v t="$(cat "$work/cpu-$scale-tick")" '
      BEGIN { split(m, a, " "); split(t, b, " ")
              printf "%-15s game + server CPU: %.2f times tick (goal at most 2, never more than 3)\n", mode, (a[1] + a[2]) / (b[1] + b[2]) }'
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
stop_xvfb
